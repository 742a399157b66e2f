// The operation-table initialisation (insn-opinit.cc): every named row
// whose name has the form of an operation enters its insn code into that
// operation's table when its condition holds.
#include <cctype>
#include <cstring>
#include <set>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

namespace {

// Which modes a placeholder of a name form may stand for.
enum mode_kind { ANY_MODE, INTEGER_MODE, FLOAT_MODE };

// A name form: PREFIX, a mode, [a second mode,] SUFFIX.  `target` is the
// C++ lvalue of the entry with $A and $B for the enumerators of the two
// modes; `twin` the trapping twin filled by floating modes.
struct name_form {
  // Prefix and suffix are compared literally with the two ends of the row's name; what lies
  // between must spell the mode or modes.
  const char *prefix;
  int modes;           // 1 or 2
  const char *suffix;
  // Lets two forms share a table without both claiming a name: smin with integer modes and min
  // with floating modes both fill min_ops.
  mode_kind kind;
  const char *target;
  // Null when the operation has no trapping table.
  const char *twin;
};

// Forms may overlap in their prefixes, because the middle must be exactly a mode name: movstrict
// followed by a mode also begins with mov, but "strict" plus a mode is no mode. In two-mode names
// the first mode is $A. Most of these tables are indexed by $B first, fix_trunc by $A first, so
// the order must be checked against the table when a form is added. For modes QI and HI,
// extendqihi2 fills extend_code_table[HI][QI][0].
const name_form name_forms[] = {
    {"add", 1, "3", ANY_MODE, "add_ops->by_mode[$A].insn_code", "addv_ops->by_mode[$A].insn_code"},
    {"sub", 1, "3", ANY_MODE, "sub_ops->by_mode[$A].insn_code", "subv_ops->by_mode[$A].insn_code"},
    {"mul", 1, "3", ANY_MODE, "mul_ops->by_mode[$A].insn_code", "mulv_ops->by_mode[$A].insn_code"},
    {"div", 1, "3", ANY_MODE, "div_ops->by_mode[$A].insn_code", nullptr},
    {"udiv", 1, "3", ANY_MODE, "udiv_ops->by_mode[$A].insn_code", nullptr},
    {"and", 1, "3", ANY_MODE, "and_ops->by_mode[$A].insn_code", nullptr},
    {"ior", 1, "3", ANY_MODE, "ior_ops->by_mode[$A].insn_code", nullptr},
    {"xor", 1, "3", ANY_MODE, "xor_ops->by_mode[$A].insn_code", nullptr},
    {"ashl", 1, "3", ANY_MODE, "ashl_ops->by_mode[$A].insn_code", nullptr},
    {"ashr", 1, "3", ANY_MODE, "ashr_ops->by_mode[$A].insn_code", nullptr},
    {"lshr", 1, "3", ANY_MODE, "lshr_ops->by_mode[$A].insn_code", nullptr},
    {"rotl", 1, "3", ANY_MODE, "rotate_ops->by_mode[$A].insn_code", nullptr},
    {"rotr", 1, "3", ANY_MODE, "rotatert_ops->by_mode[$A].insn_code", nullptr},
    {"neg", 1, "2", ANY_MODE, "neg_ops->by_mode[$A].insn_code", "negv_ops->by_mode[$A].insn_code"},
    {"abs", 1, "2", ANY_MODE, "abs_ops->by_mode[$A].insn_code", "absv_ops->by_mode[$A].insn_code"},
    {"one_cmpl", 1, "2", ANY_MODE, "one_cmpl_ops->by_mode[$A].insn_code", nullptr},
    {"ffs", 1, "2", ANY_MODE, "ffs_ops->by_mode[$A].insn_code", nullptr},
    {"sqrt", 1, "2", ANY_MODE, "sqrt_ops->by_mode[$A].insn_code", nullptr},
    {"sin", 1, "2", ANY_MODE, "sin_ops->by_mode[$A].insn_code", nullptr},
    {"cos", 1, "2", ANY_MODE, "cos_ops->by_mode[$A].insn_code", nullptr},
    {"cmp", 1, "", ANY_MODE, "cmp_ops->by_mode[$A].insn_code", nullptr},
    {"mov", 1, "", ANY_MODE, "move_ops->by_mode[$A].insn_code", nullptr},
    {"movstrict", 1, "", ANY_MODE, "move_strict_ops->by_mode[$A].insn_code", nullptr},
    {"strlen", 1, "", ANY_MODE, "strlen_ops->by_mode[$A].insn_code", nullptr},
    {"smin", 1, "3", INTEGER_MODE, "min_ops->by_mode[$A].insn_code", nullptr},
    {"smax", 1, "3", INTEGER_MODE, "max_ops->by_mode[$A].insn_code", nullptr},
    {"umin", 1, "3", INTEGER_MODE, "umin_ops->by_mode[$A].insn_code", nullptr},
    {"umax", 1, "3", INTEGER_MODE, "umax_ops->by_mode[$A].insn_code", nullptr},
    {"min", 1, "3", FLOAT_MODE, "min_ops->by_mode[$A].insn_code", nullptr},
    {"max", 1, "3", FLOAT_MODE, "max_ops->by_mode[$A].insn_code", nullptr},
    {"divmod", 1, "4", ANY_MODE, "divmod_ops->by_mode[$A].insn_code", nullptr},
    {"udivmod", 1, "4", ANY_MODE, "udivmod_ops->by_mode[$A].insn_code", nullptr},
    {"smul", 1, "3_highpart", ANY_MODE, "mul_high_ops->by_mode[$A].insn_code", nullptr},
    {"umul", 1, "3_highpart", ANY_MODE, "umul_high_ops->by_mode[$A].insn_code", nullptr},
    {"mul", 2, "3", ANY_MODE, "mul_wide_ops->by_mode[$B].insn_code", nullptr},
    {"umul", 2, "3", ANY_MODE, "umul_wide_ops->by_mode[$B].insn_code", nullptr},
    {"extend", 2, "2", ANY_MODE, "extend_code_table[$B][$A][0]", nullptr},
    {"zero_extend", 2, "2", ANY_MODE, "extend_code_table[$B][$A][1]", nullptr},
    {"float", 2, "2", ANY_MODE, "float_code_table[$B][$A][0]", nullptr},
    {"fix_trunc", 2, "2", ANY_MODE, "fix_trunc_code_table[$A][$B][0]", nullptr},
    {"mov", 1, "cc", ANY_MODE, "cond_move_code_table[$A]", nullptr},
    {"movstr", 1, "", ANY_MODE, "block_move_code_table[$A]", nullptr},
    {"clrstr", 1, "", ANY_MODE, "block_clear_code_table[$A]", nullptr},
    {"reload_in", 1, "", ANY_MODE, "reload_in_code_table[$A]", nullptr},
    {"reload_out", 1, "", ANY_MODE, "reload_out_code_table[$A]", nullptr},
};

// Lower case as in pattern names; entries_of raises them to upper case to get the enumerator that
// indexes the table.
const char *const comparison_names[] = {"eq",        "ne",      "gt",   "gtu",  "lt",   "ltu",
                                        "ge",        "geu",     "le",   "leu",  "unordered", "ordered",
                                        "uneq",      "unge",    "ungt", "unle", "unlt", "ltgt"};

// Compares the whole name without regard to the table's case and returns -1 when nothing matches.
// The argument must already be lower case.
int mode_named(const std::string &lower) {
  for (size_t m = 0; m < machine_modes.size(); m++) {
    std::string n = machine_modes[m].name;
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    for (char &c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == lower) return static_cast<int>(m);
  }
  return -1;
}

// Vector integer modes count as integer, while FLOAT_MODE accepts scalar floating modes only.
bool kind_fits(mode_kind kind, int mode) {
  const char *c = machine_modes[mode].mode_class;
  if (kind == INTEGER_MODE) return !std::strcmp(c, "MODE_INT") || !std::strcmp(c, "MODE_VECTOR_INT");
  if (kind == FLOAT_MODE) return !std::strcmp(c, "MODE_FLOAT");
  return true;
}

// Replaces every occurrence of each placeholder. One-mode forms pass b as -1, and their targets
// contain no $B.
std::string replace_modes(std::string s, int a, int b) {
  size_t p;
  while ((p = s.find("$A")) != std::string::npos) s.replace(p, 2, machine_modes[a].name);
  while ((p = s.find("$B")) != std::string::npos) s.replace(p, 2, b >= 0 ? machine_modes[b].name : "");
  return s;
}

// Holds a pointer into the rows table, so the table must not grow or move while entries are in
// use.
struct entry {
  const row *r;
  std::string target;
};

// The entries a row's name fills.
std::vector<entry> entries_of(const row &r) {
  // The search does not stop at the first form that fits, so one name can yield several entries.
  std::vector<entry> out;
  const std::string &n = r.name;
  for (const name_form &f : name_forms) {
    size_t pl = std::strlen(f.prefix), sl = std::strlen(f.suffix);
    // The length test comes first: it demands a non-empty middle, stops prefix and suffix from
    // overlapping, and keeps n.size() - sl from wrapping below zero. compare() is nonzero on a
    // mismatch.
    if (n.size() <= pl + sl || n.compare(0, pl, f.prefix) || n.compare(n.size() - sl, sl, f.suffix)) continue;
    std::string middle = n.substr(pl, n.size() - pl - sl);
    int a = -1, b = -1;
    if (f.modes == 1) {
      a = mode_named(middle);
    } else {
      // Tries each cut that leaves both halves non-empty and stops at the first where both are
      // modes. With SI and DI in the table, "sidi" fails as s and idi, then succeeds as si and di.
      for (size_t split = 1; split < middle.size() && a < 0; split++) {
        int x = mode_named(middle.substr(0, split)), y = mode_named(middle.substr(split));
        if (x >= 0 && y >= 0) a = x, b = y;
      }
    }
    // Rejects both a failed lookup (-1) and mode 0. Only the first mode is held against the kind;
    // the two-mode forms all use ANY_MODE.
    if (a <= 0 || !kind_fits(f.kind, a)) continue;
    out.push_back({&r, replace_modes(f.target, a, b)});
    // A floating pattern serves the trapping operation too: with mode DF, adddf3 enters both
    // add_ops and addv_ops.
    if (f.twin && float_mode_class_p(a)) out.push_back({&r, replace_modes(f.twin, a, b)});
  }
  for (size_t c = 0; c < sizeof comparison_names / sizeof comparison_names[0]; c++) {
    std::string code = comparison_names[c];
    for (char &ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The whole name must match, so seq gives store_flag_code_table[EQ] and beq gives
    // branch_generator_table[EQ].
    if (n == std::string("s") + comparison_names[c]) out.push_back({&r, "store_flag_code_table[" + code + "]"});
    if (n == std::string("b") + comparison_names[c]) out.push_back({&r, "branch_generator_table[" + code + "]"});
  }
  return out;
}

// Collects the entries in row order and stops the run on a conflict, so both callers see the same
// checked list.
std::vector<entry> all_entries() {
  std::vector<entry> all;
  std::set<std::string> targets;
  for (const row &r : rows) {
    // A row without a condition is unconditional and is kept; one whose condition can never hold
    // is dropped before it can claim a target.
    if (!r.named() || r.kind == ROW_STUB || (r.cond && r.cond->never)) continue;
    for (const entry &e : entries_of(r)) {
      // Targets are compared as text whatever the conditions are, so two rows with mutually
      // exclusive conditions still may not fill the same entry.
      if (!targets.insert(e.target).second) fatal_at(r.origin, "%s fills %s a second time", r.name.c_str(), e.target.c_str());
      // The generated initialiser calls the condition with null arguments, as no insn exists at
      // that time, so a condition that reads operands cannot be evaluated there. Rows that fill no
      // entry are free to have one.
      if (r.cond && r.cond->reads_operands)
        fatal_at(r.origin, "%s enters an operation table under a condition on its operands", r.name.c_str());
      all.push_back(e);
    }
  }
  return all;
}

}  // namespace

// Returns the number of table entries and stores the number of different rows in *names. A row
// that also fills a trapping twin counts once as a name and twice as entries.
int count_opinit_entries(int *names) {
  std::vector<entry> all = all_entries();
  std::set<const row *> distinct;
  for (const entry &e : all) distinct.insert(e.r);
  *names = static_cast<int>(distinct.size());
  return static_cast<int>(all.size());
}

void write_opinit(const std::string &dir) {
  std::vector<entry> all = all_entries();
  FILE *f = open_output(dir, "insn-opinit.cc");
  std::fprintf(f,
               "// The operation-table initialisation: the insn codes of the named patterns\n"
               "// whose conditions hold under the run's settings.\n"
               "#include \"expand/optabs.h\"\n"
               "#include \"target-i386/insn-conditions.h\"\n"
               "#include \"target-i386/insn-gen.h\"\n\n"
               "void init_generated_optabs() {\n");
  for (const entry &e : all) {
    // 22 is the length of "branch_generator_table". That table holds generator functions, so its
    // value is the gen_ function; the other tables hold insn codes.
    std::string value = e.target.compare(0, 22, "branch_generator_table") == 0 ? "gen_" + e.r->name
                                                                               : "CODE_FOR_" + e.r->name;
    // The condition is tested when the initialiser runs, and an entry whose condition fails is
    // simply not assigned, keeping whatever value it had.
    if (e.r->cond)
      std::fprintf(f, "  if (insn_conditions[%d](nullptr, nullptr)) %s = %s;\n", e.r->cond->index, e.target.c_str(),
                   value.c_str());
    else
      std::fprintf(f, "  %s = %s;\n", e.target.c_str(), value.c_str());
  }
  std::fprintf(f, "}\n");
  close_output(f);
}

}  // namespace mdgen
