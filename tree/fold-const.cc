// Double-word integer arithmetic, constant arithmetic, conversion of
// constants, and the folding of expression trees.
//
// A double word is the 64-bit two's complement value high:low.  All the
// arithmetic is done on unsigned host words, so that wrap-around is
// defined; the words are converted to and from the signed high word only
// at the edges.
#include "tree/fold-const.h"

#include <algorithm>
#include <cstring>

#include "c-family/c-common.h"
#include "c-family/c-convert.h"
#include "c-family/c-decl.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/builtins.h"
#include "expand/expr.h"
#include "rtl/rtl.h"
#include "support/hashtab.h"
#include "target-i386/i386.h"
#include "tree/builtin-codes.h"
#include "tree/real.h"
#include "tree/stor-layout.h"

namespace {

// Low and high words make one 64-bit pattern: join (5, -1) is 0xffffffff00000005. The high word
// goes through uint32_t first, so that the shift works on an unsigned value.
inline uint64_t join(uint32_t low, int32_t high) {
  return (uint64_t(uint32_t(high)) << 32) | low;
}

// The inverse of join: 0xffffffff00000005 gives low 5 and high -1. The value arrives by copy, so
// the targets may be the very words it was joined from, as fit_constant_to_type relies on.
inline void split(uint64_t value, uint32_t *low, int32_t *high) {
  *low = uint32_t(value);
  *high = int32_t(uint32_t(value >> 32));
}

inline bool negative_p(uint64_t value) { return (value >> 63) != 0; }

// The value with every bit from `bits` up set to bit (bits - 1).
inline uint64_t sign_extend_from(uint64_t value, int bits) {
  // Shifting a 64-bit word by 64 is undefined in C++, so a full-width value must leave before the
  // mask is formed.
  if (bits >= 64) return value;
  uint64_t mask = (uint64_t(1) << bits) - 1;
  // With 8 bits, 0xff becomes all ones (-1) and 0x17f becomes 0x7f: whatever lay above the width
  // is replaced in both cases. `bits` must be at least 1, because bits - 1 is a shift count.
  if ((value >> (bits - 1)) & 1) return value | ~mask;
  return value & mask;
}

// The value with every bit from `bits` up taken from `fill` (0 or all
// ones).
inline uint64_t fill_from(uint64_t value, int bits, uint64_t fill) {
  // As in sign_extend_from, the full width leaves before a shift by 64. Below it, 0x25 with 4 bits
  // and a fill of ones keeps the 5 and becomes 0xfffffffffffffff5.
  if (bits >= 64) return value;
  uint64_t mask = (uint64_t(1) << bits) - 1;
  return (value & mask) | (fill & ~mask);
}

}  // namespace

// Adds two double words modulo 2^64 and returns nonzero when the signed sum overflowed. The
// operands are passed by value, so low and high may point at the words they came from;
// int_const_binop does this for its subtraction.
int double_word_add(uint32_t l1, int32_t h1, uint32_t l2, int32_t h2, uint32_t *low,
                    int32_t *high) {
  uint32_t sum_low = l1 + l2;
  // An unsigned sum that wrapped is smaller than either operand: 0xffffffff + 2 gives 1, which is
  // less than l1, so the carry is 1.
  uint32_t carry = sum_low < l1;
  uint32_t sum_high = uint32_t(h1) + uint32_t(h2) + carry;
  *low = sum_low;
  *high = int32_t(sum_high);
  // The operands have the same sign and the sum's sign differs.
  return ((~(uint32_t(h1) ^ uint32_t(h2)) & (uint32_t(h1) ^ sum_high)) >> 31) != 0;
}

// Negation is the complement plus one, and the one reaches the high word only when the low word is
// 0. Hence the two cases: with a zero low word the high word is negated alone, otherwise it is
// just complemented. Negating 0:1 gives low 0xffffffff and high -1.
int double_word_negate(uint32_t l1, int32_t h1, uint32_t *low, int32_t *high) {
  if (l1 == 0) {
    *low = 0;
    *high = int32_t(0u - uint32_t(h1));
    // The most negative value, 0x80000000:0, is its own negation, and it is the only overflow. It
    // can occur only in this branch, since its low word is 0.
    return uint32_t(h1) == 0x80000000u;
  }
  *low = 0u - l1;
  *high = int32_t(~uint32_t(h1));
  return 0;
}

// Returns nonzero on signed overflow, whatever the signedness of the type the words belong to. It
// is the caller's part to ignore that for unsigned types, which int_const_binop does through
// overflow_counts.
int double_word_multiply(uint32_t l1, int32_t h1, uint32_t l2, int32_t h2, uint32_t *low,
                         int32_t *high) {
  int64_t a = int64_t(join(l1, h1));
  int64_t b = int64_t(join(l2, h2));
  int64_t product;
  // The overflow is that of the exact signed product; the result is the
  // product modulo 2^64.
  bool overflow = __builtin_mul_overflow(a, b, &product);
  // The low 64 bits of a product are the same for signed and unsigned operands, so the unsigned
  // product serves both: -1 times 3 gives 0xfffffffffffffffd, which is -3.
  split(join(l1, h1) * join(l2, h2), low, high);
  (void)product;
  return overflow;
}

// A negative count shifts right instead, which lets int_const_binop express RSHIFT_EXPR as a left
// shift by the negated count. The result is sign-extended from the precision even for unsigned
// operands: 1 << 7 in 8 bits comes out as -128, and a caller with an unsigned type has to fit it
// to get 128.
void double_word_shift_left(uint32_t l1, int32_t h1, int64_t count, int precision,
                            uint32_t *low, int32_t *high, int arithmetic) {
  if (count < 0) {
    double_word_shift_right(l1, h1, -count, precision, low, high, arithmetic);
    return;
  }
  // C++ leaves a shift by 64 or more undefined, so such counts are answered with 0 here.
  uint64_t value = count >= 64 ? 0 : join(l1, h1) << count;
  // Sign-extended from the precision whatever the arithmetic flag.
  if (precision < 64) value = sign_extend_from(value, precision < 1 ? 1 : precision);
  split(value, low, high);
}

// Shifts right with copies of the sign or with zeros, and hands a negative count to the left
// shift. The two functions cannot call each other endlessly, since the negated count is positive.
void double_word_shift_right(uint32_t l1, int32_t h1, int64_t count, int precision,
                             uint32_t *low, int32_t *high, int arithmetic) {
  if (count < 0) {
    double_word_shift_left(l1, h1, -count, precision, low, high, arithmetic);
    return;
  }
  uint64_t operand = join(l1, h1);
  // The sign is that of the whole 64-bit operand.
  uint64_t sign_mask = arithmetic && negative_p(operand) ? ~uint64_t(0) : 0;
  uint64_t value = count >= 64 ? 0 : operand >> count;
  // From the precision on, nothing but fill is left. Below it, precision - count value bits
  // survive and the rest is filled: -8 >> 1 in 8 bits, arithmetic, keeps the seven bits 0x7c and
  // fills with ones, giving -4. The same bits with a zero fill give 0x7c.
  if (count >= precision)
    value = sign_mask;
  else
    value = fill_from(value, int(precision - count), sign_mask);
  split(value, low, high);
}

namespace {

// The count reduced modulo the precision, then the value shifted the two
// ways and the halves ORed.
void rotate(uint32_t l1, int32_t h1, int64_t count, int precision, uint32_t *low, int32_t *high,
            bool left) {
  // The precision is a divisor on the next line, so it must not be 0.
  if (precision <= 0) precision = 1;
  count %= precision;
  // The C++ remainder takes the sign of the dividend. A right rotate that arrives as a negative
  // left count is brought into range here: -3 in 8 bits becomes 5, and a left rotate by 5 is a
  // right rotate by 3.
  if (count < 0) count += precision;
  uint32_t s1l, s2l;
  int32_t s1h, s2h;
  if (left) {
    // Both shifts are logical, so that no sign copies spoil the OR. For 0x81 rotated left by 1 in
    // 8 bits, the left part is 0x02 and the right part 0x81 >> 7 is 1, which together make 3. With
    // a count of 0 the other part is shifted by the whole precision and comes out as 0.
    double_word_shift_left(l1, h1, count, precision, &s1l, &s1h, 0);
    double_word_shift_right(l1, h1, precision - count, precision, &s2l, &s2h, 0);
  } else {
    double_word_shift_right(l1, h1, count, precision, &s1l, &s1h, 0);
    double_word_shift_left(l1, h1, precision - count, precision, &s2l, &s2h, 0);
  }
  *low = s1l | s2l;
  *high = int32_t(uint32_t(s1h) | uint32_t(s2h));
}

}  // namespace

void double_word_rotate_left(uint32_t l1, int32_t h1, int64_t count, int precision,
                             uint32_t *low, int32_t *high) {
  rotate(l1, h1, count, precision, low, high, true);
}

void double_word_rotate_right(uint32_t l1, int32_t h1, int64_t count, int precision,
                              uint32_t *low, int32_t *high) {
  rotate(l1, h1, count, precision, low, high, false);
}

// Divides the magnitudes, restores the sign, and then moves the truncated quotient by one where
// the rounding of `code` asks for it. The remainder is recomputed after each change, so that num =
// quo * den + rem holds modulo 2^64. Nonzero is returned for a division by zero and for the most
// negative value divided by -1.
int div_and_round_double(tree_code code, int unsigned_p, uint32_t lnum, int32_t hnum,
                         uint32_t lden, int32_t hden, uint32_t *lquo, int32_t *hquo,
                         uint32_t *lrem, int32_t *hrem) {
  const uint64_t num_orig = join(lnum, hnum);
  const uint64_t den_orig = join(lden, hden);
  int overflow = 0;
  uint64_t num = num_orig;
  uint64_t den = den_orig;
  // The divisor 1 only keeps the host division defined; what tells the caller is the overflow
  // result. den_orig stays 0, so the remainder below comes out as the dividend.
  if (den == 0) {
    overflow = 1;
    den = 1;
  }

  // Signs and magnitudes.
  bool quo_neg = false;
  if (!unsigned_p) {
    if (negative_p(num)) {
      quo_neg = !quo_neg;
      // The most negative value divided by -1 is the one overflow.
      if (num == uint64_t(1) << 63 && den == ~uint64_t(0)) overflow = 1;
      // Negating the most negative value leaves its bits as they are, and read as unsigned they
      // are the right magnitude, 2^63.
      num = 0 - num;
    }
    if (negative_p(den)) {
      quo_neg = !quo_neg;
      den = 0 - den;
    }
  }

  uint64_t quo = num / den;
  if (quo_neg) quo = 0 - quo;
  // Computed from the original operands, so the remainder has the dividend's sign: -7 / 2
  // truncates to -3, and -7 - (-3 * 2) is -1.
  uint64_t rem = num_orig - quo * den_orig;

  switch (code) {
    case TRUNC_DIV_EXPR:
    case TRUNC_MOD_EXPR:
    case EXACT_DIV_EXPR:
      break;

    case FLOOR_DIV_EXPR:
    case FLOOR_MOD_EXPR:
      // Truncation lands above the floor only when the exact quotient is negative and not whole.
      // -7 / 2 goes from -3 with remainder -1 to -4 with remainder 1.
      if (quo_neg && rem != 0) {
        quo -= 1;
        rem = num_orig - quo * den_orig;
      }
      break;

    case CEIL_DIV_EXPR:
    case CEIL_MOD_EXPR:
      // Truncation lands below the ceiling only for a quotient that is positive and not whole. 7 /
      // 2 goes from 3 with remainder 1 to 4 with remainder -1.
      if (!quo_neg && rem != 0) {
        quo += 1;
        rem = num_orig - quo * den_orig;
      }
      break;

    case ROUND_DIV_EXPR:
    case ROUND_MOD_EXPR: {
      // Examples of the test below: 7 / 4 has remainder 3, and 4 - 3 < 3 moves the quotient from 1
      // to 2. 6 / 4 has remainder 2, and 4 - 2 is not below 2, so a tie keeps the truncated
      // quotient. -3 / 4 goes from 0 to -1, since quo_neg remembers the sign that the 0 lost.
      uint64_t abs_rem = !unsigned_p && negative_p(rem) ? 0 - rem : rem;
      uint64_t abs_den = !unsigned_p && negative_p(den_orig) ? 0 - den_orig : den_orig;
      // |den| < 2 |rem|, computed without forming 2 |rem|.
      // The step away from zero follows the sign of the exact quotient:
      // a truncated quotient of 0 has no sign of its own.
      if (abs_rem < abs_den && abs_den - abs_rem < abs_rem) {
        if (quo_neg)
          quo -= 1;
        else
          quo += 1;
        rem = num_orig - quo * den_orig;
      }
      break;
    }

    default:
      report_internal_abort("fold-const.c", 420, "div_and_round_double");
  }

  split(quo, lquo, hquo);
  split(rem, lrem, hrem);
  return overflow;
}

// ---------------------------------------------------------------------------
// Constant arithmetic.

unsigned constant_type_precision(tree type) {
  // Pointers and references count as 32 bits here, without asking the type for its precision.
  if (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE) return 32;
  return type_precision(type);
}

namespace {

bool size_type_p(tree type) { return type->code == INTEGER_TYPE && type_is_size_type(type); }

inline uint64_t value_of(tree t) { return join(int_cst_low(t), int_cst_high(t)); }

}  // namespace

// Cuts an INTEGER_CST to the precision of its type, in place, and returns the given overflow or
// whether the value changed. 300 in a signed 8-bit type becomes 44 and reports 1; -1 in an
// unsigned 8-bit type becomes 255 and reports nothing new. The node must not be shared, since its
// words are overwritten.
int fit_constant_to_type(tree constant, int overflow) {
  // The real arithmetic below passes REAL_CST nodes through here as well: they stay untouched and
  // only the incoming overflow comes back.
  if (constant->code != INTEGER_CST) return overflow;
  tree type = constant->type;
  unsigned precision = constant_type_precision(type);
  if (precision == 0) precision = 1;
  const uint64_t before = value_of(constant);
  uint64_t value = before;
  if (precision < 64) value &= (uint64_t(1) << precision) - 1;
  // Truncating an unsigned value is never an overflow.
  if (type->unsigned_flag && !size_type_p(type)) {
    split(value, &int_cst_low(constant), &int_cst_high(constant));
    return overflow;
  }
  // Signed types come here, and so do size types, even unsigned ones: they are sign-extended, and
  // a changed value counts as an overflow.
  if (precision < 64) value = sign_extend_from(value, int(precision));
  split(value, &int_cst_low(constant), &int_cst_high(constant));
  return overflow || value != before;
}

// Computes arg1 CODE arg2 in the type of arg1; both must be INTEGER_CST. An overflow goes to
// public_flag and static_flag of the result, and flags already set on the operands are passed on.
// With no_truncate the words stay as computed and are not fitted to the type.
tree int_const_binop(tree_code code, tree arg1, tree arg2, int no_truncate) {
  const uint32_t l1 = int_cst_low(arg1), l2 = int_cst_low(arg2);
  const int32_t h1 = int_cst_high(arg1), h2 = int_cst_high(arg2);
  tree type = arg1->type;
  const bool unsigned_p = type->unsigned_flag;
  const bool sizetype = size_type_p(type);
  const int precision = int(constant_type_precision(type));
  uint32_t low = 0, rem_low;
  int32_t high = 0, rem_high;
  int overflow = 0;
  bool shift = false;
  // The one-word shortcut of divisions: both operands non-negative words
  // and no earlier overflow.
  const bool one_word = h2 == 0 && int32_t(l2) > 0 && !arg1->static_flag && !arg2->static_flag &&
                        h1 == 0 && int32_t(l1) >= 0;

  switch (code) {
    case BIT_IOR_EXPR:
      low = l1 | l2;
      high = int32_t(uint32_t(h1) | uint32_t(h2));
      break;
    case BIT_XOR_EXPR:
      low = l1 ^ l2;
      high = int32_t(uint32_t(h1) ^ uint32_t(h2));
      break;
    case BIT_AND_EXPR:
      low = l1 & l2;
      high = int32_t(uint32_t(h1) & uint32_t(h2));
      break;
    case BIT_ANDTC_EXPR:
      low = l1 & ~l2;
      high = int32_t(uint32_t(h1) & ~uint32_t(h2));
      break;

    case LSHIFT_EXPR:
    case RSHIFT_EXPR: {
      // The count is the low word read as signed; the high word plays no part. A right shift
      // becomes a left shift by the negated count.
      int64_t count = int32_t(l2);
      if (code == RSHIFT_EXPR) count = -count;
      double_word_shift_left(l1, h1, count, precision, &low, &high, !unsigned_p);
      shift = true;
      break;
    }
    case LROTATE_EXPR:
    case RROTATE_EXPR: {
      int64_t count = int32_t(l2);
      if (code == RROTATE_EXPR) count = -count;
      double_word_rotate_left(l1, h1, count, precision, &low, &high);
      break;
    }

    case PLUS_EXPR:
      overflow = double_word_add(l1, h1, l2, h2, &low, &high);
      break;
    case MINUS_EXPR:
      // The overflow results of both steps are ignored, because they may be false alarms: -1 minus
      // the most negative value is the largest value and fits, though the negation on the way
      // overflows. The test below uses the signs of the original operands instead.
      double_word_negate(l2, h2, &low, &high);
      double_word_add(l1, h1, low, high, &low, &high);
      // The operands' signs differ and the result's sign differs from the
      // first operand's.
      overflow = (((uint32_t(h1) ^ uint32_t(h2)) & (uint32_t(h1) ^ uint32_t(high))) >> 31) != 0;
      break;
    case MULT_EXPR:
      overflow = double_word_multiply(l1, h1, l2, h2, &low, &high);
      break;

    case TRUNC_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case EXACT_DIV_EXPR:
      if (one_word) {
        // Both operands are below 2^31 here, so l1 + l2 - 1 cannot wrap in 32 bits. 7 / 2 is
        // computed as 8 / 2, giving 4.
        uint32_t n = code == CEIL_DIV_EXPR ? l1 + l2 - 1 : l1;
        low = n / l2;
        high = 0;
        break;
      }
      [[fallthrough]];
    case ROUND_DIV_EXPR:
      if (h2 == 0 && l2 == 1) {
        low = l1;
        high = h1;
        break;
      }
      // Equal operands give 1 under every rounding. Zero is left out so that 0 / 0 reaches the
      // general division, which reports it as an overflow.
      if (l1 == l2 && h1 == h2 && (l1 != 0 || h1 != 0)) {
        low = 1;
        high = 0;
        break;
      }
      // The quotient goes to low and high and the remainder is dropped; the remainder codes
      // further down pass the same addresses the other way round.
      overflow = div_and_round_double(code, unsigned_p, l1, h1, l2, h2, &low, &high, &rem_low,
                                      &rem_high);
      break;

    case TRUNC_MOD_EXPR:
    case FLOOR_MOD_EXPR:
    case CEIL_MOD_EXPR:
      if (one_word) {
        // Non-negative operands: the truncating and flooring remainders
        // agree; the ceiling remainder is that less the divisor.
        uint32_t r = l1 % l2;
        // 7 modulo 4, rounded up, is 7 - 2 * 4 = -1: the plain remainder 3 less the divisor. The
        // 64-bit subtraction spreads the sign into the high word.
        if (code == CEIL_MOD_EXPR && r != 0)
          split(uint64_t(r) - l2, &low, &high);
        else {
          low = r;
          high = 0;
        }
        break;
      }
      [[fallthrough]];
    case ROUND_MOD_EXPR:
      overflow = div_and_round_double(code, unsigned_p, l1, h1, l2, h2, &rem_low, &rem_high, &low,
                                      &high);
      break;

    case MIN_EXPR:
    case MAX_EXPR: {
      // The two words are compared as one 64-bit value, signed or not as the type says:
      // 0xffffffff:0xffffffff is the largest unsigned value and -1 when signed.
      bool less = unsigned_p ? join(l1, h1) < join(l2, h2)
                             : int64_t(join(l1, h1)) < int64_t(join(l2, h2));
      bool first = code == MIN_EXPR ? less : !less;
      low = first ? l1 : l2;
      high = first ? h1 : h2;
      break;
    }

    default:
      report_internal_abort("fold-const.c", 1520, "int_const_binop");
  }

  // An unsigned sum or product that wraps is defined arithmetic and raises no flag. Sizes are the
  // exception, since a wrapped size is wrong.
  const bool overflow_counts = (!unsigned_p || sizetype) && overflow;
  // A clean size that fits a signed word comes from the table of shared constants. The caller may
  // therefore get a node that others hold too, and must not change it in place.
  if (sizetype && ((high == 0 && int32_t(low) >= 0) || (high == -1 && int32_t(low) < 0)) &&
      !overflow && !arg1->public_flag && !arg2->public_flag)
    return size_constant_in_type(int32_t(low), type);

  tree t = make_int_cst(low, high);
  t->type = type;
  unsigned flag;
  if (no_truncate) {
    flag = overflow_counts;
  } else {
    int fitted = fit_constant_to_type(t, overflow_counts);
    // Bits pushed out by a shift are no overflow, so whatever the fitting reported is dropped for
    // shifts.
    flag = shift ? 0 : fitted != 0;
  }
  flag |= arg1->public_flag | arg2->public_flag;
  // For sizes, a value that fitting had to change is an overflow after all, and this also catches
  // a shift whose report was dropped above.
  if (sizetype && !flag && (int_cst_low(t) != low || int_cst_high(t) != high)) flag = 1;
  t->public_flag = flag;
  t->static_flag = flag | arg1->static_flag | arg2->static_flag;
  return t;
}

namespace {

// Reaches the constant beneath conversions that keep the machine mode. The operand is compared
// with error_mark_tree before its type is read, and that order must stay.
tree strip_constant_wrappers(tree t) {
  while ((t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == NON_LVALUE_EXPR) &&
         tree_operand(t, 0) != error_mark_tree &&
         type_mode(tree_operand(t, 0)->type) == type_mode(t->type))
    t = tree_operand(t, 0);
  return t;
}

bool integral_type_code_p(int code) {
  return code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE ||
         code == CHAR_TYPE;
}

}  // namespace

namespace {

// The arguments and the result of one real operation, packed together because call_with_float_trap
// hands its step a single pointer.
struct real_binop_data {
  tree_code code;
  tree arg1, arg2;
  tree result;
};

void real_constant_binop_step(void *p) {
  auto *d = static_cast<real_binop_data *>(p);
  real_value value;
  // The operation is done first and its result then rounded to the mode of arg1's type; d->result
  // is set only if both steps run to their end.
  real_binary_op(&value, d->code, real_cst_value(d->arg1), real_cst_value(d->arg2));
  d->result = make_real_cst(d->arg1->type, real_round_to_mode(type_mode(d->arg1->type), value));
}

// arg1 CODE arg2 for two real constants.
tree real_const_binop(tree_code code, tree arg1, tree arg2) {
  // A NaN operand is itself the result, so no arithmetic is done on it; with two NaNs the first
  // one wins.
  if (real_is_nan(real_cst_value(arg1))) return arg1;
  if (real_is_nan(real_cst_value(arg2))) return arg2;
  real_binop_data data = {code, arg1, arg2, nullptr};
  int overflow = 0;
  tree t;
  // When the step is cut short by a trap, data.result cannot be used. A copy of arg1 then stands
  // in for the value and is marked as overflowed, so that users of the constant can tell.
  if (call_with_float_trap(real_constant_binop_step, &data)) {
    t = data.result;
  } else {
    t = copy_tree_node(arg1);
    overflow = 1;
  }
  t->public_flag = (fit_constant_to_type(t, overflow) != 0) | arg1->public_flag | arg2->public_flag;
  t->static_flag = t->public_flag | arg1->static_flag | arg2->static_flag;
  return t;
}

real_value real_one() {
  real_value r{};
  ltoe(1, r.ext);
  return r;
}

// The real value of an integer constant bound of an integer type, in the
// mode of a real type.
real_value real_of_bound(tree bound, machine_mode mode) {
  // The signedness of the bound's own type picks the conversion, since the same two words mean
  // another number when read the other way.
  real_value r{};
  uint32_t low = int_cst_low(bound), high = uint32_t(int_cst_high(bound));
  if (bound->type->unsigned_flag)
    ereal_from_uint(&r, low, high, mode);
  else
    ereal_from_int(&r, low, high, mode);
  return r;
}

// A real constant converted to the integer type `type`.
tree real_constant_to_integer(tree type, tree constant) {
  // Truncates a real constant to an integer type. A NaN becomes 0 with an overflow, and a value
  // out of range is still converted and fitted but marked. The flags of the source constant carry
  // over.
  real_value x = real_cst_value(constant);
  machine_mode mode = type_mode(constant->type);
  tree min = type_min_value(type), max = type_max_value(type);
  int overflow = 0;
  if (real_is_nan(x)) {
    overflow = 1;
    x = real_value{};
    ltoe(0, x.ext);
  } else {
    // The bounds are moved away from zero by one, since the value is
    // truncated; x must lie strictly between them.
    bool in_range = max != nullptr;
    if (min) {
      // For a signed 8-bit type the limits are -129 and 128, both excluded: -128.5 passes and
      // truncates to -128, while -129 and 128 fail. A type without a maximum counts as out of
      // range; a missing minimum is just not tested.
      real_value l;
      real_binary_op(&l, MINUS_EXPR, real_of_bound(min, mode), real_one());
      in_range = in_range && real_compare_values(l, x) == -1;
    }
    if (max) {
      real_value u;
      real_binary_op(&u, PLUS_EXPR, real_of_bound(max, mode), real_one());
      in_range = in_range && real_compare_values(x, u) == -1;
    }
    if (!in_range) overflow = 1;
  }
  uint32_t low, high;
  real_to_double_word(&low, &high, x);
  tree t = make_int_cst(low, int32_t(high));
  t->type = type;
  t->public_flag = constant->public_flag | (fit_constant_to_type(t, overflow) != 0);
  t->static_flag = t->public_flag | constant->static_flag;
  return t;
}

struct real_conversion_data {
  tree type;
  real_value value;
  tree result;
};

// The conversion counterpart of real_constant_binop_step: run under call_with_float_trap, it
// leaves d->result unset when the rounding traps.
void real_conversion_step(void *p) {
  auto *d = static_cast<real_conversion_data *>(p);
  d->result = make_real_cst(d->type, real_round_to_mode(type_mode(d->type), d->value));
}

// A real constant converted to the real type `type`.
tree real_constant_to_real(tree type, tree constant) {
  const real_value &x = real_cst_value(constant);
  if (real_is_nan(x)) {
    // A NaN is not rounded.  The operand may be shared, so the result is
    // a copy of it in the new type.
    tree t = copy_tree_node(constant);
    t->type = type;
    return t;
  }
  real_conversion_data data = {type, x, nullptr};
  int overflow = 0;
  tree t;
  if (call_with_float_trap(real_conversion_step, &data)) {
    t = data.result;
  } else {
    t = copy_tree_node(constant);
    overflow = 1;
  }
  t->public_flag = constant->public_flag | (fit_constant_to_type(t, overflow) != 0);
  t->static_flag = t->public_flag | constant->static_flag;
  return t;
}

}  // namespace

// Combines two constants of one kind, chosen by arg1 alone, so arg2 has to match it. Complex
// constants are worked out part by part through this same function. For a constant of any other
// kind the result is null, which callers such as fold_binary_constants test.
tree const_binop(tree_code code, tree arg1, tree arg2, int no_truncate) {
  arg1 = strip_constant_wrappers(arg1);
  arg2 = strip_constant_wrappers(arg2);

  if (arg1->code == INTEGER_CST) return int_const_binop(code, arg1, arg2, no_truncate);
  if (arg1->code == REAL_CST) return real_const_binop(code, arg1, arg2);
  if (arg1->code == COMPLEX_CST) {
    tree type = arg1->type;
    tree r1 = complex_real(arg1), i1 = complex_imag(arg1);
    tree r2 = complex_real(arg2), i2 = complex_imag(arg2);
    auto op = [no_truncate](tree_code c, tree a, tree b) { return const_binop(c, a, b, no_truncate); };
    switch (code) {
      case PLUS_EXPR:
        return make_complex_cst(type, op(PLUS_EXPR, r1, r2), op(PLUS_EXPR, i1, i2));
      case MINUS_EXPR:
        return make_complex_cst(type, op(MINUS_EXPR, r1, r2), op(MINUS_EXPR, i1, i2));
      case MULT_EXPR:
        // (a + bi)(c + di) is (ac - bd) + (ad + bc)i: 1 + 2i times 3 + 4i gives 3 - 8 = -5 and 4 +
        // 6 = 10.
        return make_complex_cst(
            type, op(MINUS_EXPR, op(MULT_EXPR, r1, r2), op(MULT_EXPR, i1, i2)),
            op(PLUS_EXPR, op(MULT_EXPR, r1, i2), op(MULT_EXPR, i1, r2)));
      case RDIV_EXPR: {
        // The quotient is multiplied out by the conjugate of the divisor: for (1 + 2i) / (3 + 4i)
        // the magnitude is 25, and the parts are 11 / 25 and 2 / 25. Integer parts use the
        // truncating division.
        tree magnitude = op(PLUS_EXPR, op(MULT_EXPR, r2, r2), op(MULT_EXPR, i2, i2));
        tree_code divide = integral_type_code_p(r1->type->code) ? TRUNC_DIV_EXPR : RDIV_EXPR;
        return make_complex_cst(
            type, op(divide, op(PLUS_EXPR, op(MULT_EXPR, r1, r2), op(MULT_EXPR, i1, i2)), magnitude),
            op(divide, op(MINUS_EXPR, op(MULT_EXPR, i1, r2), op(MULT_EXPR, r1, i2)), magnitude));
      }
      default:
        report_internal_abort("fold-const.c", 1600, "const_binop");
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Shared size constants.

namespace {

// The table of shared size constants and a node kept in reserve. The reserve node serves as the
// search key; when the search finds nothing it becomes the entry itself, and a new one is
// allocated. A hit thus costs no allocation.
htab_t size_constant_table = nullptr;
tree spare_size_constant = nullptr;

// Hashes what size_constant_eq compares (both words, the type and public_flag) and nothing else. A
// field added to one function has to be considered in the other, or equal constants could land in
// different places.
hashval_t size_constant_hash(const void *entry) {
  tree t = static_cast<tree>(const_cast<void *>(entry));
  return hashval_t(int_cst_low(t) ^ uint32_t(int_cst_high(t)) ^
                   uint32_t(reinterpret_cast<uintptr_t>(t->type) >> 3) ^
                   (uint32_t(t->public_flag) << 20));
}

int size_constant_eq(const void *entry, const void *key) {
  tree a = static_cast<tree>(const_cast<void *>(entry));
  tree b = static_cast<tree>(const_cast<void *>(key));
  return int_cst_low(a) == int_cst_low(b) && int_cst_high(a) == int_cst_high(b) &&
         a->type == b->type && a->public_flag == b->public_flag;
}

}  // namespace

// Returns the one shared constant of this value and type: asking twice for 4 in the same type
// gives the same node, as long as the table is not emptied in between. Callers must treat the
// result as read-only.
tree size_constant_in_type(int32_t value, tree type) {
  if (!size_constant_table) {
    size_constant_table = htab_create(1024, size_constant_hash, size_constant_eq, nullptr);
    spare_size_constant = make_node(INTEGER_CST);
    // The table does not keep its constants alive.
    gc_register_hash_root(size_constant_table, nullptr, nullptr);
    gc_register_tree_root(&spare_size_constant, 1);
  }
  // The reserve node is filled completely before the search, as it still holds the values of the
  // last call that found its constant.
  tree t = spare_size_constant;
  int_cst_low(t) = uint32_t(value);
  int_cst_high(t) = value < 0 ? -1 : 0;
  t->type = type;
  int overflow = fit_constant_to_type(t, 0);
  t->public_flag = overflow != 0;
  t->static_flag = overflow != 0;
  void **slot = htab_find_slot(size_constant_table, t, INSERT);
  // On a hit the reserve node stays where it is and is overwritten by the next call; only when it
  // enters the table does it need a successor.
  if (*slot) return static_cast<tree>(*slot);
  *slot = t;
  spare_size_constant = make_node(INTEGER_CST);
  return t;
}

void retype_size_constant(tree constant, tree type) {
  // Changes the type of a constant that may be in the table. Its hash depends on the type, so a
  // plain assignment would leave it filed where no search finds it.
  if (constant->type == type) return;
  // The table files a constant by its type: take it out before the type
  // changes, and put it back under the new one unless an equal constant
  // is there already (the first one made stays the shared one).
  void **slot = size_constant_table ? htab_find_slot(size_constant_table, constant, NO_INSERT) : nullptr;
  bool filed = slot && *slot == constant;
  if (filed) htab_clear_slot(size_constant_table, slot);
  constant->type = type;
  // A constant that was not the table's own entry just changes its type and is not added.
  if (!filed) return;
  slot = htab_find_slot(size_constant_table, constant, INSERT);
  if (!*slot) *slot = constant;
}

tree size_constant_of_kind(int32_t value, int kind) {
  return size_constant_in_type(value, size_types[kind]);
}

// Empties the table but keeps the table itself and the reserve node, so the next size constant
// goes on without creating or registering anything again.
void fold_const_reset() {
  if (size_constant_table) htab_empty(size_constant_table);
}

// Arithmetic on sizes. Both operands must have the same size type, compared by pointer; a mix
// aborts instead of being converted. Two constants are computed at once, anything else is built
// and folded.
tree size_binop(tree_code code, tree arg0, tree arg1) {
  tree type = arg0->type;
  if (type->code != INTEGER_TYPE || !type_is_size_type(type) || type != arg1->type)
    report_internal_abort("fold-const.c", 1700, "size_binop");
  if (arg0->code == INTEGER_CST && arg1->code == INTEGER_CST) {
    // Adding or subtracting zero and multiplying by one give back the other operand itself,
    // without making or looking up a constant.
    if (code == PLUS_EXPR && integer_zero_cst_p(arg0)) return arg1;
    if ((code == PLUS_EXPR || code == MINUS_EXPR) && integer_zero_cst_p(arg1)) return arg0;
    if (code == MULT_EXPR && integer_one_cst_p(arg0)) return arg1;
    return int_const_binop(code, arg0, arg1, 0);
  }
  if (arg0 == error_mark_tree || arg1 == error_mark_tree) return error_mark_tree;
  return fold(build(code, type, arg0, arg1));
}

// The difference of two sizes in the signed type that goes with them, since it may be negative
// while the operands are unsigned. Types that are signed already subtract directly.
tree size_diffop(tree arg0, tree arg1) {
  tree type = arg0->type;
  if (type->code != INTEGER_TYPE || !type_is_size_type(type) || type != arg1->type)
    report_internal_abort("fold-const.c", 1720, "size_diffop");
  if (!type->unsigned_flag) return size_binop(MINUS_EXPR, arg0, arg1);
  // Bit sizes keep to the bit-size type and all others use the byte-size one, so a difference of
  // bit counts does not change its kind.
  tree ctype = type == bitsize_type || type == ubitsize_type ? sbitsize_type : ssize_type;
  if (arg0->code != INTEGER_CST || arg1->code != INTEGER_CST)
    return size_binop(MINUS_EXPR, convert_to_type(ctype, arg0), convert_to_type(ctype, arg1));
  if (int_cst_equal_p(arg0, arg1)) return convert_to_type(ctype, zero_cst);
  // For constants the smaller is taken from the larger in the unsigned type, where that cannot
  // wrap. 12 - 4 is converted directly; 4 - 12 is computed as 8, converted, and then subtracted
  // from zero to give -8.
  if (int_cst_less_p(arg1, arg0)) return convert_to_type(ctype, size_binop(MINUS_EXPR, arg0, arg1));
  return size_binop(MINUS_EXPR, convert_to_type(ctype, zero_cst),
                    convert_to_type(ctype, size_binop(MINUS_EXPR, arg1, arg0)));
}

// ---------------------------------------------------------------------------
// Conversion of constants.

tree fold_constant_conversion(tree conversion, tree constant) {
  // Applies the conversion node's type to a constant operand. When there is a rule the result is a
  // constant; otherwise the node itself comes back, marked constant, so callers cannot count on a
  // literal.
  tree type = conversion->type;
  switch (type->code) {
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE:
    case POINTER_TYPE:
    case REFERENCE_TYPE: {
      if (constant->code == INTEGER_CST) {
        // A constant has two 32-bit words, so a wider type cannot be represented and the
        // conversion is left as it stands.
        if (type_precision(type) > 64) return conversion;
        // Small sizes come from the shared table. A constant with static_flag set is kept out,
        // since its flag would be lost there.
        if (size_type_p(type) && !constant->static_flag && int_cst_compare_word(constant, 10000) < 0)
          return size_constant_in_type(int32_t(int_cst_low(constant)), type);
        tree t = make_int_cst(int_cst_low(constant), int_cst_high(constant));
        t->type = type;
        tree from = constant->type;
        bool from_pointer = from->code == POINTER_TYPE || from->code == REFERENCE_TYPE;
        // An unsigned constant with its top bit set is at least 2^63, which no signed type of up
        // to 64 bits holds, so the fitting starts with an overflow. Otherwise fitting alone
        // decides: int 300 to signed char gives 44 and an overflow.
        int fitted = fit_constant_to_type(
            t, int_cst_high(constant) < 0 && from->unsigned_flag && !type->unsigned_flag);
        // An integer cut from a pointer is not recorded as a new overflow; a flag already on the
        // constant is kept in any case.
        t->public_flag = (fitted && !from_pointer) || constant->public_flag;
        t->static_flag = t->public_flag | constant->static_flag;
        return t;
      }
      if (constant->code == REAL_CST) return real_constant_to_integer(type, constant);
      break;
    }
    case REAL_TYPE:
      if (constant->code == INTEGER_CST) return make_real_from_int_cst(type, constant);
      if (constant->code == REAL_CST) return real_constant_to_real(type, constant);
      break;
    default:
      break;
  }
  // No rule applied: the conversion stays in the tree but is marked as constant.
  conversion->constant_flag = 1;
  return conversion;
}

// ===========================================================================
// Folding of expression trees.
//
// fold (t) takes a node whose operands are already folded and returns an
// equivalent expression that is simpler, or a constant, or t itself.  It
// never reports errors (the bit-field warnings aside) and never drops an
// operand with side effects: such an operand is kept in a compound_expr.
//
// Three ways of looking through conversions recur below:
// - mode-preserving stripping (strip_same_mode_conversions): nop_expr,
//   convert_expr and non_lvalue_expr whose operand has the same mode;
// - sign-preserving stripping: the same, when the operand's type also has
//   the same signedness;
// - conversion stripping: the same as the first, nop_expr and
//   convert_expr only.

namespace {

// The class letters used throughout: 'c' for constants, '1' and '2' for unary and binary
// operations, '<' for comparisons, 'r' for references and 'e' for other expressions, such as the
// truth operations and COND_EXPR.
inline char class_of(tree t) { return tree_code_class[t->code]; }
inline char class_of_code(tree_code code) { return tree_code_class[code]; }
inline tree op0(tree t) { return tree_operand(t, 0); }
inline tree op1(tree t) { return tree_operand(t, 1); }
inline tree op2(tree t) { return tree_operand(t, 2); }

// The type predicates take the null type of a node whose type is not
// known yet (a placeholder, an untyped node of the parser) as none of
// these.
inline bool integral_type_p(tree type) {
  if (!type) return false;
  tree_code c = type->code;
  return c == INTEGER_TYPE || c == ENUMERAL_TYPE || c == BOOLEAN_TYPE || c == CHAR_TYPE;
}

inline bool pointer_type_p(tree type) {
  return type && (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE);
}

// A real type, or a complex type whose component is real.
inline bool floating_type_p(tree type) {
  return type && (type->code == REAL_TYPE ||
                  (type->code == COMPLEX_TYPE && type->type && type->type->code == REAL_TYPE));
}

inline bool void_type_p(tree type) { return type && type->code == VOID_TYPE; }

inline bool literal_p(tree t) { return t->code == INTEGER_CST || t->code == REAL_CST; }

// Whether the node is a conversion that the stripping loops may step over:
// its operand is a real expression whose type has the node's mode.
inline bool same_mode_conversion_p(tree t) {
  tree inner = op0(t);
  return inner && inner->code != ERROR_MARK && inner->type && t->type &&
         type_mode(inner->type) == type_mode(t->type);
}

// Stops at a change of signedness: (unsigned) i stays as it is for an int i. fold uses this for
// comparisons and right shifts, whose results depend on how the operand's sign bit is read.
tree strip_sign_preserving(tree t) {
  while ((t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == NON_LVALUE_EXPR) &&
         same_mode_conversion_p(t) && op0(t)->type->unsigned_flag == t->type->unsigned_flag)
    t = op0(t);
  return t;
}

tree strip_conversions(tree t) {
  while ((t->code == NOP_EXPR || t->code == CONVERT_EXPR) && same_mode_conversion_p(t))
    t = op0(t);
  return t;
}

// An integer constant of type with the given words.
tree int_cst_of_type(tree type, uint32_t low, int32_t high) {
  tree t = make_int_cst(low, high);
  t->type = type;
  return t;
}

// The all-ones constant of type, fitted to it.
tree all_ones_of_type(tree type) {
  tree t = int_cst_of_type(type, ~0u, -1);
  fit_constant_to_type(t, 0);
  return t;
}

// A shift count (or any small number) as a byte-size constant.
inline tree size_int(int32_t value) { return size_constant_of_kind(value, SIZETYPE); }

inline tree zero_of(tree type) { return convert_to_type(type, zero_cst); }
inline tree one_of(tree type) { return convert_to_type(type, one_cst); }

inline bool nonzero_int_cst_p(tree t) {
  return t->code == INTEGER_CST && !integer_zero_cst_p(t);
}

inline bool remainder_code_p(tree_code code) {
  return code == TRUNC_MOD_EXPR || code == CEIL_MOD_EXPR || code == FLOOR_MOD_EXPR ||
         code == ROUND_MOD_EXPR;
}

// For two integer constants: 12 and 4 leave 0 and pass, 12 and 5 leave 2 and fail.
inline bool is_multiple_of(tree a, tree b) {
  return integer_zero_cst_p(const_binop(TRUNC_MOD_EXPR, a, b, 0));
}

}  // namespace

// ---------------------------------------------------------------------------
// Operand equality, negation and truth values.

int operand_trees_equal_p(tree arg0, tree arg1, int only_constants) {
  // Tested before any stripping: (unsigned) x is not x.
  if (arg0->type->unsigned_flag != arg1->type->unsigned_flag) return 0;

  // From here on the nodes may differ from those whose signedness was just compared, which is why
  // the conversion case below tests it again.
  arg0 = strip_same_mode_conversions(arg0);
  arg1 = strip_same_mode_conversions(arg1);

  if (arg0->code != arg1->code || arg0->type->code == ERROR_MARK ||
      arg1->type->code == ERROR_MARK || type_mode(arg0->type) != type_mode(arg1->type))
    return 0;

  // A node equals itself unless evaluating it twice could give two values. A SAVE_EXPR is
  // evaluated once, so it qualifies even with side effects. When only constants are asked for,
  // identity is not enough.
  if (arg0 == arg1 && !only_constants && (arg0->code == SAVE_EXPR || !arg0->side_effects_flag))
    return 1;

  if (arg0->constant_flag && arg1->constant_flag) {
    switch (arg0->code) {
      case INTEGER_CST:
        // A constant marked with an overflow matches no other node, even one with the same words,
        // because its value is not to be relied on.
        return !tree_constant_overflow_p(arg0) && !tree_constant_overflow_p(arg1) &&
               int_cst_equal_p(arg0, arg1);
      case REAL_CST:
        // Word for word, so +0 and -0 differ and identical NaNs agree.
        return !tree_constant_overflow_p(arg0) && !tree_constant_overflow_p(arg1) &&
               std::memcmp(&real_cst_value(arg0), &real_cst_value(arg1), sizeof(real_value)) == 0;
      case VECTOR_CST: {
        if (tree_constant_overflow_p(arg0) || tree_constant_overflow_p(arg1)) return 0;
        // The elements in step, as far as both lists go.
        tree v0 = vector_elements(arg0), v1 = vector_elements(arg1);
        for (; v0 && v1; v0 = v0->chain, v1 = v1->chain)
          if (!operand_trees_equal_p(list_value(v0), list_value(v1), only_constants)) return 0;
        return 1;
      }
      case COMPLEX_CST:
        return operand_trees_equal_p(complex_real(arg0), complex_real(arg1), only_constants) &&
               operand_trees_equal_p(complex_imag(arg0), complex_imag(arg1), only_constants);
      case STRING_CST:
        return string_length(arg0) == string_length(arg1) &&
               std::memcmp(string_pointer(arg0), string_pointer(arg1),
                           size_t(string_length(arg0))) == 0;
      case ADDR_EXPR:
        // The object whose address is taken need not be a constant itself, so the restriction to
        // constants is dropped for the comparison below the address.
        return operand_trees_equal_p(op0(arg0), op0(arg1), 0);
      default:
        break;
    }
  }

  if (only_constants) return 0;

  switch (class_of(arg0)) {
    case '1':
      if ((arg0->code == NOP_EXPR || arg0->code == CONVERT_EXPR) &&
          arg0->type->unsigned_flag != arg1->type->unsigned_flag)
        return 0;
      return operand_trees_equal_p(op0(arg0), op0(arg1), 0);

    case '<':
    case '2':
      // Operands are matched in order first, then crosswise where exchanging them keeps the value:
      // a + b matches b + a, but a - b does not match b - a. Nor does a < b match b > a, as the
      // codes already differ.
      if (operand_trees_equal_p(op0(arg0), op0(arg1), 0) &&
          operand_trees_equal_p(op1(arg0), op1(arg1), 0))
        return 1;
      switch (arg0->code) {
        case PLUS_EXPR: case MULT_EXPR: case MIN_EXPR: case MAX_EXPR:
        case BIT_IOR_EXPR: case BIT_XOR_EXPR: case BIT_AND_EXPR:
        case EQ_EXPR: case NE_EXPR:
          return operand_trees_equal_p(op0(arg0), op1(arg1), 0) &&
                 operand_trees_equal_p(op1(arg0), op0(arg1), 0);
        default:
          return 0;
      }

    case 'r':
      // A reference with side effects may yield another value each time it is read, so two of them
      // are not taken as equal.
      if (arg0->side_effects_flag || arg1->side_effects_flag) return 0;
      switch (arg0->code) {
        case INDIRECT_REF:
          return operand_trees_equal_p(op0(arg0), op0(arg1), 0);
        case COMPONENT_REF:
        case ARRAY_REF:
        case ARRAY_RANGE_REF:
          return operand_trees_equal_p(op0(arg0), op0(arg1), 0) &&
                 operand_trees_equal_p(op1(arg0), op1(arg1), 0);
        case BIT_FIELD_REF:
          return operand_trees_equal_p(op0(arg0), op0(arg1), 0) &&
                 operand_trees_equal_p(op1(arg0), op1(arg1), 0) &&
                 operand_trees_equal_p(op2(arg0), op2(arg1), 0);
        default:
          return 0;
      }

    case 'e':
      if (arg0->code == RTL_EXPR) return rtx_equal_p(rtl_expr_rtl(arg0), rtl_expr_rtl(arg1));
      return 0;

    default:
      return 0;
  }
}

// Whether arg0 is the value that a comparison of arg1 with `other` tests, even when the comparison
// was moved to another type. fold_conditional uses it to see that the arm of a conditional is the
// operand that was compared.
int operand_matches_comparison_p(tree arg0, tree arg1, tree other) {
  if (operand_trees_equal_p(arg0, arg1, 0)) return 1;
  if (!integral_type_p(arg0->type) || !integral_type_p(arg1->type)) return 0;

  // The shortening of comparisons in the C front end may have widened
  // both sides; look through that.
  tree a0 = strip_same_mode_conversions(arg0);
  tree a1 = strip_same_mode_conversions(arg1);
  if (operand_trees_equal_p(a0, a1, 0)) return 1;

  int unsigned1 = 0, unsigned_other = 0;
  tree narrow1 = narrowest_operand(arg1, &unsigned1);
  tree narrow_other = narrowest_operand(other, &unsigned_other);
  // Both sides must come from narrower values that were extended alike. The narrow value is then
  // converted to arg0's type again, with the same signedness, and arg0 is compared with that
  // rebuilt tree.
  if (unsigned1 == unsigned_other &&
      type_precision(narrow1->type) < type_precision(arg1->type) &&
      type_precision(narrow_other->type) < type_precision(arg1->type)) {
    tree t = convert_to_type(c_signedness_variant(unsigned1, narrow1->type), narrow1);
    t = convert_to_type(arg0->type, t);
    if (operand_trees_equal_p(arg0, t, 0)) return 1;
  }
  return 0;
}

// The comparison that is true exactly when the given one is false. This holds for ordered values
// only: with a NaN both a < b and a >= b are false, so invert_truthvalue keeps real operands away
// from the ordered codes.
tree_code invert_tree_comparison(tree_code code) {
  switch (code) {
    case EQ_EXPR: return NE_EXPR;
    case NE_EXPR: return EQ_EXPR;
    case GT_EXPR: return LE_EXPR;
    case GE_EXPR: return LT_EXPR;
    case LT_EXPR: return GE_EXPR;
    case LE_EXPR: return GT_EXPR;
    default: report_internal_abort("fold-const.c", 2010, "invert_tree_comparison");
  }
}

// The comparison to use when the operands change places: a < b is b > a. This is not the
// inversion, and EQ and NE stay as they are.
tree_code swap_tree_comparison(tree_code code) {
  switch (code) {
    case EQ_EXPR:
    case NE_EXPR: return code;
    case GT_EXPR: return LT_EXPR;
    case GE_EXPR: return LE_EXPR;
    case LT_EXPR: return GT_EXPR;
    case LE_EXPR: return GE_EXPR;
    default: report_internal_abort("fold-const.c", 2030, "swap_tree_comparison");
  }
}

int is_truth_valued_code(tree_code code) {
  return class_of_code(code) == '<' || code == TRUTH_ANDIF_EXPR || code == TRUTH_ORIF_EXPR ||
         code == TRUTH_AND_EXPR || code == TRUTH_OR_EXPR || code == TRUTH_XOR_EXPR ||
         code == TRUTH_NOT_EXPR;
}

// Builds the logical negation by pushing it down to something that can be inverted directly. Where
// nothing can, the result is a TRUTH_NOT_EXPR around the argument; fold_truth and
// swap_conditional_arms look for that code to see that nothing was gained. Most results are built
// without folding.
tree invert_truthvalue(tree arg) {
  if (arg->code == ERROR_MARK) return arg;
  tree type = arg->type;

  if (class_of(arg) == '<') {
    // !(a < b) is true for a NaN while a >= b is false, so ordered comparisons of reals get a
    // TRUTH_NOT_EXPR unless unsafe math is on. EQ and NE are exact opposites even then.
    if (floating_type_p(op0(arg)->type) && !unsafe_math_flag && arg->code != EQ_EXPR &&
        arg->code != NE_EXPR)
      return build_unary_expr(TRUTH_NOT_EXPR, type, arg);
    return build(invert_tree_comparison(arg->code), type, op0(arg), op1(arg));
  }

  switch (arg->code) {
    case INTEGER_CST:
      return convert_to_type(type, int_cst_of_type(std_int_type, integer_zero_cst_p(arg), 0));
    case TRUTH_AND_EXPR:
      // !(a && b) is !a || !b. The short-circuit codes below map to each other and not to the
      // plain ones, so the right operand is still evaluated only when the left one leaves the
      // answer open.
      return build(TRUTH_OR_EXPR, type, invert_truthvalue(op0(arg)), invert_truthvalue(op1(arg)));
    case TRUTH_OR_EXPR:
      return build(TRUTH_AND_EXPR, type, invert_truthvalue(op0(arg)), invert_truthvalue(op1(arg)));
    case TRUTH_ANDIF_EXPR:
      return build(TRUTH_ORIF_EXPR, type, invert_truthvalue(op0(arg)),
                   invert_truthvalue(op1(arg)));
    case TRUTH_ORIF_EXPR:
      return build(TRUTH_ANDIF_EXPR, type, invert_truthvalue(op0(arg)),
                   invert_truthvalue(op1(arg)));
    case TRUTH_XOR_EXPR:
      // Inverting one operand inverts the whole; take an existing not.
      if (op1(arg)->code == TRUTH_NOT_EXPR)
        return build(TRUTH_XOR_EXPR, type, op0(arg), op0(op1(arg)));
      return build(TRUTH_XOR_EXPR, type, invert_truthvalue(op0(arg)), op1(arg));
    case TRUTH_NOT_EXPR:
      return op0(arg);
    case COND_EXPR:
      // Only the arms are inverted; the condition goes on choosing the same one.
      return build(COND_EXPR, type, op0(arg), invert_truthvalue(op1(arg)),
                   invert_truthvalue(op2(arg)));
    case COMPOUND_EXPR:
      // The first operand is evaluated just for its effects; the value to invert is the second.
      return build(COMPOUND_EXPR, type, op0(arg), invert_truthvalue(op1(arg)));
    case WITH_RECORD_EXPR:
      return build(WITH_RECORD_EXPR, type, invert_truthvalue(op0(arg)), op1(arg));
    case NON_LVALUE_EXPR:
      return invert_truthvalue(op0(arg));
    case NOP_EXPR:
    case CONVERT_EXPR:
    case FLOAT_EXPR:
    case CLEANUP_POINT_EXPR:
      return build_unary_expr(arg->code, type, invert_truthvalue(op0(arg)));
    case BIT_AND_EXPR:
      // x & 1 is a truth value without being a comparison, and its opposite is (x & 1) == 0. With
      // another mask the code falls through to the check at the end.
      if (integer_one_cst_p(op1(arg))) return build(EQ_EXPR, type, arg, zero_of(type));
      break;
    case SAVE_EXPR:
      // The inversion stays outside, so that the saved expression remains the same node and is
      // still evaluated once.
      return build_unary_expr(TRUTH_NOT_EXPR, type, arg);
    default:
      break;
  }
  // What arrives here was not recognised as a truth value by its code, so its type must say that
  // it is one; anything else aborts.
  if (type->code != BOOLEAN_TYPE) report_internal_abort("fold-const.c", 2080, "invert_truthvalue");
  return build_unary_expr(TRUTH_NOT_EXPR, type, arg);
}

// Returns -t in t's own type, or null for null, which lets split_associative_operand negate parts
// that may be absent. The type is noted before stripping and every result is converted back to it.
tree negated_expression(tree t) {
  if (!t) return nullptr;
  tree type = t->type;
  t = strip_sign_preserving(t);

  switch (t->code) {
    case INTEGER_CST:
    case REAL_CST:
      // A signed constant is negated at once, unless that overflows, as for the most negative
      // value; then the general NEGATE_EXPR at the end is used, as for unsigned constants.
      if (!type->unsigned_flag) {
        tree tem = fold(build_unary_expr(NEGATE_EXPR, type, t));
        if (!tree_overflow_p(tem)) return tem;
      }
      break;
    case NEGATE_EXPR:
      return convert_to_type(type, op0(t));
    case MINUS_EXPR:
      // -(a - b) becomes b - a. For reals this is wrong when both are equal: a - b is +0 and its
      // negation -0, while b - a is +0 again.
      if (!floating_type_p(t->type) || unsafe_math_flag)
        return convert_to_type(type, fold(build(MINUS_EXPR, t->type, op1(t), op0(t))));
      break;
    default:
      break;
  }
  return convert_to_type(type, fold(build_unary_expr(NEGATE_EXPR, t->type, t)));
}

// Folding x + 0 to a bare x would turn it into something that can be assigned to; the
// NON_LVALUE_EXPR prevents that. The listed codes are returned without a wrapper.
tree wrap_non_lvalue(tree x) {
  switch (x->code) {
    case NON_LVALUE_EXPR: case INTEGER_CST: case REAL_CST: case STRING_CST: case ADDR_EXPR:
      return x;
    default:
      break;
  }
  tree t = build_unary_expr(NON_LVALUE_EXPR, x->type, x);
  t->constant_flag = x->constant_flag;
  return t;
}

tree wrap_non_lvalue_if_pedantic(tree x) {
  return pedantic_lvalues ? wrap_non_lvalue(x) : x;
}

// For a result that no longer needs one of its operands: f () * 0 becomes (f (), 0), so the call
// still happens. An operand without side effects just disappears.
tree result_keeping_operand(tree type, tree result, tree omitted) {
  tree t = convert_to_type(type, result);
  if (omitted->side_effects_flag) return build(COMPOUND_EXPR, type, omitted, t);
  return wrap_non_lvalue(t);
}

tree result_keeping_operand_pedantic(tree type, tree result, tree omitted) {
  tree t = convert_to_type(type, result);
  if (omitted->side_effects_flag) return build(COMPOUND_EXPR, type, omitted, t);
  return wrap_non_lvalue_if_pedantic(t);
}

// Takes an operand of a sum or another associative operation apart. The variable part is returned;
// *con gets a constant that is no literal, *lit a literal that is added and *minus_lit one that is
// subtracted. At most one of the two literals is set, and absent parts are null. For PLUS_EXPR, x
// - 3 gives x and *minus_lit 3.
tree split_associative_operand(tree in, tree_code code, tree *con, tree *lit, tree *minus_lit,
                               int negate) {
  tree var = nullptr;
  *con = *lit = *minus_lit = nullptr;

  in = strip_sign_preserving(in);

  if (literal_p(in)) {
    *lit = in;
  } else if (in->code == code ||
             (!floating_type_p(in->type) &&
              ((code == PLUS_EXPR && in->code == MINUS_EXPR) ||
               (code == MINUS_EXPR && in->code == PLUS_EXPR)))) {
    // Each operand is set to null once it has been filed as a literal or constant, so what is left
    // at the end is the variable part.
    tree a = op0(in), b = op1(in);
    bool neg1 = in->code == MINUS_EXPR;
    bool neg_lit = false, neg_con = false, neg_var = false;

    if (literal_p(a)) {
      *lit = a;
      a = nullptr;
    } else if (literal_p(b)) {
      *lit = b;
      neg_lit = neg1;
      b = nullptr;
    }

    if (a && a->constant_flag) {
      *con = a;
      a = nullptr;
    } else if (b && b->constant_flag) {
      *con = b;
      neg_con = neg1;
      b = nullptr;
    }

    if (a && b) {
      // With nothing taken out, the whole expression is the variable part and x + y is not split
      // any further.
      var = in;
    } else if (a) {
      var = a;
    } else {
      // Here the first operand was taken, and the second, if it is still there, may have been
      // subtracted: 3 - x gives the literal 3 and the variable part -x. With both gone var is
      // null, and negating null is allowed.
      var = b;
      neg_var = neg1;
    }

    if (neg_lit) {
      *minus_lit = *lit;
      *lit = nullptr;
    }
    // A subtracted literal was moved to *minus_lit without being negated, so an unsigned literal
    // does not wrap. The other parts have no such second place and are negated as expressions.
    if (neg_con) *con = negated_expression(*con);
    if (neg_var) var = negated_expression(var);
  } else if (in->constant_flag) {
    *con = in;
  } else {
    var = in;
  }

  // Set for the right side of a subtraction, which the caller then treats as a sum. In a - (x - 3)
  // the parts x and *minus_lit 3 become -x and *lit 3.
  if (negate) {
    if (*lit) {
      *minus_lit = *lit;
      *lit = nullptr;
    } else if (*minus_lit) {
      *lit = *minus_lit;
      *minus_lit = nullptr;
    }
    *con = negated_expression(*con);
    var = negated_expression(var);
  }
  return var;
}

// Joins two parts of the same kind, either of which may be null. fold_associate calls this for
// each kind and again to put the kinds together.
tree combine_associated_parts(tree t1, tree t2, tree_code code, tree type) {
  if (!t1) return t2;
  if (!t2) return t1;

  // Parts that are themselves chains of the operation are joined without
  // folding: folding them again would start the association over.
  if (t1->code == code || t2->code == code || t1->code == MINUS_EXPR || t2->code == MINUS_EXPR) {
    if (code == PLUS_EXPR) {
      // A sum with a negated part is written as a difference: -y + x becomes x - y, with the
      // negation gone.
      if (t1->code == NEGATE_EXPR)
        return build(MINUS_EXPR, type, convert_to_type(type, t2), convert_to_type(type, op0(t1)));
      if (t2->code == NEGATE_EXPR)
        return build(MINUS_EXPR, type, convert_to_type(type, t1), convert_to_type(type, op0(t2)));
    }
    return build(code, type, convert_to_type(type, t1), convert_to_type(type, t2));
  }
  return fold(build(code, type, convert_to_type(type, t1), convert_to_type(type, t2)));
}

// Takes a common operand out of two masks: (x & 3) | (x & 12) is x & (3 | 12), that is x & 15.
// `code` is the outer operation, and the inner one must be the other of AND and OR. Null when no
// operand is shared.
tree factor_common_bit_operand(tree_code code, tree type, tree arg0, tree arg1) {
  if (arg0->code != arg1->code || arg0->code == code ||
      (arg0->code != BIT_AND_EXPR && arg0->code != BIT_IOR_EXPR))
    return nullptr;

  tree common, left, right;
  // The shared operand may stand on either side in both expressions, so all four pairings are
  // tried; `left` and `right` are what remains of each.
  if (operand_trees_equal_p(op0(arg0), op0(arg1), 0)) {
    common = op0(arg0), left = op1(arg0), right = op1(arg1);
  } else if (operand_trees_equal_p(op0(arg0), op1(arg1), 0)) {
    common = op0(arg0), left = op1(arg0), right = op0(arg1);
  } else if (operand_trees_equal_p(op1(arg0), op0(arg1), 0)) {
    common = op1(arg0), left = op0(arg0), right = op1(arg1);
  } else if (operand_trees_equal_p(op1(arg0), op1(arg1), 0)) {
    common = op1(arg0), left = op0(arg0), right = op0(arg1);
  } else {
    return nullptr;
  }
  return fold(build(arg0->code, type, common, fold(build(code, type, left, right))));
}

tree boolean_constant_of_type(int value, tree type) {
  if (type == std_int_type) return value ? one_cst : zero_cst;
  if (type->code == BOOLEAN_TYPE) return c_to_truth_value(value ? one_cst : zero_cst);
  return int_cst_of_type(type, uint32_t(value), 0);
}

// Counts the conditionals nested in the arms of expr, up to `limit`. The second arm gets only what
// the first left over, so the walk stays bounded in a tree whose conditionals branch again and
// again.
int count_nested_conditionals(tree expr, int limit) {
  if (expr->code != COND_EXPR || limit <= 0) return 0;
  int t = count_nested_conditionals(op1(expr), limit - 1);
  int f = count_nested_conditionals(op2(expr), limit - 1 - t);
  return std::min(limit, 1 + t + f);
}

// Comparisons that depend on two values only.  A tree qualifies when its
// leaves are constants and when every other value it uses is one of two
// operands, met only as the two sides of comparisons of one with the
// other.  Its value then depends only on how the two compare, so three
// probes (first above, equal to, below the second) decide it.  The values
// must be free of side effects: the rewritten test evaluates each once.
int two_value_comparison_p(tree arg, tree *cval1, tree *cval2, int *save_p) {
  // In (a < b) - (a > b), a and b are filled in by the first comparison and found again in the
  // second, so the tree qualifies. The two values start as null and are filled through the
  // pointers, so both must be null on the outermost call.
  tree_code code = arg->code;
  switch (class_of(arg)) {
    case 'c':
      return 1;
    case '1':
      return two_value_comparison_p(op0(arg), cval1, cval2, save_p);
    case '2':
      return two_value_comparison_p(op0(arg), cval1, cval2, save_p) &&
             two_value_comparison_p(op1(arg), cval1, cval2, save_p);
    case '<': {
      tree a = op0(arg), b = op1(arg);
      // A comparison of a value with itself would supply only one of the two values, so it is
      // refused.
      if (a->side_effects_flag || b->side_effects_flag || operand_trees_equal_p(a, b, 0)) return 0;
      // Each side is one of the two values, which are filled in as met.
      for (tree side : {a, b}) {
        if (!*cval1)
          *cval1 = side;
        else if (operand_trees_equal_p(*cval1, side, 0))
          ;
        else if (!*cval2)
          *cval2 = side;
        else if (!operand_trees_equal_p(*cval2, side, 0))
          return 0;
      }
      return 1;
    }
    case 'e':
      switch (code) {
        case TRUTH_NOT_EXPR:
          return two_value_comparison_p(op0(arg), cval1, cval2, save_p);
        case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR: case TRUTH_AND_EXPR:
        case TRUTH_OR_EXPR: case TRUTH_XOR_EXPR:
          return two_value_comparison_p(op0(arg), cval1, cval2, save_p) &&
                 two_value_comparison_p(op1(arg), cval1, cval2, save_p);
        case COND_EXPR:
          return two_value_comparison_p(op0(arg), cval1, cval2, save_p) &&
                 two_value_comparison_p(op1(arg), cval1, cval2, save_p) &&
                 two_value_comparison_p(op2(arg), cval1, cval2, save_p);
        case SAVE_EXPR:
          // Only a saved expression that holds the whole test: the values
          // then come from inside it.
          if (save_expr_rtl(arg) || op0(arg)->side_effects_flag || *cval1 || *cval2) return 0;
          *save_p = 1;
          return two_value_comparison_p(op0(arg), cval1, cval2, save_p);
        default:
          return 0;
      }
    default:
      // A variable met outside a comparison ends up here: the tree then depends on the variable's
      // value and not only on how the two compare.
      return 0;
  }
}

// Copies a tree that two_value_comparison_p accepted, with the two values replaced, folding every
// level on the way up. When the new values are constants the whole tree can shrink to one. The
// original is left as it was.
tree substitute_two_values(tree arg, tree old0, tree new0, tree old1, tree new1) {
  tree type = arg->type;
  switch (class_of(arg)) {
    case '1':
      return fold(build_unary_expr(arg->code, type,
                                   substitute_two_values(op0(arg), old0, new0, old1, new1)));
    case '2':
      return fold(build(arg->code, type, substitute_two_values(op0(arg), old0, new0, old1, new1),
                        substitute_two_values(op1(arg), old0, new0, old1, new1)));
    case '<': {
      // Values are replaced only as sides of comparisons, since the recogniser admits them nowhere
      // else.
      tree sides[2] = {op0(arg), op1(arg)};
      for (tree &side : sides) {
        if (operand_trees_equal_p(side, old0, 0))
          side = new0;
        else if (operand_trees_equal_p(side, old1, 0))
          side = new1;
      }
      return fold(build(arg->code, type, sides[0], sides[1]));
    }
    case 'e':
      switch (arg->code) {
        case TRUTH_NOT_EXPR:
          return fold(build_unary_expr(arg->code, type,
                                       substitute_two_values(op0(arg), old0, new0, old1, new1)));
        case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR: case TRUTH_AND_EXPR:
        case TRUTH_OR_EXPR: case TRUTH_XOR_EXPR:
          return fold(build(arg->code, type,
                            substitute_two_values(op0(arg), old0, new0, old1, new1),
                            substitute_two_values(op1(arg), old0, new0, old1, new1)));
        case COND_EXPR:
          return fold(build(COND_EXPR, type,
                            substitute_two_values(op0(arg), old0, new0, old1, new1),
                            substitute_two_values(op1(arg), old0, new0, old1, new1),
                            substitute_two_values(op2(arg), old0, new0, old1, new1)));
        case SAVE_EXPR:
          // The SAVE_EXPR is dropped in the copy, which is only meant to be folded.
          return substitute_two_values(op0(arg), old0, new0, old1, new1);
        default:
          return arg;
      }
    default:
      return arg;
  }
}

// ---------------------------------------------------------------------------
// Range tests.
//
// A range is (in, low, high): the test that the operand lies in [low,
// high] (in = 1) or outside it (in = 0).  A missing low bound stands for
// minus infinity, a missing high bound for plus infinity.

tree range_binop(tree_code code, tree type, tree arg0, int upper0, tree arg1, int upper1) {
  // Computes on two bounds, either of which may be null for an infinity. upper0 and upper1 say
  // which infinity a missing bound is. Arithmetic on a missing bound gives null again, so infinity
  // plus one stays infinite. Null also means that two given bounds did not fold to a constant.
  if (arg0 && arg1) {
    tree tem = fold(build(code, type ? type : arg0->type, arg0, convert_to_type(arg0->type, arg1)));
    tem = strip_same_mode_conversions(tem);
    return tem->code == INTEGER_CST ? tem : nullptr;
  }
  if (class_of_code(code) != '<') return nullptr;

  // A missing bound is an infinity: below every value unless it is an
  // upper bound.
  int sign0 = arg0 ? 0 : upper0 ? 1 : -1;
  // The signs -1, 0 and 1 stand for minus infinity, any finite bound and plus infinity. At least
  // one bound is missing here, so the signs decide: a missing upper bound against a finite one is
  // 1 against 0, and GT holds.
  int sign1 = arg1 ? 0 : upper1 ? 1 : -1;
  bool result;
  switch (code) {
    case EQ_EXPR: result = sign0 == sign1; break;
    case NE_EXPR: result = sign0 != sign1; break;
    case LT_EXPR: result = sign0 < sign1; break;
    case LE_EXPR: result = sign0 <= sign1; break;
    case GT_EXPR: result = sign0 > sign1; break;
    case GE_EXPR: result = sign0 >= sign1; break;
    default: report_internal_abort("fold-const.c", 3010, "range_binop");
  }
  // Unlike the branch for two bounds, this one uses `type` directly, so a comparison has to name
  // its result type.
  return convert_to_type(type, result ? one_cst : zero_cst);
}

namespace {

// A comparison of two bounds (or infinities), as a truth.
bool bound_test(tree_code code, tree arg0, int upper0, tree arg1, int upper1) {
  return integer_one_cst_p(range_binop(code, std_int_type, arg0, upper0, arg1, upper1));
}

// The bound next above; a missing bound stays missing. intersect_ranges uses it to start a range
// right behind the end of another.
inline tree bound_plus_one(tree bound, int upper) {
  return range_binop(PLUS_EXPR, nullptr, bound, upper, one_cst, 0);
}

inline tree bound_minus_one(tree bound, int upper) {
  return range_binop(MINUS_EXPR, nullptr, bound, upper, one_cst, 0);
}

}  // namespace

// Combines two range tests joined by "and" into one. Returns 0, leaving the outputs untouched,
// when the values that pass both do not form one range or the outside of one.
int intersect_ranges(int *pin, tree *plow, tree *phigh, int in0, tree low0, tree high0, int in1,
                     tree low1, tree high1) {
  bool lowequal = (!low0 && !low1) || bound_test(EQ_EXPR, low0, 0, low1, 0);
  bool highequal = (!high0 && !high1) || bound_test(EQ_EXPR, high0, 1, high1, 1);

  // Range 0 starts first, or ends last when both start together.
  if (bound_test(GT_EXPR, low0, 0, low1, 0) ||
      (lowequal && bound_test(GT_EXPR, high1, 1, high0, 1))) {
    // After this exchange range 0 starts no later than range 1, and contains it if both start
    // together. The cases below rely on that order, which also carries the in flags along.
    std::swap(in0, in1);
    std::swap(low0, low1);
    std::swap(high0, high1);
  }

  bool no_overlap = bound_test(LT_EXPR, high0, 1, low1, 0);
  bool subset = bound_test(LE_EXPR, high1, 1, high0, 1);
  int in;
  tree low, high;

  // Inside both: [2, 10] and [5, 20] give [5, 10], while [2, 20] and [5, 8] give the inner [5, 8].
  if (in0 && in1) {
    if (no_overlap) {
      in = 0, low = high = nullptr;   // outside everything: never true
    } else if (subset) {
      in = 1, low = low1, high = high1;
    } else {
      in = 1, low = low1, high = high0;
    }
  } else if (in0) {
    // Inside range 0 and outside range 1: [2, 10] without [5, 20] is [2, 4], and [2, 10] without
    // [2, 4] is [5, 10].
    if (no_overlap) {
      in = 1, low = low0, high = high0;
    } else if (lowequal && highequal) {
      in = 0, low = high = nullptr;
    } else if (subset && lowequal) {
      in = 1, low = bound_plus_one(high1, 0), high = high0;
    } else if (!subset || highequal) {
      in = 1, low = low0, high = bound_minus_one(low1, 0);
    } else {
      // Range 1 lies strictly inside range 0, as in [2, 10] without [5, 6]. That leaves two
      // pieces, which one range cannot describe.
      return 0;
    }
  } else if (in1) {
    // Outside range 0 and inside range 1. Range 0 starts first, so only what lies above its end
    // can remain: [5, 20] without [2, 10] is [11, 20].
    if (no_overlap) {
      in = 1, low = low1, high = high1;
    } else if (subset || highequal) {
      in = 0, low = high = nullptr;
    } else {
      in = 1, low = bound_plus_one(high0, 0), high = high1;
    }
  } else {
    // Outside both: when the ranges overlap or touch, the excluded part is their union. Outside
    // [2, 5] and outside [6, 9] is outside [2, 9].
    if (no_overlap) {
      // Adjacent ranges join; others leave a hole between them.
      if (!bound_test(EQ_EXPR, bound_plus_one(high0, 1), 1, low1, 0)) return 0;
      in = 0, low = low0, high = high1;
    } else if (subset) {
      in = 0, low = low0, high = high0;
    } else {
      in = 0, low = low0, high = high1;
    }
  }
  *pin = in;
  *plow = low;
  *phigh = high;
  return 1;
}

// Rewrites a test as a range of some inner expression. It starts from "exp != 0", that is, outside
// [0, 0], and peels off one operation per turn, adjusting the range so that the meaning stays the
// same. x + 3 > 10 becomes first "x + 3 not in (-inf, 10]" and then "x not in (-inf, 7]". The
// inner expression is returned, or null when the test is decided.
tree make_range(tree exp, int *pin, tree *plow, tree *phigh) {
  int in = 0;
  tree low = zero_of(exp->type), high = low;
  tree type = nullptr, orig_type = nullptr;

  for (;;) {
    tree_code code = exp->code;
    char kind = class_of(exp);
    tree arg0 = nullptr, arg1 = nullptr;
    if (kind == '<' || kind == '1' || kind == '2' || kind == 'e') {
      // Only nodes with operands are opened. `type` follows the operand for unary, binary and
      // comparison nodes, and keeps its old value for the other expressions.
      if (tree_code_length[code] > 0) arg0 = op0(exp);
      if (kind == '<' || kind == '1' || kind == '2') type = arg0->type;
      if (kind == '2' || kind == '<' || (kind == 'e' && tree_code_length[code] > 1))
        arg1 = op1(exp);
    }
    // The operand type of the first operation peeled; the conversion case below does not go on
    // into a type wider than this.
    if (!orig_type) orig_type = type;

    switch (code) {
      case TRUTH_NOT_EXPR:
        in = !in;
        exp = arg0;
        continue;

      case EQ_EXPR: case NE_EXPR: case LT_EXPR: case LE_EXPR: case GT_EXPR: case GE_EXPR: {
        // Only the starting test "exp != 0" can take a comparison apart.
        if (!low || !high || !integer_zero_cst_p(low) || !integer_zero_cst_p(high) ||
            arg1->code != INTEGER_CST)
          break;
        // Each comparison is put in terms of the starting "outside" sense. x > c is outside (-inf,
        // c], with `in` unchanged; x >= c is inside [c, inf), so `in` is flipped. Codes whose own
        // range is the true one flip, the others do not.
        switch (code) {
          case NE_EXPR: low = high = arg1; break;
          case EQ_EXPR: in = !in, low = high = arg1; break;
          case GT_EXPR: low = nullptr, high = arg1; break;
          case GE_EXPR: in = !in, low = arg1, high = nullptr; break;
          case LT_EXPR: low = arg1, high = nullptr; break;
          case LE_EXPR: in = !in, low = nullptr, high = arg1; break;
          default: break;
        }
        exp = arg0;
        // An unsigned operand never lies below zero.
        if (type->unsigned_flag && (!low || !high)) {
          int n_in;
          tree n_low, n_high;
          // Intersecting with [0, inf) supplies the missing low bound of an unsigned operand.
          if (!intersect_ranges(&n_in, &n_low, &n_high, in, low, high, 1, zero_of(type), nullptr))
            goto done;
          in = n_in, low = n_low, high = n_high;
          if (!high && low) {
            in = !in;
            // A range that is open above is turned into its complement, which has two bounds:
            // unsigned x >= 5 is x not in [0, 4].
            high = bound_minus_one(low, 0);
            low = zero_of(type);
          }
        }
        continue;
      }

      case NEGATE_EXPR: {
        // Negation mirrors the range: -x in [a, b] is x in [-b, -a]. The new low bound therefore
        // comes from the old high one, and a missing bound moves to the other side.
        tree n_low = range_binop(MINUS_EXPR, type, zero_of(type), 0, high, 1);
        tree n_high = range_binop(MINUS_EXPR, type, zero_of(type), 0, low, 0);
        low = n_low, high = n_high;
        exp = arg0;
        continue;
      }

      case BIT_NOT_EXPR:
        // ~x is -x - 1.
        exp = build(MINUS_EXPR, type, negated_expression(arg0), one_of(type));
        continue;

      case PLUS_EXPR:
      case MINUS_EXPR: {
        if (arg1->code != INTEGER_CST) break;
        tree_code back = code == PLUS_EXPR ? MINUS_EXPR : PLUS_EXPR;
        // The constant goes over to the bounds with the opposite operation: x + 3 in [5, 9] is x
        // in [2, 6].
        tree n_low = range_binop(back, type, low, 0, arg1, 0);
        tree n_high = range_binop(back, type, high, 1, arg1, 0);
        // A bound that overflowed in a signed type cannot be used, so the peeling stops with the
        // sum still in place.
        if ((n_low && tree_overflow_p(n_low)) || (n_high && tree_overflow_p(n_high))) break;
        if (n_low && n_high && int_cst_less_p(n_high, n_low)) {
          // The range wrapped around: [n_low, max] and [min, n_high].
          low = bound_plus_one(n_high, 0);
          // For an unsigned char, x + 10 in [5, 20] gives the bounds 251 and 10. x is then in
          // [251, 255] or [0, 10], which is the same as not in [11, 250].
          high = bound_minus_one(n_low, 0);
          if (int_cst_equal_p(n_low, low) && int_cst_equal_p(n_high, high))
            low = high = nullptr;   // everything or nothing
          else
            in = !in;
        } else {
          low = n_low, high = n_high;
        }
        exp = arg0;
        continue;
      }

      case NOP_EXPR:
      case NON_LVALUE_EXPR:
      case CONVERT_EXPR: {
        // A conversion is looked through only into an integral type that is no wider than the
        // first operand type and that can hold both bounds.
        if (type_precision(type) > type_precision(orig_type) || !integral_type_p(type) ||
            (low && !int_cst_fits_type_p(low, type)) || (high && !int_cst_fits_type_p(high, type)))
          break;
        tree n_low = low ? convert_to_type(type, low) : nullptr;
        tree n_high = high ? convert_to_type(type, high) : nullptr;
        if (type->unsigned_flag && !exp->type->unsigned_flag) {
          // The unsigned operand seen as signed: values above the signed
          // maximum were negative.
          tree equiv = c_type_for_mode(type_mode(type), 1);
          // The largest value of the unsigned operand that the signed type also sees as positive:
          // for 32 bits, 0xffffffff shifted right by one is 0x7fffffff.
          tree high_positive =
              equiv && type_max_value(equiv) ? type_max_value(equiv) : type_max_value(type);
          high_positive = convert_to_type(type, high_positive);
          // Only a conversion to a signed type of the same width turns
          // large values negative; a wider one keeps them all.
          if (type_precision(exp->type) == type_precision(type))
            high_positive = fold(build(RSHIFT_EXPR, type, high_positive, one_of(type)));
          int n_in;
          // With a low bound the range is simply cut to the positive half: (int) u >= 0 becomes u
          // in [0, 0x7fffffff].
          if (low) {
            if (!intersect_ranges(&n_in, &n_low, &n_high, 1, n_low, n_high, 1, zero_of(type),
                                  high_positive))
              break;
            in = n_in == in;
          } else {
            // Without a low bound the range includes the negative values, which are large ones in
            // u. So the complement is cut to the positive half and `in` turned over: (int) u <= 5
            // becomes u not in [6, 0x7fffffff].
            if (!intersect_ranges(&n_in, &n_low, &n_high, 0, n_low, n_high, 1, zero_of(type),
                                  high_positive))
              break;
            in = in != n_in;
          }
        }
        exp = arg0;
        low = n_low, high = n_high;
        continue;
      }

      default:
        break;
    }
    break;
  }
done:
  // The inner expression is a constant, so the test can be decided. The answer is kept in `in`
  // with both bounds missing: inside everything is true, outside everything is false.
  if (exp->code == INTEGER_CST) {
    in = in == (bound_test(GE_EXPR, exp, 0, low, 0) && bound_test(LE_EXPR, exp, 1, high, 1));
    low = high = exp = nullptr;
  }
  *pin = in;
  *plow = low;
  *phigh = high;
  return exp;
}

// The way back from make_range: builds an expression that tests exp against the range. Null means
// that the width of the range could not be computed. A range that is to be excluded is built as
// included and then inverted.
tree build_range_test(tree type, tree exp, int in, tree low, tree high) {
  tree etype = exp->type;

  if (!in) {
    tree t = build_range_test(type, exp, 1, low, high);
    return t ? invert_truthvalue(t) : nullptr;
  }
  if (!low && !high) return one_of(type);
  if (!low) return fold(build(LE_EXPR, type, exp, high));
  if (!high) return fold(build(GE_EXPR, type, exp, low));
  if (operand_trees_equal_p(low, high, 0)) return fold(build(EQ_EXPR, type, exp, low));

  if (integer_zero_cst_p(low)) {
    // For a signed x, 0 <= x && x <= h is the single test (unsigned) x <= h, because negative
    // values turn into large ones.
    if (!etype->unsigned_flag) {
      etype = c_unsigned_variant(etype);
      high = convert_to_type(etype, high);
      exp = convert_to_type(etype, exp);
    }
    return build_range_test(type, exp, 1, nullptr, high);
  }

  // Two bounds become one comparison by moving the range down to zero: x in [5, 9] is x - 5 in [0,
  // 4]. The recursive call then drops the low bound by way of the unsigned type.
  tree value = const_binop(MINUS_EXPR, high, low, 0);
  if (!value || tree_overflow_p(value)) return nullptr;
  return build_range_test(type, fold(build(MINUS_EXPR, etype, exp, low)), 1, zero_of(etype),
                          value);
}

// Whether exp can be evaluated without need at little cost: a constant, or a variable that is
// neither addressable, volatile, nonlocal, public nor external. A static one passes only when
// declared register.
int cheap_operand_p(tree exp) {
  exp = strip_conversions(exp);
  if (class_of(exp) == 'c') return 1;
  if (!tree_is_decl(exp)) return 0;
  tree_decl *d = as_decl(exp);
  return !exp->addressable_flag && !exp->volatile_flag && !d->nonlocal_flag &&
         !exp->public_flag && !d->external_flag && (!exp->static_flag || d->regdecl_flag);
}

// Tries to make one range test of two tests joined by and/or. x >= 5 && x <= 9 yields the ranges
// [5, inf) and (-inf, 9], whose intersection [5, 9] is tested as (unsigned) (x - 5) <= 4. Null
// when nothing was gained.
tree fold_range_pair(tree exp) {
  tree_code code = exp->code;
  bool or_op = code == TRUTH_ORIF_EXPR || code == TRUTH_OR_EXPR;
  int in0, in1, in;
  tree low0, high0, low1, high1, low, high;
  tree lhs = make_range(op0(exp), &in0, &low0, &high0);
  tree rhs = make_range(op1(exp), &in1, &low1, &high1);

  // a || b is !(!a && !b).
  if (or_op) in0 = !in0, in1 = !in1;

  // The two tests must be about the same inner expression. A null side was decided as a constant
  // and goes with anything.
  if ((!lhs || !rhs || operand_trees_equal_p(lhs, rhs, 0)) &&
      intersect_ranges(&in, &low, &high, in0, low0, high0, in1, low1, high1)) {
    // With both sides decided the range has no bounds and needs no operand; zero_cst just supplies
    // a node to pass.
    tree tested = lhs ? lhs : rhs ? rhs : zero_cst;
    tree tem = build_range_test(exp->type, tested, in, low, high);
    if (tem) return or_op ? invert_truthvalue(tem) : tem;
  }

  // When branches are dear, test both sides without a branch between.
  if (branch_cost >= 2 && lhs && rhs && operand_trees_equal_p(lhs, rhs, 0) &&
      (code == TRUTH_ANDIF_EXPR || code == TRUTH_ORIF_EXPR)) {
    tree_code plain = code == TRUTH_ANDIF_EXPR ? TRUTH_AND_EXPR : TRUTH_OR_EXPR;
    if (cheap_operand_p(lhs)) return build(plain, exp->type, op0(exp), op1(exp));
    if (!at_file_scope() && !has_placeholder_expr_p(lhs)) {
      // Both tests use this one SAVE_EXPR, so the expression is evaluated once. It is not made at
      // file scope.
      tree common = build_save_expr(lhs);
      // For an "or" the senses were turned over above; here each test is wanted in its original
      // sense, so they are turned back.
      tree t0 = build_range_test(exp->type, common, or_op ? !in0 : in0, low0, high0);
      tree t1 = build_range_test(exp->type, common, or_op ? !in1 : in1, low1, high1);
      if (t0 && t1) return build(plain, exp->type, t0, t1);
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Bit-field comparisons and merged field tests.

tree build_bit_field_reference(tree inner, tree type, int bitsize, int bitpos, int unsignedp) {
  // The size is a byte-size constant by kind and the position a bit-size one, though both count
  // bits. unsignedp goes on the node itself, separately from the signedness of its type.
  tree t = build(BIT_FIELD_REF, type, inner, size_constant_of_kind(bitsize, SIZETYPE),
                 size_constant_of_kind(bitpos, BITSIZETYPE));
  t->unsigned_flag = unsignedp;
  return t;
}

int mask_is_all_ones_p(tree mask, int size) {
  tree type = mask->type;
  int precision = int(type_precision(type));
  tree tmask = all_ones_of_type(c_signed_variant(type));
  tmask = const_binop(LSHIFT_EXPR, tmask, size_int(precision - size), 0);
  tmask = const_binop(RSHIFT_EXPR, tmask, size_int(precision - size), 0);
  return int_cst_equal_p(mask, tmask);
}

namespace {

// The mask of `bitsize` low bits in the unsigned type of that many bits.
tree low_bits_mask(tree unsigned_type, int bitsize) {
  // Shifting left drops the unwanted high ones, and shifting back fills with zeros since the type
  // is unsigned. For 8 bits and a field of 3, 255 becomes 0xe0 and then 7.
  int precision = int(type_precision(unsigned_type));
  tree mask = all_ones_of_type(unsigned_type);
  mask = const_binop(LSHIFT_EXPR, mask, size_int(precision - bitsize), 0);
  return const_binop(RSHIFT_EXPR, mask, size_int(precision - bitsize), 0);
}

}  // namespace

// Finds the object, position and size of a field that exp reads, possibly under a constant mask.
// Null when exp is not integral, reads no such field, or reads it at a variable offset. *pmask is
// counted from the field's lowest bit, not from the start of the object.
tree analyse_field_reference(tree exp, int *pbitsize, int *pbitpos, int *pmode, int *punsignedp,
                             int *pvolatilep, tree *pmask, tree *pand_mask) {
  if (!integral_type_p(exp->type)) return nullptr;

  exp = strip_same_mode_conversions(exp);
  tree and_mask = nullptr;
  if (exp->code == BIT_AND_EXPR) {
    and_mask = strip_same_mode_conversions(op1(exp));
    exp = strip_same_mode_conversions(op0(exp));
    if (and_mask->code != INTEGER_CST) return nullptr;
  }

  tree offset = nullptr;
  tree inner = decompose_reference(exp, pbitsize, pbitpos, &offset, pmode, punsignedp, pvolatilep);
  // When the decomposition returns exp itself there is no field; this is accepted only with a
  // mask, which selects bits in the same way.
  if ((inner == exp && !and_mask) || *pbitsize < 0 || offset || inner->code == PLACEHOLDER_EXPR)
    return nullptr;

  tree unsigned_type = c_type_for_size(unsigned(*pbitsize), 1);
  // A size for which the front end has no unsigned type has no type for its mask either.
  if (!unsigned_type) return nullptr;
  tree mask = low_bits_mask(unsigned_type, *pbitsize);
  if (and_mask)
    mask = fold(build(BIT_AND_EXPR, unsigned_type, convert_to_type(unsigned_type, and_mask), mask));
  *pmask = mask;
  *pand_mask = and_mask;
  return inner;
}

// Adjusts a constant for a signed field of p bits by flipping all bits from p up when the field's
// sign bit is set. With p = 3 in 8 bits, -3 is 0xfd and becomes 5, which fits the field's mask. 5,
// which such a field cannot hold, becomes 0xfd and falls outside the mask, as
// merge_field_comparisons then notices.
tree sign_extend_field_constant(tree c, int p, int unsignedp, tree mask) {
  tree type = c->type;
  int modesize = int(mode_bitsize(type_mode(type)));
  if (p == modesize || unsignedp) return c;

  // The field's sign bit, copied into every bit from p upwards.
  tree t = const_binop(BIT_AND_EXPR, const_binop(RSHIFT_EXPR, c, size_int(p - 1), 0),
                       convert_to_type(type, one_cst), 0);
  // The right shift below has to copy the sign bit downwards, so the work is done in the signed
  // type.
  if (type->unsigned_flag) t = convert_to_type(c_signed_variant(type), t);
  // For p = 3 in 8 bits the sign bit 1 is moved to the top as 0x80, and the arithmetic shift back
  // by 4 spreads it to 0xf8: every bit from 3 up.
  t = const_binop(LSHIFT_EXPR, t, size_int(modesize - 1), 0);
  t = const_binop(RSHIFT_EXPR, t, size_int(modesize - p - 1), 0);
  if (mask) t = const_binop(BIT_AND_EXPR, t, convert_to_type(type, mask), 0);
  if (type->unsigned_flag) t = convert_to_type(type, t);
  return convert_to_type(type, const_binop(BIT_XOR_EXPR, c, t, 0));
}

// Compares a bit-field for equality without extracting it: the containing unit is read, masked,
// and compared with the constant moved into place. Null leaves the comparison as it was.
// fold_comparison calls it for EQ and NE only.
tree narrow_bit_field_comparison(tree_code code, tree compare_type, tree lhs, tree rhs) {
  int lbitsize, lbitpos, lmode, lunsignedp, lvolatilep = 0;
  int rbitsize, rbitpos, rmode, runsignedp, rvolatilep = 0;
  tree offset = nullptr;

  tree linner = decompose_reference(lhs, &lbitsize, &lbitpos, &offset, &lmode, &lunsignedp,
                                    &lvolatilep);
  // Nothing is done for an operand that is no field, a field as wide as its mode, or one at a
  // variable offset.
  if (linner == lhs || lbitsize == int(mode_bitsize(machine_mode(lmode))) || lbitsize < 0 ||
      offset || linner->code == PLACEHOLDER_EXPR)
    return nullptr;

  bool const_p = rhs->code == INTEGER_CST;
  tree rinner = nullptr;
  if (!const_p) {
    rinner = decompose_reference(rhs, &rbitsize, &rbitpos, &offset, &rmode, &runsignedp,
                                 &rvolatilep);
    // Two fields can share one mask only when they agree in position, size and signedness; they
    // are then compared in place, with no shift.
    if (rinner == rhs || lbitpos != rbitpos || lbitsize != rbitsize || lunsignedp != runsignedp ||
        offset || rinner->code == PLACEHOLDER_EXPR)
      return nullptr;
  }

  unsigned align = type_align(linner->type);
  // The access must suit both objects, so the weaker alignment counts.
  if (!const_p) align = std::min(align, type_align(rinner->type));
  machine_mode nmode =
      best_bitfield_access_mode(lbitsize, lbitpos, align, word_mode, lvolatilep || rvolatilep);
  if (nmode == VOID) return nullptr;

  tree signed_type = c_type_for_mode(nmode, 0);
  tree unsigned_type = c_type_for_mode(nmode, 1);
  if (!signed_type || !unsigned_type) return nullptr;
  int nbitsize = int(mode_bitsize(nmode));
  // The start of the unit that holds the field: for position 37 and an 8-bit unit, 37 & ~7 is 32,
  // and the field begins at bit 5 of the unit.
  int nbitpos = lbitpos & ~(nbitsize - 1);
  lbitpos -= nbitpos;
  // A field that fills its unit has nothing to mask.
  if (nbitsize == lbitsize) return nullptr;

  // The field's bits within the access unit.
  tree mask = convert_to_type(unsigned_type, all_ones_of_type(unsigned_type));
  // For a field of 3 bits at bit 2 of an 8-bit unit, 0xff << 5 is 0xe0, and shifted right by 8 - 3
  // - 2 = 3 it is 0x1c.
  mask = const_binop(LSHIFT_EXPR, mask, size_int(nbitsize - lbitsize), 0);
  mask = const_binop(RSHIFT_EXPR, mask, size_int(nbitsize - lbitsize - lbitpos), 0);

  if (!const_p)
    return build(code, compare_type,
                 build(BIT_AND_EXPR, unsigned_type,
                       build_bit_field_reference(linner, unsigned_type, nbitsize, nbitpos, 1), mask),
                 build(BIT_AND_EXPR, unsigned_type,
                       build_bit_field_reference(rinner, unsigned_type, nbitsize, nbitpos, 1),
                       mask));

  // A constant the field cannot hold decides the comparison.
  bool out_of_range;
  if (lunsignedp) {
    // An unsigned field of 3 bits against 9: 9 >> 3 is 1, so the field cannot hold it.
    out_of_range = !integer_zero_cst_p(
        const_binop(RSHIFT_EXPR, convert_to_type(unsigned_type, rhs), size_int(lbitsize), 0));
  } else {
    // For a signed field everything from the sign bit up must be alike. With 3 bits, 3 >> 2 is 0
    // and -4 >> 2 is -1, which both fit, but 4 >> 2 is 1 and does not.
    tree tem = const_binop(RSHIFT_EXPR, convert_to_type(signed_type, rhs), size_int(lbitsize - 1), 0);
    out_of_range = !integer_zero_cst_p(tem) && !integer_all_onesp(tem);
  }
  if (out_of_range) {
    // The comparison is settled, so the value is both reported and returned: 1 for "not equal", 0
    // for "equal".
    diag_warning("comparison is always %d due to width of bit-field", code == NE_EXPR);
    return convert_to_type(compare_type, code == NE_EXPR ? one_cst : zero_cst);
  }

  // A one-bit field is compared with zero.
  if (lbitsize == 1 && !integer_zero_cst_p(rhs)) {
    // b == 1 becomes b != 0. The only nonzero value of a one-bit field is meant whether it is
    // written as 1 or -1.
    code = code == EQ_EXPR ? NE_EXPR : EQ_EXPR;
    rhs = zero_of(lhs->type);
  }

  tree unit = build_bit_field_reference(linner, unsigned_type, nbitsize, nbitpos, 1);
  if (lvolatilep) {
    // The new reference replaces a volatile one, so it has to carry the same marks, or the access
    // could be treated as an ordinary one.
    unit->side_effects_flag = 1;
    unit->volatile_flag = 1;
  }
  // The constant is moved to the field's place: 5 for the field at bit 2 becomes 0x14, within the
  // mask 0x1c.
  rhs = fold(const_binop(BIT_AND_EXPR,
                         const_binop(LSHIFT_EXPR, convert_to_type(unsigned_type, rhs),
                                     size_int(lbitpos), 0),
                         mask, 0));
  return build(code, compare_type, build(BIT_AND_EXPR, unsigned_type, unit, mask), rhs);
}

namespace {

// One field operand of a merged test: what analyse_field_reference finds.
struct field_ref {
  // `inner` stays null when the operand turned out to be no field; the other members mean
  // something only when it is set.
  tree inner = nullptr;
  int bitsize = 0, bitpos = 0, mode = 0, unsignedp = 0;
  tree mask = nullptr, and_mask = nullptr;
};

field_ref analyse_field(tree exp, int *volatilep) {
  field_ref r;
  r.inner = analyse_field_reference(exp, &r.bitsize, &r.bitpos, &r.mode, &r.unsignedp, volatilep,
                                    &r.mask, &r.and_mask);
  return r;
}

// The unit reference of a merged test, masked unless the mask covers it.
tree masked_unit(tree inner, tree type, int size, int pos, int unsignedp, tree mask, int mask_size) {
  tree ref = build_bit_field_reference(inner, type, size, pos, unsignedp);
  if (!mask_is_all_ones_p(mask, mask_size)) ref = build(BIT_AND_EXPR, type, ref, mask);
  return ref;
}

}  // namespace

// Turns two field tests joined by and/or into one test of the unit that holds both fields. With a
// 4-bit x at bit 0 and a 4-bit y at bit 4, x == 1 && y == 2 becomes (unit & 0xff) == 0x21. Null
// when they cannot be merged. Neither side may have side effects, since both are then evaluated
// together.
tree merge_field_comparisons(tree_code code, tree truth_type, tree lhs, tree rhs) {
  if (lhs->side_effects_flag || rhs->side_effects_flag) return nullptr;

  // x & 1 is the test x & 1 != 0.
  tree_code lcode = lhs->code, rcode = rhs->code;
  if (lcode == BIT_AND_EXPR && integer_one_cst_p(op1(lhs))) {
    lcode = NE_EXPR;
    lhs = build(NE_EXPR, truth_type, lhs, zero_cst);
  }
  if (rcode == BIT_AND_EXPR && integer_one_cst_p(op1(rhs))) {
    rcode = NE_EXPR;
    rhs = build(NE_EXPR, truth_type, rhs, zero_cst);
  }
  if (class_of_code(lcode) != '<' || class_of_code(rcode) != '<') return nullptr;

  // With side effects excluded, the short-circuit forms need no branch and are handled as the
  // plain ones.
  code = code == TRUTH_AND_EXPR || code == TRUTH_ANDIF_EXPR ? TRUTH_AND_EXPR : TRUTH_OR_EXPR;

  tree ll_arg = op0(lhs), lr_arg = op1(lhs), rl_arg = op0(rhs), rr_arg = op1(rhs);

  // Evaluating a cheap right side unconditionally beats a branch.
  if (branch_cost >= 2 && !floating_type_p(rl_arg->type) && cheap_operand_p(rl_arg) &&
      cheap_operand_p(rr_arg))
    return build(code, truth_type, lhs, rhs);

  if ((lcode != EQ_EXPR && lcode != NE_EXPR) || (rcode != EQ_EXPR && rcode != NE_EXPR))
    return nullptr;

  int volatilep = 0;
  field_ref ll = analyse_field(ll_arg, &volatilep);
  field_ref lr = analyse_field(lr_arg, &volatilep);
  field_ref rl = analyse_field(rl_arg, &volatilep);
  field_ref rr = analyse_field(rr_arg, &volatilep);

  // Both left sides must be fields of the same object, and no volatile access may be merged with
  // another.
  if (volatilep || !ll.inner || !rl.inner || !operand_trees_equal_p(ll.inner, rl.inner, 0))
    return nullptr;

  tree l_const = nullptr, r_const = nullptr;
  // The right sides must be two constants or two fields of one object; a mixture is refused.
  if (lr_arg->code == INTEGER_CST && rr_arg->code == INTEGER_CST) {
    l_const = lr_arg;
    r_const = rr_arg;
  } else if (!lr.inner || !rr.inner || !operand_trees_equal_p(lr.inner, rr.inner, 0)) {
    return nullptr;
  }

  // A one-bit test of the other sense: x != 0 on one bit is x == bit.
  tree_code wanted = code == TRUTH_AND_EXPR ? EQ_EXPR : NE_EXPR;
  // An "and" can be merged from equalities and an "or" from inequalities. (x & 4) != 0 inside an
  // "and" is rewritten as (x & 4) == 4, which works only for a single bit compared with zero.
  if (lcode != wanted) {
    if (!l_const || !integer_zero_cst_p(l_const) || !integer_pow2_cst_p(ll.mask)) return nullptr;
    // The new constant is the bit itself and no signed field value, so the field is treated as
    // unsigned and the constant is not sign-extended later.
    ll.unsignedp = 1;
    l_const = ll.mask;
  }
  if (rcode != wanted) {
    if (!r_const || !integer_zero_cst_p(r_const) || !integer_pow2_cst_p(rl.mask)) return nullptr;
    rl.unsignedp = 1;
    r_const = rl.mask;
  }

  // The unit that holds both left fields.
  int first_bit = std::min(ll.bitpos, rl.bitpos);
  // The span from the first bit of either field to the last: fields of 2 bits at 3 and of 4 bits
  // at 8 need the bits 3 to 11, so a unit for 9 bits is asked for.
  int end_bit = std::max(ll.bitpos + ll.bitsize, rl.bitpos + rl.bitsize);
  machine_mode lnmode = best_bitfield_access_mode(end_bit - first_bit, first_bit,
                                                  type_align(ll.inner->type), word_mode, volatilep);
  if (lnmode == VOID) return nullptr;
  int lnbitsize = int(mode_bitsize(lnmode));
  int lnbitpos = first_bit & ~(lnbitsize - 1);
  tree lntype = c_type_for_size(unsigned(lnbitsize), 1);
  // The fields' positions within the unit; the masks and constants are shifted up by them.
  int xll_bitpos = ll.bitpos - lnbitpos, xrl_bitpos = rl.bitpos - lnbitpos;
  tree ll_mask = const_binop(LSHIFT_EXPR, convert_to_type(lntype, ll.mask), size_int(xll_bitpos), 0);
  tree rl_mask = const_binop(LSHIFT_EXPR, convert_to_type(lntype, rl.mask), size_int(xrl_bitpos), 0);

  // Constants in place, checked against what their fields can hold.
  struct {
    tree *value;
    const field_ref *field;
    int x_bitpos;
    tree mask;
  } constants[2] = {{&l_const, &ll, xll_bitpos, ll_mask}, {&r_const, &rl, xrl_bitpos, rl_mask}};
  for (auto &k : constants) {
    if (!*k.value) continue;
    tree c = convert_to_type(lntype, *k.value);
    c = sign_extend_field_constant(c, k.field->bitsize, k.field->unsignedp, k.field->and_mask);
    c = const_binop(LSHIFT_EXPR, c, size_int(k.x_bitpos), 0);
    tree outside = const_binop(BIT_AND_EXPR, c, fold(build_unary_expr(BIT_NOT_EXPR, lntype, k.mask)), 0);
    // A bit outside the mask means that the field can never equal the constant. An equality inside
    // "and" then makes the whole false, and an inequality inside "or" makes it true, so the other
    // test no longer matters.
    if (!integer_zero_cst_p(outside)) {
      diag_warning("comparison is always %d", wanted == NE_EXPR);
      return convert_to_type(truth_type, wanted == NE_EXPR ? one_cst : zero_cst);
    }
    *k.value = c;
  }

  if (!l_const) {
    // Fields compared with fields: the right sides must mirror the left.
    if (ll.bitsize != lr.bitsize || rl.bitsize != rr.bitsize || ll.unsignedp != lr.unsignedp ||
        rl.unsignedp != rr.unsignedp || ll.bitpos - rl.bitpos != lr.bitpos - rr.bitpos)
      return nullptr;

    // The right fields get a unit of their own, which may differ from the left one in size and
    // position.
    first_bit = std::min(lr.bitpos, rr.bitpos);
    end_bit = std::max(lr.bitpos + lr.bitsize, rr.bitpos + rr.bitsize);
    machine_mode rnmode = best_bitfield_access_mode(
        end_bit - first_bit, first_bit, type_align(lr.inner->type), word_mode, volatilep);
    if (rnmode == VOID) return nullptr;
    int rnbitsize = int(mode_bitsize(rnmode));
    int rnbitpos = first_bit & ~(rnbitsize - 1);
    tree rntype = c_type_for_size(unsigned(rnbitsize), 1);
    int xlr_bitpos = lr.bitpos - rnbitpos, xrr_bitpos = rr.bitpos - rnbitpos;
    tree lr_mask =
        const_binop(LSHIFT_EXPR, convert_to_type(rntype, lr.mask), size_int(xlr_bitpos), 0);
    tree rr_mask =
        const_binop(LSHIFT_EXPR, convert_to_type(rntype, rr.mask), size_int(xrr_bitpos), 0);

    ll_mask = const_binop(BIT_IOR_EXPR, ll_mask, rl_mask, 0);
    lr_mask = const_binop(BIT_IOR_EXPR, lr_mask, rr_mask, 0);

    // When the units have the same size and the first fields the same place in them, the others
    // match too, since their distance was just checked. The two masked units can then be compared
    // directly.
    if (lnbitsize == rnbitsize && xll_bitpos == xlr_bitpos) {
      tree l = masked_unit(ll.inner, lntype, lnbitsize, lnbitpos, ll.unsignedp || rl.unsignedp,
                           ll_mask, lnbitsize);
      tree r = masked_unit(lr.inner, rntype, rnbitsize, rnbitpos, lr.unsignedp || rr.unsignedp,
                           lr_mask, rnbitsize);
      return build(wanted, truth_type, l, r);
    }

    // Adjacent fields in the same order on both sides: one wider field.
    if ((ll.bitsize + ll.bitpos == rl.bitpos && lr.bitsize + lr.bitpos == rr.bitpos) ||
        (ll.bitpos == rl.bitpos + rl.bitsize && lr.bitpos == rr.bitpos + rr.bitsize)) {
      // The fields touch on both sides, so each pair is read as one field of the combined size,
      // starting at the lower of the two.
      int lsize = ll.bitsize + rl.bitsize, rsize = lr.bitsize + rr.bitsize;
      tree l = build_bit_field_reference(ll.inner, lntype, lsize, std::min(ll.bitpos, rl.bitpos),
                                         ll.unsignedp);
      tree r = build_bit_field_reference(lr.inner, rntype, rsize, std::min(lr.bitpos, rr.bitpos),
                                         lr.unsignedp);
      // The masks were made for the whole unit; shifted down, they start at the combined field's
      // first bit.
      ll_mask = const_binop(RSHIFT_EXPR, ll_mask, size_int(std::min(xll_bitpos, xrl_bitpos)), 0);
      lr_mask = const_binop(RSHIFT_EXPR, lr_mask, size_int(std::min(xlr_bitpos, xrr_bitpos)), 0);
      tree type = lntype;
      // Where the units differ in size, the comparison is made in the smaller type, with reference
      // and mask converted together.
      if (lnbitsize > rnbitsize) {
        l = convert_to_type(rntype, l);
        ll_mask = convert_to_type(rntype, ll_mask);
        type = rntype;
      } else if (lnbitsize < rnbitsize) {
        r = convert_to_type(lntype, r);
        lr_mask = convert_to_type(lntype, lr_mask);
      }
      if (!mask_is_all_ones_p(ll_mask, lsize)) l = build(BIT_AND_EXPR, type, l, ll_mask);
      if (!mask_is_all_ones_p(lr_mask, rsize)) r = build(BIT_AND_EXPR, type, r, lr_mask);
      return build(wanted, truth_type, l, r);
    }
    return nullptr;
  }

  // Two tests that want different values of common bits contradict.
  tree common = const_binop(BIT_AND_EXPR, ll_mask, rl_mask, 0);
  if (!integer_zero_cst_p(common) &&
      simple_cst_equal(const_binop(BIT_AND_EXPR, l_const, common, 0),
                       const_binop(BIT_AND_EXPR, r_const, common, 0)) != 1) {
    if (wanted == NE_EXPR) {
      diag_warning("`or' of unmatched not-equal tests is always 1");
      return convert_to_type(truth_type, one_cst);
    }
    diag_warning("`and' of mutually exclusive equal-tests is always 0");
    return convert_to_type(truth_type, zero_cst);
  }

  ll_mask = const_binop(BIT_IOR_EXPR, ll_mask, rl_mask, 0);
  tree unit = masked_unit(ll.inner, lntype, lnbitsize, lnbitpos, ll.unsignedp || rl.unsignedp,
                          ll_mask, lnbitsize);
  return build(wanted, truth_type, unit, const_binop(BIT_IOR_EXPR, l_const, r_const, 0));
}

// ---------------------------------------------------------------------------
// Products, quotients, extremes and conditionals.

namespace {

// Whether two operations of `code` by b and by c make one: always for
// products, truncating and exact divisions; for the divisions that round
// down or up only with divisors known positive (an unsigned type, or two
// positive constants); never for rounding to nearest.
bool rounding_chain_p(tree_code code, tree ctype, tree b, tree c) {
  switch (code) {
    case MULT_EXPR:
    case TRUNC_DIV_EXPR:
    case EXACT_DIV_EXPR:
      return true;
    case FLOOR_DIV_EXPR:
    case CEIL_DIV_EXPR:
      return ctype->unsigned_flag ||
             (b->code == INTEGER_CST && int_cst_sign(b) > 0 && int_cst_sign(c) > 0);
    default:
      return false;
  }
}

}  // namespace

// Tries to carry out t CODE c within t, so that no separate operation is left: (x * 8 + 4) / 4
// becomes x * 2 + 1. c must be an integer constant. Null means that nothing was gained and the
// caller keeps its own expression. The work is done in `wide` when that is given and wider than
// t's type, so callers convert the result.
tree push_constant_multiply_divide(tree t, tree c, tree_code code, tree wide) {
  tree type = t->type;
  tree_code tcode = t->code;
  tree ctype = wide && mode_size(type_mode(wide)) > mode_size(type_mode(type)) ? wide : type;
  bool same = tcode == code;
  tree a = nullptr, b = nullptr, t1, t2;

  if (integer_zero_cst_p(c)) return nullptr;
  if (class_of(t) == '1') a = op0(t);
  if (class_of(t) == '2') a = op0(t), b = op1(t);

  switch (tcode) {
    case INTEGER_CST:
      // A product of constants can be formed in any case, a quotient only when it is exact: 12 / 4
      // is taken, 13 / 4 is refused.
      if (code == MULT_EXPR || is_multiple_of(t, c))
        return const_binop(code, convert_to_type(ctype, t), convert_to_type(ctype, c), 0);
      return nullptr;

    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
    case NOP_EXPR: {
      // A conversion around an operation may not be crossed when the operation wraps in a narrower
      // unsigned type, or when the conversion cuts bits off: done on the other side, the operation
      // would give another value.
      char k = class_of(a);
      if ((k == '<' || k == '1' || k == '2' || k == 'e') &&
          ((a->type->unsigned_flag && !type_is_size_type(a->type) &&
            type_precision(ctype) > type_precision(a->type)) ||
           type_precision(ctype) < type_precision(a->type)))
        return nullptr;
      // A quotient or remainder of another signedness is another value:
      // (unsigned) (i / 3) / 4 is not (unsigned) (i / 12) for negative i.
      if (code != MULT_EXPR && a->type->unsigned_flag != type->unsigned_flag) return nullptr;
      // The constant moves into the operand's type; a wider type to compute in is handed on for
      // products only.
      return push_constant_multiply_divide(a, convert_to_type(a->type, c), code,
                                           code == MULT_EXPR ? ctype : nullptr);
    }

    case NEGATE_EXPR:
    case ABS_EXPR:
      // -x and |x| go outside a product, a truncating division or its
      // remainder (|x| only by a positive constant); rounding up or down
      // would turn around.
      // A negation that wraps (of an unsigned value) goes outside a product
      // only.
      if ((code != MULT_EXPR && code != TRUNC_DIV_EXPR && code != EXACT_DIV_EXPR &&
           code != TRUNC_MOD_EXPR) ||
          (tcode == ABS_EXPR && int_cst_sign(c) <= 0) ||
          (code != MULT_EXPR && ctype->unsigned_flag && !type_is_size_type(ctype)))
        return nullptr;
      t1 = push_constant_multiply_divide(a, c, code, wide);
      if (!t1) return nullptr;
      return fold(build_unary_expr(tcode, ctype, convert_to_type(ctype, t1)));

    case MIN_EXPR:
    case MAX_EXPR:
      // Not a product: MIN (x * 100, 31) * 5 is 155 where x * 500 may
      // overflow (or wrap), though x * 100 does not.
      if (ctype->unsigned_flag != type->unsigned_flag || code == MULT_EXPR) return nullptr;
      t1 = push_constant_multiply_divide(a, c, code, wide);
      if (!t1) return nullptr;
      t2 = push_constant_multiply_divide(b, c, code, wide);
      if (!t2) return nullptr;
      // Dividing by a negative number turns the order round: MIN (x * 4, 8) / -4 is MAX (-x, -2).
      // For x = 1 both are -1.
      if (int_cst_sign(c) < 0) tcode = tcode == MIN_EXPR ? MAX_EXPR : MIN_EXPR;
      return fold(build(tcode, ctype, convert_to_type(ctype, t1), convert_to_type(ctype, t2)));

    case WITH_RECORD_EXPR:
      t1 = push_constant_multiply_divide(op0(t), c, code, wide);
      if (!t1) return nullptr;
      return build(WITH_RECORD_EXPR, t1->type, t1, op1(t));

    case SAVE_EXPR:
      // A saved expression that has already been expanded, or that has side effects, is left
      // alone, since the new SAVE_EXPR made below would evaluate its content again.
      if (save_expr_rtl(t) || op0(t)->side_effects_flag) return nullptr;
      t1 = push_constant_multiply_divide(op0(t), c, code, wide);
      if (!t1) return nullptr;
      t1 = build_save_expr(t1);
      if (t->asm_written_flag && t1->code == SAVE_EXPR) t1->asm_written_flag = 1;
      // If the old node was waiting among the pending sizes, the new one has to be there too.
      if (is_pending_size(t)) add_pending_size(t1);
      return t1;

    case LSHIFT_EXPR:
    case RSHIFT_EXPR:
      // A shift by a constant is a product or a quotient.
      if (b->code == INTEGER_CST && int_cst_high(b) == 0 &&
          int_cst_low(b) < type_precision(size_one_cst->type)) {
        // x << 3 is handled as x * 8 and x >> 3 as a division by 8 that rounds down. A power that
        // does not fit ctype is refused by the overflow test.
        t1 = convert_to_type(ctype, const_binop(LSHIFT_EXPR, size_one_cst, b, 0));
        if (!tree_overflow_p(t1))
          return push_constant_multiply_divide(
              build(tcode == LSHIFT_EXPR ? MULT_EXPR : FLOOR_DIV_EXPR, ctype,
                    convert_to_type(ctype, a), t1),
              c, code, wide);
      }
      return nullptr;

    case PLUS_EXPR:
    case MINUS_EXPR: {
      // The second operand first: when it takes no part of the operation
      // and is no constant once made an addend, neither does the sum, and
      // the first operand is not walked.  A sum of n terms nested to the
      // left, folded again as each term is added (the variable offset of
      // an array of many dimensions), was walked whole every time.
      t2 = push_constant_multiply_divide(b, c, code, wide);
      tree addend = nullptr;
      if (!t2) {
        addend = tcode == MINUS_EXPR ? negated_expression(b) : b;
        // Neither a simplified operand nor a constant addend: the sum cannot take the operation
        // in.
        if (addend->code != INTEGER_CST) return nullptr;
      }
      t1 = push_constant_multiply_divide(a, c, code, wide);
      if (t1 && t2 &&
          (code == MULT_EXPR ||
           (known_multiple_p(ctype, a, c) && known_multiple_p(ctype, b, c))))
        return fold(build(tcode, ctype, convert_to_type(ctype, t1), convert_to_type(ctype, t2)));

      // A subtracted constant becomes an added negative one, so only sums need handling from here
      // on: x - 8 is x + -8.
      if (!addend) addend = tcode == MINUS_EXPR ? negated_expression(b) : b;
      tcode = PLUS_EXPR;
      b = addend;
      if (b->code != INTEGER_CST) return nullptr;

      // With a negative constant the rounding direction turns around.
      if (int_cst_sign(b) < 0 || int_cst_sign(c) < 0) {
        if (code == CEIL_DIV_EXPR)
          code = FLOOR_DIV_EXPR;
        else if (code == FLOOR_DIV_EXPR)
          code = CEIL_DIV_EXPR;
        else if (code != MULT_EXPR && code != CEIL_MOD_EXPR && code != FLOOR_MOD_EXPR)
          return nullptr;
      }

      // A constant addend can leave a division only when it is a multiple of the divisor: (x * 4 +
      // 8) / 4 is x + 2, but the 6 in (x * 4 + 6) / 4 has to stay.
      if (code != MULT_EXPR && !is_multiple_of(b, c)) return nullptr;
      b = const_binop(code, convert_to_type(ctype, b), convert_to_type(ctype, c), 0);
      if (!b || tree_overflow_p(b)) return nullptr;

      // A widened unsigned operation would change the result after a wrap.
      if (ctype->unsigned_flag && !type_is_size_type(ctype) && ctype != type) return nullptr;

      // t1 is used when the operation really vanished in it. If t1 is still a division of the same
      // code, the quotient only changed its place.
      if (t1 && (t1->code != code || code == MULT_EXPR))
        return fold(build(tcode, ctype, convert_to_type(ctype, t1), b));
      // A product is distributed even if the first operand could not absorb it: (x + 3) * 4
      // becomes x * 4 + 12.
      if (code == MULT_EXPR)
        return fold(build(tcode, ctype,
                          fold(build(code, ctype, convert_to_type(ctype, a),
                                     convert_to_type(ctype, c))),
                          b));
      return nullptr;
    }

    case MULT_EXPR:
      // (x * 8) % 4 is 0; in a type that wraps only for a power of two
      // (the product of an unsigned x by 255 need not stay a multiple of 5).
      if (remainder_code_p(code) && b->code == INTEGER_CST && is_multiple_of(b, c) &&
          (!ctype->unsigned_flag || type_is_size_type(ctype) || integer_pow2_cst_p(c)))
        return result_keeping_operand(type, zero_cst, a);
      [[fallthrough]];
    case TRUNC_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case EXACT_DIV_EXPR:
      // (x / b) / c is (x / c) / b for truncating and exact divisions; the
      // rounding ones round alike only with positive divisors.
      if (same && rounding_chain_p(code, ctype, b, c) &&
          (t1 = push_constant_multiply_divide(a, c, code, wide)))
        return fold(build(tcode, ctype, convert_to_type(ctype, t1), convert_to_type(ctype, b)));
      if (tcode == MULT_EXPR && code == MULT_EXPR &&
          (t1 = push_constant_multiply_divide(b, c, code, wide)))
        return fold(build(tcode, ctype, convert_to_type(ctype, a), convert_to_type(ctype, t1)));
      if (b->code != INTEGER_CST) return nullptr;

      // (x / a) / b is x / (a * b), under the same condition.
      if (tcode == code && rounding_chain_p(code, ctype, b, c)) {
        // (x / 3) / 4 becomes x / 12. The product is divided back by c1 to prove that it did not
        // wrap.
        tree b1 = convert_to_type(ctype, b), c1 = convert_to_type(ctype, c);
        t1 = const_binop(MULT_EXPR, b1, c1, 0);
        // Two divisions are one only by the exact product: an unsigned
        // product that wrapped carries no overflow flag.
        if (t1 && !tree_overflow_p(t1) &&
            (code == MULT_EXPR || int_cst_equal_p(const_binop(TRUNC_DIV_EXPR, t1, c1, 0), b1)))
          return fold(build(tcode, ctype, convert_to_type(ctype, a), t1));
      }

      // (x * 8) / 4 is x * 2 and (x * 4) / 8 is x / 2, where the product
      // cannot wrap.
      if ((!ctype->unsigned_flag || type_is_size_type(ctype)) &&
          ((code == MULT_EXPR && tcode == EXACT_DIV_EXPR) ||
           (tcode == MULT_EXPR && !remainder_code_p(code)))) {
        if (is_multiple_of(b, c))
          return fold(build(tcode, ctype, convert_to_type(ctype, a),
                            convert_to_type(ctype, const_binop(TRUNC_DIV_EXPR, b, c, 0))));
        if (is_multiple_of(c, b))
          return fold(build(code, ctype, convert_to_type(ctype, a),
                            convert_to_type(ctype, const_binop(TRUNC_DIV_EXPR, c, b, 0))));
      }
      return nullptr;

    default:
      return nullptr;
  }
}

// Simplifies a comparison of MIN or MAX (x, c1) with a constant c2. t itself comes back when it
// does not have that shape or when a constant has overflowed.
tree fold_min_max_comparison(tree t) {
  tree type = t->type;
  tree arg0 = strip_sign_preserving(op0(t));
  tree c2 = op1(t);
  if ((arg0->code != MIN_EXPR && arg0->code != MAX_EXPR) || op1(arg0)->code != INTEGER_CST ||
      tree_constant_overflow_p(op1(arg0)) || c2->code != INTEGER_CST ||
      tree_constant_overflow_p(c2))
    return t;

  // The operand is compared as a value of the minimum's type (it may have
  // been stripped of a conversion to another signedness).
  tree c1 = op1(arg0), x = convert_to_type(arg0->type, op0(arg0));
  bool is_max = arg0->code == MAX_EXPR;
  bool equal = int_cst_equal_p(c1, c2);
  bool less = int_cst_less_p(c1, c2);

  switch (t->code) {
    case NE_EXPR:
    case LT_EXPR:
    case LE_EXPR:
      // Only EQ and GT have rules of their own. These three codes are handled as the inversion of
      // their opposites, and GE as EQ or GT.
      return invert_truthvalue(fold_min_max_comparison(invert_truthvalue(t)));

    case GE_EXPR:
      return fold(build(TRUTH_ORIF_EXPR, type,
                        fold_min_max_comparison(build(EQ_EXPR, type, arg0, c2)),
                        fold_min_max_comparison(build(GT_EXPR, type, arg0, c2))));

    case EQ_EXPR:
      // With MAX (x, 5): equal to 5 means x <= 5, equal to 7 means x == 7, and equal to 3 is
      // impossible. With MIN (x, 5): equal to 5 means x >= 5, equal to 7 is impossible, and equal
      // to 3 means x == 3.
      if (is_max && equal) return fold(build(LE_EXPR, type, x, c2));
      if (is_max && less) return fold(build(EQ_EXPR, type, x, c2));
      if (is_max) return result_keeping_operand(type, zero_cst, x);
      if (equal) return fold(build(GE_EXPR, type, x, c2));
      if (less) return result_keeping_operand(type, zero_cst, x);
      return fold(build(EQ_EXPR, type, x, c2));

    case GT_EXPR:
      // MAX (x, 5) > 7 depends on x alone, while MAX (x, 5) > 3 is true whatever x is. MIN (x, 5)
      // > 7 is false, and MIN (x, 5) > 3 is x > 3. Where the answer is fixed, x is kept for its
      // side effects.
      if (is_max) {
        if (equal || less) return fold(build(GT_EXPR, type, x, c2));
        return result_keeping_operand(type, one_cst, x);
      }
      if (equal || less) return result_keeping_operand(type, zero_cst, x);
      return fold(build(GT_EXPR, type, x, c2));

    default:
      return t;
  }
}

// Moves an operation into the arms of a conditional: a + (b ? x : y) becomes b ? a + x : a + y.
// cond_first tells on which side the conditional stood, which matters for differences and shifts.
tree fold_operation_into_conditional(tree_code code, tree type, tree cond, tree arg,
                                     int cond_first) {
  tree test, true_value, false_value;
  tree_code lhs_code = code, rhs_code = code;
  tree lhs_type = type, rhs_type = type;

  if (cond->code == COND_EXPR) {
    test = op0(cond);
    true_value = op1(cond);
    false_value = op2(cond);
    // An arm of void type (a throw, say) is kept as it is.
    if (void_type_p(true_value->type)) {
      lhs_code = COMPOUND_EXPR;
      if (!cond_first) lhs_type = std_void_type;
    }
    if (void_type_p(false_value->type)) {
      rhs_code = COMPOUND_EXPR;
      if (!cond_first) rhs_type = std_void_type;
    }
  } else {
    // A comparison used as a value is the conditional test ? 1 : 0.
    test = cond;
    true_value = one_of(cond->type);
    false_value = zero_of(cond->type);
  }

  auto side = [&](tree_code c, tree t, tree value) {
    return cond_first ? build(c, t, value, arg) : build(c, t, arg, value);
  };

  tree lhs = nullptr, rhs = nullptr;
  // Copying an expensive operand into both arms pays only when one arm
  // folds to a constant; otherwise it is evaluated once before the test.
  if (arg->code != SAVE_EXPR && !arg->constant_flag && !at_file_scope() &&
      ((arg->code != VAR_DECL && arg->code != PARM_DECL) || arg->side_effects_flag)) {
    if (true_value->code != COND_EXPR) lhs = fold(side(lhs_code, lhs_type, true_value));
    if (false_value->code != COND_EXPR) rhs = fold(side(rhs_code, rhs_type, false_value));
    if ((!lhs || !lhs->constant_flag) && (!rhs || !rhs->constant_flag)) {
      // The arms folded so far contain the bare operand, so they are discarded and built again
      // around the saved one.
      arg = build_save_expr(arg);
      lhs = rhs = nullptr;
    }
  }
  if (!lhs) lhs = fold(side(lhs_code, lhs_type, true_value));
  if (!rhs) rhs = fold(side(rhs_code, rhs_type, false_value));

  test = fold(build(COND_EXPR, type, test, lhs, rhs));
  // The saved operand is evaluated ahead of the test, so that its value is there whichever arm is
  // taken. Inner sequences that evaluate the same node first are then superfluous and are taken
  // out.
  if (arg->code == SAVE_EXPR)
    return build(COMPOUND_EXPR, type, convert_to_type(std_void_type, arg),
                 drop_saved_operand_sequence(test, arg));
  return convert_to_type(type, test);
}

// Removes from t the pairs that first evaluate the saved operand s, as
// fold_operation_into_conditional builds them, and leaves their second half. The tree is changed
// in place, and the caller must use the returned node, since t itself may be such a pair.
tree drop_saved_operand_sequence(tree t, tree s) {
  if (t->code == COMPOUND_EXPR && op0(t)->code == CONVERT_EXPR && op0(op0(t)) == s) return op1(t);
  if (t->code == COND_EXPR) {
    for (int i = 0; i < 3; i++) tree_operand(t, i) = drop_saved_operand_sequence(tree_operand(t, i), s);
  } else if (class_of(t) == '1') {
    tree_operand(t, 0) = drop_saved_operand_sequence(op0(t), s);
  } else if (class_of(t) == '<' || class_of(t) == '2') {
    tree_operand(t, 0) = drop_saved_operand_sequence(op0(t), s);
    tree_operand(t, 1) = drop_saved_operand_sequence(op1(t), s);
  }
  return t;
}

// Whether top is certainly a multiple of bottom; 0 means only that it could not be shown. One
// factor is enough for a product, while a sum or difference needs both operands.
int known_multiple_p(tree type, tree top, tree bottom) {
  if (operand_trees_equal_p(top, bottom, 0)) return 1;
  if (type->code != INTEGER_TYPE) return 0;

  // A sum or product that wraps stays a multiple only of a power of two:
  // the product of 100 by 15 in unsigned char is 220.
  if ((top->code == MULT_EXPR || top->code == PLUS_EXPR || top->code == MINUS_EXPR) &&
      top->type->unsigned_flag && !type_is_size_type(top->type) &&
      !(bottom->code == INTEGER_CST && integer_pow2_cst_p(bottom)))
    return 0;

  switch (top->code) {
    case MULT_EXPR:
      return known_multiple_p(type, op0(top), bottom) || known_multiple_p(type, op1(top), bottom);
    case PLUS_EXPR:
    case MINUS_EXPR:
      return known_multiple_p(type, op0(top), bottom) && known_multiple_p(type, op1(top), bottom);
    case LSHIFT_EXPR:
      if (op1(top)->code == INTEGER_CST && int_cst_high(op1(top)) == 0 &&
          int_cst_low(op1(top)) < type_precision(size_type)) {
        // x << 3 is a multiple of whatever 8 is a multiple of, so the power of two is tested in
        // its place.
        tree t1 = convert_to_type(type, const_binop(LSHIFT_EXPR, size_one_cst, op1(top), 0));
        if (!tree_overflow_p(t1)) return known_multiple_p(type, t1, bottom);
      }
      return 0;
    case NOP_EXPR:
      // A truncation keeps no multiple (300 is one of 3, (unsigned char)
      // 300 is 44).
      if (op0(top)->type->code != INTEGER_TYPE ||
          type_precision(op0(top)->type) > type_precision(type) ||
          type_precision(op0(top)->type) > type_precision(top->type))
        return 0;
      return known_multiple_p(type, op0(top), bottom);
    case SAVE_EXPR:
      return known_multiple_p(type, op0(top), bottom);
    case INTEGER_CST:
      // Constants with the sign bit set are refused in an unsigned type, where the signed reading
      // of their words would mislead.
      if (bottom->code != INTEGER_CST ||
          (type->unsigned_flag && (int_cst_sign(top) < 0 || int_cst_sign(bottom) < 0)))
        return 0;
      return is_multiple_of(top, bottom);
    default:
      return 0;
  }
}

// Whether t is certainly not negative; 0 means unknown. A quotient and a minimum need both
// operands, whereas one is enough for a maximum.
int expr_known_nonnegative_p(tree t) {
  switch (t->code) {
    case ABS_EXPR:
    case FFS_EXPR:
      return 1;
    case INTEGER_CST:
      return int_cst_sign(t) >= 0;
    case TRUNC_DIV_EXPR: case CEIL_DIV_EXPR: case FLOOR_DIV_EXPR: case ROUND_DIV_EXPR:
    case MIN_EXPR:
      return expr_known_nonnegative_p(op0(t)) && expr_known_nonnegative_p(op1(t));
    case TRUNC_MOD_EXPR: case CEIL_MOD_EXPR: case FLOOR_MOD_EXPR: case ROUND_MOD_EXPR:
    case NON_LVALUE_EXPR:
    case SAVE_EXPR:
      return expr_known_nonnegative_p(op0(t));
    case MAX_EXPR:
      return expr_known_nonnegative_p(op0(t)) || expr_known_nonnegative_p(op1(t));
    case COND_EXPR:
      return expr_known_nonnegative_p(op1(t)) && expr_known_nonnegative_p(op2(t));
    case COMPOUND_EXPR:
    case MODIFY_EXPR:
    case BIND_EXPR:
      return expr_known_nonnegative_p(op1(t));
    case RTL_EXPR:
      return rtx_known_nonnegative_p(rtl_expr_rtl(t));
    default:
      // Comparisons and truth operations yield 0 or 1.
      return is_truth_valued_code(t->code);
  }
}

// ---------------------------------------------------------------------------
// fold.

namespace {

// What the per-code rules work on: the node, its type, its first two
// operands after stripping and whether every operand is a constant.
struct fold_state {
  // The rules take this by value or by const reference, so changing s.code or s.arg0 affects only
  // their own copy. s.t is the node itself, however, and a change through it is seen by everyone.
  // It is also what a rule returns when it finds nothing.
  tree t;
  tree type;
  tree_code code;
  tree arg0;
  tree arg1;
  bool wins;
};

inline tree non_lvalue_of(const fold_state &s, tree x) {
  return wrap_non_lvalue(convert_to_type(s.type, x));
}

inline tree keep(const fold_state &s, tree result, tree omitted) {
  return result_keeping_operand(s.type, result, omitted);
}

inline tree pedantic_non_lvalue(tree x) { return wrap_non_lvalue_if_pedantic(x); }

bool commutative_code_p(tree_code code) {
  switch (code) {
    case PLUS_EXPR: case MULT_EXPR: case MIN_EXPR: case MAX_EXPR:
    case BIT_IOR_EXPR: case BIT_XOR_EXPR: case BIT_AND_EXPR:
      return true;
    default:
      return false;
  }
}

bool truth_and_or_code_p(tree_code code) {
  return code == TRUTH_ANDIF_EXPR || code == TRUTH_ORIF_EXPR || code == TRUTH_AND_EXPR ||
         code == TRUTH_OR_EXPR;
}

// A real constant -0.0.
bool minus_zero_real_p(tree t) {
  if (t->code != REAL_CST) return false;
  const real_value &v = real_cst_value(t);
  // Zero is the only number that equals its own negation, so a negative value that does so is
  // -0.0.
  return real_is_negative(v) && !real_is_nan(v) && real_compare_values(v, real_negate(v)) == 0;
}

// The common tail of the arithmetic codes: a constant result when both
// operands are constants.
tree fold_binary_constants(const fold_state &s) {
  if (s.wins) {
    // A null result means that there is no rule for constants of this kind; the node then stays.
    tree t1 = const_binop(s.code, s.arg0, s.arg1, 0);
    if (t1) return t1->type != s.type ? convert_to_type(s.type, t1) : t1;
  }
  return s.t;
}

// Association: (x + 3) + 5 becomes x + 8 and (x - 3) + 5 becomes x + 2.
// Each operand is split into a variable part, a constant part and a
// literal to add or to subtract; the parts of a kind are joined.
tree fold_associate(fold_state s) {
  // Regrouping real operands changes how they round, so of the real operations only products are
  // taken, and those only with unsafe math. Two constants need no regrouping and are computed
  // directly.
  if (s.wins || (floating_type_p(s.type) && !(s.code == MULT_EXPR && unsafe_math_flag)))
    return fold_binary_constants(s);

  // A minimum or maximum of another signedness (its operand reached
  // through a conversion of the same mode) is not one of this chain.
  if (s.code == MIN_EXPR || s.code == MAX_EXPR)
    for (tree arg : {s.arg0, s.arg1})
      if (arg->code == s.code && arg->type->unsigned_flag != s.type->unsigned_flag)
        return fold_binary_constants(s);

  tree con0, lit0, minus_lit0, con1, lit1, minus_lit1;
  // For a difference the parts of the second operand come back negated, so everything after this
  // works on a sum.
  tree var0 = split_associative_operand(s.arg0, s.code, &con0, &lit0, &minus_lit0, 0);
  tree var1 = split_associative_operand(s.arg1, s.code, &con1, &lit1, &minus_lit1,
                                        s.code == MINUS_EXPR);
  int parts = 0;
  for (tree p : {var0, con0, lit0, minus_lit0, var1, con1, lit1, minus_lit1}) parts += p != nullptr;
  // Nothing would change, and folding the same shape again would recurse.
  if (parts <= 2) return fold_binary_constants(s);

  tree_code code = s.code == MINUS_EXPR ? PLUS_EXPR : s.code;
  tree type = s.type;
  var0 = combine_associated_parts(var0, var1, code, type);
  con0 = combine_associated_parts(con0, con1, code, type);
  lit0 = combine_associated_parts(lit0, lit1, code, type);
  minus_lit0 = combine_associated_parts(minus_lit0, minus_lit1, code, type);

  // Subtract the smaller literal from the larger, so that an unsigned
  // difference never wraps.
  if (minus_lit0 && lit0) {
    // (x + 3) - 5 has the literal 3 and the subtracted literal 5: the smaller is taken from the
    // larger, 2 remains to be subtracted, and the result is x - 2. For (x - 3) + 5 the 2 is added.
    if (int_cst_less_p(lit0, minus_lit0)) {
      minus_lit0 = combine_associated_parts(minus_lit0, lit0, MINUS_EXPR, type);
      lit0 = nullptr;
    } else {
      lit0 = combine_associated_parts(lit0, minus_lit0, MINUS_EXPR, type);
      minus_lit0 = nullptr;
    }
  }
  if (minus_lit0) {
    if (!con0)
      return convert_to_type(type, combine_associated_parts(var0, minus_lit0, MINUS_EXPR, type));
    // The subtracted literal is joined to the constant part first, so that one constant addend is
    // left beside the variable.
    con0 = combine_associated_parts(con0, minus_lit0, MINUS_EXPR, type);
    return convert_to_type(type, combine_associated_parts(var0, con0, PLUS_EXPR, type));
  }
  con0 = combine_associated_parts(con0, lit0, code, type);
  return convert_to_type(type, combine_associated_parts(var0, con0, code, type));
}

// (x << c) | (x >> (P - c)) and its mirror images, for unsigned x of
// precision P, are rotates.  Null when the operands are not of that shape.
tree fold_rotate(const fold_state &s) {
  // In 32 bits (x << 5) | (x >> 27) is x rotated left by 5. The value must be unsigned, since a
  // signed right shift would bring in copies of the sign. Sums and exclusive ors come here too:
  // the two halves share no bit, so all three operations agree.
  tree arg0 = s.arg0, arg1 = s.arg1;
  tree_code code0 = arg0->code, code1 = arg1->code;
  if (!((code0 == RSHIFT_EXPR && code1 == LSHIFT_EXPR) ||
        (code0 == LSHIFT_EXPR && code1 == RSHIFT_EXPR)) ||
      !operand_trees_equal_p(op0(arg0), op0(arg1), 0) || !op0(arg0)->type->unsigned_flag)
    return nullptr;

  tree shifted = op0(arg0);
  uint32_t precision = type_precision(shifted->type);
  tree count0 = strip_same_mode_conversions(op1(arg0));
  tree count1 = strip_same_mode_conversions(op1(arg1));
  bool left_first = code0 == LSHIFT_EXPR;

  // The constant counts must add up to the width; the count of the left shift is then that of the
  // rotate.
  if (count0->code == INTEGER_CST && count1->code == INTEGER_CST && int_cst_high(count0) == 0 &&
      int_cst_high(count1) == 0 && uint64_t(int_cst_low(count0)) + int_cst_low(count1) == precision)
    return build(LROTATE_EXPR, s.type, shifted, left_first ? op1(arg0) : op1(arg1));

  // With a variable count one side has to be "width minus the other": (x << n) | (x >> (32 - n)).
  // The rotate goes in the direction of the shift that has the plain count n.
  if (count1->code == MINUS_EXPR) {
    tree p = strip_same_mode_conversions(op0(count1));
    tree c = strip_same_mode_conversions(op1(count1));
    if (p->code == INTEGER_CST && int_cst_compare_word(p, precision) == 0 &&
        operand_trees_equal_p(c, count0, 0))
      return build(left_first ? LROTATE_EXPR : RROTATE_EXPR, s.type, shifted, count0);
  } else if (count0->code == MINUS_EXPR) {
    tree p = strip_same_mode_conversions(op0(count0));
    tree c = strip_same_mode_conversions(op1(count0));
    if (p->code == INTEGER_CST && int_cst_compare_word(p, precision) == 0 &&
        operand_trees_equal_p(c, count1, 0))
      return build(left_first ? RROTATE_EXPR : LROTATE_EXPR, s.type, shifted, count1);
  }
  return nullptr;
}

// Two masks that share no bit: (x & m1) + (y & m2) is an or.
bool disjoint_masks_p(tree arg0, tree arg1) {
  return arg0->code == BIT_AND_EXPR && arg1->code == BIT_AND_EXPR &&
         op1(arg0)->code == INTEGER_CST && op1(arg1)->code == INTEGER_CST &&
         integer_zero_cst_p(const_binop(BIT_AND_EXPR, op1(arg0), op1(arg1), 0));
}

tree fold_bit_ior(fold_state s) {
  // Sums and exclusive ors of disjoint masks arrive here with their own code. The copy is changed
  // so that the rules below combine the operands as an "or", while s.t keeps the original node for
  // the case that nothing applies.
  s.code = BIT_IOR_EXPR;
  if (integer_all_onesp(s.arg1)) return keep(s, s.arg1, s.arg0);
  if (integer_zero_cst_p(s.arg1)) return non_lvalue_of(s, s.arg0);
  if (tree t1 = factor_common_bit_operand(BIT_IOR_EXPR, s.type, s.arg0, s.arg1)) return t1;
  // ~a | ~b is ~(a & b).
  if (s.arg0->code == BIT_NOT_EXPR && s.arg1->code == BIT_NOT_EXPR)
    return fold(build_unary_expr(BIT_NOT_EXPR, s.type,
                                 build(BIT_AND_EXPR, s.type, op0(s.arg0), op0(s.arg1))));
  if (tree r = fold_rotate(s)) return r;
  return fold_associate(s);
}

tree fold_bit_and(fold_state s) {
  // fold_arithmetic also sends BIT_ANDTC_EXPR here, after complementing its constant, so the code
  // has to be set.
  s.code = BIT_AND_EXPR;
  tree arg0 = s.arg0, arg1 = s.arg1;
  if (integer_all_onesp(arg1)) return non_lvalue_of(s, arg0);
  if (integer_zero_cst_p(arg1)) return keep(s, arg1, arg0);
  if (tree t1 = factor_common_bit_operand(BIT_AND_EXPR, s.type, arg0, arg1)) return t1;

  // Masking a zero-extended value with a mask that keeps all its bits.
  for (int i = 0; i < 2; i++) {
    // For an unsigned char c, (int) c & 0xff is (int) c, as the bits above the eighth are zero
    // anyway. Any mask with the low 8 bits set will do, 0x1ff as well. Both orders of the operands
    // are tried.
    tree cst = i ? arg1 : arg0, conv = i ? arg0 : arg1;
    if (cst->code == INTEGER_CST && conv->code == NOP_EXPR && op0(conv)->type->unsigned_flag) {
      uint32_t p = type_precision(op0(conv)->type);
      // The mask of p bits is formed in one 32-bit word, so p must stay below 32.
      if (p <= 31) {
        uint32_t low_bits = (uint32_t(1) << p) - 1;
        if ((int_cst_low(cst) & low_bits) == low_bits)
          return build_unary_expr(NOP_EXPR, s.type, op0(conv));
      }
    }
  }

  // ~a & ~b is ~(a | b).
  if (arg0->code == BIT_NOT_EXPR && arg1->code == BIT_NOT_EXPR)
    return fold(build_unary_expr(BIT_NOT_EXPR, s.type,
                                 build(BIT_IOR_EXPR, s.type, op0(arg0), op0(arg1))));
  return fold_associate(s);
}

tree fold_plus(fold_state s) {
  tree arg0 = s.arg0, arg1 = s.arg1, type = s.type;
  if (arg1->code == NEGATE_EXPR) return fold(build(MINUS_EXPR, type, arg0, op0(arg1)));
  if (arg0->code == NEGATE_EXPR) return fold(build(MINUS_EXPR, type, arg1, op0(arg0)));

  if (!floating_type_p(type)) {
    if (integer_zero_cst_p(arg1)) return non_lvalue_of(s, arg0);
    if (disjoint_masks_p(arg0, arg1)) return fold_bit_ior(s);

    // Gather products so that the next rule can factor them.
    if ((arg0->code == PLUS_EXPR && arg1->code == MULT_EXPR) ||
        (arg1->code == PLUS_EXPR && arg0->code == MULT_EXPR)) {
      tree p = arg0->code == PLUS_EXPR ? arg0 : arg1;
      tree m = arg0->code == PLUS_EXPR ? arg1 : arg0;
      tree p0 = strip_same_mode_conversions(op0(p)), p1 = strip_same_mode_conversions(op1(p));
      // (a * 4 + b) + c * 4 becomes (a * 4 + c * 4) + b, which brings the two products next to
      // each other.
      if (p0->code == MULT_EXPR && p1->code != MULT_EXPR)
        return fold(build(PLUS_EXPR, type, fold(build(PLUS_EXPR, type, p0, m)), p1));
      if (p1->code == MULT_EXPR && p0->code != MULT_EXPR)
        return fold(build(PLUS_EXPR, type, fold(build(PLUS_EXPR, type, p1, m)), p0));
    }

    // a * c + b * c is (a + b) * c; a * 12 + b * 4 is (a * 3 + b) * 4.
    if (arg0->code == MULT_EXPR && arg1->code == MULT_EXPR) {
      tree a00 = op0(arg0), a01 = op1(arg0), a10 = op0(arg1), a11 = op1(arg1);
      tree same = nullptr, alt0 = nullptr, alt1 = nullptr;
      // All four ways in which the two products can share a factor; alt0 and alt1 are the other
      // factors, to be added.
      if (operand_trees_equal_p(a01, a11, 0)) {
        same = a01, alt0 = a00, alt1 = a10;
      } else if (operand_trees_equal_p(a00, a10, 0)) {
        same = a00, alt0 = a01, alt1 = a11;
      } else if (operand_trees_equal_p(a00, a11, 0)) {
        same = a00, alt0 = a01, alt1 = a10;
      } else if (operand_trees_equal_p(a01, a10, 0)) {
        same = a01, alt0 = a00, alt1 = a11;
      } else if (a01->code == INTEGER_CST && a11->code == INTEGER_CST && int_cst_high(a01) == 0 &&
                 int_cst_high(a11) == 0) {
        uint32_t int01 = int_cst_low(a01), int11 = int_cst_low(a11);
        // The larger constant goes first, and its product has to move along with it, so three
        // pairs are exchanged.
        if (int01 < int11) {
          std::swap(int01, int11);
          std::swap(a00, a10);
          std::swap(a01, a11);
        }
        // The smaller constant must be a power of two above 1 and divide the larger one. 12 and 4
        // qualify with 12 / 4 = 3; 12 and 6 do not.
        if (log2_if_power_of_two(int11) > 0 && int01 % int11 == 0) {
          alt0 = fold(build(MULT_EXPR, type, a00, int_cst_of_type(a01->type, int01 / int11, 0)));
          alt1 = a10;
          same = a11;
        }
      }
      if (same) return fold(build(MULT_EXPR, type, fold(build(PLUS_EXPR, type, alt0, alt1)), same));
    }
  } else {
    // x + 0.0 is not x for every x: -0.0 + 0.0 is +0.0. So this needs unsafe math.
    if (unsafe_math_flag && real_zero_cst_p(arg1)) return non_lvalue_of(s, arg0);
    // x + -0.0 is x whatever the sign of x.
    if (minus_zero_real_p(arg1)) return non_lvalue_of(s, arg0);
  }

  if (tree r = fold_rotate(s)) return r;
  return fold_associate(s);
}

tree fold_minus(fold_state s) {
  tree arg0 = s.arg0, arg1 = s.arg1, type = s.type;
  if (arg1->code == NEGATE_EXPR) return fold(build(PLUS_EXPR, type, arg0, op0(arg1)));
  // -a - c becomes -c - a, which replaces a negation at run time by a new constant.
  if (arg0->code == NEGATE_EXPR && arg1->code == REAL_CST)
    return fold(build(MINUS_EXPR, type,
                      make_real_cst(arg1->type, real_negate(real_cst_value(arg1))), op0(arg0)));

  if (!floating_type_p(type)) {
    // 0 - x is -x. Two constants are left for the common tail to compute.
    if (!s.wins && integer_zero_cst_p(arg0))
      return convert_to_type(type, negated_expression(arg1));
    if (integer_zero_cst_p(arg1)) return non_lvalue_of(s, arg0);
    // a * c - b * c is (a - b) * c.
    if (arg0->code == MULT_EXPR && arg1->code == MULT_EXPR &&
        operand_trees_equal_p(op1(arg0), op1(arg1), 0))
      return fold(build(MULT_EXPR, type, fold(build(MINUS_EXPR, type, op0(arg0), op0(arg1))),
                        op1(arg0)));
  } else if (unsafe_math_flag) {
    if (!s.wins && real_zero_cst_p(arg0)) return convert_to_type(type, negated_expression(arg1));
    if (real_zero_cst_p(arg1)) return non_lvalue_of(s, arg0);
  }

  // x - x is 0, except where a NaN may be involved.
  if ((!floating_type_p(type) || unsafe_math_flag) && operand_trees_equal_p(arg0, arg1, 0))
    return zero_of(type);
  return fold_associate(s);
}

tree fold_mult(fold_state s) {
  tree arg0 = s.arg0, arg1 = s.arg1, type = s.type;
  if (arg0->code == NEGATE_EXPR && arg1->code == NEGATE_EXPR)
    return fold(build(MULT_EXPR, type, op0(arg0), op0(arg1)));

  if (!floating_type_p(type)) {
    if (integer_zero_cst_p(arg1)) return keep(s, arg1, arg0);
    if (integer_one_cst_p(arg1)) return non_lvalue_of(s, arg0);
    // x * (1 << n) is x << n.
    if (arg1->code == LSHIFT_EXPR && integer_one_cst_p(op0(arg1)))
      return fold(build(LSHIFT_EXPR, type, arg0, op1(arg1)));
    if (arg0->code == LSHIFT_EXPR && integer_one_cst_p(op0(arg0)))
      return fold(build(LSHIFT_EXPR, type, arg1, op1(arg0)));
    // The operand is passed as it stands in the node, with its conversions, since
    // push_constant_multiply_divide has to judge those itself.
    if (arg1->code == INTEGER_CST)
      if (tree tem = push_constant_multiply_divide(op0(s.t), arg1, MULT_EXPR, nullptr))
        return convert_to_type(type, tem);
  } else {
    // For reals x * 0.0 need not be 0.0 (x may be a NaN, infinite or negative), so this needs
    // unsafe math.
    if (unsafe_math_flag && real_zero_cst_p(arg1)) return keep(s, arg1, arg0);
    if (real_one_cst_p(arg1)) return non_lvalue_of(s, arg0);
    if (s.wins) return fold_binary_constants(s);
    // x * 2.0 is x + x.
    if (real_two_cst_p(arg1) && !at_file_scope() && !has_placeholder_expr_p(arg0)) {
      // The operand appears twice in the sum, and saving it keeps it evaluated once.
      tree saved = build_save_expr(arg0);
      return build(PLUS_EXPR, type, saved, saved);
    }
  }
  return fold_associate(s);
}

tree fold_division(const fold_state &s) {
  if (integer_one_cst_p(s.arg1)) return non_lvalue_of(s, s.arg0);
  if (integer_zero_cst_p(s.arg1)) return s.t;   // left for run time
  // Where the division leaves no remainder the rounding makes no difference, and the exact
  // division opens more rules: x * 8 divided by 4 qualifies.
  if ((s.code == CEIL_DIV_EXPR || s.code == FLOOR_DIV_EXPR) &&
      known_multiple_p(s.type, s.arg0, s.arg1))
    return fold(build(EXACT_DIV_EXPR, s.type, s.arg0, s.arg1));
  if (s.arg1->code == INTEGER_CST)
    if (tree tem = push_constant_multiply_divide(op0(s.t), s.arg1, s.code, nullptr))
      return convert_to_type(s.type, tem);
  return fold_binary_constants(s);
}

tree fold_remainder(const fold_state &s) {
  // Every integer is a multiple of 1, so the remainder is 0; the dividend stays only for its side
  // effects.
  if (integer_one_cst_p(s.arg1)) return keep(s, zero_cst, s.arg0);
  if (integer_zero_cst_p(s.arg1)) return s.t;
  // The remainder uses the same walk as the quotient: (x * 8) % 4 is recognised there as 0.
  if (s.arg1->code == INTEGER_CST)
    if (tree tem = push_constant_multiply_divide(op0(s.t), s.arg1, s.code, nullptr))
      return convert_to_type(s.type, tem);
  return fold_binary_constants(s);
}

tree fold_rdiv(const fold_state &s) {
  tree arg0 = s.arg0, arg1 = s.arg1, type = s.type;
  if (arg0->code == NEGATE_EXPR && arg1->code == NEGATE_EXPR)
    return fold(build(RDIV_EXPR, type, op0(arg0), op0(arg1)));
  if (real_one_cst_p(arg1)) return non_lvalue_of(s, arg0);

  // A division by a constant is a product by its reciprocal: always with
  // unsafe math, when optimising if the reciprocal is exact.
  if (arg1->code == REAL_CST) {
    if (unsafe_math_flag) {
      // With unsafe math the reciprocal may be rounded, so x / 3.0 becomes a product too.
      tree one = make_real_cst(type, real_from_string("1", type_mode(type)));
      if (tree r = const_binop(RDIV_EXPR, one, arg1, 0)) return fold(build(MULT_EXPR, type, arg0, r));
    } else if (opt_level) {
      // A copy, because real_exact_inverse replaces the value by its inverse. x / 4.0 becomes x *
      // 0.25; 3.0 has no exact inverse, so that division stays.
      real_value r = real_cst_value(arg1);
      if (real_exact_inverse(type_mode(arg0->type), &r))
        return fold(build(MULT_EXPR, type, arg0, make_real_cst(type, r)));
    }
  }

  if (unsafe_math_flag) {
    // a / b / c is a / (b * c); a / (b / c) is a / b * c.
    if (arg0->code == RDIV_EXPR)
      return fold(build(RDIV_EXPR, type, op0(arg0), build(MULT_EXPR, type, op1(arg0), arg1)));
    if (arg1->code == RDIV_EXPR)
      return fold(build(MULT_EXPR, type, build(RDIV_EXPR, type, arg0, op0(arg1)), op1(arg1)));
  }
  return fold_binary_constants(s);
}

tree fold_min_max(const fold_state &s) {
  if (operand_trees_equal_p(s.arg0, s.arg1, 0)) return keep(s, s.arg0, s.arg1);
  if (integral_type_p(s.type)) {
    // The smallest value of the type wins every minimum and the largest every maximum, so the
    // other operand matters only for its side effects.
    tree bound = s.code == MIN_EXPR ? type_min_value(s.type) : type_max_value(s.type);
    if (bound && operand_trees_equal_p(s.arg1, bound, 1)) return keep(s, s.arg1, s.arg0);
  }
  return fold_associate(s);
}

tree fold_shift(fold_state s) {
  if (integer_zero_cst_p(s.arg1)) return non_lvalue_of(s, s.arg0);
  // A negative count is not computed at compile time.
  if (s.arg1->code == INTEGER_CST && int_cst_sign(s.arg1) < 0) return s.t;

  uint32_t bits = mode_bitsize(type_mode(s.type));
  if (s.code == LROTATE_EXPR && s.arg1->code == INTEGER_CST) {
    // Rotates by a constant are right rotates.
    tree count = const_binop(MINUS_EXPR, int_cst_of_type(s.arg1->type, bits, 0), s.arg1, 0);
    // The node is changed in place, and the copies in s must follow it. In 32 bits a left rotate
    // by 5 becomes a right rotate by 27.
    s.t->code = RROTATE_EXPR;
    tree_operand(s.t, 1) = count;
    s.code = RROTATE_EXPR;
    s.arg1 = count;
    // A left count above the width gives a negative right count, which is not computed further.
    if (int_cst_sign(count) < 0) return s.t;
  }

  if (s.code == RROTATE_EXPR && s.arg1->code == INTEGER_CST) {
    tree arg0 = s.arg0;
    tree_code c0 = arg0->code;
    // A rotate can be applied to both operands of a bitwise operation separately. (x & 0xff)
    // rotated right by 8 is (x rotated) & 0xff000000 in 32 bits, with the rotated mask computed
    // now.
    if ((c0 == BIT_AND_EXPR || c0 == BIT_ANDTC_EXPR || c0 == BIT_IOR_EXPR || c0 == BIT_XOR_EXPR) &&
        op1(arg0)->code == INTEGER_CST)
      return fold(build(c0, s.type, fold(build(s.code, s.type, op0(arg0), s.arg1)),
                        fold(build(s.code, s.type, op1(arg0), s.arg1))));
    // Two rotates that add up to the width cancel.
    if (c0 == RROTATE_EXPR && op1(arg0)->code == INTEGER_CST && int_cst_high(s.arg1) == 0 &&
        int_cst_high(op1(arg0)) == 0 &&
        uint64_t(int_cst_low(s.arg1)) + int_cst_low(op1(arg0)) == bits)
      return convert_to_type(s.type, op0(arg0));
  }
  return fold_binary_constants(s);
}

tree fold_arithmetic(fold_state s) {
  switch (s.code) {
    case PLUS_EXPR:
      return fold_plus(s);
    case MINUS_EXPR:
      return fold_minus(s);
    case MULT_EXPR:
      return fold_mult(s);
    case TRUNC_DIV_EXPR: case CEIL_DIV_EXPR: case FLOOR_DIV_EXPR: case ROUND_DIV_EXPR:
    case EXACT_DIV_EXPR:
      return fold_division(s);
    case TRUNC_MOD_EXPR: case CEIL_MOD_EXPR: case FLOOR_MOD_EXPR: case ROUND_MOD_EXPR:
      return fold_remainder(s);
    case RDIV_EXPR:
      return fold_rdiv(s);
    case MIN_EXPR:
    case MAX_EXPR:
      return fold_min_max(s);
    case LSHIFT_EXPR: case RSHIFT_EXPR: case LROTATE_EXPR: case RROTATE_EXPR:
      return fold_shift(s);
    case BIT_IOR_EXPR:
      return fold_bit_ior(s);
    case BIT_XOR_EXPR:
      if (integer_zero_cst_p(s.arg1)) return non_lvalue_of(s, s.arg0);
      // x ^ -1 turns every bit over, which is ~x.
      if (integer_all_onesp(s.arg1)) return fold(build_unary_expr(BIT_NOT_EXPR, s.type, s.arg0));
      if (disjoint_masks_p(s.arg0, s.arg1)) return fold_bit_ior(s);
      if (tree r = fold_rotate(s)) return r;
      return fold_associate(s);
    case BIT_AND_EXPR:
      return fold_bit_and(s);
    case BIT_ANDTC_EXPR:
      // arg0 & ~arg1.
      if (integer_all_onesp(s.arg0))
        return non_lvalue_of(s, fold(build_unary_expr(BIT_NOT_EXPR, s.type, s.arg1)));
      if (integer_zero_cst_p(s.arg0)) return keep(s, s.arg0, s.arg1);
      if (s.arg1->code != INTEGER_CST) return fold_binary_constants(s);
      // With a constant, x & ~c is an ordinary "and" with the complement, and all rules for that
      // apply.
      s.arg1 = fold(build_unary_expr(BIT_NOT_EXPR, s.type, s.arg1));
      return fold_bit_and(s);
    default:
      return s.t;
  }
}

// Comparisons.
tree fold_comparison(fold_state s) {
  // The rules are tried in order. Some return; others only rewrite the comparison and let the
  // later ones go on with it, so their order matters. t, code, arg0 and arg1 must agree all the
  // way, because t is what is returned when no rule ends the search.
  tree t = s.t, type = s.type;
  tree_code code = s.code;
  tree arg0 = s.arg0, arg1 = s.arg1;
  // Changes the local code and the node together, as several rules below return t itself.
  auto set_code = [&](tree_code c) {
    code = c;
    t->code = c;
  };

  if (floating_type_p(arg0->type)) {
    // -a cmp -b is b cmp a; -a cmp c is a swapped-cmp -c.
    if (arg0->code == NEGATE_EXPR && arg1->code == NEGATE_EXPR)
      return fold(build(code, type, op0(arg1), op0(arg0)));
    // Negating both sides turns the order round: -a < 5.0 is a > -5.0.
    if (arg0->code == NEGATE_EXPR && arg1->code == REAL_CST)
      return fold(build(swap_tree_comparison(code), type, op0(arg0),
                        make_real_cst(arg1->type, real_negate(real_cst_value(arg1)))));
    // -0.0 and 0.0 compare equal, so the constant can be given its plain form for the rules that
    // look for zero.
    if (minus_zero_real_p(arg1))
      return fold(build(code, type, arg0,
                        make_real_cst(arg1->type, real_negate(real_cst_value(arg1)))));
  }

  // The constant goes second.
  if (arg0->code == INTEGER_CST && arg1->code != INTEGER_CST) {
    // 5 < x becomes x > 5: operands and code are changed in the node and in the local copies
    // alike.
    std::swap(tree_operand(t, 0), tree_operand(t, 1));
    set_code(swap_tree_comparison(code));
    std::swap(arg0, arg1);
  }

  // x++ == c is ++x == c + 1.
  {
    tree constop = nullptr, varop = nullptr;
    int constopnum = -1;
    if (arg1->constant_flag) constop = arg1, varop = arg0, constopnum = 1;
    if (arg0->constant_flag) constop = arg0, varop = arg1, constopnum = 0;
    // Integers are limited to equality, since a wrap in the increment would change the order of
    // the values but not whether they are equal.
    if (constop && (varop->code == POSTINCREMENT_EXPR || varop->code == POSTDECREMENT_EXPR) &&
        (pointer_type_p(varop->type) ||
         (!floating_type_p(varop->type) && (code == EQ_EXPR || code == NE_EXPR)))) {
      bool inc = varop->code == POSTINCREMENT_EXPR;
      tree object = op0(varop);
      tree newconst =
          fold(build(inc ? PLUS_EXPR : MINUS_EXPR, varop->type, constop, op1(varop)));
      tree newop =
          build(inc ? PREINCREMENT_EXPR : PREDECREMENT_EXPR, varop->type, object, op1(varop));

      if (object->code == COMPONENT_REF && as_decl(op1(object))->bit_field_flag) {
        // The incremented value wraps at the field's width; first make
        // sure the comparison was not decided by that width already.
        tree plain = constopnum == 0 ? fold(build(code, type, constop, object))
                                     : fold(build(code, type, object, constop));
        // The comparison was settled by the field's width; the increment is kept because it still
        // has to take place.
        if (integer_zero_cst_p(plain) || integer_one_cst_p(plain))
          return result_keeping_operand(type, plain, newop);
        uint32_t width = int_cst_low(decl_size(op1(object)));
        tree u = c_type_for_size(width, 1);
        if (u) {
          // A mask of the field's width for the new constant. In a field of 3 bits x++ == 7
          // becomes ++x == 0, since 7 + 1 = 8 and 8 & 7 is 0.
          tree mask = const_binop(RSHIFT_EXPR, all_ones_of_type(u),
                                  size_int(int32_t(type_precision(u) - width)), 0);
          newconst =
              fold(build(BIT_AND_EXPR, varop->type, newconst, convert_to_type(varop->type, mask)));
        }
      }
      return constopnum == 0 ? build(code, type, newconst, newop)
                             : build(code, type, newop, newconst);
    }
  }

  // Comparisons with the extreme values of the type.
  if (arg1->code == INTEGER_CST && !tree_constant_overflow_p(arg1) &&
      (integral_type_p(arg1->type) || pointer_type_p(arg1->type))) {
    uint32_t width = mode_bitsize(type_mode(arg1->type));
    if (width >= 1 && width <= 32) {
      uint32_t low = int_cst_low(arg1);
      int32_t high = int_cst_high(arg1);
      // For 8 bits the sign bit is 0x80 and the mask of the width 0xff. Shifting by the full 32
      // bits would be undefined, so that width is treated apart.
      uint32_t sign_bit = uint32_t(1) << (width - 1);
      uint32_t width_mask = width == 32 ? ~0u : (uint32_t(1) << width) - 1;
      bool is_unsigned = arg1->type->unsigned_flag;
      tree zero = zero_of(type), one = one_of(type);

      if (high == 0 && low == sign_bit - 1 && !is_unsigned) {
        // The constant is the largest signed value, such as 127: x > 127 is false and x <= 127
        // true, while x >= 127 can only mean x == 127 and x < 127 only x != 127.
        switch (code) {
          case GT_EXPR: return keep(s, zero, arg0);
          case GE_EXPR: set_code(EQ_EXPR); break;
          case LE_EXPR: return keep(s, one, arg0);
          case LT_EXPR: set_code(NE_EXPR); break;
          default: break;
        }
      } else if (high == -1 && (low & width_mask) == sign_bit && !is_unsigned) {
        // The mirror image for the smallest signed value, such as -128, whose high word is -1.
        switch (code) {
          case LT_EXPR: return keep(s, zero, arg0);
          case LE_EXPR: set_code(EQ_EXPR); break;
          case GE_EXPR: return keep(s, one, arg0);
          case GT_EXPR: set_code(NE_EXPR); break;
          default: break;
        }
      } else if (high == 0 && low == sign_bit - 1 && is_unsigned && integral_type_p(arg1->type)) {
        // x <= 0x7fffffff is (int) x >= 0.
        if (code == LE_EXPR || code == GT_EXPR) {
          tree st0 = c_signed_variant(arg0->type), st1 = c_signed_variant(arg1->type);
          return fold(build(code == LE_EXPR ? GE_EXPR : LT_EXPR, type, convert_to_type(st0, arg0),
                            zero_of(st1)));
        }
      } else if (high == 0 && low == width_mask && is_unsigned) {
        // The largest unsigned value, such as 255, behaves like the signed maximum above.
        switch (code) {
          case GT_EXPR: return keep(s, zero, arg0);
          case GE_EXPR: set_code(EQ_EXPR); break;
          case LE_EXPR: return keep(s, one, arg0);
          case LT_EXPR: set_code(NE_EXPR); break;
          default: break;
        }
      }
    }
  }

  // x >= c is x > c - 1 and x < c is x <= c - 1 for positive c.
  if (arg1->code == INTEGER_CST && arg0->code != INTEGER_CST && int_cst_sign(arg1) > 0 &&
      (code == GE_EXPR || code == LT_EXPR)) {
    // x >= 5 becomes x > 4 and x < 5 becomes x <= 4, so the rules below meet fewer forms. c - 1
    // cannot wrap, as c is positive. A new node is built here, and t must follow it.
    code = code == GE_EXPR ? GT_EXPR : LE_EXPR;
    arg1 = const_binop(MINUS_EXPR, arg1, one_cst, 0);
    t = build(code, type, op0(t), arg1);
  }

  // Unsigned comparisons with zero.
  if (integer_zero_cst_p(arg1) && (integral_type_p(arg1->type) || pointer_type_p(arg1->type)) &&
      arg1->type->unsigned_flag) {
    switch (code) {
      case GT_EXPR: set_code(NE_EXPR); break;
      case LE_EXPR: set_code(EQ_EXPR); break;
      case GE_EXPR: return keep(s, one_of(type), arg0);
      case LT_EXPR: return keep(s, zero_of(type), arg0);
      default: break;
    }
  }

  if (code == EQ_EXPR || code == NE_EXPR) {
    tree tem;
    if (arg1->code == INTEGER_CST && (arg0->code == PLUS_EXPR || arg0->code == MINUS_EXPR) &&
        op1(arg0)->code == INTEGER_CST &&
        (tem = const_binop(arg0->code == PLUS_EXPR ? MINUS_EXPR : PLUS_EXPR, arg1, op1(arg0), 0)) &&
        !tree_constant_overflow_p(tem))
      return fold(build(code, type, op0(arg0), tem));   // x + 3 == 7 is x == 4
    if (arg0->code == NEGATE_EXPR && arg1->code == INTEGER_CST &&
        (tem = negated_expression(arg1))->code == INTEGER_CST && !tree_constant_overflow_p(tem))
      return fold(build(code, type, op0(arg0), tem));   // -x == 5 is x == -5
    if (integer_zero_cst_p(arg1) && arg0->code == MINUS_EXPR)
      return fold(build(code, type, op0(arg0), op1(arg0)));   // x - y == 0 is x == y
  }

  // Both sides in a narrower type.  A sign extension into an unsigned
  // type does not keep the order of the values ((unsigned) -1 > 1), so an
  // order comparison looks through it only when the extension keeps the
  // order.
  if (arg0->type->code == INTEGER_TYPE && arg0->code == NOP_EXPR) {
    // For a short s, (int) s == 5 can be tested as s == 5 in short. A constant on the other side
    // must fit the narrow type, or the shorter comparison would be about another value.
    tree tem = strip_widening_conversions(arg0, nullptr);
    bool keeps_order = !arg0->type->unsigned_flag || tem->type->unsigned_flag;
    if (tem != arg0 && (code == EQ_EXPR || code == NE_EXPR || keeps_order)) {
      tree t1 = strip_widening_conversions(arg1, tem->type);
      if (t1 && (t1->type == tem->type ||
                 (t1->code == INTEGER_CST && int_cst_fits_type_p(t1, tem->type))))
        return fold(build(code, type, tem, convert_to_type(tem->type, t1)));
    }
  }

  if (arg1->code == INTEGER_CST && (arg0->code == MIN_EXPR || arg0->code == MAX_EXPR) &&
      op1(arg0)->code == INTEGER_CST)
    return fold_min_max_comparison(t);

  // abs (x) <= c is x >= -c && x <= c, x taken in the type of the abs.
  if (code == LE_EXPR && arg1->code == INTEGER_CST && arg0->code == ABS_EXPR &&
      !arg0->side_effects_flag) {
    // |x| <= 5 is x >= -5 && x <= 5. x then appears twice, which is why an operand with side
    // effects was excluded. The negated constant must not have overflowed.
    tree neg = negated_expression(arg1);
    if (neg->code == INTEGER_CST && !tree_constant_overflow_p(neg)) {
      tree x = convert_to_type(arg0->type, op0(arg0));
      return fold(build(TRUTH_ANDIF_EXPR, type, build(GE_EXPR, type, x, neg),
                        build(LE_EXPR, type, x, arg1)));
    }
  }

  if ((code == EQ_EXPR || code == NE_EXPR) && integer_zero_cst_p(arg1) &&
      arg0->code == BIT_AND_EXPR) {
    // ((1 << n) & y) != 0 is ((y >> n) & 1) != 0.
    for (int i = 0; i < 2; i++) {
      // The shifted 1 may be either operand of the "and", so both orders are tried.
      tree shift = tree_operand(arg0, i), other = tree_operand(arg0, 1 - i);
      if (shift->code == LSHIFT_EXPR && integer_one_cst_p(op0(shift)))
        return fold(build(code, type,
                          build(BIT_AND_EXPR, arg0->type,
                                build(RSHIFT_EXPR, shift->type, other, op1(shift)),
                                one_of(arg0->type)),
                          arg1));
    }
  }

  // A signed remainder by a power of two compared with zero is the
  // unsigned remainder.
  if ((code == EQ_EXPR || code == NE_EXPR) && integer_zero_cst_p(arg1) &&
      !arg0->type->unsigned_flag && remainder_code_p(arg0->code) &&
      integer_pow2_cst_p(op1(arg0))) {
    // Only the test for zero allows this: the remainder may change its value in the unsigned type,
    // but for a power of two it is zero in both or in neither.
    tree n = c_unsigned_variant(arg0->type);
    return build(code, type,
                 build(arg0->code, n, convert_to_type(n, op0(arg0)), convert_to_type(n, op1(arg0))),
                 convert_to_type(n, arg1));
  }

  if (code == NE_EXPR && integer_zero_cst_p(arg1) && arg0->code == BIT_AND_EXPR &&
      integer_one_cst_p(op1(arg0)))
    return convert_to_type(type, arg0);

  // (x & c) == c is (x & c) != 0 for a power of two c.
  if ((code == EQ_EXPR || code == NE_EXPR) && arg0->code == BIT_AND_EXPR &&
      integer_pow2_cst_p(op1(arg0)) && operand_trees_equal_p(op1(arg0), arg1, 0))
    return build(code == EQ_EXPR ? NE_EXPR : EQ_EXPR, type, arg0, zero_cst);

  // Unsigned x < (1 << y) is (x >> y) == 0.
  if ((code == LT_EXPR || code == GE_EXPR) && arg0->type->unsigned_flag) {
    // x < (1 << y) says that no bit from y upwards is set, which is what x >> y == 0 tests; GE is
    // the opposite.
    tree_code result = code == LT_EXPR ? EQ_EXPR : NE_EXPR;
    if (arg1->code == LSHIFT_EXPR && integer_one_cst_p(op0(arg1)))
      return build(result, type, build(RSHIFT_EXPR, arg0->type, arg0, op1(arg1)),
                   zero_of(arg0->type));
    // (Not through a truncation, which may have dropped the bit.)
    if ((arg1->code == NOP_EXPR || arg1->code == CONVERT_EXPR) &&
        op0(arg1)->code == LSHIFT_EXPR && integer_one_cst_p(op0(op0(arg1))) &&
        type_precision(arg1->type) >= type_precision(op0(arg1)->type))
      return build(result, type,
                   convert_to_type(arg0->type,
                                   build(RSHIFT_EXPR, arg0->type, arg0, op1(op0(arg1)))),
                   zero_of(arg0->type));
  }

  // Equal operands.
  if (operand_trees_equal_p(arg0, arg1, 0)) {
    bool floating = floating_type_p(arg0->type);
    switch (code) {
      case EQ_EXPR:
      case GE_EXPR:
      case LE_EXPR:
        if (!floating) return boolean_constant_of_type(1, type);
        set_code(EQ_EXPR);   // a NaN is unequal to itself, but x <= x is x == x
        break;
      case NE_EXPR:
        if (!floating) return boolean_constant_of_type(0, type);
        break;
      case GT_EXPR:
      case LT_EXPR:
        // x < x is false for a NaN as well, so reals need no exception here.
        return boolean_constant_of_type(0, type);
      default:
        report_internal_abort("fold-const.c", 4720, "fold");
    }
  }

  // A test of the order of two values: decided, or rewritten as one
  // comparison of them.
  if (arg1->code == INTEGER_CST && arg0->code != INTEGER_CST) {
    tree cval1 = nullptr, cval2 = nullptr;
    int save_p = 0;
    if (two_value_comparison_p(arg0, &cval1, &cval2, &save_p) && cval1 && cval2 &&
        !(cval1->constant_flag && cval2->constant_flag) && cval1->type == cval2->type &&
        integral_type_p(cval1->type) && type_max_value(cval1->type) &&
        type_min_value(cval1->type) &&
        !operand_trees_equal_p(type_min_value(cval1->type), type_max_value(cval1->type), 0)) {
      tree maxval = type_max_value(cval1->type), minval = type_min_value(cval1->type);
      // The three probes: first value above the second, both equal, and first below. The largest
      // and smallest value of the type stand in for the operands, and a probe counts only if it
      // folds to 0 or 1.
      tree high = fold(build(code, type, substitute_two_values(arg0, cval1, maxval, cval2, minval), arg1));
      tree equal = fold(build(code, type, substitute_two_values(arg0, cval1, maxval, cval2, maxval), arg1));
      tree low = fold(build(code, type, substitute_two_values(arg0, cval1, minval, cval2, maxval), arg1));
      auto bit = [](tree v) { return integer_zero_cst_p(v) ? 0 : integer_one_cst_p(v) ? 1 : -1; };
      int h = bit(high), e = bit(equal), l = bit(low);
      if (h >= 0 && e >= 0 && l >= 0) {
        static const tree_code selected[8] = {ERROR_MARK, LT_EXPR, EQ_EXPR, LE_EXPR,
                                              GT_EXPR,    NE_EXPR, GE_EXPR, ERROR_MARK};
        // The answers form a number that selects the comparison. (a < b) - (a > b) == 0 is false
        // for above, true for equal and false for below, so `which` is 2 and the result is a == b.
        // 0 and 7 mean that the order does not matter at all.
        int which = 4 * h + 2 * e + l;
        if (which == 0) return keep(s, zero_cst, arg0);
        if (which == 7) return keep(s, one_cst, arg0);
        tree rebuilt = build(selected[which], type, cval1, cval2);
        // If the test was found inside a SAVE_EXPR, its replacement is saved too.
        return save_p ? build_save_expr(rebuilt) : fold(rebuilt);
      }
    }
  }

  if ((arg0->code == COMPONENT_REF || arg0->code == BIT_FIELD_REF) &&
      (code == EQ_EXPR || code == NE_EXPR) && (opt_level || arg1->code == INTEGER_CST)) {
    tree t1 = narrow_bit_field_comparison(code, type, arg0, arg1);
    return t1 ? t1 : t;
  }

  // Complex equality is equality of both parts.
  if ((code == EQ_EXPR || code == NE_EXPR) && arg0->type->code == COMPLEX_TYPE &&
      (arg0->code == COMPLEX_EXPR || arg1->code == COMPLEX_EXPR || arg0->code == COMPLEX_CST ||
       arg1->code == COMPLEX_CST)) {
    tree subtype = arg0->type->type;
    // Each operand is used for both of its parts, so it is saved in order to be evaluated once.
    arg0 = build_save_expr(arg0);
    arg1 = build_save_expr(arg1);
    auto part = [&](tree_code which) {
      return fold(build(code, type, fold(build_unary_expr(which, subtype, arg0)),
                        fold(build_unary_expr(which, subtype, arg1))));
    };
    return fold(build(code == EQ_EXPR ? TRUTH_ANDIF_EXPR : TRUTH_ORIF_EXPR, type,
                      part(REALPART_EXPR), part(IMAGPART_EXPR)));
  }

  // strlen (p) == 0 is *p == 0.
  if ((code == EQ_EXPR || code == NE_EXPR) && integer_zero_cst_p(arg1) &&
      arg0->code == CALL_EXPR && op0(arg0)->code == ADDR_EXPR) {
    tree fn = op0(op0(arg0));
    tree args = op1(arg0);
    // The function must be the built-in strlen, called with exactly one argument, and that a
    // pointer. Only the first character has to be read then.
    if (fn->code == FUNCTION_DECL && as_decl(fn)->built_in_class != NOT_BUILT_IN &&
        as_decl(fn)->built_in_class != BUILT_IN_MD && decl_function_code(fn) == BUILT_IN_STRLEN &&
        args && !args->chain && list_value(args)->type->code == POINTER_TYPE)
      return fold(build(code, type, build_unary_expr(INDIRECT_REF, std_char_type, list_value(args)),
                        zero_cst));
  }

  // Two constants.  Only == and < are computed; the others are turned
  // into those.
  bool invert = false;
  // a <= b becomes b >= a here and !(b < a) in the next step, so every code ends as EQ or LT with
  // `invert` noting the turn. For 3 <= 5 the test 5 < 3 gives 0, inverted 1.
  if (code == LE_EXPR || code == GT_EXPR) {
    std::swap(arg0, arg1);
    code = swap_tree_comparison(code);
  }
  if (code == NE_EXPR || code == GE_EXPR) {
    invert = true;
    code = invert_tree_comparison(code);
  }

  int value;
  if (arg0->code == INTEGER_CST && arg1->code == INTEGER_CST) {
    if (code == EQ_EXPR) {
      value = int_cst_equal_p(arg0, arg1);
    } else {
      // The high words decide first, signed or not as the type says. The low words carry no sign
      // and are compared as unsigned in both cases.
      uint32_t h0 = uint32_t(int_cst_high(arg0)), h1 = uint32_t(int_cst_high(arg1));
      bool high_less = arg0->type->unsigned_flag ? h0 < h1 : int_cst_high(arg0) < int_cst_high(arg1);
      value = high_less || (h0 == h1 && int_cst_low(arg0) < int_cst_low(arg1));
    }
  } else if (arg0->code == REAL_CST && arg1->code == REAL_CST) {
    const real_value &a = real_cst_value(arg0), &b = real_cst_value(arg1);
    if (real_is_nan(a) || real_is_nan(b))
      value = invert && code == LT_EXPR;   // every ordered test of a NaN is false
    else if (code == EQ_EXPR)
      value = real_compare_values(a, b) == 0;
    else
      value = real_compare_values(a, b) == -1;
  } else {
    return t;
  }

  tree result = int_cst_of_type(type, uint32_t(value ^ invert), 0);
  if (type->code == BOOLEAN_TYPE) return c_to_truth_value(result);
  return result;
}

// The common tail of the truth and/or codes.
tree fold_truth_and_or(const fold_state &s) {
  tree t = s.t, type = s.type, arg0 = s.arg0, arg1 = s.arg1;
  tree_code code = s.code;
  if (!opt_level) return t;

  // (A || B) && (A || C) is A || (B && C).
  if (arg0->code == arg1->code && truth_and_or_code_p(arg0->code) && !op1(arg0)->side_effects_flag) {
    tree a00 = op0(arg0), a01 = op1(arg0), a10 = op0(arg1), a11 = op1(arg1);
    tree_code inner = arg0->code;
    // Operands may be matched crosswise only when neither level short-circuits, since otherwise
    // the order of evaluation would change.
    bool commutative = (inner == TRUTH_AND_EXPR || inner == TRUTH_OR_EXPR) &&
                       (code == TRUTH_AND_EXPR || code == TRUTH_OR_EXPR);
    if (operand_trees_equal_p(a00, a10, 0))
      return fold(build(inner, type, a00, fold(build(code, type, a01, a11))));
    if (commutative && operand_trees_equal_p(a00, a11, 0))
      return fold(build(inner, type, a00, fold(build(code, type, a01, a10))));
    if (commutative && operand_trees_equal_p(a01, a10, 0))
      return fold(build(inner, type, a01, fold(build(code, type, a00, a11))));
    // (A && B) || (C && B) becomes (A || C) && B. C is then skipped when A is true, so with
    // short-circuit codes it must have no side effects.
    if (operand_trees_equal_p(a01, a11, 0) && (commutative || !a10->side_effects_flag))
      return fold(build(inner, type, fold(build(code, type, a00, a10)), a01));
  }

  // Range tests come first, then field tests; each answers null when it does not apply.
  if (tree tem = fold_range_pair(t)) return tem;

  // In a chain (a && b) && c the neighbour of c is b, so those two are tried as a pair before the
  // whole of arg0.
  if (arg0->code == code)
    if (tree tem = merge_field_comparisons(code, type, op1(arg0), arg1))
      return fold(build(code, type, op0(arg0), tem));
  if (tree tem = merge_field_comparisons(code, type, arg0, arg1)) return tem;
  return t;
}

tree fold_truth(const fold_state &s) {
  tree arg0 = s.arg0, arg1 = s.arg1;
  switch (s.code) {
    case TRUTH_ANDIF_EXPR:
      // With a false left side the right one is not evaluated in the short-circuit form, so it can
      // be dropped even with side effects. The plain form evaluates both and keeps it further
      // down.
      if (integer_zero_cst_p(arg0)) return convert_to_type(s.type, arg0);
      [[fallthrough]];
    case TRUTH_AND_EXPR:
      if (nonzero_int_cst_p(arg0)) return non_lvalue_of(s, arg1);
      // f () && 1 keeps its sequence point.
      if (nonzero_int_cst_p(arg1) && (s.code != TRUTH_ANDIF_EXPR || !arg0->side_effects_flag))
        return non_lvalue_of(s, arg0);
      // f () && 0 is 0, but f still has to be called. If the left side is the zero, only the plain
      // form is left at this point, and its right side is kept likewise.
      if (integer_zero_cst_p(arg1)) return keep(s, arg1, arg0);
      if (integer_zero_cst_p(arg0)) return keep(s, arg0, arg1);
      return fold_truth_and_or(s);

    case TRUTH_ORIF_EXPR:
      // As for the "and": a true left side settles the short-circuit form and drops the right
      // side.
      if (nonzero_int_cst_p(arg0)) return convert_to_type(s.type, arg0);
      [[fallthrough]];
    case TRUTH_OR_EXPR:
      if (arg0->code == INTEGER_CST && integer_zero_cst_p(arg0)) return non_lvalue_of(s, arg1);
      if (arg1->code == INTEGER_CST && integer_zero_cst_p(arg1) &&
          (s.code != TRUTH_ORIF_EXPR || !arg0->side_effects_flag))
        return non_lvalue_of(s, arg0);
      if (nonzero_int_cst_p(arg1)) return keep(s, arg1, arg0);
      if (nonzero_int_cst_p(arg0)) return keep(s, arg0, arg1);
      return fold_truth_and_or(s);

    case TRUTH_XOR_EXPR:
      if (integer_zero_cst_p(arg0)) return non_lvalue_of(s, arg1);
      if (integer_zero_cst_p(arg1)) return non_lvalue_of(s, arg0);
      if (integer_one_cst_p(arg0)) return non_lvalue_of(s, invert_truthvalue(arg1));
      if (integer_one_cst_p(arg1)) return non_lvalue_of(s, invert_truthvalue(arg0));
      return s.t;

    case TRUTH_NOT_EXPR: {
      // If the inversion only wrapped the operand in a new TRUTH_NOT_EXPR, the original node is
      // just as good and is kept.
      tree tem = invert_truthvalue(arg0);
      return tem->code == TRUTH_NOT_EXPR ? s.t : convert_to_type(s.type, tem);
    }

    default:
      return s.t;
  }
}

// The arms exchanged under the inverted condition, when the condition can
// be inverted without a truth_not_expr.
bool swap_conditional_arms(tree &t, tree &arg0, tree &arg1) {
  // A new node is built and the old one left as it was. arg0 and arg1 are refreshed too, since the
  // caller's later rules use them along with t. On false nothing has changed.
  tree tem = invert_truthvalue(arg0);
  if (tem->code == TRUTH_NOT_EXPR) return false;
  t = build(COND_EXPR, t->type, tem, op2(t), op1(t));
  arg0 = tem;
  arg1 = strip_conversions(op1(t));
  return true;
}

bool simple_arm_p(tree x) {
  return x->constant_flag || tree_is_decl(x) || x->code == SAVE_EXPR;
}

tree fold_conditional(fold_state s) {
  tree t = s.t, type = s.type, arg0 = s.arg0, arg1 = s.arg1;

  // Only the chosen arm would be evaluated, so the other one is dropped whatever it contains.
  if (arg0->code == INTEGER_CST)
    return pedantic_non_lvalue(integer_zero_cst_p(arg0) ? op2(t) : op1(t));
  if (operand_trees_equal_p(arg1, op2(t), 0))
    return result_keeping_operand_pedantic(type, arg1, arg0);

  // Put the simpler arm second (and the arm that the comparison names
  // first), to find the shapes below.
  if (integer_zero_cst_p(arg1) || (arg1->constant_flag && !op2(t)->constant_flag) ||
      (class_of(arg0) == '<' && operand_matches_comparison_p(op0(arg0), op2(t), op1(arg0))))
    swap_conditional_arms(t, arg0, arg1);

  // A op B ? A : C.
  if (class_of(arg0) == '<' && (!floating_type_p(op0(arg0)->type) || unsafe_math_flag) &&
      operand_matches_comparison_p(op0(arg0), arg1, op1(arg0))) {
    tree a = op0(arg0), b = op1(arg0);
    tree arg2 = strip_same_mode_conversions(op2(t));
    tree_code comp = arg0->code;

    // A op 0 ? A : -A is an absolute value.
    bool b_zero = floating_type_p(b->type) ? real_zero_cst_p(b) : integer_zero_cst_p(b);
    // With x == 0 both arms agree, so EQ yields -x and NE yields x. For GE and GT the conditional
    // is |x|, for LE and LT it is -|x|.
    if (b_zero && arg2->code == NEGATE_EXPR && operand_trees_equal_p(op0(arg2), arg1, 0)) {
      tree x = arg1;
      switch (comp) {
        case EQ_EXPR:
          return pedantic_non_lvalue(convert_to_type(type, negated_expression(x)));
        case NE_EXPR:
          return pedantic_non_lvalue(convert_to_type(type, x));
        case GE_EXPR:
        case GT_EXPR:
        case LE_EXPR:
        case LT_EXPR: {
          // The stripped operand may be unsigned, where the absolute value would do nothing; it is
          // taken in the signed type instead.
          if (x->type->unsigned_flag) x = convert_to_type(c_signed_variant(x->type), x);
          tree abs = convert_to_type(type, fold(build_unary_expr(ABS_EXPR, x->type, x)));
          if (comp == GE_EXPR || comp == GT_EXPR) return pedantic_non_lvalue(abs);
          return pedantic_non_lvalue(negated_expression(abs));
        }
        default:
          report_internal_abort("fold-const.c", 4910, "fold");
      }
    }

    // A != 0 ? A : 0 is A; A == 0 ? A : 0 is 0.
    if (integer_zero_cst_p(b) && integer_zero_cst_p(arg2)) {
      if (comp == NE_EXPR) return pedantic_non_lvalue(convert_to_type(type, arg1));
      if (comp == EQ_EXPR) return pedantic_non_lvalue(zero_of(type));
    }

    // A op B ? A : B is a minimum or a maximum.  The operand used when
    // both are equal comes first.
    if (operand_matches_comparison_p(b, arg2, a)) {
      // The minimum is taken in the type of the comparison, unless that is the result type anyway,
      // and then converted: another signedness could choose the other operand.
      tree ctype = type_main_variant(a->type) == type_main_variant(type) ? type : a->type;
      auto extreme = [&](tree_code c, tree x, tree y) {
        return pedantic_non_lvalue(convert_to_type(type, fold(build(c, ctype, x, y))));
      };
      switch (comp) {
        // When a == b the arms are equal, so EQ always yields the value of the second arm and NE
        // that of the first.
        case EQ_EXPR: return pedantic_non_lvalue(convert_to_type(type, arg2));
        case NE_EXPR: return pedantic_non_lvalue(convert_to_type(type, arg1));
        case LE_EXPR: return extreme(MIN_EXPR, a, b);
        case LT_EXPR: return extreme(MIN_EXPR, b, a);
        case GE_EXPR: return extreme(MAX_EXPR, a, b);
        case GT_EXPR: return extreme(MAX_EXPR, b, a);
        default: report_internal_abort("fold-const.c", 4950, "fold");
      }
    }

    // x < 5 ? x : 4 is MIN (x, 4): A < C + 1 and A <= C - 1 choose a
    // minimum, A > C - 1 and A >= C + 1 a maximum, where C +/- 1 does
    // not wrap.
    if (integral_type_p(type) && b->code == INTEGER_CST && arg2->code == INTEGER_CST) {
      if (comp == EQ_EXPR) {
        // A == B ? A : C is A == B ? B : C.
        t = build(COND_EXPR, type, op0(t), convert_to_type(type, b), op2(t));
        arg1 = op1(t);
      } else if (comp != NE_EXPR) {
        // LT and GE compare with the neighbour above the arm's constant, LE and GT with the one
        // below. For x < 5 ? x : 4 the neighbour is 4 + 1 = 5 and matches.
        bool plus_one = comp == LT_EXPR || comp == GE_EXPR;
        tree bound = plus_one ? type_max_value(type) : type_min_value(type);
        tree neighbour = const_binop(plus_one ? PLUS_EXPR : MINUS_EXPR, arg2, one_cst, 0);
        // If the constant is already the extreme value of the type its neighbour would wrap, so
        // that case is excluded first.
        if (!(bound && operand_trees_equal_p(arg2, bound, 1)) &&
            operand_trees_equal_p(b, neighbour, 1)) {
          tree_code extreme = comp == LT_EXPR || comp == LE_EXPR ? MIN_EXPR : MAX_EXPR;
          return pedantic_non_lvalue(fold(build(extreme, type, arg1, arg2)));
        }
      }
    }
  }

  // The simpler arm second gives better jumps.
  if (simple_arm_p(arg1) && !simple_arm_p(op2(t))) swap_conditional_arms(t, arg0, arg1);

  // c ? 1 : 0 is c.
  if (integer_one_cst_p(op1(t)) && integer_zero_cst_p(op2(t)) && type == arg0->type)
    return pedantic_non_lvalue(arg0);

  // (a & 4) != 0 ? 4 : 0 is a & 4.
  if (integer_zero_cst_p(op2(t)) && arg0->code == NE_EXPR && integer_zero_cst_p(op1(arg0)) &&
      op0(arg0)->code == BIT_AND_EXPR && operand_trees_equal_p(op1(op0(arg0)), arg1, 1) &&
      integer_pow2_cst_p(arg1))
    return pedantic_non_lvalue(convert_to_type(type, op0(arg0)));

  return t;
}

// Two conversions in a row, inside -> inter -> final: whether the inner
// one can be dropped without changing the value.
bool inner_conversion_redundant_p(tree inside, tree inter, tree final) {
  // int to long long and back to int can skip the middle, and so can unsigned char to short to
  // int, where the value stays zero-extended. int to signed char to int cannot, because the middle
  // step cuts bits off.
  bool inside_int = integral_type_p(inside), inter_int = integral_type_p(inter),
       final_int = integral_type_p(final);
  bool inside_ptr = pointer_type_p(inside), inter_ptr = pointer_type_p(inter),
       final_ptr = pointer_type_p(final);
  bool inside_float = floating_type_p(inside), inter_float = floating_type_p(inter),
       final_float = floating_type_p(final);
  unsigned inside_prec = type_precision(inside), inter_prec = type_precision(inter),
           final_prec = type_precision(final);
  bool inside_uns = inside->unsigned_flag, inter_uns = inter->unsigned_flag,
       final_uns = final->unsigned_flag;
  // A final type narrower than its mode, in the mode of the middle type,
  // needs the middle conversion to be truncated.
  bool mode_ok = !(final_prec != mode_bitsize(type_mode(final)) &&
                   type_mode(final) == type_mode(inter));

  // Out and back through a type at least as wide.
  if (type_main_variant(inside) == type_main_variant(final) &&
      ((inter_int && final_int) || (inter_float && final_float)) && inter_prec >= final_prec)
    return true;

  // The middle type holds every value of the inside type.
  if ((((inter_int || inter_ptr) && (inside_int || inside_ptr)) || (inter_float && inside_float)) &&
      inter_prec >= inside_prec && (inter_float || inter_uns == inside_uns) && mode_ok &&
      !final_ptr)
    return true;

  // A sign extension of a zero extension is one zero extension.
  if (inside_int && inter_int && final_int && inside_prec < inter_prec && inter_prec < final_prec &&
      inside_uns && !inter_uns)
    return true;

  // Two integer conversions that together do what the outer one alone
  // would.
  return !inside_float && !inter_float && !final_float &&
         (inter_prec > inside_prec || inter_prec > final_prec) &&
         !(inside_int && inter_int && inside_uns != inter_uns && inter_prec < final_prec) &&
         (inter_uns && inter_prec > inside_prec) == (final_uns && final_prec > inter_prec) &&
         !(inside_ptr && inter_prec != final_prec) && !(final_ptr && inside_prec != inter_prec) &&
         mode_ok && !final_ptr;
}

tree fold_conversion(const fold_state &s) {
  tree t = s.t;
  tree op = op0(t);
  // A conversion to the type the operand already has disappears.
  if (op->type == s.type) return op;

  if (op->code == NOP_EXPR || op->code == CONVERT_EXPR) {
    if (inner_conversion_redundant_p(op0(op)->type, op->type, s.type))
      return convert_to_type(s.type, op0(op));
  }

  // (unsigned char) (x = 300) is (x = 300, 44).
  if (op->code == MODIFY_EXPR && op1(op)->constant_flag &&
      !(op0(op)->code == COMPONENT_REF && as_decl(op1(op0(op)))->bit_field_flag)) {
    // The node is reused for the constant alone and folded, while the assignment goes ahead of it.
    // A bit-field target was excluded, as the value of such an assignment is what the field holds
    // and not the constant.
    tree_operand(t, 0) = op1(op);
    tree result = build(COMPOUND_EXPR, s.type, op, fold(t));
    result->used_flag = 1;
    return result;
  }

  if (!s.wins) {
    // A conversion that stays is as constant as its operand.
    t->constant_flag = s.arg0->constant_flag;
    return t;
  }
  return fold_constant_conversion(t, s.arg0);
}

tree fold_negate(const fold_state &s) {
  tree arg0 = s.arg0;
  if (s.wins) {
    if (arg0->code == INTEGER_CST) {
      uint32_t low;
      int32_t high;
      int overflow = double_word_negate(int_cst_low(arg0), int_cst_high(arg0), &low, &high);
      tree t = int_cst_of_type(s.type, low, high);
      // In a signed 8-bit type -(-128) is 128, which fitting turns back into -128 and reports.
      // Negating an unsigned constant is plain modular arithmetic, so the double-word overflow is
      // not passed on.
      t->public_flag =
          tree_overflow_p(arg0) | fit_constant_to_type(t, overflow && !s.type->unsigned_flag);
      t->static_flag = t->public_flag | tree_constant_overflow_p(arg0);
      return t;
    }
    if (arg0->code == REAL_CST) return make_real_cst(s.type, real_negate(real_cst_value(arg0)));
    return s.t;
  }
  // (The operand may have been reached through a conversion of the same
  // mode: the result keeps t's type.)
  if (arg0->code == NEGATE_EXPR) return convert_to_type(s.type, op0(arg0));
  // -(a - b) is b - a, except for reals, where equal operands would give +0 and not -0.
  if (arg0->code == MINUS_EXPR && (!floating_type_p(s.type) || unsafe_math_flag))
    return build(MINUS_EXPR, s.type, op1(arg0), op0(arg0));
  return s.t;
}

tree fold_abs(const fold_state &s) {
  tree arg0 = s.arg0;
  if (s.wins) {
    if (arg0->code == INTEGER_CST) {
      // An unsigned constant, or one with a clear sign, is its own absolute value and only changes
      // its type.
      if (s.type->unsigned_flag || int_cst_high(arg0) >= 0) return convert_to_type(s.type, arg0);
      uint32_t low;
      int32_t high;
      int overflow = double_word_negate(int_cst_low(arg0), int_cst_high(arg0), &low, &high);
      tree t = int_cst_of_type(s.type, low, high);
      t->public_flag = tree_overflow_p(arg0) | fit_constant_to_type(t, overflow);
      t->static_flag = t->public_flag | tree_constant_overflow_p(arg0);
      return t;
    }
    if (arg0->code == REAL_CST) {
      if (real_is_negative(real_cst_value(arg0)))
        return make_real_cst(s.type, real_negate(real_cst_value(arg0)));
      return convert_to_type(s.type, arg0);
    }
    return s.t;
  }
  // |-x| and ||x|| are both |x|, so the inner operation is dropped.
  if (arg0->code == ABS_EXPR || arg0->code == NEGATE_EXPR)
    return build_unary_expr(ABS_EXPR, s.type, op0(arg0));
  return s.t;
}

// Real and imaginary parts, and conjugates.
tree fold_complex_part(const fold_state &s) {
  tree arg0 = s.arg0, type = s.type;
  tree_code code = s.code;
  bool complex_operand = arg0->type->code == COMPLEX_TYPE;

  if (code == CONJ_EXPR) {
    // The conjugate of a value that is not complex is the value itself.
    if (!complex_operand) return convert_to_type(type, arg0);
    if (arg0->code == COMPLEX_EXPR)
      return build(COMPLEX_EXPR, type, op0(arg0), negated_expression(op1(arg0)));
    if (arg0->code == COMPLEX_CST) {
      tree imag = complex_imag(arg0);
      return make_complex_cst(type, complex_real(arg0),
                              fold(build_unary_expr(NEGATE_EXPR, imag->type, imag)));
    }
    if (arg0->code == CONJ_EXPR) return convert_to_type(type, op0(arg0));
  } else if (!complex_operand) {
    return code == REALPART_EXPR ? s.t : zero_of(type);
  } else if (arg0->code == COMPLEX_EXPR) {
    // One part is the result; the other is kept if it has side effects.
    return code == REALPART_EXPR ? result_keeping_operand(type, op0(arg0), op1(arg0))
                                 : result_keeping_operand(type, op1(arg0), op0(arg0));
  } else if (arg0->code == COMPLEX_CST) {
    return code == REALPART_EXPR ? complex_real(arg0) : complex_imag(arg0);
  }

  // The operation goes inside a sum or a difference.
  if (arg0->code == PLUS_EXPR || arg0->code == MINUS_EXPR)
    return fold(build(arg0->code, type, fold(build_unary_expr(code, type, op0(arg0))),
                      fold(build_unary_expr(code, type, op1(arg0)))));
  return s.t;
}

tree fold_cleanup_point(const fold_state &s) {
  tree arg0 = op0(s.t);
  // Without any cleanup inside, the cleanup point has no work to do and goes away.
  if (contains_cleanup_p(arg0) == 0) return arg0;

  // The cleanup point goes down to the operand that has the cleanups.
  tree_code code0 = arg0->code;
  char kind0 = class_of(arg0);
  tree arg00 = op0(arg0);
  if (kind0 == '1' || code0 == TRUTH_NOT_EXPR)
    return fold(build_unary_expr(
        code0, s.type, fold(build_unary_expr(CLEANUP_POINT_EXPR, arg00->type, arg00))));
  if (kind0 == '<' || kind0 == '2' || code0 == TRUTH_ANDIF_EXPR || code0 == TRUTH_ORIF_EXPR ||
      code0 == TRUTH_AND_EXPR || code0 == TRUTH_OR_EXPR || code0 == TRUTH_XOR_EXPR) {
    tree arg01 = op1(arg0);
    // The point can move to the right operand when the left one is constant, or when it is the
    // left side of a short-circuit operation and has no cleanups of its own. If both sides may
    // need it, it stays where it is.
    if (arg00->constant_flag ||
        ((code0 == TRUTH_ANDIF_EXPR || code0 == TRUTH_ORIF_EXPR) && contains_cleanup_p(arg00) == 0))
      return fold(build(code0, s.type, arg00,
                        fold(build_unary_expr(CLEANUP_POINT_EXPR, arg01->type, arg01))));
    if (arg01->constant_flag)
      return fold(build(code0, s.type,
                        fold(build_unary_expr(CLEANUP_POINT_EXPR, arg00->type, arg00)), arg01));
  }
  return s.t;
}

tree fold_by_code(fold_state s) {
  tree t = s.t;
  switch (s.code) {
    case CONST_DECL:
      return fold(decl_initial(t));

    case COMPONENT_REF:
      // A field of a constructor is looked up in its element list; when it has no entry there the
      // reference is kept.
      if (s.arg0->code == CONSTRUCTOR)
        if (tree m = list_find_purpose(op1(t), constructor_elements(s.arg0))) return list_value(m);
      return t;

    case COMPOUND_EXPR:
      // (a, 0) under -pedantic stays: it is not a null pointer constant.
      if (op0(t)->side_effects_flag || pedantic_mode) return t;
      if (integer_zero_cst_p(s.arg1)) return build_unary_expr(NOP_EXPR, s.type, s.arg1);
      return convert_to_type(s.type, s.arg1);

    case CALL_EXPR:
      if (op0(t)->code == ADDR_EXPR && op0(op0(t))->code == FUNCTION_DECL &&
          as_decl(op0(op0(t)))->built_in_class != NOT_BUILT_IN)
        if (tree tem = fold_builtin_call(t)) return tem;
      return t;

    case CLEANUP_POINT_EXPR:
      return fold_cleanup_point(s);

    case FIX_TRUNC_EXPR:
    case FLOAT_EXPR:
    case CONVERT_EXPR:
    case NOP_EXPR:
      return fold_conversion(s);

    case NEGATE_EXPR:
      return fold_negate(s);

    case ABS_EXPR:
      return fold_abs(s);

    case BIT_NOT_EXPR:
      if (s.wins && s.arg0->code == INTEGER_CST) {
        // The complement is fitted without counting an overflow: ~5 in an unsigned 8-bit type is
        // 250. The flags come from the operand.
        tree r = int_cst_of_type(s.type, ~int_cst_low(s.arg0), ~int_cst_high(s.arg0));
        fit_constant_to_type(r, 0);
        r->public_flag = s.arg0->public_flag;
        r->static_flag = s.arg0->static_flag;
        return r;
      }
      if (s.arg0->code == BIT_NOT_EXPR) return convert_to_type(s.type, op0(s.arg0));
      return t;

    case CONJ_EXPR:
    case REALPART_EXPR:
    case IMAGPART_EXPR:
      return fold_complex_part(s);

    case RANGE_EXPR:
      t->constant_flag = s.wins;
      return t;

    case VIEW_CONVERT_EXPR:
      // Two view conversions in a row only reinterpret the same bits twice, so the inner one is
      // skipped.
      if (op0(t)->code == VIEW_CONVERT_EXPR)
        return build_unary_expr(VIEW_CONVERT_EXPR, s.type, op0(op0(t)));
      return t;

    case COMPLEX_EXPR:
      if (s.wins) return make_complex_cst(s.type, s.arg0, s.arg1);
      return t;

    case PLUS_EXPR: case MINUS_EXPR: case MULT_EXPR:
    case TRUNC_DIV_EXPR: case CEIL_DIV_EXPR: case FLOOR_DIV_EXPR: case ROUND_DIV_EXPR:
    case TRUNC_MOD_EXPR: case CEIL_MOD_EXPR: case FLOOR_MOD_EXPR: case ROUND_MOD_EXPR:
    case EXACT_DIV_EXPR: case RDIV_EXPR: case MIN_EXPR: case MAX_EXPR:
    case LSHIFT_EXPR: case RSHIFT_EXPR: case LROTATE_EXPR: case RROTATE_EXPR:
    case BIT_IOR_EXPR: case BIT_XOR_EXPR: case BIT_AND_EXPR: case BIT_ANDTC_EXPR:
      return fold_arithmetic(s);

    case LT_EXPR: case LE_EXPR: case GT_EXPR: case GE_EXPR: case EQ_EXPR: case NE_EXPR:
      return fold_comparison(s);

    case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR: case TRUTH_AND_EXPR: case TRUTH_OR_EXPR:
    case TRUTH_XOR_EXPR: case TRUTH_NOT_EXPR:
      return fold_truth(s);

    case COND_EXPR:
      return fold_conditional(s);

    default:
      return t;
  }
}

// Distribution of an operation over compound and conditional operands.
// Null when none applies.
tree fold_distribute(const fold_state &s) {
  tree type = s.type, arg0 = s.arg0, arg1 = s.arg1;
  tree_code code = s.code;
  char kind = class_of_code(code);

  if (kind == '1') {
    // -(a, b) becomes (a, -b): only the second operand supplies the value.
    if (arg0->code == COMPOUND_EXPR)
      return build(COMPOUND_EXPR, type, op0(arg0), fold(build_unary_expr(code, type, op1(arg0))));
    if (arg0->code == COND_EXPR) {
      tree arm2 = fold(build_unary_expr(code, type, op2(arg0)));
      tree arm1 = fold(build_unary_expr(code, type, op1(arg0)));
      tree t = fold(build(COND_EXPR, type, op0(arg0), arm1, arm2));
      // A conversion of both arms from one type goes back outside, unless
      // the arms are words anyway.
      if ((code == NOP_EXPR || code == CONVERT_EXPR || code == NON_LVALUE_EXPR) &&
          t->code == COND_EXPR && op1(t)->code == code && op2(t)->code == code &&
          op0(op1(t))->type == op0(op2(t))->type) {
        tree inner = op0(op1(t))->type;
        if (!(integral_type_p(type) && integral_type_p(inner) && type_precision(type) <= 32))
          t = build_unary_expr(code, type,
                               build(COND_EXPR, inner, op0(t), op0(op1(t)), op0(op2(t))));
      }
      return t;
    }
    // A comparison under a unary operation becomes a conditional with both results computed now:
    // (float) (a < b) is a < b ? 1.0 : 0.0.
    if (class_of(arg0) == '<')
      return fold(build(COND_EXPR, type, arg0, fold(build_unary_expr(code, type, one_cst)),
                        fold(build_unary_expr(code, type, zero_cst))));
    return nullptr;
  }

  if (kind != '2' && kind != '<') return nullptr;

  // Whether `cond` may take the operation into its arms, with `other` copied into each. A bare
  // comparison counts as a conditional only under arithmetic, not under another comparison.
  auto may_distribute = [&](tree cond, tree other) {
    if (cond->code != COND_EXPR && !(class_of(cond) == '<' && kind != '<')) return false;
    // Nested conditionals on both sides multiply when one is copied into the arms of the other, so
    // their total is limited to 25.
    if (other->code == COND_EXPR &&
        count_nested_conditionals(other, 25) + count_nested_conditionals(cond, 25) > 25)
      return false;
    // An operand with side effects must be saved before it can be used in both arms, which is not
    // done at file scope or with a placeholder inside.
    return !other->side_effects_flag || (!at_file_scope() && !has_placeholder_expr_p(other));
  };

  if (arg1->code == COMPOUND_EXPR)
    return build(COMPOUND_EXPR, type, op0(arg1), fold(build(code, type, arg0, op1(arg1))));
  // The last argument says whether the conditional is the left operand, so that a - (b ? x : y)
  // does not turn into x - a.
  if (may_distribute(arg1, arg0)) return fold_operation_into_conditional(code, type, arg1, arg0, 0);
  if (arg0->code == COMPOUND_EXPR)
    return build(COMPOUND_EXPR, type, op0(arg0), fold(build(code, type, op1(arg0), arg1)));
  if (may_distribute(arg0, arg1)) return fold_operation_into_conditional(code, type, arg0, arg1, 1);
  return nullptr;
}

}  // namespace

// The entry point. It strips the operands into a fold_state, puts a constant operand second, turns
// bitwise operations on truth values into truth operations, tries to distribute over compound and
// conditional operands, and leaves the rest to the rule of the code. The node may be changed in
// place, so the caller should go on with the result only.
tree fold(tree expr) {
  fold_state s;
  s.t = expr;
  s.type = expr->type;
  s.code = expr->code;
  s.arg0 = s.arg1 = nullptr;
  s.wins = true;
  char kind = class_of(expr);

  // Nodes that are as simple as they get.
  if (s.code == RTL_EXPR || (s.code == SAVE_EXPR && save_expr_rtl(expr)) || kind == 'c') return expr;

  // The operands, stripped, and whether all of them are constants.
  if (s.code == NOP_EXPR || s.code == FLOAT_EXPR || s.code == CONVERT_EXPR) {
    // How a conversion extends its operand depends on the operand's signedness, so the stripping
    // may not cross a change of it.
    tree sub = strip_sign_preserving(op0(expr));
    s.arg0 = sub;
    // A complex constant is judged by its real part, which tells whether it holds literals.
    if (sub->code == COMPLEX_CST) sub = complex_real(sub);
    if (!literal_p(sub)) s.wins = false;
  } else if (kind == '<' || kind == '1' || kind == '2' || kind == 'e' || kind == 'r') {
    // Counts only the operands that are trees; the others cannot be stripped.
    int n = non_rtl_operand_count(s.code);
    bool sign_preserving = kind == '<' || s.code == RSHIFT_EXPR;
    for (int i = 0; i < n; i++) {
      tree op = tree_operand(expr, i);
      // Optional operands may be absent. They are passed over and do not keep the node from
      // counting as constant.
      if (!op) continue;
      op = sign_preserving ? strip_sign_preserving(op) : strip_same_mode_conversions(op);
      tree sub = op->code == COMPLEX_CST ? complex_real(op) : op;
      if (!literal_p(sub)) s.wins = false;
      if (i == 0)
        s.arg0 = op;
      else if (i == 1)
        s.arg1 = op;
    }
  }

  // A constant operand of a commutative operation goes second.
  if (commutative_code_p(s.code) && s.arg0 && s.arg1 && literal_p(s.arg0)) {
    // The order is changed in the stripped copies and in the node alike, because some rules read
    // the one and some the other.
    std::swap(s.arg0, s.arg1);
    std::swap(tree_operand(expr, 0), tree_operand(expr, 1));
  }

  // Bitwise operations and equality tests on truth values are truth
  // operations.
  if ((s.code == BIT_AND_EXPR || s.code == BIT_IOR_EXPR || s.code == EQ_EXPR ||
       s.code == NE_EXPR) &&
      s.arg0 && s.arg1) {
    auto truth_like = [](tree x) {
      return is_truth_valued_code(x->code) ||
             (x->code == BIT_AND_EXPR && integer_one_cst_p(op1(x)));
    };
    // One side must be a truth value by its code and the other at least x & 1. (a < b) & (c < d)
    // becomes a TRUTH_AND_EXPR, != an exclusive or, and == the inversion of that.
    if ((is_truth_valued_code(s.arg0->code) && truth_like(s.arg1)) ||
        (is_truth_valued_code(s.arg1->code) && truth_like(s.arg0))) {
      tree_code c = s.code == BIT_AND_EXPR  ? TRUTH_AND_EXPR
                    : s.code == BIT_IOR_EXPR ? TRUTH_OR_EXPR
                                             : TRUTH_XOR_EXPR;
      tree t = fold(build(c, s.type, s.arg0, s.arg1));
      return s.code == EQ_EXPR ? invert_truthvalue(t) : t;
    }
  }

  if ((kind == '1' && s.arg0) || ((kind == '2' || kind == '<') && s.arg0 && s.arg1))
    if (tree t = fold_distribute(s)) return t;

  return fold_by_code(s);
}

// The counterpart of expr_known_nonnegative_p for expanded expressions, which calls it for an
// RTL_EXPR. 0 means unknown.
int rtx_known_nonnegative_p(rtx x) {
  switch (code_of(x)) {
    case CONST_INT:
      return int_value(x) >= 0;
    case CONST_DOUBLE:
      // An integer in two words; a floating constant says nothing.
      return mode_of(x) == VOID && const_double_high(x) >= 0;
    case CONST_VECTOR:
      // Each element has to be known as nonnegative; one that is not settles the answer.
      for (int i = 0; i < rtx_vec_len(x, 0); i++)
        if (!rtx_known_nonnegative_p(rtx_vec_elt(x, 0, i))) return 0;
      return 1;
    case SYMBOL_REF:
    case LABEL_REF:
      return 1;
    default:
      return 0;
  }
}
