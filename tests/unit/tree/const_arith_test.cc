// Constant arithmetic, shared size constants and conversion of constants.
#include <gtest/gtest.h>

#include "tests/unit/tree/tree_fixture.h"
#include "tree/fold-const.h"
#include "tree/real.h"
#include "tree/tree.h"

namespace {

// A plain copy of what the tests compare in an integer constant: its value as one 64-bit number
// and its two overflow marks, so that a table row can state all three in braces.
struct flags {
  int64_t value;
  bool overflow, constant_overflow;
};

// public_flag is read as the overflow mark and static_flag as the constant-overflow mark. The
// comparisons with 0 give real bools, since a braced initialiser refuses a narrowing from an
// integer.
flags flags_of(tree t) { return {value_of(t), t->public_flag != 0, t->static_flag != 0}; }

// Each row computes a op b with both operands in one type. The type decides about the flags:
// 0xffffffff + 1 gives 0 in std_unsigned_type with no flag, but 0 with both flags in size_type.
// CEIL_MOD_EXPR of 7 by 2 is -1 because the quotient rounds up to 4 and 7 - 4 * 2 = -1. Rotations
// stay in the width of the type: 0x81 rotated left by one in eight bits moves bit 7 to bit 0 and
// gives 0x03. A zero divisor returns the dividend, flagged.
TEST(ConstantArithmetic, OverflowFlagsByType) {
  struct {
    tree_code code;
    tree *type;
    int64_t a, b;
    flags result;
  } cases[] = {
      {PLUS_EXPR, &std_int_type, 0x7fffffff, 1, {INT32_MIN, true, true}},
      {PLUS_EXPR, &std_unsigned_type, 0xffffffff, 1, {0, false, false}},
      {PLUS_EXPR, &size_type, 0xffffffff, 1, {0, true, true}},
      {LSHIFT_EXPR, &std_int_type, 1, 40, {0, false, false}},
      {LSHIFT_EXPR, &std_int_type, 1, 31, {INT32_MIN, false, false}},  // shifts never overflow
      {RSHIFT_EXPR, &std_int_type, -8, 1, {-4, false, false}},
      {RSHIFT_EXPR, &std_unsigned_type, 0xfffffff8, 1, {0x7ffffffc, false, false}},
      {MINUS_EXPR, &std_int_type, INT32_MIN, 1, {INT32_MAX, true, true}},
      {MULT_EXPR, &std_int_type, 0x10000, 0x10000, {0, true, true}},
      {MULT_EXPR, &std_long_long_type, INT64_MAX, 2, {-2, true, true}},
      {TRUNC_DIV_EXPR, &std_int_type, -7, 2, {-3, false, false}},
      {CEIL_DIV_EXPR, &size_type, 7, 2, {4, false, false}},
      {CEIL_MOD_EXPR, &std_int_type, 7, 2, {-1, false, false}},
      {FLOOR_MOD_EXPR, &std_int_type, -7, 2, {1, false, false}},
      {ROUND_DIV_EXPR, &std_int_type, 7, 2, {3, false, false}},
      {TRUNC_DIV_EXPR, &std_int_type, 5, 0, {5, true, true}},
      {MIN_EXPR, &std_unsigned_type, 0xffffffff, 1, {1, false, false}},
      {MAX_EXPR, &std_int_type, -1, 1, {1, false, false}},
      {BIT_ANDTC_EXPR, &std_int_type, 0xff, 0x0f, {0xf0, false, false}},
      {LROTATE_EXPR, &std_unsigned_char_type, 0x81, 1, {0x03, false, false}},
      {RROTATE_EXPR, &std_unsigned_char_type, 0x81, 1, {0xc0, false, false}},
  };
  for (auto &c : cases) {
    // The last argument 0 asks for a result cut to the type; FlagsOfOperandsPropagate passes 1 to
    // see the uncut value.
    tree t = int_const_binop(c.code, int_of(*c.type, c.a), int_of(*c.type, c.b), 0);
    flags f = flags_of(t);
    EXPECT_EQ(f.value, c.result.value) << tree_code_name[c.code] << " " << c.a << ", " << c.b;
    EXPECT_EQ(f.overflow, c.result.overflow) << tree_code_name[c.code] << " " << c.a;
    EXPECT_EQ(f.constant_overflow, c.result.constant_overflow) << tree_code_name[c.code];
    EXPECT_EQ(t->type, *c.type);
  }
}

// Overflow is sticky: once an operand carries a flag, a later operation that fits by itself still
// hands the flag on.
TEST(ConstantArithmetic, FlagsOfOperandsPropagate) {
  tree flagged = int_of(std_int_type, 3);
  flagged->public_flag = flagged->static_flag = 1;
  // 3 + 1 fits easily, so both flags of the result can have come from the marked operand alone.
  flags f = flags_of(int_const_binop(PLUS_EXPR, flagged, int_of(std_int_type, 1), 0));
  EXPECT_EQ(f.value, 4);
  EXPECT_TRUE(f.overflow);
  EXPECT_TRUE(f.constant_overflow);

  // Only the constant-overflow flag: the division takes the general path
  // and the result keeps that flag alone.
  tree tainted = int_of(std_int_type, 7);
  tainted->static_flag = 1;
  // 7 / 2 rounds up to 4. The two flags travel separately: an operand with just static_flag must
  // not make the result look overflowed through public_flag.
  tree q = int_const_binop(CEIL_DIV_EXPR, tainted, int_of(std_int_type, 2), 0);
  EXPECT_EQ(value_of(q), 4);
  EXPECT_FALSE(q->public_flag);
  EXPECT_TRUE(q->static_flag);

  // Without truncation the double word stays as computed.
  tree wide = int_const_binop(PLUS_EXPR, int_of(std_int_type, 0x7fffffff), int_of(std_int_type, 1), 1);
  // The value is +2147483648, one past the largest int. With 0 as the last argument the same sum
  // is INT32_MIN with both flags, as the first row of the table in OverflowFlagsByType has it.
  EXPECT_EQ(value_of(wide), 0x80000000LL);
  EXPECT_FALSE(wide->public_flag);
}

// Equality here is of nodes, not of values: asking twice for the same value and kind must return
// the same tree. Code that holds such a constant therefore shares it with others and must not
// change it in place.
TEST(ConstantArithmetic, SizeConstantsAreShared) {
  tree a = size_constant_of_kind(5, SIZETYPE);
  EXPECT_EQ(a, size_constant_of_kind(5, SIZETYPE));
  // The kind is part of the identity, so 5 as a SIZETYPE and 5 as a BITSIZETYPE are two nodes.
  EXPECT_NE(a, size_constant_of_kind(5, BITSIZETYPE));
  EXPECT_EQ(a->type, size_type);
  // Size arithmetic that fits comes back shared.
  EXPECT_EQ(size_binop(PLUS_EXPR, size_constant_of_kind(2, SIZETYPE),
                       size_constant_of_kind(3, SIZETYPE)),
            a);
  // The sum is 0xfffffffe, which is -2 as a signed 32-bit value. Since it is flagged, it has to be
  // a node of its own: were it the shared -2, each user of that constant would see an overflow
  // that is not theirs.
  tree flagged = int_const_binop(PLUS_EXPR, size_constant_of_kind(0x7fffffff, SIZETYPE),
                                 size_constant_of_kind(0x7fffffff, SIZETYPE), 0);
  EXPECT_TRUE(flagged->public_flag);
  EXPECT_NE(flagged, size_constant_of_kind(-2, SIZETYPE));
  // Adding to zero and multiplying by one hand back the other operand itself, so no new node
  // appears.
  EXPECT_EQ(size_binop(PLUS_EXPR, size_zero_cst, a), a);
  EXPECT_EQ(size_binop(MULT_EXPR, size_one_cst, a), a);
}

// Shared constants are found by value and type, so changing the type of one means moving it to
// another place in the table. The two halves use different values, 12345 and 54321, to keep the
// constants of the first out of the second.
TEST(ConstantArithmetic, ARetypedSizeConstantIsFiledUnderItsNewType) {
  // As set_sizetype does to the sizes of the types laid out before it.
  tree c = size_constant_in_type(12345, std_unsigned_type);
  retype_size_constant(c, size_type);
  EXPECT_EQ(c->type, size_type);
  EXPECT_EQ(size_constant_of_kind(12345, SIZETYPE), c);
  // The old place must be empty after the move: the lookup makes a new node, and the next lookup
  // finds that same one. If c were still found here, a request for std_unsigned_type would return
  // a constant of size_type.
  tree fresh = size_constant_in_type(12345, std_unsigned_type);
  EXPECT_NE(fresh, c);
  EXPECT_EQ(size_constant_in_type(12345, std_unsigned_type), fresh);
  // Where the new type has an equal constant already, that one stays the
  // shared one.
  tree other = size_constant_in_type(54321, std_unsigned_type);
  // Has to exist before the retyping below, so that the move meets an equal constant already in
  // place.
  tree shared = size_constant_of_kind(54321, SIZETYPE);
  retype_size_constant(other, size_type);
  EXPECT_EQ(size_constant_of_kind(54321, SIZETYPE), shared);
  // The constant that lost is not left under its former type either; a lookup there gives a
  // different node.
  EXPECT_NE(size_constant_in_type(54321, std_unsigned_type), other);
}

// The first call mixes a size in bytes with one in bits, the second passes a truth operation to
// the integer evaluator. Both must stop the compiler instead of yielding a number. EXPECT_DEATH
// runs the call in a child process and matches the text against its error stream.
TEST(ConstantArithmetic, SizeOperandsMustShareTheSizeType) {
  EXPECT_DEATH(size_binop(PLUS_EXPR, size_one_cst, bitsize_one_cst),
               "Internal compiler error in size_binop");
  EXPECT_DEATH(int_const_binop(TRUTH_AND_EXPR, one_cst, one_cst, 0),
               "Internal compiler error in int_const_binop");
}

// The difference takes the signed partner of the operands' type, ssize_type for size_type and
// sbitsize_type for bitsize_type, so that 3 - 5 can be -2 and not a huge size.
TEST(ConstantArithmetic, SizeDifferencesAreSigned) {
  tree d = size_diffop(size_constant_of_kind(3, SIZETYPE), size_constant_of_kind(5, SIZETYPE));
  EXPECT_EQ(d->type, ssize_type);
  EXPECT_EQ(value_of(d), -2);
  tree e = size_diffop(bitsize_unit_cst, bitsize_one_cst);
  EXPECT_EQ(e->type, sbitsize_type);
  EXPECT_EQ(value_of(e), 7);
  // Equal operands take no shortcut around the type: the zero is of ssize_type too, not of the
  // type of size_one_cst.
  tree z = size_diffop(size_one_cst, size_one_cst);
  EXPECT_EQ(value_of(z), 0);
  EXPECT_EQ(z->type, ssize_type);
}

// Converting to a narrower or differently signed type keeps the low bits: 300 is 256 + 44, so both
// char types get 44. The flags depend on the target: a signed type that can't hold the value gets
// both, an unsigned one gets none, as -1 to 0xffffffff shows.
TEST(ConstantConversion, IntegerToIntegerTypes) {
  struct {
    tree *from;
    int64_t value;
    tree *to;
    flags result;
  } cases[] = {
      {&std_int_type, 300, &std_unsigned_char_type, {44, false, false}},
      {&std_int_type, 300, &std_signed_char_type, {44, true, true}},
      {&std_int_type, -1, &std_unsigned_type, {0xffffffff, false, false}},
      {&std_unsigned_type, 0xffffffff, &std_int_type, {-1, true, true}},
      {&std_unsigned_long_long_type, -1, &std_long_long_type, {-1, true, true}},
      {&std_int_type, -1, &std_long_long_type, {-1, false, false}},
  };
  for (auto &c : cases) {
    tree operand = int_of(*c.from, c.value);
    // The conversion is built unfolded, because fold_constant_conversion takes the conversion node
    // together with its constant operand and works out the result from the two.
    tree conversion = build_unary_expr(NOP_EXPR, *c.to, operand);
    tree t = fold_constant_conversion(conversion, operand);
    ASSERT_EQ(t->code, INTEGER_CST);
    EXPECT_EQ(t->type, *c.to);
    flags f = flags_of(t);
    EXPECT_EQ(f.value, c.result.value) << c.value;
    EXPECT_EQ(f.overflow, c.result.overflow) << c.value;
    EXPECT_EQ(f.constant_overflow, c.result.constant_overflow) << c.value;
  }
  // Small values in a size type come from the shared table.
  tree nine = int_of(std_int_type, 9);
  EXPECT_EQ(fold_constant_conversion(build_unary_expr(NOP_EXPR, size_type, nine), nine),
            size_constant_of_kind(9, SIZETYPE));
  // Wider than the double word: left alone.
  tree wide = build_unary_expr(NOP_EXPR, std_signed_ti_type, nine);
  // The same conversion node comes back, so a caller can't assume that the result is a constant.
  EXPECT_EQ(fold_constant_conversion(wide, nine), wide);
}

// fit_constant_to_type changes the constant it is given and returns nonzero for an overflow. 0x1ff
// keeps its low eight bits, 0xff, which read as -1 in signed char and are reported; in unsigned
// char they read as 255 and are not, although bits were lost there as well.
TEST(ConstantConversion, FittingToTheType) {
  tree t = int_of(std_signed_char_type, 0x1ff);
  EXPECT_NE(fit_constant_to_type(t, 0), 0);
  EXPECT_EQ(value_of(t), -1);
  tree u = int_of(std_unsigned_char_type, 0x1ff);
  EXPECT_EQ(fit_constant_to_type(u, 0), 0);
  EXPECT_EQ(value_of(u), 0xff);
  tree p = int_of(std_void_ptr_type, 0x100000001LL);
  EXPECT_EQ(fit_constant_to_type(p, 0), 0);   // pointers are 32 bits
  EXPECT_EQ(value_of(p), 1);
  // The result shows a width of 36 bits: bit 35 is the sign, so 2^35 turns into -2^35 and is
  // reported.
  tree b = int_of(bitsize_type, int64_t(1) << 35);
  EXPECT_NE(fit_constant_to_type(b, 0), 0);   // size types sign-extend
  EXPECT_EQ(value_of(b), -(int64_t(1) << 35));
}

// Reads a decimal text into a real value. The value starts zeroed, so whatever part of it asctoe
// does not write is zero and not indeterminate.
real_value real_of(const char *text) {
  real_value r{};
  asctoe(text, r.ext, 80);
  return r;
}

TEST(ConstantConversion, RealConstants) {
  tree d = make_real_cst(std_double_type, real_of("3.9"));
  // Truncation drops the fraction, 3.9 to 3, and that loss is no overflow. 1e10 below is beyond
  // the int maximum of 2147483647 and therefore is one.
  tree to_int = fold_constant_conversion(build_unary_expr(FIX_TRUNC_EXPR, std_int_type, d), d);
  EXPECT_EQ(value_of(to_int), 3);
  EXPECT_FALSE(to_int->public_flag);

  tree big = make_real_cst(std_double_type, real_of("1e10"));
  EXPECT_TRUE(fold_constant_conversion(build_unary_expr(FIX_TRUNC_EXPR, std_int_type, big), big)
                  ->public_flag);

  // The NaN is put together by hand: the largest exponent, 0x7fff, over a nonzero significand
  // word.
  real_value nan_value{};
  nan_value.ext[4] = 0xc000;
  nan_value.ext[5] = 0x7fff;
  tree nan = make_real_cst(std_double_type, nan_value);
  // A NaN has no integer value, so the result is 0 with the overflow flag; without the flag it
  // would pass for a real zero.
  tree nan_int = fold_constant_conversion(build_unary_expr(FIX_TRUNC_EXPR, std_int_type, nan), nan);
  EXPECT_EQ(value_of(nan_int), 0);
  EXPECT_TRUE(nan_int->public_flag);

  // A NaN is not rounded; the operand itself is left as it was.
  tree nan_float = fold_constant_conversion(build_unary_expr(NOP_EXPR, std_float_type, nan), nan);
  EXPECT_EQ(nan_float->type, std_float_type);
  // The new type belongs to a new node. Had the operand been retyped in place, other users of this
  // constant would find a float where they put a double.
  EXPECT_EQ(nan->type, std_double_type);

  // And a NaN operand of an operation is the result.
  tree one = make_real_cst(std_double_type, real_of("1"));
  EXPECT_EQ(const_binop(PLUS_EXPR, nan, one, 0), nan);
  tree sum = const_binop(PLUS_EXPR, one, one, 0);
  EXPECT_TRUE(real_two_cst_p(sum));

  tree from_int = make_real_from_int_cst(std_float_type, int_of(std_int_type, 7));
  EXPECT_EQ(real_compare_values(real_cst_value(from_int), real_of("7")), 0);
  // The operand's type decides how its bits are read: taken as signed, 0xffffffff would become
  // -1.0.
  tree from_unsigned = make_real_from_int_cst(std_double_type, int_of(std_unsigned_type, 0xffffffff));
  EXPECT_EQ(real_compare_values(real_cst_value(from_unsigned), real_of("4294967295")), 0);
}

// (1 + 2i) * (3 + 4i) is (3 - 8) + (4 + 6)i = -5 + 10i. Dividing by 3 + 4i multiplies by 3 - 4i
// and divides by 25: 25 / 25 + (50 / 25)i = 1 + 2i, the first factor again. The parts are
// integers, so the example is chosen to divide evenly.
TEST(ConstantArithmetic, ComplexConstants) {
  tree type = std_complex_int_type;
  tree a = make_complex_cst(type, int_of(std_int_type, 1), int_of(std_int_type, 2));
  tree b = make_complex_cst(type, int_of(std_int_type, 3), int_of(std_int_type, 4));
  tree p = const_binop(MULT_EXPR, a, b, 0);
  EXPECT_EQ(value_of(complex_real(p)), -5);
  EXPECT_EQ(value_of(complex_imag(p)), 10);
  tree q = const_binop(RDIV_EXPR, p, b, 0);
  EXPECT_EQ(value_of(complex_real(q)), 1);
  EXPECT_EQ(value_of(complex_imag(q)), 2);
  EXPECT_EQ(q->type, type);
}

}  // namespace
