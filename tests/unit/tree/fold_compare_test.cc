// Folding of comparisons, truth operations, conditional expressions and
// range tests.
#include "tests/unit/tree/fold_fixture.h"
#include "tree/builtin-codes.h"

namespace {

using FoldCompare = FoldTest;

// Builds small expression trees by hand, folds them, and compares the printed text, the root code
// or the node itself with what is expected. The helpers n and cmp supply int constants and folded
// comparisons, while a plain build leaves a node unfolded so that a test can choose when fold sees
// it. Tests start from the option values set by the fixture, and some change one halfway, so the
// order of statements in a test matters.
tree n(int64_t v) { return int_of(std_int_type, v); }
// The result type is int whatever the operand types are; signedness has to come from the operands
// themselves.
tree cmp(tree_code code, tree a, tree b) { return fold2(code, std_int_type, a, b); }

TEST_F(FoldCompare, CanonicalShapes) {
  tree x = variable("x"), y = variable("y"), u = variable("u", std_unsigned_type);
  // The call has side effects, so a comparison whose answer is known must still run it: f () <=
  // INT32_MAX becomes (f (), 1), while the same test of x is just 1.
  tree fx = call_of("f");
  // The parameter is 64 bits wide so that 0xffffffff arrives as a positive number.
  auto un = [](int64_t v) { return int_of(std_unsigned_type, v); };
  // Folding happens while the table is initialised, so the options in force here decide the
  // shapes, not those at the time of the loop. One less obvious row: u <= 0x7fffffff holds exactly
  // when the top bit of u is clear, hence (int) u >= 0.
  struct {
    tree folded;
    const char *expected;
  } cases[] = {
      {cmp(LT_EXPR, x, n(5)), "(le_expr x 4)"},
      {cmp(GE_EXPR, x, n(6)), "(gt_expr x 5)"},
      {cmp(LE_EXPR, x, n(INT32_MAX)), "1"},
      {cmp(LE_EXPR, fx, n(INT32_MAX)), "(compound_expr (call_expr (addr_expr f) null) 1)"},
      {cmp(GT_EXPR, x, n(INT32_MAX)), "0"},
      {cmp(GE_EXPR, x, n(INT32_MAX)), "(eq_expr x 2147483647)"},
      {cmp(LT_EXPR, x, n(INT32_MIN)), "0"},
      {cmp(GT_EXPR, x, n(INT32_MIN)), "(ne_expr x -2147483648)"},
      {cmp(GT_EXPR, u, un(0)), "(ne_expr u 0:unsigned)"},
      {cmp(LT_EXPR, u, un(0)), "0"},
      {cmp(LE_EXPR, u, un(0x7fffffff)), "(ge_expr (nop_expr:int u) 0)"},
      {cmp(LE_EXPR, u, un(0xffffffff)), "1"},
      {cmp(EQ_EXPR, fold2(PLUS_EXPR, std_int_type, x, n(3)), n(7)), "(eq_expr x 4)"},
      {cmp(EQ_EXPR, fold1(NEGATE_EXPR, std_int_type, x), n(5)), "(eq_expr x -5)"},
      {cmp(EQ_EXPR, build(MINUS_EXPR, std_int_type, x, y), zero_cst), "(eq_expr x y)"},
      // ((1 << x) & y) != 0 is ((y >> x) & 1) != 0, which is (y >> x) & 1.
      {cmp(NE_EXPR, build(BIT_AND_EXPR, std_int_type, build(LSHIFT_EXPR, std_int_type, one_cst, x), y),
           zero_cst),
       "(bit_and_expr (rshift_expr y x) 1)"},
      {cmp(EQ_EXPR, build(BIT_AND_EXPR, std_int_type, build(LSHIFT_EXPR, std_int_type, one_cst, x), y),
           zero_cst),
       "(eq_expr (bit_and_expr (rshift_expr y x) 1) 0)"},
      {cmp(EQ_EXPR, build(BIT_AND_EXPR, std_int_type, x, n(8)), n(8)),
       "(ne_expr (bit_and_expr x 8) 0)"},
      {cmp(EQ_EXPR, build(TRUNC_MOD_EXPR, std_int_type, x, n(4)), zero_cst),
       "(eq_expr (trunc_mod_expr (nop_expr:unsigned x) 4:unsigned) 0:unsigned)"},
      {cmp(LT_EXPR, u, build(LSHIFT_EXPR, std_unsigned_type, one_cst, y)),
       "(eq_expr (rshift_expr u y) 0:unsigned)"},
      {cmp(EQ_EXPR, x, x), "1"},
      {cmp(LT_EXPR, x, x), "0"},
  };
  for (auto &c : cases) EXPECT_EQ(show(c.folded), c.expected);

  // abs (x) <= 3 is x >= -3 && x <= 3, a range test when optimising.
  tree abs_le = build(LE_EXPR, std_int_type, build_unary_expr(ABS_EXPR, std_int_type, x), n(3));
  // Subtracting the low bound makes one unsigned test enough: x = 3 gives 6 and passes, while x =
  // -4 gives -1, which is 4294967295 as unsigned and fails.
  EXPECT_EQ(show(fold(abs_le)),
            "(le_expr (nop_expr:unsigned (minus_expr x -3)) 6:unsigned)");
  // The same abs_le node is folded again below, so this also relies on the first fold having left
  // that tree unchanged.
  opt_level = 0;
  EXPECT_EQ(show(fold(abs_le)), "(truth_andif_expr (ge_expr x -3) (le_expr x 3))");

  // 5 < x is x > 5, made in place.
  tree t = build(LT_EXPR, std_int_type, n(5), x);
  // Compares pointers, not text: fold hands back the node it was given, so anyone who still holds
  // t sees the swapped operands and the new code.
  EXPECT_EQ(fold(t), t);
  EXPECT_EQ(show(t), "(gt_expr x 5)");
}

// A NaN is unequal to itself, so d == d cannot become 1 as it does for int. d <= d may become d ==
// d, since both are 0 for a NaN and 1 for any other value.
TEST_F(FoldCompare, FloatingComparisonsOfEqualOperands) {
  tree d = variable("d", std_double_type);
  EXPECT_EQ(show(cmp(EQ_EXPR, d, d)), "(eq_expr d d)");
  EXPECT_EQ(show(cmp(LE_EXPR, d, d)), "(eq_expr d d)");
  EXPECT_EQ(show(cmp(NE_EXPR, d, d)), "(ne_expr d d)");
  tree e = variable("e", std_double_type);
  // Negating both sides reverses the order: with d = 3 and e = 2, -3 < -2 and 2 < 3 are both true.
  EXPECT_EQ(show(cmp(LT_EXPR, fold1(NEGATE_EXPR, std_double_type, d),
                     fold1(NEGATE_EXPR, std_double_type, e))),
            "(lt_expr e d)");
}

TEST_F(FoldCompare, ConstantsAndNaNs) {
  tree one = real_of(std_double_type, "1");
  real_value nan_value;
  uint16_t image[6];
  // The NaN is made in target form: make_nan fills the 16-bit pieces, endian packs them into
  // 32-bit words, and those words are read back as a real_value. The mode must be that of double
  // in both calls.
  make_nan(image, 0, type_mode(std_double_type));
  uint32_t words[2];
  endian(image, words, type_mode(std_double_type));
  nan_value = real_from_target_df_words(words);
  tree nan = make_real_cst(std_double_type, nan_value);
  // With a NaN operand the four order tests and == are false, and only != is true. Folding >= as
  // the negation of < would therefore give the wrong constant.
  struct {
    tree_code code;
    int expected;
  } cases[] = {{LT_EXPR, 0}, {LE_EXPR, 0}, {GT_EXPR, 0}, {GE_EXPR, 0}, {EQ_EXPR, 0}, {NE_EXPR, 1}};
  for (auto &c : cases) {
    tree r = cmp(c.code, one, nan);
    // An assertion that ends the test, because value_of below needs an integer constant.
    ASSERT_EQ(r->code, INTEGER_CST) << tree_code_name[c.code];
    EXPECT_EQ(value_of(r), c.expected) << tree_code_name[c.code];
  }
  tree two = real_of(std_double_type, "2");
  EXPECT_EQ(value_of(cmp(LT_EXPR, one, two)), 1);
  EXPECT_EQ(value_of(cmp(GE_EXPR, one, two)), 0);
  // The constant takes the type asked for, here unsigned, not the int that cmp uses.
  tree r = fold2(LT_EXPR, std_unsigned_type, int_of(std_unsigned_type, 3), n(7));
  EXPECT_EQ(show(r), "1:unsigned");
  // As unsigned this is 4294967295 < 1, which is 0; read as signed it would be -1 < 1 and give 1.
  EXPECT_EQ(value_of(cmp(LT_EXPR, int_of(std_unsigned_type, 0xffffffff), int_of(std_unsigned_type, 1))), 0);
}

// An expression that depends only on how a and b compare has one value for each of a < b, a == b
// and a > b. Which of the three cases satisfy the outer test decides the single comparison that
// replaces it, or the constant when none or all do.
TEST_F(FoldCompare, TestsOfTheOrderOfTwoValues) {
  tree a = variable("a"), b = variable("b");
  tree gt = build(GT_EXPR, std_int_type, a, b);
  EXPECT_EQ(show(cmp(EQ_EXPR, gt, zero_cst)), "(le_expr a b)");
  // diff is -1 for a < b, 0 for a == b and 1 for a > b. So diff > 0 picks only the last case, diff
  // < -1 picks none, and diff >= -1 picks all three.
  tree diff = build(MINUS_EXPR, std_int_type, gt, build(GT_EXPR, std_int_type, b, a));
  EXPECT_EQ(show(cmp(GT_EXPR, diff, zero_cst)), "(gt_expr a b)");
  EXPECT_EQ(show(cmp(LT_EXPR, diff, n(-1))), "0");
  EXPECT_EQ(show(cmp(GE_EXPR, diff, n(-1))), "1");
  // A probe that does not fold to a constant leaves the test as it is.
  tree undecided = build(TRUNC_DIV_EXPR, std_int_type, gt, zero_cst);
  // The divisor is zero, so neither 1 / 0 nor 0 / 0 yields a constant to test.
  EXPECT_EQ(show(cmp(EQ_EXPR, undecided, zero_cst)),
            "(eq_expr (trunc_div_expr (gt_expr a b) 0) 0)");
  // Only values met in comparisons of the two qualify, and never one
  // with side effects.
  tree ga = build(GT_EXPR, std_int_type, a, n(5));
  // Here a is also an addend, so its order against 5 does not fix the sum: a = 6 gives 7 and a = 7
  // gives 8, although both are above 5.
  tree sum = build(PLUS_EXPR, std_int_type, ga, a);
  EXPECT_EQ(show(cmp(EQ_EXPR, sum, zero_cst)), "(eq_expr (plus_expr (gt_expr a 5) a) 0)");
  tree effect = build(GT_EXPR, std_int_type, call_of("g"), b);
  EXPECT_EQ(show(cmp(EQ_EXPR, effect, zero_cst)),
            "(eq_expr (gt_expr (call_expr (addr_expr g) null) b) 0)");
}

TEST_F(FoldCompare, PostIncrementAgainstConstants) {
  tree x = variable("x"), p = variable("p", pointer_type_to(std_int_type));
  // x++ yields the old value, so x++ == 7 is the same as ++x == 8.
  tree inc = build(POSTINCREMENT_EXPR, std_int_type, x, one_cst);
  EXPECT_EQ(show(cmp(EQ_EXPR, inc, n(7))), "(eq_expr (preincrement_expr x 1) 8)");
  // An int order test keeps the post-increment and only changes the constant. For x = 2147483647
  // the old value is not below 7, but a sum wrapped to -2147483648 would be below 8.
  EXPECT_EQ(show(cmp(LT_EXPR, inc, n(7))), "(le_expr (postincrement_expr x 1) 6)");
  // The step is in bytes, 4 for an int, so the limit of 100 moves to 104.
  tree pinc = build(POSTINCREMENT_EXPR, p->type, p, int_of(std_int_type, 4));
  // Pointers move by any comparison.
  tree limit = convert_to_type(p->type, int_of(std_int_type, 100));
  // The constant prints with a question mark because type_text has no name for pointer types.
  EXPECT_EQ(show(cmp(LT_EXPR, pinc, limit)), "(lt_expr (preincrement_expr p 4) 104:?)");

  // s.f++ == 7 on a 3-bit field: (7 + 1) wraps to 0.
  tree f = field("f", std_unsigned_type, 3);
  // Makes the field hold 0 to 7, which is what the wrapped constant depends on.
  f->unsigned_flag = 1;
  tree rec = record_of({f});
  tree ref = build(COMPONENT_REF, std_unsigned_type, variable("s", rec), f);
  tree finc = build(POSTINCREMENT_EXPR, std_unsigned_type, ref, int_of(std_unsigned_type, 1));
  // A test against 8 could never succeed, since the incremented field is read back within its 3
  // bits.
  tree r = cmp(EQ_EXPR, finc, int_of(std_unsigned_type, 7));
  EXPECT_EQ(show(r), "(eq_expr (preincrement_expr (component_ref s f) 1:unsigned) 0:unsigned)");
}

TEST_F(FoldCompare, ComplexEqualityComparesBothParts) {
  tree z = variable("z", std_complex_int_type);
  tree c = make_complex_cst(std_complex_int_type, n(1), n(2));
  // z is used twice, once for each part, so it is wrapped in a save_expr to be evaluated only
  // once.
  EXPECT_EQ(show(cmp(EQ_EXPR, z, c)),
            "(truth_andif_expr (eq_expr (realpart_expr (save_expr z)) 1) "
            "(eq_expr (imagpart_expr (save_expr z)) 2))");
  // Two complex numbers differ as soon as one part differs, so != joins the parts with a
  // short-circuit or.
  EXPECT_EQ(cmp(NE_EXPR, z, c)->code, TRUTH_ORIF_EXPR);
}

TEST_F(FoldCompare, StrlenAgainstZero) {
  tree p = variable("p", pointer_type_to(std_char_type));
  tree strlen_decl = build_decl_node(FUNCTION_DECL, identifier_from_string("__builtin_strlen"),
                                     function_type_returning(size_type, nullptr));
  // The declaration is made by hand, so its built-in class and function code have to be filled in
  // here.
  as_decl(strlen_decl)->built_in_class = BUILT_IN_NORMAL;
  decl_function_code(strlen_decl) = BUILT_IN_STRLEN;
  tree call = build(CALL_EXPR, size_type,
                    build_unary_expr(ADDR_EXPR, pointer_type_to(strlen_decl->type), strlen_decl),
                    make_tree_list(nullptr, p));
  // A length is nonzero exactly when the first character is nonzero, so one load replaces the
  // call. The 0 is now an int and prints without a type.
  EXPECT_EQ(show(cmp(NE_EXPR, call, int_of(size_type, 0))), "(ne_expr (indirect_ref p) 0)");
}

TEST_F(FoldCompare, TruthOperations) {
  tree fx = call_of("f"), a = variable("a"), b = variable("b"), c = variable("c");
  auto truth = [](tree_code code, tree l, tree r) { return fold2(code, std_int_type, l, r); };
  // In 0 && f () the call would never run, so it is dropped. In f () && 0 it runs before the
  // answer is known, so it stays in a compound_expr.
  EXPECT_EQ(show(truth(TRUTH_ANDIF_EXPR, zero_cst, fx)), "0");
  EXPECT_EQ(show(truth(TRUTH_ANDIF_EXPR, fx, zero_cst)),
            "(compound_expr (call_expr (addr_expr f) null) 0)");
  EXPECT_EQ(show(truth(TRUTH_ORIF_EXPR, one_cst, fx)), "1");
  EXPECT_EQ(show(truth(TRUTH_ORIF_EXPR, fx, one_cst)),
            "(compound_expr (call_expr (addr_expr f) null) 1)");
  opt_level = 0;
  // The sequence point of f () && 1 stays; the plain and drops the 1.
  EXPECT_EQ(truth(TRUTH_ANDIF_EXPR, fx, one_cst)->code, TRUTH_ANDIF_EXPR);
  EXPECT_EQ(show(truth(TRUTH_AND_EXPR, fx, one_cst)),
            "(non_lvalue_expr (call_expr (addr_expr f) null))");

  // Each operand is a comparison and so is 0 or 1; this is what lets a bitwise and of ta and tb
  // count as a truth operation at the end of the test.
  tree ta = build(NE_EXPR, std_int_type, a, zero_cst), tb = build(NE_EXPR, std_int_type, b, zero_cst);
  tree tc = build(NE_EXPR, std_int_type, c, zero_cst);
  tree ab = build(TRUTH_ORIF_EXPR, std_int_type, ta, tb), ac = build(TRUTH_ORIF_EXPR, std_int_type, ta, tc);
  // Still at level 0, where the common operand is not factored out.
  EXPECT_EQ(truth(TRUTH_ANDIF_EXPR, ab, ac)->code, TRUTH_ANDIF_EXPR);
  opt_level = 1;
  // (a || b) && (a || c) is a || (b && c), which tests a once. With a = 0, b = 1 and c = 0 both
  // forms give 0.
  EXPECT_EQ(show(truth(TRUTH_ANDIF_EXPR, ab, ac)),
            "(truth_orif_expr (ne_expr a 0) (truth_andif_expr (ne_expr b 0) (ne_expr c 0)))");

  EXPECT_EQ(show(truth(TRUTH_XOR_EXPR, one_cst, ta)), "(non_lvalue_expr (eq_expr a 0))");
  // Inverting < to >= is exact for ints; for floating operands a NaN would make both of them
  // false.
  EXPECT_EQ(show(fold1(TRUTH_NOT_EXPR, std_int_type, build(LT_EXPR, std_int_type, a, b))),
            "(ge_expr a b)");
  // Bitwise operations of truth values are truth operations.
  EXPECT_EQ(fold2(BIT_AND_EXPR, std_int_type, ta, tb)->code, TRUTH_AND_EXPR);
}

TEST_F(FoldCompare, ConditionalExpressions) {
  tree x = variable("x"), y = variable("y"), a = variable("a"), b = variable("b");
  tree d = variable("d", std_double_type), e = variable("e", std_double_type);
  // The result takes the type of the second operand, so both arms should have the same type.
  auto cond = [](tree c, tree t, tree f) { return fold(build(COND_EXPR, t->type, c, t, f)); };
  auto neg = [](tree v) { return fold1(NEGATE_EXPR, v->type, v); };
  tree xne = build(NE_EXPR, std_int_type, x, zero_cst);
  // Each row must agree at the boundary as well. For x < 5 ? x : 4, x = 4 and x = 5 both give 4,
  // as min (x, 4) does. In the min of a and b, b comes first because it is the arm chosen when
  // they are equal.
  struct {
    tree folded;
    const char *expected;
  } cases[] = {
      {cond(xne, y, y), "y"},
      {cond(build(LT_EXPR, std_int_type, a, b), a, b), "(min_expr b a)"},
      {cond(build(GT_EXPR, std_int_type, x, zero_cst), x, neg(x)), "(abs_expr x)"},
      {cond(build(LT_EXPR, std_int_type, x, zero_cst), neg(x), x), "(abs_expr x)"},
      {cond(build(LT_EXPR, std_int_type, x, n(5)), x, n(4)), "(min_expr x 4)"},
      {cond(xne, one_cst, zero_cst), "(ne_expr x 0)"},
      {cond(xne, zero_cst, one_cst), "(eq_expr x 0)"},
      {cond(build(NE_EXPR, std_int_type, build(BIT_AND_EXPR, std_int_type, a, n(4)), zero_cst), n(4),
            zero_cst),
       "(bit_and_expr a 4)"},
      {cond(one_cst, x, y), "x"},
  };
  for (auto &c : cases) EXPECT_EQ(show(c.folded), c.expected);
  // Both arms are y, yet the condition is a call and must still run.
  EXPECT_EQ(show(cond(call_of("g"), y, y)), "(compound_expr (call_expr (addr_expr g) null) y)");
  // With d a NaN the conditional yields e, which a minimum need not do, so it stays as written
  // until unsafe_math_flag is set below.
  EXPECT_EQ(cond(build(LT_EXPR, std_int_type, d, e), d, e)->code, COND_EXPR);
  unsafe_math_flag = 1;
  EXPECT_EQ(show(cond(build(LT_EXPR, std_int_type, d, e), d, e)), "(min_expr e d)");
}

TEST_F(FoldCompare, RangeTests) {
  tree x = variable("x"), c = variable("c"), y = variable("y"), u = variable("u", std_unsigned_type);
  auto both = [](tree l, tree r) { return fold2(TRUTH_ANDIF_EXPR, std_int_type, l, r); };
  auto either = [](tree l, tree r) { return fold2(TRUTH_ORIF_EXPR, std_int_type, l, r); };
  // Tests of one variable merge when their values form a single interval. For 'a' to 'z', c = 122
  // gives 25 and passes, while c = 96 wraps to 4294967295 and fails. An empty interval, x > 5 && x
  // < 3, is 0. The values 3 and 5 leave a gap at 4, so they stay apart.
  struct {
    tree folded;
    const char *expected;
  } cases[] = {
      {both(cmp(GE_EXPR, x, n(1)), cmp(LE_EXPR, x, n(1))), "(eq_expr x 1)"},
      {both(cmp(GT_EXPR, x, n(5)), cmp(LT_EXPR, x, n(3))), "0"},
      {both(cmp(GE_EXPR, c, n('a')), cmp(LE_EXPR, c, n('z'))),
       "(le_expr (nop_expr:unsigned (minus_expr c 97)) 25:unsigned)"},
      {either(cmp(EQ_EXPR, x, n(3)), cmp(EQ_EXPR, x, n(4))),
       "(le_expr (nop_expr:unsigned (minus_expr x 3)) 1:unsigned)"},
      {both(cmp(GT_EXPR, u, int_of(std_unsigned_type, 0)), cmp(LT_EXPR, u, int_of(std_unsigned_type, 10))),
       "(le_expr (minus_expr u 1:unsigned) 8:unsigned)"},
      // Not mergeable, and branches are cheap: the short circuit stays.
      {both(cmp(GT_EXPR, x, n(5)), cmp(LT_EXPR, y, n(3))),
       "(truth_andif_expr (gt_expr x 5) (le_expr y 2))"},
      {either(cmp(EQ_EXPR, x, n(3)), cmp(EQ_EXPR, x, n(5))),
       "(truth_orif_expr (eq_expr x 3) (eq_expr x 5))"},
  };
  for (auto &k : cases) EXPECT_EQ(show(k.folded), k.expected);

  // With dearer branches both comparisons are evaluated and joined by a plain or; that is allowed
  // because neither has side effects.
  branch_cost = 2;
  EXPECT_EQ(show(either(cmp(EQ_EXPR, x, n(3)), cmp(EQ_EXPR, x, n(5)))),
            "(truth_or_expr (eq_expr x 3) (eq_expr x 5))");
}

TEST_F(FoldCompare, RangeStopsAtAnOverflowedBound) {
  tree x = variable("x");
  tree sum = build(MINUS_EXPR, std_int_type, x, n(5));
  int in;
  tree low, high;
  // make_range returns the expression it tests and describes the interval through the three
  // pointers. A result of 0 in in means the test holds outside the interval, and a null bound
  // means that side is open. Moving the 5 across would need 2147483645 + 5, which is beyond
  // INT32_MAX, so it stops at sum.
  tree tested = make_range(build(GT_EXPR, std_int_type, sum, n(INT32_MAX - 2)), &in, &low, &high);
  EXPECT_EQ(tested, sum);
  EXPECT_EQ(in, 0);
  EXPECT_EQ(low, nullptr);
  EXPECT_EQ(value_of(high), INT32_MAX - 2);
  // Without the overflow the range goes on to x.
  tested = make_range(build(GT_EXPR, std_int_type, sum, n(10)), &in, &low, &high);
  // The test x - 5 > 10 is now x outside everything up to 15.
  EXPECT_EQ(tested, x);
  EXPECT_EQ(value_of(high), 15);
}

}  // namespace

namespace {

TEST_F(FoldCompare, SignednessIsKept) {
  tree s = variable("s", std_short_type), u = variable("u", std_unsigned_type);
  tree b = variable("b", std_unsigned_char_type), y = variable("y");
  // Built without folding, so that the conversion is still there for cmp to deal with.
  tree us = build_unary_expr(NOP_EXPR, std_unsigned_type, s);
  auto un = [](int64_t v) { return int_of(std_unsigned_type, v); };
  // The values that would go wrong: s = -1 is 4294967295 as unsigned and so above 31; u =
  // 0x80000000 is negative as int, so its maximum with 0 is 0; for y = 8 the shifted bit is cut
  // off, b < 0 is false, yet b >> 8 == 0 would be true.
  struct {
    tree folded;
    const char *expected;
  } cases[] = {
      // (unsigned) s orders negative s above 31; equality looks through.
      {cmp(GT_EXPR, us, un(31)), "(gt_expr (nop_expr:unsigned s) 31:unsigned)"},
      {cmp(EQ_EXPR, us, un(31)), "(eq_expr s 31:short)"},
      // The operand of a signed maximum is compared as signed.
      {cmp(NE_EXPR, build(MAX_EXPR, std_int_type, u, zero_cst), zero_cst),
       "(gt_expr (nop_expr:int u) 0)"},
      // (unsigned char) (1 << y) may have lost its bit.
      {cmp(LT_EXPR, b,
           build_unary_expr(NOP_EXPR, std_unsigned_char_type,
                            build(LSHIFT_EXPR, std_unsigned_type, un(1), y))),
       "(lt_expr b (nop_expr:uchar (lshift_expr 1:unsigned y)))"},
  };
  for (auto &c : cases) EXPECT_EQ(show(c.folded), c.expected);

  // (int) b >= 2, b unsigned char: b in [2, 255], every value of b being
  // positive as an int.
  int in;
  tree low, high;
  tree wide = build_unary_expr(NOP_EXPR, std_int_type, b);
  // The widening to int is looked through, so the tree returned is b itself and the bounds are
  // values b can hold.
  EXPECT_EQ(make_range(build(GE_EXPR, std_int_type, wide, n(2)), &in, &low, &high), b);
  EXPECT_EQ(in, 1);
  EXPECT_EQ(value_of(low), 2);
  EXPECT_EQ(value_of(high), 255);
}

}  // namespace
