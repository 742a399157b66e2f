// The insn attributes: their catalogue and their rules, written attribute
// by attribute, and the accessors generated from them.
//
//   (define-attr NAME (VALUE...) (default EXPR) (asm VALUE))   enumerated
//   (define-attr NAME numeric (default EXPR) (asm N))          numeric
//   (attr NAME EXPR PATTERN...)       the rule of the named patterns
//
// PATTERN is a row name or an insn code.  EXPR is a value, or
//   (cond (TEST EXPR)... (else EXPR))   (alts ((ALT...) EXPR)... (else EXPR))
//   (+ EXPR...)   (attr NAME)   (c "C++ expression")
// `default` in a rule stands for the attribute's default rule, and TEST
// is one of
//   (alt N...)  (pred OPERAND PREDICATE [MODE])  (tune MASK)  (processor NAME)
//   (attr NAME VALUE...)  (pattern PATTERN...)  (not TEST)  (and TEST...)
//   (or TEST...)  pic  optimize-size  short-branch  (c "C++ expression")
// Each accessor is one switch on the insn code plus one; a code no rule
// names takes the default rule, an asm statement the asm value.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "tools/mdgen/output.h"

namespace mdgen {

namespace {

// Turns the forms that describe insn attributes into C++ text and writes that text as two
// generated sources, a header of enums and declarations and a table of accessors. Each form given
// to load_attribute_form either appends to the shared list of attributes or adds rules to one of
// them. Expressions are translated by mutually recursive functions that return text and note in a
// `needs` record what the text reads, so that each case extracts operands only when it must. A
// definition has to be loaded before a form that names it, because lookups see only what is
// already in the list. write_attributes belongs after the last form, as it prints whatever has
// been collected.
struct attribute {
  std::string name;
  bool numeric = false;
  std::vector<std::string> values;
  std::string default_expr;        // C++ text
  // Noted while the default is translated, and passed on to a rule that uses `default` inside its
  // own expression.
  bool default_needs_alternative = false, default_needs_operands = false;
  std::string asm_value;
  // The rule of each insn code, by code: C++ text and what it needs.
  std::map<int, std::string> rules;
  // These maps have the same keys as `rules`: rule_form fills all three together, and
  // write_attributes reads them with at(), which throws on a missing code.
  std::map<int, bool> needs_alternative, needs_operands;
  const node *origin = nullptr;
};

// Kept in order of definition, which is also the order of the output. Adding an attribute may move
// the elements, so a pointer from find_attribute holds only until the next define-attr.
std::vector<attribute> attributes;

attribute *find_attribute(const std::string &name) {
  for (attribute &a : attributes)
    if (a.name == name) return &a;
  return nullptr;
}

// The cast matters because toupper is undefined for a negative char. Characters other than
// letters, such as digits and underscores, stay as they are.
std::string upper(const std::string &s) {
  std::string u;
  for (char c : s) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The value `none` of the attribute `memory` becomes MEMORY_NONE. The header's enum and the rule
// texts both get their names here, so they agree.
std::string enumerator(const attribute &a, const std::string &value) { return upper(a.name) + "_" + upper(value); }

// Calls, declarations and the text search in memoised_readings all take the name from here;
// `length` is the one attribute without the get_attr_ prefix.
std::string accessor_name(const attribute &a) { return a.name == "length" ? "insn_default_length" : "get_attr_" + a.name; }

// What an expression reads besides constants.
struct needs {
  // One record goes through the whole recursion of an expression and is only ever added to, so it
  // ends as the union of what every branch reads.
  bool alternative = false;
  bool operands = false;
  int64_t max_alternative = -1;   // the highest alternative and operand named
  // At -1 nothing has been named, and the limit checks in rule_form pass even for a pattern
  // without operands.
  int64_t max_operand = -1;
};

// Checks a plain value against the attribute's kind and gives its C++ spelling. A misspelt value
// stops the generator here instead of becoming an unknown name in the generated source.
std::string value_text(const attribute &a, const node *n) {
  if (a.numeric) {
    if (!n->integer_p()) fatal_at(n, "%s takes numbers", a.name.c_str());
    return std::to_string(n->integer());
  }
  if (n->kind != NODE_SYMBOL) fatal_at(n, "a value of %s expected", a.name.c_str());
  for (const std::string &v : a.values)
    if (v == n->text) return enumerator(a, v);
  fatal_at(n, "%s is no value of %s", n->text.c_str(), a.name.c_str());
}

// Declared ahead because choice_text and expr_text call each other, and test_text needs
// code_of_pattern.
std::string expr_text(const attribute &a, const node *n, needs &used);
int code_of_pattern(const node *p);

// Gives a C++ condition. The text may use the names `insn`, `code` and `which`; in an accessor the
// first two come from write_attributes and the last from rule_text.
std::string test_text(const node *n, needs &used) {
  if (n->is_symbol("pic")) return "pic_level != 0";
  if (n->is_symbol("optimize-size")) return "opt_size != 0";
  if (n->is_symbol("short-branch")) {
    // The generated helper reads operand 0 of the extracted insn, so extraction has to come before
    // it.
    used.operands = true;
    return "attr_short_branch_p(insn)";
  }
  if (!n->is_list() || n->items.empty()) fatal_at(n, "a test expected");
  const std::string &head = n->head();
  // Index 0 is the head, so arguments count from 1. Going through here gives an error at the form
  // when one is missing.
  auto argument = [&](size_t i) -> const node * {
    if (i >= n->items.size()) fatal_at(n, "%s lacks an argument", head.c_str());
    return n->items[i];
  };
  if (head == "alt") {
    used.alternative = true;
    std::string t;
    for (size_t i = 1; i < n->items.size(); i++) {
      if (!n->items[i]->integer_p()) fatal_at(n->items[i], "an alternative number expected");
      // (alt 0 2) becomes (which == 0 || which == 2).
      t += (t.empty() ? "" : " || ") + std::string("which == ") + std::to_string(n->items[i]->integer());
      // The pattern is not known yet at this point, so only the highest number is kept; rule_form
      // compares it with each pattern the rule names.
      used.max_alternative = std::max(used.max_alternative, n->items[i]->integer());
    }
    if (t.empty()) fatal_at(n, "alt names no alternative");
    return "(" + t + ")";
  }
  if (head == "pred") {
    used.operands = true;
    const node *opno = argument(1), *pred = argument(2);
    if (!opno->integer_p() || opno->integer() < 0 || opno->integer() > 9) fatal_at(opno, "an operand number expected");
    if (!known_predicate(pred->text)) fatal_at(pred, "unknown predicate %s", pred->text.c_str());
    used.max_operand = std::max(used.max_operand, opno->integer());
    // Without a third argument the predicate is called with mode VOID.
    std::string mode = "VOID";
    if (n->items.size() > 3) {
      if (find_mode(n->items[3]->text) < 0) fatal_at(n->items[3], "unknown machine mode");
      mode = n->items[3]->text;
    }
    return "attr_operand_p(" + std::to_string(opno->integer()) + ", " + pred->text + ", " + mode + ")";
  }
  if (head == "tune") return "tune_mask_p(" + argument(1)->text + ")";
  if (head == "processor") return "tune_processor == PROCESSOR_" + upper(argument(1)->text);
  if (head == "attr") {
    // The comparison needs enumerators, which a numeric attribute does not have.
    attribute *b = find_attribute(argument(1)->text);
    if (!b || b->numeric) fatal_at(n, "an enumerated attribute expected");
    std::string t;
    // Each value repeats the accessor call, so two values of `type` give two calls of
    // get_attr_type(insn); memoised_readings later reduces these to one evaluation.
    for (size_t i = 2; i < n->items.size(); i++)
      t += (t.empty() ? "" : " || ") + accessor_name(*b) + "(insn) == " + value_text(*b, n->items[i]);
    if (t.empty()) fatal_at(n, "attr names no value");
    return "(" + t + ")";
  }
  if (head == "pattern") {
    std::string t;
    // Compares the insn code itself, not the code plus one that the switch uses, because `code` in
    // an accessor holds the plain code.
    for (size_t i = 1; i < n->items.size(); i++)
      t += (t.empty() ? "" : " || ") + std::string("code == ") + std::to_string(code_of_pattern(n->items[i]));
    if (t.empty()) fatal_at(n, "pattern names no pattern");
    return "(" + t + ")";
  }
  // The inner parentheses are needed: `pic` gives pic_level != 0 bare, and a ! put straight before
  // it would negate pic_level alone.
  if (head == "not") return "!(" + test_text(argument(1), used) + ")";
  if (head == "and" || head == "or") {
    std::string t;
    // Terms may be bare comparisons, since == and != bind tighter than && and ||. The parentheses
    // around the result let an `or` stand inside an `and`.
    for (size_t i = 1; i < n->items.size(); i++)
      t += (t.empty() ? "" : head == "and" ? " && " : " || ") + test_text(n->items[i], used);
    if (t.empty()) fatal_at(n, "%s of nothing", head.c_str());
    return "(" + t + ")";
  }
  // The text is copied as written and nothing is noted in `used`, so it does not by itself cause
  // operands to be extracted or an alternative to be found.
  if (head == "c") {
    if (argument(1)->kind != NODE_STRING) fatal_at(n, "(c \"text\") expected");
    return "(" + argument(1)->text + ")";
  }
  fatal_at(n, "unknown test %s", head.c_str());
}

// A chain of choices: each clause a condition and an expression, the last
// one `else`.
std::string choice_text(const attribute &a, const node *n, needs &used, bool alternatives) {
  // Builds nested conditionals, with `closing` collecting one parenthesis for each one opened.
  // (cond (pic 6) (optimize-size 2) (else 5)) becomes ((pic_level != 0) ? 6 : ((opt_size != 0) ? 2
  // : (5))).
  std::string t, closing;
  bool has_else = false;
  for (size_t i = 1; i < n->items.size(); i++) {
    const node *clause = n->items[i];
    if (!clause->is_list() || clause->items.size() != 2) fatal_at(clause, "a clause (TEST EXPR) expected");
    // Needs are gathered from every clause, also those not chosen at run time, because rule_text
    // puts the extraction before the whole expression.
    std::string value = expr_text(a, clause->items[1], used);
    if (clause->items[0]->is_symbol("else")) {
      // The loop stops at else, so clauses after it would otherwise be dropped without a word.
      if (i + 1 != n->items.size()) fatal_at(clause, "else comes last");
      t += value;
      has_else = true;
      break;
    }
    std::string test;
    if (alternatives) {
      used.alternative = true;
      // In `alts` the clause begins with a bare list of numbers, as in ((0 1) EXPR), without the
      // word alt.
      const node *set = clause->items[0];
      if (!set->is_list() || set->items.empty()) fatal_at(set, "a list of alternatives expected");
      for (const node *alt : set->items) {
        if (!alt->integer_p()) fatal_at(alt, "an alternative number expected");
        test += (test.empty() ? "" : " || ") + std::string("which == ") + std::to_string(alt->integer());
        used.max_alternative = std::max(used.max_alternative, alt->integer());
      }
    } else {
      test = test_text(clause->items[0], used);
    }
    t += "(" + test + ") ? " + value + " : (";
    closing += ")";
  }
  // Without else the innermost conditional would have no last operand, and the generated text
  // would not compile.
  if (!has_else) fatal_at(n, "a choice ends with else");
  return "(" + t + closing + ")";
}

// Symbols and numbers are values; a list is told apart by its head. The result goes into larger
// expressions, so every compound form comes back in parentheses or as a single call.
std::string expr_text(const attribute &a, const node *n, needs &used) {
  // Tested before value_text, which would look for `default` among the values. Inside the default
  // rule itself the text is still empty, so a default that refers to itself is refused.
  if (n->is_symbol("default")) {
    // The attribute's default rule, inside a rule of its own.
    if (a.default_expr.empty()) fatal_at(n, "the default of %s is not known yet", a.name.c_str());
    // The default's text is pasted in whole, so whatever it reads must be prepared by this rule
    // too.
    used.alternative |= a.default_needs_alternative;
    used.operands |= a.default_needs_operands;
    return a.default_expr;
  }
  if (!n->is_list()) return value_text(a, n);
  const std::string &head = n->head();
  if (head == "cond") return choice_text(a, n, used, false);
  if (head == "alts") return choice_text(a, n, used, true);
  if (head == "+") {
    if (!a.numeric) fatal_at(n, "a sum of an enumerated attribute");
    std::string t;
    for (size_t i = 1; i < n->items.size(); i++) t += (t.empty() ? "" : " + ") + expr_text(a, n->items[i], used);
    return "(" + t + ")";
  }
  if (head == "attr") {
    // Another attribute is read by calling its accessor, so that attribute's own rule for the insn
    // applies, not its text copied here.
    attribute *b = n->items.size() == 2 ? find_attribute(n->items[1]->text) : nullptr;
    if (!b || !b->numeric) fatal_at(n, "(attr NAME) of a numeric attribute expected");
    return accessor_name(*b) + "(insn)";
  }
  if (head == "c") {
    if (n->items.size() != 2 || n->items[1]->kind != NODE_STRING) fatal_at(n, "(c \"text\") expected");
    return "(" + n->items[1]->text + ")";
  }
  fatal_at(n, "unknown expression %s", head.c_str());
}

// Returns X from the first (NAME X) inside the form, so the default and asm parts may come in
// either order. A part with any other number of items is passed over.
const node *item(const node *f, const char *name) {
  for (size_t i = 1; i < f->items.size(); i++)
    if (f->items[i]->head() == name && f->items[i]->items.size() == 2) return f->items[i]->items[1];
  fatal_at(f, "(%s ...) expected", name);
}

void define_form(const node *f) {
  if (f->items.size() != 5 || f->items[1]->kind != NODE_SYMBOL) fatal_at(f, "(define-attr NAME VALUES (default) (asm))");
  if (find_attribute(f->items[1]->text)) fatal_at(f, "%s is defined twice", f->items[1]->text.c_str());
  // The element goes into the list first and is filled in place; the reference stays good because
  // nothing is added to the list before the function ends.
  attributes.push_back({});
  attribute &a = attributes.back();
  a.name = f->items[1]->text;
  a.origin = f;
  const node *values = f->items[2];
  if (values->is_symbol("numeric")) {
    a.numeric = true;
  } else {
    if (!values->is_list() || values->items.empty()) fatal_at(values, "a list of values expected");
    // The order in the list fixes the numbers of the enumerators, counted from 0 in the header.
    for (const node *v : values->items) {
      if (v->kind != NODE_SYMBOL) fatal_at(v, "a value is a symbol");
      a.values.push_back(v->text);
    }
  }
  needs used;
  // The kind and the values must be in place by now, since value_text checks the default against
  // them.
  a.default_expr = expr_text(a, item(f, "default"), used);
  a.default_needs_alternative = used.alternative;
  a.default_needs_operands = used.operands;
  // Only a plain value is accepted, not an expression: the asm case returns it directly, with no
  // operands extracted.
  a.asm_value = value_text(a, item(f, "asm"));
}

int code_of_pattern(const node *p) {
  if (p->integer_p()) {
    int64_t code = p->integer();
    if (code < 0 || code >= insn_pattern_codes) fatal_at(p, "%lld is no insn code", static_cast<long long>(code));
    return static_cast<int>(code);
  }
  if (p->kind != NODE_SYMBOL) fatal_at(p, "a pattern name or insn code expected");
  int found = -1;
  // The scan goes on after a match in order to catch a second row of the same name. Patterns that
  // share a name can still be given by their codes.
  for (int code = 0; code < insn_pattern_codes; code++) {
    if (rows[code].name != p->text) continue;
    if (found >= 0) fatal_at(p, "%s names two insn codes", p->text.c_str());
    found = code;
  }
  if (found < 0) fatal_at(p, "no insn pattern is named %s", p->text.c_str());
  return found;
}

void rule_form(const node *f) {
  if (f->items.size() < 4) fatal_at(f, "(attr NAME EXPR PATTERN...) expected");
  attribute *a = find_attribute(f->items[1]->text);
  if (!a) fatal_at(f, "unknown attribute %s", f->items[1]->text.c_str());
  needs used;
  // Translated once for all the patterns named; only the checks below differ from one pattern to
  // the next.
  std::string text = expr_text(*a, f->items[2], used);
  for (size_t i = 3; i < f->items.size(); i++) {
    int code = code_of_pattern(f->items[i]);
    // A second rule would silently replace the first in the map, so it is an error even if the two
    // are the same.
    if (a->rules.count(code))
      fatal_at(f->items[i], "%s has two rules for %s", a->name.c_str(), rows[code].name.c_str());
    const row &r = rows[code];
    // A pattern with no alternatives counts as having one, so alternative 0 may be named for it.
    // With three alternatives, 0 to 2 pass and 3 is refused.
    if (r.kind == ROW_INSN && used.max_alternative >= std::max(r.n_alternatives, 1))
      fatal_at(f->items[i], "%s of %s names alternative %lld of %d", a->name.c_str(), r.name.c_str(),
               static_cast<long long>(used.max_alternative), r.n_alternatives);
    // Operands count from 0: a pattern with two has operands 0 and 1, and naming 2 is an error.
    if (r.kind == ROW_INSN && used.max_operand >= r.n_operands)
      fatal_at(f->items[i], "%s of %s names operand %lld of %d", a->name.c_str(), r.name.c_str(),
               static_cast<long long>(used.max_operand), r.n_operands);
    a->rules[code] = text;
    a->needs_alternative[code] = used.alternative;
    a->needs_operands[code] = used.operands;
  }
}

// The body of one case of an accessor: the operands are extracted, and
// the alternative found, only where the rule reads them.
std::string rule_text(const std::string &text, bool needs_alternative, bool needs_operands) {
  // Tested first because finding the alternative also extracts the operands, so nothing more is
  // needed when both flags are set. The braces limit `which` to this case; C++ does not let a
  // later case label jump past an initialised variable in the same scope.
  if (needs_alternative)
    return "    {\n      extract_constrain_insn_cached(insn);\n      int which = chosen_alternative;\n"
           "      return " + text + ";\n    }\n";
  if (needs_operands) return "      extract_insn_if_needed(insn);\n      return " + text + ";\n";
  return "      return " + text + ";\n";
}

// An accessor whose rules read another attribute more than once reads it
// once per call: the first reading is kept in a local.  (The attributes
// of one insn do not change while one is computed.)
std::string memoised_readings(const std::string &self, std::string &body) {
  // Works on the finished text of the body, by searching for the accessor calls in it. The body is
  // changed in place and the result holds the declarations that must stand before it.
  std::string memos;
  for (const attribute &b : attributes) {
    std::string name = accessor_name(b);
    if (name == self) continue;
    std::string call = name + "(insn)";
    // Calls are counted over the whole switch, so two cases with one reading each also get a memo.
    size_t count = 0;
    for (size_t at = body.find(call); at != std::string::npos; at = body.find(call, at + call.size())) count++;
    if (count < 2) continue;
    // The memo is a lambda and not a value read in advance, so the attribute is computed only if
    // the chosen case gets to it, and a condition that stops early still avoids the call.
    std::string memo = "memo_" + b.name;
    memos += "  int " + memo + "_value = 0;\n  bool " + memo + "_known = false;\n  auto " + memo +
             " = [&] {\n    if (!" + memo + "_known) {\n      " + memo + "_value = " + call + ";\n      " + memo +
             "_known = true;\n    }\n    return " + memo + "_value;\n  };\n";
    std::string replaced;
    size_t from = 0;
    // The search resumes in the old body just after the last call, so text already replaced is not
    // scanned again. Two calls of get_attr_type(insn) become two of memo_type().
    for (size_t at = body.find(call); at != std::string::npos; at = body.find(call, from)) {
      replaced += body.substr(from, at - from) + memo + "()";
      from = at + call.size();
    }
    body = replaced + body.substr(from);
  }
  return memos;
}

}  // namespace

// Translates a single test for use outside the accessors. The code around the text has to supply
// the names it uses, `insn` and, depending on the test, `which` or `code`.
std::string attribute_test_text(const node *test, bool &reads_operands) {
  needs used;
  std::string text = test_text(test, used);
  // Finding an alternative works on the extracted operands, so a test on either kind reports that
  // operands are read.
  reads_operands = used.operands || used.alternative;
  return text;
}

// No accessor has an empty name, so here no attribute is left out as the one being computed.
std::string attribute_memoised_readings(std::string &body) { return memoised_readings("", body); }

// Any head other than define-attr is taken for a rule; rule_form then checks its length and the
// attribute's name.
void load_attribute_form(const node *form) {
  if (form->head() == "define-attr")
    define_form(form);
  else
    rule_form(form);
}

void finish_attributes() {
  // Only the presence of these names is checked, not their kind or values. It makes sense only
  // after all forms are loaded, since a definition may come in any of them.
  for (const char *name : {"type", "mode", "memory", "imm_disp", "i387", "fp_int_src", "length"})
    if (!find_attribute(name)) fatal("the attribute %s is not defined", name);
}

void write_attributes(const std::string &dir) {
  FILE *h = open_output(dir, "insn-attr.h");
  std::fprintf(h,
               "// The insn attributes: their values and accessors.\n"
               "#ifndef QUELM_TARGET_I386_INSN_ATTR_H\n"
               "#define QUELM_TARGET_I386_INSN_ATTR_H\n\n"
               "#include <cstdint>\n\n"
               "#include \"core/coretypes.h\"\n\n"
               "enum machine_mode : uint8_t;  // rtl/rtl.h\n\n");
  for (const attribute &a : attributes) {
    // A numeric attribute has no enum. Both kinds of accessor return int, so the declaration after
    // this is the same for both.
    if (!a.numeric) {
      std::fprintf(h, "enum attr_%s_value : int {\n", a.name.c_str());
      for (size_t i = 0; i < a.values.size(); i++)
        std::fprintf(h, "  %s = %zu,\n", enumerator(a, a.values[i]).c_str(), i);
      std::fprintf(h, "};\n");
    }
    std::fprintf(h, "int %s(rtx insn);\n\n", accessor_name(a).c_str());
  }
  std::fprintf(h,
               "// Whether an insn's length may change while branches are shortened,\n"
               "// and its length then: no pattern's length varies.\n"
               "int insn_variable_length_p(rtx insn);\n"
               "int insn_current_length(rtx insn);\n"
               "constexpr int length_unit_log = 0;\n\n"
               "// The helpers of the accessors, shared with the function units'\n"
               "// (insn-units.cc).  The insn's code, recognised on demand; -1 for an asm\n"
               "// statement; an insn that is neither ends the compilation, as reported\n"
               "// at LINE of ACCESSOR.\n"
               "int attr_insn_code(rtx insn, int line, const char *accessor);\n"
               "// Operand n of the extracted insn passes the predicate; an operand the\n"
               "// pattern does not have passes none.\n"
               "bool attr_operand_p(int n, int (*predicate)(rtx, machine_mode), machine_mode mode);\n\n"
               "#endif\n");
  close_output(h);

  FILE *f = open_output(dir, "insn-attrtab.cc");
  // The helpers come before the accessors that call them. attr_operand_p checks the operand count
  // at run time because a default rule applies to any code without a rule and has not been checked
  // against a pattern. The short-branch helper is marked maybe_unused since the rules may contain
  // no such test, and a local function without a caller would draw a warning.
  std::fprintf(f,
               "// The accessors of the insn attributes.\n"
               "#include \"target-i386/insn-attr.h\"\n\n"
               "#include \"core/flags.h\"\n"
               "#include \"output/final.h\"\n"
               "#include \"rtl/recog.h\"\n"
               "#include \"rtl/rtl.h\"\n"
               "#include \"target-i386/i386-address.h\"\n"
               "#include \"target-i386/i386-predicates.h\"\n"
               "#include \"target-i386/i386.h\"\n\n"
               "int attr_insn_code(rtx insn, int line, const char *accessor) {\n"
               "  int code = recognize_insn_cached(insn);\n"
               "  if (code >= 0) return code;\n"
               "  rtx pattern = insn_pattern(insn);\n"
               "  if (code_of(pattern) != ASM_INPUT && count_asm_operands(pattern) < 0)\n"
               "    fatal_bad_insn(insn, \"insn-attrtab.c\", line, accessor);\n"
               "  return -1;\n"
               "}\n\n"
               "bool attr_operand_p(int n, int (*predicate)(rtx, machine_mode), machine_mode mode) {\n"
               "  return n < recog_operands.n_operands && predicate(recog_operands.operand[n], mode);\n"
               "}\n\n"
               "namespace {\n\n"
               "// A branch to operand 0 reaches its target with a short displacement.\n"
               "// Before the first layout the target's address counts as 0.\n"
               "[[maybe_unused]] bool attr_short_branch_p(rtx insn) {\n"
               "  rtx target = recog_operands.operand[0];\n"
               "  if (code_of(target) == LABEL_REF) target = label_ref_label(target);\n"
               "  int there = insn_addresses ? insn_address(target) : 0;\n"
               "  int d = there - branch_reference_address(insn);\n"
               "  return d >= -128 && d <= 123;\n"
               "}\n\n"
               "}  // namespace\n\n");
  // A running number of the accessors, not a position in the generated text. With seven attributes
  // they get 1 to 7, and the two functions at the end 8 and 9.
  int line = 1;
  for (const attribute &a : attributes) {
    std::string name = accessor_name(a);
    // attr_insn_code gives -1 for an asm statement, which the added one turns into case 0; insn
    // code 5 is case 6.
    std::string body = "    case 0:\n      return " + a.asm_value + ";\n";
    // Codes with the same rule share one case.
    std::map<std::string, std::vector<int>> by_rule;
    // The map sorts by rule text; this list keeps the order of first appearance instead, so the
    // cases follow the lowest code of each group.
    std::vector<std::string> order;
    for (const auto &[code, text] : a.rules) {
      // The suffix keeps apart rules whose text is equal but whose needs differ, because a shared
      // case has just one preparation. As in rule_text, the alternative takes precedence over the
      // operands.
      std::string key = text + (a.needs_alternative.at(code) ? "#A" : a.needs_operands.at(code) ? "#O" : "");
      if (!by_rule.count(key)) order.push_back(key);
      by_rule[key].push_back(code);
    }
    for (const std::string &key : order) {
      const std::vector<int> &codes = by_rule[key];
      for (int code : codes) body += "    case " + std::to_string(code + 1) + ":  // " + rows[code].name + "\n";
      // Any code of the group would do, as the key fixes both the text and what it needs.
      int code = codes[0];
      body += rule_text(a.rules.at(code), a.needs_alternative.at(code), a.needs_operands.at(code));
    }
    body += "    default:\n" + rule_text(a.default_expr, a.default_needs_alternative, a.default_needs_operands);
    // Done once the default case has been added, so that its readings are counted and replaced as
    // well. The memos are printed before the switch, where every case can use them and no label
    // jumps past their initialisation.
    std::string memos = memoised_readings(name, body);
    std::fprintf(f, "int %s(rtx insn) {\n  int code = attr_insn_code(insn, %d, \"%s\");\n%s  switch (code + 1) {\n%s  }\n}\n\n",
                 name.c_str(), line++, name.c_str(), memos.c_str(), body.c_str());
  }
  // Both functions call attr_insn_code only for its effect: the insn is recognised, and one that
  // is neither a known pattern nor an asm statement is reported under the function's name. The
  // answer is 0 for all others.
  std::fprintf(f,
               "int insn_variable_length_p(rtx insn) {\n"
               "  attr_insn_code(insn, %d, \"insn_variable_length_p\");\n"
               "  return 0;\n"
               "}\n\n"
               "int insn_current_length(rtx insn) {\n"
               "  attr_insn_code(insn, %d, \"insn_current_length\");\n"
               "  return 0;\n"
               "}\n",
               line, line + 1);
  close_output(f);
}

}  // namespace mdgen
