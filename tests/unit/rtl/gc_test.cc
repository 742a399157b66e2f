// What the collector keeps of RTL: an insn chain reached from its first
// insn, with the patterns, notes, labels and memory attributes it holds.
#include "core/vgc.h"
#include "tests/unit/rtl/rtl_test.h"

using RtlCollect = RtlTest;

TEST_F(RtlCollect, ChainsAndPrivateSlotsSurvive) {
  rtx label = new_code_label();
  rtx m = mem(SI, plus(SI, reg(SI, 60), cint(1000)));
  set_mem_alias_set(m, 9);
  rtx first = emit_insn(set(reg(SI, 61), m));
  insn_reg_notes(first) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_EQUAL), cint(12345), nullptr);
  rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
  rtx jump = emit_jump_insn(set(pc_expr, ref));
  jump_label(jump) = label;
  label_refs(label) = ref;
  emit_label(label);
  rtx d = gen_rtx_CONST_DOUBLE(VOID, 1, 2);
  rtx last = emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(1, set(reg(DI, 62), d))));
  rtx garbage = plus(SI, reg(SI, 70), reg(SI, 71));

  rtx root = first;
  gc_register_rtx_root(&root, 1);
  gc_allocated_last = 0;
  gc_collect();
  vgc_del_root(&root);

  for (rtx insn = first; insn; insn = insn_next(insn)) EXPECT_TRUE(gc_is_marked(insn)) << insn_uid(insn);
  EXPECT_TRUE(gc_is_marked(last));
  EXPECT_TRUE(gc_is_marked(m));
  EXPECT_TRUE(gc_is_marked(mem_attrs_of(m)));
  EXPECT_TRUE(gc_is_marked(mem_address(m)));
  EXPECT_TRUE(gc_is_marked(insn_reg_notes(first)));
  EXPECT_TRUE(gc_is_marked(cint(12345)));
  EXPECT_TRUE(gc_is_marked(ref));
  EXPECT_TRUE(gc_is_marked(d));
  EXPECT_TRUE(gc_is_marked(rtx_vec(insn_pattern(last), 0)));
  // Unreachable: unmarked, or gone with its page when nothing else on the
  // page survived (which depends on what earlier tests allocated).
  EXPECT_FALSE(gc_heap_object_p(garbage) && gc_is_marked(garbage));
  EXPECT_TRUE(gc_is_marked(stack_pointer_reg)) << "the shared registers are roots";
  EXPECT_TRUE(gc_is_marked(mode_constants[0][V4SF]));
}

// Operands that follow a vector in the format ("eEee0", "Ee") are marked
// too, and so is every element of the vector; the marker walks the slots
// by kind, so a slot of one kind must not hide the next of another.
TEST_F(RtlCollect, OperandsAroundVectorsSurvive) {
  rtx base = new_code_label();
  rtx first_ref = gen_rtx_fmt_u00(LABEL_REF, VOID, new_code_label());
  rtx second_ref = gen_rtx_fmt_u00(LABEL_REF, VOID, new_code_label());
  rtx min = cint(-54321), max = cint(54321);
  rtx table = gen_rtx_fmt_eEee0(ADDR_DIFF_VEC, VOID, gen_rtx_fmt_u00(LABEL_REF, VOID, base),
                                make_rtvec_va(2, first_ref, second_ref), min, max);
  rtx tail = plus(SI, reg(SI, 80), reg(SI, 81));
  rtx cond = gen_rtx_fmt_Ee(COND, SI, make_rtvec_va(1, table), tail);

  rtx root = cond;
  gc_register_rtx_root(&root, 1);
  gc_allocated_last = 0;
  gc_collect();
  vgc_del_root(&root);

  rtx kept[] = {cond, tail, rtx_op(tail, 0), rtx_op(tail, 1), table, rtx_op(table, 0), base,
                first_ref, second_ref, rtx_op(first_ref, 0), min, max};
  for (rtx x : kept) EXPECT_TRUE(gc_is_marked(x)) << rtx_name(code_of(x));
  EXPECT_TRUE(gc_is_marked(rtx_vec(cond, 0)));
  EXPECT_TRUE(gc_is_marked(rtx_vec(table, 1)));
}
