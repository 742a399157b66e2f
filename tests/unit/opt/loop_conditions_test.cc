// The canonical conditions of conditional jumps, over hand-built insns:
// what a flags register or a flag value compared with zero really
// compares, constants second, inclusive comparisons with constants made
// strict, and jumps that jump on the else arm.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opt/loop.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

class LoopConditions : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 4);
    label = new_code_label();
  }
  void TearDown() override {
    close_function();
    DriverState::TearDown();
  }
  static rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
  static rtx set(rtx dest, rtx src) { return gen_rtx_fmt_ee(SET, VOID, dest, src); }
  static rtx cmp(rtx_code code, rtx a, rtx b) { return gen_rtx_fmt_ee(code, VOID, a, b); }
  static rtx flags(machine_mode mode = CC) { return gen_rtx_REG(mode, 17); }
  // A jump to label when the condition holds (or, with else_arm, when it
  // does not).
  rtx jump(rtx condition, bool else_arm = false) {
    rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
    rtx src = else_arm ? gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, condition, pc_expr, ref)
                       : gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, condition, ref, pc_expr);
    rtx insn = emit_jump_insn(set(pc_expr, src));
    jump_label(insn) = label;
    return insn;
  }
  static std::string text(rtx x) {
    if (!x) return "null";
    std::string s = rtx_name(code_of(x));
    for (int i = 0; i < 2; i++) {
      rtx op = rtx_op(x, i);
      if (code_of(op) == CONST_INT)
        s += " " + std::to_string(int_value(op));
      else if (code_of(op) == REG)
        s += " r" + std::to_string(reg_number(op));
      else
        s += std::string(" ") + rtx_name(code_of(op));
    }
    return s;
  }
  rtx label;
};

TEST_F(LoopConditions, AFlagsTestBecomesTheComparisonThatSetTheFlags) {
  rtx compare = emit_insn(set(flags(), gen_rtx_fmt_ee(COMPARE, CC, r(0), r(1))));
  emit_insn(set(r(2), r(3)));  // touches neither operand nor the flags
  rtx j = jump(cmp(GT, flags(), cint(0)));
  rtx earliest = nullptr;
  rtx c = get_jump_condition(j, &earliest);
  EXPECT_EQ(text(c), "gt r58 r59");
  EXPECT_EQ(mode_of(c), VOID);
  EXPECT_EQ(earliest, compare);
  EXPECT_EQ(text(get_jump_condition(j, nullptr)), "gt r58 r59") << "no earliest wanted";
  // Wanting the flags register itself keeps the test as it stands: and a
  // test of a condition-code register then has no answer.
  EXPECT_EQ(canonicalize_jump_condition(j, cmp(GT, flags(), cint(0)), 0, nullptr, flags()), nullptr);
}

TEST_F(LoopConditions, FlagsChangedOtherwiseGiveNoAnswer) {
  emit_insn(set(flags(), gen_rtx_fmt_ee(COMPARE, CC, r(0), r(1))));
  emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, flags()));
  EXPECT_EQ(get_jump_condition(jump(cmp(NE, flags(), cint(0))), nullptr), nullptr);
}

TEST_F(LoopConditions, AFlagValueComparedWithZero) {
  // r2 = (a < b): r2 != 0 is a < b, r2 == 0 is its reversal.
  rtx setter = emit_insn(set(r(2), cmp(LT, r(0), r(1))));
  rtx earliest = nullptr;
  EXPECT_EQ(text(get_jump_condition(jump(cmp(NE, r(2), cint(0))), &earliest)), "lt r58 r59");
  EXPECT_EQ(earliest, setter);
  emit_insn(set(r(2), cmp(LT, r(0), r(1))));
  EXPECT_EQ(text(get_jump_condition(jump(cmp(EQ, r(2), cint(0))), nullptr)), "ge r58 r59");
  // A flag value of a word is not known to be 0 or 1 at its sign bit.
  emit_insn(set(r(2), cmp(LT, r(0), r(1))));
  EXPECT_EQ(text(get_jump_condition(jump(cmp(LT, r(2), cint(0))), nullptr)), "lt r60 0");
  // A jump between the setter and the test ends the search.
  emit_insn(set(r(2), cmp(LT, r(0), r(1))));
  jump(cmp(EQ, r(0), r(1)));
  EXPECT_EQ(text(get_jump_condition(jump(cmp(NE, r(2), cint(0))), nullptr)), "ne r60 0");
}

TEST_F(LoopConditions, AConstantGoesSecond) {
  EXPECT_EQ(text(get_jump_condition(jump(cmp(LT, cint(5), r(0))), nullptr)), "gt r58 5");
  EXPECT_EQ(text(get_jump_condition(jump(cmp(GTU, cint(5), r(0))), nullptr)), "ltu r58 5");
}

TEST_F(LoopConditions, InclusiveComparisonsWithConstantsBecomeStrict) {
  rtx q = gen_reg_rtx(QI);
  struct row {
    rtx_code code;
    bool byte;
    int32_t c;
    const char *result;
  } rows[] = {
      {GE, false, 5, "gt r58 4"},
      {GE, false, 0, "gt r58 -1"},
      {GE, false, INT32_MIN, "ge r58 -2147483648"},  // the sign bit: c - 1 would wrap
      {LE, false, 5, "lt r58 6"},
      {LE, false, -1, "lt r58 0"},
      {LE, false, INT32_MAX, "le r58 2147483647"},
      {GEU, false, 3, "gtu r58 2"},
      {GEU, false, 0, "geu r58 0"},
      {LEU, false, 7, "ltu r58 8"},
      {LEU, false, -1, "leu r58 -1"},
      {GE, true, -128, "ge r62 -128"},
      {GE, true, -127, "gt r62 -128"},
      {LE, true, 127, "le r62 127"},
      {LE, true, 126, "lt r62 127"},
      {GEU, true, -128, "gtu r62 127"},
      {LEU, true, -1, "leu r62 -1"},
      {EQ, false, 5, "eq r58 5"},
  };
  for (const row &r0 : rows) {
    rtx op = r0.byte ? q : r(0);
    EXPECT_EQ(text(get_jump_condition(jump(cmp(r0.code, op, cint(r0.c))), nullptr)), r0.result)
        << rtx_name(r0.code) << " " << r0.c;
  }
}

TEST_F(LoopConditions, AJumpOnTheElseArmJumpsWhenTheConditionFails) {
  emit_insn(set(flags(CCGC), gen_rtx_fmt_ee(COMPARE, CCGC, r(0), r(1))));
  EXPECT_EQ(text(get_jump_condition(jump(cmp(GE, flags(CCGC), cint(0)), true), nullptr)), "lt r58 r59");
  EXPECT_EQ(text(get_jump_condition(jump(cmp(EQ, r(0), r(1)), true), nullptr)), "ne r58 r59");
}

TEST_F(LoopConditions, OnlyConditionalJumpsHaveConditions) {
  EXPECT_EQ(get_jump_condition(emit_insn(set(r(0), r(1))), nullptr), nullptr);
  rtx j = emit_jump_insn(set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, label)));
  jump_label(j) = label;
  EXPECT_EQ(get_jump_condition(j, nullptr), nullptr);
  EXPECT_EQ(get_jump_condition(nullptr, nullptr), nullptr);
  // A test of a condition-code register nothing explains.
  EXPECT_EQ(get_jump_condition(jump(cmp(NE, flags(), cint(0))), nullptr), nullptr);
}

}  // namespace
