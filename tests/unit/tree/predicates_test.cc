// Predicates, comparisons and queries on trees, and the rewriting of
// expressions for reuse.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "core/toplev.h"
#include "output/varasm.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/fold-const.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Each call builds a declaration of its own, even for a name used before, so a test that compares
// nodes by identity keeps the result in a local variable instead of calling this again.
tree var(const char *name, tree type = std_int_type) {
  return build_decl_node(VAR_DECL, identifier_from_string(name), type);
}

// The zero and one predicates strip a conversion only when it keeps the machine mode: int to
// unsigned does, int to short does not, so the second zero is no longer recognised.
TEST(Predicates, ConstantsLookThroughSameModeConversions) {
  EXPECT_TRUE(integer_zero_cst_p(build_unary_expr(NOP_EXPR, std_unsigned_type, zero_cst)));
  EXPECT_FALSE(integer_zero_cst_p(build_unary_expr(NOP_EXPR, std_short_type, zero_cst)));
  // The flag is set on a node made for this purpose, because zero_cst is shared and a flag left on
  // it would reach other users. A zero that carries static_flag does not count as zero.
  tree dirty = int_of(std_int_type, 0);
  dirty->static_flag = 1;
  EXPECT_FALSE(integer_zero_cst_p(dirty));
  EXPECT_TRUE(integer_one_cst_p(one_cst));
  // A complex constant is judged by both parts: zero needs 0 and 0, while one needs a real part of
  // 1 and an imaginary part of 0.
  EXPECT_TRUE(integer_zero_cst_p(make_complex_cst(nullptr, zero_cst, zero_cst)));
  EXPECT_TRUE(integer_one_cst_p(make_complex_cst(nullptr, one_cst, zero_cst)));

  EXPECT_TRUE(integer_all_onesp(minus_one_cst));
  // All ones is measured against the precision of the type. 0xff fills the 8 bits of unsigned
  // char, but 0x7fffffff leaves bit 31 of a 32-bit type clear and fails.
  EXPECT_TRUE(integer_all_onesp(int_of(std_unsigned_char_type, 0xff)));
  EXPECT_TRUE(integer_all_onesp(int_of(std_unsigned_type, 0xffffffff)));
  EXPECT_FALSE(integer_all_onesp(int_of(std_unsigned_type, 0x7fffffff)));
  EXPECT_TRUE(integer_all_onesp(int_of(std_unsigned_long_long_type, -1)));
  EXPECT_FALSE(integer_all_onesp(int_of(std_unsigned_ti_type, -1)));  // wider than the constants

  EXPECT_TRUE(integer_pow2_cst_p(int_of(std_int_type, 64)));
  EXPECT_FALSE(integer_pow2_cst_p(int_of(std_int_type, 96)));
  // 0x180 is 256 + 128, two bits, but only the low 8 bits count for this type. That leaves 0x80, a
  // single bit.
  EXPECT_TRUE(integer_pow2_cst_p(int_of(std_unsigned_char_type, 0x180)));  // masked to 8 bits
  // Bit 40 lies in the high word: the low word is 0 and the high word is 1 << 8, so the answer is
  // 32 + 8.
  EXPECT_EQ(int_cst_exact_log2(int_of(std_long_long_type, int64_t(1) << 40)), 40);
  EXPECT_EQ(int_cst_exact_log2(int_of(std_int_type, 12)), -1);
  // A power of two in the high word is not one when the low word has bits.
  EXPECT_EQ(int_cst_exact_log2(int_of(std_long_long_type, (int64_t(1) << 32) + 1)), -1);
  EXPECT_EQ(int_cst_exact_log2(int_of(std_long_long_type, int64_t(3) << 32)), -1);
  // The floor variant wants just the highest bit. 3 << 32 has its top bit at 33, and the 5 in the
  // low word changes nothing, whereas the exact variant would answer -1.
  EXPECT_EQ(int_cst_floor_log2(int_of(std_long_long_type, (int64_t(3) << 32) + 5)), 33);
  EXPECT_EQ(int_cst_floor_log2(int_of(std_int_type, 12)), 3);
  EXPECT_EQ(int_cst_floor_log2(zero_cst), -1);
  // Unlike the zero and one predicates, this one looks through a conversion that changes the mode,
  // here int to short.
  EXPECT_TRUE(inner_constant_p(build_unary_expr(CONVERT_EXPR, std_short_type, one_cst)));
}

// Constants of different signedness are compared by mathematical value. minus1 and umax have the
// same low word, 0xffffffff, and only the high word tells -1 from 4294967295.
TEST(Predicates, IntegerComparisons) {
  tree minus1 = int_of(std_int_type, -1), plus1 = int_of(std_unsigned_type, 1);
  tree umax = int_of(std_unsigned_type, 0xffffffff);
  EXPECT_TRUE(int_cst_less_p(minus1, plus1));        // signs decide
  EXPECT_TRUE(int_cst_less_p(one_cst, umax));
  EXPECT_FALSE(int_cst_less_p(umax, minus1));
  EXPECT_FALSE(int_cst_less_p(umax, umax));
  EXPECT_EQ(int_cst_compare(minus1, one_cst), -1);
  EXPECT_EQ(int_cst_compare(one_cst, int_of(std_int_type, 1)), 0);
  EXPECT_EQ(int_cst_compare_word(minus1, 5), -1);
  // The low word of 1 << 32 is 0, so a comparison that read the low word alone would call it less
  // than 5.
  EXPECT_EQ(int_cst_compare_word(int_of(std_long_long_type, int64_t(1) << 32), 5), 1);
  EXPECT_EQ(int_cst_compare_word(int_of(std_int_type, 5), 5), 0);
  EXPECT_TRUE(int_cst_equal_p(one_cst, int_of(std_long_type, 1)));

  // The second argument chooses the reading: 1 asks for an unsigned 32-bit word, 0 for a signed
  // one. 0xffffffff fits only the first, -1 is accepted for the second, and a value of 64 one bits
  // does not fit the first.
  EXPECT_FALSE(fits_host_word_p(int_of(std_unsigned_long_long_type, -1), 1));
  EXPECT_TRUE(fits_host_word_p(umax, 1));
  EXPECT_FALSE(fits_host_word_p(umax, 0));
  EXPECT_TRUE(fits_host_word_p(minus1, 0));
  EXPECT_EQ(tree_low_cst(umax, 1), 0xffffffffu);
  // Asking for a word the constant does not fit is a broken precondition and ends in an internal
  // error, so callers test with fits_host_word_p first.
  EXPECT_DEATH(tree_low_cst(umax, 0), "Internal compiler error in tree_low_cst");

  EXPECT_FALSE(int_cst_fits_type_p(minus1, std_unsigned_char_type));
  EXPECT_TRUE(int_cst_fits_type_p(int_of(std_int_type, 255), std_unsigned_char_type));
  EXPECT_FALSE(int_cst_fits_type_p(int_of(std_int_type, 256), std_unsigned_char_type));
  // As a bit pattern this equals a signed -1, but its value is 2^64 - 1, which is above the signed
  // maximum. The test of fit goes by value.
  EXPECT_FALSE(int_cst_fits_type_p(int_of(std_unsigned_long_long_type, -1), std_long_long_type));
}

// The answer has three states: 1 for equal, 0 for different and -1 for cannot tell. Code that uses
// the result as a plain truth value would take -1 for equality.
TEST(Predicates, SimpleConstantEquality) {
  tree a = var("a"), b = var("b");
  EXPECT_EQ(simple_cst_equal(a, a), 1);
  EXPECT_EQ(simple_cst_equal(a, b), 0);
  EXPECT_EQ(simple_cst_equal(nullptr, nullptr), 1);
  EXPECT_EQ(simple_cst_equal(a, nullptr), 0);
  // Complex constants are not compared part by part. Even with identical parts, two separate nodes
  // give the undecided answer.
  EXPECT_EQ(simple_cst_equal(make_complex_cst(nullptr, one_cst, one_cst),
                             make_complex_cst(nullptr, one_cst, one_cst)),
            -1);
  // Conversions are dropped before comparing, even one that narrows, so a short 1 made from an int
  // 1 equals the int constant.
  EXPECT_EQ(simple_cst_equal(one_cst, build_unary_expr(NOP_EXPR, std_short_type, int_of(std_int_type, 1))), 1);
  EXPECT_EQ(simple_cst_equal(make_string_cst(2, "ab"), make_string_cst(2, "ab")), 1);
  EXPECT_EQ(simple_cst_equal(make_string_cst(2, "ab"), make_string_cst(2, "ac")), 0);
  EXPECT_EQ(simple_cst_equal(build(PLUS_EXPR, std_int_type, a, one_cst),
                             build(PLUS_EXPR, std_int_type, a, int_of(std_int_type, 1))),
            1);
  EXPECT_EQ(simple_cst_equal(build(PLUS_EXPR, std_int_type, a, one_cst),
                             build(PLUS_EXPR, std_int_type, b, one_cst)),
            0);
  tree elements = tree_list_cons(nullptr, one_cst, nullptr);
  // Both constructors hold the same list node, which is enough for equality. With a list against
  // no list, below, the answer is -1 and not 0.
  EXPECT_EQ(simple_cst_equal(build(CONSTRUCTOR, std_int_type, nullptr, elements),
                             build(CONSTRUCTOR, std_int_type, nullptr, elements)),
            1);
  EXPECT_EQ(simple_cst_equal(build(CONSTRUCTOR, std_int_type, nullptr, elements),
                             build(CONSTRUCTOR, std_int_type, nullptr, nullptr)),
            -1);
}

TEST(Queries, AlignmentsAddressesAndContexts) {
  tree fn = build_decl_node(FUNCTION_DECL, identifier_from_string("fn"), nullptr);
  // The 128 set here must not show in the result: the alignment reported for a function is 16 bits
  // whatever the declaration says.
  set_decl_align(fn, 128);
  EXPECT_EQ(expr_alignment(fn), 16u);
  tree d = var("d", std_double_type);
  EXPECT_EQ(expr_alignment(d), 64u);
  // The conversion to char does not lower the answer, because the alignment of the double
  // underneath is still known and the larger one is used.
  EXPECT_EQ(expr_alignment(build_unary_expr(NOP_EXPR, std_char_type, d)), 64u);

  tree s = var("s");
  // static_flag is what separates s from auto_var below. Without it a variable has no address
  // fixed before run time.
  s->static_flag = 1;
  EXPECT_TRUE(static_address_p(s));
  EXPECT_FALSE(static_address_p(var("auto_var")));
  EXPECT_TRUE(static_address_p(fn));
  EXPECT_TRUE(static_address_p(make_string_cst(1, "x")));
  tree address = build_unary_expr(NOP_EXPR, pointer_type_to(std_int_type), int_of(std_int_type, 0x1000));
  // A dereference is not counted as a static address even when the pointer is the constant 0x1000
  // under a conversion.
  EXPECT_FALSE(static_address_p(build_unary_expr(INDIRECT_REF, std_int_type, address)));

  tree inner = build_decl_node(VAR_DECL, identifier_from_string("i"), std_int_type);
  // The variable's context is a block, not the function. The lookup has to step from the variable
  // to the block and from there to the block's supercontext, fn.
  tree block = make_block(inner, nullptr, nullptr, fn, nullptr);
  decl_context(inner) = block;
  EXPECT_EQ(enclosing_function_decl(inner), fn);
  EXPECT_EQ(enclosing_function_decl(error_mark_tree), nullptr);
  tree record = record_of({field("m", std_int_type)});
  EXPECT_EQ(decl_type_context(type_fields(record)), record);

  // The callee is found beneath the ADDR_EXPR. A call through the variable s names no function and
  // gives null, and a node that is no call at all is an internal error.
  tree call = build(CALL_EXPR, std_int_type, build_unary_expr(ADDR_EXPR, pointer_type_to(std_int_type), fn), nullptr);
  EXPECT_EQ(get_callee_fndecl(call), fn);
  EXPECT_EQ(get_callee_fndecl(build(CALL_EXPR, std_int_type, s, nullptr)), nullptr);
  EXPECT_DEATH(get_callee_fndecl(one_cst), "Internal compiler error in get_callee_fndecl");
}

TEST(Queries, NarrowingLooksThroughExtensions) {
  tree c = var("c", std_signed_char_type);
  tree widened = build_unary_expr(NOP_EXPR, std_int_type, c);
  // Going from signed char to int loses nothing, so the operand can stand for the whole. The int
  // to signed char conversion below drops bits and must stay.
  EXPECT_EQ(strip_widening_conversions(widened, nullptr), c);
  tree narrowed = build_unary_expr(NOP_EXPR, std_signed_char_type, var("i"));
  EXPECT_EQ(strip_widening_conversions(narrowed, nullptr), narrowed);
  // Starting from -1, a value that is neither signed nor unsigned, shows that the call really
  // stores its answer.
  int unsigned_p = -1;
  tree uc = var("uc", std_unsigned_char_type);
  EXPECT_EQ(narrowest_operand(build_unary_expr(NOP_EXPR, std_int_type, uc), &unsigned_p), uc);
  EXPECT_EQ(unsigned_p, 1);
}

TEST(Sets, ConstructorsPackedIntoBytes) {
  tree set = make_node(SET_TYPE);
  // The domain 0 to 7 makes the set exactly one byte, with member n stored at bit n.
  type_domain(set) = index_type_up_to(int_of(std_int_type, 7));
  tree elements = tree_list_cons(nullptr, int_of(std_int_type, 0),
                                 tree_list_cons(nullptr, int_of(std_int_type, 3), nullptr));
  tree ctor = build(CONSTRUCTOR, set, nullptr, elements);
  // The junk value shows that the buffer is cleared before members are added. Members 0 and 3 then
  // give 1 + 8 = 9, with no trace of 0xee.
  unsigned char byte = 0xee;
  EXPECT_EQ(set_constructor_to_bytes(ctor, &byte, 1), nullptr);
  EXPECT_EQ(byte, 9);
  // An element with a purpose is a range, purpose to value. 2 to 5 sets 4 + 8 + 16 + 32 = 0x3c.
  constructor_elements(ctor) = tree_list_cons(int_of(std_int_type, 2), int_of(std_int_type, 5), nullptr);
  set_constructor_to_bytes(ctor, &byte, 1);
  EXPECT_EQ(byte, 0x3c);
  // Member 9 lies outside the domain. It is reported as an error on stderr, and the return value
  // is still null.
  constructor_elements(ctor) = tree_list_cons(nullptr, int_of(std_int_type, 9), nullptr);
  std::string text = stderr_of([&] { EXPECT_EQ(set_constructor_to_bytes(ctor, &byte, 1), nullptr); });
  EXPECT_NE(text.find(": invalid initializer for bit string\n"), std::string::npos) << text;
}

TEST(Reuse, SaveExpressions) {
  // Constants, read-only variables and the error node come back as they are, since a second
  // evaluation of them gives the same value.
  EXPECT_EQ(build_save_expr(one_cst), one_cst);
  tree ro = var("ro");
  ro->readonly_flag = 1;
  EXPECT_EQ(build_save_expr(ro), ro);
  EXPECT_EQ(build_save_expr(error_mark_tree), error_mark_tree);

  tree call = build(CALL_EXPR, std_int_type, var("f"), nullptr);
  call->side_effects_flag = 1;
  tree saved = build_save_expr(call);
  ASSERT_EQ(saved->code, SAVE_EXPR);
  EXPECT_TRUE(saved->side_effects_flag);
  EXPECT_TRUE(saved->readonly_flag);
  EXPECT_EQ(tree_operand(saved, 0), call);
  // A sum of a saved expression and a constant is already repeatable, so no second SAVE_EXPR is
  // put around it.
  tree plus = build(PLUS_EXPR, std_int_type, saved, one_cst);
  EXPECT_EQ(build_save_expr(plus), plus);

  // An expression with a placeholder is returned unwrapped although x may change: the placeholder
  // has yet to be replaced, and a saved value would fix it too early.
  tree with_placeholder = build(PLUS_EXPR, std_int_type, make_node(PLACEHOLDER_EXPR), var("x"));
  EXPECT_EQ(build_save_expr(with_placeholder), with_placeholder);

  // The results seen here are 0 for a constant, 1 for a call whose arguments are plain variables
  // and 2 for a SAVE_EXPR.
  EXPECT_EQ(reevaluation_hazard(saved), 2);
  EXPECT_EQ(reevaluation_hazard(one_cst), 0);
  tree args = tree_list_cons(nullptr, var("a"), tree_list_cons(nullptr, var("b"), nullptr));
  EXPECT_EQ(reevaluation_hazard(build(CALL_EXPR, std_int_type, var("g"), args)), 1);
}

TEST(Reuse, PlaceholderSearchIsRememberedOnSaveExpressions) {
  tree x = var("x");
  tree sum = build(PLUS_EXPR, std_int_type, x, one_cst);
  tree saved = build(SAVE_EXPR, std_int_type, sum, nullptr, nullptr);
  EXPECT_FALSE(has_placeholder_expr_p(saved));
  // On a SAVE_EXPR, unsigned_flag holds the remembered negative answer. It is not a statement
  // about the type's sign.
  EXPECT_TRUE(saved->unsigned_flag);
  // Once known free of placeholders the operand is not searched again.
  tree_operand(sum, 1) = make_node(PLACEHOLDER_EXPR);
  EXPECT_FALSE(has_placeholder_expr_p(saved));
  EXPECT_TRUE(has_placeholder_expr_p(sum));
  // WITH_RECORD_EXPR supplies the record that a placeholder below it stands for, so nothing
  // remains open although sum itself still contains one.
  EXPECT_FALSE(has_placeholder_expr_p(build(WITH_RECORD_EXPR, std_int_type, sum, x)));
}

TEST(Reuse, StabilizedReferences) {
  tree a = var("a", array_type_of(std_int_type, index_type_up_to(int_of(std_int_type, 9))));
  tree i = var("i");
  // The index changes i, so a reference used twice would increment twice. Stabilizing keeps the
  // array as it is and puts the index in a SAVE_EXPR.
  tree inc = build(POSTINCREMENT_EXPR, std_int_type, i, one_cst);
  tree ref = build(ARRAY_REF, std_int_type, a, inc);
  tree stable = stabilize_reference(ref);
  ASSERT_EQ(stable->code, ARRAY_REF);
  EXPECT_EQ(tree_operand(stable, 0), a);
  EXPECT_EQ(tree_operand(stable, 1)->code, SAVE_EXPR);
  EXPECT_EQ(stable->type, std_int_type);
  EXPECT_TRUE(stable->side_effects_flag);

  tree b = var("b");
  // A division is saved as a whole, while the addition below is rebuilt from its operands. Being
  // plain variables, those are reused without a copy.
  EXPECT_EQ(stabilize_reference_1(build(TRUNC_DIV_EXPR, std_int_type, a, b))->code, SAVE_EXPR);
  tree sum = build(PLUS_EXPR, std_int_type, i, b);
  tree rebuilt = stabilize_reference_1(sum);
  EXPECT_EQ(rebuilt->code, PLUS_EXPR);
  EXPECT_NE(rebuilt, sum);
  EXPECT_EQ(tree_operand(rebuilt, 0), i);
  EXPECT_EQ(tree_operand(rebuilt, 1), b);
}

TEST(Reuse, SubstitutionAndUnsaving) {
  tree record = record_of({field("len", std_int_type)});
  tree len = type_fields(record);
  tree placeholder = make_node(PLACEHOLDER_EXPR);
  placeholder->type = record;
  // The size reads "placeholder.len * 4". Substitution replaces the whole COMPONENT_REF with n,
  // giving n * 4. When the field does not occur, the original node comes back and no copy is made.
  tree size = build(MULT_EXPR, std_int_type, build(COMPONENT_REF, std_int_type, placeholder, len),
                    int_of(std_int_type, 4));
  tree n = var("n");
  tree replaced = substitute_in_expr(size, len, n);
  EXPECT_NE(replaced, size);
  EXPECT_EQ(tree_operand(replaced, 0), n);
  EXPECT_EQ(substitute_in_expr(size, field("other", std_int_type), n), size);
  EXPECT_DEATH(substitute_in_expr(build(CONSTRUCTOR, std_int_type, nullptr, nullptr), len, n),
               "Internal compiler error in substitute_in_expr");

  tree saved = build(SAVE_EXPR, std_int_type, n, nullptr, nullptr);
  // The pointer is no real rtl. It serves only as a recognisable non-null value and must not be
  // followed.
  rtx fake = reinterpret_cast<rtx>(&saved);
  set_save_expr_rtl(saved, fake);
  tree persistent = build(SAVE_EXPR, std_int_type, n, nullptr, nullptr);
  set_save_expr_rtl(persistent, fake);
  // asm_written_flag marks a SAVE_EXPR whose rtl must outlive unsaving. Of the two operands below,
  // only the unmarked one loses its rtl.
  persistent->asm_written_flag = 1;
  unsave_expr_now(build(PLUS_EXPR, std_int_type, saved, persistent));
  EXPECT_EQ(save_expr_rtl(saved), nullptr);
  EXPECT_EQ(save_expr_rtl(persistent), fake);

  // Operand 3 holds the initial expression, and operand 1 is empty. Unsaving moves it back to
  // operand 1 and clears operand 3, so the target can be expanded again.
  tree target = build(TARGET_EXPR, std_int_type, n, nullptr, nullptr, one_cst);
  unsave_expr_1(target);
  EXPECT_EQ(tree_operand(target, 1), one_cst);
  EXPECT_EQ(tree_operand(target, 3), nullptr);

  tree cleanup = build(WITH_CLEANUP_EXPR, std_int_type, n, nullptr, nullptr);
  cleanup->side_effects_flag = 1;
  // The cleanup sits below the addition, so the search has to descend into operands to find it.
  tree outer = build(PLUS_EXPR, std_int_type, cleanup, one_cst);
  EXPECT_EQ(contains_cleanup_p(outer), 1);
  EXPECT_EQ(contains_cleanup_p(build(PLUS_EXPR, std_int_type, n, one_cst)), 0);
}

TEST(Reuse, UnitFunctionNamesAreDeterministic) {
  // Both names are globals read by file_scope_function_name. They are saved here and put back at
  // the end, as other tests in the same process see them too.
  const char *saved_main = main_input_name;
  const char *saved_first = unit_first_global_name;
  unit_first_global_name = "counter";
  EXPECT_STREQ(identifier_text(file_scope_function_name("I")), "_GLOBAL__I_counter");
  unit_first_global_name = nullptr;
  // With no global name the file name is used: the slash and the dash become underscores and the
  // dot stays. The prefix up to the underscore after "a_b.c" is 21 characters long.
  main_input_name = "dir/a-b.c";
  tree name = file_scope_function_name("I");
  EXPECT_EQ(name, file_scope_function_name("I"));   // the same input, the same name
  const char *text = identifier_text(name);
  EXPECT_EQ(std::strncmp(text, "_GLOBAL__I_dir_a_b.c_", 21), 0) << text;
  // The first 11 characters are the fixed "_GLOBAL__I_". The rest, whatever follows the file name
  // included, must consist of characters an assembler symbol may hold.
  for (const char *p = text + 11; *p; ++p)
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(*p)) || *p == '_' || *p == '$' || *p == '.') << text;
  main_input_name = "dir/other.c";
  EXPECT_NE(file_scope_function_name("I"), name);
  main_input_name = saved_main;
  unit_first_global_name = saved_first;
}

}  // namespace
