// Double-word integer arithmetic.
#include <gtest/gtest.h>

#include <cstdint>

#include "tree/fold-const.h"

namespace {

constexpr int64_t int64_min = INT64_MIN;

// A 64-bit value in two halves, worth high * 2^32 + low. The sign sits in the high half alone: -2
// is low 0xfffffffe with high -1.
struct dw {
  uint32_t low;
  int32_t high;
};

// Splits through uint64_t, so the shift brings in zeros and not copies of the sign: -7 becomes low
// 0xfffffff9, high -1.
dw of(int64_t v) { return {uint32_t(uint64_t(v)), int32_t(uint32_t(uint64_t(v) >> 32))}; }
// Undoes of. The high half is shifted as an unsigned number, since shifting a negative one left is
// not defined in older C++.
int64_t value(dw d) { return int64_t((uint64_t(uint32_t(d.high)) << 32) | d.low); }

// One division with both its results. The rows keep num = quo * den + rem modulo 2^64, which ties
// the remainder to the rounding: 7 / 2 rounded up is 4 and leaves -1.
struct division_case {
  tree_code code;
  int unsigned_p;
  int64_t num, den;
  int64_t quo, rem;
  int overflow;
};

// The rounding codes start from the truncated quotient and adjust it. 5 / 3 truncates to 1 with 2
// left; 2 is more than half of 3, so the nearest quotient is 2 with -1 left. For -2 / 3 the
// truncated quotient is 0, which has no sign, so the direction must come from the operands: -1
// with 1 left. A code that asks for the remainder still delivers the quotient, and the reverse.
TEST(DoubleWord, DivisionRoundsAsTheCodeSays) {
  const division_case cases[] = {
      {ROUND_DIV_EXPR, 0, 7, 2, 3, 1, 0},        // a tie keeps the truncated quotient
      {ROUND_DIV_EXPR, 0, 7, -2, -3, 1, 0},
      {ROUND_DIV_EXPR, 0, 8, 3, 3, -1, 0},
      {ROUND_DIV_EXPR, 0, 5, 3, 2, -1, 0},
      {ROUND_DIV_EXPR, 0, -2, 3, -1, 1, 0},      // away from zero even below one
      {ROUND_MOD_EXPR, 0, -8, 3, -3, 1, 0},
      {FLOOR_DIV_EXPR, 0, -7, 2, -4, 1, 0},
      {FLOOR_DIV_EXPR, 0, -1, 2, -1, 1, 0},
      {FLOOR_MOD_EXPR, 0, 7, -2, -4, -1, 0},
      {CEIL_DIV_EXPR, 0, 7, 2, 4, -1, 0},
      {CEIL_DIV_EXPR, 0, -7, 2, -3, -1, 0},
      {TRUNC_DIV_EXPR, 0, -7, 2, -3, -1, 0},
      {TRUNC_MOD_EXPR, 0, 7, -2, -3, 1, 0},
      {EXACT_DIV_EXPR, 0, 12, 4, 3, 0, 0},
      {FLOOR_DIV_EXPR, 1, -7, 2, int64_t(uint64_t(-7) / 2), 1, 0},  // never floored
      {TRUNC_DIV_EXPR, 1, -1, 3, int64_t(UINT64_MAX / 3), 0, 0},
      {TRUNC_DIV_EXPR, 0, 9, 0, 9, 9, 1},        // zero divisor: by one, with overflow
      {TRUNC_DIV_EXPR, 0, int64_min, -1, int64_min, 0, 1},
      {TRUNC_DIV_EXPR, 0, int64_min, 2, int64_min / 2, 0, 0},
      {TRUNC_DIV_EXPR, 0, 0x123456789abcdefLL, 0x10001, 0x123456789abcdefLL / 0x10001,
       0x123456789abcdefLL % 0x10001, 0},
      {TRUNC_DIV_EXPR, 0, 0x7fffffffffffffffLL, 0x100000000LL, 0x7fffffff, 0xffffffffLL, 0},
  };
  for (const auto &c : cases) {
    // q and r start without values, so the checks below also depend on each call storing all four
    // words.
    dw n = of(c.num), d = of(c.den), q, r;
    int overflow = div_and_round_double(c.code, c.unsigned_p, n.low, n.high, d.low, d.high,
                                        &q.low, &q.high, &r.low, &r.high);
    EXPECT_EQ(value(q), c.quo) << c.num << " / " << c.den << " code " << int(c.code);
    EXPECT_EQ(value(r), c.rem) << c.num << " % " << c.den << " code " << int(c.code);
    EXPECT_EQ(overflow, c.overflow) << c.num << " / " << c.den;
  }
}

// The return value tells of signed overflow, not of a carry. Adding -1 and -1 carries out of both
// words and still returns 0, because -2 fits; INT64_MAX + 1 changes the sign and returns 1.
TEST(DoubleWord, AddNegateMultiplyReportSignedOverflow) {
  dw r;
  EXPECT_EQ(double_word_add(0xffffffffu, 0, 1, 0, &r.low, &r.high), 0);
  EXPECT_EQ(value(r), 0x100000000LL);  // the carry reaches the high word
  dw max = of(INT64_MAX);
  EXPECT_EQ(double_word_add(max.low, max.high, 1, 0, &r.low, &r.high), 1);
  EXPECT_EQ(value(r), int64_min);
  EXPECT_EQ(double_word_add(~0u, -1, ~0u, -1, &r.low, &r.high), 0);
  EXPECT_EQ(value(r), -2);

  EXPECT_EQ(double_word_negate(0, 0, &r.low, &r.high), 0);
  EXPECT_EQ(value(r), 0);
  // The minimum, -2^63, has no positive counterpart, so negating it is reported as overflow.
  EXPECT_EQ(double_word_negate(0, int32_t(0x80000000u), &r.low, &r.high), 1);
  EXPECT_EQ(double_word_negate(5, 0, &r.low, &r.high), 0);
  EXPECT_EQ(value(r), -5);

  struct {
    int64_t a, b;
    int overflow;
  } products[] = {
      {0x100000000LL, 0x100000000LL, 1}, {-1, int64_min, 1}, {int64_min, 1, 0},
      {-3, 7, 0},  {0x7fffffff, 0x7fffffff, 0}, {INT64_MAX, 2, 1}, {-0x100000000LL, 0x80000000LL, 0},
  };
  for (auto &p : products) {
    dw a = of(p.a), b = of(p.b);
    EXPECT_EQ(double_word_multiply(a.low, a.high, b.low, b.high, &r.low, &r.high), p.overflow)
        << p.a << " * " << p.b;
    // The low 64 bits have to be right even where overflow is reported: 2^32 * 2^32 leaves 0. The
    // expected product is computed unsigned because a signed one would itself overflow. -2^32 *
    // 2^31 is exactly -2^63 and still fits.
    EXPECT_EQ(uint64_t(value(r)), uint64_t(p.a) * uint64_t(p.b));
  }
}

// The result is extended from the precision to the full double word: 0x81 shifted left by 0 in
// eight bits comes back as -127. In an arithmetic right shift the vacated bits are copies of bit
// 63, so 0x8000000000000080 by 4 in eight bits gives 0xf8, that is -8, while 0x80 gives 8. A
// caller must therefore pass a value already sign-extended.
TEST(DoubleWord, ShiftsExtendFromThePrecision) {
  struct {
    bool left;
    int64_t value, count;
    int precision, arithmetic;
    int64_t result;
  } cases[] = {
      {true, 1, 40, 32, 1, 0},               // shifted out of a 32-bit value
      {true, 1, 31, 32, 0, int32_t(INT32_MIN)},  // sign-extended whatever the flag
      {true, 0x10, -3, 64, 1, 2},            // a negative count shifts right
      {true, 1, 64, 64, 0, 0},
      {true, 0x81, 0, 8, 0, int8_t(0x81)},
      {false, -16, 2, 64, 1, -4},
      {false, -16, 2, 64, 0, int64_t(uint64_t(-16) >> 2)},
      {false, -1, 4, 60, 0, (int64_t(1) << 56) - 1},  // logical: not sign-filled
      {false, -1, 4, 60, 1, -1},
      {false, int64_t(0x8000000000000080ULL), 4, 8, 1, -8},  // filled from bit 63
      {false, 0x80, 4, 8, 1, 8},             // not from bit 7
      {false, 0x7f, 8, 8, 1, 0},             // count at the precision: the sign mask
      {false, -5, 8, 8, 1, -1},
      {false, -5, 64, 64, 1, -1},
      {false, 5, 64, 64, 1, 0},
      {false, 0x10, -3, 64, 1, 0x80},        // and a negative right shift goes left
  };
  for (auto &c : cases) {
    dw v = of(c.value), r;
    if (c.left)
      double_word_shift_left(v.low, v.high, c.count, c.precision, &r.low, &r.high, c.arithmetic);
    else
      double_word_shift_right(v.low, v.high, c.count, c.precision, &r.low, &r.high, c.arithmetic);
    EXPECT_EQ(value(r), c.result) << (c.left ? "<< " : ">> ") << c.count << " prec " << c.precision;
  }
}

// The count is taken around the precision: -1 in eight bits is 7 to the left, which equals 1 to
// the right and gives 0xc0. The eight-bit results are masked with 0xff, so the test says nothing
// of the bits above the precision. A count equal to the precision changes nothing.
TEST(DoubleWord, RotationsWithinThePrecision) {
  dw r;
  double_word_rotate_left(0x81, 0, 1, 8, &r.low, &r.high);
  EXPECT_EQ(r.low & 0xff, 0x03u);
  double_word_rotate_left(0x81, 0, -1, 8, &r.low, &r.high);  // by precision - 1
  dw s;
  double_word_rotate_right(0x81, 0, 1, 8, &s.low, &s.high);
  EXPECT_EQ(r.low & 0xff, s.low & 0xff);
  EXPECT_EQ(s.low & 0xff, 0xc0u);
  double_word_rotate_left(0x12345678u, 0, 8, 32, &r.low, &r.high);
  EXPECT_EQ(r.low, 0x34567812u);
  double_word_rotate_right(1, 0, 1, 64, &r.low, &r.high);
  EXPECT_EQ(value(r), int64_min);
  double_word_rotate_left(0xdeadbeefu, 0x01234567, 64, 64, &r.low, &r.high);
  EXPECT_EQ(r.low, 0xdeadbeefu);
  EXPECT_EQ(r.high, 0x01234567);
}

// The result goes into the words that held the operands. A routine that stored one output word and
// then read an operand again through it would fail here; so would a division that stored the
// quotient and then used n for the remainder. -7 / 2 rounds down to -4 and leaves 1.
TEST(DoubleWord, OutputsMayAliasInputs) {
  dw a = of(6);
  double_word_multiply(a.low, a.high, a.low, a.high, &a.low, &a.high);
  EXPECT_EQ(value(a), 36);
  dw n = of(-7), d = of(2);
  div_and_round_double(FLOOR_DIV_EXPR, 0, n.low, n.high, d.low, d.high, &n.low, &n.high, &d.low,
                       &d.high);
  EXPECT_EQ(value(n), -4);
  EXPECT_EQ(value(d), 1);
}

}  // namespace
