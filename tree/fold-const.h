// Double-word integer arithmetic, constant arithmetic and the folding of
// expression trees.
//
// Integer constants are 64-bit two's complement values held as a low
// word (unsigned 32 bits) and a high word (signed 32 bits).  The routines
// compute on unsigned words, so no host operation ever overflows; they
// return an overflow indication where one is defined.  Out-parameters may
// alias the inputs of the same call.
#ifndef QUELM_TREE_FOLD_CONST_H
#define QUELM_TREE_FOLD_CONST_H

#include <cstdint>

#include "tree/tree.h"

// ---------------------------------------------------------------------------
// Double words.

int double_word_add(uint32_t l1, int32_t h1, uint32_t l2, int32_t h2, uint32_t *low, int32_t *high);
int double_word_negate(uint32_t l1, int32_t h1, uint32_t *low, int32_t *high);
int double_word_multiply(uint32_t l1, int32_t h1, uint32_t l2, int32_t h2, uint32_t *low,
                         int32_t *high);
void double_word_shift_left(uint32_t l1, int32_t h1, int64_t count, int precision, uint32_t *low,
                            int32_t *high, int arithmetic);
void double_word_shift_right(uint32_t l1, int32_t h1, int64_t count, int precision, uint32_t *low,
                             int32_t *high, int arithmetic);
void double_word_rotate_left(uint32_t l1, int32_t h1, int64_t count, int precision, uint32_t *low,
                             int32_t *high);
void double_word_rotate_right(uint32_t l1, int32_t h1, int64_t count, int precision, uint32_t *low,
                              int32_t *high);
// Division rounded as `code` says (trunc, floor, ceil or round division
// or modulus, or exact division); yields both quotient and remainder.
int div_and_round_double(tree_code code, int unsigned_p, uint32_t lnum, int32_t hnum,
                         uint32_t lden, int32_t hden, uint32_t *lquo, int32_t *hquo,
                         uint32_t *lrem, int32_t *hrem);

// ---------------------------------------------------------------------------
// Constant arithmetic and conversion.

// The precision of a type for constant arithmetic (pointers count as 32).
unsigned constant_type_precision(tree type);

int fit_constant_to_type(tree constant, int overflow);
tree int_const_binop(tree_code code, tree arg1, tree arg2, int no_truncate);
tree const_binop(tree_code code, tree arg1, tree arg2, int no_truncate);
tree size_constant_in_type(int32_t value, tree type);
tree size_constant_of_kind(int32_t value, int kind);
// Gives a constant of size_constant_in_type a new type, in the table too.
void retype_size_constant(tree constant, tree type);
tree size_binop(tree_code code, tree arg0, tree arg1);
tree size_diffop(tree arg0, tree arg1);
tree fold_constant_conversion(tree conversion, tree constant);

// Puts the size-constant table back to its start-up state (unit tests).
void fold_const_reset();

// ---------------------------------------------------------------------------
// Folding.

// Folding of one expression node whose operands are folded already: the
// node itself, or a simpler expression of the same value and type (a
// constant where it can be computed).  An operand with side effects is
// never dropped.  The node may be changed in place: the operands of a
// commutative operation exchanged, the code and operands of a comparison
// rewritten, a left rotate by a constant made a right rotate, its constant
// flag set.
tree fold(tree expr);

// ---------------------------------------------------------------------------
// Folding helpers: operand equality, truth values and negation.

// Whether the two expressions compute the same value; with only_constants,
// only constants (and addresses of the same object) count.
int operand_trees_equal_p(tree arg0, tree arg1, int only_constants);
// arg0 and arg1 the same, once the widening that the shortening of a
// comparison with `other` adds is looked through.
int operand_matches_comparison_p(tree arg0, tree arg1, tree other);
tree_code invert_tree_comparison(tree_code code);
tree_code swap_tree_comparison(tree_code code);
int is_truth_valued_code(tree_code code);
// The expression of the inverse truth value, built without folding.
tree invert_truthvalue(tree arg);
// An expression of the negated value (null for null).
tree negated_expression(tree t);
// x as an rvalue; the second only when pedantic lvalues are asked for.
tree wrap_non_lvalue(tree x);
tree wrap_non_lvalue_if_pedantic(tree x);
// result converted to type, after `omitted` when that has side effects.
tree result_keeping_operand(tree type, tree result, tree omitted);
tree result_keeping_operand_pedantic(tree type, tree result, tree omitted);
// Splits an operand of a chain of `code` into its variable part (the
// result), constant part, literal and literal to subtract; with negate,
// of its negation.
tree split_associative_operand(tree in, tree_code code, tree *con, tree *lit, tree *minus_lit,
                               int negate);
tree combine_associated_parts(tree t1, tree t2, tree_code code, tree type);
// (a & b) | (a & c) is a & (b | c), and the like; null when not of that shape.
tree factor_common_bit_operand(tree_code code, tree type, tree arg0, tree arg1);
tree boolean_constant_of_type(int value, tree type);
int count_nested_conditionals(tree expr, int limit);
// Whether arg tests only how two values compare (they are found in
// *cval1 and *cval2; *save_p is set when they come from inside a
// save_expr), and arg rebuilt with old0 -> new0 and old1 -> new1, folded.
int two_value_comparison_p(tree arg, tree *cval1, tree *cval2, int *save_p);
tree substitute_two_values(tree arg, tree old0, tree new0, tree old1, tree new1);

// ---------------------------------------------------------------------------
// Range tests: in = 1 when the operand must lie in [low, high], 0 when
// outside; a null bound is an infinity.

tree range_binop(tree_code code, tree type, tree arg0, int upper0, tree arg1, int upper1);
// The tested expression (null when the test is decided) and its range.
tree make_range(tree exp, int *in, tree *low, tree *high);
tree build_range_test(tree type, tree exp, int in, tree low, tree high);
// The conjunction of two range tests; 0 when it is not one range.
int intersect_ranges(int *in, tree *low, tree *high, int in0, tree low0, tree high0, int in1,
                     tree low1, tree high1);
tree fold_range_pair(tree exp);
int cheap_operand_p(tree exp);

// ---------------------------------------------------------------------------
// Bit-field comparisons and merged field tests.

tree build_bit_field_reference(tree inner, tree type, int bitsize, int bitpos, int unsignedp);
int mask_is_all_ones_p(tree mask, int size);
tree analyse_field_reference(tree exp, int *bitsize, int *bitpos, int *mode, int *unsignedp,
                             int *volatilep, tree *mask, tree *and_mask);
tree sign_extend_field_constant(tree c, int p, int unsignedp, tree mask);
tree narrow_bit_field_comparison(tree_code code, tree compare_type, tree lhs, tree rhs);
tree merge_field_comparisons(tree_code code, tree truth_type, tree lhs, tree rhs);

// ---------------------------------------------------------------------------
// Products, quotients, extremes and conditionals.

// t (code) c with the operation absorbed into t, or null.
tree push_constant_multiply_divide(tree t, tree c, tree_code code, tree wide);
tree fold_min_max_comparison(tree t);
tree fold_operation_into_conditional(tree_code code, tree type, tree cond, tree arg,
                                     int cond_first);
tree drop_saved_operand_sequence(tree t, tree s);
int known_multiple_p(tree type, tree top, tree bottom);
int expr_known_nonnegative_p(tree t);
int rtx_known_nonnegative_p(rtx x);

#endif
