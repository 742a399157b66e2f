// Floating-point values of the target, computed in software.
//
// Every floating constant the compiler reads, folds, converts or prints goes
// through this arithmetic; the host's floating point never touches a target
// value.  Values are held in one extended format and rounded once per
// operation, to 80 significand bits for intermediate results or to 24, 53 or
// 64 bits when narrowed to a target format.
//
// Extended value: six 16-bit words.  Words 0-4 hold the significand, least
// significant word first, with an explicit leading bit; word 5 holds the sign
// (bit 15) and the exponent (bits 0-14, bias 16383; 32767 is an infinity when
// the significand is 0, else a NaN).  The value is the significand read as a
// fraction with the binary point after its top bit, times 2^(exponent-16383).
//
// Target images are arrays of 16-bit words, least significant word first:
// IEEE single (2 words), IEEE double (4 words) and the x87 extended format
// (64-bit significand with explicit leading bit, then sign and exponent, then
// a padding word: 6 words; 8 with the 128-bit form's zero word).
#ifndef QUELM_TREE_REAL_H
#define QUELM_TREE_REAL_H

#include <cstdint>

enum machine_mode : uint8_t;  // rtl/rtl.h
enum tree_code : uint8_t;     // tree/tree.h

// Words of an extended value.
constexpr int real_ext_words = 6;

// The real value record that real_cst trees and const_double RTL hold: an
// extended value and two words that are always zero.  Equal values have
// equal records, byte for byte.
struct real_value {
  uint16_t ext[real_ext_words];
  uint32_t zero[2];
};
static_assert(sizeof(real_value) == 20, "a real value fills five 32-bit words");

// Size of a buffer that receives decimal text from etoasc and
// real_to_decimal_string.
constexpr int real_text_size = 48;

// ---------------------------------------------------------------------
// Extended-precision arithmetic.  Results may alias arguments.

// Significand bits that results are rounded to: 80 (the default), or 64, 53
// or 24 while a value is narrowed to a target format.
extern int real_rounding_precision;

// The last error code reported through mtherr, plus one; 0 when none.
extern int real_last_error;

extern const uint16_t ezero[real_ext_words];
extern const uint16_t ehalf[real_ext_words];
extern const uint16_t eone[real_ext_words];

// c = b + a, c = b - a, c = a * b, c = b / a.
void eadd(const uint16_t *a, const uint16_t *b, uint16_t *c);
void esub(const uint16_t *a, const uint16_t *b, uint16_t *c);
void emul(const uint16_t *a, const uint16_t *b, uint16_t *c);
void ediv(const uint16_t *a, const uint16_t *b, uint16_t *c);

// -2 when either is a NaN; 0 when equal (either zero equals the other);
// -1 when a < b; 1 when a > b.
int ecmp(const uint16_t *a, const uint16_t *b);

// Exact conversions from 32-bit integers.
void ltoe(int32_t value, uint16_t *out);
void ultoe(uint32_t value, uint16_t *out);

// Integer part toward zero (saturating, with a warning under -W) and the
// remaining fraction.
void eifrac(const uint16_t *x, int32_t *integer, uint16_t *fraction);
void euifrac(const uint16_t *x, uint32_t *integer, uint16_t *fraction);

// y = the largest whole number not above x.
void efloor(const uint16_t *x, uint16_t *y);

// y = x * 2^n, rounded at the current precision.
void eldexp(const uint16_t *x, int32_t n, uint16_t *y);

// Reports an operation error (codes 1-7) under -W and records it.
void mtherr(const char *name, int code);

// ---------------------------------------------------------------------
// Decimal conversion.

// Parses a floating constant, decimal or hexadecimal with a binary
// exponent, and rounds it once to precision: 24 gives the single image, 53
// the double image, 64 the x87 image, 80 an extended value.  Malformed text
// gives a NaN.
void asctoe(const char *text, uint16_t *out, int precision);

// Writes x as decimal text with digits digits (0-23) after the point and a
// decimal exponent, "e%d".  out must hold real_text_size characters.
void etoasc(const uint16_t *x, char *out, int digits);

// ---------------------------------------------------------------------
// Real values and the target formats.

// result = a CODE b for plus_expr, minus_expr, mult_expr, rdiv_expr,
// min_expr and max_expr; zero for any other code.
void real_binary_op(real_value *result, tree_code code, const real_value &a, const real_value &b);

// x rounded to what a value of mode can hold.
real_value real_round_to_mode(machine_mode mode, const real_value &x);

// The integer part toward zero, through a signed or unsigned 32-bit integer.
real_value real_trunc_signed(const real_value &x);
real_value real_trunc_unsigned(const real_value &x);

// The value of a floating constant's text in mode.
real_value real_from_string(const char *text, machine_mode mode);

real_value real_negate(const real_value &x);

// The integer part as a 32-bit integer; a NaN warns and gives -1.
int32_t real_to_host_int(const real_value &x);
uint32_t real_to_host_uint(const real_value &x);

// The real value of the signed (or unsigned) 64-bit integer high:low,
// rounded to the float mode.
void ereal_from_int(real_value *result, uint32_t low, uint32_t high, machine_mode mode);
void ereal_from_uint(real_value *result, uint32_t low, uint32_t high, machine_mode mode);

// The integer part of x as a signed 64-bit double word.
void real_to_double_word(uint32_t *low, uint32_t *high, const real_value &x);

// x * 2^n.
real_value real_times_pow2(const real_value &x, int32_t n);

bool real_is_infinite(const real_value &x);
bool real_is_nan(const real_value &x);
bool real_is_negative(const real_value &x);

// ecmp of the two values: -2 unordered, 0 equal, -1 less, 1 greater.
int real_compare_values(const real_value &a, const real_value &b);

// When x is a power of two whose reciprocal is a power of two in mode:
// replaces x by 1/x and returns true.
bool real_exact_inverse(machine_mode mode, real_value *x);

// Target words of x rounded to the single, double and x87 formats.
uint32_t real_to_target_sf_word(const real_value &x);
void real_to_target_df_words(const real_value &x, uint32_t out[2]);
void real_to_target_xf_words(const real_value &x, uint32_t out[3]);
void real_to_target_tf_words(const real_value &x, uint32_t out[4]);

// Copies an image of mode into target words, two 16-bit words to a word.
void endian(const uint16_t *image, uint32_t *out, machine_mode mode);

// The values of single and double images.
real_value real_from_target_sf_bits(uint32_t image);
real_value real_from_target_df_words(const uint32_t words[2]);

// etoasc with 20 digits after the point.
void real_to_decimal_string(const real_value &x, char *buffer);

// Writes the decimal text of x to the diagnostic stream.
void debug_real(const real_value &x);

// Writes the NaN image of mode with the sign.
void make_nan(uint16_t *out, int sign, machine_mode mode);

// Significand bits of a float mode: 24, 53 or 64.
int significand_size(machine_mode mode);

// Puts the rounding precision and the error record back to their defaults.
void real_reset();

#endif
