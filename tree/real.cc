// Software floating-point arithmetic for the target: the extended format and
// its operations, decimal conversion, and the real values of trees and RTL
// with their target images.
//
// Arithmetic runs on an unpacked working form that keeps the significand in
// one 128-bit integer, laid out as the significand words of the unpacked
// form: bits 111-96 are the overflow guard, bits 95-16 the 80-bit
// significand (bit 95 the leading bit) and bits 15-0 the rounding word.
// Every operation computes its exact result in that form, or the top of it
// and whether any bit below was lost, and emdnorm rounds it once.
#include "tree/real.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "support/hex.h"

#include "core/diagnostic.h"
#include "core/flags.h"
#include "rtl/rtl.h"
#include "tree/tree.h"

namespace {

using u128 = unsigned __int128;

constexpr int exp_bias = 16383;
constexpr int exp_max = 32767;       // infinities and NaNs
constexpr int sig_bits = 80;         // significand bits of the extended format
constexpr int int_exponent = 16462;  // the significand read as an integer: bias + 79

constexpr u128 bit(int n) { return u128(1) << n; }
constexpr u128 guard_bits = (bit(16) - 1) << 96;
constexpr u128 rounding_word = bit(16) - 1;

// The unpacked working form.
struct work {
  bool negative;
  int32_t exponent;  // biased; may leave 0-32767 while a result is formed
  u128 sig;
};

// ---------------------------------------------------------------------
// Diagnostics.

bool warnings_wanted() { return extra_warnings; }

void warn(const char *message) { diag_warning("%s", message); }

[[noreturn]] void internal_error(int line, const char *function) {
  report_internal_abort("real.c", line, function);
}

// ---------------------------------------------------------------------
// Words of extended values.

bool ext_negative(const uint16_t *e) { return e[5] & 0x8000; }
int ext_exponent(const uint16_t *e) { return e[5] & 0x7fff; }

bool ext_sig_zero(const uint16_t *e) { return (e[0] | e[1] | e[2] | e[3] | e[4]) == 0; }

bool eisnan(const uint16_t *e) { return ext_exponent(e) == exp_max && !ext_sig_zero(e); }
bool eisinf(const uint16_t *e) { return ext_exponent(e) == exp_max && ext_sig_zero(e); }
bool eiszero(const uint16_t *e) { return ext_exponent(e) != exp_max && ext_sig_zero(e); }

void emov(const uint16_t *from, uint16_t *to) { std::memmove(to, from, real_ext_words * sizeof *to); }

void eclear(uint16_t *e, bool negative) {
  std::memset(e, 0, real_ext_words * sizeof *e);
  e[5] = negative ? 0x8000 : 0;
}

void einfin(uint16_t *e, bool negative) {
  eclear(e, negative);
  e[5] |= exp_max;
}

void enan(uint16_t *e, bool negative) {
  einfin(e, negative);
  e[4] = 0xc000;
}

work unpack(const uint16_t *e) {
  work w{ext_negative(e), ext_exponent(e), 0};
  for (int i = 4; i >= 0; i--) w.sig = (w.sig << 16) | e[i];
  w.sig <<= 16;
  return w;
}

// A working value whose exponent is 0-32767 and whose guard is clear; the
// rounding word is dropped.  An exponent of 32767 packs as a NaN when
// significand bits are set, else as an infinity.
void pack(const work &w, uint16_t *e) {
  for (int i = 0; i < 5; i++) e[i] = uint16_t(w.sig >> (16 + 16 * i));
  e[5] = uint16_t((w.negative ? 0x8000 : 0) | (w.exponent & 0x7fff));
}

int highest_bit(u128 x) {
  uint64_t high = uint64_t(x >> 64);
  return high ? 127 - __builtin_clzll(high) : 63 - __builtin_clzll(uint64_t(x));
}

// Shifts the significand up (n > 0) or down (n < 0); returns 1 when a 1 bit
// fell out at the bottom.
int eshift(work &w, int n) {
  if (n >= 0) {
    w.sig = n >= 128 ? 0 : w.sig << n;
    return 0;
  }
  n = -n;
  if (n >= 128) {
    int lost = w.sig != 0;
    w.sig = 0;
    return lost;
  }
  int lost = (w.sig & (bit(n) - 1)) != 0;
  w.sig >>= n;
  return lost;
}

// Shifts the significand until its leading bit is bit 95 and returns the
// number of positions shifted up (negative when it came down out of the
// guard, noting in *lost a bit that fell out).  An exact zero has nothing to
// normalise and gives a count beyond 80; other values that would need more
// than 80 positions are an underflow.
int enormlz(work &w, int *lost) {
  if (w.sig == 0) return sig_bits + 16;
  int top = highest_bit(w.sig);
  if (top > 95) {
    *lost |= eshift(w, 95 - top);
    return 95 - top;
  }
  if (95 - top > sig_bits) {
    mtherr("enormlz", 4);
    return 95 - top;
  }
  eshift(w, 95 - top);
  return 95 - top;
}

// Normalises a value known to be exact, adjusting the exponent.
void normalize(work &w) {
  if (w.sig == 0) {
    w.exponent = 0;
    return;
  }
  int n = 95 - highest_bit(w.sig);
  eshift(w, n);
  w.exponent -= n;
}

// Normalises w, whose value is its significand at exponent, and rounds it to
// the current precision: to nearest, ties to the even last kept bit, except
// that when bits were lost below the working form the tie is not a true
// tie: it rounds up after an addition and stays down after a subtraction.
void emdnorm(work &w, int lost, int subtracting, int32_t exponent, int round) {
  int j = enormlz(w, &lost);
  if (j > sig_bits) {
    w.sig = 0;
    w.exponent = 0;
    return;
  }
  exponent -= j;
  if (exponent < 0) {
    if (exponent <= -(sig_bits + 1)) {
      w.sig = 0;
      w.exponent = 0;
      return;
    }
    lost |= eshift(w, exponent);
    exponent = 0;
  }
  if (round) {
    // Formats with a hidden or fixed leading bit keep one bit fewer in
    // their denormals.
    bool denormal_shift = exponent <= 0 && real_rounding_precision != sig_bits;
    if (denormal_shift) lost |= eshift(w, -1);
    int last_kept = 96 - real_rounding_precision;
    u128 rbit = bit(last_kept - 1);
    u128 below = w.sig & (bit(last_kept) - 1);
    w.sig &= ~(bit(last_kept) - 1);
    if (below & rbit) {
      bool up;
      if (below == rbit)
        up = lost ? !subtracting : (w.sig & bit(last_kept)) != 0;
      else
        up = true;
      if (up) w.sig += bit(last_kept);
    }
    if (denormal_shift) eshift(w, 1);
    if (w.sig & guard_bits) {
      eshift(w, -1);
      exponent++;
    }
  }
  w.sig &= ~rounding_word;
  if (exponent >= exp_max) {
    exponent = exp_max;
    w.sig = 0;
    if (warnings_wanted()) warn("floating point overflow");
  }
  w.exponent = exponent;
}

// Rounds and packs a working value as an extended value.
void round_and_pack(work w, int lost, int subtracting, uint16_t *out) {
  emdnorm(w, lost, subtracting, w.exponent, 1);
  pack(w, out);
}

// ---------------------------------------------------------------------
// Exact operations on working values, leaving the rounding to the caller.

// c = a * b: the top of the product and whether bits below were lost.
int work_multiply(work a, work b, work &c) {
  normalize(a);
  normalize(b);
  // 96 x 96 bits in 64-bit limbs.
  uint64_t al = uint64_t(a.sig), ah = uint64_t(a.sig >> 64);
  uint64_t bl = uint64_t(b.sig), bh = uint64_t(b.sig >> 64);
  u128 ll = u128(al) * bl, lh = u128(al) * bh, hl = u128(ah) * bl, hh = u128(ah) * bh;
  u128 mid = (ll >> 64) + uint64_t(lh) + uint64_t(hl);
  uint64_t p0 = uint64_t(ll), p1 = uint64_t(mid);
  u128 upper = hh + (lh >> 64) + (hl >> 64) + (mid >> 64);  // bits 128-191
  // The product has its top bit at 190 or 191; bits 191-96 are kept.
  c.sig = (upper << 32) | (p1 >> 32);
  c.negative = a.negative != b.negative;
  c.exponent = a.exponent + b.exponent - (exp_bias - 1);
  return p0 != 0 || (p1 & 0xffffffff) != 0;
}

// c = b / a: 96 quotient bits with the integer bit at bit 95, and whether
// the remainder is non-zero.
int work_divide(work a, work b, work &c) {
  normalize(a);
  normalize(b);
  u128 r = b.sig, q = 0;
  for (int i = 95; i >= 0; i--) {
    if (r >= a.sig) {
      r -= a.sig;
      q |= bit(i);
    }
    r <<= 1;
  }
  c.sig = q;
  c.negative = a.negative != b.negative;
  c.exponent = b.exponent - a.exponent + exp_bias;
  return r != 0;
}

// w = w * 10, exactly while the result fits the working form.
void work_times_ten(work &w) {
  w.sig *= 10;
  normalize(w);
}

// The integer quotient of dividend by divisor, developed bit by bit; the
// remainder replaces the dividend.  Returns the low bits of the quotient.
uint32_t eremain(const work &divisor, work &dividend) {
  work d = divisor;
  normalize(d);
  normalize(dividend);
  if (dividend.sig == 0) return 0;
  int k = dividend.exponent - d.exponent;
  if (k < 0) return 0;
  u128 r = dividend.sig;
  uint32_t q = 0;
  for (int i = 0; i <= k; i++) {
    q <<= 1;
    if (r >= d.sig) {
      r -= d.sig;
      q |= 1;
    }
    if (i < k) r <<= 1;
  }
  dividend.sig = r;
  dividend.exponent = d.exponent;
  normalize(dividend);
  return q;
}

// ---------------------------------------------------------------------
// Addition and subtraction.

// c = b + a, or c = b - a when subtract.
void add_or_subtract(const uint16_t *a, const uint16_t *b, uint16_t *c, bool subtract) {
  if (eisnan(a)) return emov(a, c);
  if (eisnan(b)) return emov(b, c);
  if (eisinf(a) && eisinf(b) && (ext_negative(a) != subtract) != ext_negative(b)) {
    mtherr("esub", 7);
    return enan(c, false);
  }
  if (eisinf(a)) {
    emov(a, c);
    if (subtract) c[5] ^= 0x8000;
    return;
  }
  if (eisinf(b)) return emov(b, c);

  work x = unpack(a), y = unpack(b);
  if (subtract) x.negative = !x.negative;
  // y becomes the operand of larger magnitude.
  int lost = 0;
  if (x.exponent > y.exponent) std::swap(x, y);
  int32_t diff = x.exponent - y.exponent;
  if (diff != 0) {
    if (diff < -(sig_bits + 1)) return pack(y, c);
    lost = eshift(x, diff);
  } else if (x.sig == y.sig) {
    if (x.negative != y.negative) return eclear(c, false);
    // Twice the value.
    if (y.exponent == 0) {
      y.sig <<= 1;
      if (y.sig & guard_bits) {
        y.sig >>= 1;
        y.exponent = 1;
      }
    } else if (++y.exponent >= exp_max) {
      if (warnings_wanted()) warn("floating point overflow");
      return einfin(c, y.negative);
    }
    return pack(y, c);
  } else if (x.sig > y.sig) {
    std::swap(x, y);
  }
  bool subtracting = x.negative != y.negative;
  work z{y.negative, y.exponent, subtracting ? y.sig - x.sig : y.sig + x.sig};
  round_and_pack(z, lost, subtracting, c);
}

// A NaN operand of a product or quotient is the result, a first.
bool nan_operand(const uint16_t *a, const uint16_t *b, uint16_t *c) {
  if (eisnan(a)) {
    emov(a, c);
    return true;
  }
  if (eisnan(b)) {
    emov(b, c);
    return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------
// The interface of the extended arithmetic.

int real_rounding_precision = 80;
int real_last_error;

const uint16_t ezero[real_ext_words] = {0, 0, 0, 0, 0, 0};
const uint16_t ehalf[real_ext_words] = {0, 0, 0, 0, 0x8000, 0x3ffe};
const uint16_t eone[real_ext_words] = {0, 0, 0, 0, 0x8000, 0x3fff};

void eadd(const uint16_t *a, const uint16_t *b, uint16_t *c) { add_or_subtract(a, b, c, false); }

void esub(const uint16_t *a, const uint16_t *b, uint16_t *c) { add_or_subtract(a, b, c, true); }

void emul(const uint16_t *a, const uint16_t *b, uint16_t *c) {
  if (nan_operand(a, b, c)) return;
  bool negative = ext_negative(a) != ext_negative(b);
  if ((eisinf(a) && eiszero(b)) || (eiszero(a) && eisinf(b))) {
    mtherr("emul", 7);
    return enan(c, negative);
  }
  if (eisinf(a) || eisinf(b)) return einfin(c, negative);
  if (eiszero(a) || eiszero(b)) return eclear(c, negative);
  work p;
  int lost = work_multiply(unpack(a), unpack(b), p);
  round_and_pack(p, lost, 0, c);
}

void ediv(const uint16_t *a, const uint16_t *b, uint16_t *c) {
  if (nan_operand(a, b, c)) return;
  bool negative = ext_negative(a) != ext_negative(b);
  if ((eiszero(a) && eiszero(b)) || (eisinf(a) && eisinf(b))) {
    mtherr("ediv", 7);
    return enan(c, negative);
  }
  if (eisinf(b)) return einfin(c, negative);
  if (eisinf(a) || eiszero(b)) return eclear(c, negative);
  if (eiszero(a)) {
    mtherr("ediv", 2);
    return einfin(c, negative);
  }
  work q;
  int lost = work_divide(unpack(a), unpack(b), q);
  round_and_pack(q, lost, 0, c);
}

int ecmp(const uint16_t *a, const uint16_t *b) {
  if (eisnan(a) || eisnan(b)) return -2;
  if (eiszero(a) && eiszero(b)) return 0;
  bool na = ext_negative(a), nb = ext_negative(b);
  if (na != nb) return na ? -1 : 1;
  int larger = na ? -1 : 1;  // when |a| > |b|
  if (eiszero(a)) return -larger;
  if (eiszero(b)) return larger;
  for (int i = 5; i >= 0; i--) {
    int wa = i == 5 ? ext_exponent(a) : a[i], wb = i == 5 ? ext_exponent(b) : b[i];
    if (wa != wb) return wa > wb ? larger : -larger;
  }
  return 0;
}

namespace {

// The exact value of a 64-bit magnitude.
void magnitude_to_ext(uint64_t m, bool negative, uint16_t *out) {
  if (m == 0) return eclear(out, negative);
  work w{negative, exp_bias + 63, u128(m) << 32};
  normalize(w);
  pack(w, out);
}

// The integer part of |x| toward zero, when it fits in bits bits, and the
// fraction that remains, with the sign of x.  A larger integer part gives
// false, with the warning under -W.
bool split_integer(const uint16_t *x, int bits, const char *overflow, uint32_t *magnitude,
                   bool *negative, uint16_t *fraction) {
  work w = unpack(x);
  normalize(w);
  *negative = w.negative;
  *magnitude = 0;
  int k = w.exponent - (exp_bias - 1);  // bits before the point
  if (w.sig == 0 || k <= 0) {
    emov(x, fraction);
    return true;
  }
  bool fits = k <= bits;
  if (fits)
    *magnitude = uint32_t(w.sig >> (96 - k));
  else if (warnings_wanted())
    warn(overflow);
  work f{w.negative, w.exponent, k >= sig_bits ? 0 : w.sig & (bit(96 - k) - 1)};
  normalize(f);
  pack(f, fraction);
  return fits;
}

}  // namespace

void ltoe(int32_t value, uint16_t *out) {
  uint32_t u = uint32_t(value);
  bool negative = value < 0;
  magnitude_to_ext(negative ? uint32_t(0) - u : u, negative, out);
}

void ultoe(uint32_t value, uint16_t *out) { magnitude_to_ext(value, false, out); }

void eifrac(const uint16_t *x, int32_t *integer, uint16_t *fraction) {
  uint32_t m;
  bool negative;
  if (split_integer(x, 31, "overflow on truncation to integer", &m, &negative, fraction))
    *integer = int32_t(negative ? uint32_t(0) - m : m);
  else
    *integer = negative ? int32_t(0x80000000u) : 0x7fffffff;
}

void euifrac(const uint16_t *x, uint32_t *integer, uint16_t *fraction) {
  uint32_t m;
  bool negative;
  bool fits = split_integer(x, 32, "overflow on truncation to unsigned integer", &m, &negative, fraction);
  *integer = negative ? 0 : fits ? m : 0xffffffffu;
}

void efloor(const uint16_t *x, uint16_t *y) {
  if (eisnan(x) || eisinf(x) || eiszero(x)) return emov(x, y);
  work w = unpack(x);
  int k = w.exponent - (exp_bias - 1);
  if (k >= sig_bits) return emov(x, y);
  bool cleared;
  if (k <= 0) {
    cleared = w.sig != 0;
    w.sig = 0;
    w.exponent = 0;
  } else {
    u128 fraction = bit(96 - k) - 1;
    cleared = (w.sig & fraction) != 0;
    w.sig &= ~fraction;
  }
  pack(w, y);
  if (w.negative && cleared) esub(eone, y, y);
}

void eldexp(const uint16_t *x, int32_t n, uint16_t *y) {
  if (eisnan(x) || eisinf(x) || eiszero(x)) return emov(x, y);
  work w = unpack(x);
  int64_t e = int64_t(w.exponent) + n;
  if (e > 4 * exp_max) e = 4 * exp_max;
  if (e < -4 * exp_max) e = -4 * exp_max;
  emdnorm(w, 0, 0, int32_t(e), 1);
  pack(w, y);
}

void mtherr(const char *name, int code) {
  static const char *const messages[] = {
      "%s: argument domain error",   "%s: function singularity",
      "%s: overflow range error",    "%s: underflow range error",
      "%s: total loss of precision", "%s: partial loss of precision",
      "%s: NaN - producing operation",
  };
  static const char *const names[][2] = {
      {"esub", "subtraction"},  {"ediv", "division"},         {"emul", "multiplication"},
      {"enormlz", "normalization"}, {"etoasc", "conversion to text"}, {"asctoe", "parsing"},
      {"eremain", "modulus"},   {"esqrt", "square root"},
  };
  if (code < 1 || code > 7) internal_error(106, "mtherr");
  if (warnings_wanted()) {
    for (const auto &n : names)
      if (std::strcmp(name, n[0]) == 0) name = n[1];
    diag_warning(messages[code - 1], name);
  }
  real_last_error = code + 1;
}

// ---------------------------------------------------------------------
// Target images.

namespace {

#include "tree/real-tables.inc"

static_assert(sizeof real_powers_of_ten / sizeof real_powers_of_ten[0] == 13, "13 powers of ten");

const uint16_t *const eten = real_powers_of_ten[12];

// Exponent offsets that give the single and double formats their ranges.
constexpr int single_rebase = exp_bias - 127;  // 16256
constexpr int double_rebase = exp_bias - 1023;  // 15360

int rebase_of(int precision) {
  return precision == 24 ? single_rebase : precision == 53 ? double_rebase : 0;
}

// Image words of a precision: 2 single, 4 double, 6 x87 or extended.
void put_image_words(uint16_t *out, uint64_t bits, int words) {
  for (int i = 0; i < words; i++) out[i] = uint16_t(bits >> (16 * i));
}

enum special_value { special_zero, special_infinity, special_nan };

// Zeros, infinities and NaNs in the format of precision.  The x87 NaN is the
// processor's default NaN, whose sign bit is set; the sign asked for goes
// into the padding word.
void image_special(uint16_t *out, int precision, bool negative, special_value kind) {
  if (precision == 24 || precision == 53) {
    int fraction_bits = precision - 1, words = precision == 24 ? 2 : 4;
    int exponent_bits = 16 * words - 1 - fraction_bits;
    uint64_t bits = uint64_t(negative) << (16 * words - 1);
    if (kind != special_zero) bits |= ((uint64_t(1) << exponent_bits) - 1) << fraction_bits;
    if (kind == special_nan) bits |= uint64_t(1) << (fraction_bits - 1);
    return put_image_words(out, bits, words);
  }
  if (precision == 64) {
    static const uint64_t sig[] = {0, uint64_t(1) << 63, uint64_t(3) << 62};
    put_image_words(out, sig[kind], 4);
    uint16_t sign = negative ? 0x8000 : 0;
    out[4] = kind == special_nan ? 0xffff : kind == special_infinity ? uint16_t(sign | exp_max) : sign;
    out[5] = kind == special_nan ? sign : 0;
    return;
  }
  switch (kind) {
    case special_zero: return eclear(out, negative);
    case special_infinity: return einfin(out, negative);
    case special_nan: return enan(out, negative);
  }
}

// Packs a working value rounded at precision (its exponent rebased for the
// single and double formats) as the image of that format.
void pack_image(const work &w, int precision, uint16_t *out) {
  uint64_t sign = w.negative;
  int e = w.exponent;
  switch (precision) {
    case 24:
      if (e > 254) return image_special(out, 24, w.negative, special_infinity);
      // A denormal's leading bit becomes the top fraction bit.
      return put_image_words(out, sign << 31 | uint64_t(e) << 23 |
                                      (uint64_t(w.sig >> (e == 0 ? 73 : 72)) & 0x7fffff), 2);
    case 53:
      if (e > 2046) return image_special(out, 53, w.negative, special_infinity);
      return put_image_words(out, sign << 63 | uint64_t(e) << 52 |
                                      (uint64_t(w.sig >> (e == 0 ? 44 : 43)) & ((uint64_t(1) << 52) - 1)), 4);
    case 64:
      if (e == exp_max) return image_special(out, 64, w.negative, special_infinity);
      put_image_words(out, uint64_t(w.sig >> (e == 0 ? 33 : 32)), 4);
      out[4] = uint16_t(sign << 15 | uint64_t(e));
      out[5] = 0;
      return;
    default: return pack(w, out);
  }
}

// Rounds a working value, whose exponent is that of the extended format,
// once to precision and writes the image of that precision.
void round_to_image(work w, int lost, int precision, uint16_t *out) {
  int saved = real_rounding_precision;
  real_rounding_precision = precision;
  emdnorm(w, lost, 0, w.exponent - rebase_of(precision), 1);
  real_rounding_precision = saved;
  pack_image(w, precision, out);
}

// The image of an extended value in the format of precision.
void narrow(const uint16_t *x, int precision, uint16_t *out) {
  if (eisnan(x)) return image_special(out, precision, ext_negative(x), special_nan);
  if (eisinf(x)) return image_special(out, precision, ext_negative(x), special_infinity);
  round_to_image(unpack(x), 0, precision, out);
}

// The extended value of an IEEE image with the given fraction bits and
// exponent range.
void widen_ieee(uint64_t bits, int fraction_bits, int exponent_bits, int rebase, uint16_t *e) {
  bool negative = bits >> (fraction_bits + exponent_bits);
  int exponent = int(bits >> fraction_bits) & ((1 << exponent_bits) - 1);
  uint64_t fraction = bits & ((uint64_t(1) << fraction_bits) - 1);
  if (exponent == (1 << exponent_bits) - 1) return fraction ? enan(e, negative) : einfin(e, negative);
  if (exponent == 0 && fraction == 0) return eclear(e, negative);
  work w{negative, exponent + rebase, 0};
  if (exponent == 0)
    w.sig = u128(fraction) << (96 - fraction_bits);  // no hidden bit
  else
    w.sig = u128(fraction | uint64_t(1) << fraction_bits) << (95 - fraction_bits);
  normalize(w);
  pack(w, e);
}

uint64_t image_bits(const uint16_t *image, int words) {
  uint64_t bits = 0;
  for (int i = words; i-- > 0;) bits = bits << 16 | image[i];
  return bits;
}

void widen_image(const uint16_t *image, int precision, uint16_t *e) {
  switch (precision) {
    case 24: return widen_ieee(image_bits(image, 2), 23, 8, single_rebase, e);
    case 53: return widen_ieee(image_bits(image, 4), 52, 11, double_rebase, e);
    case 64: {
      uint64_t sig = image_bits(image, 4);
      int exponent = image[4] & 0x7fff;
      bool negative = image[4] & 0x8000;
      if (exponent == exp_max && sig == uint64_t(1) << 63) return einfin(e, negative);
      if (exponent == exp_max && sig == 0) return enan(e, negative);
      if (exponent == 0 && !(sig >> 63)) sig <<= 1;
      e[0] = 0;
      put_image_words(e + 1, sig, 4);
      e[5] = image[4];
      return;
    }
    default: return emov(image, e);
  }
}

}  // namespace

// ---------------------------------------------------------------------
// Decimal conversion.

namespace {

bool end_of_number(int c) { return c == 0 || c == '\n' || c == '\r' || c == ' ' || c == ','; }

// 10^n for 0 <= n <= 8191, from the table by the binary digits of n.
void power_of_ten(int n, uint16_t *p) {
  emov(eone, p);
  for (int i = 12, m = 1; i >= 0; i--, m <<= 1)
    if (n & m) emul(real_powers_of_ten[i], p, p);
}

enum parse_result { parsed_value, parsed_zero, parsed_infinity, parsed_nan };

// Reads the text into a working value (significand and exponent) with the
// lost-bits flag.
parse_result parse_number(const char *s, work &value, int &lost) {
  work yy{false, 0, 0};
  lost = 0;
  bool sign_seen = false, point_seen = false, nonzero_seen = false;
  int64_t places = 0;           // decimal places (binary places in base 16)
  int64_t text_exponent = 0;
  const char *trailing_zeros = nullptr;  // after the point: skipped
  unsigned base = 10;

  while (*s == ' ') s++;
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s += 2;
  }
  int step = base == 16 ? 4 : 1;
  for (;; s++) {
    int c = (unsigned char)*s;
    unsigned k = hex_value(c);
    if (k < base) {
      if (point_seen && s >= trailing_zeros) continue;
      if (k == 0 && !nonzero_seen && !point_seen) continue;
      if (k) nonzero_seen = true;
      if ((yy.sig & guard_bits) == 0) {
        yy.sig = base == 16 ? yy.sig << 4 : (yy.sig << 1) + (yy.sig << 3);
        yy.sig += u128(k) << 16;
        if (point_seen) places += step;
      } else {
        if (k) lost = 1;
        if (!point_seen) places -= step;
      }
      continue;
    }
    if (end_of_number(c)) break;
    switch (c) {
      case '-':
        yy.negative = true;
        [[fallthrough]];
      case '+':
        if (sign_seen) return parsed_nan;
        sign_seen = true;
        continue;
      case '.': {
        if (point_seen) return parsed_nan;
        point_seen = true;
        const char *p = s + 1;
        while (hex_value((unsigned char)*p) < base) p++;
        int next = (unsigned char)*p;
        bool exponent_letter = base == 16 ? (next == 'p' || next == 'P') : (next == 'e' || next == 'E');
        if (!end_of_number(next) && !exponent_letter) return parsed_nan;
        while (p > s + 1 && p[-1] == '0') p--;
        trailing_zeros = p;
        continue;
      }
      case 'E':
      case 'e':
      case 'P':
      case 'p': {
        if (!nonzero_seen) {
          value = yy;
          return parsed_zero;
        }
        s++;
        bool negative_exponent = false;
        if (*s == '-') {
          negative_exponent = true;
          s++;
        } else if (*s == '+') {
          s++;
        }
        for (; *s >= '0' && *s <= '9'; s++)
          if (text_exponent <= 999999) text_exponent = text_exponent * 10 + (*s - '0');
        if (negative_exponent) text_exponent = -text_exponent;
        if (base == 10 && text_exponent > 4932) {
          value = yy;
          return parsed_infinity;
        }
        if (base == 10 && text_exponent < -4956) {
          value = yy;
          return parsed_zero;
        }
        goto digits_done;
      }
      case 'I':
      case 'i':
        value = yy;
        return parsed_infinity;
      default:
        return parsed_nan;
    }
  }
digits_done:
  value = yy;
  if (yy.sig == 0) return parsed_zero;

  if (base == 16) {
    int shift = enormlz(value, &lost);
    int64_t e = text_exponent - shift - places + int_exponent;
    if (e > exp_max) return parsed_infinity;
    if (e < 0) return parsed_zero;
    value.exponent = int32_t(e);
    return parsed_value;
  }

  int64_t e = text_exponent - places;
  while (e > 0) {
    u128 ten_times = value.sig * 10;
    if (ten_times & guard_bits) break;
    value.sig = ten_times;
    e--;
  }
  emdnorm(value, lost, 0, int_exponent, 1);
  if (e == 0) return parsed_value;

  uint16_t p[real_ext_words];
  work scaled;
  if (e < 0) {
    int64_t n = -e;
    // The table covers exponents below 8192: take out 10^4096 first.
    bool first = true;
    while (n > 8191 || (first && n > 4096)) {
      lost |= work_divide(unpack(real_powers_of_ten[0]), value, scaled);
      value = scaled;
      n -= 4096;
      first = false;
    }
    power_of_ten(int(n), p);
    lost |= work_divide(unpack(p), value, scaled);
  } else {
    uint16_t big[real_ext_words];
    emov(eone, big);
    while (e > 8191) {
      emul(real_powers_of_ten[0], big, big);
      e -= 4096;
    }
    power_of_ten(int(e), p);
    emul(big, p, p);
    lost |= work_multiply(unpack(p), value, scaled);
  }
  value = scaled;
  return parsed_value;
}

void asctoe_at(const char *text, uint16_t *out, int precision) {
  work value;
  int lost;
  switch (parse_number(text, value, lost)) {
    case parsed_nan: return image_special(out, precision, false, special_nan);
    case parsed_infinity: return image_special(out, precision, value.negative, special_infinity);
    case parsed_zero: return image_special(out, precision, value.negative, special_zero);
    case parsed_value: return round_to_image(value, lost, precision, out);
  }
}

// Scales y, 1 <= y, toward [1, 10): y / t, exactly as developed by
// eremain, is then the leading digit.
void scale_down(uint16_t *y, uint16_t *t, int &expon) {
  uint16_t u[real_ext_words], q[real_ext_words], f[real_ext_words];
  // Strip trailing decimal zeros of the significand read as an integer.
  emov(y, u);
  u[5] = int_exponent;
  for (int i = 8, m = 16; i <= 12; i++, m >>= 1) {
    ediv(real_powers_of_ten[i], u, q);
    efloor(q, f);
    if (ecmp(q, f) == 0) {
      emov(q, u);
      expon += m;
    }
  }
  u[5] = uint16_t(u[5] + ext_exponent(y) - int_exponent);
  emov(u, y);
  emov(eone, t);
  for (int i = 0, m = 4096; i <= 12 && ecmp(u, eten) >= 0; i++, m >>= 1) {
    if (ecmp(real_powers_of_ten[i], u) <= 0) {
      ediv(real_powers_of_ten[i], u, u);
      emul(real_powers_of_ten[i], t, t);
      expon += m;
    }
  }
}

// Scales y, 0 < y < 1, likewise.
void scale_up(uint16_t *y, uint16_t *t, int &expon) {
  if (ext_exponent(y) == 0) {
    while (!(y[4] & 0x8000)) {
      emul(eten, y, y);
      expon--;
    }
  } else {
    // Multiply by 10 while that stays exact and below 1.
    work w = unpack(y);
    for (int i = 0; i < 24; i++) {
      if (w.sig & 7) break;
      work u = w;
      u.sig += u.sig >> 2;
      u.exponent += 3;
      if (u.sig & guard_bits) {
        u.sig >>= 1;
        u.exponent++;
      }
      if (u.sig & rounding_word) break;
      if (u.exponent >= exp_bias) break;
      w = u;
      expon--;
    }
    pack(w, y);
  }
  uint16_t w[real_ext_words];
  emov(y, w);
  emov(eone, t);
  for (int i = 0, m = 4096; i <= 12 && ecmp(w, eone) < 0; i++, m >>= 1) {
    if (ecmp(real_reciprocal_powers_of_ten[i], w) >= 0) {
      emul(real_powers_of_ten[i], w, w);
      emul(real_powers_of_ten[i], t, t);
      expon -= m;
    }
  }
  ediv(t, eone, t);
}

void etoasc_text(const uint16_t *x, char *buf, int ndigs) {
  if (eisnan(x)) {
    std::strcpy(buf, " NaN ");
    return;
  }
  if (eisinf(x)) {
    std::strcpy(buf, ext_negative(x) ? " -Infinity " : " Infinity ");
    return;
  }
  if (ext_exponent(x) != 0 && !(x[4] & 0x8000)) {
    mtherr("etoasc", 1);
    std::strcpy(buf, "NaN");
    return;
  }
  if (ndigs < 0) ndigs = 0;
  if (ndigs > 23) ndigs = 23;

  uint16_t y[real_ext_words], t[real_ext_words];
  emov(x, y);
  y[5] &= 0x7fff;
  emov(eone, t);
  int expon = 0;
  if (!eiszero(y)) {
    int c = ecmp(y, eone);
    if (c > 0)
      scale_down(y, t, expon);
    else if (c < 0)
      scale_up(y, t, expon);
  }

  // The digits of y / t, developed exactly.
  work yw = unpack(y), tw = unpack(t);
  uint32_t digit = eremain(tw, yw);
  while (digit == 0 && yw.sig != 0) {
    work_times_ten(yw);
    digit = eremain(tw, yw);
    expon--;
  }
  char *s = buf;
  *s++ = ext_negative(x) ? '-' : ' ';
  char *leading = s;
  int further = ndigs + 1;  // the last is the rounding digit
  if (digit == 10) {
    *s++ = '1';
    *s++ = '.';
    *s++ = '0';
    further--;
    expon++;
  } else {
    *s++ = char('0' + digit);
    *s++ = '.';
  }
  for (int k = 0; k < further; k++) {
    work_times_ten(yw);
    *s++ = char('0' + eremain(tw, yw));
  }

  // Round on the last digit, ties to even.
  char *last = --s;
  char *prev = last - 1;
  if (*prev == '.') prev--;
  int rounding = *last - '0';
  if (rounding > 5 || (rounding == 5 && (yw.sig != 0 || ((*prev - '0') & 1)))) {
    for (char *p = prev;; p--) {
      if (*p == '.') continue;
      if (*p != '9') {
        ++*p;
        break;
      }
      *p = '0';
      if (p == leading) {
        *p = '1';
        expon++;
        break;
      }
    }
  }
  std::snprintf(s, size_t(buf + real_text_size - s), "e%d", expon);
}

}  // namespace

void asctoe(const char *text, uint16_t *out, int precision) {
  int saved = real_rounding_precision;
  real_rounding_precision = sig_bits;
  asctoe_at(text, out, precision);
  real_rounding_precision = saved;
}

void etoasc(const uint16_t *x, char *out, int digits) {
  int saved = real_rounding_precision;
  real_rounding_precision = sig_bits;
  char buf[real_text_size];
  etoasc_text(x, buf, digits);
  real_rounding_precision = saved;
  const char *p = buf;
  while (*p == ' ') p++;
  std::strcpy(out, p);
}

// ---------------------------------------------------------------------
// Real values.

namespace {

real_value make_real(const uint16_t *e) {
  real_value r{};
  emov(e, r.ext);
  return r;
}

real_value through_image(const real_value &x, int precision) {
  uint16_t image[8] = {}, e[real_ext_words];
  narrow(x.ext, precision, image);
  widen_image(image, precision, e);
  return make_real(e);
}

void image_to_words(const uint16_t *image, uint32_t *out, int words) {
  for (int i = 0; i < words; i++) out[i] = uint32_t(image[2 * i]) | uint32_t(image[2 * i + 1]) << 16;
}

// The integer part of |x| as a 64-bit magnitude.
uint64_t magnitude_of(const real_value &x) {
  uint16_t a[real_ext_words], h[real_ext_words], f[real_ext_words];
  emov(x.ext, a);
  a[5] &= 0x7fff;
  eldexp(a, -32, h);
  uint32_t high, low;
  euifrac(h, &high, f);
  eldexp(f, 32, f);
  euifrac(f, &low, h);
  return uint64_t(high) << 32 | low;
}

}  // namespace

real_value real_trunc_signed(const real_value &x) {
  if (eisnan(x.ext)) return x;
  int32_t i;
  uint16_t f[real_ext_words], e[real_ext_words];
  eifrac(x.ext, &i, f);
  ltoe(i, e);
  return make_real(e);
}

real_value real_trunc_unsigned(const real_value &x) {
  if (eisnan(x.ext)) return x;
  uint32_t i;
  uint16_t f[real_ext_words], e[real_ext_words];
  euifrac(x.ext, &i, f);
  ultoe(i, e);
  return make_real(e);
}

real_value real_negate(const real_value &x) {
  real_value r = x;
  r.ext[5] ^= 0x8000;
  return r;
}

int32_t real_to_host_int(const real_value &x) {
  if (eisnan(x.ext)) {
    warn("conversion from NaN to int");
    return -1;
  }
  int32_t i;
  uint16_t f[real_ext_words];
  eifrac(x.ext, &i, f);
  return i;
}

uint32_t real_to_host_uint(const real_value &x) {
  if (eisnan(x.ext)) {
    warn("conversion from NaN to unsigned int");
    return 0xffffffffu;
  }
  uint32_t i;
  uint16_t f[real_ext_words];
  euifrac(x.ext, &i, f);
  return i;
}

void real_to_double_word(uint32_t *low, uint32_t *high, const real_value &x) {
  if (eisnan(x.ext)) {
    warn("conversion from NaN to int");
    *low = *high = 0xffffffffu;
    return;
  }
  uint64_t m = magnitude_of(x);
  if (ext_negative(x.ext)) m = uint64_t(0) - m;
  *low = uint32_t(m);
  *high = uint32_t(m >> 32);
}

real_value real_times_pow2(const real_value &x, int32_t n) {
  if (eisnan(x.ext)) return x;
  uint16_t e[real_ext_words];
  eldexp(x.ext, n, e);
  return make_real(e);
}

bool real_is_infinite(const real_value &x) { return eisinf(x.ext); }
bool real_is_nan(const real_value &x) { return eisnan(x.ext); }
bool real_is_negative(const real_value &x) { return ext_negative(x.ext); }

int real_compare_values(const real_value &a, const real_value &b) { return ecmp(a.ext, b.ext); }

uint32_t real_to_target_sf_word(const real_value &x) {
  uint16_t image[8] = {};
  narrow(x.ext, 24, image);
  uint32_t word;
  image_to_words(image, &word, 1);
  return word;
}

void real_to_target_df_words(const real_value &x, uint32_t out[2]) {
  uint16_t image[8] = {};
  narrow(x.ext, 53, image);
  image_to_words(image, out, 2);
}

void real_to_target_xf_words(const real_value &x, uint32_t out[3]) {
  uint16_t image[8] = {};
  narrow(x.ext, 64, image);
  image_to_words(image, out, 3);
}

void real_to_target_tf_words(const real_value &x, uint32_t out[4]) {
  uint16_t image[8] = {};
  narrow(x.ext, 64, image);
  image_to_words(image, out, 3);
  out[3] = 0;
}

real_value real_from_target_sf_bits(uint32_t image) {
  uint16_t words[2] = {uint16_t(image), uint16_t(image >> 16)}, e[real_ext_words];
  widen_image(words, 24, e);
  return make_real(e);
}

real_value real_from_target_df_words(const uint32_t words[2]) {
  uint16_t image[4], e[real_ext_words];
  put_image_words(image, uint64_t(words[1]) << 32 | words[0], 4);
  widen_image(image, 53, e);
  return make_real(e);
}

void real_to_decimal_string(const real_value &x, char *buffer) { etoasc(x.ext, buffer, 20); }

void debug_real(const real_value &x) {
  char text[real_text_size];
  real_to_decimal_string(x, text);
  std::fprintf(stderr, "%s", text);
}

void real_reset() {
  real_rounding_precision = sig_bits;
  real_last_error = 0;
}

// ---------------------------------------------------------------------
// Operations by machine mode and tree code.

namespace {

// Precision of the image that holds a value of mode, 0 for none.
int image_precision(machine_mode mode) {
  switch (mode) {
    case HF:
    case SF: return 24;
    case DF: return 53;
    case XF:
    case TF: return 64;
    default: return 0;
  }
}

// Rounds a value converted from an integer by the mode's bit size.
real_value round_by_bit_size(const uint16_t *e, machine_mode mode, const char *function, int line) {
  if (mode_class_of(mode) != MODE_FLOAT) internal_error(line, function);
  int precision;
  switch (mode_bitsize(mode)) {
    case 32: precision = 24; break;
    case 64: precision = 53; break;
    case 96:
    case 128: precision = 64; break;
    default: internal_error(line + 10, function);
  }
  return through_image(make_real(e), precision);
}

}  // namespace

real_value real_round_to_mode(machine_mode mode, const real_value &x) {
  if (eisnan(x.ext)) return x;
  if (mode == SI) return real_trunc_signed(x);
  int precision = image_precision(mode);
  return precision ? through_image(x, precision) : x;
}

real_value real_from_string(const char *text, machine_mode mode) {
  int precision = image_precision(mode);
  if (!precision) precision = sig_bits;
  uint16_t image[8] = {}, e[real_ext_words];
  asctoe(text, image, precision);
  widen_image(image, precision, e);
  return make_real(e);
}

void ereal_from_int(real_value *result, uint32_t low, uint32_t high, machine_mode mode) {
  uint64_t value = uint64_t(high) << 32 | low;
  bool negative = high >> 31;
  uint16_t e[real_ext_words];
  magnitude_to_ext(negative ? uint64_t(0) - value : value, negative, e);
  *result = round_by_bit_size(e, mode, "ereal_from_int", 102);
}

void ereal_from_uint(real_value *result, uint32_t low, uint32_t high, machine_mode mode) {
  uint16_t e[real_ext_words];
  magnitude_to_ext(uint64_t(high) << 32 | low, false, e);
  *result = round_by_bit_size(e, mode, "ereal_from_uint", 103);
}

bool real_exact_inverse(machine_mode mode, real_value *x) {
  auto power_of_two = [](const uint16_t *e) {
    return !eisnan(e) && !eisinf(e) && !eiszero(e) && e[4] == 0x8000 && (e[0] | e[1] | e[2] | e[3]) == 0;
  };
  if (!power_of_two(x->ext)) return false;
  real_value r{};
  ediv(x->ext, eone, r.ext);
  r = real_round_to_mode(mode, r);
  if (!power_of_two(r.ext)) return false;
  *x = r;
  return true;
}

void endian(const uint16_t *image, uint32_t *out, machine_mode mode) {
  switch (mode) {
    case HF:
    case SF: return image_to_words(image, out, 1);
    case DF: return image_to_words(image, out, 2);
    case XF: return image_to_words(image, out, 3);
    case TF:
      image_to_words(image, out, 3);
      out[3] = 0;
      return;
    default: internal_error(101, "endian");
  }
}

void make_nan(uint16_t *out, int sign, machine_mode mode) {
  int precision = image_precision(mode);
  if (!precision) internal_error(104, "make_nan");
  image_special(out, precision, sign != 0, special_nan);
}

int significand_size(machine_mode mode) {
  switch (mode_bitsize(mode)) {
    case 32: return 24;
    case 64: return 53;
    case 96:
    case 128: return 64;
    default: internal_error(105, "significand_size");
  }
}


void real_binary_op(real_value *result, tree_code code, const real_value &a, const real_value &b) {
  if (eisnan(a.ext)) {
    *result = a;
    return;
  }
  if (eisnan(b.ext)) {
    *result = b;
    return;
  }
  real_value r{};
  switch (code) {
    case PLUS_EXPR: eadd(b.ext, a.ext, r.ext); break;
    case MINUS_EXPR: esub(b.ext, a.ext, r.ext); break;
    case MULT_EXPR: emul(a.ext, b.ext, r.ext); break;
    case RDIV_EXPR: ediv(b.ext, a.ext, r.ext); break;
    case MIN_EXPR: r = ecmp(a.ext, b.ext) == -1 ? a : b; break;
    case MAX_EXPR: r = ecmp(a.ext, b.ext) == 1 ? a : b; break;
    default: break;
  }
  *result = r;
}
