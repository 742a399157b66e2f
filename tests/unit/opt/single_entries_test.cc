// The entries of the optimisers that other passes use before the
// optimisers themselves: the low part of a value, the replacement of call
// placeholders and the scheduler's parameter.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "opt/combine.h"
#include "opt/cse.h"
#include "opt/haifa-sched.h"
#include "opt/loop.h"
#include "opt/sibcall.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

class SingleEntries : public DriverState {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    // Insns are emitted here without opening a function, so the emission state is set up by hand
    // and must be freed before the driver state is torn down.
    init_emit_status();
  }
  void TearDown() override {
    free_emit_status(current_emit_status);
    DriverState::TearDown();
  }
};

// The insns are emitted into a pushed sequence and so form a chain of their own. Its first insn
// has to be read before the pop, which makes the outer chain current again.
rtx insn_sequence(int count, rtx *first_insn) {
  push_insn_sequence();
  for (int i = 0; i < count; i++) emit_insn(gen_rtx_fmt_e(USE, VOID, gen_raw_REG(SI, i)));
  *first_insn = chain_first_insn();
  pop_insn_sequence();
  return *first_insn;
}

TEST_F(SingleEntries, LowPartsOfRegistersMemoryAndConstants) {
  rtx mem = gen_rtx_MEM(SI, gen_raw_REG(SI, 0));
  rtx low = try_gen_lowpart(QI, mem);
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(code_of(low), MEM);
  EXPECT_EQ(mode_of(low), QI);
  // i386 is little-endian, so the low byte of a word in memory lies at the word's own address and
  // no offset is added.
  EXPECT_EQ(mem_address(low), mem_address(mem));
  rtx constant = try_gen_lowpart(QI, gen_rtx_CONST_INT(VOID, 0x1234));
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(int_value(constant), 0x34);
  EXPECT_EQ(try_gen_lowpart(QI, gen_rtx_fmt_ee(PLUS, SI, gen_raw_REG(SI, 0), gen_raw_REG(SI, 1))), nullptr);
}

TEST_F(SingleEntries, ACallPlaceholderGivesWayToItsChosenSequence) {
  rtx normal, sibling, tail;
  // The three lengths differ, so the count of 3 below identifies the tail recursion sequence as
  // the one put in place.
  insn_sequence(2, &normal);
  insn_sequence(1, &sibling);
  insn_sequence(3, &tail);
  rtx label = new_code_label();
  set_in_struct_flag(label);
  rtx before = emit_insn(gen_rtx_fmt_e(USE, VOID, gen_raw_REG(SI, 7)));
  rtx placeholder = emit_call_insn(gen_rtx_fmt_uuuu(CALL_PLACEHOLDER, VOID, normal, sibling, tail, label));
  rtx after = emit_insn(gen_rtx_fmt_e(USE, VOID, gen_raw_REG(SI, 6)));
  replace_call_placeholder(placeholder, use_tail_recursion);
  int count = 0;
  // Counts just the insns strictly between the two neighbours, which stay in the chain as fixed
  // marks.
  for (rtx insn = insn_next(before); insn != after; insn = insn_next(insn)) count++;
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(in_struct_flag(label));
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) EXPECT_NE(insn, placeholder);
}

TEST_F(SingleEntries, TheSchedulerKnowsOneParameter) {
  fix_sched_param("verbose", "3");
  EXPECT_EQ(sched_verbosity_param, 3);
  fix_sched_param("speed", "1");
  EXPECT_EQ(messages(), "compiler: warning: fix_sched_param: unknown param: speed\n");
  // The parameter is a global, so it is reset for the tests that follow.
  sched_verbosity_param = 0;
}

TEST_F(SingleEntries, TheLoopOptimiserWeighsAddressesAndCopies) {
  init_loop_costs();
  rtx first_pseudo = gen_raw_REG(SI, first_expansion_pseudo);
  EXPECT_EQ(loop_reg_address_cost, address_cost_estimate(first_pseudo, SI));
  // 1000 is the cost of a refused address; without this check the equality above would also hold
  // if the plain register were refused.
  EXPECT_NE(loop_reg_address_cost, 1000);
  EXPECT_EQ(loop_copy_cost, 4);
  // An address the target refuses costs 1000.
  EXPECT_EQ(address_cost_estimate(gen_rtx_fmt_ee(MULT, SI, first_pseudo, gen_rtx_CONST_INT(VOID, 3)), SI), 1000);
}

}  // namespace
