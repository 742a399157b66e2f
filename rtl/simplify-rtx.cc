// The RTL simplifier: constant folding and algebraic identities on RTL
// expressions, comparisons, conditionals, bit-field extractions and
// subregs.
//
// Target-sized integer arithmetic is done on unsigned words, so that no
// host operation overflows and every shift count stays below the word
// width; results are truncated to the width of their mode.  Real values
// go through tree/real under the floating-point trap guard.
#include "rtl/simplify-rtx.h"

#include <algorithm>
#include <cstring>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/explow.h"
#include "expand/optabs.h"
#include "opt/combine.h"
#include "output/varasm.h"
#include "regalloc/reload1.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "target-i386/i386.h"
#include "tree/fold-const.h"
#include "tree/real.h"
#include "tree/tree.h"

namespace {

// Reports an internal error under a fixed file name and does not return. The number passed in
// tells the failing check apart from the others in its function; it does not follow the position
// in this source.
[[noreturn]] void simplify_abort(int line, const char *function) {
  report_internal_abort("simplify-rtx.c", line, function);
}

bool integral_mode_p(machine_mode m) {
  mode_class c = mode_class_of(m);
  return c == MODE_INT || c == MODE_PARTIAL_INT || c == MODE_COMPLEX_INT || c == MODE_VECTOR_INT;
}

// Rules that do not hold under IEEE semantics apply to float modes only
// with unsafe math.
bool no_float(machine_mode m) { return !float_mode_p(m) || unsafe_math_flag; }

// Guards the identities that would drop or merge an operand: an expression with side effects must
// still be evaluated, so those rules are skipped for it.
bool side_effects(rtx x) { return rtx_has_side_effects_p(x); }

// Zero and one come from a table indexed by mode, and callers compare against them by pointer.
// That works only for constants that are the shared objects; an equal value held in another object
// does not match.
rtx mode_zero(machine_mode m) { return mode_constants[0][m]; }
rtx mode_one(machine_mode m) { return mode_constants[1][m]; }

// The shared const_int of a word truncated to the width of mode.
rtx word_result(uint32_t value, machine_mode mode) {
  return gen_rtx_CONST_INT(VOID, mode_width_truncate(int32_t(value), mode));
}

// A const_double also counts here whether it holds an integer or a real, so callers check the mode
// as well before treating it as an integer.
bool int_constant_p(rtx x) { return code_of(x) == CONST_INT || code_of(x) == CONST_DOUBLE; }

// The double word of an integer constant; a const_int is sign-extended.
void double_words(rtx x, uint32_t *low, int32_t *high) {
  if (code_of(x) == CONST_INT) {
    *low = uint32_t(int_value(x));
    *high = int_value(x) < 0 ? -1 : 0;
  } else {
    *low = uint32_t(const_double_low(x));
    *high = const_double_high(x);
  }
}

// k when x is a const_int holding 2^k, else -1.
int exact_power_of_two(rtx x) {
  if (code_of(x) != CONST_INT) return -1;
  // Works on the unsigned word, so a const_int with only its top bit set yields 31 although it is
  // negative as a signed number. For 8, v & (v - 1) is 8 & 7 = 0 and the result is 3; for 12 it is
  // 12 & 11 = 8, so the result is -1.
  uint32_t v = uint32_t(int_value(x));
  if (v == 0 || (v & (v - 1)) != 0) return -1;
  return __builtin_ctz(v);
}

real_value const_double_value(rtx x) { return const_double_real_value(x); }

// Builds a const_double of the given float mode and copies five 32-bit words of the value into it.
// No rounding happens here; a caller that needs the precision of the mode rounds first.
rtx real_constant(const real_value &value, machine_mode mode) {
  rtx x = gen_rtx_CONST_DOUBLE(mode, 0, 0);
  int32_t words[5];
  std::memcpy(words, &value, sizeof words);
  for (int i = 0; i < 5; i++) const_double_word(x, i) = words[i];
  return x;
}

real_value real_of_word(int32_t value) {
  real_value r{};
  ltoe(value, r.ext);
  return r;
}

// ---------------------------------------------------------------------
// Folding of real constants, run under the trap guard.

struct unary_real_args {
  // call_with_float_trap hands its callback a single untyped pointer, so inputs and result travel
  // together in one struct. The same pattern serves the binary, comparison and reciprocal steps
  // below.
  rtx_code code;
  machine_mode mode;
  real_value d;
  // Set when the result mode is an integer mode. It selects a const_int result instead of a real
  // constant.
  bool to_integer;
  rtx result;
};

// Runs as the callback of fold_unary_real and leaves its answer in result. The integer path
// returns from inside its switch; the real path changes d and wraps it once at the end.
void simplify_unary_real(void *data) {
  unary_real_args *a = static_cast<unary_real_args *>(data);
  real_value d = a->d;
  if (a->to_integer) {
    switch (a->code) {
      case FIX:
        a->result = word_result(uint32_t(real_to_host_int(d)), a->mode);
        return;
      case UNSIGNED_FIX:
        a->result = word_result(real_to_host_uint(d), a->mode);
        return;
      default:
        simplify_abort(220, "simplify_unary_real");
    }
  }
  switch (a->code) {
    // A square root is not folded. The null result reaches the caller as "no simplification".
    case SQRT:
      a->result = nullptr;
      return;
    case ABS:
      if (real_is_negative(d)) d = real_negate(d);
      break;
    case NEG:
      d = real_negate(d);
      break;
    case FLOAT_TRUNCATE:
      d = real_round_to_mode(a->mode, d);
      break;
    case FLOAT_EXTEND:
      break;
    // Reached when the result mode is itself a float mode: the value is truncated to a whole
    // number but stays a real constant.
    case FIX:
      d = real_trunc_signed(d);
      break;
    case UNSIGNED_FIX:
      d = real_trunc_unsigned(d);
      break;
    default:
      simplify_abort(230, "simplify_unary_real");
  }
  a->result = real_constant(d, a->mode);
}

// Null means either that the arithmetic trapped or that the operation is not folded; callers treat
// both the same way and keep the original expression.
rtx fold_unary_real(rtx_code code, machine_mode mode, rtx constant, bool to_integer) {
  unary_real_args args = {code, mode, const_double_value(constant), to_integer, nullptr};
  if (!call_with_float_trap(simplify_unary_real, &args)) return nullptr;
  return args.result;
}

struct binary_real_args {
  tree_code code;
  machine_mode mode;
  real_value a, b;
  real_value result;
};

// Both operands are rounded to the mode before the operation and the result once more after it, so
// the folded value does not carry more precision than the mode holds.
void real_binary_step(void *data) {
  binary_real_args *p = static_cast<binary_real_args *>(data);
  real_value a = real_round_to_mode(p->mode, p->a);
  real_value b = real_round_to_mode(p->mode, p->b);
  real_value r;
  real_binary_op(&r, p->code, a, b);
  p->result = real_round_to_mode(p->mode, r);
}

struct real_compare_args {
  real_value a, b;
  int relation;  // of real_compare_values
};

void compare_real_constants_step(void *data) {
  real_compare_args *p = static_cast<real_compare_args *>(data);
  p->relation = real_compare_values(p->a, p->b);
}

// The relation of two real values; a trap counts as unordered.
int compare_real_constants(const real_value &a, const real_value &b) {
  // The relation starts as -2, the value that stands for unordered, and a trap returns the same
  // value. A caller therefore needs one test for both a NaN operand and a failed comparison.
  real_compare_args args = {a, b, -2};
  if (!call_with_float_trap(compare_real_constants_step, &args)) return -2;
  return args.relation;
}

struct reciprocal_args {
  machine_mode mode;
  real_value d;
  // Tells a zero divisor apart from a trap: the step succeeds, but result is not set and must not
  // be read.
  bool zero;
  real_value result;
};

void reciprocal_step(void *data) {
  reciprocal_args *p = static_cast<reciprocal_args *>(data);
  // The comparison is by value, so it also catches a zero that is not the shared zero constant of
  // the mode. It has to come before the division.
  p->zero = real_compare_values(p->d, real_of_word(0)) == 0;
  if (p->zero) return;
  real_value r;
  real_binary_op(&r, RDIV_EXPR, real_of_word(1), p->d);
  p->result = real_round_to_mode(p->mode, r);
}

// ---------------------------------------------------------------------
// Sums of coefficients times a term.

// x read as coefficient * term; true when x is a real product.
bool split_coefficient(rtx x, uint32_t *coefficient, rtx *term) {
  *coefficient = 1;
  *term = x;
  // Reads -x as x * -1, x * c as itself and x << k as x * 2^k; anything else is x * 1. For (ashift
  // x 3) the coefficient is 8. The shift count must lie in 0 to 31, since the coefficient is a
  // single word.
  if (code_of(x) == NEG) {
    *coefficient = uint32_t(-1);
    *term = rtx_op(x, 0);
  } else if (code_of(x) == MULT && code_of(rtx_op(x, 1)) == CONST_INT) {
    *coefficient = uint32_t(int_value(rtx_op(x, 1)));
    *term = rtx_op(x, 0);
    return true;
  } else if (code_of(x) == ASHIFT && code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) >= 0 &&
             int_value(rtx_op(x, 1)) < 32) {
    *coefficient = uint32_t(1) << int_value(rtx_op(x, 1));
    *term = rtx_op(x, 0);
  }
  return false;
}

// x*a + x*b as x*(a+b) (or a-b for minus).  *matched tells whether both
// terms were the same; a multiply is never made from shifts and negations
// alone.
rtx distribute_coefficients(rtx_code code, machine_mode mode, rtx op0, rtx op1, bool *matched) {
  // Coefficients are unsigned, so their sum or difference wraps instead of overflowing. For x*3 +
  // x they are 3 and 1, giving x*4. For (x << 2) + x they are 4 and 1, giving x*5, but neither
  // input was a product, so the multiply is refused and null comes back with *matched true.
  uint32_t c0, c1;
  rtx lhs, rhs;
  bool product = split_coefficient(op0, &c0, &lhs);
  // The |= keeps the call unconditional. Both splits must run, because c1 and rhs are needed even
  // when the first operand is already a product.
  product |= split_coefficient(op1, &c1, &rhs);
  *matched = rtx_equal_p(lhs, rhs);
  if (!*matched) return nullptr;
  uint32_t c = code == PLUS ? c0 + c1 : c0 - c1;
  rtx t = simplify_gen_binary(MULT, mode, lhs, gen_rtx_CONST_INT(VOID, int32_t(c)));
  return code_of(t) == MULT && !product ? nullptr : t;
}

bool sum_operand_p(rtx x) {
  // These are the shapes that combine_plus_minus_operands can take apart, so they decide whether
  // calling it is worthwhile.
  return code_of(x) == PLUS || code_of(x) == MINUS || (code_of(x) == CONST && code_of(rtx_op(x, 0)) == PLUS);
}

// The registers and sums whose value is a known non-zero address.
bool nonzero_address_p(rtx x) {
  if (code_of(x) == ADDRESSOF) return true;
  if (code_of(x) == PLUS && code_of(rtx_op(x, 1)) == CONST_INT) x = rtx_op(x, 0);
  // Registers are matched by pointer against the shared register objects, so another REG with the
  // same number does not count.
  return x == frame_pointer_reg || x == hard_frame_pointer_reg || x == virtual_stack_vars_reg ||
         x == virtual_incoming_args_reg || x == stack_pointer_reg || x == virtual_stack_dynamic_reg ||
         x == virtual_outgoing_args_reg;
}

// The operand mode of a comparison: that of its first operand, else of
// its second.
machine_mode comparison_operand_mode(rtx x) {
  // Constants carry mode VOID, so the result is VOID when both operands are integer constants.
  // Callers then need another source for the mode.
  return mode_of(rtx_op(x, 0)) != VOID ? mode_of(rtx_op(x, 0)) : mode_of(rtx_op(x, 1));
}

// Used before a register's original number is changed. The registers in these two tables are used
// throughout the compiler, and a change to one would show up everywhere.
bool shared_register_p(rtx x) {
  for (rtx r : global_rtl)
    if (r == x) return true;
  for (rtx r : role_regs)
    if (r == x) return true;
  return false;
}

void check_subreg_arguments(machine_mode outer, rtx op, machine_mode inner, int byte, int line,
                            const char *function) {
  // Each check aborts with its own number, counted up from line. The byte offset must be a
  // multiple of the outer size and lie within the inner mode: a 2-byte piece of a 4-byte value may
  // start at 0 or 2. For an outer mode wider than the inner one only 0 passes.
  if (outer == VOID || inner == VOID || outer == BLK || inner == BLK) simplify_abort(line, function);
  if (mode_of(op) != inner && mode_of(op) != VOID) simplify_abort(line + 1, function);
  if (byte < 0 || unsigned(byte) % mode_size(outer) != 0 || unsigned(byte) >= mode_size(inner))
    simplify_abort(line + 2, function);
}

}  // namespace

// =====================================================================
// Shared pieces.

rtx negated_const_int(machine_mode mode, rtx c) {
  // The subtraction is done unsigned, so the most negative word is negated without host overflow
  // and wraps to itself.
  return gen_rtx_CONST_INT(VOID, mode_width_truncate(int32_t(0u - uint32_t(int_value(c))), mode));
}

// Looks through a memory reference into the constant pool to the constant stored there. When
// nothing can be found it returns x, not null, so callers can inspect the result without a test.
// If the pool entry has another mode, the part at offset 0 is tried.
rtx pool_constant_of(rtx x) {
  if (code_of(x) != MEM) return x;
  rtx address = mem_address(x);
  if (code_of(address) != SYMBOL_REF || !symbol_pool_p(address)) return x;
  rtx constant = pool_constant_of_address(address);
  if (!constant) return x;
  machine_mode pool_mode = pool_mode_of_address(address);
  if (pool_mode == mode_of(x)) return constant;
  rtx part = simplify_subreg(mode_of(x), constant, pool_mode, 0);
  return part ? part : x;
}

// =====================================================================
// Unary operations.

rtx simplify_unary_operation(rtx_code code, machine_mode mode, rtx op, machine_mode op_mode) {
  // Tries constant folding first, by kind of constant, and structural rules last; null means
  // nothing simpler was found. Both forms of the operand are kept: trueop shows the value behind a
  // pool reference, while op is what the structural rules inspect and return.
  unsigned width = mode_bitsize(mode);
  rtx trueop = pool_constant_of(op);
  rtx_code tcode = code_of(trueop);
  bool void_integer = mode_of(trueop) == VOID && (tcode == CONST_INT || tcode == CONST_DOUBLE);

  // Integer constants have no mode of their own, so the conversions to float are handled before
  // the width tests below, which look at the result mode only.
  if (code == FLOAT && void_integer) {
    uint32_t low;
    int32_t high;
    double_words(trueop, &low, &high);
    real_value d;
    ereal_from_int(&d, low, uint32_t(high), mode);
    return real_constant(real_round_to_mode(mode, d), mode);
  }
  if (code == UNSIGNED_FLOAT && void_integer) {
    uint32_t low;
    int32_t high;
    double_words(trueop, &low, &high);
    if (op_mode == VOID) {
      // Whether a negative-looking value is a large unsigned one is not
      // known.
      if (high < 0) return nullptr;
    } else if (mode_bitsize(op_mode) < 64) {
      // The constant was sign-extended when it was split into two words. Masking to the operand
      // mode recovers the unsigned value: -1 in an 8-bit mode becomes 255, not a huge double word.
      low &= mode_mask(op_mode);
      high = 0;
    }
    real_value d;
    ereal_from_uint(&d, low, uint32_t(high), mode);
    return real_constant(real_round_to_mode(mode, d), mode);
  }

  // Arithmetic here is on one unsigned word and may leave stray bits above the mode. word_result
  // removes them at the end, which is why NOT, NEG and TRUNCATE need no masking.
  if (tcode == CONST_INT && width > 0 && width <= 32) {
    uint32_t a = uint32_t(int_value(trueop));
    uint32_t value;
    switch (code) {
      case NOT:
        value = ~a;
        break;
      case NEG:
        value = 0u - a;
        break;
      case ABS:
        value = int32_t(a) < 0 ? 0u - a : a;
        break;
      case FFS: {
        // Bits above the mode are cleared first, or sign-extension bits could be counted as set
        // bits. The answer is one-based: 8 gives 4, and 0 gives 0.
        uint32_t bits = a & mode_mask(mode);
        value = bits ? 1 + __builtin_ctz(bits) : 0;
        break;
      }
      case TRUNCATE:
        value = a;
        break;
      case SIGN_EXTEND: {
        // The operand mode decides which bit is the sign; with none given, the result mode is
        // used. For 0xF0 from an 8-bit mode, low is 240, bit 7 is set, and 240 - 256 wraps to -16.
        unsigned b = mode_bitsize(op_mode == VOID ? mode : op_mode);
        if (b == 32) {
          if (width != 32) simplify_abort(110, "simplify_unary_operation");
          value = a;
        } else if (b > 0 && b < 32) {
          uint32_t low = a & mode_mask_of_bits(b);
          value = (low & (uint32_t(1) << (b - 1))) ? low - (uint32_t(1) << b) : low;
        } else {
          return nullptr;
        }
        break;
      }
      case ZERO_EXTEND: {
        // Without the operand mode the bits to clear are unknown, so a caller must supply it; this
        // is treated as an internal error and not as a missed simplification.
        if (op_mode == VOID) simplify_abort(120, "simplify_unary_operation");
        unsigned b = mode_bitsize(op_mode);
        if (b == 32) {
          if (width != 32) simplify_abort(125, "simplify_unary_operation");
          value = a;
        } else if (b < 32) {
          value = a & mode_mask_of_bits(b);
        } else {
          return nullptr;
        }
        break;
      }
      case FLOAT_EXTEND:
      case FLOAT_TRUNCATE:
      case SQRT:
      case SS_TRUNCATE:
      case US_TRUNCATE:
        return nullptr;
      default:
        simplify_abort(130, "simplify_unary_operation");
    }
    return word_result(value, mode);
  }

  // Reached by constants for modes of 33 to 64 bits, and by const_doubles for narrower ones. The
  // value is handled as a low and a high word, and immed_double_const builds the resulting
  // constant.
  if (void_integer && width <= 64) {
    uint32_t l, lv;
    int32_t h, hv;
    double_words(trueop, &l, &h);
    switch (code) {
      case NOT:
        lv = ~l;
        hv = ~h;
        break;
      case NEG:
        double_word_negate(l, h, &lv, &hv);
        break;
      case ABS:
        if (h < 0)
          double_word_negate(l, h, &lv, &hv);
        else
          lv = l, hv = h;
        break;
      case TRUNCATE:
        lv = l;
        hv = h;
        break;
      case FFS:
        hv = 0;
        // The low word is searched first. If only the high word has a bit set, its position is
        // offset by 32, so a lone bit 0 of the high word gives 33.
        if (l)
          lv = 1 + __builtin_ctz(l);
        else if (h)
          lv = 33 + __builtin_ctz(uint32_t(h));
        else
          lv = 0;
        break;
      case ZERO_EXTEND:
        if (op_mode == VOID) simplify_abort(140, "simplify_unary_operation");
        if (mode_bitsize(op_mode) > 32) return nullptr;
        lv = l & mode_mask(op_mode);
        hv = 0;
        break;
      case SIGN_EXTEND: {
        if (op_mode == VOID || mode_bitsize(op_mode) > 32) return nullptr;
        unsigned b = mode_bitsize(op_mode);
        lv = l;
        if (b < 32) {
          lv = l & mode_mask_of_bits(b);
          // Subtracting 2^b wraps the low word to the negative value; the high word then copies
          // its sign. An operand of exactly 32 bits skips this step, as the shift by 32 would be
          // out of range.
          if (b > 0 && (lv & (uint32_t(1) << (b - 1)))) lv -= uint32_t(1) << b;
        }
        hv = int32_t(lv) < 0 ? -1 : 0;
        break;
      }
      default:
        return nullptr;
    }
    return immed_double_const(lv, hv, mode);
  }

  // The two calls differ only in the kind of result: a real constant for a float mode, a const_int
  // for an integer mode of at most 32 bits.
  if (tcode == CONST_DOUBLE && float_mode_p(mode)) return fold_unary_real(code, mode, trueop, false);
  if (tcode == CONST_DOUBLE && float_mode_p(mode_of(trueop)) && mode_class_of(mode) == MODE_INT && width > 0 &&
      width <= 32)
    return fold_unary_real(code, mode, trueop, true);

  switch (code) {
    case NEG:
      if (code_of(op) == NEG) return rtx_op(op, 0);
      break;
    case NOT:
      if (code_of(op) == NOT) return rtx_op(op, 0);
      if (mode == BI && rtx_class_of(op) == '<') {
        // The reversed code can be UNKNOWN, when the comparison has no known opposite. The
        // expression is then left alone.
        rtx_code reversed = comparison_code_reversed(op, nullptr);
        if (reversed != UNKNOWN) return gen_rtx_fmt_ee(reversed, op_mode, rtx_op(op, 0), rtx_op(op, 1));
      }
      break;
    case SIGN_EXTEND: {
      // A difference of two labels (a jump table entry) needs no extension.
      if (code_of(op) != TRUNCATE) break;
      rtx inner = rtx_op(op, 0);
      if (mode_of(inner) == mode && code_of(inner) == MINUS && code_of(rtx_op(inner, 0)) == LABEL_REF &&
          code_of(rtx_op(inner, 1)) == LABEL_REF)
        return inner;
      break;
    }
    default:
      break;
  }
  return nullptr;
}

// =====================================================================
// Binary operations.

rtx simplify_binary_operation(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  // Comparisons have their own entry point, since they need the mode of their operands and not
  // that of the result. From here the order is constant folding by kind, then identities; null
  // means no simplification.
  if (rtx_class(code) == '<') simplify_abort(300, "simplify_binary_operation");
  unsigned width = mode_bitsize(mode);
  rtx trueop0 = pool_constant_of(op0), trueop1 = pool_constant_of(op1);
  // Operands of commutative codes are put in canonical order, so most rules below look for a
  // constant only in the second place. The pool-resolved copies are swapped along with the
  // originals to keep the pairs matched.
  if (rtx_class(code) == 'c' && swap_commutative_operands_p(trueop0, trueop1)) {
    std::swap(op0, op1);
    std::swap(trueop0, trueop1);
  }

  // Real constants.
  if (mode_class_of(mode) == MODE_FLOAT && code_of(trueop0) == CONST_DOUBLE && code_of(trueop1) == CONST_DOUBLE &&
      mode_of(op0) == mode && mode_of(op1) == mode) {
    int tcode = tree_code_for_rtx_code(code);
    // Codes without an arithmetic of reals are not folded.
    if (tcode < 0 || tcode >= LAST_AND_UNUSED_TREE_CODE) return nullptr;
    // The operands passed the mode test above, so both constants already belong to the result
    // mode. A trap during the operation leaves the expression unfolded.
    binary_real_args args = {tree_code(tcode), mode, const_double_value(trueop0), const_double_value(trueop1), {}};
    if (!call_with_float_trap(real_binary_step, &args)) return nullptr;
    return real_constant(args.result, mode);
  }

  // Double-word integers.
  if (mode_class_of(mode) == MODE_INT && width == 64 && int_constant_p(trueop0) && int_constant_p(trueop1)) {
    uint32_t l1, l2, lv;
    int32_t h1, h2, hv;
    double_words(trueop0, &l1, &h1);
    double_words(trueop1, &l2, &h2);
    switch (code) {
      case PLUS:
        double_word_add(l1, h1, l2, h2, &lv, &hv);
        break;
      case MINUS:
        // x - y is computed as x + (-y), with lv and hv holding the negated second operand in
        // between.
        double_word_negate(l2, h2, &lv, &hv);
        double_word_add(l1, h1, lv, hv, &lv, &hv);
        break;
      case MULT:
        double_word_multiply(l1, h1, l2, h2, &lv, &hv);
        break;
      case AND:
        lv = l1 & l2;
        hv = h1 & h2;
        break;
      case IOR:
        lv = l1 | l2;
        hv = h1 | h2;
        break;
      case XOR:
        lv = l1 ^ l2;
        hv = h1 ^ h2;
        break;
      case SMIN:
      case SMAX:
      case UMIN:
      case UMAX: {
        // Only the high words are compared as signed for SMIN and SMAX; the low words are unsigned
        // in both cases. For -1 against 1 the high words are -1 and 0, so -1 is less when signed,
        // but its high word is the largest possible when unsigned.
        bool first_less = code == SMIN || code == SMAX
                              ? h1 < h2 || (h1 == h2 && l1 < l2)
                              : uint32_t(h1) < uint32_t(h2) || (h1 == h2 && l1 < l2);
        bool take_first = (code == SMIN || code == UMIN) ? first_less : !first_less && !(h1 == h2 && l1 == l2);
        lv = take_first ? l1 : l2;
        hv = take_first ? h1 : h2;
        break;
      }
      case ASHIFT:
      case ASHIFTRT:
      case LSHIFTRT:
      case ROTATE:
      case ROTATERT:
        // A double-word shift or rotate by 64 or more, or by a negative count, is left alone. A
        // non-zero high word covers the negative and the very large counts.
        if (h2 != 0 || l2 >= width) return nullptr;
        if (code == ASHIFT)
          double_word_shift_left(l1, h1, l2, int(width), &lv, &hv, 1);
        else if (code == ASHIFTRT || code == LSHIFTRT)
          double_word_shift_right(l1, h1, l2, int(width), &lv, &hv, code == ASHIFTRT);
        else if (code == ROTATE)
          double_word_rotate_left(l1, h1, l2, int(width), &lv, &hv);
        else
          double_word_rotate_right(l1, h1, l2, int(width), &lv, &hv);
        break;
      default:
        return nullptr;
    }
    return immed_double_const(lv, hv, mode);
  }

  // Single words.
  if (code_of(op0) == CONST_INT && code_of(op1) == CONST_INT && width > 0 && width <= 32) {
    uint32_t arg0 = uint32_t(int_value(trueop0)), arg1 = uint32_t(int_value(trueop1));
    int32_t arg0s = int32_t(arg0), arg1s = int32_t(arg1);
    // Two views of each operand are prepared: arg0 zero-extended and arg0s sign-extended. In an
    // 8-bit mode the bits 0xF0 become 240 and -16. Signed and unsigned operations below pick the
    // view they need.
    if (width < 32) {
      uint32_t mask = mode_mask_of_bits(width), sign = uint32_t(1) << (width - 1);
      arg0 &= mask;
      arg1 &= mask;
      arg0s = int32_t((arg0 & sign) ? arg0 | ~mask : arg0);
      arg1s = int32_t((arg1 & sign) ? arg1 | ~mask : arg1);
    }
    uint32_t value;
    switch (code) {
      case COMPARE:
        return nullptr;
      case PLUS:
        value = uint32_t(arg0s) + uint32_t(arg1s);
        break;
      case MINUS:
        value = uint32_t(arg0s) - uint32_t(arg1s);
        break;
      case MULT:
        value = uint32_t(arg0s) * uint32_t(arg1s);
        break;
      case DIV:
      case MOD:
      case UDIV:
      case UMOD:
        // Division by zero is left in the code. The smallest word divided by -1 does not fit a
        // word and would overflow on the host, so it is not folded either. In narrower modes -128
        // / -1 gives 128, which the final truncation handles.
        if (arg1 == 0 || (arg0s == INT32_MIN && arg1s == -1)) return nullptr;
        if (code == DIV)
          value = uint32_t(arg0s / arg1s);
        else if (code == MOD)
          value = uint32_t(arg0s % arg1s);
        else if (code == UDIV)
          value = arg0 / arg1;
        else
          value = arg0 % arg1;
        break;
      case AND:
        value = arg0 & arg1;
        break;
      case IOR:
        value = arg0 | arg1;
        break;
      case XOR:
        value = arg0 ^ arg1;
        break;
      case LSHIFTRT:
      case ASHIFT:
      case ASHIFTRT:
      case ROTATE:
      case ROTATERT: {
        if (int32_t(arg1) < 0) return nullptr;
        // Counts of a word or more wrap as the machine's shifts do.
        unsigned count = arg1 & 31;
        if (code == LSHIFTRT) {
          value = arg0 >> count;
        } else if (code == ASHIFT) {
          value = arg0 << count;
        } else if (code == ASHIFTRT) {
          uint32_t u = uint32_t(arg0s);
          // Right shifts of negative words go through the complement, so the host only shifts
          // unsigned values. For -8 by 1, ~u is 7, shifted it is 3, and the complement is -4.
          value = arg0s < 0 ? ~(~u >> count) : u >> count;
        } else {
          // Rotation is relative to the width of the mode, not to the word. In an 8-bit mode, 0x81
          // rotated left by 1 is 0x102 | 0x01 = 0x103, truncated to 0x03. The & 31 keeps a count
          // of 0 in a 32-bit mode from turning into a shift by 32.
          unsigned c = arg1 % width;
          unsigned back = (width - c) & 31;
          value = code == ROTATE ? (arg0 << (c & 31)) | (arg0 >> back) : (arg0 >> (c & 31)) | (arg0 << back);
        }
        break;
      }
      case SMIN:
        value = uint32_t(arg0s <= arg1s ? arg0s : arg1s);
        break;
      case SMAX:
        value = uint32_t(arg0s >= arg1s ? arg0s : arg1s);
        break;
      case UMIN:
        value = arg0 <= arg1 ? arg0 : arg1;
        break;
      case UMAX:
        value = arg0 >= arg1 ? arg0 : arg1;
        break;
      default:
        simplify_abort(310, "simplify_binary_operation");
    }
    return word_result(value, mode);
  }

  // Algebraic identities.
  switch (code) {
    case PLUS: {
      // None of the sum rules run for floats without unsafe math. Even x + 0.0 is not x when x is
      // -0.0, since that sum is +0.0.
      if (!no_float(mode)) return nullptr;
      if (trueop1 == mode_zero(mode)) return op0;
      // Sums with a negated operand are rewritten as differences and go through the builder, so
      // the new form gets its own chance to simplify.
      if (code_of(op0) == NEG) return simplify_gen_binary(MINUS, mode, op1, rtx_op(op0, 0));
      if (code_of(op1) == NEG) return simplify_gen_binary(MINUS, mode, op0, rtx_op(op1, 0));
      // (~a) + 1 is -a.
      if (integral_mode_p(mode) && code_of(op0) == NOT && trueop1 == const_int_1)
        return gen_rtx_fmt_e(NEG, mode, rtx_op(op0, 0));
      if (constant_p(op0) && mode_of(op0) != VOID && code_of(op1) == CONST_INT)
        return rtx_add_constant(op0, int_value(op1));
      if (constant_p(op1) && mode_of(op1) != VOID && code_of(op0) == CONST_INT)
        return rtx_add_constant(op1, int_value(op0));
      if (!float_mode_p(mode)) {
        bool matched;
        rtx t = distribute_coefficients(PLUS, mode, op0, op1, &matched);
        // Equal terms end the search even when t is null, as happens when the result would
        // introduce a multiply. The sum is then reported as not simplifiable.
        if (matched) return t;
      }
      if (integral_mode_p(mode) && (sum_operand_p(op0) || sum_operand_p(op1)))
        if (rtx t = combine_plus_minus_operands(code, mode, op0, op1, false)) return t;
      return nullptr;
    }

    case MINUS: {
      if (!no_float(mode)) return nullptr;
      // For floats this would be wrong with an infinity or a NaN, where x - x is a NaN; the test
      // above lets floats through only with unsafe math.
      if (rtx_equal_p(trueop0, trueop1) && !side_effects(op0)) return mode_zero(mode);
      if (trueop0 == mode_zero(mode)) return gen_rtx_fmt_e(NEG, mode, op1);
      // -1 - a is ~a.
      if (trueop0 == const_int_m1) return gen_rtx_fmt_e(NOT, mode, op1);
      if (trueop1 == mode_zero(mode)) return op0;
      if (!float_mode_p(mode)) {
        bool matched;
        rtx t = distribute_coefficients(MINUS, mode, op0, op1, &matched);
        if (matched) return t;
      }
      if (code_of(op1) == NEG) return simplify_gen_binary(PLUS, mode, op0, rtx_op(op1, 0));
      if (integral_mode_p(mode) && (sum_operand_p(op0) || sum_operand_p(op1)))
        if (rtx t = combine_plus_minus_operands(code, mode, op0, op1, false)) return t;
      // A relocatable value is never given a negative coefficient.
      if (code_of(op1) == CONST_INT && mode_of(op0) != VOID)
        return simplify_gen_binary(PLUS, mode, op0, negated_const_int(mode, op1));
      // x - (x & y) is x & ~y.
      if (code_of(op1) == AND) {
        // The common bits are the only ones subtracted, so no borrow occurs. With x = 13 and y =
        // 6, x & y is 4 and 13 - 4 = 9, which is also 13 & ~6. Either operand of the AND may be
        // the one that matches.
        if (rtx_equal_p(op0, rtx_op(op1, 0)))
          return simplify_gen_binary(AND, mode, op0, gen_rtx_fmt_e(NOT, mode, rtx_op(op1, 1)));
        if (rtx_equal_p(op0, rtx_op(op1, 1)))
          return simplify_gen_binary(AND, mode, op0, gen_rtx_fmt_e(NOT, mode, rtx_op(op1, 0)));
      }
      return nullptr;
    }

    case MULT: {
      if (trueop1 == const_int_m1) {
        // The negation is simplified if possible, so that multiplying (neg x) by -1 gives x and
        // not a double negation.
        if (rtx t = simplify_unary_operation(NEG, mode, op0, mode)) return t;
        return gen_rtx_fmt_e(NEG, mode, op0);
      }
      // A float product with zero may be a NaN or -0.0, hence the unsafe-math test. Multiplying by
      // one, in the next rule, is exact and needs no such test.
      if (no_float(mode) && trueop1 == mode_zero(mode) && !side_effects(op0)) return op1;
      if (trueop1 == mode_one(mode)) return op0;
      // A power of two becomes a shift once the RTL of the function has
      // been generated.
      int k = exact_power_of_two(trueop1);
      // In a mode wider than a word, a const_int with only bit 31 set is sign-extended and stands
      // for -2^31. That is not a power of two, so k == 31 is excluded there.
      if (k >= 0 && !(width > 32 && k == 31) && !compare_function_value_regs)
        return gen_rtx_fmt_ee(ASHIFT, mode, op0, gen_rtx_CONST_INT(VOID, k));
      if (code_of(trueop1) == CONST_DOUBLE && float_mode_p(mode_of(trueop1))) {
        real_compare_args two = {const_double_value(trueop1), real_of_word(2), -2};
        real_compare_args minus_one = {two.a, real_of_word(-1), -2};
        if (!call_with_float_trap(compare_real_constants_step, &two) ||
            !call_with_float_trap(compare_real_constants_step, &minus_one))
          return nullptr;
        // Doubling by addition is exact, so this rule holds without unsafe math. The second
        // operand is a copy, so that the two uses do not share one expression.
        if (two.relation == 0 && mode_of(op0) == mode) return gen_rtx_fmt_ee(PLUS, mode, op0, copy_rtx(op0));
        if (minus_one.relation == 0) return gen_rtx_fmt_e(NEG, mode, op0);
      }
      return nullptr;
    }

    case UDIV:
    case DIV: {
      if (code == UDIV) {
        int k = exact_power_of_two(trueop1);
        // Unsigned division by 8 becomes a right shift by 3. Signed division does not qualify,
        // because it rounds toward zero while a shift rounds down. k == 0 is left to the
        // division-by-one rule below.
        if (k >= 1) return gen_rtx_fmt_ee(LSHIFTRT, mode, op0, gen_rtx_CONST_INT(VOID, k));
      }
      if (trueop1 == mode_one(mode)) {
        // The dividend may have another mode than the result, so it is first turned into a low
        // part of the result mode. It is returned as it stands only when its mode matches or is
        // VOID.
        if (rtx x = gen_lowpart_common(mode, op0)) return x;
        if (mode_of(op0) != mode && mode_of(op0) != VOID) return gen_lowpart_SUBREG(mode, op0);
        return op0;
      }
      // For floats, 0 / y is a NaN when y is zero or a NaN, so floats need unsafe math here.
      if (no_float(mode) && trueop0 == mode_zero(mode) && !side_effects(op1)) return op0;
      // Turns x / c into x * (1 / c), for example x / 4.0 into x * 0.25. The reciprocal of most
      // constants is inexact and changes the rounding, which is why unsafe math is required.
      if (code_of(trueop1) == CONST_DOUBLE && float_mode_p(mode_of(trueop1)) && trueop1 != mode_zero(mode) &&
          unsafe_math_flag) {
        reciprocal_args args = {mode, const_double_value(trueop1), true, {}};
        if (!call_with_float_trap(reciprocal_step, &args)) return nullptr;
        if (!args.zero) return gen_rtx_fmt_ee(MULT, mode, op0, real_constant(args.result, mode));
      }
      return nullptr;
    }

    case UMOD:
    case MOD: {
      // Unsigned remainder by 2^k keeps the low k bits: modulo 8 becomes an AND with 7. The signed
      // remainder can be negative and is not rewritten.
      if (code == UMOD) {
        int k = exact_power_of_two(trueop1);
        if (k >= 1)
          return gen_rtx_fmt_ee(AND, mode, op0, gen_rtx_CONST_INT(VOID, int32_t(uint32_t(int_value(trueop1)) - 1)));
      }
      // Covers 0 % y and x % 1. Both operands disappear, so both must be free of side effects.
      if ((trueop0 == const_int_0 || trueop1 == const_int_1) && !side_effects(op0) && !side_effects(op1))
        return const_int_0;
      return nullptr;
    }

    case AND: {
      if (trueop1 == const_int_0 && !side_effects(op0)) return const_int_0;
      // The constant is masked to the mode before the test, so a sign-extended -1 counts as all
      // ones in a narrow mode.
      if (code_of(trueop1) == CONST_INT && (uint32_t(int_value(trueop1)) & mode_mask(mode)) == mode_mask(mode))
        return op0;
      if (trueop0 == trueop1 && !side_effects(op0) && mode_class_of(mode) != MODE_CC) return op0;
      // a & ~a is 0.
      if ((code_of(op0) == NOT && rtx_equal_p(rtx_op(op0, 0), op1)) ||
          (code_of(op1) == NOT && rtx_equal_p(rtx_op(op1, 0), op0)))
        return !side_effects(op0) && mode_class_of(mode) != MODE_CC ? const_int_0 : nullptr;
      return nullptr;
    }

    case IOR: {
      if (trueop1 == const_int_0) return op0;
      // All ones absorbs op0, which therefore must not have side effects.
      if (code_of(trueop1) == CONST_INT && (uint32_t(int_value(trueop1)) & mode_mask(mode)) == mode_mask(mode) &&
          !side_effects(op0))
        return op1;
      if (rtx_equal_p(trueop0, trueop1) && !side_effects(op0)) return op0;
      // a | ~a is -1.
      if ((code_of(op0) == NOT && rtx_equal_p(rtx_op(op0, 0), op1)) ||
          (code_of(op1) == NOT && rtx_equal_p(rtx_op(op1, 0), op0)))
        return !side_effects(op0) && mode_class_of(mode) != MODE_CC ? const_int_m1 : nullptr;
      return nullptr;
    }

    case XOR: {
      if (trueop1 == const_int_0) return op0;
      // Flipping all bits of the mode is a NOT. op0 is still evaluated, so side effects do not
      // matter here.
      if (code_of(trueop1) == CONST_INT && (uint32_t(int_value(trueop1)) & mode_mask(mode)) == mode_mask(mode))
        return gen_rtx_fmt_e(NOT, mode, op0);
      if (trueop0 == trueop1) return !side_effects(op0) && mode_class_of(mode) != MODE_CC ? const_int_0 : nullptr;
      return nullptr;
    }

    case ROTATE:
    case ROTATERT:
      // Rotating all ones gives all ones.
      if (code_of(trueop0) == CONST_INT && width <= 32 && uint32_t(int_value(trueop0)) == mode_mask(mode) &&
          !side_effects(op1))
        return op0;
      [[fallthrough]];
    case ASHIFT:
    case ASHIFTRT:
    case LSHIFTRT:
      // A count of zero leaves the value alone. A zero value stays zero under any count, but then
      // the count expression is dropped and must have no side effects.
      if (trueop1 == const_int_0) return op0;
      if (trueop0 == const_int_0 && !side_effects(op1)) return op0;
      return nullptr;

    case SMIN:
    case SMAX:
    case UMIN:
    case UMAX: {
      // The extreme value of the mode decides, when op0 can be dropped.
      rtx extreme = nullptr;
      if (code == SMIN || code == SMAX) {
        if (width > 0 && width <= 32 && code_of(trueop1) == CONST_INT) {
          uint32_t bound = code == SMIN ? uint32_t(1) << (width - 1) : mode_mask(mode) >> 1;
          if (uint32_t(int_value(trueop1)) == bound) extreme = trueop1;
        }
      } else if (trueop1 == (code == UMIN ? const_int_0 : const_int_m1)) {
        extreme = trueop1;
      }
      if (extreme && !side_effects(op0)) return op1;
      if (rtx_equal_p(trueop0, trueop1) && !side_effects(op0)) return op0;
      return nullptr;
    }

    case COMPARE: {
      // (compare (gt r 0) (lt r 0)) of a condition-code register is r.
      bool pair = (code_of(op0) == GT && code_of(op1) == LT) || (code_of(op0) == GTU && code_of(op1) == LTU);
      if (!pair || rtx_op(op0, 1) != const_int_0 || rtx_op(op1, 1) != const_int_0) return nullptr;
      rtx r = rtx_op(op0, 0), s = rtx_op(op1, 0);
      if (code_of(r) == REG && code_of(s) == REG && reg_number(r) == reg_number(s) && mode_of(r) == mode_of(s) &&
          mode_class_of(mode_of(r)) == MODE_CC)
        return r;
      return nullptr;
    }

    // Saturating arithmetic is accepted but not simplified; listing the codes keeps them away from
    // the abort below.
    case SS_PLUS:
    case US_PLUS:
    case SS_MINUS:
    case US_MINUS:
      return nullptr;

    default:
      simplify_abort(320, "simplify_binary_operation");
  }
}

// =====================================================================
// Sums and differences.

namespace {

// One summand with its sign. During combination a null op marks a term that has been merged into
// an earlier one.
struct signed_term {
  rtx op;
  bool negated;
};

// One slot stays spare: once seven terms are in use, a further PLUS or MINUS makes the whole
// combination give up, while a CONST or NOT is just left as a single term.
constexpr int max_terms = 8;

}  // namespace

// Rewrites a nested sum as a flat list of signed terms, cancels or folds pairs, and builds a new
// chain. For (a + 4) - (a - 3) the terms are a, -a, 4 and 3; the constants give 7, the a terms
// cancel, and 7 remains. Without force it returns null unless the result is an improvement; with
// force the size limits are dropped, but more than seven terms still give null.
rtx combine_plus_minus_operands(rtx_code code, machine_mode mode, rtx op0, rtx op1, bool force) {
  signed_term terms[max_terms] = {};
  int n = 2, input_ops = 2, input_consts = 0;
  terms[0] = {op0, false};
  terms[1] = {op1, code == MINUS};

  // Flatten until nothing changes.
  bool changed;
  do {
    changed = false;
    for (int i = 0; i < n; i++) {
      rtx x = terms[i].op;
      bool negated = terms[i].negated;
      switch (code_of(x)) {
        case PLUS:
        case MINUS:
          if (n == max_terms - 1) return nullptr;
          // The second operand goes to the end of the list and the first replaces the sum in
          // place. Its sign flips for a MINUS, and once more when the whole term is negated, so
          // -(a - b) gives -a and +b.
          terms[n++] = {rtx_op(x, 1), (code_of(x) == MINUS) != negated};
          terms[i].op = rtx_op(x, 0);
          input_ops++;
          changed = true;
          break;
        case NEG:
          terms[i] = {rtx_op(x, 0), !negated};
          changed = true;
          break;
        case CONST:
          if (n < max_terms - 1 && code_of(rtx_op(x, 0)) == PLUS && constant_p(rtx_op(rtx_op(x, 0), 0)) &&
              constant_p(rtx_op(rtx_op(x, 0), 1))) {
            terms[i].op = rtx_op(rtx_op(x, 0), 0);
            terms[n++] = {rtx_op(rtx_op(x, 0), 1), negated};
            input_consts++;
            changed = true;
          }
          break;
        case NOT:
          // ~a is -a - 1.
          if (n < max_terms - 1) {
            // The term ~a is replaced by -a and the extra constant -1, both following the sign of
            // the term. A negated -1 is turned into +1 by the CONST_INT case on a later pass.
            terms[n++] = {const_int_m1, negated};
            terms[i] = {rtx_op(x, 0), !negated};
            changed = true;
          }
          break;
        case CONST_INT:
          // Signs are folded into integer constants, so no CONST_INT is left marked as negated
          // when this loop ends.
          if (negated) {
            terms[i] = {negated_const_int(mode, x), false};
            changed = true;
          }
          break;
        default:
          break;
      }
    }
  } while (changed);

  // Two terms mean that nothing was taken apart. simplify_binary_operation has no further rule for
  // that pair, and going on would only repeat its work.
  if (n <= 2 && !force) return nullptr;
  for (int i = 0; i < n; i++)
    if (code_of(terms[i].op) == CONST) input_consts++;

  // Combine pairs; the first round only combines constants.
  bool first = true;
  do {
    // Starting from first makes a second round certain, even when there were no constants to
    // combine. After that the loop runs until a round changes nothing.
    changed = first;
    for (int i = 0; i < n - 1; i++) {
      for (int j = i + 1; j < n; j++) {
        rtx lhs = terms[i].op, rhs = terms[j].op;
        if (!lhs || !rhs || (first && !(constant_p(lhs) && constant_p(rhs)))) continue;
        bool lneg = terms[i].negated, rneg = terms[j].negated;
        rtx_code op = PLUS;
        // Terms of opposite sign are subtracted, with the positive one on the left. Terms of equal
        // sign are added, and if both are negative the sign is put on the result below.
        if (lneg != rneg) {
          op = MINUS;
          if (lneg) std::swap(lhs, rhs);
        } else if (swap_commutative_operands_p(lhs, rhs)) {
          std::swap(lhs, rhs);
        }
        rtx t = simplify_binary_operation(op, mode, lhs, rhs);
        if (!t) continue;
        // A const merely wrapping the same operation would come back here.
        if (code_of(t) == CONST && code_of(rtx_op(t, 0)) == op && rtx_op(rtx_op(t, 0), 0) == lhs &&
            rtx_op(rtx_op(t, 0), 1) == rhs)
          continue;
        // -x + -1 stays apart in the first round, so the -1 may still meet
        // another constant.
        if (first && code_of(t) == NOT && rtx_op(t, 0) == rhs) continue;
        bool negated = lneg && rneg;
        if (code_of(t) == NEG) {
          t = rtx_op(t, 0);
          negated = !negated;
        }
        if (code_of(t) == CONST_INT && negated) {
          t = negated_const_int(mode, t);
          negated = false;
        }
        // The merged term takes the earlier slot and the later slot is emptied. The inner loop
        // goes on with the new term, so it can absorb further terms in the same round.
        terms[i] = {t, negated};
        terms[j].op = nullptr;
        changed = true;
      }
    }
    first = false;
  } while (changed);

  // Closes the gaps left by merged terms, since the sort below reads the op of each term.
  int kept = 0;
  for (int j = 0; j < n; j++)
    if (terms[j].op) terms[kept++] = terms[j];
  n = kept;

  // Higher precedence first, so that a const_int ends last and another
  // constant next to last.
  std::stable_sort(terms, terms + n, [](const signed_term &a, const signed_term &b) {
    return commutative_precedence(a.op) > commutative_precedence(b.op);
  });
  if (n > 1 && code_of(terms[n - 1].op) == CONST_INT && constant_p(terms[n - 2].op)) {
    rtx value = terms[n - 1].op;
    // The constant is moved inside the other term, so its sign must be taken relative to that
    // term. For -S + 4 it becomes -4, giving -(S - 4).
    if (terms[n - 1].negated != terms[n - 2].negated) value = negated_const_int(mode, value);
    terms[n - 2].op = rtx_add_constant(terms[n - 2].op, int_value(value));
    n--;
  }

  int n_consts = 0;
  for (int i = 0; i < n; i++)
    if (code_of(terms[i].op) == CONST) n_consts++;
  // A const counts as two terms; as many terms with more consts than
  // before is still progress.
  if (!force && (n + n_consts > input_ops || (n + n_consts == input_ops && n_consts <= input_consts)))
    return nullptr;

  // The chain is built from the left and needs a positive term in front. -a + b becomes b - a by
  // moving the first positive term forward. If all terms are negative, the signs are dropped and
  // the whole sum is negated once.
  bool negate = false;
  int i = 0;
  while (i < n && terms[i].negated) i++;
  if (i == n) {
    for (int k = 0; k < n; k++) terms[k].negated = false;
    negate = true;
  } else if (i != 0) {
    rtx front = terms[0].op;
    terms[0] = terms[i];
    terms[i] = {front, true};
  }
  rtx result = terms[0].op;
  for (int k = 1; k < n; k++) result = gen_rtx_fmt_ee(terms[k].negated ? MINUS : PLUS, mode, result, terms[k].op);
  return negate ? gen_rtx_fmt_e(NEG, mode, result) : result;
}

// =====================================================================
// Comparisons.

rtx simplify_relational_operation(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  // Evaluates a comparison to const_true or const_int_0, or returns null when it cannot be
  // decided. The mode is that of the operands, not of the result; it may be VOID only if both
  // operands have no mode.
  if (mode == VOID && (mode_of(op0) != VOID || mode_of(op1) != VOID))
    simplify_abort(400, "simplify_relational_operation");

  // A COMPARE tested against zero is the same as comparing its two operands directly.
  if (code_of(op0) == COMPARE && op1 == const_int_0) {
    op1 = rtx_op(op0, 1);
    op0 = rtx_op(op0, 0);
  }
  rtx trueop0 = pool_constant_of(op0), trueop1 = pool_constant_of(op1);
  // What a flags value means cannot be told here.
  if (mode_class_of(mode_of(op0)) == MODE_CC) return nullptr;

  if (swap_commutative_operands_p(trueop0, trueop1)) {
    std::swap(op0, op1);
    std::swap(trueop0, trueop1);
    // Swapping the operands must mirror the relation as well: (lt 5 x) becomes (gt x 5).
    code = swap_condition(code);
  }

  // A comparison of a difference with zero.  The difference may wrap, so
  // only equality, or a difference of 0, tells the relation: (lt (plus R 1)
  // R) holds for the largest R.  Unsigned comparisons stay; so do two
  // double-word constants, whose relation is known below.
  bool two_constants = int_constant_p(trueop0) && mode_of(trueop0) == VOID && int_constant_p(trueop1) &&
                       mode_of(trueop1) == VOID;
  // Skipped when both operands are plain registers or integer constants, as their difference would
  // tell nothing new.
  if (integral_mode_p(mode) && trueop1 != const_int_0 && !two_constants &&
      !((code_of(op0) == REG || code_of(trueop0) == CONST_INT) && (code_of(op1) == REG || code_of(trueop1) == CONST_INT)) &&
      code != GEU && code != GTU && code != LEU && code != LTU)
    if (rtx difference = simplify_binary_operation(MINUS, mode, op0, op1);
        difference && (code == EQ || code == NE || difference == const_int_0))
      return simplify_relational_operation(signed_condition(code), mode, difference, const_int_0);

  if (unsafe_math_flag && code == ORDERED) return const_true;
  if (unsafe_math_flag && code == UNORDERED) return const_int_0;

  bool equal, op0_less, op1_less, op0_less_unsigned, op1_less_unsigned;
  // A NaN is not equal to itself, so identical float operands count as equal only with unsafe
  // math. All other types may rely on the expressions being the same.
  if ((!float_mode_p(mode_of(trueop0)) || unsafe_math_flag) && rtx_equal_p(trueop0, trueop1)) {
    equal = true;
    op0_less = op1_less = op0_less_unsigned = op1_less_unsigned = false;
  } else if (code_of(trueop0) == CONST_DOUBLE && code_of(trueop1) == CONST_DOUBLE &&
             mode_class_of(mode_of(trueop0)) == MODE_FLOAT) {
    int relation = compare_real_constants(const_double_value(trueop0), const_double_value(trueop1));
    // An unordered pair satisfies NE, UNORDERED and the UN codes and fails the rest. This has to
    // be settled here, as the flags computed below only describe ordered values.
    if (relation == -2) {
      switch (code) {
        case UNEQ:
        case UNLT:
        case UNGT:
        case UNLE:
        case UNGE:
        case NE:
        case UNORDERED:
          return const_true;
        case EQ:
        case LT:
        case GT:
        case LE:
        case GE:
        case LTGT:
        case ORDERED:
          return const_int_0;
        default:
          return nullptr;
      }
    }
    equal = relation == 0;
    op0_less = op0_less_unsigned = relation < 0;
    op1_less = op1_less_unsigned = relation > 0;
  } else if ((mode_class_of(mode) == MODE_INT || mode == VOID) && int_constant_p(trueop0) &&
             int_constant_p(trueop1)) {
    unsigned w = mode_bitsize(mode);
    uint32_t l0u, l1u;
    int32_t h0, h1;
    double_words(trueop0, &l0u, &h0);
    double_words(trueop1, &l1u, &h1);
    uint32_t l0s = l0u, l1s = l1u, h0u = uint32_t(h0), h1u = uint32_t(h1);
    int32_t h0s = h0, h1s = h1;
    // For modes narrower than a word, a zero-extended and a sign-extended copy of each low word
    // are made. The high words are then rebuilt to match: zero for the unsigned view, the sign for
    // the signed one.
    if (w > 0 && w < 32) {
      uint32_t mask = mode_mask_of_bits(w), sign = uint32_t(1) << (w - 1);
      l0u &= mask;
      l1u &= mask;
      if (l0s & sign) l0s |= ~mask;
      if (l1s & sign) l1s |= ~mask;
    }
    if (w > 0 && w <= 32) {
      h0u = h1u = 0;
      h0s = int32_t(l0s) < 0 ? -1 : 0;
      h1s = int32_t(l1s) < 0 ? -1 : 0;
    }
    // With equal high words the low words decide, compared unsigned in both views. In an 8-bit
    // mode, -1 and 1 have low words 255 and 1. The signed high words -1 and 0 make -1 the lesser,
    // while the unsigned comparison finds 255 greater.
    equal = h0u == h1u && l0u == l1u;
    op0_less = h0s < h1s || (h0s == h1s && l0u < l1u);
    op1_less = h1s < h0s || (h1s == h0s && l1u < l0u);
    op0_less_unsigned = h0u < h1u || (h0u == h1u && l0u < l1u);
    op1_less_unsigned = h1u < h0u || (h1u == h0u && l1u < l0u);
  } else {
    // The operands are not both known, so only relations that hold for every value can be decided,
    // such as an unsigned number being at least 0.
    switch (code) {
      case EQ:
      case NE:
        // A frame address plus a constant, or a label, is never 0; a
        // symbol may be (a weak one).
        if (((nonzero_address_p(op0) && trueop1 == const_int_0) || code_of(trueop0) == LABEL_REF) &&
            op0 != arg_pointer_reg)
          return code == EQ ? const_int_0 : const_true;
        break;
      case GEU:
        if (trueop1 == const_int_0) return const_true;
        break;
      case LTU:
        if (trueop1 == const_int_0) return const_int_0;
        break;
      case LEU:
      case GTU:
        if (code_of(trueop1) == CONST_INT && uint32_t(int_value(trueop1)) == mode_mask(mode) && integral_mode_p(mode))
          return code == LEU ? const_true : const_int_0;
        break;
      default:
        break;
    }
    return nullptr;
  }

  // All cases above that reach this point have set the equality and the four less-than flags, and
  // each code is read off from them. Unordered values were handled earlier, so ORDERED is true and
  // the UN codes act like their plain versions.
  bool result;
  switch (code) {
    case EQ:
    case UNEQ:
      result = equal;
      break;
    case NE:
    case LTGT:
      result = !equal;
      break;
    case LT:
    case UNLT:
      result = op0_less;
      break;
    case GT:
    case UNGT:
      result = op1_less;
      break;
    case LTU:
      result = op0_less_unsigned;
      break;
    case GTU:
      result = op1_less_unsigned;
      break;
    case LE:
    case UNLE:
      result = equal || op0_less;
      break;
    case GE:
    case UNGE:
      result = equal || op1_less;
      break;
    case LEU:
      result = equal || op0_less_unsigned;
      break;
    case GEU:
      result = equal || op1_less_unsigned;
      break;
    case ORDERED:
      result = true;
      break;
    case UNORDERED:
      result = false;
      break;
    default:
      simplify_abort(410, "simplify_relational_operation");
  }
  return result ? const_true : const_int_0;
}

// =====================================================================
// Three operands.

rtx simplify_ternary_operation(rtx_code code, machine_mode mode, machine_mode op0_mode, rtx op0, rtx op1,
                               rtx op2) {
  // Handles conditionals and bit-field extractions. A VOID mode is taken as a full word, since
  // constants have no mode from which to read a width.
  unsigned width = mode == VOID ? 32 : mode_bitsize(mode);
  switch (code) {
    case IF_THEN_ELSE: {
      // A constant condition selects an arm at once: zero takes op2, any other value takes op1.
      if (code_of(op0) == CONST_INT) return op0 == const_int_0 ? op2 : op1;
      // a != b ? a : b is a; a == b ? b : a is a.
      if (no_float(mode) && !side_effects(op0)) {
        if (code_of(op0) == NE && rtx_equal_p(rtx_op(op0, 0), op1) && rtx_equal_p(rtx_op(op0, 1), op2)) return op1;
        if (code_of(op0) == EQ && rtx_equal_p(rtx_op(op0, 1), op1) && rtx_equal_p(rtx_op(op0, 0), op2)) return op2;
      }
      if (rtx_class_of(op0) == '<' && !side_effects(op0)) {
        machine_mode cmp_mode = comparison_operand_mode(op0);
        // A comparison of two constants has no operand mode, so the mode given by the caller is
        // used instead.
        if (cmp_mode == VOID) cmp_mode = op0_mode;
        rtx t = simplify_relational_operation(code_of(op0), cmp_mode, rtx_op(op0, 0), rtx_op(op0, 1));
        if (t == const_int_0) return op2;
        if (t == const_int_1) return op1;
        if (t) op0 = t;
        if (code_of(op1) == CONST_INT && code_of(op2) == CONST_INT && rtx_class_of(op0) == '<') {
          rtx_code result_code;
          // An arm pair of 1 and 0 is the comparison itself, and 0 and 1 is its reverse. The
          // reverse may not exist, for instance when unordered operands have to be considered, and
          // then the conditional stays.
          if (int_value(op1) == 1 && int_value(op2) == 0) {
            result_code = code_of(op0);
          } else if (int_value(op1) == 0 && int_value(op2) == 1) {
            result_code = comparison_code_reversed(op0, nullptr);
            if (result_code == UNKNOWN) return nullptr;
          } else {
            return nullptr;
          }
          return gen_rtx_fmt_ee(result_code, mode, rtx_op(op0, 0), rtx_op(op0, 1));
        }
      }
      return nullptr;
    }

    case SIGN_EXTRACT:
    case ZERO_EXTRACT: {
      if (code_of(op0) != CONST_INT || code_of(op1) != CONST_INT || code_of(op2) != CONST_INT) return nullptr;
      uint32_t size = uint32_t(int_value(op1)), position = uint32_t(int_value(op2));
      // The sum is formed in 64 bits, so a huge position cannot wrap around and pass the test.
      // This also rejects negative sizes and positions, which are large as unsigned numbers.
      if (uint64_t(size) + position > width || width > 32) return nullptr;
      // Bits are numbered from the least significant.
      uint32_t u = uint32_t(int_value(op0));
      uint32_t sign_fill = int_value(op0) < 0 ? ~uint32_t(0) : 0;
      // Positions shift in copies of the sign, as in an arithmetic shift, built from unsigned
      // shifts. Position 0 is split off because the fill would need a shift by 32.
      uint32_t value = position >= 32 ? sign_fill : position ? (u >> position) | (sign_fill << (32 - position)) : u;
      if (size != 32) {
        uint32_t mask = mode_mask_of_bits(size);
        // Taking 4 bits at position 4 of 0xF0 gives 15. For SIGN_EXTRACT bit 3 is set, so the bits
        // above are filled and the result is -1. A size of 32 needs neither step.
        value &= mask;
        if (code == SIGN_EXTRACT && size > 0 && (value & (uint32_t(1) << (size - 1)))) value |= ~mask;
      }
      // Clear the bits beyond the mode unless they and the sign bit are all
      // ones: a sensible negative or unsigned value of the mode.
      if (width < 32) {
        // In an 8-bit mode high covers bits 7 and up. The value -1 has them all set and is kept.
        // 0xFFFFFF05 lacks bit 7, so it is cut to 5, and 0x80 stays 128.
        uint32_t high = ~uint32_t(0) << (width - 1);
        if ((value & high) != high) value &= mode_mask_of_bits(width);
      }
      return gen_rtx_CONST_INT(VOID, int32_t(value));
    }

    default:
      simplify_abort(500, "simplify_ternary_operation");
  }
}

// =====================================================================
// Subregs.

rtx simplify_subreg(machine_mode outer, rtx op, machine_mode inner, int byte) {
  // Returns a simpler expression for the part of op that starts at the given byte, or null. The
  // inner mode is passed separately because a constant operand has none of its own.
  check_subreg_arguments(outer, op, inner, byte, 600, "simplify_subreg");
  if (outer == inner && byte == 0) return op;

  if (constant_p(op)) {
    // The general helpers for the low part and for whole words are tried first. What they decline
    // is cut out by shifting in the code below.
    if (byte == subreg_lowpart_offset(outer, inner))
      if (rtx part = try_gen_lowpart(outer, op)) return part;
    if (mode_size(outer) == 4 && mode_size(inner) > 4 && mode_class_of(outer) == MODE_INT)
      if (rtx word = constant_word(op, byte / 4, inner)) return word;

    unsigned offset = unsigned(byte) * 8;
    uint32_t value;
    bool have_value = true;
    if (code_of(op) == CONST_DOUBLE) {
      // The words of a real constant are not taken apart here. No later rule applies to a
      // constant, so it ends in null.
      if (mode_of(op) != VOID) {
        have_value = false;
      } else {
        if (mode_bitsize(outer) >= 32) return nullptr;
        // Picks the word that contains the part and makes the offset relative to it. For a 2-byte
        // part at byte 6, the offset is 48, so the high word is used with a shift of 16.
        value = uint32_t(offset < 32 ? const_double_low(op) : const_double_high(op));
        offset %= 32;
      }
    } else if (code_of(op) == CONST_INT) {
      value = uint32_t(int_value(op));
    } else {
      have_value = false;
    }
    if (have_value) {
      if (mode_class_of(outer) != MODE_INT) return nullptr;
      // Beyond the first word a const_int consists of copies of its sign. Testing this first also
      // keeps the shift below 32.
      if (offset >= 32) return int32_t(value) < 0 ? const_int_m1 : const_int_0;
      value >>= offset;
      int32_t result = int32_t(value);
      if (mode_bitsize(outer) < 32) result = mode_width_truncate(result, outer);
      return gen_rtx_CONST_INT(VOID, result);
    }
  }

  // A subreg of a subreg is one subreg, or none.
  if (code_of(op) == SUBREG) {
    rtx r = subreg_inner(op);
    machine_mode innermost = mode_of(r);
    if (outer == innermost && byte == 0 && subreg_byte(op) == 0) return r;
    // The two offsets add up to one into the innermost expression. Byte 1 of a 2-byte subreg that
    // starts at byte 2 of a 4-byte register is byte 3 of that register.
    int final_byte = byte + subreg_byte(op);
    // When the outer mode is at least as large as the innermost one, only offset 0 makes sense. A
    // smaller one must be aligned to its own size and lie inside.
    if (mode_size(outer) >= mode_size(innermost)) {
      if (final_byte != 0) return nullptr;
    } else if (final_byte < 0 || unsigned(final_byte) % mode_size(outer) != 0 ||
               unsigned(final_byte) >= mode_size(innermost)) {
      return nullptr;
    }
    if (rtx simple = simplify_subreg(outer, r, innermost, final_byte)) return simple;
    return gen_rtx_SUBREG(outer, r, final_byte);
  }

  // A subreg of a hard register is another hard register, except for the
  // registers that address the frame and the arguments.
  if (code_of(op) == REG && hard_regno_p(reg_number(op))) {
    int regno = reg_number(op);
    bool frame_register = regno == frame_pointer_regnum || regno == hard_frame_pointer_regnum;
    // The argument and stack pointers are left as subregs, and the frame registers too until
    // reload has finished without needing a frame pointer, because only then are they ordinary
    // registers.
    if (!(reg_function_value_p(op) && compare_function_value_regs) && regno != arg_pointer_regnum &&
        regno != stack_pointer_regnum && (!frame_register || (reload_done && !need_frame_pointer))) {
      // The temporary subreg exists only to compute the number of the hard register that holds the
      // part.
      int final_regno = subreg_hard_regno(gen_rtx_SUBREG(outer, op, byte), false);
      // The new register must be able to hold the outer mode. This is waived if the old register
      // could not hold the inner mode in the first place.
      if (hard_reg_mode_valid_p(final_regno, outer) || !hard_reg_mode_valid_p(regno, inner)) {
        rtx x = gen_rtx_REG(outer, final_regno);
        // Only the low part keeps the identity of the original register, so the number is carried
        // over just for that case. A shared register object is replaced by a fresh one before the
        // number is written.
        if (byte == subreg_lowpart_offset(outer, inner) && reg_original_number(x) != reg_original_number(op)) {
          // The shared registers keep their own numbers.
          if (shared_register_p(x)) x = gen_raw_REG(outer, final_regno);
          reg_original_number(x) = reg_original_number(op);
        }
        return x;
      }
    }
  }

  // A narrower reference to memory.
  if (code_of(op) == MEM && !address_depends_on_mode(mem_address(op)) &&
      (!volatile_flag(op) || !code_has_pattern_for_mode(SET, inner)) && mode_size(outer) <= mode_size(mode_of(op)))
    return offset_mem_address(op, outer, byte, false, true);

  // A part of a complex value held as its two halves.
  if (code_of(op) == CONCAT) {
    // Each half has the size of one unit. For a 16-byte complex value with 8-byte units, byte 12
    // falls in the second half at offset 4, and the request is repeated on that half.
    unsigned unit = mode_unit_size(inner);
    rtx part = unsigned(byte) < unit ? rtx_op(op, 0) : rtx_op(op, 1);
    int final_byte = int(unsigned(byte) % unit);
    if (rtx simple = simplify_subreg(outer, part, mode_of(part), final_byte)) return simple;
    return gen_rtx_SUBREG(outer, part, final_byte);
  }
  return nullptr;
}

rtx simplify_gen_subreg(machine_mode outer, rtx op, machine_mode inner, int byte) {
  // Like simplify_subreg, but falls back to building the SUBREG. It can still return null, so
  // callers must check the result.
  check_subreg_arguments(outer, op, inner, byte, 620, "simplify_gen_subreg");
  if (code_of(op) == QUEUED) return nullptr;
  if (rtx simple = simplify_subreg(outer, op, inner, byte)) return simple;
  // simplify_subreg already folds a nested subreg when the combination is valid, so one that is
  // left has no valid form. A VOID operand is a constant without a mode, which a SUBREG cannot
  // wrap.
  if (code_of(op) == SUBREG || mode_of(op) == VOID) return nullptr;
  return gen_rtx_SUBREG(outer, op, byte);
}

// =====================================================================
// Builders and walkers.

rtx simplify_gen_unary(rtx_code code, machine_mode mode, rtx op, machine_mode op_mode) {
  // Unlike the simplify functions, this returns an expression in every case: the simplified one,
  // or a plain node of the given code.
  if (rtx simple = simplify_unary_operation(code, mode, op, op_mode)) return simple;
  return gen_rtx_fmt_e(code, mode, op);
}

rtx simplify_gen_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  // The order is fixed before simplifying so that the node built at the end is canonical as well.
  if (rtx_class(code) == 'c' && swap_commutative_operands_p(op0, op1)) std::swap(op0, op1);
  if (rtx simple = simplify_binary_operation(code, mode, op0, op1)) return simple;
  // simplify_binary_operation has only accepted a combined sum that was an improvement. Here a
  // node must be built anyway, so force asks for the flattened canonical form regardless of its
  // size.
  if (code == PLUS || code == MINUS)
    if (rtx combined = combine_plus_minus_operands(code, mode, op0, op1, true)) return combined;
  return gen_rtx_fmt_ee(code, mode, op0, op1);
}

rtx simplify_gen_ternary(rtx_code code, machine_mode mode, machine_mode op0_mode, rtx op0, rtx op1, rtx op2) {
  if (rtx simple = simplify_ternary_operation(code, mode, op0_mode, op0, op1, op2)) return simple;
  return gen_rtx_fmt_eee(code, mode, op0, op1, op2);
}

// Takes two modes: the first is that of the result, the second that of the operands being
// compared.
rtx simplify_gen_relational(rtx_code code, machine_mode mode, machine_mode op_mode, rtx op0, rtx op1) {
  if (rtx simple = simplify_relational_operation(code, op_mode, op0, op1)) return simple;
  // The simplifier swaps only its own copies of the operands, so the canonical order has to be
  // made again here before the node is built.
  if (swap_commutative_operands_p(op0, op1)) {
    std::swap(op0, op1);
    code = swap_condition(code);
  }
  return gen_rtx_fmt_ee(code, mode, op0, op1);
}

// Chooses the simplifier from the class of the code and looks only at the top level; the operands
// are not simplified first. Null means that x could not be simplified.
rtx simplify_by_rtx_class(rtx x) {
  rtx_code code = code_of(x);
  machine_mode mode = mode_of(x);
  switch (rtx_class(code)) {
    case '1':
      return simplify_unary_operation(code, mode, rtx_op(x, 0), mode_of(rtx_op(x, 0)));
    case 'c':
      // This swaps the operands inside x itself, so x may come back reordered even when the result
      // is null.
      if (swap_commutative_operands_p(rtx_op(x, 0), rtx_op(x, 1))) std::swap(rtx_op(x, 0), rtx_op(x, 1));
      return simplify_binary_operation(code, mode, rtx_op(x, 0), rtx_op(x, 1));
    case '2':
      return simplify_binary_operation(code, mode, rtx_op(x, 0), rtx_op(x, 1));
    case '3':
    case 'b':
      return simplify_ternary_operation(code, mode, mode_of(rtx_op(x, 0)), rtx_op(x, 0), rtx_op(x, 1), rtx_op(x, 2));
    case '<':
      return simplify_relational_operation(code, comparison_operand_mode(x), rtx_op(x, 0), rtx_op(x, 1));
    default:
      if (code == SUBREG)
        return simplify_gen_subreg(mode, subreg_inner(x), mode_of(subreg_inner(x)), subreg_byte(x));
      return nullptr;
  }
}

// Replaces old by new_value throughout x and simplifies from the inside out. Occurrences are found
// by pointer, not by equal structure, and new_value is inserted without copying, so several places
// may share it. Operands are rebuilt through the simplify_gen functions, so x is not edited in
// place; codes of other classes are returned without looking inside.
rtx replace_and_simplify_rtx(rtx x, rtx old, rtx new_value) {
  if (x == old) return new_value;
  rtx_code code = code_of(x);
  machine_mode mode = mode_of(x);
  switch (rtx_class(code)) {
    case '1': {
      // The operand mode is read before the replacement. If a register is replaced by a constant,
      // the new operand has mode VOID, and an extension could no longer tell how wide its operand
      // was.
      machine_mode op_mode = mode_of(rtx_op(x, 0));
      return simplify_gen_unary(code, mode, replace_and_simplify_rtx(rtx_op(x, 0), old, new_value), op_mode);
    }
    case '2':
    case 'c':
      return simplify_gen_binary(code, mode, replace_and_simplify_rtx(rtx_op(x, 0), old, new_value),
                                 replace_and_simplify_rtx(rtx_op(x, 1), old, new_value));
    case '<': {
      machine_mode op_mode = comparison_operand_mode(x);
      rtx op0 = replace_and_simplify_rtx(rtx_op(x, 0), old, new_value);
      rtx op1 = replace_and_simplify_rtx(rtx_op(x, 1), old, new_value);
      // If neither original operand had a mode, the replaced ones may supply one.
      if (op_mode == VOID) op_mode = mode_of(op0) != VOID ? mode_of(op0) : mode_of(op1);
      return simplify_gen_relational(code, mode, op_mode, op0, op1);
    }
    case '3':
    case 'b': {
      machine_mode op_mode = mode_of(rtx_op(x, 0));
      rtx op0 = replace_and_simplify_rtx(rtx_op(x, 0), old, new_value);
      if (op_mode == VOID) op_mode = mode_of(op0);
      return simplify_gen_ternary(code, mode, op_mode, op0, replace_and_simplify_rtx(rtx_op(x, 1), old, new_value),
                                  replace_and_simplify_rtx(rtx_op(x, 2), old, new_value));
    }
    default:
      break;
  }
  if (code == SUBREG) {
    rtx inner = subreg_inner(x);
    // The mode of the old inner expression is passed on, as a constant put in its place has none.
    // If no subreg can be formed, x is returned as it was, so a caller cannot assume that old is
    // gone.
    rtx simple = simplify_gen_subreg(mode, replace_and_simplify_rtx(inner, old, new_value), mode_of(inner),
                                     subreg_byte(x));
    return simple ? simple : x;
  }
  // The address is exchanged without being checked for validity, so a caller that needs a valid
  // memory reference has to verify the result.
  if (code == MEM) return replace_mem_address_unchecked(x, replace_and_simplify_rtx(mem_address(x), old, new_value));
  return x;
}
