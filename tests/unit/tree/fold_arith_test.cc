// Folding of conversions, unary and arithmetic codes, and the pushing of
// constants through products and quotients.
#include "tests/unit/tree/fold_fixture.h"

namespace {

using FoldArith = FoldTest;

// Shorthand for a constant of type int, which show prints as a bare number; constants of other
// types carry their type, as in 250:uchar.
tree n(int64_t v) { return int_of(std_int_type, v); }

// A pair of conversions may shrink to one, or none, when the middle type loses nothing. Through
// char, 300 becomes 44, so that pair must stay, and double through float stays because it rounds.
TEST_F(FoldArith, DoubleConversions) {
  tree x = variable("x"), d = variable("d", std_double_type), f = variable("f", std_float_type);
  // The middle type narrower than both ends keeps both conversions.
  EXPECT_EQ(show(cast(std_int_type, cast(std_char_type, x))), "(nop_expr:int (nop_expr:char x))");
  EXPECT_EQ(show(cast(std_int_type, cast(std_long_type, x))), "x");
  EXPECT_EQ(show(cast(std_double_type, cast(std_float_type, d))),
            "(nop_expr:double (nop_expr:float d))");
  // Each float is exactly a double, so going there and back changes nothing.
  EXPECT_EQ(show(cast(std_float_type, cast(std_double_type, f))), "f");
  // A sign extension of a zero extension is one zero extension.
  tree c = variable("c", std_unsigned_char_type);
  // The value is 0 to 255 and never negative as a short, so the second step, a sign extension,
  // adds zeros just as the first does.
  EXPECT_EQ(show(cast(std_long_long_type, cast(std_short_type, c))), "(nop_expr:llong c)");
}

// The value of x = 300 is known, so its conversion can be done at once, 300 - 256 = 44, while the
// assignment stays as the first operand of a comma for its effect.
TEST_F(FoldArith, ConversionOfAConstantAssignment) {
  tree x = variable("x");
  tree assign = build(MODIFY_EXPR, std_int_type, x, int_of(std_int_type, 300));
  EXPECT_EQ(show(cast(std_unsigned_char_type, assign)),
            "(compound_expr (modify_expr x 300) 44:uchar)");
  // Not through a bit-field, whose stored value is truncated.
  tree f = field("f", std_int_type, 3);
  // The field is three bits wide: storing 300 keeps 300 mod 8 = 4, and 4 is the value of the
  // assignment. Folding to 44 as above would be wrong.
  tree rec = record_of({f});
  tree ref = build(COMPONENT_REF, std_int_type, variable("s", rec), f);
  tree into_field = build(MODIFY_EXPR, std_int_type, ref, int_of(std_int_type, 300));
  EXPECT_EQ(cast(std_unsigned_char_type, into_field)->code, NOP_EXPR);
}

TEST_F(FoldArith, Negation) {
  tree a = variable("a"), b = variable("b");
  // Swapping the operands is exact for int but not for double: with da equal to db the difference
  // is +0 and its negation -0, while db - da is +0. Hence the swap waits for unsafe_math_flag.
  EXPECT_EQ(show(fold1(NEGATE_EXPR, std_int_type, build(MINUS_EXPR, std_int_type, a, b))),
            "(minus_expr b a)");
  tree da = variable("da", std_double_type), db = variable("db", std_double_type);
  tree ddiff = build(MINUS_EXPR, std_double_type, da, db);
  EXPECT_EQ(fold1(NEGATE_EXPR, std_double_type, ddiff)->code, NEGATE_EXPR);
  unsafe_math_flag = 1;
  EXPECT_EQ(show(fold1(NEGATE_EXPR, std_double_type, ddiff)), "(minus_expr db da)");

  // -(c ? 1 : x) is c ? -1 : -x.
  // (Without unsafe math the condition cannot be inverted, so the arms
  // stay where they are.)
  unsafe_math_flag = 0;
  // The condition compares doubles, and the opposite of < is not >= once a NaN takes part; this is
  // why it can't be inverted.
  tree c = build(LT_EXPR, std_int_type, da, db);
  tree cond = build(COND_EXPR, std_int_type, c, one_cst, variable("x"));
  EXPECT_EQ(show(fold1(NEGATE_EXPR, std_int_type, cond)),
            "(cond_expr (lt_expr da db) -1 (negate_expr x))");
}

// 2^31 does not fit in an int, so both the negation and the absolute value of -2^31 wrap back to
// -2^31. The two flags are what tells this from a proper result.
TEST_F(FoldArith, NegationAndAbsoluteValueOfTheMinimum) {
  tree min = int_of(std_int_type, INT32_MIN);
  for (tree_code code : {NEGATE_EXPR, ABS_EXPR}) {
    tree r = fold1(code, std_int_type, min);
    EXPECT_EQ(value_of(r), INT32_MIN) << tree_code_name[code];
    EXPECT_TRUE(tree_overflow_p(r) && tree_constant_overflow_p(r)) << tree_code_name[code];
  }
  tree r = fold1(ABS_EXPR, std_int_type, int_of(std_int_type, -5));
  EXPECT_EQ(value_of(r), 5);
  EXPECT_FALSE(tree_overflow_p(r));
  // The complement is cut to the type: ~5 is -6 as an int, but 0xfa = 250 in unsigned char.
  EXPECT_EQ(show(fold1(BIT_NOT_EXPR, std_unsigned_char_type, int_of(std_unsigned_char_type, 5))),
            "250:uchar");
}

// A comma whose left side has no effect folds to its right side, wrapped in a conversion when that
// is a constant 0.
TEST_F(FoldArith, CommaExpressions) {
  tree a = variable("a");
  tree comma = build(COMPOUND_EXPR, std_int_type, a, zero_cst);
  // (a, 0) is not a null pointer constant.
  EXPECT_EQ(show(fold(comma)), "(nop_expr:int 0)");
  pedantic_mode = 1;
  // Node equality: in pedantic mode the comma is returned untouched.
  EXPECT_EQ(fold(comma), comma);
  pedantic_mode = 0;
  tree with_effect = build(COMPOUND_EXPR, std_int_type, call_of("g"), one_cst);
  // The call may have effects, so dropping it would lose them even though the value is known to be
  // 1.
  EXPECT_EQ(fold(with_effect), with_effect);
}

// Covers codes with small rules of their own: an enumerator, a member picked out of a constructor,
// the parts of a complex value, and a cleanup point.
TEST_F(FoldArith, OtherCodes) {
  tree x = variable("x");
  // An enumerator folds to its value.
  tree cd = build_decl_node(CONST_DECL, identifier_from_string("RED"), std_int_type);
  decl_initial(cd) = n(3);
  EXPECT_EQ(show(fold(cd)), "3");
  // A member of a constructor.
  tree f = field("f", std_int_type), g = field("g", std_int_type);
  tree rec = record_of({f, g});
  // The list pairs each field with its value. The fold has to look for g, the second entry, and
  // return 2; taking the first entry would give 1.
  tree elements = tree_list_cons(f, n(1), tree_list_cons(g, n(2), nullptr));
  tree init = build(CONSTRUCTOR, rec, tree(nullptr), elements);
  EXPECT_EQ(show(fold(build(COMPONENT_REF, std_int_type, init, g))), "2");
  // Complex values: parts, conjugates and constants.
  tree z = variable("z", std_complex_int_type);
  tree parts = build(COMPLEX_EXPR, std_complex_int_type, x, n(4));
  // x comes back inside a non_lvalue_expr because a folded part must not become something that can
  // be assigned to. The constant 4 needs no such wrapper.
  EXPECT_EQ(show(fold1(REALPART_EXPR, std_int_type, parts)), "(non_lvalue_expr x)");
  EXPECT_EQ(show(fold1(IMAGPART_EXPR, std_int_type, parts)), "4");
  // A value that is not complex has an imaginary part of 0.
  EXPECT_EQ(show(fold1(IMAGPART_EXPR, std_int_type, x)), "0");
  EXPECT_EQ(show(fold1(CONJ_EXPR, std_complex_int_type, parts)), "(complex_expr x -4)");
  tree constant = fold2(COMPLEX_EXPR, std_complex_int_type, n(1), n(2));
  ASSERT_EQ(constant->code, COMPLEX_CST);
  // With both parts constant the pair is one COMPLEX_CST, and its conjugate is worked out at once:
  // 1 + 2i to 1 - 2i.
  EXPECT_EQ(value_of(complex_imag(fold1(CONJ_EXPR, std_complex_int_type, constant))), -2);
  EXPECT_EQ(show(fold1(CONJ_EXPR, std_complex_int_type, fold1(CONJ_EXPR, std_complex_int_type, z))),
            "z");
  // A cleanup point around an expression without cleanups goes away.
  tree sum = build(PLUS_EXPR, std_int_type, x, n(1));
  EXPECT_EQ(fold1(CLEANUP_POINT_EXPR, std_int_type, sum), sum);
}

// Constants are gathered across nested sums: x - 3 + 5 becomes x + 2. Masks of the same operand
// with no bit in common merge, 0xf0 and 0x0f to 255, but those of x and y stay apart. 12a + 4b
// becomes (3a + b) * 4, whereas 12a + 6b stays as it is, so one factor dividing the other is not
// enough by itself.
TEST_F(FoldArith, AdditionAndAssociation) {
  tree x = variable("x"), y = variable("y"), a = variable("a"), b = variable("b");
  // The helpers fold at each step, so an outer call receives operands that are already simplified,
  // as it would when a whole expression is folded from the inside out.
  auto plus = [](tree l, tree r) { return fold2(PLUS_EXPR, std_int_type, l, r); };
  auto minus = [](tree l, tree r) { return fold2(MINUS_EXPR, std_int_type, l, r); };
  auto mult = [](tree l, tree r) { return fold2(MULT_EXPR, std_int_type, l, r); };
  auto and_ = [](tree l, int64_t m) {
    return fold2(BIT_AND_EXPR, std_int_type, l, int_of(std_int_type, m));
  };
  struct {
    tree folded;
    const char *expected;
  } cases[] = {
      {plus(x, zero_cst), "(non_lvalue_expr x)"},
      {plus(plus(x, n(3)), n(5)), "(plus_expr x 8)"},
      {plus(minus(x, n(3)), n(5)), "(plus_expr x 2)"},
      {minus(plus(x, n(3)), n(5)), "(minus_expr x 2)"},
      {plus(and_(x, 0xf0), and_(x, 0x0f)), "(bit_and_expr x 255)"},
      {plus(and_(x, 0xf0), and_(y, 0x0f)), "(plus_expr (bit_and_expr x 240) (bit_and_expr y 15))"},
      {plus(mult(a, n(4)), mult(b, n(4))), "(mult_expr (plus_expr a b) 4)"},
      {plus(mult(a, n(12)), mult(b, n(4))), "(mult_expr (plus_expr (mult_expr a 3) b) 4)"},
      {plus(mult(a, n(12)), mult(b, n(6))), "(plus_expr (mult_expr a 12) (mult_expr b 6))"},
      {minus(x, x), "0"},
      {minus(mult(a, n(3)), mult(b, n(3))), "(mult_expr (minus_expr a b) 3)"},
  };
  for (auto &c : cases) EXPECT_EQ(show(c.folded), c.expected);

  tree d = variable("d", std_double_type);
  // For an infinity or a NaN, d - d is a NaN, so it can't become 0 as x - x does for int.
  EXPECT_EQ(fold2(MINUS_EXPR, std_double_type, d, d)->code, MINUS_EXPR);
  // If d is -0, adding +0 gives +0, so this sum is not simply d. Adding -0, as below, returns each
  // d unchanged and can go.
  EXPECT_EQ(fold2(PLUS_EXPR, std_double_type, d, real_of(std_double_type, "0"))->code, PLUS_EXPR);
  tree minus_zero = make_real_cst(std_double_type, real_negate(real_from_string("0", type_mode(std_double_type))));
  EXPECT_EQ(show(fold2(PLUS_EXPR, std_double_type, d, minus_zero)),
            "(non_lvalue_expr d)");
}

// Two shifts of one value in opposite directions whose counts add up to the width are a rotation:
// 3 + 29 = 32. A plus serves as well as an or, because the shifted parts share no bits.
TEST_F(FoldArith, Rotates) {
  tree u = variable("u", std_unsigned_type), i = variable("i");
  auto rotate_of = [](tree x) {
    tree type = x->type;
    return fold2(PLUS_EXPR, type, fold2(LSHIFT_EXPR, type, x, int_of(std_int_type, 3)),
                 fold2(RSHIFT_EXPR, type, x, int_of(std_int_type, 29)));
  };
  EXPECT_EQ(show(rotate_of(u)), "(lrotate_expr u 3)");
  // i is signed, so its right shift fills with copies of the sign and the two halves may overlap;
  // the sum must stay.
  EXPECT_EQ(rotate_of(i)->code, PLUS_EXPR);
  // x << n | x >> (32 - n).
  tree n = variable("n");
  // From here n is the local variable tree, which hides the helper n; constants in this part are
  // therefore written with int_of.
  tree left = build(LSHIFT_EXPR, std_unsigned_type, u, n);
  tree right = build(RSHIFT_EXPR, std_unsigned_type, u,
                     build(MINUS_EXPR, std_int_type, int_of(std_int_type, 32), n));
  EXPECT_EQ(show(fold2(BIT_IOR_EXPR, std_unsigned_type, left, right)), "(lrotate_expr u n)");
  // The order of the two shifts makes no difference. The direction of the rotation follows the
  // shift whose count is plain n, so the next pair, shifting right by n, gives a right rotation.
  EXPECT_EQ(show(fold2(BIT_IOR_EXPR, std_unsigned_type, right, left)), "(lrotate_expr u n)");
  tree right_n = build(RSHIFT_EXPR, std_unsigned_type, u, n);
  tree left_rest = build(LSHIFT_EXPR, std_unsigned_type, u,
                         build(MINUS_EXPR, std_int_type, int_of(std_int_type, 32), n));
  EXPECT_EQ(show(fold2(BIT_IOR_EXPR, std_unsigned_type, right_n, left_rest)), "(rrotate_expr u n)");

  // A left rotation by a constant is rewritten as a right one by the rest of the width, 32 - 5 =
  // 27.
  EXPECT_EQ(show(fold2(LROTATE_EXPR, std_unsigned_type, u, int_of(std_int_type, 5))),
            "(rrotate_expr u 27)");
  // A negative count is left as written; it is not turned into a shift the other way.
  EXPECT_EQ(show(fold2(LSHIFT_EXPR, std_int_type, i, int_of(std_int_type, -1))),
            "(lshift_expr i -1)");
  EXPECT_EQ(value_of(fold2(LROTATE_EXPR, std_unsigned_type, int_of(std_unsigned_type, 0x80000001),
                           int_of(std_int_type, 1))),
            3);
}

// Signed products may be taken apart because their overflow is undefined: x * 8 / 4 is x * 2. A
// sum moves through a division only if each term divides: (x * 8 + 2) / 4 stays, for at x = -1 it
// is -6 / 4 = -1, while x * 2 + 0 would give -2. Unsigned products wrap: with u = 0x20000000, u *
// 8 is 0 and so is the quotient, but u * 2 is 0x40000000.
TEST_F(FoldArith, ProductsAndQuotients) {
  tree x = variable("x"), y = variable("y"), u = variable("u", std_unsigned_type);
  auto un = [](int64_t v) { return int_of(std_unsigned_type, v); };
  // The left operand sets the type of the whole, so the constant beside u has to come from un, not
  // from n.
  auto bin = [](tree_code code, tree l, tree r) { return fold2(code, l->type, l, r); };
  struct {
    tree folded;
    const char *expected;
  } cases[] = {
      {bin(TRUNC_DIV_EXPR, bin(MULT_EXPR, x, n(8)), n(4)), "(mult_expr x 2)"},
      {bin(TRUNC_DIV_EXPR, bin(MULT_EXPR, x, n(4)), n(8)), "(trunc_div_expr x 2)"},
      {bin(TRUNC_DIV_EXPR, bin(PLUS_EXPR, bin(MULT_EXPR, x, n(8)), n(16)), n(4)),
       "(plus_expr (mult_expr x 2) 4)"},
      {bin(TRUNC_DIV_EXPR, bin(PLUS_EXPR, bin(MULT_EXPR, x, n(8)), n(2)), n(4)),
       "(trunc_div_expr (plus_expr (mult_expr x 8) 2) 4)"},
      {bin(TRUNC_DIV_EXPR,
           build(PLUS_EXPR, std_int_type, bin(MULT_EXPR, x, n(4)), bin(MULT_EXPR, y, n(2))), n(4)),
       "(trunc_div_expr (plus_expr (mult_expr x 4) (mult_expr y 2)) 4)"},
      {bin(MULT_EXPR, bin(PLUS_EXPR, x, n(3)), n(4)), "(plus_expr (mult_expr x 4) 12)"},
      {bin(TRUNC_DIV_EXPR, bin(LSHIFT_EXPR, x, n(3)), n(8)), "(non_lvalue_expr x)"},
      {bin(TRUNC_MOD_EXPR, bin(MULT_EXPR, x, n(8)), n(4)), "0"},
      // Unsigned products may have wrapped: nothing moves.
      {bin(TRUNC_DIV_EXPR, bin(MULT_EXPR, u, un(8)), un(4)),
       "(trunc_div_expr (mult_expr u 8:unsigned) 4:unsigned)"},
      {bin(TRUNC_DIV_EXPR, bin(PLUS_EXPR, bin(MULT_EXPR, u, un(8)), un(16)), un(4)),
       "(trunc_div_expr (plus_expr (mult_expr u 8:unsigned) 16:unsigned) 4:unsigned)"},
      // Division and remainder by zero are left for run time.
      {bin(TRUNC_DIV_EXPR, x, n(0)), "(trunc_div_expr x 0)"},
      {bin(TRUNC_MOD_EXPR, x, n(0)), "(trunc_mod_expr x 0)"},
      {bin(TRUNC_MOD_EXPR, x, n(1)), "0"},
      {bin(MULT_EXPR, x, fold2(LSHIFT_EXPR, std_int_type, one_cst, y)), "(lshift_expr x y)"},
  };
  for (auto &c : cases) EXPECT_EQ(show(c.folded), c.expected);
}

// d * 2 becomes d + d, which uses the operand twice. It needs a save_expr to be evaluated once,
// and the test sees that only after enter_function; before it the product stays.
TEST_F(FoldArith, RealProductsAndQuotients) {
  tree d = variable("d", std_double_type);
  auto two = real_of(std_double_type, "2");
  EXPECT_EQ(fold2(MULT_EXPR, std_double_type, d, two)->code, MULT_EXPR);   // at file scope
  enter_function();
  tree twice = fold2(MULT_EXPR, std_double_type, d, two);
  ASSERT_EQ(twice->code, PLUS_EXPR);
  // Both operands are one and the same node, which is what makes them share a single evaluation.
  EXPECT_EQ(tree_operand(twice, 0), tree_operand(twice, 1));
  EXPECT_EQ(show(twice), "(plus_expr (save_expr d) (save_expr d))");

  // Dividing by 4 equals multiplying by 0.25 exactly, whereas 1/3 has no exact double, so dividing
  // by 3 keeps the division.
  EXPECT_EQ(show(fold2(RDIV_EXPR, std_double_type, d, real_of(std_double_type, "4"))),
            "(mult_expr d 2.5e-1)");
  EXPECT_EQ(fold2(RDIV_EXPR, std_double_type, d, real_of(std_double_type, "3"))->code, RDIV_EXPR);
  // Even the exact reciprocal waits for optimisation. The level stays 0 for the last check, so
  // unsafe_math_flag is enough by itself to allow the inexact one.
  opt_level = 0;
  EXPECT_EQ(fold2(RDIV_EXPR, std_double_type, d, real_of(std_double_type, "4"))->code, RDIV_EXPR);
  unsafe_math_flag = 1;
  EXPECT_EQ(fold2(RDIV_EXPR, std_double_type, d, real_of(std_double_type, "3"))->code, MULT_EXPR);
}

// A mask matters only for bits the operand can have. c has eight, all kept by 0x1ff, so the mask
// goes; 0x377 clears bits 3 and 7 and has to stay.
TEST_F(FoldArith, BitOperations) {
  tree x = variable("x"), c = variable("c", std_unsigned_char_type);
  tree wide_c = build_unary_expr(NOP_EXPR, std_int_type, c);
  EXPECT_EQ(show(fold2(BIT_AND_EXPR, std_int_type, wide_c, n(0x1ff))), "(nop_expr:int c)");
  EXPECT_EQ(fold2(BIT_AND_EXPR, std_int_type, wide_c, n(0x377))->code, BIT_AND_EXPR);
  EXPECT_EQ(show(fold2(BIT_IOR_EXPR, std_int_type, x, minus_one_cst)), "-1");
  EXPECT_EQ(show(fold2(BIT_XOR_EXPR, std_int_type, x, minus_one_cst)), "(bit_not_expr x)");
  tree nx = build_unary_expr(BIT_NOT_EXPR, std_int_type, x);
  tree ny = build_unary_expr(BIT_NOT_EXPR, std_int_type, variable("y"));
  // ~x & ~y becomes ~(x | y), with one complement in place of two.
  EXPECT_EQ(show(fold2(BIT_AND_EXPR, std_int_type, nx, ny)),
            "(bit_not_expr (bit_ior_expr x y))");
  // x & ~c with c constant, and ~0 & ~x.
  EXPECT_EQ(show(fold2(BIT_ANDTC_EXPR, std_int_type, x, n(0xf))), "(bit_andtc_expr x 15)");
  // -1 & ~x is just ~x, since the left side has all bits set.
  EXPECT_EQ(show(fold2(BIT_ANDTC_EXPR, std_int_type, minus_one_cst, x)),
            "(non_lvalue_expr (bit_not_expr x))");
  EXPECT_EQ(value_of(fold2(BIT_ANDTC_EXPR, std_int_type, n(0xff), n(0xf))), 0xf0);
}

// A comparison is worth 1 or 0, so a + (x < y) turns into a choice between a + 1 and a + 0, and
// the second folds to a.
TEST_F(FoldArith, OperationsDistributeOverConditionals) {
  tree a = variable("a"), x = variable("x"), y = variable("y"), b = variable("b");
  tree test = build(LT_EXPR, std_int_type, x, y);
  EXPECT_EQ(show(fold2(PLUS_EXPR, std_int_type, a, test)),
            "(cond_expr (lt_expr x y) (plus_expr a 1) (non_lvalue_expr a))");

  // An operand that is not a plain variable is evaluated once.
  enter_function();
  // The product would appear in both arms, so it goes into a save_expr. The compound_expr
  // evaluates it before the condition is tested; otherwise its first evaluation would sit inside
  // one arm.
  tree product = build(MULT_EXPR, std_int_type, a, x);
  tree cond = build(COND_EXPR, std_int_type, build(NE_EXPR, std_int_type, b, zero_cst), one_cst,
                    int_of(std_int_type, 2));
  EXPECT_EQ(show(fold2(PLUS_EXPR, std_int_type, product, cond)),
            "(compound_expr (convert_expr:void (save_expr (mult_expr a x))) "
            "(cond_expr (ne_expr b 0) (plus_expr (save_expr (mult_expr a x)) 1) "
            "(plus_expr (save_expr (mult_expr a x)) 2)))");
}

// The comparison is moved from the minimum or maximum to x, or decided at once. MAX (x, 0) is 0
// just when x <= 0; it is at least 0, so it can't equal -1 and is greater than -1 for each x.
TEST_F(FoldArith, MinAndMaxComparisons) {
  tree x = variable("x");
  tree max0 = build(MAX_EXPR, std_int_type, x, zero_cst);
  tree min5 = build(MIN_EXPR, std_int_type, x, n(5));
  tree min0 = build(MIN_EXPR, std_int_type, x, zero_cst);
  struct {
    tree folded;
    const char *expected;
  } cases[] = {
      {fold2(EQ_EXPR, std_int_type, max0, zero_cst), "(le_expr x 0)"},
      {fold2(EQ_EXPR, std_int_type, max0, n(-1)), "0"},
      {fold2(GT_EXPR, std_int_type, min5, n(5)), "0"},
      {fold2(GT_EXPR, std_int_type, max0, n(-1)), "1"},
      {fold2(NE_EXPR, std_int_type, max0, zero_cst), "(gt_expr x 0)"},
  };
  for (auto &c : cases) EXPECT_EQ(show(c.folded), c.expected);
  // MIN (x, 0) >= 0 is x >= 0 || 0, which is x >= 0.
  tree ge = fold2(GE_EXPR, std_int_type, min0, zero_cst);
  // The fold may leave conversions of the same mode around its result; they are stripped so that
  // the text shows just the comparison.
  EXPECT_EQ(show(strip_same_mode_conversions(ge)), "(ge_expr x 0)");
  // The operand is kept for its side effects.
  tree effect = build(MAX_EXPR, std_int_type, call_of("g"), zero_cst);
  // The answer is 0 whatever g returns, but the call must still happen, so it stays as the left
  // side of a comma.
  EXPECT_EQ(show(fold2(EQ_EXPR, std_int_type, effect, n(-1))),
            "(compound_expr (call_expr (addr_expr g) null) 0)");
}

// A true answer needs proof from the shape of the expression. The remainder takes the sign of the
// dividend, -3 % 4 = -3, so x % 4 proves nothing while the remainder of an absolute value does. A
// maximum needs one side that is not negative, but a minimum with 4 can still be negative through
// x.
TEST_F(FoldArith, KnownNonNegative) {
  tree x = variable("x");
  EXPECT_FALSE(expr_known_nonnegative_p(build(TRUNC_MOD_EXPR, std_int_type, x, n(4))));
  tree abs = build_unary_expr(ABS_EXPR, std_int_type, x);
  EXPECT_TRUE(expr_known_nonnegative_p(build(TRUNC_MOD_EXPR, std_int_type, abs, n(4))));
  EXPECT_TRUE(expr_known_nonnegative_p(build(LT_EXPR, std_int_type, x, n(4))));
  EXPECT_TRUE(expr_known_nonnegative_p(build(MAX_EXPR, std_int_type, x, n(4))));
  EXPECT_FALSE(expr_known_nonnegative_p(build(MIN_EXPR, std_int_type, x, n(4))));
  EXPECT_FALSE(expr_known_nonnegative_p(n(-1)));
}

}  // namespace

namespace {

// Rules that would change the value where a conversion of the same mode
// changed the signedness, or where unsigned arithmetic wraps.
TEST_F(FoldArith, SignednessAndWrapAroundAreKept) {
  tree x = variable("x"), u = variable("u", std_unsigned_type);
  tree sc = variable("sc", std_signed_char_type);
  auto un = [](int64_t v) { return int_of(std_unsigned_type, v); };
  // -(-sc) seen through (unsigned char) keeps the type unsigned char.
  tree inner = build_unary_expr(NEGATE_EXPR, std_signed_char_type, sc);
  // For sc = -1 the value is 255. If the two negations vanished together with the conversion, the
  // result would be sc itself, -1 in signed char.
  tree r = fold1(NEGATE_EXPR, std_unsigned_char_type,
                 build_unary_expr(NOP_EXPR, std_unsigned_char_type, inner));
  EXPECT_EQ(r->type, std_unsigned_char_type);
  EXPECT_EQ(show(r), "(nop_expr:uchar sc)");

  // Values where the shorter form would differ: 16 * 0xfffffffb wraps to 4294967216, and u =
  // 0xffffffff divided by that is 1, not 0. With x = 8, rounding up by 7 and then by -2 gives 2
  // and -1, but by -14 at once gives 0. With u = 16843010, u * 255 wraps to 254, which leaves 4
  // when divided by 5.
  struct {
    tree folded;
    const char *expected;
  } cases[] = {
      // A signed minimum converted to unsigned is no link of an unsigned chain.
      {fold2(MIN_EXPR, std_unsigned_type, u,
             build_unary_expr(NOP_EXPR, std_unsigned_type, build(MIN_EXPR, std_int_type, x, n(-5)))),
       "(min_expr u (nop_expr:unsigned (min_expr x -5)))"},
      // 16 * 0xfffffffb wraps: two divisions stay two.
      {fold2(TRUNC_DIV_EXPR, std_unsigned_type, build(TRUNC_DIV_EXPR, std_unsigned_type, u, un(16)),
             un(0xfffffffb)),
       "(trunc_div_expr (trunc_div_expr u 16:unsigned) 4294967291:unsigned)"},
      {fold2(TRUNC_DIV_EXPR, std_int_type, build(TRUNC_DIV_EXPR, std_int_type, x, n(16)), n(4)),
       "(trunc_div_expr x 64)"},
      {fold2(CEIL_DIV_EXPR, std_int_type, build(CEIL_DIV_EXPR, std_int_type, x, n(7)), n(-2)),
       "(ceil_div_expr (ceil_div_expr x 7) -2)"},
      // u * 255 need not stay a multiple of 5 once it wraps; of 4 it does.
      {fold2(TRUNC_MOD_EXPR, std_unsigned_type, build(MULT_EXPR, std_unsigned_type, u, un(255)),
             un(5)),
       "(trunc_mod_expr (mult_expr u 255:unsigned) 5:unsigned)"},
      {fold2(TRUNC_MOD_EXPR, std_unsigned_type, build(MULT_EXPR, std_unsigned_type, u, un(8)), un(4)),
       "0:unsigned"},
      // |x + 1| * -4 is not |x * -4 - 4|; -(u / 2) / 3 wraps.
      {fold2(MULT_EXPR, std_int_type,
             build_unary_expr(ABS_EXPR, std_int_type, build(PLUS_EXPR, std_int_type, x, one_cst)),
             n(-4)),
       "(mult_expr (abs_expr (plus_expr x 1)) -4)"},
      {fold2(TRUNC_DIV_EXPR, std_unsigned_type,
             build_unary_expr(NEGATE_EXPR, std_unsigned_type,
                              build(TRUNC_DIV_EXPR, std_unsigned_type, u, un(2))),
             un(3)),
       "(trunc_div_expr (negate_expr (trunc_div_expr u 2:unsigned)) 3:unsigned)"},
      // MIN (x, 31) * 5: x * 5 may overflow where x does not matter.
      {fold2(MULT_EXPR, std_int_type, build(MIN_EXPR, std_int_type, x, n(31)), n(5)),
       "(mult_expr (min_expr x 31) 5)"},
      {fold2(TRUNC_DIV_EXPR, std_int_type,
             build(MIN_EXPR, std_int_type, build(MULT_EXPR, std_int_type, x, n(10)), n(30)), n(5)),
       "(min_expr (mult_expr x 2) 6)"},
      // (unsigned) (x / 3) / 4 is an unsigned division of a signed quotient.
      {fold2(TRUNC_DIV_EXPR, std_unsigned_type,
             build_unary_expr(NOP_EXPR, std_unsigned_type, build(TRUNC_DIV_EXPR, std_int_type, x, n(3))),
             un(4)),
       "(trunc_div_expr (nop_expr:unsigned (trunc_div_expr x 3)) 4:unsigned)"},
  };
  // More such values from the table: at x = 0, |x + 1| * -4 is -4, but |x * -4 - 4| is 4. At u =
  // 2, -(u / 2) is 0xffffffff and a third of it 0x55555555, while u divided by -6 taken as
  // unsigned is 0. At x = -3, (unsigned) (x / 3) / 4 is 0x3fffffff, while x / 12 is 0.
  for (auto &c : cases) EXPECT_EQ(show(c.folded), c.expected);

  // A truncation keeps no multiple; a wrapping product only of powers of two.
  tree product3 = build(MULT_EXPR, std_int_type, x, n(3));
  EXPECT_TRUE(known_multiple_p(std_int_type, product3, n(3)));
  // With x = 100 the product 300 is cut to 44, which is no multiple of 3.
  EXPECT_FALSE(known_multiple_p(std_int_type,
                                build_unary_expr(NOP_EXPR, std_unsigned_char_type, product3), n(3)));
  tree uproduct = build(MULT_EXPR, std_unsigned_type, u, un(12));
  // With u = 357913942 the product u * 12 passes 2^32 by 8. 8 is no multiple of 3, yet it is one
  // of 4, because 2^32 itself is a multiple of 4 and wrapping takes away whole multiples of it.
  EXPECT_FALSE(known_multiple_p(std_unsigned_type, uproduct, un(3)));
  EXPECT_TRUE(known_multiple_p(std_unsigned_type, uproduct, un(4)));
}

}  // namespace
