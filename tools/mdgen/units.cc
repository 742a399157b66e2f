// The function units of the scheduling model, one form per unit, and the
// accessors generated from them.
//
//   (unit NAME (processors PROCESSOR...) (multiplicity N) (simultaneity N)
//     (uses TEST) (ready EXPR) [(blockage EXPR)] [(range EXPR)]
//     [(no-conflict-cost)])
//
// TEST is a test of the attribute rules (attributes.cc) on the insn; the
// unit is used by an insn while one of its processors is tuned for and
// TEST holds.  EXPR is a number or (cond (TEST EXPR)... (else EXPR)); in a
// blockage a clause may test the candidate insn with (candidate TEST), and
// the leaves of a range are (range MIN MAX).  A unit without a blockage
// has no range either: each instance is then busy for one cycle.  The
// conflict cost, when the unit has one, is its blockage.
//
// insn-units.h declares function_unit_table, every accessor,
// result_ready_cost and insn_units_used_mask; insn-units.cc defines them.
#include <algorithm>

#include "tools/mdgen/output.h"

namespace mdgen {

namespace {

// One scheduling unit as load_unit_form has checked it. The expression members only point into the
// parsed description, so that tree has to live until write_units has turned them into text.
// blockage and range are either both null or both set, and conflict_cost is true only together
// with a blockage.
struct unit {
  std::string name;
  std::vector<std::string> processors;
  int64_t multiplicity = 1, simultaneity = 0;
  const node *uses = nullptr, *ready = nullptr, *blockage = nullptr, *range = nullptr;
  bool conflict_cost = true;
  const node *origin = nullptr;
};

// Filled by load_unit_form and read by write_units, so all unit forms must be loaded before the
// writing starts. The position in this vector is the row number in the generated table and the bit
// number in the masks, hence reordering the forms renumbers the units.
std::vector<unit> units;

// Converts only ASCII letters, whatever the locale, since the result becomes part of a C++
// identifier: "pentium4" gives PROCESSOR_PENTIUM4.
std::string upper(const std::string &s) {
  std::string u;
  for (char c : s) u += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return u;
}

// What an expression needs and yields: operands, candidate tests, and the
// largest value of its leaves (for a range, the largest maximum).
struct expression_facts {
  // expression() only adds to these facts through its recursion and never resets them, so each
  // top-level call needs a fresh object.
  bool reads_operands = false;
  int64_t largest = 0;
  std::vector<std::string> candidate_tests;  // C++ texts on the candidate
  // One flag for all candidate tests together: when one of them reads operands, every generated
  // candidate test extracts them first.
  bool candidate_reads_operands = false;
};

// Turns a cost, blockage or range expression into a single C++ expression and collects its facts
// on the way. Clauses become nested conditionals: (cond (A 3) (else 1)) yields "((A) ? 3 : (1))",
// where A stands for the test's text. The first clause that holds therefore wins, as in the
// description.
std::string expression(const node *n, bool range, bool blockage, expression_facts &facts) {
  // A bare number is a leaf only outside a range; inside one it falls through to the error below,
  // because a range leaf needs both bounds.
  if (n->integer_p() && !range) {
    if (n->integer() < 0 || n->integer() >= 128) fatal_at(n, "a cost of the model lies in 0..127");
    facts.largest = std::max(facts.largest, n->integer());
    return std::to_string(n->integer());
  }
  if (range && n->head() == "range") {
    if (n->items.size() != 3 || !n->items[1]->integer_p() || !n->items[2]->integer_p() || n->items[1]->integer() < 0 ||
        n->items[1]->integer() > n->items[2]->integer() || n->items[2]->integer() >= 128)
      fatal_at(n, "(range MIN MAX) with 0 <= MIN <= MAX < 128 expected");
    facts.largest = std::max(facts.largest, n->items[2]->integer());
    // The minimum goes in the upper half and the maximum in the lower: (range 2 10) becomes 131072
    // + 10 = 131082. With both below 128 the halves cannot overlap.
    return std::to_string((n->items[1]->integer() << 16) | n->items[2]->integer());
  }
  if (n->head() != "cond") fatal_at(n, range ? "(range MIN MAX) or (cond ...) expected" : "a number or (cond ...) expected");
  std::string t, closing;
  for (size_t i = 1; i < n->items.size(); i++) {
    const node *clause = n->items[i];
    if (!clause->is_list() || clause->items.size() != 2) fatal_at(clause, "a clause (TEST EXPR) expected");
    // The value is translated before its test, so candidate tests nested in the value receive
    // their numbers before one in this clause's own test.
    std::string value = expression(clause->items[1], range, blockage, facts);
    if (clause->items[0]->is_symbol("else")) {
      if (i + 1 != n->items.size()) fatal_at(clause, "else comes last");
      // The closing parentheses match the ones opened by the earlier clauses, one each. With else
      // as the only clause the result is just the value in parentheses.
      return "(" + t + value + closing + ")";
    }
    const node *test = clause->items[0];
    // Fresh for each test, so that a candidate test reading operands does not make the executing
    // insn's operands be extracted, nor the reverse.
    bool reads = false;
    std::string text;
    if (test->head() == "candidate") {
      if (!blockage || test->items.size() != 2) fatal_at(test, "(candidate TEST) stands only in a blockage");
      std::string candidate = attribute_test_text(test->items[1], reads);
      facts.candidate_reads_operands |= reads;
      auto at = std::find(facts.candidate_tests.begin(), facts.candidate_tests.end(), candidate);
      // Equal texts share one entry. A new one is put at the end, so numbers already written into
      // the expression stay valid, and insert returns a usable iterator even when the vector has
      // reallocated.
      if (at == facts.candidate_tests.end()) at = facts.candidate_tests.insert(at, candidate);
      text = "candidate_" + std::to_string(at - facts.candidate_tests.begin());
    } else {
      text = attribute_test_text(test, reads);
      facts.reads_operands |= reads;
    }
    t += "(" + text + ") ? " + value + " : (";
    closing += ")";
  }
  // Reached when the clauses run out without an else, which includes an empty cond; the generated
  // conditional would have no last value.
  fatal_at(n, "a choice ends with else");
}

// The search starts at 2 because item 0 is the form's head and item 1 the unit's name. Null means
// the item is absent.
const node *find_item(const node *f, const char *name) {
  for (size_t i = 2; i < f->items.size(); i++)
    if (f->items[i]->head() == name) return f->items[i];
  return nullptr;
}

// Returns the X of (NAME X). Null comes back only for an absent item that is not required; an item
// of the wrong length is fatal even when it is optional.
const node *single(const node *f, const char *name, bool required) {
  const node *item = find_item(f, name);
  if (!item) {
    if (required) fatal_at(f, "the unit lacks (%s ...)", name);
    return nullptr;
  }
  if (item->items.size() != 2) fatal_at(item, "(%s X) expected", name);
  return item->items[1];
}

// Both bounds are inclusive and the item is mandatory, so the defaults in the struct never stand
// in for a missing number.
int64_t small_number(const node *f, const char *name, int64_t low, int64_t high) {
  const node *n = single(f, name, true);
  if (!n->integer_p() || n->integer() < low || n->integer() > high)
    fatal_at(n, "%s lies in %lld..%lld", name, static_cast<long long>(low), static_cast<long long>(high));
  return n->integer();
}

// The body that evaluates `text` on `insn` (code `code`): the operands are
// extracted and constrained first where the text reads them; an asm
// statement has no operands of a pattern, and its rules never reach a
// test of them (its type stops them first).
std::string evaluate(const std::string &text, bool reads_operands, const char *indent = "  ") {
  // The call works on a copy, and the return text is built only after it, so the generated return
  // uses the body as the call left it. The declarations it gives back go between the extraction
  // and the return.
  std::string body = text;
  std::string memos = attribute_memoised_readings(body);
  return std::string(reads_operands ? std::string(indent) + "if (code >= 0) extract_constrain_insn_cached(insn);\n" : "") +
         memos + indent + "return " + body + ";\n";
}

}  // namespace

// Checks one (unit ...) form and appends it to units. The whole form is checked before the append,
// and the order of the calls fixes the row numbers.
void load_unit_form(const node *f) {
  if (f->items.size() < 2 || f->items[1]->kind != NODE_SYMBOL) fatal_at(f, "(unit NAME ...) expected");
  // The name becomes the prefix of generated functions, so two units with one name would define
  // the same functions twice.
  for (const unit &u : units)
    if (u.name == f->items[1]->text) fatal_at(f, "the unit %s is defined twice", u.name.c_str());
  for (size_t i = 2; i < f->items.size(); i++) {
    static const char *const known[] = {"processors", "multiplicity", "simultaneity", "uses", "ready",
                                        "blockage",   "range",        "no-conflict-cost"};
    // The lookups below ask only for known names, so without this check a misspelled optional item
    // would simply be ignored.
    if (std::none_of(std::begin(known), std::end(known), [&](const char *k) { return f->items[i]->head() == k; }))
      fatal_at(f->items[i], "unknown item of a unit");
  }
  unit u;
  u.name = f->items[1]->text;
  u.origin = f;
  const node *processors = find_item(f, "processors");
  if (!processors || processors->items.size() < 2) fatal_at(f, "(processors NAME...) expected");
  for (size_t i = 1; i < processors->items.size(); i++) {
    // Each name accepted here is written in upper case after PROCESSOR_ in the generated code, so
    // a new entry needs an enumerator of that form there.
    static const char *const names[] = {"i386", "i486", "pentium", "pentiumpro", "k6", "athlon", "pentium4"};
    const std::string &p = processors->items[i]->text;
    if (std::none_of(std::begin(names), std::end(names), [&](const char *n) { return p == n; }))
      fatal_at(processors->items[i], "unknown processor %s", p.c_str());
    u.processors.push_back(p);
  }
  u.multiplicity = small_number(f, "multiplicity", 1, 3);
  u.simultaneity = small_number(f, "simultaneity", 0, 1);
  u.uses = single(f, "uses", true);
  u.ready = single(f, "ready", true);
  u.blockage = single(f, "blockage", false);
  u.range = single(f, "range", false);
  // The negations reduce the pointers to truth values, so the test is an exclusive or: exactly one
  // of the two present is an error.
  if (!u.blockage != !u.range) fatal_at(f, "a unit has both a blockage and its range, or neither");
  if (!u.blockage && find_item(f, "no-conflict-cost")) fatal_at(f, "a unit without a blockage has no conflict cost anyway");
  u.conflict_cost = u.blockage && !find_item(f, "no-conflict-cost");
  units.push_back(u);
}

// Writes the header and then the source from the loaded units. In the source the per-unit used and
// ready helpers come first, in an unnamed namespace, because the accessors, result_ready_cost and
// insn_units_used_mask all call them. The table follows the accessors whose addresses it holds.
void write_units(const std::string &dir) {
  // The generated mask is a uint32_t with one bit per row, so exactly 32 units still fit.
  if (units.size() > 32) fatal("%zu units do not fit the units-used mask", units.size());
  FILE *h = open_output(dir, "insn-units.h");
  std::fprintf(h,
               "// The function units of the scheduling model and their accessors.\n"
               "#ifndef QUELM_TARGET_I386_INSN_UNITS_H\n"
               "#define QUELM_TARGET_I386_INSN_UNITS_H\n\n"
               "#include <cstdint>\n\n"
               "#include \"core/coretypes.h\"\n\n"
               "struct function_unit_row {\n"
               "  const char *name;\n"
               "  int32_t bitmask;            // 1 << the row number\n"
               "  int32_t multiplicity;       // identical instances\n"
               "  int32_t simultaneity;\n"
               "  int32_t default_cost;       // 1 for a unit without a conflict cost\n"
               "  int32_t max_issue_delay;\n"
               "  int (*ready_cost_fn)(rtx insn);\n"
               "  int (*conflict_cost_fn)(rtx executing, rtx candidate);  // or null\n"
               "  int32_t max_blockage;       // 1 for a unit without a blockage\n"
               "  // The blockage range of an executing insn, (min << 16) | max; or null.\n"
               "  unsigned (*blockage_range_fn)(rtx insn);\n"
               "  int (*blockage_fn)(rtx executing, rtx candidate);  // or null\n"
               "};\n\n"
               "constexpr int function_unit_count = %zu;\n"
               "extern const function_unit_row function_unit_table[function_unit_count];\n\n",
               units.size());
  for (size_t i = 0; i < units.size(); i++) {
    const unit &u = units[i];
    std::fprintf(h, "// Row %zu.\nint %s_unit_ready_cost(rtx insn);\n", i, u.name.c_str());
    // These conditions must agree with those that emit the definitions further down and the
    // table's entries; otherwise the table names functions that were never declared.
    if (u.blockage) {
      std::fprintf(h, "int %s_unit_blockage(rtx executing, rtx candidate);\n", u.name.c_str());
      std::fprintf(h, "unsigned %s_unit_blockage_range(rtx insn);\n", u.name.c_str());
    }
    if (u.conflict_cost) std::fprintf(h, "int %s_unit_conflict_cost(rtx executing, rtx candidate);\n", u.name.c_str());
  }
  std::fprintf(h,
               "\n// The largest ready cost over the units that the insn uses on the tuned\n"
               "// processor, 1 when it uses none.\n"
               "int result_ready_cost(rtx insn);\n"
               "// The one unit that the insn uses, or the complement of the set of units\n"
               "// it uses (-1 for none).\n"
               "int insn_units_used_mask(rtx insn);\n\n"
               "#endif\n");
  close_output(h);

  FILE *f = open_output(dir, "insn-units.cc");
  std::fprintf(f,
               "// The function units of the scheduling model and their accessors.\n"
               "#include \"target-i386/insn-units.h\"\n\n"
               "#include <algorithm>\n\n"
               "#include \"core/flags.h\"\n"
               "#include \"rtl/recog.h\"\n"
               "#include \"rtl/rtl.h\"\n"
               "#include \"target-i386/i386-predicates.h\"\n"
               "#include \"target-i386/i386.h\"\n"
               "#include \"target-i386/insn-attr.h\"\n\n"
               "namespace {\n\n");
  // Whether each unit is used, and its ready cost when it is.
  for (const unit &u : units) {
    // For (processors pentium k6) this is "tune_processor == PROCESSOR_PENTIUM || tune_processor
    // == PROCESSOR_K6". The generated function tests it first, so no operands are extracted for a
    // unit of another processor.
    std::string processors;
    for (const std::string &p : u.processors)
      processors += (processors.empty() ? "" : " || ") + std::string("tune_processor == PROCESSOR_") + upper(p);
    bool reads = false;
    std::string uses = attribute_test_text(u.uses, reads);
    std::fprintf(f, "bool %s_used([[maybe_unused]] rtx insn, [[maybe_unused]] int code) {\n  if (!(%s)) return false;\n%s}\n\n",
                 u.name.c_str(), processors.c_str(), evaluate(uses, reads).c_str());
    expression_facts facts;
    std::string ready = expression(u.ready, false, false, facts);
    std::fprintf(f, "int %s_ready([[maybe_unused]] rtx insn, [[maybe_unused]] int code) {\n%s}\n\n", u.name.c_str(),
                 evaluate(ready, facts.reads_operands).c_str());
  }
  std::fprintf(f, "}  // namespace\n\n");

  // Numbers the attr_insn_code calls of the generated source, running on across units. A first
  // unit with a blockage takes 1 for its ready cost, 2 for the candidate, 3 for the executing insn
  // and 4 for the range, and the next unit starts at 5.
  int line = 1;
  for (const unit &u : units) {
    const char *n = u.name.c_str();
    expression_facts ready_facts;
    // Called for the facts alone; the text is dropped. The largest leaf becomes the ready cost
    // reported for an insn that does not use the unit, so leaves 3 and 1 give 3.
    expression(u.ready, false, false, ready_facts);
    std::fprintf(f,
                 "int %s_unit_ready_cost(rtx insn) {\n"
                 "  int code = attr_insn_code(insn, %d, \"%s_unit_ready_cost\");\n"
                 "  return %s_used(insn, code) ? %s_ready(insn, code) : %lld;\n"
                 "}\n\n",
                 n, line++, n, n, n, static_cast<long long>(ready_facts.largest));
    if (!u.blockage) continue;
    expression_facts facts;
    std::string blockage = expression(u.blockage, false, true, facts);
    // The candidate is asked first: the executing insn's operands stay
    // extracted for its own tests.
    std::string body = "  int candidate_code = attr_insn_code(candidate, " + std::to_string(line++) + ", \"" + u.name +
                       "_unit_blockage\");\n";
    // Without candidate tests nothing reads the variable, and the cast keeps the generated code
    // free of an unused-variable warning. The attr_insn_code call on the candidate still happens.
    if (facts.candidate_tests.empty()) body += "  (void)candidate_code;\n";
    // The test texts refer to insn and code, so each one is wrapped in a lambda whose parameters
    // have these names and stand for the candidate. All results are computed up front, even for
    // clauses that the blockage expression does not reach.
    for (size_t i = 0; i < facts.candidate_tests.size(); i++)
      body += "  bool candidate_" + std::to_string(i) + " = [](rtx insn, [[maybe_unused]] int code) {\n" +
              evaluate(facts.candidate_tests[i], facts.candidate_reads_operands, "    ") +
              "  }(candidate, candidate_code);\n";
    // From here insn and code mean the executing insn. The blockage text uses these names for its
    // own tests and the candidate_N variables for the others.
    body += "  rtx insn = executing;\n  [[maybe_unused]] int code = attr_insn_code(insn, " + std::to_string(line++) +
            ", \"" + u.name + "_unit_blockage\");\n" + evaluate(blockage, facts.reads_operands);
    std::fprintf(f, "int %s_unit_blockage(rtx executing, rtx candidate) {\n%s}\n\n", n, body.c_str());
    expression_facts range_facts;
    // Passing false for blockage makes a candidate test in a range fatal, since the generated
    // range function receives the executing insn only.
    std::string range = expression(u.range, true, false, range_facts);
    std::fprintf(f,
                 "unsigned %s_unit_blockage_range(rtx insn) {\n"
                 "  [[maybe_unused]] int code = attr_insn_code(insn, %d, \"%s_unit_blockage_range\");\n%s}\n\n",
                 n, line++, n, evaluate(range, range_facts.reads_operands).c_str());
    if (u.conflict_cost)
      std::fprintf(f,
                   "int %s_unit_conflict_cost(rtx executing, rtx candidate) {\n"
                   "  return %s_unit_blockage(executing, candidate);\n}\n\n",
                   n, n);
  }

  // The rows follow the order of units, so that row i, its bitmask 1 << i and the bit set in
  // insn_units_used_mask all name the same unit.
  std::fprintf(f, "const function_unit_row function_unit_table[function_unit_count] = {\n");
  for (size_t i = 0; i < units.size(); i++) {
    const unit &u = units[i];
    // Goes into both the max_issue_delay and the max_blockage columns. Leaves (range 1 5) and
    // (range 2 17) give 17; a unit without a range keeps 1.
    long long max_blockage = 1;
    if (u.range) {
      expression_facts facts;
      expression(u.range, true, false, facts);
      max_blockage = facts.largest;
    }
    std::string n = u.name;
    // A unit with a blockage but no conflict cost gets default cost 1 and a null conflict
    // function, yet keeps its two blockage functions. The temporary strings behind the c_str()
    // calls live until the end of this statement, so they must stay inside the call.
    std::fprintf(f, "    {\"%s\", %d, %lld, %lld, %d, %lld, %s_unit_ready_cost, %s, %lld, %s, %s},\n", n.c_str(),
                 1 << i, static_cast<long long>(u.multiplicity), static_cast<long long>(u.simultaneity),
                 u.conflict_cost ? 0 : 1, max_blockage, n.c_str(),
                 u.conflict_cost ? (n + "_unit_conflict_cost").c_str() : "nullptr", max_blockage,
                 u.blockage ? (n + "_unit_blockage_range").c_str() : "nullptr",
                 u.blockage ? (n + "_unit_blockage").c_str() : "nullptr");
  }
  std::fprintf(f, "};\n\n");

  std::fprintf(f,
               "int result_ready_cost(rtx insn) {\n"
               "  int code = attr_insn_code(insn, %d, \"result_ready_cost\");\n"
               "  int cost = 1;\n",
               line++);
  // Only units in use contribute, unlike in the per-unit accessor with its fallback to the largest
  // cost. The cost starts at 1, so used units with ready costs 3 and 7 give 7, and a lone ready
  // cost of 0 gives 1.
  for (const unit &u : units)
    std::fprintf(f, "  if (%s_used(insn, code)) cost = std::max(cost, %s_ready(insn, code));\n", u.name.c_str(),
                 u.name.c_str());
  std::fprintf(f, "  return cost;\n}\n\n");
  std::fprintf(f,
               "int insn_units_used_mask(rtx insn) {\n"
               "  int code = attr_insn_code(insn, %d, \"insn_units_used_mask\");\n"
               "  uint32_t used = 0;\n",
               line++);
  // Every unit is asked, because an insn may use several at once and the form of the result
  // depends on how many bits are set.
  for (size_t i = 0; i < units.size(); i++)
    std::fprintf(f, "  if (%s_used(insn, code)) used |= 1u << %zu;\n", units[i].name.c_str(), i);
  // Clearing the lowest set bit leaves zero only for a single unit. Row 2 alone gives used = 4,
  // and 4 & 3 is 0, so the result is 2; rows 0 and 2 give 5 and the result ~5 = -6; no unit gives
  // ~0 = -1. The test for zero comes first because __builtin_ctz is undefined there.
  std::fprintf(f,
               "  // A single unit is its row number.\n"
               "  if (used && !(used & (used - 1))) return __builtin_ctz(used);\n"
               "  return static_cast<int>(~used);\n"
               "}\n");
  close_output(f);
}

}  // namespace mdgen
