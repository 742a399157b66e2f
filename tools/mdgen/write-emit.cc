// The generators of the named insn patterns and the expanders
// (insn-gen.h, insn-prep.h, insn-emit.cc) and the clobber completion.
#include <cstring>
#include <set>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

// Turns the parsed machine description into C++ source: two headers of declarations and
// insn-emit.cc with the bodies behind them. build_expression renders a pattern tree as one nested
// constructor call. Insn rows and direct expanders return that expression as it is, while other
// expanders wrap each body pattern in the emitter that emitter_of picks and let
// write_sequence_statements collect the result. The code reads the shared rows, rtl_codes and
// machine_modes tables, which must be complete before write_generators runs. The clobber functions
// at the end come from the same rows, grouped by identical text.
std::string c_string(const std::string &s);

namespace {

const char *code_name(const pattern *p) { return rtl_codes[p->code].name; }

// Accepts null, and tests the kind before the name because only a PAT_RTX node is looked up by its
// code here.
bool is(const pattern *p, const char *name) { return p && p->kind == PAT_RTX && !std::strcmp(code_name(p), name); }

// A negative mode falls back to entry 0 of the mode table, so a pattern without a mode still
// prints a valid enumerator.
std::string mode_text(int mode) { return machine_modes[mode < 0 ? 0 : mode].name; }

// Slot 2 reads operand2 in a function that uses its parameters directly and operands[2] in an
// expander, where a preparation may have replaced the entry.
std::string operand_ref(int n, bool from_array) {
  return from_array ? "operands[" + std::to_string(n) + "]" : "operand" + std::to_string(n);
}

std::string int_text(int64_t v) {
  // In C++ the digits 2147483648 do not fit a 32-bit int, so the negated literal would have a
  // wider type. The macro keeps the argument an int; insn-emit.cc includes cstdint for it.
  if (v == -2147483648LL) return "INT32_MIN";
  return std::to_string(v);
}

std::string vector_text(const pattern *v, bool from_array, std::set<int> *used) {
  // An empty vector becomes a null pointer instead of a call with a count of zero.
  if (v->kids.empty()) return "nullptr";
  std::string s = "make_rtvec_va(" + std::to_string(v->kids.size());
  for (const pattern *k : v->kids) s += ", " + build_expression(k, from_array, used);
  return s + ")";
}

}  // namespace

// Recurses over the tree and returns text, writing nothing itself. When `used` is given, it
// records the operand slots already mentioned, so that a later mention is wrapped in copy_rtx and
// the built expression does not share that operand: slot 1 named twice gives operand1 and then
// copy_rtx(operand1). With a null `used`, every mention is the plain reference. The same set must
// be passed down through all recursive calls for this to hold.
std::string build_expression(const pattern *p, bool from_array, std::set<int> *used) {
  switch (p->kind) {
    case PAT_OPERAND:
    case PAT_DUP:
      // insert() reports false in `second` when the slot was already in the set, which marks a
      // repeated mention.
      if (used && !used->insert(p->opno).second) return "copy_rtx(" + operand_ref(p->opno, from_array) + ")";
      return operand_ref(p->opno, from_array);
    case PAT_SCRATCH:
      return "gen_rtx_fmt_0(SCRATCH, " + mode_text(p->mode) + ")";
    // The rtx code is taken at run time from the operand that matched, while the mode and the kids
    // come from the pattern. The operator's own slot is not entered in `used`, since only its code
    // is read.
    case PAT_OPERATOR: {
      std::string s = "gen_rtx(code_of(" + operand_ref(p->opno, from_array) + "), " + mode_text(p->mode);
      for (const pattern *k : p->kids) s += ", " + build_expression(k, from_array, used);
      return s + ")";
    }
    case PAT_VECTOR:
      return vector_text(p, from_array, used);
    case PAT_INT:
      return int_text(p->value);
    case PAT_RTX:
      break;
  }
  const char *name = code_name(p);
  std::string mode = mode_text(p->mode);
  // The codes from here to subreg have constructors of their own and must be caught before the
  // generic path, which would name a constructor after their format string.
  if (!std::strcmp(name, "reg")) return "gen_rtx_REG(" + mode + ", " + int_text(p->kids[0]->value) + ")";
  if (!std::strcmp(name, "const_int")) return "gen_rtx_CONST_INT(VOID, " + int_text(p->value) + ")";
  if (!std::strcmp(name, "pc")) return "pc_expr";
  if (!std::strcmp(name, "mem")) return "gen_rtx_MEM(" + mode + ", " + build_expression(p->kids[0], from_array, used) + ")";
  if (!std::strcmp(name, "subreg"))
    return "gen_rtx_SUBREG(" + mode + ", " + build_expression(p->kids[0], from_array, used) + ", " +
           int_text(p->kids[1]->value) + ")";
  const char *format = rtl_codes[p->code].format;
  // The format string is part of the constructor's name: a code with format "e" calls
  // gen_rtx_fmt_e, the same form that clobber_text spells out by hand.
  std::string s = std::string("gen_rtx_fmt_") + format + "(" + rtl_codes[p->code].enum_name + ", " + mode;
  for (size_t i = 0; format[i]; i++) {
    // A '0' slot takes no argument, yet i still advances, so kids stays indexed by format position
    // and not by argument number.
    if (format[i] == '0') continue;
    s += ", " + build_expression(p->kids[i], from_array, used);
  }
  return s + ")";
}

// A parallel is judged by its first element, so it must have at least one. Jumps are tested before
// calls, and the parallel itself last; otherwise a parallel holding a jump or a call would get the
// plain emitter.
const char *emitter_of(const pattern *p) {
  const pattern *first = is(p, "parallel") ? p->kids[0]->kids[0] : p;
  if (is(first, "set") && is(first->kids[0], "pc")) return "emit_jump_insn";
  if (is(first, "return")) return "emit_jump_insn";
  if (is(first, "call") || (is(first, "set") && is(first->kids[1], "call"))) return "emit_call_insn";
  if (is(p, "parallel")) return "emit";
  return "emit_insn";
}

// Writes the common tail of a generated function: open a sequence, run the preparations, emit the
// body, collect the insns. The body is guarded only when there are preparations; after EXPAND_DONE
// control skips it and still reaches the collecting code.
void write_sequence_statements(FILE *f, const std::vector<std::string> &preps, const std::vector<std::string> &body) {
  std::fprintf(f, "  push_insn_sequence();\n");
  const char *indent = "  ";
  if (!preps.empty()) {
    std::fprintf(f, "  expand_outcome outcome = %s;\n", preps[0].c_str());
    // Each later preparation runs only while the outcome is still EXPAND_BODY, so the first DONE
    // or FAIL settles the expansion.
    for (size_t i = 1; i < preps.size(); i++)
      std::fprintf(f, "  if (outcome == EXPAND_BODY) outcome = %s;\n", preps[i].c_str());
    // The failure path pops the sequence before returning, which keeps the push at the top
    // balanced.
    std::fprintf(f,
                 "  if (outcome == EXPAND_FAIL) {\n"
                 "    pop_insn_sequence();\n"
                 "    return nullptr;\n"
                 "  }\n");
    if (!body.empty()) std::fprintf(f, "  if (outcome == EXPAND_BODY) {\n");
    indent = "    ";
  }
  for (const std::string &line : body) std::fprintf(f, "%s%s\n", indent, line.c_str());
  if (!preps.empty() && !body.empty()) std::fprintf(f, "  }\n");
  // The insns must be fetched before the pop, which ends the sequence they were collected in.
  std::fprintf(f,
               "  rtx result = pending_insns_as_sequence();\n"
               "  pop_insn_sequence();\n"
               "  return result;\n");
}

namespace {

// Unnamed parameters serve the stubs, whose bodies never use them, and so avoid unused-parameter
// warnings in the generated file.
std::string parameter_list(const row &r, bool named = true) {
  std::string s;
  for (int i = 0; i < r.n_params; i++) {
    s += i ? ", rtx" : "rtx";
    if (named) s += " operand" + std::to_string(i);
  }
  return s;
}

// Gives -1 for null or for a tree without operand, duplicate or scratch nodes, so that a caller
// adding one gets zero slots.
int highest_slot(const pattern *p) {
  if (!p) return -1;
  int h = p->kind == PAT_DUP || p->kind == PAT_OPERAND || p->kind == PAT_SCRATCH ? p->opno : -1;
  for (const pattern *k : p->kids) h = std::max(h, highest_slot(k));
  return h;
}

std::string clobber_text(const clobber_entry &c) {
  std::string x = c.scratch ? "gen_rtx_fmt_0(SCRATCH, " + mode_text(c.mode) + ")"
                            : "gen_rtx_REG(" + mode_text(c.mode) + ", " + std::to_string(c.regno) + ")";
  return "gen_rtx_fmt_e(CLOBBER, VOID, " + x + ")";
}

// Includes the element index as well as the text, because two rows may share a case only if they
// store the same clobbers in the same places.
std::string clobber_key(const row &r) {
  std::string k;
  for (const clobber_entry &c : r.clobbers) k += std::to_string(c.element) + clobber_text(c) + ";";
  return k;
}

}  // namespace

void write_generators(const std::string &dir) {
  FILE *h = open_output(dir, "insn-gen.h");
  std::fprintf(h,
               "// The generators of the named insn patterns and the expanders: gen_ and the\n"
               "// pattern's name, taking its operands (scratches excepted) in number order.\n"
               "#ifndef QUELM_TARGET_I386_INSN_GEN_H\n"
               "#define QUELM_TARGET_I386_INSN_GEN_H\n\n"
               "#include \"core/coretypes.h\"\n"
               "#include \"target-i386/insn-codes.h\"\n\n"
               "// Insn patterns: the pattern built from the operands, never null.\n");
  // Stubs are declared here too; their definitions abort when called.
  for (const row &r : rows)
    if (r.has_generator() && r.kind != ROW_EXPAND)
      std::fprintf(h, "rtx gen_%s(%s);\n", r.name.c_str(), parameter_list(r).c_str());
  std::fprintf(h,
               "\n// Expanders: a bare pattern (the direct ones), a SEQUENCE of the insns\n"
               "// emitted (or the pattern of a lone plain insn), or null when the\n"
               "// expander fails.\n");
  for (const row &r : rows)
    if (r.kind == ROW_EXPAND) std::fprintf(h, "rtx gen_%s(%s);\n", r.name.c_str(), parameter_list(r).c_str());
  std::fprintf(h,
               "\n// Clobber completion: the clobbers that the recogniser found missing.\n"
               "void add_clobbers(rtx pattern, int insn_code);\n"
               "int added_clobbers_hard_reg_p(int insn_code);\n\n"
               "#endif\n");
  close_output(h);

  FILE *p = open_output(dir, "insn-prep.h");
  std::fprintf(p,
               "// The preparation statements of the expanders: prepare_ and the expander's\n"
               "// name.  A preparation receives the operand array (the parameters, then\n"
               "// null slots up to the highest operand the body names, which it may fill),\n"
               "// may replace entries and emit insns, and ends the expansion: DONE (what it\n"
               "// emitted is the result), FAIL (nothing survives, the expander returns\n"
               "// null) or BODY (the expander's body is emitted from the array next).\n"
               "#ifndef QUELM_TARGET_I386_INSN_PREP_H\n"
               "#define QUELM_TARGET_I386_INSN_PREP_H\n\n"
               "#include \"core/coretypes.h\"\n\n"
               "enum expand_outcome { EXPAND_DONE, EXPAND_FAIL, EXPAND_BODY };\n\n");
  for (const row &r : rows)
    if (r.kind == ROW_EXPAND && r.prep == PREP_FUNCTION)
      std::fprintf(p, "expand_outcome prepare_%s(rtx *operands);\n", r.name.c_str());
  std::fprintf(p, "\n#endif\n");
  close_output(p);

  FILE *f = open_output(dir, "insn-emit.cc");
  std::fprintf(f,
               "#include \"target-i386/insn-gen.h\"\n\n"
               "#include <cassert>\n"
               "#include <cstdint>\n\n"
               "#include \"core/diagnostic.h\"\n"
               "#include \"rtl/emit-rtl.h\"\n"
               "#include \"rtl/rtl.h\"\n"
               "#include \"target-i386/insn-prep.h\"\n\n");
  for (const row &r : rows) {
    if (!r.has_generator()) continue;
    // The row's insn code is passed where a line number would go, so the abort message tells which
    // pattern was reached.
    if (r.kind == ROW_STUB) {
      // A 64-bit pattern: never wanted by this compiler.
      std::fprintf(f, "rtx gen_%s(%s) { report_internal_abort(\"insn-emit.c\", %d, \"gen_%s\"); }\n\n", r.name.c_str(),
                   parameter_list(r, false).c_str(), r.code, r.name.c_str());
      continue;
    }
    if (r.kind == ROW_INSN || r.direct) {
      // A direct expander returns its first body pattern alone, so its body must not be empty.
      const pattern *body = r.kind == ROW_INSN ? r.shape : r.body[0];
      std::fprintf(f, "rtx gen_%s(%s) {\n", r.name.c_str(), parameter_list(r).c_str());
      // Every operand of an insn pattern stands in its result.
      if (r.kind == ROW_INSN && r.n_params) {
        // The test on n_params avoids an empty assert(). Two parameters give assert(operand0 &&
        // operand1). Direct expanders get no such check.
        std::fprintf(f, "  assert(");
        for (int i = 0; i < r.n_params; i++) std::fprintf(f, "%soperand%d", i ? " && " : "", i);
        std::fprintf(f, ");\n");
      }
      std::fprintf(f, "  return %s;\n}\n\n", build_expression(body, false).c_str());
      continue;
    }
    int slots = r.n_operands;
    // The array must cover both the declared operands and the highest slot that the body names.
    // With three parameters and a body naming slot 4 it has five entries, the last two null until
    // a preparation fills them.
    for (const pattern *b : r.body) slots = std::max(slots, highest_slot(b) + 1);
    std::fprintf(f, "rtx gen_%s(%s) {\n", r.name.c_str(), parameter_list(r).c_str());
    std::vector<std::string> body;
    // The text refers to the array, not the parameters, so replacements made by a preparation
    // reach the emitted insns.
    for (const pattern *b : r.body) body.push_back(std::string(emitter_of(b)) + "(" + build_expression(b, true) + ");");
    // C++ has no zero-length array, so without slots the declaration is left out and a preparation
    // receives nullptr.
    if (slots) {
      std::fprintf(f, "  rtx operands[%d] = {", slots);
      for (int i = 0; i < slots; i++) std::fprintf(f, "%s%s", i ? ", " : "", i < r.n_params ? ("operand" + std::to_string(i)).c_str() : "nullptr");
      std::fprintf(f, "};\n");
    }
    std::vector<std::string> preps;
    if (r.prep == PREP_FUNCTION) preps.push_back("prepare_" + r.name + "(" + (slots ? "operands" : "nullptr") + ")");
    write_sequence_statements(f, preps, body);
    std::fprintf(f, "}\n\n");
  }

  // Clobber completion: codes with equal entries share a case.
  std::map<std::string, std::vector<const row *>> groups;
  // Keeps the keys in order of first appearance, so the cases follow the rows and not the map's
  // sorting.
  std::vector<std::string> order;
  for (const row &r : rows) {
    if (r.clobbers.empty()) continue;
    std::string k = clobber_key(r);
    // The lookup must come before groups[k], which would create the entry.
    if (!groups.count(k)) order.push_back(k);
    groups[k].push_back(&r);
  }
  std::fprintf(f, "void add_clobbers(rtx pattern, int insn_code) {\n  switch (insn_code) {\n");
  for (const std::string &k : order) {
    const std::vector<const row *> &g = groups[k];
    for (const row *r : g) std::fprintf(f, "    case %d:  // %s\n", r->code, r->name.c_str());
    // Equal keys mean equal clobbers, so the first row speaks for the group. The generated code
    // stores into existing vector elements: the caller's pattern must already have room for them.
    for (const clobber_entry &c : g[0]->clobbers)
      std::fprintf(f, "      rtx_vec_elt(pattern, 0, %d) = %s;\n", c.element, clobber_text(c).c_str());
    std::fprintf(f, "      return;\n");
  }
  std::fprintf(f,
               "    default:\n"
               "      report_internal_abort(\"insn-emit.c\", 2000, \"add_clobbers\");\n"
               "  }\n}\n\n");
  std::fprintf(f, "int added_clobbers_hard_reg_p(int insn_code) {\n  switch (insn_code) {\n");
  // Two passes gather the codes under a single return 1 and a single return 0. One hard register
  // among a row's clobbers is enough for 1; scratches alone give 0.
  for (int hard = 1; hard >= 0; hard--) {
    bool any = false;
    for (const row &r : rows) {
      if (r.clobbers.empty()) continue;
      bool has_hard = false;
      for (const clobber_entry &c : r.clobbers) has_hard |= !c.scratch;
      if (has_hard != (hard == 1)) continue;
      std::fprintf(f, "    case %d:\n", r.code);
      any = true;
    }
    // Without this test an empty pass would write a return that no case label leads to.
    if (any) std::fprintf(f, "      return %d;\n", hard);
  }
  // Codes without clobbers have no case, so asking about one aborts, as it does in add_clobbers.
  std::fprintf(f,
               "    default:\n"
               "      report_internal_abort(\"insn-emit.c\", 2001, \"added_clobbers_hard_reg_p\");\n"
               "  }\n}\n");
  close_output(f);
}

}  // namespace mdgen
