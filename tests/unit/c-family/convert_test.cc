// Conversions between types, and the C types by size and mode that they
// use.
#include "tests/unit/tree/fold_fixture.h"

#include "c-family/c-common.h"
#include "rtl/rtl.h"

namespace {

using Convert = FoldTest;

// Converts small expression trees built by hand to other types and compares the printed result, or
// the node itself, with what is expected. The printed form leaves out the type of many nodes, so
// where that type matters it is checked separately. Cases that should be rejected also capture the
// error text. The last test covers the lookup of C types by size and mode. Some tests change
// global flags and must put them back, because later conversions read the same flags.
TEST_F(Convert, TruncationIsPushedIntoOperations) {
  tree a = variable("a"), b = variable("b"), x = variable("x");
  auto three = int_of(std_int_type, 3);
  // The low bits of a sum depend only on the low bits of its operands, so the addition can be done
  // in eight bits. With 300 + 5, the low byte of 305 is 49; narrowing 300 first gives 44, and 44 +
  // 5 is 49 too.
  EXPECT_EQ(show(convert_to_type(std_char_type, build(PLUS_EXPR, std_int_type, a, b))),
            "(nop_expr:char (plus_expr (nop_expr:schar a) (nop_expr:schar b)))");
  EXPECT_EQ(show(convert_to_type(std_unsigned_char_type, build(LSHIFT_EXPR, std_int_type, x, three))),
            "(lshift_expr (nop_expr:uchar x) 3:uchar)");
  // The shift moves into the narrow type only when that type is unsigned; for signed char it stays
  // as it was and its result is converted.
  EXPECT_EQ(show(convert_to_type(std_signed_char_type, build(LSHIFT_EXPR, std_int_type, x, three))),
            "(nop_expr:schar (lshift_expr x 3))");

  // Every bit shifted out: 0, after the operand if it has effects.
  tree wide = variable("w", std_long_long_type);
  // A shift by 40 is valid in 64 bits but leaves the low 40 bits zero, so nothing remains in the
  // 16 bits of unsigned short.
  tree forty = int_of(std_int_type, 40);
  EXPECT_EQ(show(convert_to_type(std_unsigned_short_type,
                                 build(LSHIFT_EXPR, std_long_long_type, wide, forty))),
            "0:ushort");
  // The call to `g` must still happen, so the whole shift is kept as the first half of a compound
  // expression whose value is 0.
  tree effect = build(LSHIFT_EXPR, std_long_long_type, call_of("g", std_long_long_type), forty);
  EXPECT_EQ(show(convert_to_type(std_unsigned_short_type, effect)),
            "(compound_expr (lshift_expr (call_expr (addr_expr g) null) 40) 0:ushort)");

  // A product is narrowed only when both operands fit the narrow type.
  tree la = variable("la", std_long_long_type);
  EXPECT_EQ(show(convert_to_type(std_int_type, build(MULT_EXPR, std_long_long_type, la, la))),
            "(nop_expr:int (mult_expr la la))");
  // The operands are only widened copies of `a`. The conversion looks through the widening and
  // multiplies `a` directly, with no conversion node left in the result.
  tree wa = build_unary_expr(NOP_EXPR, std_long_long_type, a);
  EXPECT_EQ(show(convert_to_type(std_int_type, build(MULT_EXPR, std_long_long_type, wa, wa))),
            "(mult_expr a a)");
}

TEST_F(Convert, ComparisonsAreRetyped) {
  // The comparison itself in the new type; the node converted is left as
  // it is, since other trees may share it.
  tree la = variable("la", std_long_long_type), lb = variable("lb", std_long_long_type);
  tree lt = build(LT_EXPR, std_long_long_type, la, lb);
  tree r = convert_to_type(std_int_type, lt);
  // The text has no conversion around the comparison and does not show its type, hence the
  // separate check that follows.
  EXPECT_EQ(show(r), "(lt_expr la lb)");
  EXPECT_EQ(r->type, std_int_type);
  EXPECT_EQ(lt->type, std_long_long_type);
  // The first operand has a different type from the whole, which shows that the conversion also
  // reaches the operands of a logical operator.
  tree both = build(TRUTH_ANDIF_EXPR, std_int_type, lt, build(NE_EXPR, std_int_type, la, lb));
  r = convert_to_type(std_unsigned_char_type, both);
  EXPECT_EQ(r->type, std_unsigned_char_type);
  EXPECT_EQ(tree_operand(r, 0)->type, std_unsigned_char_type);
  EXPECT_EQ(both->type, std_int_type);
  // The original must still point to the very node `lt`: retyping builds new nodes instead of
  // replacing operands in place.
  EXPECT_EQ(tree_operand(both, 0), lt);
}

TEST_F(Convert, PointersAndIntegers) {
  tree p = variable("p", pointer_type_to(std_int_type));
  // The pointer first becomes an int, and only then is the integer narrowed to short.
  EXPECT_EQ(show(convert_to_type(std_short_type, p)),
            "(nop_expr:short (convert_expr:int p))");
  tree s = variable("s", std_short_type);
  // The reverse direction also goes through int: the short is widened before it becomes a pointer.
  tree to_pointer = convert_to_type(p->type, s);
  EXPECT_EQ(to_pointer->code, CONVERT_EXPR);
  EXPECT_EQ(show(tree_operand(to_pointer, 0)), "(nop_expr:int s)");
  // A constant zero gives a constant of the pointer type, not a conversion node around the zero.
  tree null_pointer = convert_to_type(p->type, zero_cst);
  EXPECT_EQ(null_pointer->code, INTEGER_CST);
  EXPECT_EQ(null_pointer->type, p->type);
}

TEST_F(Convert, ErrorsGiveOneMessageAndAWellTypedResult) {
  tree rec = record_of({field("a", std_int_type)});
  tree s = variable("s", rec);
  tree r = nullptr;
  std::string text = stderr_of([&] { r = convert_to_type(std_int_type, s); });
  EXPECT_NE(text.find("aggregate value used where an integer was expected"),
            std::string::npos);
  // Scalar targets get a zero to carry on with, so a caller can go on using the result after the
  // error. The cases further down give error_mark_tree instead, which callers have to recognise.
  EXPECT_EQ(r, zero_cst);

  text = stderr_of([&] { r = convert_to_type(std_double_type, s); });
  EXPECT_NE(text.find("aggregate value used where a float was expected"), std::string::npos);
  EXPECT_EQ(r->type, std_double_type);

  // Eight one-byte elements make 8 bytes and four four-byte elements make 16, so the bits cannot
  // simply be reinterpreted.
  text = stderr_of([&] { r = convert_to_type(std_v4si_type, variable("v", std_v8qi_type)); });
  EXPECT_NE(text.find("can't convert between vector values of different size"),
            std::string::npos);
  EXPECT_EQ(r, error_mark_tree);

  text = stderr_of([&] { r = convert_to_type(rec, variable("i")); });
  EXPECT_NE(text.find("conversion to non-scalar type requested"), std::string::npos);
  EXPECT_EQ(r, error_mark_tree);

  // The call is built by hand with a void type; it is this type, not the function called, that
  // causes the error.
  tree v = build(CALL_EXPR, std_void_type, variable("fn"), tree(nullptr));
  text = stderr_of([&] { r = convert_to_type(std_int_type, v); });
  EXPECT_NE(text.find("void value not ignored as it ought to be"), std::string::npos);
  EXPECT_EQ(r, error_mark_tree);
}

TEST_F(Convert, RealsAndComplexValues) {
  tree i = variable("i"), d = variable("d", std_double_type);
  EXPECT_EQ(show(convert_to_type(std_double_type, i)), "(float_expr:double i)");
  EXPECT_EQ(show(convert_to_type(std_int_type, d)), "(fix_trunc_expr:int d)");
  EXPECT_EQ(show(convert_to_type(std_float_type, d)), "(nop_expr:float d)");
  // With this flag, narrowing to float must be a CONVERT_EXPR rather than a NOP_EXPR, which later
  // passes may treat as doing nothing. The flag is global, so it is cleared again right after the
  // check.
  flag_float_store = 1;
  EXPECT_EQ(show(convert_to_type(std_float_type, d)), "(convert_expr:float d)");
  flag_float_store = 0;
  // A real value becomes the real part, with a zero imaginary part; the way back keeps only the
  // real part.
  EXPECT_EQ(show(convert_to_type(std_complex_double_type, d)), "(complex_expr d 0e0)");
  tree z = variable("z", std_complex_double_type);
  EXPECT_EQ(show(convert_to_type(std_double_type, z)), "(realpart_expr z)");
}

TEST_F(Convert, TypesBySizeAndMode) {
  EXPECT_EQ(c_type_for_size(32, 1), std_unsigned_type);
  // No type has exactly 24 bits, so the next larger one is given. For 128 bits there is none large
  // enough, and the result is null.
  EXPECT_EQ(c_type_for_size(24, 0), std_signed_si_type);
  EXPECT_EQ(c_type_for_size(128, 0), nullptr);
  EXPECT_EQ(c_unsigned_variant(std_char_type), std_unsigned_char_type);
  EXPECT_EQ(c_signed_variant(std_unsigned_long_type), std_long_type);
  EXPECT_EQ(c_signedness_variant(1, std_int_type), std_unsigned_type);
  EXPECT_EQ(c_type_for_mode(SI, 1), std_unsigned_type);
  EXPECT_EQ(c_type_for_mode(DF, 0), std_double_type);
  // The vector types returned depend on target_flags, so the value is saved here and restored at
  // the end. A failed EXPECT carries on to the restore, but an ASSERT placed in between would
  // return early and leave the changed flags to later tests.
  uint32_t saved = target_flags;
  target_flags = 0;
  EXPECT_EQ(c_type_for_mode(V4HI, 0), nullptr);
  target_flags = MASK_MMX;
  EXPECT_EQ(c_type_for_mode(V4HI, 0), std_v4hi_type);
  EXPECT_EQ(c_type_for_mode(V4HI, 1), std_unsigned_v4hi_type);
  target_flags = MASK_MMX | MASK_SSE | MASK_SSE2 | MASK_3DNOW;
  // These two modes have no C type even with all four vector flags on, so null does not always
  // mean that a flag is missing.
  EXPECT_EQ(c_type_for_mode(V8HI, 0), nullptr);
  EXPECT_EQ(c_type_for_mode(V16SF, 0), nullptr);
  target_flags = saved;
}

}  // namespace
