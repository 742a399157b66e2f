// Double-word integer arithmetic and constant arithmetic.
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
tree size_binop(tree_code code, tree arg0, tree arg1);
tree size_diffop(tree arg0, tree arg1);
tree fold_constant_conversion(tree conversion, tree constant);

// Folding of one expression tree: the expression itself, or a simpler one
// with the same value.
tree fold(tree expr);

// Puts the size-constant table back to its start-up state (unit tests).
void fold_const_reset();

#endif
