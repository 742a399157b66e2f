// The value of an integer rtl expression of at most 32 bits on given
// register values, for the combiner's tests: a rewrite must give the value
// of the expression it replaces for every register value tried.
//
// Values are unsigned bits in the expression's own mode (a VOID constant
// gives its bits as they stand).  Bits an expression leaves undefined (the
// high part of a paradoxical SUBREG, or of an operand narrower than its
// operation) take `garbage`, so that a result depending on them shows.
// Operations without a defined value (a shift count outside the mode,
// division by zero or overflow, a field outside its word, anywhere in the
// expression, both arms of a conditional included) clear `defined`; codes
// the evaluator does not know clear `known`.  A comparison used as a value
// is 1 when it holds.
#ifndef QUELM_TESTS_UNIT_OPT_COMBINE_EVAL_H
#define QUELM_TESTS_UNIT_OPT_COMBINE_EVAL_H

#include <algorithm>
#include <cstdint>

#include "rtl/rtl.h"

namespace combine_test {

struct value_evaluator {
  static constexpr int register_count = 16;
  int first_reg = 58;  // regs[0] is this register's value
  uint32_t regs[register_count] = {};
  uint32_t garbage = 0;
  bool known = true;
  bool defined = true;

  bool ok() const { return known && defined; }
  void reset() { known = defined = true; }

  static uint32_t sext(uint32_t v, unsigned bits) {
    if (bits == 0 || bits >= 32) return v;
    uint32_t sign = uint32_t(1) << (bits - 1);
    v &= (sign << 1) - 1;
    return (v ^ sign) - sign;
  }
  static uint32_t mask_of(machine_mode m) { return m == VOID ? 0xffffffffu : mode_mask(m); }
  static bool evaluable_mode(machine_mode m) {
    return m == VOID || (int_or_partial_mode_p(m) && mode_bitsize(m) <= 32);
  }

  uint32_t unknown() {
    known = false;
    return 0;
  }
  uint32_t undefined() {
    defined = false;
    return 0;
  }

  // x as an operand of an operation in mode: widened with garbage when x
  // is narrower.
  uint32_t operand(rtx x, machine_mode mode) {
    uint32_t v = value(x);
    machine_mode xm = mode_of(x);
    if (xm != VOID && mode_bitsize(xm) < mode_bitsize(mode)) v = (v & mode_mask(xm)) | (garbage & ~mode_mask(xm));
    return v & mask_of(mode);
  }

  // The mode a comparison's operands are compared in.
  static machine_mode compared_mode(rtx x) {
    machine_mode m = mode_of(rtx_op(x, 0));
    if (m == VOID) m = mode_of(rtx_op(x, 1));
    return m == VOID ? SI : m;
  }
  bool holds(rtx x) {
    machine_mode m = compared_mode(x);
    if (!evaluable_mode(m)) return unknown();
    uint32_t a = operand(rtx_op(x, 0), m), b = operand(rtx_op(x, 1), m);
    unsigned w = mode_bitsize(m);
    int32_t sa = int32_t(sext(a, w)), sb = int32_t(sext(b, w));
    switch (code_of(x)) {
      case EQ: return a == b;
      case NE: return a != b;
      case LT: return sa < sb;
      case LE: return sa <= sb;
      case GT: return sa > sb;
      case GE: return sa >= sb;
      case LTU: return a < b;
      case LEU: return a <= b;
      case GTU: return a > b;
      case GEU: return a >= b;
      default: return unknown();
    }
  }

  // A shift count or field position: its value, which must lie in
  // [0, limit).
  int count(rtx x, unsigned limit) {
    uint32_t c = code_of(x) == CONST_INT ? uint32_t(int_value(x)) : value(x) & mask_of(mode_of(x));
    if (c >= limit) {
      defined = false;
      return 0;
    }
    return int(c);
  }

  uint32_t value(rtx x) {
    rtx_code code = code_of(x);
    machine_mode m = mode_of(x);
    if (code == CONST_INT) return uint32_t(int_value(x));
    if (rtx_class(code) == '<') {
      bool truth = holds(x);
      return m == VOID ? truth : truth & mask_of(m);
    }
    if (!evaluable_mode(m) || m == VOID) return unknown();
    uint32_t mask = mode_mask(m);
    unsigned w = mode_bitsize(m);
    auto a = [&] { return operand(rtx_op(x, 0), m); };
    auto b = [&] { return operand(rtx_op(x, 1), m); };
    uint32_t r;
    switch (code) {
      case REG: {
        int n = reg_number(x) - first_reg;
        if (n < 0 || n >= register_count) return unknown();
        r = regs[n];
        break;
      }
      case SUBREG: {
        rtx inner = subreg_inner(x);
        machine_mode im = mode_of(inner);
        if (!evaluable_mode(im)) return unknown();
        if (im == VOID) {
          // The low part of a constant, which has every width.
          if (subreg_byte(x) != 0) return unknown();
          r = value(inner);
        } else if (mode_size(m) > mode_size(im)) {
          if (subreg_byte(x) != 0) return unknown();
          r = operand(inner, m);
        } else {
          r = value(inner) >> (8 * subreg_byte(x));
        }
        break;
      }
      case TRUNCATE: r = value(rtx_op(x, 0)); break;
      case ZERO_EXTEND:
      case SIGN_EXTEND: {
        machine_mode om = mode_of(rtx_op(x, 0));
        if (om == VOID || !evaluable_mode(om)) return unknown();
        uint32_t v = value(rtx_op(x, 0)) & mode_mask(om);
        r = code == SIGN_EXTEND ? sext(v, mode_bitsize(om)) : v;
        break;
      }
      case ZERO_EXTRACT:
      case SIGN_EXTRACT: {
        rtx inner = rtx_op(x, 0);
        machine_mode im = mode_of(inner) == VOID ? m : mode_of(inner);
        if (!evaluable_mode(im)) return unknown();
        unsigned iw = mode_bitsize(im);
        int len = count(rtx_op(x, 1), iw + 1), pos = count(rtx_op(x, 2), iw);
        if (len == 0 || unsigned(pos + len) > iw) return undefined();
        uint32_t field = (value(inner) >> pos) & mode_mask_of_bits(unsigned(len));
        r = code == SIGN_EXTRACT ? sext(field, unsigned(len)) : field;
        break;
      }
      case PLUS: r = a() + b(); break;
      case MINUS: r = a() - b(); break;
      case MULT: r = a() * b(); break;
      case AND: r = a() & b(); break;
      case IOR: r = a() | b(); break;
      case XOR: r = a() ^ b(); break;
      case NOT: r = ~a(); break;
      case NEG: r = 0u - a(); break;
      case ABS: {
        int32_t v = int32_t(sext(a(), w));
        r = v < 0 ? 0u - uint32_t(v) : uint32_t(v);
        break;
      }
      case FFS: {
        uint32_t v = a();
        r = 0;
        for (int i = 0; i < int(w); i++)
          if ((v >> i) & 1) {
            r = uint32_t(i + 1);
            break;
          }
        break;
      }
      case SMIN: case SMAX: {
        int32_t u = int32_t(sext(a(), w)), v = int32_t(sext(b(), w));
        r = uint32_t(code == SMIN ? std::min(u, v) : std::max(u, v));
        break;
      }
      case UMIN: case UMAX: {
        uint32_t u = a(), v = b();
        r = code == UMIN ? std::min(u, v) : std::max(u, v);
        break;
      }
      case UDIV: case UMOD: {
        uint32_t n = a(), d = b();
        if (!d) return undefined();
        r = code == UDIV ? n / d : n % d;
        break;
      }
      case DIV: case MOD: {
        int64_t n = int32_t(sext(a(), w)), d = int32_t(sext(b(), w));
        if (!d || (d == -1 && n == int32_t(sext(uint32_t(1) << (w - 1), w)))) return undefined();
        r = uint32_t(code == DIV ? n / d : n % d);
        break;
      }
      case ASHIFT: case LSHIFTRT: case ASHIFTRT: case ROTATE: case ROTATERT: {
        uint32_t v = a();
        int c = count(rtx_op(x, 1), w);
        if (!defined) return 0;
        if (code == ASHIFT) r = v << c;
        else if (code == LSHIFTRT) r = v >> c;
        else if (code == ASHIFTRT) r = uint32_t(int32_t(sext(v, w)) >> c);
        else if (c == 0) r = v;
        else if (code == ROTATE) r = (v << c) | (v >> (int(w) - c));
        else r = (v >> c) | (v << (int(w) - c));
        break;
      }
      case IF_THEN_ELSE: {
        // Both arms are values, as in a conditional move: an arm without a
        // value makes the whole undefined, whichever arm is taken.
        uint32_t c = value(rtx_op(x, 0)), t = operand(rtx_op(x, 1), m), f = operand(rtx_op(x, 2), m);
        r = c ? t : f;
        break;
      }
      default: return unknown();
    }
    return r & mask;
  }
};

}  // namespace combine_test

#endif
