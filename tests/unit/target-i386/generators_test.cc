// The generators of the named insn patterns and the protocol of the
// expanders around their preparations and bodies.
#include <gtest/gtest.h>

#include "rtl/emit-rtl.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"
#include "tests/unit/target-i386/target_fixture.h"

namespace {

// Calls the gen_ functions directly and inspects the rtl they return, mostly by pointer, since
// what is shared and what is fresh is the point of many checks. Plain generators build a pattern
// around the operands they are given. Expanders may run preparations first, and then hand back
// either a single pattern or a SEQUENCE, leaving the caller's insn chain as it was. SetUp runs the
// default options before each test.
class Generators : public TargetTest {
 protected:
  void SetUp() override {
    TargetTest::SetUp();
    run({});
  }
};
using GeneratorsDeathTest = Generators;

rtx element(rtx parallel, int i) { return rtx_vec_elt(parallel, 0, i); }

TEST_F(Generators, OperandsAreNotCopied) {
  rtx a = hreg(XF, 8), b = hreg(XF, 9);
  rtx swap = gen_swapxf(a, b);
  ASSERT_EQ(code_of(swap), PARALLEL);
  ASSERT_EQ(rtx_vec_len(swap, 0), 2);
  // EXPECT_EQ on rtx compares pointers, so these lines prove that both halves of the swap hold the
  // caller's own register objects.
  EXPECT_EQ(set_dest(element(swap, 0)), a);
  EXPECT_EQ(set_src(element(swap, 0)), b);
  EXPECT_EQ(set_dest(element(swap, 1)), b);
  EXPECT_EQ(set_src(element(swap, 1)), a);
}

TEST_F(Generators, ScratchesAreFreshAndNoParameters) {
  rtx first = gen_ashldi3_1(hreg(DI, 0), hreg(DI, 0), hreg(QI, 2));
  rtx second = gen_ashldi3_1(hreg(DI, 0), hreg(DI, 0), hreg(QI, 2));
  rtx clobber = element(first, 1);
  ASSERT_EQ(code_of(clobber), CLOBBER);
  EXPECT_EQ(code_of(rtx_op(clobber, 0)), SCRATCH);
  EXPECT_EQ(mode_of(rtx_op(clobber, 0)), SI);
  // Each call makes its own SCRATCH; a shared one would tie two separate insns to the same object.
  EXPECT_NE(rtx_op(clobber, 0), rtx_op(element(second, 1), 0));
  // The row counts four operands although the generator takes three: the scratch is an operand
  // that the generator supplies itself.
  EXPECT_EQ(insn_pattern_table[CODE_FOR_ashldi3_1].n_operands, 4);
}

TEST_F(Generators, OperatorsTakeOnlyTheirCode) {
  rtx dest = hreg(QI, 0);
  // The registers compared here are thrown away. The generator takes only the code GTU and builds
  // a new QI test of register 17, the flags, against zero.
  rtx condition = gen_rtx(GTU, VOID, hreg(SI, 3), hreg(SI, 4));
  rtx set = gen_setcc_2(dest, condition);
  ASSERT_EQ(code_of(set_dest(set)), STRICT_LOW_PART);
  EXPECT_EQ(rtx_op(set_dest(set), 0), dest);
  rtx test = set_src(set);
  EXPECT_NE(test, condition);
  EXPECT_EQ(code_of(test), GTU);
  EXPECT_EQ(mode_of(test), QI);
  EXPECT_EQ(reg_number(rtx_op(test, 0)), 17);
  EXPECT_EQ(rtx_op(test, 1), const_int_0);
}

TEST_F(Generators, SharedObjects) {
  // A nop has no pattern of its own to build; the shared constant zero serves as its body.
  EXPECT_EQ(gen_nop(), const_int_0);
  rtx leave = gen_leave();
  ASSERT_EQ(rtx_vec_len(leave, 0), 3);
  EXPECT_EQ(set_dest(element(leave, 0)), stack_pointer_reg);
  EXPECT_EQ(rtx_op(set_src(element(leave, 0)), 0), hard_frame_pointer_reg);
  // Comparing by pointer works because equal small integer constants are one shared object.
  EXPECT_EQ(rtx_op(set_src(element(leave, 0)), 1), gen_rtx_CONST_INT(VOID, 4));
  EXPECT_EQ(set_dest(element(leave, 1)), hard_frame_pointer_reg);
  // The third element clobbers a BLK memory reference at a SCRATCH address, which stands for
  // memory as a whole and keeps other accesses from being moved across the leave.
  rtx barrier = rtx_op(element(leave, 2), 0);
  EXPECT_EQ(code_of(barrier), MEM);
  EXPECT_EQ(mode_of(barrier), BLK);
  EXPECT_EQ(code_of(mem_address(barrier)), SCRATCH);
  rtx trap = gen_trap();
  EXPECT_EQ(code_of(trap), TRAP_IF);
  EXPECT_EQ(rtx_op(trap, 0), const_int_1);
  EXPECT_EQ(int_value(rtx_op(trap, 1)), 5);
  rtx blockage = gen_blockage();
  EXPECT_EQ(code_of(blockage), UNSPEC_VOLATILE);
  EXPECT_EQ(rtx_int(blockage, 1), 0);
  EXPECT_EQ(code_of(gen_return_internal()), RETURN);
}

TEST_F(Generators, VectorConstantsAreNewEachCall) {
  rtx a = gen_mmx_uavgv8qi3(hreg(V8QI, 29), hreg(V8QI, 29), hreg(V8QI, 30));
  rtx b = gen_mmx_uavgv8qi3(hreg(V8QI, 29), hreg(V8QI, 29), hreg(V8QI, 30));
  // The vector of ones is the second operand of the node found as operand 0 of the source. The
  // vector is new on each call, while its eight elements are all the shared const_int_1.
  rtx ones_a = rtx_op(rtx_op(set_src(a), 0), 1), ones_b = rtx_op(rtx_op(set_src(b), 0), 1);
  ASSERT_EQ(code_of(ones_a), CONST_VECTOR);
  EXPECT_NE(ones_a, ones_b);
  ASSERT_EQ(rtx_vec_len(ones_a, 0), 8);
  for (int i = 0; i < 8; i++) EXPECT_EQ(rtx_vec_elt(ones_a, 0, i), const_int_1);
}

TEST_F(GeneratorsDeathTest, PatternsNeverWantedAreInternalErrors) {
  // The expected message is matched on stderr, so diagnostics have to go there before the child
  // process runs the generator.
  diagnostics_to_stderr();
  EXPECT_EXIT(gen_popdi1(hreg(DI, 0)), ::testing::ExitedWithCode(1),
              "Internal compiler error in gen_popdi1, at insn-emit.c:80");
}

// ---------------------------------------------------------------------
// Expanders.

TEST_F(Generators, DirectExpandersReturnTheirPattern) {
  rtx r = hreg(SF, 8);
  rtx add = gen_addsf3(r, r, hreg(SF, 9));
  EXPECT_EQ(code_of(add), SET);
  EXPECT_EQ(code_of(set_src(add)), PLUS);
  rtx mul = gen_mulsi3(hreg(SI, 0), hreg(SI, 0), hreg(SI, 1));
  ASSERT_EQ(code_of(mul), PARALLEL);
  // An integer multiply changes the flags, so its pattern is a PARALLEL whose second element
  // clobbers register 17. The SF addition above is a lone SET.
  EXPECT_EQ(reg_number(rtx_op(element(mul, 1), 0)), 17);
  rtx high = gen_umulsi3_highpart(hreg(SI, 1), hreg(SI, 0), hreg(SI, 2));
  EXPECT_EQ(code_of(rtx_op(element(high, 1), 0)), SCRATCH);
  EXPECT_EQ(chain_first_insn(), nullptr);   // nothing emitted
}

TEST_F(Generators, BodiesAreEmittedByKind) {
  // One plain insn without notes: its pattern.
  rtx extend = gen_extendsidi2(hreg(DI, 0), hreg(SI, 0));
  EXPECT_EQ(code_of(extend), PARALLEL);
  // The three elements belong to a single insn, so the expander returns the bare pattern and not a
  // SEQUENCE.
  EXPECT_EQ(rtx_vec_len(extend, 0), 3);
  // A jump: a SEQUENCE holding the jump insn.
  rtx label = new_code_label();
  rtx table = gen_tablejump(hreg(SI, 0), label);
  ASSERT_EQ(code_of(table), SEQUENCE);
  // Even a single jump stays wrapped: reducing it to its pattern would lose the fact that it is a
  // JUMP_INSN.
  ASSERT_EQ(rtx_vec_len(table, 0), 1);
  EXPECT_EQ(code_of(rtx_vec_elt(table, 0, 0)), JUMP_INSN);
  // Several insns: all of them in order.
  rtx adjust = gen_x86_shift_adj_1(hreg(SI, 0), hreg(SI, 1), hreg(QI, 2), hreg(SI, 3));
  ASSERT_EQ(code_of(adjust), SEQUENCE);
  // The compare has to come first, since the conditional moves after it read the flags that it
  // sets.
  ASSERT_EQ(rtx_vec_len(adjust, 0), 3);
  EXPECT_EQ(code_of(set_src(insn_pattern(rtx_vec_elt(adjust, 0, 0)))), COMPARE);
  EXPECT_EQ(code_of(set_src(insn_pattern(rtx_vec_elt(adjust, 0, 2)))), IF_THEN_ELSE);
  // The expanders work in a sequence of their own, so emitting the result is left to the caller.
  EXPECT_EQ(chain_first_insn(), nullptr);   // the caller's chain is unchanged
}

}  // namespace
