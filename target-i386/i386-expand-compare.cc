// Comparisons: the compare expanders record their operands and the
// branch, store-flag, conditional-move and trap expansion that follows
// emits the compare with its consumer.  Floating compares choose among
// fcomi, sahf and arithmetic on the x87 status word by cost.
#include "target-i386/i386-expand-internal.h"

rtx ix86_pending_cmp_op0;
rtx ix86_pending_cmp_op1;

void ix86_set_pending_compare(rtx op0, rtx op1) {
  static bool registered;
  if (!registered) {
    gc_register_rtx_root(&ix86_pending_cmp_op0, 1);
    gc_register_rtx_root(&ix86_pending_cmp_op1, 1);
    registered = true;
  }
  ix86_pending_cmp_op0 = op0;
  ix86_pending_cmp_op1 = op1;
}

rtx ix86_emit_int_compare(rtx_code code, rtx op0, rtx op1) {
  machine_mode mode = ix86_cc_mode(code, op0, op1);
  rtx flags = ix86_flags_reg(mode);
  emit_insn(ix86_set(flags, gen_rtx_fmt_ee(COMPARE, mode, op0, op1)));
  return gen_rtx_fmt_ee(code, VOID, flags, const_int_0);
}

rtx_code ix86_ready_fp_compare_operands(rtx_code code, rtx *pop0, rtx *pop1) {
  machine_mode fpcmp_mode = ix86_fp_flags_mode(code);
  rtx op0 = *pop0;
  rtx op1 = *pop1;
  machine_mode mode = mode_of(op0);
  bool sse = ix86_sse_reg_p(op0) || ix86_sse_reg_p(op1);

  if (!sse && (fpcmp_mode == CCFPU || mode == XF || mode == TF || ix86_fp_compare_prefers_fcomi_p(code))) {
    // These compares take registers only.
    op0 = put_value_in_reg(mode, op0);
    op1 = put_value_in_reg(mode, op1);
  } else {
    // One operand may stay in memory; the other goes on the stack top.
    if (classify_387_constant(op0) == 0 ||
        (code_of(op0) == MEM && !(classify_387_constant(op1) == 0 || code_of(op1) == MEM))) {
      rtx t = op0;
      op0 = op1;
      op1 = t;
      code = swap_condition(code);
    }
    if (code_of(op0) != REG) op0 = put_value_in_reg(mode, op0);
    if (constant_p(op1)) {
      if (classify_387_constant(op1) != 0)
        op1 = put_value_in_reg(mode, op1);
      else
        op1 = validate_mem_address(place_constant_in_pool(mode, op1));
    }
  }

  // Swapping may give a cheaper test.
  if (ix86_fp_best_strategy_cost(code) > ix86_fp_best_strategy_cost(swap_condition(code)) &&
      (code_of(op1) == REG || !no_new_pseudos)) {
    rtx t = op0;
    op0 = op1;
    op1 = t;
    code = swap_condition(code);
    if (code_of(op0) != REG) op0 = put_value_in_reg(mode, op0);
  }

  *pop0 = op0;
  *pop1 = op1;
  return code;
}

// (set scratch (unspec:HI [(compare:MODE op0 op1)] 9)): the compare that
// stores the x87 status word.
static rtx status_word_store(rtx scratch, machine_mode mode, rtx op0, rtx op1) {
  rtx compare = gen_rtx_fmt_ee(COMPARE, mode, op0, op1);
  return ix86_set(scratch, gen_rtx_fmt_Ei(UNSPEC, HI, make_rtvec_va(1, compare), 9));
}

// The tests of the condition bits for each comparison: a test of a mask
// (CCNO), or, for the codes that must see the unordered case exactly
// under ieee-fp, the three bits masked, maybe decremented, and compared
// (CC) or flipped (CCNO).
struct status_word_test {
  rtx_code code;
  int mask;
  rtx_code result;
  bool masked;  // exact under ieee-fp
  bool decrement;
  bool compare;  // compare with value, else exclusive-or with it
  int value;
  rtx_code masked_result;
};
static const status_word_test status_word_tests[] = {
    {GT, 0x45, EQ, false, false, false, 0, UNKNOWN},
    {UNGT, 0x45, EQ, true, true, true, 0x44, GEU},
    {LT, 0x01, NE, true, false, true, 0x01, EQ},
    {UNLT, 0x01, NE, false, false, false, 0, UNKNOWN},
    {GE, 0x05, EQ, false, false, false, 0, UNKNOWN},
    {UNGE, 0x05, EQ, true, false, false, 0x01, NE},
    {LE, 0x45, NE, true, true, true, 0x40, LTU},
    {UNLE, 0x45, NE, false, false, false, 0, UNKNOWN},
    {EQ, 0x40, NE, true, false, true, 0x40, EQ},
    {UNEQ, 0x40, NE, false, false, false, 0, UNKNOWN},
    {NE, 0x40, EQ, true, false, false, 0x40, NE},
    {LTGT, 0x40, EQ, false, false, false, 0, UNKNOWN},
    {UNORDERED, 0x04, NE, false, false, false, 0, UNKNOWN},
    {ORDERED, 0x04, EQ, false, false, false, 0, UNKNOWN},
};

rtx ix86_expand_fp_compare(rtx_code code, rtx op0, rtx op1, rtx scratch, rtx *second, rtx *bypass) {
  int cost = ix86_fp_best_strategy_cost(code);
  machine_mode fpcmp_mode = ix86_fp_flags_mode(code);
  code = ix86_ready_fp_compare_operands(code, &op0, &op1);
  if (second) *second = nullptr;
  if (bypass) *bypass = nullptr;

  rtx_code bypass_code, first_code, second_code;
  ix86_fp_comparison_codes(code, &bypass_code, &first_code, &second_code);

  // The flags strategies, when the caller takes the extra tests they need.
  if ((bypass_code == UNKNOWN || bypass) && (second_code == UNKNOWN || second) &&
      ix86_fp_comparison_arithmetics_cost(code) > cost) {
    rtx flags = ix86_flags_reg(fpcmp_mode);
    if (ix86_cmove_available_p()) {
      emit_insn(ix86_set(flags, gen_rtx_fmt_ee(COMPARE, fpcmp_mode, op0, op1)));
    } else {
      if (!scratch) scratch = gen_reg_rtx(HI);
      emit_insn(status_word_store(scratch, fpcmp_mode, op0, op1));
      emit_insn(gen_x86_sahf_1(scratch));
    }
    if (bypass_code != UNKNOWN) *bypass = ix86_flags_test(bypass_code, fpcmp_mode);
    if (second_code != UNKNOWN) *second = ix86_flags_test(second_code, fpcmp_mode);
    return ix86_flags_test(first_code, fpcmp_mode);
  }

  // Arithmetic on the condition bits C0 (0x01), C2 (0x04) and C3 (0x40)
  // in the high byte of the status word.
  if (!scratch) scratch = gen_reg_rtx(HI);
  emit_insn(status_word_store(scratch, fpcmp_mode, op0, op1));
  const status_word_test *row = nullptr;
  for (const status_word_test &r : status_word_tests)
    if (r.code == code) row = &r;
  if (!row) report_internal_abort("i386.c", 20110, "ix86_expand_fp_compare");
  if (!row->masked || !target_flag_p(MASK_IEEE_FP)) {
    emit_insn(gen_testqi_ext_ccno_0(scratch, int_rtx(row->mask)));
    return ix86_flags_test(row->result, CCNO);
  }
  // The exact test of IEEE comparisons on the three bits.
  emit_insn(gen_andqi_ext_0(scratch, scratch, int_rtx(0x45)));
  if (row->decrement) emit_insn(gen_addqi_ext_1(scratch, scratch, const_int_m1));
  if (row->compare) {
    emit_insn(gen_cmpqi_ext_3(scratch, int_rtx(row->value)));
    return ix86_flags_test(row->masked_result, CC);
  }
  emit_insn(gen_xorqi_cc_ext_1(scratch, scratch, int_rtx(row->value)));
  return ix86_flags_test(row->masked_result, CCNO);
}

rtx ix86_expand_pending_compare(rtx_code code, rtx *second, rtx *bypass) {
  if (second) *second = nullptr;
  if (bypass) *bypass = nullptr;
  if (mode_class_of(mode_of(ix86_pending_cmp_op0)) == MODE_FLOAT)
    return ix86_expand_fp_compare(code, ix86_pending_cmp_op0, ix86_pending_cmp_op1, nullptr, second, bypass);
  return ix86_emit_int_compare(code, ix86_pending_cmp_op0, ix86_pending_cmp_op1);
}

// The branch on a double-word comparison: on one word when that decides,
// else on the high words and then the low words.
static void expand_double_word_branch(rtx_code code, rtx label) {
  rtx op0 = ix86_pending_cmp_op0;
  rtx op1 = ix86_pending_cmp_op1;
  if (constant_p(op0) && !constant_p(op1)) {
    rtx t = op0;
    op0 = op1;
    op1 = t;
    code = swap_condition(code);
  }
  rtx lo[2], hi[2];
  ix86_split_di_words(&op0, 1, &lo[0], &hi[0]);
  ix86_split_di_words(&op1, 1, &lo[1], &hi[1]);

  // Equality: one test of the ior of the differences of the words.
  if ((code == EQ || code == NE) && (!opt_size || hi[1] == const_int_0 || lo[1] == const_int_0)) {
    rtx xor1 = hi[0];
    if (hi[1] != const_int_0) xor1 = expand_binop(SI, xor_ops, hi[0], hi[1], nullptr, 0, METHOD_NO_LIBCALL);
    rtx xor0 = lo[0];
    if (lo[1] != const_int_0) xor0 = expand_binop(SI, xor_ops, lo[0], lo[1], nullptr, 0, METHOD_NO_LIBCALL);
    ix86_set_pending_compare(expand_binop(SI, ior_ops, xor1, xor0, nullptr, 0, METHOD_NO_LIBCALL), const_int_0);
    ix86_expand_branch(code, label);
    return;
  }

  // A low word of zero does not change these: the high words decide.
  if ((code == LT || code == LTU || code == GE || code == GEU) && code_of(hi[1]) == CONST_INT &&
      lo[1] == const_int_0) {
    ix86_set_pending_compare(hi[0], hi[1]);
    ix86_expand_branch(code, label);
    return;
  }

  // The high words jump to the label (code1) or past the low-word test
  // (code2); equal high words leave the decision to the low words,
  // compared unsigned.
  rtx_code code1 = UNKNOWN, code2 = UNKNOWN, code3 = unsigned_condition(code);
  switch (code) {
    case LT:
    case GT:
    case LTU:
    case GTU:
      code1 = code;
      code2 = swap_condition(code);
      break;
    case LE: code1 = LT; code2 = GT; break;
    case GE: code1 = GT; code2 = LT; break;
    case LEU: code1 = LTU; code2 = GTU; break;
    case GEU: code1 = GTU; code2 = LTU; break;
    case EQ: code2 = NE; break;
    case NE: code1 = NE; break;
    default: report_internal_abort("i386.c", 20120, "ix86_expand_branch");
  }
  rtx label2 = new_code_label();
  ix86_set_pending_compare(hi[0], hi[1]);
  if (code1 != UNKNOWN) ix86_expand_branch(code1, label);
  if (code2 != UNKNOWN) ix86_expand_branch(code2, label2);
  ix86_set_pending_compare(lo[0], lo[1]);
  ix86_expand_branch(code3, label);
  if (code2 != UNKNOWN) emit_label(label2);
}

void ix86_expand_branch(rtx_code code, rtx label) {
  switch (mode_of(ix86_pending_cmp_op0)) {
    case QI:
    case HI:
    case SI:
      emit_jump_insn(ix86_conditional_jump(ix86_expand_pending_compare(code, nullptr, nullptr), label));
      return;
    case DI:
      expand_double_word_branch(code, label);
      return;
    case SF:
    case DF:
    case XF:
    case TF: {
      code = ix86_ready_fp_compare_operands(code, &ix86_pending_cmp_op0, &ix86_pending_cmp_op1);
      rtx_code bypass_code, first_code, second_code;
      ix86_fp_comparison_codes(code, &bypass_code, &first_code, &second_code);
      if (bypass_code == UNKNOWN && second_code == UNKNOWN && ix86_cmove_available_p()) {
        ix86_emit_fp_branch_jumps(code, ix86_pending_cmp_op0, ix86_pending_cmp_op1, ix86_label_ref(label),
                                  pc_expr, nullptr);
        return;
      }
      // The comparison stays whole in the jump until it is split.
      rtx test = gen_rtx_fmt_ee(code, VOID, ix86_pending_cmp_op0, ix86_pending_cmp_op1);
      rtx jump = ix86_conditional_jump(test, label);
      rtx clobber18 = ix86_clobber(gen_rtx_REG(CCFP, fpsr_regnum));
      rtx clobber17 = ix86_clobber(gen_rtx_REG(CCFP, flags_regnum));
      rtvec v = ix86_fp_compare_prefers_fcomi_p(code)
                    ? make_rtvec_va(3, jump, clobber18, clobber17)
                    : make_rtvec_va(4, jump, clobber18, clobber17, ix86_clobber(gen_rtx_fmt_0(SCRATCH, HI)));
      emit_jump_insn(gen_rtx_fmt_E(PARALLEL, VOID, v));
      return;
    }
    default:
      report_internal_abort("i386.c", 20130, "ix86_expand_branch");
  }
}

// Emits (set (pc) (if_then_else test target1 target2)), with its
// probability when one is known.
static void emit_fp_jump(rtx test, rtx target1, rtx target2, int probability) {
  rtx jump = emit_jump_insn(ix86_set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, test, target1, target2)));
  if (probability >= 0)
    insn_reg_notes(jump) =
        cached_expr_list_node(REG_BR_PROB, gen_rtx_CONST_INT(VOID, probability), insn_reg_notes(jump));
}

void ix86_emit_fp_branch_jumps(rtx_code code, rtx op0, rtx op1, rtx target1, rtx target2, rtx scratch) {
  if (target2 != pc_expr) {
    rtx t = target1;
    target1 = target2;
    target2 = t;
    code = reverse_condition_maybe_unordered(code);
  }
  rtx second = nullptr, bypass = nullptr;
  rtx condition = ix86_expand_fp_compare(code, op0, op1, scratch, &second, &bypass);

  // The extra tests are taken only for unordered operands: rarely.
  int probability = split_jump_probability;
  int extra_probability = probability >= 0 ? 1 : -1;

  rtx label = nullptr;
  if (bypass) {
    label = new_code_label();
    emit_fp_jump(bypass, ix86_label_ref(label), pc_expr, extra_probability);
  }
  emit_fp_jump(condition, target1, target2, probability);
  if (second) emit_fp_jump(second, target1, target2, extra_probability);
  if (label) emit_label(label);
}

int ix86_expand_setcc(rtx_code code, rtx dest) {
  // Double words are left to the generic expansion.
  if (mode_of(ix86_pending_cmp_op0) == DI) return 0;
  if (mode_of(dest) != QI) report_internal_abort("i386.c", 20140, "ix86_expand_setcc");

  rtx second, bypass;
  rtx test = ix86_expand_pending_compare(code, &second, &bypass);
  put_mode(test, QI);
  emit_insn(ix86_set(dest, test));
  if (!second && !bypass) return 1;

  // Combine with the extra test: an unordered bypass makes the result
  // false, a second test makes it true.
  rtx extra;
  if (bypass) {
    if (second) report_internal_abort("i386.c", 20141, "ix86_expand_setcc");
    extra = bypass;
    put_code(extra, reverse_condition_maybe_unordered(code_of(extra)));
  } else {
    extra = second;
  }
  put_mode(extra, QI);
  rtx t = gen_reg_rtx(QI);
  emit_insn(ix86_set(t, extra));
  emit_insn(bypass ? gen_andqi3(dest, dest, t) : gen_iorqi3(dest, dest, t));
  return 1;
}

// The code that holds when the comparison does not, for the pending
// operands.
static rtx_code reversed_pending_code(rtx_code code) {
  return float_mode_p(mode_of(ix86_pending_cmp_op0)) ? reverse_condition_maybe_unordered(code)
                                                     : reverse_condition(code);
}

static bool pending_overlaps(rtx x) {
  return reg_overlap_mentioned_p(x, ix86_pending_cmp_op0) || reg_overlap_mentioned_p(x, ix86_pending_cmp_op1);
}

// A copy of x in a new pseudo.
static rtx copy_to_new_pseudo(machine_mode mode, rtx x) {
  rtx t = gen_reg_rtx(mode);
  emit_move_insn(t, x);
  return t;
}

// The conditional move of two constants without a conditional-move
// insn: from the carry flag, from a scaled store-flag value, or from a
// store flag masked into the difference.  0 when none applies.
static int cmove_of_constants(rtx *operands, rtx_code code, rtx compare_op, rtx compare_seq, bool extra_tests) {
  machine_mode mode = mode_of(operands[0]);
  rtx out = operands[0];
  int64_t ct = int_value(operands[2]);
  int64_t cf = int_value(operands[3]);
  rtx_code compare_code = code_of(compare_op);

  if ((compare_code == LTU || compare_code == GEU) && !extra_tests) {
    // sbb gives -1 when the carry is set, else 0.
    if (compare_code == LTU) {
      int64_t t = ct;
      ct = cf;
      cf = t;
    }
    int64_t diff = ct - cf;
    rtx t = pending_overlaps(out) ? gen_reg_rtx(mode) : out;
    emit_insn(compare_seq);
    emit_insn(gen_x86_movsicc_0_m1(t));
    auto constant = [&](int64_t value) { return gen_int_for_mode(int32_t(uint32_t(value)), mode); };
    if (diff == 1) {
      if (ct) t = expand_simple_binop(mode, PLUS, t, constant(ct), t, 1, METHOD_PATTERN_ONLY);
    } else if (cf == -1) {
      t = expand_simple_binop(mode, IOR, t, constant(ct), t, 1, METHOD_PATTERN_ONLY);
    } else if (diff == -1 && ct) {
      t = expand_simple_unop(mode, NOT, t, t, 1);
      if (cf) t = expand_simple_binop(mode, PLUS, t, constant(cf), t, 1, METHOD_PATTERN_ONLY);
    } else {
      t = expand_simple_binop(mode, AND, t, constant(cf - ct), t, 1, METHOD_PATTERN_ONLY);
      if (ct) t = expand_simple_binop(mode, PLUS, t, constant(ct), t, 1, METHOD_PATTERN_ONLY);
    }
    if (t != out) emit_move_insn(out, t);
    return 1;
  }

  int64_t diff = ct - cf;
  if (diff < 0) {
    int64_t t = ct;
    ct = cf;
    cf = t;
    diff = -diff;
    code = reversed_pending_code(code);
  }
  auto constant = [&](int64_t value) { return gen_int_for_mode(int32_t(uint32_t(value)), mode); };

  if (diff == 1 || diff == 2 || diff == 3 || diff == 4 || diff == 5 || diff == 8 || diff == 9) {
    // out = flag * diff + cf as one address computation.
    out = emit_compare_flag(out, code, ix86_pending_cmp_op0, ix86_pending_cmp_op1, VOID, 0, 1);
    if (!out) return 0;
    rtx value = out;
    int ops = 0;
    if (diff != 1) {
      value = gen_rtx_fmt_ee(MULT, mode, out, constant(diff & ~int64_t(1)));
      ops++;
      if (diff & 1) {
        value = gen_rtx_fmt_ee(PLUS, mode, value, out);
        ops++;
      }
    }
    if (cf != 0) {
      value = gen_rtx_fmt_ee(PLUS, mode, value, constant(cf));
      ops++;
    }
    if (value != out && (code_of(value) != SUBREG || subreg_inner(value) != out))
      emit_insn(ops == 1 ? ix86_set_clobbering_flags(out, value) : ix86_set(out, value));
    if (out != operands[0]) emit_move_insn(operands[0], out);
    return 1;
  }

  if (!opt_size && !ix86_cmove_available_p()) {
    // out = ((flag - 1) & (cf - ct)) + ct.
    if (ct == 0) {
      ct = cf;
      cf = 0;
      code = reversed_pending_code(code);
    }
    out = emit_compare_flag(out, code, ix86_pending_cmp_op0, ix86_pending_cmp_op1, VOID, 0, 1);
    if (!out) return 0;
    out = expand_simple_binop(mode, PLUS, out, const_int_m1, out, 1, METHOD_PATTERN_ONLY);
    out = expand_simple_binop(mode, AND, out, constant(cf - ct), out, 1, METHOD_PATTERN_ONLY);
    out = expand_simple_binop(mode, PLUS, out, constant(ct), out, 1, METHOD_PATTERN_ONLY);
    if (out != operands[0]) emit_move_insn(operands[0], out);
    return 1;
  }
  return 0;
}

int ix86_expand_int_cmove(rtx *operands) {
  machine_mode mode = mode_of(operands[0]);
  rtx_code code = code_of(operands[1]);

  // A double-word compare has no single compare insn: left to the
  // generic expansion.
  if (mode_of(ix86_pending_cmp_op0) == DI) return 0;

  bool two_constants = code_of(operands[2]) == CONST_INT && code_of(operands[3]) == CONST_INT;

  // x gtu c is x geu c + 1, which the carry form takes.
  if ((code == GTU || code == LEU) && code_of(ix86_pending_cmp_op1) == CONST_INT &&
      int_value(ix86_pending_cmp_op1) != -1 && mode != HI && two_constants) {
    code = code == GTU ? GEU : LTU;
    ix86_set_pending_compare(
        ix86_pending_cmp_op0,
        gen_int_for_mode(int32_t(uint32_t(int_value(ix86_pending_cmp_op1)) + 1), mode_of(ix86_pending_cmp_op0)));
  }

  // The compare is emitted only where it is needed.
  rtx second, bypass;
  push_insn_sequence();
  rtx compare_op = ix86_expand_pending_compare(code, &second, &bypass);
  rtx compare_seq = pending_insns_as_sequence();
  pop_insn_sequence();

  if (mode != HI && mode != DI && two_constants) {
    if (cmove_of_constants(operands, code, compare_op, compare_seq, second || bypass)) return 1;
    if (!ix86_cmove_available_p()) return 0;
  }

  if (!ix86_cmove_available_p()) {
    // A value masked into a constant of all zeros or all ones loaded as
    // above.
    if (opt_size) return 0;
    rtx inner[4] = {gen_reg_rtx(mode), operands[1], operands[2], operands[3]};
    int slot;
    if (code_of(operands[2]) == CONST_INT && (int_value(operands[2]) == 0 || int_value(operands[2]) == -1))
      slot = 3;
    else if (code_of(operands[3]) == CONST_INT && (int_value(operands[3]) == 0 || int_value(operands[3]) == -1))
      slot = 2;
    else
      return 0;
    rtx var = operands[slot];
    bool all_zero = int_value(operands[5 - slot]) == 0;
    inner[slot] = all_zero ? const_int_m1 : const_int_0;
    if (!ix86_expand_int_cmove(inner)) return 0;
    rtx result = expand_binop(mode, all_zero ? and_ops : ior_ops, var, inner[0], operands[0], 0, METHOD_NO_LIBCALL);
    if (result != operands[0]) emit_move_insn(operands[0], result);
    return 1;
  }

  rtx dest = operands[0];
  rtx vt = operands[2];
  rtx vf = operands[3];
  if (!pred_nonimmediate(vt, mode)) vt = put_value_in_reg(mode, vt);
  if (!pred_nonimmediate(vf, mode)) vf = put_value_in_reg(mode, vf);
  if (bypass && reg_overlap_mentioned_p(dest, vf)) vf = copy_to_new_pseudo(mode, vf);
  if (second && reg_overlap_mentioned_p(dest, vt)) vt = copy_to_new_pseudo(mode, vt);
  if (!pred_register(vt, VOID) && !pred_register(vf, VOID)) vt = put_value_in_reg(mode, vt);
  operands[2] = vt;
  operands[3] = vf;

  emit_insn(compare_seq);
  emit_insn(ix86_set(dest, gen_rtx_fmt_eee(IF_THEN_ELSE, mode, compare_op, vt, vf)));
  if (bypass) emit_insn(ix86_set(dest, gen_rtx_fmt_eee(IF_THEN_ELSE, mode, bypass, vf, dest)));
  if (second) emit_insn(ix86_set(dest, gen_rtx_fmt_eee(IF_THEN_ELSE, mode, second, vt, dest)));
  return 1;
}

int ix86_expand_fp_movcc(rtx *operands) {
  machine_mode mode = mode_of(operands[0]);
  rtx dest = operands[0];
  rtx_code code = code_of(operands[1]);
  bool ieee = target_flag_p(MASK_IEEE_FP);

  // A double-word compare has no single compare insn.
  if (mode_of(ix86_pending_cmp_op0) == DI) return 0;

  bool sse_math = (fpmath_units & FPMATH_SSE) != 0;
  if (((sse_math && mode == SF) || (target_flag_p(MASK_SSE2) && sse_math && mode == DF)) &&
      mode_of(ix86_pending_cmp_op0) == mode && !(ieee && (code == LTGT || code == UNEQ)) &&
      (code_of(dest) != REG || ix86_sse_reg_p(dest) || !hard_regno_p(reg_number(dest)))) {
    rtx op0 = ix86_pending_cmp_op0;
    rtx op1 = ix86_pending_cmp_op1;
    rtx_code k = code;
    if (rtx_equal_p(operands[2], op1)) {
      rtx t = op0;
      op0 = op1;
      op1 = t;
      k = reverse_condition_maybe_unordered(k);
    }

    // A minimum or maximum of the compared values.
    if (rtx_equal_p(operands[2], op0) && rtx_equal_p(operands[3], op1) && (k == LT || k == GT)) {
      // The result is built in a register and stored when the
      // destination is not one.
      rtx target = pred_register(dest, mode) ? dest : gen_reg_rtx(mode);
      if (pred_memory(op0, VOID)) op0 = put_value_in_reg(mode, op0);
      if (k == LT)
        emit_insn(mode == SF ? gen_minsf3(target, op0, op1) : gen_mindf3(target, op0, op1));
      else
        emit_insn(mode == SF ? gen_maxsf3(target, op0, op1) : gen_maxdf3(target, op0, op1));
      if (target != dest) emit_move_insn(dest, target);
      return 1;
    }

    rtx comparison = operands[1];
    if (!sse_comparison_operator(comparison, VOID) || (!ieee && rtx_equal_p(dest, ix86_pending_cmp_op1))) {
      ix86_set_pending_compare(ix86_pending_cmp_op1, ix86_pending_cmp_op0);
      comparison = gen_rtx_fmt_ee(swap_condition(code_of(comparison)), VOID, ix86_pending_cmp_op0,
                                  ix86_pending_cmp_op1);
    }
    // The destination had best be the value if true; the SSE insns have
    // no ne.
    rtx vt = operands[2];
    rtx vf = operands[3];
    if ((rtx_equal_p(dest, vf) && !(ieee && code_of(comparison) == EQ)) || (code_of(comparison) == NE && ieee)) {
      rtx t = vt;
      vt = vf;
      vf = t;
      comparison = gen_rtx_fmt_ee(reverse_condition_maybe_unordered(code_of(comparison)), VOID,
                                  ix86_pending_cmp_op0, ix86_pending_cmp_op1);
    }
    operands[1] = comparison;
    operands[2] = vt;
    operands[3] = vf;
    if (mode == SF)
      emit_insn(gen_sse_movsfcc(dest, comparison, vt, vf, ix86_pending_cmp_op0, ix86_pending_cmp_op1));
    else
      emit_insn(gen_sse_movdfcc(dest, comparison, vt, vf, ix86_pending_cmp_op0, ix86_pending_cmp_op1));
    return 1;
  }

  // The x87 conditional moves test only some flags: other comparisons go
  // through a store-flag value tested for ne.
  rtx second, bypass;
  rtx test = ix86_expand_pending_compare(code, &second, &bypass);
  if (!fcmov_comparison_operator(test, VOID)) {
    if (second || bypass) report_internal_abort("i386.c", 20150, "ix86_expand_fp_movcc");
    rtx flag = gen_reg_rtx(QI);
    ix86_expand_setcc(code, flag);
    ix86_set_pending_compare(flag, const_int_0);
    test = ix86_expand_pending_compare(NE, &second, &bypass);
  }
  rtx vt = operands[2];
  rtx vf = operands[3];
  if (bypass && reg_overlap_mentioned_p(dest, vf)) vf = copy_to_new_pseudo(mode, vf);
  if (second && reg_overlap_mentioned_p(dest, vt)) vt = copy_to_new_pseudo(mode, vt);
  emit_insn(ix86_set(dest, gen_rtx_fmt_eee(IF_THEN_ELSE, mode, test, vt, vf)));
  if (bypass) emit_insn(ix86_set(dest, gen_rtx_fmt_eee(IF_THEN_ELSE, mode, bypass, vf, dest)));
  if (second) emit_insn(ix86_set(dest, gen_rtx_fmt_eee(IF_THEN_ELSE, mode, second, vt, dest)));
  return 1;
}
