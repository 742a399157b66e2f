// Double-word integer arithmetic, constant arithmetic and conversion of
// constants.
//
// A double word is the 64-bit two's complement value high:low.  All the
// arithmetic is done on unsigned host words, so that wrap-around is
// defined; the words are converted to and from the signed high word only
// at the edges.
#include "tree/fold-const.h"

#include "c-family/c-convert.h"
#include "core/diagnostic.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "rtl/rtl.h"
#include "support/hashtab.h"
#include "tree/real.h"

namespace {

inline uint64_t join(uint32_t low, int32_t high) {
  return (uint64_t(uint32_t(high)) << 32) | low;
}

inline void split(uint64_t value, uint32_t *low, int32_t *high) {
  *low = uint32_t(value);
  *high = int32_t(uint32_t(value >> 32));
}

inline bool negative_p(uint64_t value) { return (value >> 63) != 0; }

// The value with every bit from `bits` up set to bit (bits - 1).
inline uint64_t sign_extend_from(uint64_t value, int bits) {
  if (bits >= 64) return value;
  uint64_t mask = (uint64_t(1) << bits) - 1;
  if ((value >> (bits - 1)) & 1) return value | ~mask;
  return value & mask;
}

// The value with every bit from `bits` up taken from `fill` (0 or all
// ones).
inline uint64_t fill_from(uint64_t value, int bits, uint64_t fill) {
  if (bits >= 64) return value;
  uint64_t mask = (uint64_t(1) << bits) - 1;
  return (value & mask) | (fill & ~mask);
}

}  // namespace

int double_word_add(uint32_t l1, int32_t h1, uint32_t l2, int32_t h2, uint32_t *low,
                    int32_t *high) {
  uint32_t sum_low = l1 + l2;
  uint32_t carry = sum_low < l1;
  uint32_t sum_high = uint32_t(h1) + uint32_t(h2) + carry;
  *low = sum_low;
  *high = int32_t(sum_high);
  // The operands have the same sign and the sum's sign differs.
  return ((~(uint32_t(h1) ^ uint32_t(h2)) & (uint32_t(h1) ^ sum_high)) >> 31) != 0;
}

int double_word_negate(uint32_t l1, int32_t h1, uint32_t *low, int32_t *high) {
  if (l1 == 0) {
    *low = 0;
    *high = int32_t(0u - uint32_t(h1));
    return uint32_t(h1) == 0x80000000u;
  }
  *low = 0u - l1;
  *high = int32_t(~uint32_t(h1));
  return 0;
}

int double_word_multiply(uint32_t l1, int32_t h1, uint32_t l2, int32_t h2, uint32_t *low,
                         int32_t *high) {
  int64_t a = int64_t(join(l1, h1));
  int64_t b = int64_t(join(l2, h2));
  int64_t product;
  // The overflow is that of the exact signed product; the result is the
  // product modulo 2^64.
  bool overflow = __builtin_mul_overflow(a, b, &product);
  split(join(l1, h1) * join(l2, h2), low, high);
  (void)product;
  return overflow;
}

void double_word_shift_left(uint32_t l1, int32_t h1, int64_t count, int precision,
                            uint32_t *low, int32_t *high, int arithmetic) {
  if (count < 0) {
    double_word_shift_right(l1, h1, -count, precision, low, high, arithmetic);
    return;
  }
  uint64_t value = count >= 64 ? 0 : join(l1, h1) << count;
  // Sign-extended from the precision whatever the arithmetic flag.
  if (precision < 64) value = sign_extend_from(value, precision < 1 ? 1 : precision);
  split(value, low, high);
}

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
  if (precision <= 0) precision = 1;
  count %= precision;
  if (count < 0) count += precision;
  uint32_t s1l, s2l;
  int32_t s1h, s2h;
  if (left) {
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

int div_and_round_double(tree_code code, int unsigned_p, uint32_t lnum, int32_t hnum,
                         uint32_t lden, int32_t hden, uint32_t *lquo, int32_t *hquo,
                         uint32_t *lrem, int32_t *hrem) {
  const uint64_t num_orig = join(lnum, hnum);
  const uint64_t den_orig = join(lden, hden);
  int overflow = 0;
  uint64_t num = num_orig;
  uint64_t den = den_orig;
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
      num = 0 - num;
    }
    if (negative_p(den)) {
      quo_neg = !quo_neg;
      den = 0 - den;
    }
  }

  uint64_t quo = num / den;
  if (quo_neg) quo = 0 - quo;
  uint64_t rem = num_orig - quo * den_orig;

  switch (code) {
    case TRUNC_DIV_EXPR:
    case TRUNC_MOD_EXPR:
    case EXACT_DIV_EXPR:
      break;

    case FLOOR_DIV_EXPR:
    case FLOOR_MOD_EXPR:
      if (quo_neg && rem != 0) {
        quo -= 1;
        rem = num_orig - quo * den_orig;
      }
      break;

    case CEIL_DIV_EXPR:
    case CEIL_MOD_EXPR:
      if (!quo_neg && rem != 0) {
        quo += 1;
        rem = num_orig - quo * den_orig;
      }
      break;

    case ROUND_DIV_EXPR:
    case ROUND_MOD_EXPR: {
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
  if (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE) return 32;
  return type_precision(type);
}

namespace {

bool size_type_p(tree type) { return type->code == INTEGER_TYPE && type_is_size_type(type); }

inline uint64_t value_of(tree t) { return join(int_cst_low(t), int_cst_high(t)); }

}  // namespace

int fit_constant_to_type(tree constant, int overflow) {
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
  if (precision < 64) value = sign_extend_from(value, int(precision));
  split(value, &int_cst_low(constant), &int_cst_high(constant));
  return overflow || value != before;
}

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
      if (l1 == l2 && h1 == h2 && (l1 != 0 || h1 != 0)) {
        low = 1;
        high = 0;
        break;
      }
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

  const bool overflow_counts = (!unsigned_p || sizetype) && overflow;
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
    flag = shift ? 0 : fitted != 0;
  }
  flag |= arg1->public_flag | arg2->public_flag;
  if (sizetype && !flag && (int_cst_low(t) != low || int_cst_high(t) != high)) flag = 1;
  t->public_flag = flag;
  t->static_flag = flag | arg1->static_flag | arg2->static_flag;
  return t;
}

namespace {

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

struct real_binop_data {
  tree_code code;
  tree arg1, arg2;
  tree result;
};

void real_constant_binop_step(void *p) {
  auto *d = static_cast<real_binop_data *>(p);
  real_value value;
  real_binary_op(&value, d->code, real_cst_value(d->arg1), real_cst_value(d->arg2));
  d->result = make_real_cst(d->arg1->type, real_round_to_mode(type_mode(d->arg1->type), value));
}

// arg1 CODE arg2 for two real constants.
tree real_const_binop(tree_code code, tree arg1, tree arg2) {
  if (real_is_nan(real_cst_value(arg1))) return arg1;
  if (real_is_nan(real_cst_value(arg2))) return arg2;
  real_binop_data data = {code, arg1, arg2, nullptr};
  int overflow = 0;
  tree t;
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
        return make_complex_cst(
            type, op(MINUS_EXPR, op(MULT_EXPR, r1, r2), op(MULT_EXPR, i1, i2)),
            op(PLUS_EXPR, op(MULT_EXPR, r1, i2), op(MULT_EXPR, i1, r2)));
      case RDIV_EXPR: {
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

htab_t size_constant_table = nullptr;
tree spare_size_constant = nullptr;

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

tree size_constant_in_type(int32_t value, tree type) {
  if (!size_constant_table) {
    size_constant_table = htab_create(1024, size_constant_hash, size_constant_eq, nullptr);
    spare_size_constant = make_node(INTEGER_CST);
    // The table does not keep its constants alive.
    gc_register_hash_root(size_constant_table, nullptr, nullptr);
    gc_register_tree_root(&spare_size_constant, 1);
  }
  tree t = spare_size_constant;
  int_cst_low(t) = uint32_t(value);
  int_cst_high(t) = value < 0 ? -1 : 0;
  t->type = type;
  int overflow = fit_constant_to_type(t, 0);
  t->public_flag = overflow != 0;
  t->static_flag = overflow != 0;
  void **slot = htab_find_slot(size_constant_table, t, INSERT);
  if (*slot) return static_cast<tree>(*slot);
  *slot = t;
  spare_size_constant = make_node(INTEGER_CST);
  return t;
}

tree size_constant_of_kind(int32_t value, int kind) {
  return size_constant_in_type(value, size_types[kind]);
}

void fold_const_reset() {
  if (size_constant_table) htab_empty(size_constant_table);
}

tree size_binop(tree_code code, tree arg0, tree arg1) {
  tree type = arg0->type;
  if (type->code != INTEGER_TYPE || !type_is_size_type(type) || type != arg1->type)
    report_internal_abort("fold-const.c", 1700, "size_binop");
  if (arg0->code == INTEGER_CST && arg1->code == INTEGER_CST) {
    if (code == PLUS_EXPR && integer_zero_cst_p(arg0)) return arg1;
    if ((code == PLUS_EXPR || code == MINUS_EXPR) && integer_zero_cst_p(arg1)) return arg0;
    if (code == MULT_EXPR && integer_one_cst_p(arg0)) return arg1;
    return int_const_binop(code, arg0, arg1, 0);
  }
  if (arg0 == error_mark_tree || arg1 == error_mark_tree) return error_mark_tree;
  return fold(build(code, type, arg0, arg1));
}

tree size_diffop(tree arg0, tree arg1) {
  tree type = arg0->type;
  if (type->code != INTEGER_TYPE || !type_is_size_type(type) || type != arg1->type)
    report_internal_abort("fold-const.c", 1720, "size_diffop");
  if (!type->unsigned_flag) return size_binop(MINUS_EXPR, arg0, arg1);
  tree ctype = type == bitsize_type || type == ubitsize_type ? sbitsize_type : ssize_type;
  if (arg0->code != INTEGER_CST || arg1->code != INTEGER_CST)
    return size_binop(MINUS_EXPR, convert_to_type(ctype, arg0), convert_to_type(ctype, arg1));
  if (int_cst_equal_p(arg0, arg1)) return convert_to_type(ctype, zero_cst);
  if (int_cst_less_p(arg1, arg0)) return convert_to_type(ctype, size_binop(MINUS_EXPR, arg0, arg1));
  return size_binop(MINUS_EXPR, convert_to_type(ctype, zero_cst),
                    convert_to_type(ctype, size_binop(MINUS_EXPR, arg1, arg0)));
}

// ---------------------------------------------------------------------------
// Conversion of constants.

tree fold_constant_conversion(tree conversion, tree constant) {
  tree type = conversion->type;
  switch (type->code) {
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE:
    case POINTER_TYPE:
    case REFERENCE_TYPE: {
      if (constant->code == INTEGER_CST) {
        if (type_precision(type) > 64) return conversion;
        if (size_type_p(type) && !constant->static_flag && int_cst_compare_word(constant, 10000) < 0)
          return size_constant_in_type(int32_t(int_cst_low(constant)), type);
        tree t = make_int_cst(int_cst_low(constant), int_cst_high(constant));
        t->type = type;
        tree from = constant->type;
        bool from_pointer = from->code == POINTER_TYPE || from->code == REFERENCE_TYPE;
        int fitted = fit_constant_to_type(
            t, int_cst_high(constant) < 0 && from->unsigned_flag && !type->unsigned_flag);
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
  conversion->constant_flag = 1;
  return conversion;
}

// ---------------------------------------------------------------------------
// Folding.

// For now: arithmetic on two constants and conversions of a constant.
tree fold(tree expr) {
  char cls = tree_class(expr);
  if (cls == '2') {
    tree op0 = tree_operand(expr, 0), op1 = tree_operand(expr, 1);
    if (op0 && op1 && (op0->code == INTEGER_CST || op0->code == REAL_CST) && op0->code == op1->code)
      if (tree t = const_binop(expr->code, op0, op1, 0)) return t;
    return expr;
  }
  if (expr->code == NOP_EXPR || expr->code == CONVERT_EXPR) {
    tree op0 = tree_operand(expr, 0);
    if (op0 && (op0->code == INTEGER_CST || op0->code == REAL_CST))
      return fold_constant_conversion(expr, op0);
  }
  return expr;
}
