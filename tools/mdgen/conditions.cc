// Conditions of the description: each word tests one target setting, the
// reload state or a stored operand; (and ...), (or ...) and (not ...)
// combine them.  Equal conditions share one generated function.
//
//   (flag F)                 F: 80387 sse sse2 mmx 3dnow 3dnow-a ieee-fp
//                            no-fancy-math-387 stack-arg-probe fp-ret-in-387 64
//   sse-any                  sse or sse2
//   (tune MASK) (arch MASK)  a tuning mask holds the tuned (arch: the used) processor
//   tune-pentium  tune-pentium-or-pentiumpro
//   fpmath-sse  fpmath-sse-387   the SSE unit, both units of fpmath_units
//   code-model-medium-or-large  prefetch-sse
//   after-reload  during-reload  optimize-size  unsafe-math
//   (binary-ok CODE MODE) (unary-ok CODE MODE)   the operand tests of the operations
//   (ccmode MODE)            the insn's compare serves the flags mode
//   (cc-mode-is MODE OPERATOR A B)   the flags mode of comparing operands A and B
//   (fp-compare-nontrivial OPERATOR) (fp-compare-prefers-fcomi OPERATOR)
//   (mem N) (const-int N) (const-double N)   operand N's code
//   (value N K) (value-in N LO HI) (low-bits N BITS K) (unsigned-at-most N K)
//   (mode N MODE...) (same-mode A B) (float-mode N) (sse-mode N)
//   (commutative N) (code N CODE...)   the code of operator N
//   (satisfies N PREDICATE MODE)
// and, for the split rules (the tests of target-i386/i386-split.h):
//   (reg N) (regno N K)      operand N is a REG (hard register K)
//   (regs N CLASS...) (regs-or-subreg N CLASS...)   a register of x87, sse or
//                            mmx (or a SUBREG of one)
//   (low-byte-reg N)         a register with a low byte (0-3)
//   (same-reg A B)           the same hard register, looking through SUBREGs
//   (overlap A B) (matches A B) (dead N)   register overlap, operands_match_p,
//                            operand N dies in (or is set by) the insn
//   (promote N) (promote-mode N)   the promotion of a QImode or HImode operation
//                            to SImode (promote-mode: without its after-reload part)
//   (narrow-lea N...)        the QImode or HImode address arithmetic of operand 0
//   (pool-constant N) (pool-constant-loadable A B)   a constant-pool MEM (that
//                            register A loads as a constant)
//   (zero-in-mode-of N M)    the shared zero of operand M's mode
//   bit-test-keeps-sign      the narrowed test of the compared bit field sets
//                            the sign flag as the compare does
// and, for the peephole2 rules (the tests of target-i386/i386-peep2.h):
//   flags-dead               the flags are dead before the window
//   long-insn                the first insn's length reaches large_insn_length
//   tune-k6                  tuning for k6
//   (peep2-dead POS N)       operand N is dead at window position POS
//   (dead-note N)            the first insn has a REG_DEAD note for operand N's hard register
//   (hard-regno N K)         operand N's hard register is K
//   (power-of-two N)         operand N is a CONST_INT power of two
#include <cstring>
#include <deque>
#include <map>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

std::vector<condition *> conditions;

namespace {

std::map<std::string, condition *> condition_by_text;
std::deque<condition> condition_store;

const std::map<std::string, const char *> flag_masks = {
    {"80387", "MASK_80387"},         {"sse", "MASK_SSE"},
    {"sse2", "MASK_SSE2"},           {"mmx", "MASK_MMX"},
    {"3dnow", "MASK_3DNOW"},         {"3dnow-a", "MASK_3DNOW_A"},
    {"ieee-fp", "MASK_IEEE_FP"},     {"no-fancy-math-387", "MASK_NO_FANCY_MATH_387"},
    {"stack-arg-probe", "MASK_STACK_PROBE"}, {"fp-ret-in-387", "MASK_FLOAT_RETURNS"},
    {"64", "MASK_64BIT"},
};

const char *const tuning_masks[] = {
    "tune_use_leave", "tune_push_memory", "tune_zero_extend_with_and", "tune_movx", "tune_shift1_as_add",
    "tune_unroll_strlen", "tune_pc_thunk", "tune_use_sahf", "tune_partial_reg_stall", "tune_use_loop_insn",
    "tune_fp_integer_operand", "tune_zero_with_mov", "tune_use_cltd", "tune_read_modify_write",
    "tune_read_modify", "tune_split_long_moves", "tune_promote_qimode", "tune_single_stringop",
    "tune_qimode_math", "tune_promote_qi_regs", "tune_himode_math", "tune_promote_hi_regs",
    "tune_keep_sub_esp_4", "tune_keep_sub_esp_8", "tune_keep_add_esp_4", "tune_keep_add_esp_8",
    "tune_integer_dfmode_moves", "tune_partial_reg_dependency", "tune_accumulate_outgoing_args",
    "tune_prologue_using_move", "tune_epilogue_using_move", "tune_avoid_lea",
};

const std::map<std::string, const char *> plain_words = {
    {"sse-any", "(target_flag_p(MASK_SSE) || target_flag_p(MASK_SSE2))"},
    {"tune-pentium", "(tune_processor == PROCESSOR_PENTIUM)"},
    {"tune-pentium-or-pentiumpro", "(tune_processor == PROCESSOR_PENTIUM || tune_processor == PROCESSOR_PENTIUMPRO)"},
    {"fpmath-sse", "((fpmath_units & FPMATH_SSE) != 0)"},
    {"fpmath-sse-387", "((fpmath_units & (FPMATH_SSE | FPMATH_387)) == (FPMATH_SSE | FPMATH_387))"},
    {"code-model-medium-or-large", "(code_model == CODE_MODEL_MEDIUM || code_model == CODE_MODEL_LARGE)"},
    {"prefetch-sse", "(prefetch_sse != 0)"},
    {"after-reload", "(reload_done != 0)"},
    {"during-reload", "(reload_running != 0)"},
    {"optimize-size", "(opt_size != 0)"},
    {"unsafe-math", "(unsafe_math_flag != 0)"},
    {"flags-dead", "peep2_regno_dead_p(0, 17)"},
    {"long-insn", "(peep2_long_insn_p(insn) != 0)"},
    {"tune-k6", "(tune_processor == PROCESSOR_K6)"},
    {"bit-test-keeps-sign", "(split_bit_test_keeps_sign_p(pattern) != 0)"},
};

struct parser {
  int operand_count;
  bool reads_operands = false;

  std::string operand(const node *n) {
    if (!n->integer_p()) fatal_at(n, "operand number expected");
    int64_t v = n->integer();
    if (operand_count == 0) fatal_at(n, "this condition may not read operands");
    if (v < 0 || v >= operand_count) fatal_at(n, "operand %lld is not an operand of the pattern", static_cast<long long>(v));
    reads_operands = true;
    return "recog_operands.operand[" + std::to_string(v) + "]";
  }

  static std::string mode_name(const node *n) {
    if (n->kind != NODE_SYMBOL || find_mode(n->text) < 0) fatal_at(n, "machine mode expected");
    return n->text;
  }

  static std::string code_name(const node *n) {
    int c = n->kind == NODE_SYMBOL ? find_rtl_code(n->text) : -1;
    if (c < 0) fatal_at(n, "rtx code expected");
    return rtl_codes[c].enum_name;
  }

  static void arity(const node *n, size_t count) {
    if (n->items.size() != count + 1) fatal_at(n, "%s takes %zu arguments", n->head().c_str(), count);
  }

  std::string constant_test(const node *n, const std::string &what) {
    std::string op = operand(n->items[1]);
    return "(code_of(" + op + ") == CONST_INT && " + what + ")";
  }

  std::string parse(const node *n) {
    if (n->kind == NODE_SYMBOL) {
      auto it = plain_words.find(n->text);
      if (it == plain_words.end()) fatal_at(n, "unknown condition word %s", n->text.c_str());
      // The window's life, the insn's length and the compared field are
      // tested only once the shape matched.
      if (n->text == "flags-dead" || n->text == "long-insn" || n->text == "bit-test-keeps-sign") reads_operands = true;
      return it->second;
    }
    if (!n->is_list() || n->head().empty()) fatal_at(n, "condition expected");
    const std::string &h = n->head();
    if (h == "and" || h == "or") {
      if (n->items.size() < 3) fatal_at(n, "%s takes two or more conditions", h.c_str());
      std::string s = "(";
      for (size_t i = 1; i < n->items.size(); i++) {
        if (i > 1) s += h == "and" ? " && " : " || ";
        s += parse(n->items[i]);
      }
      return s + ")";
    }
    if (h == "not") {
      arity(n, 1);
      return "!" + parse(n->items[1]);
    }
    if (h == "flag") {
      arity(n, 1);
      auto it = flag_masks.find(n->items[1]->text);
      if (it == flag_masks.end()) fatal_at(n->items[1], "unknown target flag %s", n->items[1]->text.c_str());
      return std::string("target_flag_p(") + it->second + ")";
    }
    if (h == "tune" || h == "arch") {
      arity(n, 1);
      const std::string &m = n->items[1]->text;
      bool ok = h == "arch" ? m == "arch_cmove" || m == "arch_always_fancy_math_387" : false;
      for (const char *t : tuning_masks)
        if (h == "tune" && m == t) ok = true;
      if (!ok) fatal_at(n->items[1], "unknown tuning mask %s", m.c_str());
      return (h == "tune" ? "tune_mask_p(" : "arch_mask_p(") + m + ")";
    }
    if (h == "binary-ok" || h == "unary-ok") {
      arity(n, 2);
      reads_operands = true;
      if (operand_count == 0) fatal_at(n, "this condition may not read operands");
      return "(ix86_" + std::string(h == "binary-ok" ? "binary" : "unary") + "_operator_ok(" +
             code_name(n->items[1]) + ", " + mode_name(n->items[2]) + ", recog_operands.operand) != 0)";
    }
    if (h == "ccmode") {
      arity(n, 1);
      reads_operands = true;
      return "(ix86_match_ccmode_of(insn, pattern, " + mode_name(n->items[1]) + ") != 0)";
    }
    if (h == "cc-mode-is") {
      arity(n, 4);
      return "(ix86_cc_mode(code_of(" + operand(n->items[2]) + "), " + operand(n->items[3]) + ", " +
             operand(n->items[4]) + ") == " + mode_name(n->items[1]) + ")";
    }
    if (h == "fp-compare-nontrivial" || h == "fp-compare-prefers-fcomi") {
      arity(n, 1);
      const char *f = h == "fp-compare-nontrivial" ? "ix86_fp_compare_nontrivial_p" : "ix86_fp_compare_prefers_fcomi_p";
      std::string op = operand(n->items[1]);
      return "(ix86_fp_comparison_code_p(code_of(" + op + ")) && " + f + "(code_of(" + op + ")) != 0)";
    }
    if (h == "mem" || h == "const-int" || h == "const-double") {
      arity(n, 1);
      const char *c = h == "mem" ? "MEM" : h == "const-int" ? "CONST_INT" : "CONST_DOUBLE";
      return "(code_of(" + operand(n->items[1]) + ") == " + c + ")";
    }
    if (h == "value") {
      arity(n, 2);
      if (!n->items[2]->integer_p()) fatal_at(n->items[2], "integer expected");
      int64_t k = n->items[2]->integer();
      std::string v = k == -2147483648LL ? "INT32_MIN" : std::to_string(k);
      return constant_test(n, "int_value(" + operand(n->items[1]) + ") == " + v);
    }
    if (h == "value-in") {
      arity(n, 3);
      std::string op = operand(n->items[1]);
      return constant_test(n, "int_value(" + op + ") >= " + n->items[2]->text + " && int_value(" + op +
                                  ") <= " + n->items[3]->text);
    }
    if (h == "low-bits") {
      arity(n, 3);
      int64_t bits = n->items[2]->integer();
      if (bits != 8 && bits != 16) fatal_at(n->items[2], "8 or 16 bits");
      return constant_test(n, "(uint32_t(int_value(" + operand(n->items[1]) + ")) & " +
                                  (bits == 8 ? "0xffu" : "0xffffu") + ") == " + n->items[3]->text + "u");
    }
    if (h == "unsigned-at-most") {
      arity(n, 2);
      return constant_test(n, "uint32_t(int_value(" + operand(n->items[1]) + ")) <= " + n->items[2]->text + "u");
    }
    if (h == "mode" || h == "code") {
      // One of the modes or one of the codes listed after the operand.
      if (n->items.size() < 3) fatal_at(n, "%s takes an operand and %ss", h.c_str(), h.c_str());
      bool modes = h == "mode";
      std::string op = operand(n->items[1]);
      std::string s = "(";
      for (size_t i = 2; i < n->items.size(); i++) {
        if (i > 2) s += " || ";
        s += modes ? "mode_of(" + op + ") == " + mode_name(n->items[i])
                   : "code_of(" + op + ") == " + code_name(n->items[i]);
      }
      return s + ")";
    }
    if (h == "same-mode") {
      arity(n, 2);
      return "(mode_of(" + operand(n->items[1]) + ") == mode_of(" + operand(n->items[2]) + "))";
    }
    if (h == "float-mode") {
      arity(n, 1);
      return "float_mode_p(mode_of(" + operand(n->items[1]) + "))";
    }
    if (h == "sse-mode") {
      arity(n, 1);
      std::string op = operand(n->items[1]);
      return "((mode_of(" + op + ") == SF && (target_flag_p(MASK_SSE) || target_flag_p(MASK_SSE2))) || (mode_of(" +
             op + ") == DF && target_flag_p(MASK_SSE2)))";
    }
    if (h == "commutative") {
      arity(n, 1);
      return "(rtx_class_of(" + operand(n->items[1]) + ") == 'c')";
    }
    if (h == "satisfies") {
      arity(n, 3);
      const std::string &p = n->items[2]->text;
      if (!known_predicate(p)) fatal_at(n->items[2], "unknown predicate %s", p.c_str());
      return "(" + p + "(" + operand(n->items[1]) + ", " + mode_name(n->items[3]) + ") != 0)";
    }
    if (h == "reg" || h == "low-byte-reg" || h == "dead" || h == "pool-constant" || h == "promote" ||
        h == "promote-mode") {
      arity(n, 1);
      std::string op = operand(n->items[1]);
      if (h == "reg") return "(code_of(" + op + ") == REG)";
      if (h == "dead") return "(insn && dead_or_set_p(insn, " + op + "))";
      const char *f = h == "low-byte-reg" ? "split_low_byte_reg_p"
                      : h == "pool-constant" ? "split_pool_constant_p"
                      : h == "promote" ? "split_promotable_p"
                                       : "split_promotable_mode_p";
      return std::string("(") + f + "(" + op + ") != 0)";
    }
    if (h == "regno") {
      arity(n, 2);
      if (!n->items[2]->integer_p()) fatal_at(n->items[2], "register number expected");
      std::string op = operand(n->items[1]);
      return "(code_of(" + op + ") == REG && reg_number(" + op + ") == " + n->items[2]->text + ")";
    }
    if (h == "regs" || h == "regs-or-subreg") {
      if (n->items.size() < 3) fatal_at(n, "%s takes an operand and register classes", h.c_str());
      std::string op = operand(n->items[1]);
      std::string classes;
      for (size_t i = 2; i < n->items.size(); i++) {
        const std::string &c = n->items[i]->text;
        if (c != "x87" && c != "sse" && c != "mmx") fatal_at(n->items[i], "register class x87, sse or mmx expected");
        classes += (i > 2 ? " | " : "") + std::string("SPLIT_REGS_") + (c == "x87" ? "X87" : c == "sse" ? "SSE" : "MMX");
      }
      return "(split_operand_in_regs(" + op + ", " + classes + ", " + (h == "regs" ? "false" : "true") + ") != 0)";
    }
    if (h == "same-reg" || h == "overlap" || h == "matches" || h == "pool-constant-loadable" || h == "zero-in-mode-of") {
      arity(n, 2);
      std::string a = operand(n->items[1]), b = operand(n->items[2]);
      if (h == "same-reg") return "(split_same_hard_reg_p(" + a + ", " + b + ") != 0)";
      if (h == "overlap") return "reg_overlap_mentioned_p(" + a + ", " + b + ")";
      if (h == "matches") return "(operands_match_p(" + a + ", " + b + ") != 0)";
      if (h == "zero-in-mode-of") return "(const0_operand(" + a + ", mode_of(" + b + ")) != 0)";
      return "(split_pool_constant_loadable_p(" + a + ", " + b + ") != 0)";
    }
    if (h == "peep2-dead") {
      arity(n, 2);
      if (!n->items[1]->integer_p()) fatal_at(n->items[1], "window position expected");
      return "peep2_reg_dead_p(" + n->items[1]->text + ", " + operand(n->items[2]) + ")";
    }
    if (h == "dead-note" || h == "power-of-two") {
      arity(n, 1);
      std::string op = operand(n->items[1]);
      if (h == "dead-note") return "(peep2_dead_note_p(insn, " + op + ") != 0)";
      return "(peep2_power_of_two_p(" + op + ") != 0)";
    }
    if (h == "hard-regno") {
      arity(n, 2);
      if (!n->items[2]->integer_p()) fatal_at(n->items[2], "register number expected");
      return "(hard_regno_of(" + operand(n->items[1]) + ") == " + n->items[2]->text + ")";
    }
    if (h == "narrow-lea") {
      if (n->items.size() < 2) fatal_at(n, "narrow-lea takes operands");
      std::string list;
      for (size_t i = 1; i < n->items.size(); i++) {
        operand(n->items[i]);
        list += (i > 1 ? ", " : "") + n->items[i]->text;
      }
      return "(split_narrow_lea_p(recog_operands.operand, {" + list + "}) != 0)";
    }
    fatal_at(n, "unknown condition %s", h.c_str());
  }
};

}  // namespace

condition *parse_condition(const node *n, int operand_count) {
  parser p{operand_count};
  std::string cxx = p.parse(n);
  std::string text = node_text(n);
  auto it = condition_by_text.find(text);
  if (it != condition_by_text.end()) return it->second;
  // (flag 64), alone or in a conjunction, never holds.
  bool never = n->head() == "flag" && n->items.size() == 2 && n->items[1]->is_symbol("64");
  if (n->head() == "and")
    for (size_t i = 1; i < n->items.size(); i++)
      never |= n->items[i]->head() == "flag" && n->items[i]->items.size() == 2 && n->items[i]->items[1]->is_symbol("64");
  condition_store.push_back(condition{text, cxx, static_cast<int>(conditions.size()), p.reads_operands, never});
  condition *c = &condition_store.back();
  conditions.push_back(c);
  condition_by_text[text] = c;
  auto mode_term = [c](const node *t) {
    if (t->head() != "mode" || t->items.size() < 3 || !t->items[1]->integer_p()) return false;
    c->mode_operand = static_cast<int>(t->items[1]->integer());
    for (size_t i = 2; i < t->items.size(); i++) {
      c->mode_mask += (i > 2 ? " | " : "") + std::string("(uint64_t(1) << ") + t->items[i]->text + ")";
      int mode = find_mode(t->items[i]->text);
      if (mode < 0) fatal("a mode term names an unknown mode");
      c->mode_list.push_back(mode);
    }
    return true;
  };
  if (!mode_term(n) && n->head() == "and")
    for (size_t i = 1; i < n->items.size(); i++)
      if (mode_term(n->items[i])) break;
  if (!c->reads_operands) {
    c->guard = c;
  } else if (n->head() == "and") {
    condition *first = parse_condition(n->items[1], operand_count);
    if (!first->reads_operands) c->guard = first;
  }
  return c;
}

void write_conditions(const std::string &dir) {
  FILE *h = open_output(dir, "insn-conditions.h");
  std::fprintf(h,
               "// The conditions of the insn patterns and expanders, one function each.\n"
               "#ifndef QUELM_TARGET_I386_INSN_CONDITIONS_H\n"
               "#define QUELM_TARGET_I386_INSN_CONDITIONS_H\n\n"
               "#include \"core/coretypes.h\"\n\n"
               "// A condition reads the target settings, the reload state, the stored\n"
               "// operands of recog_operands and the insn (or, without one, the pattern\n"
               "// being matched).\n"
               "using insn_condition_fn = int (*)(rtx insn, rtx pattern);\n"
               "constexpr int insn_condition_count = %zu;\n"
               "extern const insn_condition_fn insn_conditions[insn_condition_count];\n\n"
               "#endif\n",
               conditions.size());
  close_output(h);
  FILE *f = open_output(dir, "insn-conditions.cc");
  std::fprintf(f,
               "#include \"target-i386/insn-conditions.h\"\n\n"
               "#include <cstdint>\n\n"
               "#include \"core/flags.h\"\n"
               "#include \"core/toplev.h\"\n"
               "#include \"regalloc/reload.h\"\n"
               "#include \"regalloc/reload1.h\"\n"
               "#include \"rtl/jump.h\"\n"
               "#include \"rtl/recog.h\"\n"
               "#include \"rtl/rtl.h\"\n"
               "#include \"target-i386/i386-peep2.h\"\n"
               "#include \"target-i386/i386-predicates.h\"\n"
               "#include \"target-i386/i386-split.h\"\n"
               "#include \"target-i386/i386.h\"\n\n"
               "namespace {\n\n");
  for (const condition *c : conditions) {
    std::fprintf(f, "// %s\nint condition_%d([[maybe_unused]] rtx insn, [[maybe_unused]] rtx pattern) {\n  return %s;\n}\n\n",
                 c->text.c_str(), c->index, c->cxx.c_str());
  }
  std::fprintf(f, "}  // namespace\n\nconst insn_condition_fn insn_conditions[insn_condition_count] = {\n");
  for (const condition *c : conditions) std::fprintf(f, "    condition_%d,\n", c->index);
  std::fprintf(f, "};\n");
  close_output(f);
}

}  // namespace mdgen
