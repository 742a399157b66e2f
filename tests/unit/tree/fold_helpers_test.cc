// Operand equality, truth values, negation and association helpers, the
// bit-field comparisons, and folding on deep expressions.
#include <vector>

#include "support/large-stack.h"
#include "tests/unit/tree/fold_fixture.h"

namespace {

using FoldHelpers = FoldTest;

// Makes each call's constant an int, so a test that needs a constant of a field's type, or an
// unsigned one, calls int_of itself.
tree n(int64_t v) { return int_of(std_int_type, v); }

TEST_F(FoldHelpers, OperandEquality) {
  tree x = variable("x"), a = variable("a"), b = variable("b");
  tree p = variable("p", pointer_type_to(std_int_type));
  tree ux = build_unary_expr(NOP_EXPR, std_unsigned_type, x);
  EXPECT_FALSE(operand_trees_equal_p(ux, x, 0));   // same mode, other signedness
  tree zero = real_of(std_double_type, "0");
  // The minus zero is made by negating the value of the first constant. The two compare equal in
  // arithmetic but 1/0.0 and 1/-0.0 differ in sign, so treating them as one operand would change
  // results.
  tree minus_zero = make_real_cst(std_double_type, real_negate(real_cst_value(zero)));
  EXPECT_FALSE(operand_trees_equal_p(zero, minus_zero, 0));
  EXPECT_TRUE(operand_trees_equal_p(zero, real_of(std_double_type, "0"), 0));
  // Both constants have value 3 and type int. The flag set on both is what makes them unequal,
  // even though they carry the same flag.
  tree dirty1 = n(3), dirty2 = n(3);
  dirty1->static_flag = dirty2->static_flag = 1;
  EXPECT_FALSE(operand_trees_equal_p(dirty1, dirty2, 0));

  // The nodes come from build and not from fold2, so the operands stay in the order given and the
  // comparison itself has to cope with the swap.
  auto bin = [](tree_code code, tree l, tree r) { return build(code, std_int_type, l, r); };
  EXPECT_TRUE(operand_trees_equal_p(bin(PLUS_EXPR, a, b), bin(PLUS_EXPR, b, a), 0));
  // Subtraction does not commute: with a = 5 and b = 3 the two sides are 2 and -2.
  EXPECT_FALSE(operand_trees_equal_p(bin(MINUS_EXPR, a, b), bin(MINUS_EXPR, b, a), 0));
  EXPECT_TRUE(operand_trees_equal_p(bin(EQ_EXPR, a, b), bin(EQ_EXPR, b, a), 0));
  // With a last argument of 1 even identical sums of variables are unequal. The vector constants
  // further down still compare equal with 1.
  EXPECT_FALSE(operand_trees_equal_p(bin(PLUS_EXPR, a, b), bin(PLUS_EXPR, a, b), 1));

  // *p is not *p when evaluating p has effects; a save_expr is itself.
  tree q = build(POSTINCREMENT_EXPR, p->type, p, n(4));
  // Both references share the very same node q, so the expected inequality comes from the
  // increment and not from a difference in shape. Taking them as equal would let one evaluation
  // stand for two, and p would advance by 4 instead of 8.
  tree deref1 = build_unary_expr(INDIRECT_REF, std_int_type, q);
  tree deref2 = build_unary_expr(INDIRECT_REF, std_int_type, q);
  EXPECT_FALSE(operand_trees_equal_p(deref1, deref2, 0));
  EXPECT_TRUE(operand_trees_equal_p(build_unary_expr(INDIRECT_REF, std_int_type, p),
                                    build_unary_expr(INDIRECT_REF, std_int_type, p), 0));
  // The call to g has effects, but a SAVE_EXPR evaluates its operand once and then reuses the
  // value, so the node equals itself.
  tree saved = build(SAVE_EXPR, std_int_type, call_of("g"), tree(nullptr), tree(nullptr));
  EXPECT_TRUE(operand_trees_equal_p(saved, saved, 0));

  // Vector constants compare element by element.
  auto vector_of = [](std::initializer_list<int> values) {
    tree elements = nullptr;
    // The list starts out null and each element is appended, so it keeps the order of the braces.
    // Every call makes new constants, which means equality cannot rest on shared list nodes.
    for (int v : values) elements = chain_append(elements, make_tree_list(nullptr, n(v)));
    return make_vector_cst(std_v4si_type, elements);
  };
  EXPECT_TRUE(operand_trees_equal_p(vector_of({1, 2, 3, 4}), vector_of({1, 2, 3, 4}), 1));
  EXPECT_FALSE(operand_trees_equal_p(vector_of({1, 2, 3, 4}), vector_of({1, 2, 5, 4}), 1));
}

TEST_F(FoldHelpers, InvertingTruthValues) {
  tree a = variable("a"), b = variable("b"), x = variable("x");
  tree d = variable("d", std_double_type), e = variable("e", std_double_type);
  // Each row pairs a tree with the text of its inverse. The ANDIF row follows De Morgan: both arms
  // are inverted and the connective becomes ORIF. In the XOR row inverting one operand is enough:
  // with a < b true and x = 0 the original is 1 ^ 1 = 0, and the result is 1 ^ 0 = 1.
  struct {
    tree expr;
    const char *expected;
  } cases[] = {
      {build(LT_EXPR, std_int_type, a, b), "(ge_expr a b)"},
      {build(LT_EXPR, std_int_type, d, e), "(truth_not_expr (lt_expr d e))"},
      {build(EQ_EXPR, std_int_type, d, e), "(ne_expr d e)"},
      {build(BIT_AND_EXPR, std_int_type, x, one_cst), "(eq_expr (bit_and_expr x 1) 0)"},
      {build(TRUTH_ANDIF_EXPR, std_int_type, build(LT_EXPR, std_int_type, a, b),
             build(NE_EXPR, std_int_type, x, zero_cst)),
       "(truth_orif_expr (ge_expr a b) (eq_expr x 0))"},
      {build(TRUTH_XOR_EXPR, std_int_type, build(LT_EXPR, std_int_type, a, b),
             build_unary_expr(TRUTH_NOT_EXPR, std_int_type, x)),
       "(truth_xor_expr (lt_expr a b) x)"},
      {zero_cst, "1"},
  };
  // The rows run under the strict floating-point rules. With a NaN operand both d < e and d >= e
  // are false, so the less-than must stay inside a TRUTH_NOT_EXPR. Equality can be inverted
  // directly, because != is true exactly when == is false, NaN included.
  for (auto &c : cases) EXPECT_EQ(show(invert_truthvalue(c.expr)), c.expected);
  // The saved comparison is left as it is and the negation goes around it, so that the node can
  // still be shared by its other uses.
  tree saved = build(SAVE_EXPR, std_int_type, build(LT_EXPR, std_int_type, a, b), tree(nullptr),
                     tree(nullptr));
  EXPECT_EQ(invert_truthvalue(saved)->code, TRUTH_NOT_EXPR);
  // Now NaN may be disregarded and d < e does turn into d >= e. The flag is set after the table
  // has run, because a row there expects the strict answer.
  unsafe_math_flag = 1;
  EXPECT_EQ(show(invert_truthvalue(build(LT_EXPR, std_int_type, d, e))), "(ge_expr d e)");
}

TEST_F(FoldHelpers, NegatedExpressions) {
  // The negation of -2147483648 would be 2147483648, one more than an int holds. The value wraps
  // back to itself, and both overflow marks have to record that.
  tree r = negated_expression(n(INT32_MIN));
  EXPECT_EQ(value_of(r), INT32_MIN);
  EXPECT_TRUE(tree_overflow_p(r) && tree_constant_overflow_p(r));
  EXPECT_EQ(show(negated_expression(n(7))), "-7");
  tree a = variable("a"), b = variable("b");
  EXPECT_EQ(show(negated_expression(build(MINUS_EXPR, std_int_type, a, b))), "(minus_expr b a)");
  EXPECT_EQ(show(negated_expression(build_unary_expr(NEGATE_EXPR, std_int_type, a))), "a");
  // A null tree comes back as null. split_associative_operand reports an absent part as null too,
  // as lit shows in the next test.
  EXPECT_EQ(negated_expression(nullptr), nullptr);
}

TEST_F(FoldHelpers, AssociatedParts) {
  tree a = variable("a"), b = variable("b"), c = variable("c");
  tree neg_a = build_unary_expr(NEGATE_EXPR, std_int_type, a);
  tree sum = build(PLUS_EXPR, std_int_type, b, c);
  // Adding a negated part is turned into a subtraction, so -a + (b + c) comes out as (b + c) - a
  // with no NEGATE_EXPR left.
  EXPECT_EQ(show(combine_associated_parts(neg_a, sum, PLUS_EXPR, std_int_type)),
            "(minus_expr (plus_expr b c) a)");

  // These receive the parts other than the variable one, which is the return value. A literal that
  // is subtracted goes to minus_lit with its sign taken off, so a - 3 leaves 3 there and null in
  // lit.
  tree con, lit, minus_lit;
  tree var = split_associative_operand(build(MINUS_EXPR, std_int_type, a, n(3)), PLUS_EXPR, &con,
                                       &lit, &minus_lit, 0);
  EXPECT_EQ(var, a);
  EXPECT_EQ(lit, nullptr);
  EXPECT_EQ(value_of(minus_lit), 3);
  // The final 1 asks for the parts of the negated operand. -(a + 3) is -a - 3, so the variable
  // part becomes -a and the literal moves from the added to the subtracted side. With a = 10 both
  // forms give -13.
  var = split_associative_operand(build(PLUS_EXPR, std_int_type, a, n(3)), MINUS_EXPR, &con, &lit,
                                  &minus_lit, 1);
  EXPECT_EQ(show(var), "(negate_expr a)");
  EXPECT_EQ(value_of(minus_lit), 3);
}

TEST_F(FoldHelpers, NestedConditionalsAreCounted) {
  tree c = variable("c");
  tree t = c;
  // Each round nests the previous tree in the middle operand, so t ends up with 30 conditionals.
  // The count must stop at the limit of 25 instead of reporting 30.
  for (int i = 0; i < 30; i++) t = build(COND_EXPR, std_int_type, c, t, c);
  EXPECT_EQ(count_nested_conditionals(t, 25), 25);
  EXPECT_EQ(count_nested_conditionals(build(COND_EXPR, std_int_type, c, c, c), 25), 1);
  EXPECT_EQ(count_nested_conditionals(c, 25), 0);
}

// A record of bit-fields in one byte: unsigned f:3, signed g:3, unsigned
// h:1 and unsigned k:1.
struct bit_fields {
  // The byte is filled from bit 0 up: f has bits 0 to 2, g bits 3 to 5, h bit 6 and k bit 7. The
  // masks in the expected texts follow from this: 7 for f, 7 << 3 = 56 for g and 1 << 6 = 64 for
  // h. For g == -1 the three bits are all set, so the constant is 56 as well.
  tree f, g, h, k, rec, s;
  tree ref(tree field_decl) const {
    return build(COMPONENT_REF, field_decl->type, s, field_decl);
  }
};

bit_fields make_bit_fields() {
  bit_fields b;
  b.f = field("f", std_unsigned_type, 3);
  b.g = field("g", std_int_type, 3);
  b.h = field("h", std_unsigned_type, 1);
  b.k = field("k", std_unsigned_type, 1);
  // g is left out, so it stays signed and its range is -4 to 3, where f takes 0 to 7.
  for (tree fd : {b.f, b.h, b.k}) fd->unsigned_flag = 1;
  b.rec = record_of({b.f, b.g, b.h, b.k});
  b.s = variable("s", b.rec);
  return b;
}

TEST_F(FoldHelpers, BitFieldComparisonsWithConstants) {
  bit_fields b = make_bit_fields();
  // The constant is given the type of the field reference, so -1 for g is a signed -1.
  auto compare = [](tree_code code, tree lhs, int64_t value) {
    return narrow_bit_field_comparison(code, std_int_type, lhs, int_of(lhs->type, value));
  };
  std::string text;
  tree r;
  // 9 is binary 1001 and needs four bits, while f has three. No value of f can match, so the
  // result is a constant and a warning is printed. stderr_of returns the printed text, and r comes
  // out through the capture.
  text = stderr_of([&] { r = compare(EQ_EXPR, b.ref(b.f), 9); });
  EXPECT_EQ(show(r), "0");
  EXPECT_NE(text.find("warning: comparison is always 0 due to width of bit-field"),
            std::string::npos);
  text = stderr_of([&] { r = compare(NE_EXPR, b.ref(b.f), 9); });
  EXPECT_EQ(show(r), "1");
  EXPECT_NE(text.find("comparison is always 1 due to width of bit-field"), std::string::npos);

  // A signed 3-bit field holds -4 to 3.
  for (int64_t value : {3, -4}) {
    // Both ends of the range still fit, so there must be no warning and the comparison must
    // survive.
    text = stderr_of([&] { r = compare(EQ_EXPR, b.ref(b.g), value); });
    EXPECT_EQ(text, "") << value;
    EXPECT_EQ(r->code, EQ_EXPR) << value;
  }
  // 4 is one above the largest value of g and is the first that cannot match.
  text = stderr_of([&] { r = compare(EQ_EXPR, b.ref(b.g), 4); });
  EXPECT_EQ(show(r), "0");
  EXPECT_NE(text.find("comparison is always 0 due to width of bit-field"), std::string::npos);

  // f == 5: the byte masked to f's bits compared with 5 in place.
  EXPECT_EQ(show(compare(EQ_EXPR, b.ref(b.f), 5)),
            "(eq_expr (bit_and_expr (bit_field_ref s 8:size 0:bits) 7:uchar) 5:uchar)");
  // g (bits 3-5) == -1.
  EXPECT_EQ(show(compare(EQ_EXPR, b.ref(b.g), -1)),
            "(eq_expr (bit_and_expr (bit_field_ref s 8:size 0:bits) 56:uchar) 56:uchar)");
  // A one-bit field compared with 1 is compared with 0 the other way.
  EXPECT_EQ(show(compare(EQ_EXPR, b.ref(b.h), 1)),
            "(ne_expr (bit_and_expr (bit_field_ref s 8:size 0:bits) 64:uchar) 0:uchar)");
  // Through fold: the warning is given without optimisation too.
  opt_level = 0;
  text = stderr_of([&] { r = fold2(EQ_EXPR, std_int_type, b.ref(b.f), int_of(std_unsigned_type, 9)); });
  EXPECT_EQ(show(r), "0");
  EXPECT_NE(text.find("due to width of bit-field"), std::string::npos);
}

TEST_F(FoldHelpers, MergedFieldTests) {
  bit_fields b = make_bit_fields();
  // The merge combines masks and constants: f == 5 && h == 1 uses the mask 7 | 64 = 71 and the
  // value 5 | 64 = 69.
  auto eq = [&](tree fd, int64_t v) {
    return build(EQ_EXPR, std_int_type, b.ref(fd), int_of(fd->type, v));
  };
  // f == 5 && h == 1: one byte compared with both constants in place.
  EXPECT_EQ(show(merge_field_comparisons(TRUTH_ANDIF_EXPR, std_int_type, eq(b.f, 5), eq(b.h, 1))),
            "(eq_expr (bit_and_expr (bit_field_ref s 8:size 0:bits) 71:uchar) 69:uchar)");
  // Two tests of one field that want different values.
  std::string text;
  tree r;
  text = stderr_of([&] {
    r = merge_field_comparisons(TRUTH_ANDIF_EXPR, std_int_type, eq(b.f, 5), eq(b.f, 4));
  });
  EXPECT_EQ(show(r), "0");
  EXPECT_NE(text.find("warning: `and' of mutually exclusive equal-tests is always 0"),
            std::string::npos);
  auto ne = [&](tree fd, int64_t v) {
    return build(NE_EXPR, std_int_type, b.ref(fd), int_of(fd->type, v));
  };
  // This is the mirror image of the case above: whatever f holds, it differs from 5 or from 4, so
  // the disjunction is always 1.
  text = stderr_of([&] {
    r = merge_field_comparisons(TRUTH_ORIF_EXPR, std_int_type, ne(b.f, 5), ne(b.f, 4));
  });
  EXPECT_EQ(show(r), "1");
  EXPECT_NE(text.find("warning: `or' of unmatched not-equal tests is always 1"), std::string::npos);

  // Dear branches and a cheap right side: both tests are evaluated.
  branch_cost = 2;
  // x is a plain variable and shares no byte with f, so there is nothing to merge into one mask.
  // With a branch cost of 2 the short-circuit form becomes a TRUTH_AND_EXPR, which evaluates both
  // sides without a branch, and the field reference stays as it was.
  tree x = variable("x");
  tree cheap = build(EQ_EXPR, std_int_type, x, one_cst);
  EXPECT_EQ(show(merge_field_comparisons(TRUTH_ANDIF_EXPR, std_int_type, eq(b.f, 5), cheap)),
            "(truth_and_expr (eq_expr (component_ref s f) 5:unsigned) (eq_expr x 1))");
}

TEST_F(FoldHelpers, FieldsComparedWithFields) {
  bit_fields b = make_bit_fields();
  // t has the same record type as s, so one field declaration can be used with either object.
  tree t = variable("t", b.rec);
  auto ref = [](tree object, tree fd) { return build(COMPONENT_REF, fd->type, object, fd); };
  auto eq = [&](tree fd) { return build(EQ_EXPR, std_int_type, ref(b.s, fd), ref(t, fd)); };
  // s.f == t.f && s.h == t.h: the bits of both fields at once.
  EXPECT_EQ(show(merge_field_comparisons(TRUTH_ANDIF_EXPR, std_int_type, eq(b.f), eq(b.h))),
            "(eq_expr (bit_and_expr (bit_field_ref s 8:size 0:bits) 71:uchar) "
            "(bit_and_expr (bit_field_ref t 8:size 0:bits) 71:uchar))");
  // Fields at other places on the two sides do not merge.
  tree crossed = build(EQ_EXPR, std_int_type, ref(b.s, b.h), ref(t, b.k));
  // s.h is bit 6 but t.k is bit 7. The mask for s would be 71 and that for t 7 | 128 = 135, so
  // comparing the masked bytes would line up different bits. Null means that no merge was made.
  EXPECT_EQ(merge_field_comparisons(TRUTH_ANDIF_EXPR, std_int_type, eq(b.f), crossed), nullptr);
  // One field with the same field of another object, through fold.
  EXPECT_EQ(show(fold(eq(b.f))),
            "(eq_expr (bit_and_expr (bit_field_ref s 8:size 0:bits) 7:uchar) "
            "(bit_and_expr (bit_field_ref t 8:size 0:bits) 7:uchar))");
  // Without optimisation the comparison keeps its field references and no masks are introduced.
  opt_level = 0;
  EXPECT_EQ(fold(eq(b.f))->code, EQ_EXPR);
  EXPECT_EQ(tree_operand(fold(eq(b.f)), 0)->code, COMPONENT_REF);
}

TEST_F(FoldHelpers, DeepExpressionsOnTheLargeStack) {
  // A chain of 100000 operators is legal C; equality and inversion walk
  // it recursively, on the stack the compilation runs on.
  struct job {
    // The two sums are built separately. Their operator nodes are distinct, so the comparison has
    // to walk the whole chain and cannot stop at a shared pointer.
    tree sum1, sum2, tests;
    bool equal;
    tree inverse;
  } work = {};
  tree x = variable("x");
  auto chain = [&](tree_code code, auto make_operand) {
    tree t = make_operand(-1);
    // The tree grows on its left side, so the recursion gets as deep as the chain is long. Operand
    // -1 lies at the bottom and operand 99999 is the right side of the root.
    for (int i = 0; i < 100000; i++) t = build(code, std_int_type, t, make_operand(i));
    return t;
  };
  auto number = [](int i) { return n(i); };
  auto test = [&](int i) { return build(NE_EXPR, std_int_type, x, n(i)); };
  work.sum1 = chain(PLUS_EXPR, number);
  work.sum2 = chain(PLUS_EXPR, number);
  work.tests = chain(TRUTH_ANDIF_EXPR, test);
  // The callback captures nothing and reaches its data through the pointer. Its return value comes
  // back as the status, so 7 shows that both walks ran to the end. The trees are built and the
  // results checked outside it, where no deep recursion is needed.
  int status = run_on_large_stack(
      [](void *data) {
        job *j = static_cast<job *>(data);
        j->equal = operand_trees_equal_p(j->sum1, j->sum2, 0);
        j->inverse = invert_truthvalue(j->tests);
        return 7;
      },
      &work);
  EXPECT_EQ(status, 7);
  EXPECT_TRUE(work.equal);
  // This has to be an assertion that stops the test, because the next line takes operand 1 of the
  // node. There x != 99999 has become x == 99999.
  ASSERT_EQ(work.inverse->code, TRUTH_ORIF_EXPR);
  EXPECT_EQ(show(tree_operand(work.inverse, 1)), "(eq_expr x 99999)");
}

}  // namespace
