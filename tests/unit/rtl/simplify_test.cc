// The RTL simplifier: folding of constants, algebraic identities,
// comparisons, conditionals, extractions and subregs.  The printer's text
// is the oracle; "null" stands for "nothing simpler".
#include <cstring>

#include "core/flags.h"
#include "core/toplev.h"
#include "regalloc/reload1.h"
#include "rtl/simplify-rtx.h"
#include "tests/unit/rtl/rtl_test.h"
#include "tree/real.h"

namespace {

// Runs the simplifier over tables of operands and compares the printed result with the expected
// text, a missing result counting as "null", so a row can also demand that nothing is folded.
// Floating results are compared word by word instead of by text, and some results by address where
// a shared object must come back. Several answers depend on globals such as unsafe_math_flag,
// compare_function_value_regs, reload_done and need_frame_pointer. The tests change these midway
// and reset them before the next expectations, so the order of statements in a test body matters.
class RtlSimplify : public RtlTest {
 protected:
  // The base class runs first, so that the values set here are the ones the test starts with.
  void SetUp() override {
    RtlTest::SetUp();
    unsafe_math_flag = 0;
    need_frame_pointer = 0;
  }
  // An ASSERT that fails while unsafe_math_flag is 1 leaves the test body at once, as could happen
  // in Identities; clearing the flag here keeps it out of the next test.
  void TearDown() override {
    unsafe_math_flag = 0;
    RtlTest::TearDown();
  }
};

// Null is a normal answer of the simplifier, so it is tested before the printer sees it. Comparing
// text lets two separately built but equal expressions match, which comparing pointers would not.
std::string text(rtx x) { return x ? rtl_text(x) : "null"; }

// Goes through the printer rather than spelling the number here, so the expected text follows the
// printer's own format.
std::string int_text(int32_t value) { return rtl_text(cint(value)); }

// A floating constant of mode from its decimal text.
rtx real(const char *value, machine_mode mode) {
  // The mode takes part in the parsing, so the same decimal text can give different constants in
  // SF and DF.
  real_value r = real_from_string(value, mode);
  rtx x = gen_rtx_CONST_DOUBLE(mode, 0, 0);
  // Five words are 20 bytes; real_value must be at least that large for the copy to stay inside
  // it. The loops here and in is_real rely on the same count.
  int32_t words[5];
  std::memcpy(words, &r, sizeof words);
  for (int i = 0; i < 5; i++) const_double_word(x, i) = words[i];
  return x;
}

// Whether x is the floating constant of mode with that decimal value.
bool is_real(rtx x, const char *value, machine_mode mode) {
  // The code is checked before the words are read, since only a CONST_DOUBLE has them. A null
  // result gives a failed expectation instead of a crash.
  if (!x || code_of(x) != CONST_DOUBLE || mode_of(x) != mode) return false;
  rtx expected = real(value, mode);
  // The stored representation is compared, with no tolerance: a result that is off in its last bit
  // fails.
  for (int i = 0; i < 5; i++)
    if (const_double_word(x, i) != const_double_word(expected, i)) return false;
  return true;
}

// The low word comes first: dword(0, 1) is 4294967296 and dword(-1, 0) is 4294967295. The constant
// has mode VOID, so the width it is read in comes from the call.
rtx dword(int32_t low, int32_t high) { return gen_rtx_CONST_DOUBLE(VOID, low, high); }
rtx op1(rtx_code code, machine_mode mode, rtx x) { return gen_rtx_fmt_e(code, mode, x); }
rtx op2(rtx_code code, machine_mode mode, rtx x, rtx y) { return gen_rtx_fmt_ee(code, mode, x, y); }
rtx symbol(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
// The flag makes reading the MEM a side effect, so an identity that would drop or merge such a
// read must give "null".
rtx volatile_mem(rtx address) {
  rtx m = mem(SI, address);
  set_volatile_flag(m);
  return m;
}

}  // namespace

// A constant carries no mode of its own, so the operand's mode is passed beside it and decides
// which bits count: -1 zero-extended from QI to SI is 255, but taken as SI it stays -1.
TEST_F(RtlSimplify, UnaryConstants) {
  rtx x = reg(SI, 60), y = reg(SI, 61);
  // FFS counts from one and gives 0 for zero: 8 has bit 3 set and gives 4, and dword(0, 1) has bit
  // 32 set and gives 33. Negating INT32_MIN in DI gives 2 to the power 31, which needs a zero high
  // word because a lone CONST_INT of those bits would read as negative. NOT in DI works on both
  // words: 0 becomes -1 and 1 becomes -2.
  struct {
    rtx_code code;
    machine_mode mode;
    rtx op;
    machine_mode op_mode;
    std::string expected;
  } cases[] = {
      {NEG, SI, cint(INT32_MIN), SI, int_text(INT32_MIN)},  // wraps
      {NEG, DI, cint(INT32_MIN), SI, text(dword(INT32_MIN, 0))},
      {NEG, QI, cint(-128), QI, int_text(-128)},
      {ABS, SI, cint(INT32_MIN), SI, int_text(INT32_MIN)},
      {ABS, SI, cint(-5), SI, int_text(5)},
      {NOT, SI, cint(5), SI, int_text(-6)},
      {NOT, DI, dword(0, 1), VOID, text(dword(-1, -2))},
      {FFS, SI, cint(0), SI, int_text(0)},
      {FFS, SI, cint(8), SI, int_text(4)},
      {FFS, QI, cint(0x100), QI, int_text(0)},  // the bits of the mode only
      {FFS, DI, dword(0, 1), VOID, int_text(33)},
      {FFS, DI, dword(0, 0), VOID, int_text(0)},
      {SIGN_EXTEND, SI, cint(255), QI, int_text(-1)},
      {SIGN_EXTEND, SI, cint(0x7f), QI, int_text(127)},
      {ZERO_EXTEND, SI, cint(-1), QI, int_text(255)},
      {ZERO_EXTEND, SI, cint(-1), SI, int_text(-1)},
      {SIGN_EXTEND, DI, cint(-1), SI, int_text(-1)},
      {ZERO_EXTEND, DI, cint(-1), SI, text(dword(-1, 0))},
      {ZERO_EXTEND, DI, cint(-1), DI, "null"},
      {TRUNCATE, QI, cint(0x1ff), SI, int_text(-1)},
      {SQRT, SI, cint(4), SI, "null"},
      {NEG, SI, op1(NEG, SI, x), SI, text(x)},
      {NOT, SI, op1(NOT, SI, x), SI, text(x)},
      {NOT, BI, op2(EQ, BI, x, y), SI, text(op2(NE, SI, x, y))},
      {NOT, BI, op2(LT, BI, reg(DF, 62), reg(DF, 63)), DF, "null"},  // not reversible with NaNs
      {NEG, SI, x, SI, "null"},
  };
  // The expectation does not stop the loop, so the remaining rows still run; the streamed code,
  // mode and operand identify a failing row.
  for (auto &c : cases)
    EXPECT_EQ(text(simplify_unary_operation(c.code, c.mode, c.op, c.op_mode)), c.expected)
        << rtx_name(c.code) << ":" << mode_name(c.mode) << " " << text(c.op);

  // Without the operand's mode there is no telling which high bits to clear. This is an internal
  // error, not a "null", and EXPECT_DEATH runs the call in a child process so that the test goes
  // on.
  EXPECT_DEATH(simplify_unary_operation(ZERO_EXTEND, SI, cint(1), VOID),
               "Internal compiler error in simplify_unary_operation, at simplify-rtx\\.c");
  // The extension would go from SI to the narrower HI, and the FIX below it gets an integer
  // constant; both are misuse by the caller.
  EXPECT_DEATH(simplify_unary_operation(SIGN_EXTEND, HI, cint(1), SI), "in simplify_unary_operation");
  EXPECT_DEATH(simplify_unary_operation(FIX, SI, cint(1), SI), "in simplify_unary_operation");
}

// Conversions between integers and reals, then arithmetic on a single real. Integer results are
// compared by address, which works because equal CONST_INTs are one shared object.
TEST_F(RtlSimplify, UnaryReals) {
  EXPECT_TRUE(is_real(simplify_unary_operation(FLOAT, DF, cint(-1), SI), "-1", DF));
  EXPECT_TRUE(is_real(simplify_unary_operation(FLOAT, DF, dword(0, 1), DI), "4294967296", DF));
  // The same bits that FLOAT reads as -1 are 2 to the power 32 less 1 when read as unsigned SI.
  EXPECT_TRUE(is_real(simplify_unary_operation(UNSIGNED_FLOAT, DF, cint(-1), SI), "4294967295", DF));
  // Unsigned, -1 would be 4294967295 in SI but a far larger number in DI, so nothing is folded.
  // The 5 further down means the same in both widths and needs no mode.
  EXPECT_EQ(simplify_unary_operation(UNSIGNED_FLOAT, DF, cint(-1), VOID), nullptr)
      << "a negative-looking value without its mode";
  EXPECT_TRUE(is_real(simplify_unary_operation(UNSIGNED_FLOAT, SF, cint(5), VOID), "5", SF));
  // 16777217 is 2 to the power 24 plus 1 and needs 25 significant bits where SF has 24; the tie
  // goes to the even neighbour.
  EXPECT_TRUE(is_real(simplify_unary_operation(FLOAT, SF, cint(16777217), SI), "16777216", SF))
      << "rounded to the mode";

  // The fraction is cut off toward zero, so 3.7 gives 3 and -3.7 gives -3 rather than -4.
  EXPECT_EQ(simplify_unary_operation(FIX, SI, real("3.7", DF), DF), cint(3));
  EXPECT_EQ(simplify_unary_operation(FIX, SI, real("-3.7", DF), DF), cint(-3));
  // The value lies above INT32_MAX, so the constant holds its 32 bits as a negative number,
  // 4000000000 - 4294967296 = -294967296.
  EXPECT_EQ(simplify_unary_operation(UNSIGNED_FIX, SI, real("4000000000", DF), DF), cint(int32_t(4000000000u)));
  // 300 is 0x12c; its low eight bits are 0x2c, which is 44, and stays positive because bit 7 is
  // clear.
  EXPECT_EQ(simplify_unary_operation(FIX, QI, real("300", DF), DF), cint(44)) << "truncated to the mode";
  // With a floating result mode, FIX drops the fraction but the value remains a real.
  EXPECT_TRUE(is_real(simplify_unary_operation(FIX, DF, real("-3.7", DF), DF), "-3", DF));
  // Not folded even where the root is exact.
  EXPECT_EQ(simplify_unary_operation(SQRT, DF, real("4", DF), DF), nullptr);
  EXPECT_TRUE(is_real(simplify_unary_operation(NEG, DF, real("2.5", DF), DF), "-2.5", DF));
  EXPECT_TRUE(is_real(simplify_unary_operation(ABS, DF, real("-2.5", DF), DF), "2.5", DF));
  // 0.1 has no exact binary form, so this checks that narrowing the DF constant gives the very
  // words that parsing "0.1" in SF gives.
  EXPECT_TRUE(is_real(simplify_unary_operation(FLOAT_TRUNCATE, SF, real("0.1", DF), DF), "0.1", SF));
  EXPECT_TRUE(is_real(simplify_unary_operation(FLOAT_EXTEND, DF, real("0.5", SF), SF), "0.5", DF));
}

// Results wrap to the mode and are kept sign-extended: 127 + 1 in QI is -128. Unsigned codes first
// cut the operands to the mode, so LSHIFTRT of -8 in QI is 248 >> 1 = 124, while in SI it is
// 0x7ffffffc. ROTATE of -127 in QI turns 0x81 into 0x03.
TEST_F(RtlSimplify, BinaryConstants) {
  // Division truncates toward zero, so -7 / 2 is -3 with remainder -1. A zero divisor is left
  // alone, as is INT32_MIN by -1, whose quotient does not fit. In SI, shift counts of 32 and more
  // are reduced modulo 32 (33 acts as 1, 40 as 8) but a negative count is refused; in DI a count
  // of 64 is refused. DI values are worked out on both words, 0x10000 squared giving dword(0, 1),
  // but DI division is not folded.
  struct {
    rtx_code code;
    // Both operands are read in this mode, as the constants have none.
    machine_mode mode;
    rtx op0, op1;
    std::string expected;
  } cases[] = {
      {PLUS, SI, cint(INT32_MAX), cint(1), int_text(INT32_MIN)},
      {MINUS, SI, cint(INT32_MIN), cint(1), int_text(INT32_MAX)},
      {MULT, SI, cint(65536), cint(65536), int_text(0)},
      {MULT, SI, cint(INT32_MIN), cint(-1), int_text(INT32_MIN)},
      {PLUS, QI, cint(127), cint(1), int_text(-128)},
      {DIV, SI, cint(-7), cint(2), int_text(-3)},
      {MOD, SI, cint(-7), cint(2), int_text(-1)},
      {UDIV, SI, cint(-1), cint(2), int_text(INT32_MAX)},
      {UMOD, QI, cint(-1), cint(10), int_text(5)},  // 255 % 10
      {DIV, SI, cint(INT32_MIN), cint(-1), "null"},
      {MOD, SI, cint(INT32_MIN), cint(-1), "null"},
      {DIV, SI, cint(7), cint(0), "null"},
      {UMOD, SI, cint(7), cint(0), "null"},
      {ASHIFTRT, SI, cint(-8), cint(1), int_text(-4)},
      {LSHIFTRT, QI, cint(-8), cint(1), int_text(124)},
      {LSHIFTRT, SI, cint(-8), cint(1), int_text(0x7ffffffc)},
      {ASHIFT, SI, cint(1), cint(31), int_text(INT32_MIN)},
      {ASHIFT, SI, cint(1), cint(33), int_text(2)},  // counts wrap at 32
      {ASHIFTRT, SI, cint(-1), cint(40), int_text(-1)},
      {ASHIFT, SI, cint(1), cint(-1), "null"},
      {ROTATE, SI, cint(int32_t(0x80000001)), cint(1), int_text(3)},
      {ROTATERT, SI, cint(3), cint(1), int_text(int32_t(0x80000001))},
      {ROTATE, QI, cint(-127), cint(1), int_text(3)},
      {ROTATE, SI, cint(5), cint(32), int_text(5)},
      {SMIN, SI, cint(-1), cint(1), int_text(-1)},
      {UMIN, SI, cint(-1), cint(1), int_text(1)},
      {SMAX, QI, cint(255), cint(1), int_text(1)},  // 255 is -1 in QI
      {UMAX, QI, cint(255), cint(1), int_text(-1)},
      {AND, SI, cint(12), cint(10), int_text(8)},
      {XOR, SI, cint(12), cint(10), int_text(6)},
      {COMPARE, SI, cint(1), cint(2), "null"},
      {PLUS, DI, dword(-1, 0), cint(1), text(dword(0, 1))},
      {MINUS, DI, cint(0), cint(1), int_text(-1)},
      {MULT, DI, dword(0x10000, 0), dword(0x10000, 0), text(dword(0, 1))},
      {ASHIFT, DI, cint(1), cint(32), text(dword(0, 1))},
      {LSHIFTRT, DI, cint(-1), cint(32), text(dword(-1, 0))},
      {ASHIFT, DI, cint(1), cint(64), "null"},
      {DIV, DI, cint(4), cint(2), "null"},
      {UMAX, DI, cint(-1), cint(1), int_text(-1)},
      {SMAX, DI, cint(-1), cint(1), int_text(1)},
  };
  for (auto &c : cases)
    EXPECT_EQ(text(simplify_binary_operation(c.code, c.mode, c.op0, c.op1)), c.expected)
        << rtx_name(c.code) << ":" << mode_name(c.mode) << " " << text(c.op0) << " " << text(c.op1);
  // A comparison and a unary code are errors here, whereas COMPARE of two constants in the table
  // is accepted and merely not folded.
  EXPECT_DEATH(simplify_binary_operation(LT, SI, cint(1), cint(2)), "in simplify_binary_operation");
  EXPECT_DEATH(simplify_binary_operation(NEG, SI, cint(1), cint(2)), "in simplify_binary_operation");
}

TEST_F(RtlSimplify, BinaryReals) {
  EXPECT_TRUE(is_real(simplify_binary_operation(PLUS, DF, real("1.5", DF), real("2.25", DF)), "3.75", DF));
  // Seventeen significant digits are enough to name one double, so the text parses to the same
  // words as the computed quotient.
  EXPECT_TRUE(is_real(simplify_binary_operation(DIV, DF, real("1", DF), real("3", DF)), "0.33333333333333333", DF));
  EXPECT_TRUE(is_real(simplify_binary_operation(SMIN, DF, real("1", DF), real("-3", DF)), "-3", DF));
  // The exact sum 16777217 does not fit SF's 24 bits and rounds back to the first operand.
  EXPECT_TRUE(is_real(simplify_binary_operation(PLUS, SF, real("16777216", SF), real("1", SF)), "16777216", SF))
      << "rounded to the mode";
  EXPECT_EQ(simplify_binary_operation(UMIN, DF, real("1", DF), real("2", DF)), nullptr)
      << "no arithmetic of reals for the code";
  EXPECT_EQ(simplify_binary_operation(PLUS, DF, real("1", SF), real("2", DF)), nullptr) << "operands of another mode";
}

// Rules for operands whose values are unknown. A volatile operand blocks a rule that would lose a
// read, as with x - x or x * 0, although the result would be known.
TEST_F(RtlSimplify, Identities) {
  rtx x = reg(SI, 60), y = reg(SI, 61), a = reg(SI, 62);
  rtx vx = volatile_mem(x);
  rtx d = reg(DF, 63);
  rtx s = symbol("s");
  // The integer rules rest on two's complement: ~y is -y - 1, so -1 - y is ~y, and x - (x & y)
  // clears in x the bits it shares with y, without a borrow. Sums are flattened and terms
  // cancelled, (a + 4) - (a + 1) giving 3, but only when fewer terms remain. Limits belong to the
  // mode: INT32_MAX ends the range of SI, not of DI. In DF, d + 0 stays because -0 + 0 is +0, and
  // d - d stays because a NaN or an infinity does not give 0.
  struct {
    rtx_code code;
    machine_mode mode;
    rtx op0, op1;
    std::string expected;
  } cases[] = {
      {PLUS, SI, x, cint(0), text(x)},
      {PLUS, DF, d, mode_constants[0][DF], "null"},
      {MINUS, DF, d, d, "null"},
      {MINUS, SI, x, x, int_text(0)},
      {MINUS, SI, vx, vx, "null"},  // side effects are kept
      {MINUS, SI, cint(-1), y, text(op1(NOT, SI, y))},
      {MINUS, SI, cint(0), y, text(op1(NEG, SI, y))},
      {MINUS, SI, x, cint(3), text(plus(SI, x, cint(-3)))},
      {MINUS, SI, x, op2(AND, SI, x, y), text(op2(AND, SI, op1(NOT, SI, y), x))},
      {PLUS, SI, op1(NEG, SI, x), y, text(op2(MINUS, SI, y, x))},
      {PLUS, SI, op1(NOT, SI, x), cint(1), text(op1(NEG, SI, x))},
      {PLUS, SI, cint(4), s, text(gen_rtx_fmt_e(CONST, SI, plus(SI, s, cint(4))))},
      {PLUS, SI, op2(ASHIFT, SI, x, cint(2)), x, "null"},  // no multiply is made
      {MINUS, SI, op2(PLUS, SI, a, cint(4)), op2(PLUS, SI, a, cint(1)), int_text(3)},
      {PLUS, SI, op2(PLUS, SI, a, x), op1(NEG, SI, a), text(x)},
      {PLUS, SI, op2(MINUS, SI, a, x), y, "null"},  // no fewer terms
      {MULT, SI, x, cint(-1), text(op1(NEG, SI, x))},
      {MULT, SI, x, cint(0), int_text(0)},
      {MULT, SI, vx, cint(0), "null"},
      {MULT, SI, x, cint(1), text(x)},
      {MULT, DI, reg(DI, 64), cint(INT32_MIN), "null"},  // not a power of two in DI
      {UDIV, SI, x, cint(8), text(op2(LSHIFTRT, SI, x, cint(3)))},
      {UMOD, SI, x, cint(8), text(op2(AND, SI, x, cint(7)))},
      {DIV, SI, x, cint(1), text(x)},
      {DIV, SI, cint(0), y, int_text(0)},
      {MOD, SI, x, cint(1), int_text(0)},
      {AND, SI, x, cint(0), int_text(0)},
      {AND, QI, reg(QI, 65), cint(-1), text(reg(QI, 65))},
      {AND, SI, x, x, text(x)},
      {AND, SI, x, op1(NOT, SI, x), int_text(0)},
      {IOR, SI, x, cint(0), text(x)},
      {IOR, SI, x, cint(-1), int_text(-1)},
      {IOR, SI, vx, cint(-1), "null"},  // the volatile read stays
      {IOR, SI, op1(NOT, SI, x), x, int_text(-1)},
      {XOR, SI, x, cint(-1), text(op1(NOT, SI, x))},
      {XOR, SI, x, x, int_text(0)},
      {ROTATE, SI, cint(-1), y, int_text(-1)},
      {ASHIFT, SI, x, cint(0), text(x)},
      {LSHIFTRT, SI, cint(0), y, int_text(0)},
      {SMIN, SI, x, cint(INT32_MIN), int_text(INT32_MIN)},
      {SMAX, SI, x, cint(INT32_MAX), int_text(INT32_MAX)},
      {SMAX, DI, reg(DI, 64), cint(INT32_MAX), "null"},
      {UMIN, SI, x, cint(0), int_text(0)},
      {UMAX, SI, x, cint(-1), int_text(-1)},
      {UMAX, SI, x, x, text(x)},
      {COMPARE, CC, op2(GT, VOID, reg(CC, 17), cint(0)), op2(LT, VOID, reg(CC, 17), cint(0)), text(reg(CC, 17))},
      {SS_PLUS, SI, x, y, "null"},
  };
  for (auto &c : cases)
    EXPECT_EQ(text(simplify_binary_operation(c.code, c.mode, c.op0, c.op1)), c.expected)
        << rtx_name(c.code) << ":" << mode_name(c.mode) << " " << text(c.op0) << " " << text(c.op1);

  // With the flag on, the two DF rows refused above are folded: the sum returns d itself and the
  // difference the shared zero of the mode.
  unsafe_math_flag = 1;
  EXPECT_EQ(simplify_binary_operation(PLUS, DF, d, mode_constants[0][DF]), d);
  EXPECT_EQ(simplify_binary_operation(MINUS, DF, d, d), mode_constants[0][DF]);
  // Division by a constant becomes multiplication by its reciprocal, here 1 / 4 = 0.25.
  rtx product = simplify_binary_operation(DIV, DF, d, real("4", DF));
  // An ASSERT rather than an EXPECT, because the lines below read the result's code and operand.
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(code_of(product), MULT);
  EXPECT_TRUE(is_real(rtx_op(product, 1), "0.25", DF));
  // The flag is off again before the last rules: d * 2 as d + d and d * -1 as a negation are exact
  // in binary floating point and do not need it. A factor of 3 has no such form.
  unsafe_math_flag = 0;
  EXPECT_EQ(text(simplify_binary_operation(MULT, DF, d, real("2", DF))), text(plus(DF, d, d)));
  EXPECT_EQ(text(simplify_binary_operation(MULT, DF, d, real("-1", DF))), text(op1(NEG, DF, d)));
  EXPECT_EQ(simplify_binary_operation(MULT, DF, d, real("3", DF)), nullptr);
}

// Multiplications become shifts once the RTL of the function has been
// generated, and not while it is.
TEST_F(RtlSimplify, ProductsDuringAndAfterGeneration) {
  rtx x = reg(SI, 60);
  rtx times3 = op2(MULT, SI, x, cint(3));
  // A nonzero value here puts the simplifier in its state during RTL generation, in which a
  // multiplication by 8 is left as it is.
  compare_function_value_regs = 1;
  EXPECT_EQ(simplify_binary_operation(MULT, SI, x, cint(8)), nullptr);
  // The factors of x are added, 3 + 1 = 4, and the result remains a MULT. The plain x + x below is
  // not turned into a product by 2, so it gives null.
  EXPECT_EQ(text(simplify_binary_operation(PLUS, SI, times3, x)), text(op2(MULT, SI, x, cint(4))));
  EXPECT_EQ(simplify_binary_operation(PLUS, SI, x, x), nullptr);
  // With the same operands, powers of two now become shifts: 8 by 3, 3 + 1 = 4 by 2, and both 1 +
  // 1 and 3 - 1 by 1.
  compare_function_value_regs = 0;
  EXPECT_EQ(text(simplify_binary_operation(MULT, SI, x, cint(8))), text(op2(ASHIFT, SI, x, cint(3))));
  EXPECT_EQ(text(simplify_binary_operation(PLUS, SI, times3, x)), text(op2(ASHIFT, SI, x, cint(2))));
  EXPECT_EQ(text(simplify_binary_operation(PLUS, SI, x, x)), text(op2(ASHIFT, SI, x, cint(1))));
  EXPECT_EQ(text(simplify_binary_operation(MINUS, SI, times3, x)), text(op2(ASHIFT, SI, x, cint(1))));
}

// The gen forms build the plain expression where the simplifier finds nothing better, as for the
// negation of x, so the result can be used directly.
TEST_F(RtlSimplify, GenForms) {
  rtx x = reg(SI, 60), y = reg(SI, 61);
  EXPECT_EQ(text(simplify_gen_binary(PLUS, SI, cint(4), x)), text(plus(SI, x, cint(4)))) << "the constant goes second";
  // The constants are joined, 4 + -4 = 0, and the addition of zero then disappears.
  EXPECT_EQ(text(simplify_gen_binary(PLUS, SI, plus(SI, x, cint(4)), cint(-4))), text(x));
  EXPECT_EQ(text(simplify_gen_binary(MINUS, SI, plus(SI, x, y), y)), text(x));
  // -x - y becomes -(x + y), with one negation outside the sum.
  EXPECT_EQ(text(simplify_gen_binary(MINUS, SI, op1(NEG, SI, x), y)), text(op1(NEG, SI, plus(SI, x, y))));
  EXPECT_EQ(text(simplify_gen_unary(NEG, SI, x, SI)), text(op1(NEG, SI, x)));
  // Putting the constant second swaps the operands, so the comparison is mirrored and not negated:
  // 1 > x is x < 1.
  EXPECT_EQ(text(simplify_gen_relational(GT, SI, SI, cint(1), x)), text(op2(LT, SI, x, cint(1))));
  EXPECT_EQ(simplify_gen_relational(GT, SI, SI, cint(2), cint(1)), const_true);
  EXPECT_EQ(text(simplify_gen_ternary(IF_THEN_ELSE, SI, SI, cint(0), x, y)), text(y));

  // A null result does not mean that the argument is unchanged: its operands are swapped in the
  // rtx itself, which is visible through other pointers to it.
  rtx sum = plus(SI, cint(3), x);
  EXPECT_EQ(simplify_by_rtx_class(sum), nullptr);
  EXPECT_EQ(text(sum), text(plus(SI, x, cint(3)))) << "a commutative rtx is put in order in place";
  EXPECT_EQ(text(simplify_by_rtx_class(op2(LT, SI, cint(1), cint(2)))), text(const_true));
  EXPECT_EQ(text(simplify_by_rtx_class(gen_rtx_SUBREG(QI, reg(SI, 0), 0))), text(reg(QI, 0)));

  // Replacement is followed by folding on the way up: 4 + 3 gives 7, y = 0 leaves the bare address
  // x, and x == x is true.
  rtx replaced = replace_and_simplify_rtx(plus(SI, x, cint(3)), x, cint(4));
  EXPECT_EQ(replaced, cint(7));
  rtx m = mem(SI, plus(SI, x, y));
  EXPECT_EQ(text(replace_and_simplify_rtx(m, y, cint(0))), text(mem(SI, x)));
  rtx cmp = op2(EQ, SI, x, y);
  EXPECT_EQ(replace_and_simplify_rtx(cmp, y, x), const_true);
  // The negation 128 does not fit QI and wraps back to -128.
  EXPECT_EQ(text(negated_const_int(QI, cint(-128))), int_text(-128));
  // An rtx that is no reference to the constant pool comes back as it is.
  EXPECT_EQ(pool_constant_of(x), x);
}

// The mode given is that of the operands, not of the result. The signed and unsigned codes
// therefore differ on the same bits: -1 < 1 holds as LT, but LTU compares 4294967295 with 1.
TEST_F(RtlSimplify, Comparisons) {
  rtx x = reg(SI, 60), y = reg(SI, 61);
  rtx nan = real("nan", DF), one = real("1", DF);
  // A NaN makes EQ, LT and ORDERED false and NE, UNLT and UNORDERED true. The wide rows show why
  // constants are not compared by subtracting: the high words INT32_MIN + 1 and INT32_MAX differ
  // by 2 after wrapping, which would make the smaller look larger. The offsets 4 and 4 - 0x10000
  // differ by 65536, which must count as nonzero although its low 16 bits are clear.
  struct {
    rtx_code code;
    machine_mode mode;
    rtx op0, op1;
    std::string expected;
  } cases[] = {
      {LT, SI, cint(1), cint(2), "1"},
      {LTU, SI, cint(-1), cint(1), "0"},
      {LT, SI, cint(-1), cint(1), "1"},
      {EQ, QI, cint(255), cint(-1), "1"},
      {GTU, QI, cint(255), cint(1), "1"},
      {LT, VOID, dword(0, 1), cint(-1), "0"},
      {GTU, DI, dword(0, -1), cint(1), "1"},
      // Two constants compare by value, though their difference wraps.
      {LT, DI, dword(0, INT32_MIN + 1), dword(0, INT32_MAX), "1"},
      {GE, DI, dword(0, INT32_MAX), dword(0, INT32_MIN), "1"},
      {GT, DI, dword(0, INT32_MIN), cint(1), "0"},
      {EQ, SI, plus(SI, frame_pointer_reg, cint(8)), cint(0), "0"},
      {NE, SI, stack_pointer_reg, cint(0), "1"},
      {EQ, SI, arg_pointer_reg, cint(0), "null"},
      {EQ, SI, symbol("s"), cint(0), "null"},  // a weak symbol may be 0
      {GTU, SI, x, cint(-1), "0"},
      {LEU, SI, x, cint(-1), "1"},
      {GEU, SI, x, cint(0), "1"},
      {LTU, SI, x, cint(0), "0"},
      {LT, SI, x, cint(0), "null"},
      {EQ, SI, x, x, "1"},
      {GE, SI, x, x, "1"},
      {EQ, DF, reg(DF, 62), reg(DF, 62), "null"},  // NaNs are not equal to themselves
      {NE, DF, nan, one, "1"},
      {UNLT, DF, nan, one, "1"},
      {UNORDERED, DF, nan, one, "1"},
      {LT, DF, nan, one, "0"},
      {ORDERED, DF, nan, one, "0"},
      {EQ, DF, nan, nan, "0"},
      {LTU, DF, nan, one, "null"},
      {LT, DF, one, real("2", DF), "1"},
      {ORDERED, DF, one, real("2", DF), "1"},
      {GT, SI, cint(1), x, "null"},
      // Through the difference: equality, or a difference of 0; an ordering
      // of a difference that may wrap stays (x + 1 < x for the largest x).
      {LT, SI, plus(SI, x, cint(1)), x, "null"},
      {GT, SI, plus(SI, x, cint(INT32_MAX)), plus(SI, x, cint(4)), "null"},
      {EQ, SI, plus(SI, x, cint(1)), x, "0"},
      {NE, SI, plus(SI, x, cint(4)), plus(SI, x, cint(4 - 0x10000)), "1"},
      {GT, SI, plus(SI, x, y), plus(SI, y, x), "0"},
      {EQ, SI, gen_rtx_fmt_ee(COMPARE, VOID, cint(2), cint(2)), cint(0), "1"},
      {EQ, CC, reg(CC, 17), cint(0), "null"},
  };
  for (auto &c : cases) {
    rtx result = simplify_relational_operation(c.code, c.mode, c.op0, c.op1);
    // The two truth values are recognised by address, so a row with "1" or "0" passes only for
    // const_true or const_int_0 themselves.
    std::string got = result == const_true ? "1" : result == const_int_0 ? "0" : text(result);
    EXPECT_EQ(got, c.expected) << rtx_name(c.code) << ":" << mode_name(c.mode) << " " << text(c.op0) << " "
                               << text(c.op1);
  }
  // With unsafe mathematics NaNs are left out of account, so two reals are ordered and a register
  // equals itself.
  unsafe_math_flag = 1;
  EXPECT_EQ(simplify_relational_operation(ORDERED, DF, reg(DF, 62), reg(DF, 63)), const_true);
  EXPECT_EQ(simplify_relational_operation(EQ, DF, reg(DF, 62), reg(DF, 62)), const_true);
  unsafe_math_flag = 0;
  // VOID is accepted in the table for two constants, which have no mode; beside a register that
  // has one it is an internal error.
  EXPECT_DEATH(simplify_relational_operation(EQ, VOID, x, cint(0)), "in simplify_relational_operation");
}

// Conditionals that reduce to a comparison or to one arm, and bit fields taken out of constants.
TEST_F(RtlSimplify, ConditionalsAndExtractions) {
  rtx a = reg(SI, 60), b = reg(SI, 61);
  rtx lt = op2(LT, VOID, a, b);
  // Choosing 0 over 1 reverses LT to GE, except in DF, where a NaN makes both false. In (a != b) ?
  // a : b the answer is a either way, since b equals a in the other case. Bits 4 to 7 of 0xf0 are
  // 1111, which is 15 unsigned and -1 signed, while those of 0x70 are 0111 and give 7 even when
  // signed. A field of four bits at bit 30 would end beyond bit 31 and is not folded.
  struct {
    rtx_code code;
    machine_mode mode;
    // For extractions op1 is the width and op2 the position of the lowest bit. The members share
    // their names with the builders, but the initialisers stand outside the struct's scope, so
    // op2(...) there still calls the function.
    rtx op0, op1, op2;
    std::string expected;
  } cases[] = {
      {IF_THEN_ELSE, SI, lt, cint(1), cint(0), text(op2(LT, SI, a, b))},
      {IF_THEN_ELSE, SI, lt, cint(0), cint(1), text(op2(GE, SI, a, b))},
      {IF_THEN_ELSE, SI, op2(LT, VOID, reg(DF, 62), reg(DF, 63)), cint(0), cint(1), "null"},
      {IF_THEN_ELSE, SI, lt, cint(2), cint(0), "null"},
      {IF_THEN_ELSE, SI, cint(1), a, b, text(a)},
      {IF_THEN_ELSE, SI, cint(0), a, b, text(b)},
      {IF_THEN_ELSE, SI, op2(NE, VOID, a, b), a, b, text(a)},
      {IF_THEN_ELSE, SI, op2(EQ, VOID, a, b), b, a, text(a)},
      {IF_THEN_ELSE, SI, op2(LT, VOID, cint(1), cint(2)), a, b, text(a)},
      {IF_THEN_ELSE, SI, op2(GEU, VOID, a, cint(0)), a, b, text(a)},
      {ZERO_EXTRACT, SI, cint(0xf0), cint(4), cint(4), int_text(15)},
      {SIGN_EXTRACT, SI, cint(0xf0), cint(4), cint(4), int_text(-1)},
      {SIGN_EXTRACT, SI, cint(0x70), cint(4), cint(4), int_text(7)},
      {ZERO_EXTRACT, SI, cint(-1), cint(32), cint(0), int_text(-1)},
      {ZERO_EXTRACT, SI, cint(INT32_MIN), cint(1), cint(31), int_text(1)},
      {ZERO_EXTRACT, QI, cint(0x1ff), cint(8), cint(0), int_text(255)},
      {SIGN_EXTRACT, QI, cint(0x1ff), cint(8), cint(0), int_text(-1)},  // all ones stay negative
      {ZERO_EXTRACT, SI, cint(1), cint(4), cint(30), "null"},
      {ZERO_EXTRACT, SI, cint(1), cint(-1), cint(1), "null"},
  };
  for (auto &c : cases)
    EXPECT_EQ(text(simplify_ternary_operation(c.code, c.mode, SI, c.op0, c.op1, c.op2)), c.expected)
        << rtx_name(c.code) << " " << text(c.op0) << " " << text(c.op1) << " " << text(c.op2);
  EXPECT_DEATH(simplify_ternary_operation(PLUS, SI, SI, a, b, a), "in simplify_ternary_operation");
}

// Offsets count bytes from the least significant end. Pieces of constants are sign-extended from
// the outer mode, and pieces of hard registers become registers where that is allowed.
TEST_F(RtlSimplify, Subregs) {
  rtx r = reg(TI, 60);
  rtx ax = reg(SI, 0);
  // In dword(0x1234, 0x5678), byte 5 is byte 1 of the high word, 0x56. Nested subregs add their
  // offsets, 8 + 4 = 12, and one that covers the whole inner register vanishes. Byte 4 of a DI
  // value in register 0 lies in register 1. Byte 12 of the CONCAT falls in its second half, 8
  // bytes in, which leaves offset 4.
  struct {
    machine_mode outer;
    rtx op;
    machine_mode inner;
    int byte;
    std::string expected;
  } cases[] = {
      {QI, cint(0x1234), SI, 1, int_text(0x12)},
      {QI, cint(0x1234), SI, 0, int_text(0x34)},
      {HI, cint(-1), SI, 2, int_text(-1)},
      {SI, dword(1, 2), DI, 4, int_text(2)},
      {SI, dword(1, 2), DI, 0, int_text(1)},
      {QI, dword(0x1234, 0x5678), DI, 5, int_text(0x56)},
      {SI, cint(-1), DI, 4, int_text(-1)},
      // The float whose bits are 1: 2 to the power -149.
      {SF, cint(1), SI, 0, "(const_double:SF 0 [0x0] 0 [0x0] 1063944192 [0x3f6a8000] 0 [0x0] 0 [0x0])"},
      {SI, gen_rtx_SUBREG(DI, r, 8), DI, 4, text(gen_rtx_SUBREG(SI, r, 12))},
      {TI, gen_rtx_SUBREG(DI, r, 0), DI, 0, text(r)},
      {QI, ax, SI, 0, text(reg(QI, 0))},
      {HI, reg(DI, 0), DI, 4, text(reg(HI, 1))},
      {QI, stack_pointer_reg, SI, 0, "null"},
      {QI, arg_pointer_reg, SI, 0, "null"},
      {QI, frame_pointer_reg, SI, 0, "null"},
      {QI, reg(SI, 61), SI, 0, "null"},
      {QI, mem(SI, reg(SI, 62)), SI, 1, text(mem(QI, plus(SI, reg(SI, 62), cint(1))))},
      {SI, gen_rtx_fmt_ee(CONCAT, DC, reg(DF, 63), reg(DF, 64)), DC, 12,
       text(gen_rtx_SUBREG(SI, reg(DF, 64), 4))},
      {SI, r, TI, 0, "null"},
  };
  for (auto &c : cases)
    EXPECT_EQ(text(simplify_subreg(c.outer, c.op, c.inner, c.byte)), c.expected)
        << mode_name(c.outer) << " " << text(c.op) << " " << c.byte;

  // Where simplify_subreg gave null for the stack pointer, the gen form wraps it in a SUBREG. It
  // can still fail: in the next line the wanted bytes 4 to 7 lie past the four bytes of the SF
  // register.
  EXPECT_EQ(text(simplify_gen_subreg(QI, stack_pointer_reg, SI, 0)), text(gen_rtx_SUBREG(QI, stack_pointer_reg, 0)));
  EXPECT_EQ(simplify_gen_subreg(SI, gen_rtx_SUBREG(DI, reg(SF, 65), 0), DI, 4), nullptr);
  reload_done = 1;
  EXPECT_EQ(text(simplify_subreg(QI, frame_pointer_reg, SI, 0)), text(reg(QI, 20)))
      << "the frame pointer is an ordinary register once allocation is over without one";
  // Needing a frame pointer reserves the register again, even after reload.
  need_frame_pointer = 1;
  EXPECT_EQ(simplify_subreg(QI, frame_pointer_reg, SI, 0), nullptr);
  reload_done = 0;

  // A new rtx for register 0, so the flag marks only this one; without the flag the same subreg
  // was folded in the table.
  rtx value = reg(SI, 0);
  set_integrated_flag(value);
  compare_function_value_regs = 1;
  EXPECT_EQ(simplify_subreg(QI, value, SI, 0), nullptr) << "the return-value register while RTL is generated";
  compare_function_value_regs = 0;

  rtx renamed = reg(DI, 0);
  reg_original_number(renamed) = 70;
  rtx low = simplify_subreg(SI, renamed, DI, 0);
  EXPECT_EQ(reg_original_number(low), 70) << "the low part keeps the original register";
  // The frame pointer must again count as an ordinary register for the fold below, hence both
  // assignments.
  reload_done = 1;
  need_frame_pointer = 0;
  // The low part has the number and mode of the shared hard_frame_pointer_reg. Writing the
  // original number 71 into that shared object would change it for its other users, so a separate
  // register must be returned.
  rtx frame = reg(DI, hard_frame_pointer_regnum);
  reg_original_number(frame) = 71;
  low = simplify_subreg(SI, frame, DI, 0);
  EXPECT_EQ(reg_original_number(low), 71);
  EXPECT_NE(low, hard_frame_pointer_reg) << "a shared register is not renamed";
  EXPECT_EQ(reg_original_number(hard_frame_pointer_reg), hard_frame_pointer_regnum);
  reload_done = 0;

  // The offset must be a multiple of the outer size, so 2 fails for SI, and must lie inside the
  // operand, so 16 fails for the 16 bytes of TI. The inner mode must agree with the register's
  // own, and BLK has no size to select.
  EXPECT_DEATH(simplify_subreg(SI, r, TI, 2), "in simplify_subreg, at simplify-rtx\\.c");
  EXPECT_DEATH(simplify_subreg(SI, r, TI, 16), "in simplify_subreg");
  EXPECT_DEATH(simplify_subreg(SI, r, DI, 0), "in simplify_subreg");
  EXPECT_DEATH(simplify_gen_subreg(BLK, r, TI, 0), "in simplify_gen_subreg");
}
