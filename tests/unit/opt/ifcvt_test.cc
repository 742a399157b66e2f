// If-conversion over hand-built flow graphs with life information: when a
// branch target's block is hoisted above its test (IF-CASE-2), and that a
// store, a register live on the other path or a finished allocation stop
// the conversion.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/toplev.h"
#include "opt/ifcvt.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx mem(const char *name) { return gen_rtx_MEM(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, name)); }
rtx label_ref(rtx label) { return gen_rtx_fmt_u00(LABEL_REF, VOID, label); }
rtx flags_reg() { return gen_rtx_REG(CCGC, 17); }

class IfConversion : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    open_function({"-O2"}, 6);
  }
  void TearDown() override {
    if (pass_dump_stream) std::fclose(pass_dump_stream);
    pass_dump_stream = nullptr;
    std::free(dump_buffer);
    reload_done = 0;
    close_function();
    DriverState::TearDown();
  }

  // Builds the graph and life information of the chain, runs the pass with
  // life information and returns its dump.
  std::string run_pass() {
    rtx first = chain_first_insn();
    rebuild_label_uses(first);
    build_cfg(first);
    analyse_register_life(first, nullptr, PROP_DEATH_NOTES | PROP_REG_INFO);
    pass_dump_stream = open_memstream(&dump_buffer, &dump_size);
    if_conversion_pass(1);
    std::fclose(pass_dump_stream);
    pass_dump_stream = nullptr;
    return std::string(dump_buffer, dump_size);
  }

  // test:  r0 = [a]; r1 = [b]; flags = r0 <=> r1; if (ge) goto else
  // then:  [c] = r0; goto end                (a store: never hoisted)
  // else:  r2 = r1                           (then falls into join)
  // join:  [e] = r2     (only when join_apart; else the join is end)
  // end:   [d] = end_reads
  // Returns the else block's insn.
  rtx build(int probability, bool join_apart, rtx end_reads) {
    rtx else_label = new_code_label(), join_label = new_code_label(), end_label = new_code_label();
    emit_insn(set(r(0), mem("a")));
    emit_insn(set(r(1), mem("b")));
    emit_insn(set(flags_reg(), gen_rtx_fmt_ee(COMPARE, CCGC, r(0), r(1))));
    rtx cond = gen_rtx_fmt_ee(GE, VOID, flags_reg(), const_int_0);
    jump = emit_jump_insn(set(pc_expr, gen_rtx(IF_THEN_ELSE, VOID, cond, label_ref(else_label), pc_expr)));
    insn_reg_notes(jump) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_BR_PROB), int_rtx(probability), nullptr);
    emit_insn(set(mem("c"), r(0)));
    emit_jump_insn(set(pc_expr, label_ref(end_label)));
    emit_barrier();
    emit_label(else_label);
    rtx hoisted = emit_insn(set(r(2), r(1)));
    if (join_apart) {
      emit_label(join_label);
      emit_insn(set(mem("e"), r(2)));
    }
    emit_label(end_label);
    emit_insn(set(mem("d"), end_reads));
    return hoisted;
  }

  // Whether insn now stands before the compare, in the first block.
  bool hoisted_above_test(rtx insn) {
    for (rtx x = chain_first_insn(); x && x != jump; x = insn_next(x))
      if (x == insn) return true;
    return false;
  }

  rtx jump = nullptr;
  char *dump_buffer = nullptr;
  size_t dump_size = 0;
};

const char case_two_line[] = "\nIF-CASE-2 found, start 0, else 2\n";

// A branch taken at least half the time justifies running its block
// unconditionally; below that the block's successor must post-dominate
// the fall-through arm.  The join that the then arm bypasses does not.
TEST_F(IfConversion, CaseTwoNeedsProbabilityOrPostDominance) {
  struct row {
    int probability;
    bool join_apart;
    bool converts;
  };
  const row rows[] = {
      {4999, true, false},
      {5000, true, true},
      {4999, false, true},
      {0, false, true},
  };
  for (const row &c : rows) {
    SCOPED_TRACE(std::to_string(c.probability) + (c.join_apart ? " join apart" : " join at end"));
    TearDown();
    SetUp();
    rtx moved = build(c.probability, c.join_apart, r(1));
    std::string dump = run_pass();
    EXPECT_EQ(dump.find(case_two_line) != std::string::npos, c.converts) << dump;
    // Where nothing reads r2 the life update deletes the hoisted insn.
    if (c.join_apart) EXPECT_EQ(hoisted_above_test(moved), c.converts);
    if (c.converts) {
      EXPECT_NE(dump.find(std::string(case_two_line) + "Conversion succeeded.\n"), std::string::npos) << dump;
      EXPECT_NE(dump.find("1 IF blocks converted.\n1 basic blocks deleted.\n"), std::string::npos) << dump;
    }
  }
}

// The else insn sets r2, which the then arm's path reads at its end: it
// must stay under its branch though the shape is found.
TEST_F(IfConversion, CaseTwoKeepsARegisterLiveOnTheOtherPath) {
  rtx moved = build(9000, false, r(2));
  std::string dump = run_pass();
  EXPECT_NE(dump.find(case_two_line), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Conversion succeeded."), std::string::npos) << dump;
  EXPECT_FALSE(hoisted_above_test(moved));
  EXPECT_FALSE(insn_deleted_p(jump));
}

// The then arm is found as IF-CASE-1 but holds a store, which never runs
// where it did not.
TEST_F(IfConversion, CaseOneNeverHoistsAStore) {
  build(0, true, r(1));
  std::string dump = run_pass();
  EXPECT_NE(dump.find("\nIF-CASE-1 found, start 0, then 1\n"), std::string::npos) << dump;
  for (rtx x = chain_first_insn(); x && x != jump; x = insn_next(x))
    if (insn_p(x) && code_of(insn_pattern(x)) == SET) EXPECT_FALSE(rtx_equal_p(set_dest(insn_pattern(x)), mem("c")));
}

// After register allocation an IF-THEN is found but never converted: its
// conversion would need new registers.
TEST_F(IfConversion, NoIfThenAfterAllocation) {
  rtx end_label = new_code_label();
  emit_insn(set(r(0), mem("a")));
  emit_insn(set(flags_reg(), gen_rtx_fmt_ee(COMPARE, CCGC, r(0), const_int_0)));
  rtx cond = gen_rtx_fmt_ee(GE, VOID, flags_reg(), const_int_0);
  jump = emit_jump_insn(set(pc_expr, gen_rtx(IF_THEN_ELSE, VOID, cond, label_ref(end_label), pc_expr)));
  emit_insn(set(r(0), const_int_1));
  emit_label(end_label);
  emit_insn(set(mem("d"), r(0)));
  reload_done = 1;
  std::string dump = run_pass();
  EXPECT_NE(dump.find("\nIF-THEN block found, start 0, then 1, join 2\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Conversion succeeded."), std::string::npos) << dump;
  EXPECT_FALSE(insn_deleted_p(jump));
}

}  // namespace
