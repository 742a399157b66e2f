// Shifts, multiplication by constants, division and remainder.
#include "expand/expmed.h"

#include <random>
#include <vector>

#include "expand/optabs.h"
#include "target-i386/i386.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/fold-const.h"
#include "tree/tree.h"

namespace {

// The tests drive the expanders for shifts, multiplication and division under a fixed cost table,
// then compare the printed insns exactly or check the arithmetic by recomputing it. A test first
// enables the patterns the target is to have, makes its operands as pseudo registers, expands, and
// reads the result with insns(). Register numbers in the expected texts follow the order in which
// pseudos are created, so an extra temporary changes them. The costs, the branch cost and the
// remembered divisor are globals that steer which strategy is chosen.
class Arithmetic : public ExpandTest {
 protected:
  void SetUp() override {
    ExpandTest::SetUp();
    // One insn costs 4; a multiply 40, a division 100; shifts, shift-adds
    // and high parts exist.
    zero_cost = 0;
    add_cost = negate_cost = 4;
    for (int m = 0; m < 32; m++) shift_cost[m] = shiftadd_cost[m] = shiftsub_cost[m] = m ? 4 : 0;
    // A shift-add by 0 is a plain add, so the 0 that the loop gave index 0 is replaced by the cost
    // of an add; only the bare shift by 0 stays free.
    shiftadd_cost[0] = shiftsub_cost[0] = add_cost;
    div_pow2_cheap = mod_pow2_cheap = 0;
    for (int m = 0; m < 59; m++) {
      div_cost[m] = 100;
      mul_cost[m] = mul_widen_cost[m] = mul_highpart_cost[m] = 40;
    }
    saved_branch_cost = branch_cost;
    branch_cost = 3;
    // The expander carries this constant from one division to the next, so a value left by an
    // earlier test must not reach this one.
    last_div_constant = 0;
  }
  void TearDown() override {
    branch_cost = saved_branch_cost;
    ExpandTest::TearDown();
  }
  int saved_branch_cost = 0;
};

tree count(int n) { return size_constant_of_kind(n, SIZETYPE); }

TEST_F(Arithmetic, AShiftByZeroIsItsOperand) {
  rtx x = pseudo(SI);
  EXPECT_EQ(expand_shift(LSHIFT_EXPR, SI, x, count(0), nullptr, 0), x);
  EXPECT_EQ(insns(), "");
}

TEST_F(Arithmetic, ARotateWithoutItsPatternTriesTheOppositeOne) {
  enable({"rotlsi3"});
  rtx x = pseudo(SI);
  // Rotating 32 bits right by 5 equals rotating left by 32 - 5 = 27, the count in the expected
  // insn.
  expand_shift(RROTATE_EXPR, SI, x, count(5), nullptr, 0);
  EXPECT_EQ(insns(), "(set r59 (rotate:SI r58 27))");
}

TEST_F(Arithmetic, AnUnsignedRightShiftMayBeDoneWiderArithmetically) {
  enable({"ashrsi3", "zero_extendqisi2"});
  rtx x = pseudo(QI);
  // After zero extension the sign bit of the wide value is 0, so the arithmetic shift brings in
  // zeros: 0x80 becomes 0x20. Shifted arithmetically in QI itself it would become 0xe0.
  expand_shift(RSHIFT_EXPR, QI, x, count(2), nullptr, 1);
  EXPECT_EQ(insns(), "(set r59 (zero_extend:SI r58:QI))\n(set r60 (ashiftrt:SI r59 2))");
}

TEST_F(Arithmetic, MultiplicationByTenIsShiftsAndAddsWithTheValuesSoFar) {
  enable({"movsi", "addsi3", "ashlsi3", "mulsi3"});
  rtx x = pseudo(SI);
  // The plan is 10 = (4 + 1) * 2. The value is copied to r59 first because the add still needs the
  // original in r58, and the EQUAL notes record the product reached, 5 and then 10 times r58.
  expand_mult(SI, x, cint(10), nullptr, 0);
  EXPECT_EQ(insns(),
            "(set r59 r58)\n"
            "(set r59 (ashift:SI r59 2))\n"
            "(set r59 (plus:SI r59 r58)) {EQUAL (mult:SI r58 5)}\n"
            "(set r60 (ashift:SI r59 1)) {EQUAL (mult:SI r58 10)}");
}

// The multiplier a plan's steps compute.
uint32_t plan_product(const multiply_plan &plan) {
  // Unsigned arithmetic wraps modulo 2^32 as the emitted code does, so 0 - 1 is a valid way to
  // reach 0xffffffff.
  uint32_t total = 0;
  for (int i = 0; i < plan.ops; i++) {
    uint32_t log = plan.log[i];
    switch (plan.op[i]) {
      case PLAN_ZERO: total = 0; break;
      case PLAN_M: total = 1; break;
      case PLAN_SHIFT: total <<= log; break;
      // Here the multiplicand is shifted and the running total is not; in the T2_M cases below it
      // is the other way round. From 1, PLAN_SUB_T2_M with log 3 gives 8 - 1 = 7.
      case PLAN_ADD_T_M2: total += uint32_t(1) << log; break;
      case PLAN_SUB_T_M2: total -= uint32_t(1) << log; break;
      case PLAN_ADD_FACTOR: total += total << log; break;
      case PLAN_SUB_FACTOR: total = (total << log) - total; break;
      case PLAN_ADD_T2_M: total = (total << log) + 1; break;
      case PLAN_SUB_T2_M: total = (total << log) - 1; break;
    }
  }
  return total;
}

TEST_F(Arithmetic, MultiplyPlans) {
  // With 4 for each step, 5 is one shift-add, 10 is that and a shift, and 45 = 5 * 9 is two
  // shift-adds. A plan must cost strictly less than the limit, so 10 under a limit of 8 has none.
  struct {
    uint32_t t;
    int limit;
    int cost;  // the limit when there is no plan
  } cases[] = {
      {1, 40, 0}, {0, 40, 0}, {2, 40, 4}, {5, 40, 4}, {10, 40, 8}, {7, 40, 4}, {45, 40, 8}, {0xffffffff, 40, 4},
      {10, 8, 8},  // nothing cheaper than the limit
  };
  for (auto c : cases) {
    multiply_plan plan;
    synth_mult_plan(&plan, c.t, c.limit);
    EXPECT_EQ(plan.cost, c.cost) << c.t;
    if (plan.cost >= c.limit) continue;
    // The steps compute t.
    EXPECT_EQ(plan_product(plan), c.t);
  }
}

// Searches are remembered by multiplier and bound while the costs stay
// the same: a bound too small for a plan, a larger one after it, and a
// change of the costs each give what a first search gives.
TEST_F(Arithmetic, RememberedPlansFollowTheBoundAndTheCosts) {
  struct {
    uint32_t t;
    int limit;
    int shift;  // the cost of every shift and shift-add
    int cost;
  } cases[] = {
      {45, 40, 4, 8}, {45, 8, 4, 8}, {45, 9, 4, 8}, {45, 40, 4, 8},
      {45, 40, 10, 20}, {45, 20, 10, 20}, {10, 40, 10, 20}, {45, 40, 4, 8},
  };
  // The rows depend on their order: 45 fails under 8 and must still be found under 9, and after
  // the shifts rise to 10 a remembered cost of 8 would be wrong.
  for (auto c : cases) {
    for (int m = 1; m < 32; m++) shift_cost[m] = shiftadd_cost[m] = shiftsub_cost[m] = c.shift;
    multiply_plan plan;
    plan.ops = 0;
    synth_mult_plan(&plan, c.t, c.limit);
    EXPECT_EQ(plan.cost, c.cost) << c.t << " under " << c.limit << " at " << c.shift;
    if (plan.cost < c.limit) EXPECT_EQ(plan_product(plan), c.t) << c.t << " under " << c.limit;
  }
}

TEST(MultiplyPlanFactors, MultiplesAgreeWithTheRemainder) {
  uint32_t seed = 12345;
  for (int m = 2; m < 32; m++) {
    for (bool plus : {true, false}) {
      uint32_t d = plus ? (uint32_t(1) << m) + 1 : (uint32_t(1) << m) - 1;
      // The largest multiple of d in 32 bits. For d = 5 it is 0xffffffff itself, so top + 1 wraps
      // to 0; the check uses the wrapped value on both sides.
      uint32_t top = ~uint32_t(0) / d * d;
      std::vector<uint32_t> values = {0, 1, d - 1, d, d + 1, 2 * d, 3 * d - 1, top, top - d, top + 1, ~uint32_t(0)};
      for (int i = 0; i < 200; i++) {
        seed = seed * 1103515245 + 12345;
        values.push_back(seed);
        // Random values are seldom multiples of a large d, so each one is also rounded down to a
        // multiple.
        values.push_back(seed / d * d);
      }
      for (uint32_t t : values) EXPECT_EQ(multiple_of_step_factor(t, m, plus), t % d == 0) << t << " by " << d;
    }
  }
}

TEST_F(Arithmetic, AMultiplyWithoutACheaperPlanUsesThePattern) {
  enable({"movsi", "mulsi3"});
  rtx x = pseudo(SI);
  expand_mult(SI, x, pseudo(SI), nullptr, 0);
  EXPECT_EQ(insns(), "(set r60 (mult:SI r58 r59))");
}

TEST_F(Arithmetic, UnsignedDivisionAndRemainderByAPowerOfTwo) {
  enable({"movsi", "lshrsi3", "andsi3"});
  rtx x = pseudo(SI);
  expand_divmod(0, TRUNC_DIV_EXPR, SI, x, cint(8), nullptr, 1);
  EXPECT_EQ(insns(), "(set r59 (lshiftrt:SI r58 3)) {EQUAL (udiv:SI r58 8)}");
  // This drops the insns but does not restart the register numbers, so the next result is r61.
  delete_insns_since(nullptr);
  expand_divmod(1, TRUNC_MOD_EXPR, SI, x, cint(8), nullptr, 1);
  EXPECT_EQ(insns(), "(set r61 (and:SI r58 7))");
}

TEST_F(Arithmetic, SignedDivisionByANegativePowerOfTwoNegatesTheQuotient) {
  enable({"movsi", "addsi3", "ashrsi3", "lshrsi3", "negsi2"});
  rtx x = pseudo(SI);
  // The two shifts make a bias of 3 for a negative operand and 0 otherwise, so the quotient rounds
  // toward zero. For -7: -7 + 3 = -4, shifted to -1, negated to 1; without the bias the shift
  // would give -2.
  expand_divmod(0, TRUNC_DIV_EXPR, SI, x, cint(-4), nullptr, 0);
  EXPECT_EQ(insns(),
            "(set r60 (ashiftrt:SI r58 31))\n"
            "(set r61 (lshiftrt:SI r60 30))\n"
            "(set r62 (plus:SI r58 r61))\n"
            "(set r59 (ashiftrt:SI r62 2)) {EQUAL (div:SI r58 4)}\n"
            "(set r59 (neg:SI r59)) {EQUAL (div:SI r58 -4)}");
}

TEST_F(Arithmetic, SignedDivisionByFourWithCheapBranchesTestsTheSign) {
  enable({"movsi", "addsi3", "ashrsi3", "cmpsi", "bge"});
  branch_cost = 1;
  rtx x = pseudo(SI);
  expand_divmod(0, TRUNC_DIV_EXPR, SI, x, cint(4), nullptr, 0);
  std::string out = insns();
  EXPECT_NE(out.find("(set r60 r58)"), std::string::npos) << out;
  EXPECT_NE(out.find("(plus:SI r60 3)"), std::string::npos) << out;
  EXPECT_NE(out.find("(set r59 (ashiftrt:SI r60 2))"), std::string::npos) << out;
}

TEST_F(Arithmetic, UnsignedDivisionBySevenUsesTheAddAndShiftForm) {
  enable({"movsi", "addsi3", "subsi3", "lshrsi3", "umulsi3_highpart"});
  rtx x = pseudo(SI);
  // The multiplier 2^35 / 7, rounded up, needs 33 bits; 613566757 is its low word. The top bit is
  // made up for by adding half the difference, which cannot overflow. For 14: high part 2, (14 -
  // 2) / 2 = 6, and 8 shifted by 2 is 2.
  expand_divmod(0, TRUNC_DIV_EXPR, SI, x, cint(7), nullptr, 1);
  EXPECT_EQ(insns(),
            "(set r60 (truncate:SI (lshiftrt:DI (mult:DI (zero_extend:DI r58) (zero_extend:DI 613566757)) 32)))\n"
            "(set r61 (minus:SI r58 r60))\n"
            "(set r62 (lshiftrt:SI r61 1))\n"
            "(set r63 (plus:SI r60 r62))\n"
            "(set r59 (lshiftrt:SI r63 2)) {EQUAL (udiv:SI r58 7)}");
}

TEST_F(Arithmetic, DivisionByTheLowestIntegerIsAComparison) {
  enable({"movsi", "cmpsi", "seq", "beq"});
  rtx x = pseudo(SI);
  // Only the lowest integer itself has a quotient of 1; any other operand is smaller in magnitude
  // and gives 0.
  expand_divmod(0, TRUNC_DIV_EXPR, SI, x, cint(INT32_MIN), nullptr, 0);
  EXPECT_EQ(insns(),
            "(set r17:CC (compare:CC r58 -2147483648))\n"
            "(set r59 (eq:SI r17:CC 0)) {EQUAL (div:SI r58 -2147483648)}");
}

TEST_F(Arithmetic, ARemainderAfterTheQuotientByTheSameConstantKeepsTheBudget) {
  enable({"movsi", "divmodsi4", "mulsi3", "subsi3"});
  rtx x = pseudo(SI);
  expand_divmod(0, TRUNC_DIV_EXPR, SI, x, cint(10), nullptr, 0);
  EXPECT_EQ(last_div_constant, 10);
  expand_divmod(1, TRUNC_MOD_EXPR, SI, x, cint(10), nullptr, 0);
  EXPECT_EQ(last_div_constant, 0);
}

TEST_F(Arithmetic, DivisionByZeroTakesNoSpecialStrategy) {
  enable({"movsi", "divsi3"});
  rtx x = pseudo(SI);
  expand_divmod(0, TRUNC_DIV_EXPR, SI, x, cint(0), nullptr, 0);
  EXPECT_EQ(insns(), "(set r60 (div:SI r58 0))");
}

TEST_F(Arithmetic, DivisionByOneAndMinusOne) {
  enable({"negsi2"});
  rtx x = pseudo(SI);
  EXPECT_EQ(expand_divmod(0, TRUNC_DIV_EXPR, SI, x, cint(1), nullptr, 0), x);
  EXPECT_EQ(expand_divmod(1, TRUNC_MOD_EXPR, SI, x, cint(-1), nullptr, 0), const_int_0);
  expand_divmod(0, TRUNC_DIV_EXPR, SI, x, cint(-1), nullptr, 0);
  // The single insn also shows that the two calls before it emitted nothing.
  EXPECT_EQ(insns(), "(set r59 (neg:SI r58))");
}

// The quotient that the multiplier and shifts of choose_multiplier give,
// computed as the unsigned division code does.
uint32_t quotient_by_multiplier(uint32_t x, uint32_t d) {
  uint32_t ml;
  int post_shift, lgup, pre_shift = 0;
  int mh = choose_multiplier(d, 32, 32, &ml, &post_shift, &lgup);
  if (mh && (d & 1) == 0) {
    // Shifting the trailing zeros out of d leaves the dividend fewer significant bits, so a
    // shorter multiplier is enough. For 14 this means dividing a 31-bit value by 7, whose
    // multiplier fits in 32 bits.
    pre_shift = __builtin_ctz(d);
    mh = choose_multiplier(d >> pre_shift, 32, 32 - pre_shift, &ml, &post_shift, &lgup);
  }
  auto high = [ml](uint32_t v) { return uint32_t((uint64_t(v) * ml) >> 32); };
  if (mh) {
    uint32_t t1 = high(x);
    // The halving already did one bit of the shift, hence post_shift - 1.
    return (t1 + ((x - t1) >> 1)) >> (post_shift - 1);
  }
  return high(x >> pre_shift) >> post_shift;
}

TEST_F(Arithmetic, ChosenMultipliersDivideEveryValue) {
  std::mt19937 random(27);
  // 641 * 6700417 is 2^32 + 1, so for 641 the multiplier can be small and need no shift after it.
  const uint32_t divisors[] = {3, 5, 7, 10, 641, 0x7fffffff};
  for (uint32_t d : divisors) {
    std::vector<uint32_t> samples = {0, 1, d - 1, d, d + 1, 0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff};
    for (int i = 0; i < 2000; i++) samples.push_back(random());
    for (uint32_t x : samples) ASSERT_EQ(quotient_by_multiplier(x, d), x / d) << x << " / " << d;
  }
  uint32_t ml;
  int post_shift, lgup;
  EXPECT_EQ(choose_multiplier(7, 32, 32, &ml, &post_shift, &lgup), 1);
  EXPECT_EQ(ml, 613566757u);
  EXPECT_EQ(post_shift, 3);
  EXPECT_EQ(lgup, 3);
}

TEST_F(Arithmetic, InversesModuloPowersOfTwo) {
  // Only odd numbers have an inverse modulo a power of two; for 3 it is 0xaaaaaaab, as the product
  // is 2^33 + 1.
  for (uint32_t x : {1u, 3u, 5u, 7u, 641u, 0xffffffffu}) {
    EXPECT_EQ(x * inverse_mod_power_of_two(x, 32), 1u) << x;
    EXPECT_EQ((x * inverse_mod_power_of_two(x, 16)) & 0xffff, 1u) << x;
  }
  EXPECT_EQ(ceil_log2_of(1), 0);
  EXPECT_EQ(ceil_log2_of(7), 3);
  EXPECT_EQ(ceil_log2_of(8), 3);
  EXPECT_EQ(ceil_log2_of(0x80000001u), 32);
}

}  // namespace
