// Copying, sharing, unsharing and structural equality.
#include "core/toplev.h"
#include "tests/unit/rtl/rtl_test.h"

using RtlCopy = RtlTest;

static rtx symbol(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
// Wraps base plus offset in a CONST. The kind of base decides whether copy_rtx shares the result
// or copies it.
static rtx const_plus(rtx base, int offset) {
  return gen_rtx_fmt_e(CONST, SI, plus(SI, base, cint(offset)));
}

TEST_F(RtlCopy, DeepCopyKeepsSharedLeaves) {
  rtx sym = symbol("x");
  rtx m = mem(SI, sym);
  set_volatile_flag(m);
  // The used mark belongs to one node's place in an unsharing walk, so a copy must start without
  // it, whereas the volatile flag describes the access and is carried over.
  set_used_flag(m);
  rtx copy = copy_rtx(m);
  EXPECT_NE(copy, m);
  EXPECT_EQ(mem_address(copy), sym);
  EXPECT_TRUE(volatile_flag(copy));
  EXPECT_FALSE(used_flag(copy));
  // A CONST of a symbol plus an integer comes back as the same node, but the same shape around a
  // label reference is copied. The label itself can be null, as only the code of the reference
  // matters here.
  rtx c = const_plus(sym, 4);
  EXPECT_EQ(copy_rtx(c), c);
  rtx with_label = const_plus(gen_rtx_fmt_u00(LABEL_REF, VOID, nullptr), 4);
  EXPECT_NE(copy_rtx(with_label), with_label);
  rtx r = reg(SI, 60);
  EXPECT_EQ(copy_rtx(r), r);
  // A PARALLEL needs a new vector as well as new elements. If the copy kept the old vector,
  // replacing an element in one pattern would change the other too.
  rtx p = parallel({set(r, plus(SI, r, cint(1))), gen_rtx_fmt_e(CLOBBER, VOID, reg(CC, 17))});
  rtx pc = copy_rtx(p);
  EXPECT_NE(rtx_vec(pc, 0), rtx_vec(p, 0));
  EXPECT_NE(rtx_vec_elt(pc, 0, 0), rtx_vec_elt(p, 0, 0));
  EXPECT_TRUE(rtx_equal_p(pc, p));
  EXPECT_DEATH(copy_rtx(new_rtx(RANGE_LIVE)), "Internal compiler error in copy_rtx, at rtl.c:");
}

// The three ways of copying treat the flags of an insn differently. copy_rtx drops the frame mark
// and keeps the jump flag, copy_insn drops both, and shallow_copy_rtx keeps the frame mark, drops
// the jump flag and still points to the same pattern.
TEST_F(RtlCopy, InsnCopiesLoseFrameMarks) {
  rtx insn = emit_insn(set(reg(SI, 60), cint(1)));
  set_frame_related_flag(insn);
  set_jump_flag(insn);
  EXPECT_FALSE(frame_related_flag(copy_rtx(insn)));
  EXPECT_TRUE(jump_flag(copy_rtx(insn)));
  rtx c = copy_insn(insn);
  EXPECT_FALSE(jump_flag(c));
  EXPECT_FALSE(frame_related_flag(c));
  rtx s = shallow_copy_rtx(insn);
  EXPECT_TRUE(frame_related_flag(s));
  EXPECT_FALSE(jump_flag(s));
  EXPECT_EQ(insn_pattern(s), insn_pattern(insn));
}

TEST_F(RtlCopy, CopyInsnSharesScratchesAndAsmVectors) {
  rtx scratch = gen_rtx_fmt_0(SCRATCH, SI);
  // One scratch is mentioned twice, in a CLOBBER and a USE. The copy must mention one new scratch
  // twice, because two separate ones would no longer stand for the same temporary.
  rtx p = parallel({gen_rtx_fmt_e(CLOBBER, VOID, scratch), gen_rtx_fmt_e(USE, VOID, scratch)});
  rtx c = copy_insn(p);
  rtx s1 = rtx_op(rtx_vec_elt(c, 0, 0), 0), s2 = rtx_op(rtx_vec_elt(c, 0, 1), 0);
  EXPECT_NE(s1, scratch);
  EXPECT_EQ(s1, s2);

  rtvec inputs = make_rtvec_va(1, reg(SI, 62));
  rtvec constraints = make_rtvec_va(1, gen_rtx_fmt_s(ASM_INPUT, SI, "r"));
  // The two operands describe outputs 0 and 1 of a single asm and share both vectors. After
  // copying, the vectors are new but still common to the two, so the outputs can still be
  // recognised as parts of one asm.
  rtx asm1 = gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, SI, "x", "=r", 0, inputs, constraints, "t.c", 3);
  rtx asm2 = gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, SI, "x", "=r", 1, inputs, constraints, "t.c", 3);
  rtx two = copy_insn(parallel({set(reg(SI, 60), asm1), set(reg(SI, 61), asm2)}));
  rtx c1 = set_src(rtx_vec_elt(two, 0, 0)), c2 = set_src(rtx_vec_elt(two, 0, 1));
  EXPECT_NE(asm_inputs(c1), inputs);
  EXPECT_EQ(asm_inputs(c1), asm_inputs(c2));
  EXPECT_EQ(asm_input_constraints(c1), asm_input_constraints(c2));

  std::vector<rtx> many;
  // Each CLOBBER gets a scratch of its own, since a repeated one would be mapped to its existing
  // copy. Thirty-one different scratches are more than copy_insn_1 can keep track of in one
  // pattern, and it aborts.
  for (int i = 0; i < 31; i++) many.push_back(gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_fmt_0(SCRATCH, SI)));
  rtx big = gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_from_array(31, many.data()));
  EXPECT_DEATH(copy_insn(big), "Internal compiler error in copy_insn_1, at rtl.c:");
}

TEST_F(RtlCopy, CopyMostKeepsWhatMayBeShared) {
  rtx inner = plus(SI, reg(SI, 60), cint(1));
  rtx outer = gen_rtx_fmt_ee(MULT, SI, inner, reg(SI, 61));
  // The second argument names what may stay shared: either the expression itself, as here, or an
  // EXPR_LIST holding it, as below. Everything above the shared part is still copied.
  rtx c = copy_most_rtx(outer, inner);
  EXPECT_NE(c, outer);
  EXPECT_EQ(rtx_op(c, 0), inner);
  rtx list = gen_rtx_fmt_ee(EXPR_LIST, VOID, inner, nullptr);
  EXPECT_EQ(copy_most_rtx(inner, list), inner);
  EXPECT_NE(copy_most_rtx(outer, list), outer);
}

TEST_F(RtlCopy, Equality) {
  EXPECT_TRUE(rtx_equal_p(reg(SI, 58), reg(SI, 58)));
  EXPECT_FALSE(rtx_equal_p(reg(SI, 58), reg(HI, 58)));
  // Separate SCRATCH nodes are unequal, and so are separate CONST_DOUBLE nodes even when they hold
  // the same words.
  EXPECT_FALSE(rtx_equal_p(gen_rtx_fmt_0(SCRATCH, SI), gen_rtx_fmt_0(SCRATCH, SI)));
  EXPECT_FALSE(rtx_equal_p(gen_rtx_CONST_DOUBLE(VOID, 1, 0), gen_rtx_CONST_DOUBLE(VOID, 1, 0)));
  EXPECT_FALSE(rtx_equal_p(reg(SI, 58), nullptr));
  // Two arrays guarantee equal text at different addresses, whereas two equal literals might be
  // merged into one object. Symbols then differ, while ASM_INPUT strings are compared by their
  // text.
  char a[] = "x", b[] = "x";
  EXPECT_FALSE(rtx_equal_p(symbol(a), symbol(b))) << "symbols compare their name objects";
  EXPECT_TRUE(rtx_equal_p(gen_rtx_fmt_s(ASM_INPUT, VOID, a), gen_rtx_fmt_s(ASM_INPUT, VOID, b)));
  EXPECT_TRUE(rtx_equal_p(mem(SI, plus(SI, reg(SI, 60), cint(4))), mem(SI, plus(SI, reg(SI, 60), cint(4)))));
  rtx value = reg(SI, 0);
  // Just one of the two registers carries this mark. The difference is ignored until
  // compare_function_value_regs is set, and then makes them unequal.
  set_integrated_flag(value);
  EXPECT_TRUE(rtx_equal_p(value, reg(SI, 0)));
  compare_function_value_regs = 1;
  EXPECT_FALSE(rtx_equal_p(value, reg(SI, 0)));
}

TEST_F(RtlCopy, UnsharingCopiesEachExtraReference) {
  rtx shared = plus(SI, reg(SI, 60), cint(4));
  rtx const_mem = mem(SI, symbol("g"));
  rtx a = emit_insn(set(reg(SI, 61), shared));
  // With the insn above, this makes three references to shared. The first keeps the node, and the
  // two operands of the MULT each need a copy of their own.
  rtx b = emit_insn(set(reg(SI, 62), gen_rtx_fmt_ee(MULT, SI, shared, shared)));
  emit_insn(set(const_mem, reg(SI, 61)));
  emit_insn(set(reg(SI, 63), const_mem));
  unshare_insn_chain(chain_first_insn());
  rtx first = set_src(insn_pattern(a));
  rtx mult = set_src(insn_pattern(b));
  EXPECT_EQ(first, shared) << "the first reference keeps the node";
  EXPECT_NE(rtx_op(mult, 0), shared);
  EXPECT_NE(rtx_op(mult, 1), shared);
  EXPECT_NE(rtx_op(mult, 0), rtx_op(mult, 1));
  EXPECT_TRUE(rtx_equal_p(rtx_op(mult, 0), shared));
  rtx last = chain_last_insn();
  EXPECT_EQ(set_src(insn_pattern(last)), const_mem) << "a mem at a constant address may be shared";

  // Resetting walks down from the patterns, and reaches shared through the first insn, which still
  // holds it.
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) reset_used_flags(insn_pattern(insn));
  EXPECT_FALSE(used_flag(shared));
}

TEST_F(RtlCopy, UnsharingGivesACopiedVectorItsOwnElements) {
  rtx inner = plus(SI, reg(SI, 60), cint(1));
  rtx both = parallel({set(reg(SI, 61), inner), gen_rtx_fmt_e(CLOBBER, VOID, reg(SI, 62))});
  emit_insn(both);
  // The same PARALLEL is now the pattern of two insns, so the second must get a complete copy.
  // Copying just the top node would leave both insns with one vector.
  rtx second = emit_insn(both);
  unshare_insn_chain(chain_first_insn());
  rtx copy = insn_pattern(second);
  ASSERT_NE(copy, both);
  EXPECT_NE(rtx_vec(copy, 0), rtx_vec(both, 0)) << "a vector of its own";
  EXPECT_NE(set_src(rtx_vec_elt(copy, 0, 0)), inner) << "elements below are copied too";
  EXPECT_TRUE(rtx_equal_p(copy, both));
}

TEST_F(RtlCopy, ALabelReferenceKeepsItsMarkAcrossAReset) {
  // Resetting skips label references, so each later unsharing copies one
  // that an earlier unsharing visited.
  rtx label = new_code_label();
  rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
  rtx jump = emit_jump_insn(set(gen_rtx_fmt_(PC, VOID), ref));
  // The first unsharing finds a single reference, so it keeps the node and merely marks it as
  // used.
  unshare_insn_chain(chain_first_insn());
  EXPECT_EQ(set_src(insn_pattern(jump)), ref);
  reset_used_flags(insn_pattern(jump));
  EXPECT_TRUE(used_flag(ref));
  unshare_insn_chain(chain_first_insn());
  EXPECT_NE(set_src(insn_pattern(jump)), ref);
  EXPECT_TRUE(rtx_equal_p(set_src(insn_pattern(jump)), ref));
}

TEST_F(RtlCopy, UnsharingKeepsTheNodeAtItsFirstReferenceInWalkOrder) {
  // The first reference met walking the operands in order, depth first,
  // keeps the node; every later one gets a copy.  Operand 0 nests the
  // reference deeper than the one after it, and a vector follows an
  // expression operand.
  rtx shared = plus(SI, reg(SI, 60), cint(4));
  // The first operand holds shared two levels down, under NEG and NOT, and the second holds it
  // directly. A walk by levels would meet the second one first, so the assertions tell the two
  // orders apart.
  rtx sum = plus(SI, gen_rtx_fmt_e(NEG, SI, gen_rtx_fmt_e(NOT, SI, shared)), shared);
  rtx set_insn = emit_insn(set(reg(SI, 61), sum));
  rtx inner = plus(SI, reg(SI, 62), cint(8));
  rtvec elements = make_rtvec_va(2, gen_rtx_fmt_e(NEG, SI, inner), inner);
  // inner occurs three times: under the NOT in operand 0, under the NEG in element 0 of the
  // vector, and as element 1. The vector is operand 1, hence the index 1 in the rtx_vec_elt calls
  // below.
  rtx table = gen_rtx_fmt_eEee0(ADDR_DIFF_VEC, SI, gen_rtx_fmt_e(NOT, SI, inner), elements, cint(0), cint(0));
  rtx table_insn = emit_jump_insn(table);
  unshare_insn_chain(chain_first_insn());

  rtx walked = set_src(insn_pattern(set_insn));
  EXPECT_EQ(rtx_op(rtx_op(rtx_op(walked, 0), 0), 0), shared);
  EXPECT_NE(rtx_op(walked, 1), shared);
  EXPECT_TRUE(rtx_equal_p(rtx_op(walked, 1), shared));

  rtx walked_table = insn_pattern(table_insn);
  ASSERT_EQ(walked_table, table);
  EXPECT_EQ(rtx_op(rtx_op(walked_table, 0), 0), inner) << "the expression before the vector comes first";
  EXPECT_NE(rtx_op(rtx_vec_elt(walked_table, 1, 0), 0), inner);
  EXPECT_NE(rtx_vec_elt(walked_table, 1, 1), inner);
  // The two later references must differ from each other too, not merely from the original.
  EXPECT_NE(rtx_vec_elt(walked_table, 1, 1), rtx_op(rtx_vec_elt(walked_table, 1, 0), 0));
  EXPECT_TRUE(rtx_equal_p(rtx_vec_elt(walked_table, 1, 1), inner));
}
