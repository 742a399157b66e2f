// The instruction combiner.
//
// Before: life analysis has built the log links and register notes of
// the chain (each insn's links point to the earlier insns of its block
// whose stores it reads), and the register statistics are current.
// After: insns linked by data flow are merged, two or three at a time,
// wherever the merged pattern is recognised; the notes, links, register
// statistics and death information describe the new chain (blocks whose
// deaths could not be placed locally are refreshed at the end); no-op
// moves are gone.
//
// The file is in sections, in the order the pass uses them:
//   - shared state;
//   - the undo buffer, the pass and the combination attempts;
//   - substitution and simplification of combined patterns;
//   - extractions, compound operations and masking;
//   - known bits, sign-bit copies and register value records;
//   - constant shifts and comparison canonicalisation;
//   - notes, log links and deaths after a combination;
//   - split points of unrecognised combinations.
// Every change to existing rtx during an attempt goes through do_SUBST,
// so that a failed attempt leaves the chain as it was.

#include "opt/combine.h"

#include <cstdint>

#include "regalloc/regclass.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"

// =====================================================================
// Shared state.  Everything here lives for one combine_pass call; the
// per-register tables are null outside it, and every question about a
// register then answers "nothing known".

namespace combine_state {

// One register's last stored value (see the known-bits section).
struct reg_value_record {
  rtx setter;            // the last insn that stored the register
  rtx value;             // what it stored, or null when not recorded
  rtx last_death;        // the last insn with a REG_DEAD note for it
  uint32_t value_nonzero;
  int value_epoch;       // label_epoch of the store
  int table_epoch;       // label_epoch at which a recorded value last read it
  machine_mode value_mode;
  unsigned char value_sign_copies;
  unsigned char invalid;
};

int *cuid_of_uid;            // indexed by uid up to max_cuid_uid
int max_cuid_uid;
int combine_register_count;  // the register count given to the pass
int combine_block_index = -1;
int label_epoch;
rtx substitution_insn;
int value_horizon_cuid;
hard_reg_set new_pattern_hard_regs;
int call_horizon_cuid;
int memory_store_cuid;
int reg_bits_valid;
rtx earliest_relinked_insn;
rtx cc_user_insn;
rtx detached_set_insn;
int subst_occurrences;       // occurrences inserted by one subst walk
uint32_t *reg_known_nonzero;          // per register, whole function
unsigned char *reg_known_sign_copies;  // per register, whole function
reg_value_record *reg_values;          // per register, the last values

}  // namespace combine_state
using namespace combine_state;

// =====================================================================
// The undo buffer, the pass and the combination attempts.

int combine_pass(rtx, int) { return 0; }
void print_combine_totals(FILE *) {}

// =====================================================================
// Substitution and simplification of combined patterns.

// This section's own services (the file's shared includes are at the top).
#include <utility>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/explow.h"
#include "expand/optabs.h"
#include "rtl/jump.h"
#include "rtl/simplify-rtx.h"
#include "target-i386/i386-predicates.h"

// Every rewrite below keeps the value of the expression exactly, for every
// value of its operands; where the conditions of a rewrite cannot be
// checked, the expression is left as it is.  A refusal, (clobber
// (const_int 0)), is passed upwards untouched.

namespace {

bool is_refusal(rtx x) { return x && code_of(x) == CLOBBER && rtx_op(x, 0) == const_int_0; }

rtx make_refusal(machine_mode mode) { return gen_rtx(CLOBBER, mode, const_int_0); }

// An rtx of the object class, or a subreg of one.
bool object_operand_p(rtx x) {
  if (code_of(x) == SUBREG) x = subreg_inner(x);
  return rtx_class_of(x) == 'o';
}

bool is_comparison_rtx(rtx x) { return rtx_class_of(x) == '<'; }

bool has_side_effects(rtx x) { return rtx_has_side_effects_p(x); }

// The bit number of a power of two, else -1.
int power_of_two_bit(uint32_t value) {
  if (value == 0 || (value & (value - 1)) != 0) return -1;
  int n = 0;
  while (!(value & 1)) value >>= 1, n++;
  return n;
}

bool int_class_mode_p(machine_mode mode) { return mode_class_of(mode) == MODE_INT; }

bool any_int_class_mode_p(machine_mode mode) {
  mode_class c = mode_class_of(mode);
  return c == MODE_INT || c == MODE_PARTIAL_INT || c == MODE_COMPLEX_INT || c == MODE_VECTOR_INT;
}

// Whether floating-point operations of the mode may be reordered.
bool float_reassociation_ok_p(machine_mode mode) { return !float_mode_p(mode) || unsafe_math_flag; }

// A mode whose values fit the 32-bit masks of the known-bits records.
bool word_sized_mode_p(machine_mode mode) { return mode_bitsize(mode) > 0 && mode_bitsize(mode) <= 32; }

bool is_from_occurrence(rtx x, rtx from) {
  return x == from || (code_of(x) == REG && code_of(from) == REG && reg_number(x) == reg_number(from) &&
                       mode_of(x) == mode_of(from));
}

// The replacement for one occurrence of `from`: a fresh copy after the
// first one when copies are asked for.
rtx replacement_occurrence(rtx to, bool unique_copy) {
  rtx result = unique_copy && subst_occurrences > 0 ? copy_rtx(to) : to;
  subst_occurrences++;
  return result;
}

rtx gen_unary_in_mode(rtx_code code, machine_mode mode, rtx op) { return simplify_gen_unary(code, mode, op, mode); }

[[noreturn]] void combine_simplify_abort(int line, const char *function) {
  report_internal_abort("combine.c", line, function);
}

}  // namespace

// Substitution walks x once, replacing `from` by `to` and simplifying every
// expression on the way back up, innermost first.  Destinations are walked
// with in_dest set, so that a register being stored is not replaced by a
// value; a register of `from`'s number in another mode makes the
// combination fail, since the value cannot be reinterpreted.
rtx subst(rtx x, rtx from, rtx to, bool in_dest, bool unique_copy) {
  if (!in_dest && is_from_occurrence(x, from)) return replacement_occurrence(to, unique_copy);
  if (!in_dest && code_of(x) == REG && code_of(from) == REG && reg_number(x) == reg_number(from))
    return make_refusal(mode_of(x));

  rtx_code code = code_of(x);
  if (rtx_class(code) == 'o' && code != MEM && code != LO_SUM) return x;
  if (x == to || (code_of(x) == REG && code_of(to) == REG && reg_number(x) == reg_number(to) &&
                  mode_of(x) == mode_of(to)))
    return x;

  machine_mode op0_mode = VOID;

  if (code == PARALLEL && code_of(rtx_vec_elt(x, 0, 0)) == SET &&
      code_of(set_src(rtx_vec_elt(x, 0, 0))) == ASM_OPERANDS) {
    // An asm with several outputs: its inputs appear only in the first
    // element, the other elements merely name outputs.
    rtx first = subst(rtx_vec_elt(x, 0, 0), from, to, false, unique_copy);
    if (is_refusal(first)) return first;
    do_SUBST(&rtx_vec_elt(x, 0, 0), first);
    for (int i = rtx_vec_len(x, 0) - 1; i > 0; i--) {
      rtx element = rtx_vec_elt(x, 0, i);
      rtx dest = rtx_op(element, 0);
      if (code_of(dest) == REG || code_of(dest) == PC || code_of(dest) == CC0) continue;
      rtx replaced = subst(dest, from, to, false, unique_copy);
      if (is_refusal(replaced)) return replaced;
      do_SUBST(&rtx_op(element, 0), replaced);
    }
  } else {
    const char *format = rtx_format(code);
    int length = rtx_length(code);
    int start = 0;
    if (code == SET) {
      rtx_code dest_code = code_of(set_dest(x));
      if (dest_code == PC || dest_code == REG || dest_code == CC0) start = 1;
    }
    if (length > 0 && format[0] == 'e' && rtx_op(x, 0)) op0_mode = mode_of(rtx_op(x, 0));
    bool partial_dest = code == SUBREG || code == STRICT_LOW_PART || code == ZERO_EXTRACT;

    for (int i = start; i < length; i++) {
      if (format[i] == 'E') {
        if (!rtx_vec(x, i)) continue;
        for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) {
          rtx element = rtx_vec_elt(x, i, j);
          rtx replaced;
          if (is_from_occurrence(element, from)) {
            replaced = replacement_occurrence(to, unique_copy);
          } else {
            replaced = subst(element, from, to, false, unique_copy);
            if (is_refusal(replaced)) return replaced;
          }
          if (replaced != element) do_SUBST(&rtx_vec_elt(x, i, j), replaced);
        }
        continue;
      }
      if (format[i] != 'e' || !rtx_op(x, i)) continue;
      rtx op = rtx_op(x, i);
      if (in_dest && i == 0 && partial_dest && code_of(op) == REG) continue;
      rtx replaced;
      if (is_from_occurrence(op, from)) {
        // A subreg whose mode cannot live in its register's mode would be
        // reloaded through memory; only another subreg may absorb it.
        if (code_of(to) == SUBREG && !modes_tieable_p(mode_of(to), mode_of(subreg_inner(to))) &&
            !(code == SUBREG && modes_tieable_p(mode_of(x), mode_of(subreg_inner(to)))))
          return make_refusal(VOID);
        replaced = replacement_occurrence(to, unique_copy);
      } else {
        bool dest = (code == SET && i == 0) || (in_dest && partial_dest && i == 0);
        replaced = subst(op, from, to, dest, unique_copy);
      }
      if (is_refusal(replaced)) return replaced;
      if (code_of(replaced) == CONST_INT && code == SUBREG) {
        rtx folded = simplify_subreg(mode_of(x), replaced, mode_of(op), subreg_byte(x));
        x = folded ? folded : make_refusal(mode_of(x));
        break;
      }
      if (code_of(replaced) == CONST_INT && code == ZERO_EXTEND) {
        rtx folded = simplify_unary_operation(ZERO_EXTEND, mode_of(x), replaced, mode_of(op));
        if (!folded) combine_simplify_abort(__LINE__, "subst");
        x = folded;
        break;
      }
      if (replaced != op) do_SUBST(&rtx_op(x, i), replaced);
    }
  }

  for (int round = 0; round < 4; round++) {
    rtx_code before = code_of(x);
    if (before == CLOBBER || before == CONST_INT || before == REG) break;
    x = combine_simplify_rtx(x, op0_mode, round == 3, in_dest);
    if (code_of(x) == before) break;
    op0_mode = VOID;
  }
  return x;
}

// The per-expression simplifier.  The common steps put x into canonical
// order, fold constants, pull conditional values out of expressions whose
// operands are 0/1 or 0/-1 values, apply the distributive law and
// reassociate constants; then a rule of x's code may give a simpler form.
// Every rule returns an expression equal to x for all operand values, or x
// itself.  op0_mode is the mode x's first operand had before substitution
// (VOID when not known); `last` marks the final round of subst.
rtx combine_simplify_rtx(rtx x, machine_mode op0_mode, bool last, bool in_dest) {
  rtx_code code = code_of(x);
  machine_mode mode = mode_of(x);

  if (rtx_class(code) == 'c' && swap_commutative_operands_p(rtx_op(x, 0), rtx_op(x, 1))) {
    rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
    do_SUBST(&rtx_op(x, 0), b);
    do_SUBST(&rtx_op(x, 1), a);
  }

  // Expressions of 0/1 or 0/-1 values: when both values of x under one
  // condition are simple, x becomes a store-flag or a conditional.
  char cls = rtx_class(code);
  if (((cls == '2' || cls == 'c' || cls == '<') && !(object_operand_p(rtx_op(x, 0)) && object_operand_p(rtx_op(x, 1)))) ||
      (cls == '1' && !object_operand_p(rtx_op(x, 0)))) {
    rtx true_value = nullptr, false_value = nullptr;
    rtx cond = split_conditional_value(x, &true_value, &false_value);
    // x as its own condition, (if_then_else (ne x 0) T F), only restates x.
    if (cond && cond != x && !(cls == '<' && (is_comparison_rtx(true_value) || is_comparison_rtx(false_value)))) {
      rtx cop1 = const_int_0;
      rtx_code cond_code = canonicalize_comparison(NE, &cond, &cop1);
      if (cond_code == NE && is_comparison_rtx(cond)) return x;
      // The values may share operands with x: simplify copies of them.
      true_value = subst(copy_rtx(true_value), pc_expr, pc_expr, false, false);
      false_value = subst(copy_rtx(false_value), pc_expr, pc_expr, false, false);
      if (pred_general(true_value, VOID) && pred_general(false_value, VOID)) {
        rtx probe = gen_rtx(cond_code, VOID, cond, cop1);
        rtx_code reversed = comparison_reverse_code(probe);
        if (true_value == const_true && false_value == const_int_0)
          x = build_binary(cond_code, mode, cond, cop1);
        else if (true_value == const_int_0 && false_value == const_true && reversed)
          x = build_binary(reversed, mode, cond, cop1);
        else if (true_value == const_int_m1 && false_value == const_int_0)
          x = gen_unary_in_mode(NEG, mode, build_binary(cond_code, mode, cond, cop1));
        else if (true_value == const_int_0 && false_value == const_int_m1 && reversed)
          x = gen_unary_in_mode(NEG, mode, build_binary(reversed, mode, cond, cop1));
        else
          return gen_rtx(IF_THEN_ELSE, mode, probe, true_value, false_value);
        code = code_of(x);
        mode = mode_of(x);
        op0_mode = VOID;
      }
    }
  }

  // Constant folding.
  rtx folded = nullptr;
  switch (rtx_class(code)) {
    case '1':
      folded = simplify_unary_operation(code, mode, rtx_op(x, 0),
                                        op0_mode != VOID ? op0_mode : mode_of(rtx_op(x, 0)));
      break;
    case '<': {
      machine_mode cmp_mode = mode_of(rtx_op(x, 0));
      if (cmp_mode == VOID) cmp_mode = mode_of(rtx_op(x, 1));
      if (cmp_mode == VOID) cmp_mode = op0_mode;
      folded = simplify_relational_operation(code, cmp_mode, rtx_op(x, 0), rtx_op(x, 1));
      break;
    }
    case 'c':
    case '2':
      folded = simplify_binary_operation(code, mode, rtx_op(x, 0), rtx_op(x, 1));
      break;
    case 'b':
    case '3':
      folded = simplify_ternary_operation(code, mode, op0_mode, rtx_op(x, 0), rtx_op(x, 1), rtx_op(x, 2));
      break;
    default:
      break;
  }
  if (folded) {
    x = folded;
    code = code_of(x);
    mode = mode_of(x);
    op0_mode = VOID;
  }

  if (code == PLUS || code == MINUS || code == AND || code == IOR || code == XOR) {
    x = factor_common_operand(x);
    code = code_of(x);
    mode = mode_of(x);
  }

  // (code (code A B) C): fold B with C, or A with C for a commutative code.
  switch (code) {
    case PLUS: case MINUS: case MULT: case DIV: case AND: case IOR: case XOR:
    case SMAX: case SMIN: case UMAX: case UMIN: {
      bool ok = (any_int_class_mode_p(mode) && code != DIV) || (float_mode_p(mode) && unsafe_math_flag);
      if (!ok || code_of(rtx_op(x, 0)) != code) break;
      rtx inner = rtx_op(x, 0);
      rtx a = rtx_op(inner, 0), b = rtx_op(inner, 1), c = rtx_op(x, 1);
      rtx_code fold_code = code == MINUS ? PLUS : code == DIV ? MULT : code;
      bool commutative = rtx_class(code) == 'c';
      rtx f = constant_p(b) && commutative ? simplify_binary_operation(fold_code, mode, c, b)
                                           : simplify_binary_operation(fold_code, mode, b, c);
      if (f) return build_binary(code, mode, a, f);
      if (commutative) {
        rtx g = simplify_binary_operation(code, mode, a, c);
        if (g) return build_binary(code, mode, b, g);
      }
      break;
    }
    default:
      break;
  }

  unsigned bits = mode_bitsize(mode);
  rtx op0 = rtx_length(code) > 0 && rtx_format(code)[0] == 'e' ? rtx_op(x, 0) : nullptr;
  rtx op1 = rtx_length(code) > 1 && rtx_format(code)[1] == 'e' ? rtx_op(x, 1) : nullptr;

  switch (code) {
    case SET:
      return simplify_assignment(x);

    case CONST:
      if (code_of(op0) == CONST) return op0;
      return x;

    case SUBREG: {
      if (op0_mode == VOID) op0_mode = mode_of(op0);
      if (constant_p(op0) && subreg_byte(x) == subreg_lowpart_offset(mode, op0_mode))
        return combine_lowpart(mode, op0);
      if (mode_class_of(mode_of(op0)) == MODE_CC) return x;
      if (rtx simplified = simplify_subreg(mode, op0, op0_mode, subreg_byte(x))) return simplified;
      if (code_of(op0) == MEM && (volatile_flag(op0) || address_depends_on_mode(mem_address(op0))))
        return make_refusal(mode);
      return x;
    }

    case MEM:
      do_SUBST(&mem_address(x), form_compound_operation(mem_address(x), MEM));
      return x;

    case IF_THEN_ELSE:
      return simplify_conditional(x);

    case PLUS: {
      rtx_code c0 = code_of(op0);
      // (plus (plus A K) B) -> (plus (plus A B) K): constants go outside.
      if (c0 == PLUS && float_reassociation_ok_p(mode)) {
        rtx k = rtx_op(op0, 1);
        rtx_code kc = code_of(k);
        if (kc == LABEL_REF || kc == SYMBOL_REF || kc == CONST_INT || kc == CONST || kc == CONST_DOUBLE)
          return build_binary(PLUS, mode, build_binary(PLUS, mode, rtx_op(op0, 0), op1), k);
      }
      // ((Y ^ K1) + K2) with K1 = -K2 = +-2^i and Y the low i+1 bits of A:
      // the sign extension of those bits.
      if (word_sized_mode_p(mode) && c0 == XOR && code_of(rtx_op(op0, 1)) == CONST_INT && code_of(op1) == CONST_INT) {
        uint32_t k1 = uint32_t(int_value(rtx_op(op0, 1))), k2 = uint32_t(int_value(op1));
        int i = power_of_two_bit(k1 & mode_mask(mode));
        if (i < 0) i = power_of_two_bit(k2 & mode_mask(mode));
        rtx y = rtx_op(op0, 0);
        if (i >= 0 && unsigned(i) < bits && ((k1 + k2) & mode_mask(mode)) == 0) {
          uint32_t low_mask = mode_mask_of_bits(unsigned(i) + 1);
          rtx varop = nullptr;
          if (code_of(y) == AND && code_of(rtx_op(y, 1)) == CONST_INT &&
              (uint32_t(int_value(rtx_op(y, 1))) & mode_mask(mode)) == low_mask)
            varop = rtx_op(y, 0);
          else if (code_of(y) == ZERO_EXTEND && mode_bitsize(mode_of(rtx_op(y, 0))) == unsigned(i) + 1)
            varop = y;  // the extension, so that the shifts stay in the mode
          if (varop) {
            int n = int(bits) - i - 1;
            return reduce_constant_shift(nullptr, ASHIFTRT, mode,
                                         reduce_constant_shift(nullptr, ASHIFT, mode, varop, n), n);
          }
        }
      }
      if (is_comparison_rtx(op0) && op1 == const_int_m1) {
        if (rtx reversed = build_reversed_comparison(op0, mode, rtx_op(op0, 0), rtx_op(op0, 1)))
          return gen_unary_in_mode(NEG, mode, reversed);
      }
      if (op1 == const_int_m1 && word_sized_mode_p(mode) && int_class_mode_p(mode) && code_of(op0) != REG &&
          !(code_of(op0) == SUBREG && code_of(subreg_inner(op0)) == REG) && nonzero_bits(op0, mode) == 1) {
        int n = int(bits) - 1;
        return reduce_constant_shift(
            nullptr, ASHIFTRT, mode,
            reduce_constant_shift(nullptr, ASHIFT, mode, gen_rtx(XOR, mode, op0, const_int_1), n), n);
      }
      if (word_sized_mode_p(mode) && int_class_mode_p(mode) && (nonzero_bits(op0, mode) & nonzero_bits(op1, mode)) == 0) {
        rtx ior = build_binary(IOR, mode, op0, op1);
        rtx simplified = combine_simplify_rtx(ior, mode, last, in_dest);
        if (code_of(simplified) != CLOBBER && simplified != ior) return simplified;
      }
      return x;
    }

    case MINUS:
      if (op0 == const_int_1 && is_comparison_rtx(op1)) {
        if (rtx reversed = build_reversed_comparison(op1, mode, rtx_op(op1, 0), rtx_op(op1, 1))) return reversed;
      }
      if (code_of(op1) == AND && code_of(rtx_op(op1, 1)) == CONST_INT && rtx_equal_p(rtx_op(op1, 0), op0) &&
          !has_side_effects(op0) && word_sized_mode_p(mode)) {
        uint32_t k = uint32_t(int_value(rtx_op(op1, 1)));
        if (power_of_two_bit((0u - k) & mode_mask(mode)) >= 0) return and_with_mask(nullptr, mode, op0, ~k & mode_mask(mode));
      }
      if (any_int_class_mode_p(mode) && code_of(op1) == PLUS)
        return build_binary(MINUS, mode, build_binary(MINUS, mode, op0, rtx_op(op1, 0)), rtx_op(op1, 1));
      return x;

    case NEG: {
      rtx_code c0 = code_of(op0);
      if (c0 == PLUS && rtx_op(op0, 1) == const_int_1 && !float_mode_p(mode)) return gen_unary_in_mode(NOT, mode, rtx_op(op0, 0));
      if (c0 == NOT) return rtx_add_constant(rtx_op(op0, 0), 1);
      if (c0 == MINUS && float_reassociation_ok_p(mode)) return build_binary(MINUS, mode, rtx_op(op0, 1), rtx_op(op0, 0));
      if (c0 == XOR && rtx_op(op0, 1) == const_int_1 && word_sized_mode_p(mode) && int_class_mode_p(mode) &&
          nonzero_bits(rtx_op(op0, 0), mode) == 1)
        return build_binary(PLUS, mode, rtx_op(op0, 0), const_int_m1);
      if (c0 == ASHIFT && !float_mode_p(mode)) {
        if (rtx negated = simplify_unary_operation(NEG, mode, rtx_op(op0, 0), mode))
          return build_binary(ASHIFT, mode, negated, rtx_op(op0, 1));
      }
      if (!int_class_mode_p(mode) || !word_sized_mode_p(mode)) return x;
      rtx y = expand_extension(op0);
      if (code_of(y) == ASHIFTRT && code_of(rtx_op(y, 1)) == CONST_INT && int_value(rtx_op(y, 1)) == int(bits) - 1 &&
          mode_of(y) == mode)
        return reduce_constant_shift(nullptr, LSHIFTRT, mode, rtx_op(y, 0), int(bits) - 1);
      if (code_of(y) == REG || (code_of(y) == SUBREG && code_of(subreg_inner(y)) == REG)) return x;
      int i = power_of_two_bit(nonzero_bits(y, mode));
      if (i >= 0) {
        int n = int(bits) - i - 1;
        rtx shifted = reduce_constant_shift(nullptr, ASHIFTRT, mode, reduce_constant_shift(nullptr, ASHIFT, mode, y, n), n);
        if (code_of(shifted) == ASHIFTRT && code_of(rtx_op(shifted, 0)) == ASHIFT &&
            rtx_equal_p(rtx_op(rtx_op(shifted, 0), 0), y))
          return x;
        return shifted;
      }
      return x;
    }

    case MULT:
      if (code_of(op0) == PLUS && float_reassociation_ok_p(mode) && !float_mode_p(mode) && !has_side_effects(op1)) {
        rtx expanded = factor_common_operand(build_binary(PLUS, mode, build_binary(MULT, mode, rtx_op(op0, 0), op1),
                                                          build_binary(MULT, mode, rtx_op(op0, 1), copy_rtx(op1))));
        if (code_of(expanded) != MULT) return expanded;
      }
      if (float_mode_p(mode) && unsafe_math_flag && code_of(op0) == DIV) {
        if (rtx product = simplify_binary_operation(MULT, mode, rtx_op(op0, 0), op1))
          return gen_rtx(DIV, mode, product, rtx_op(op0, 1));
      }
      return x;

    case UDIV:
      if (code_of(op1) == CONST_INT && int_value(op1) > 0) {
        int n = power_of_two_bit(uint32_t(int_value(op1)));
        rtx_code c0 = code_of(op0);
        if (n >= 0 && (c0 == ASHIFT || c0 == LSHIFTRT || c0 == ASHIFTRT || c0 == ROTATE || c0 == ROTATERT))
          return reduce_constant_shift(nullptr, LSHIFTRT, mode, op0, n);
      }
      return x;

    case AND:
    case IOR:
    case XOR:
      return simplify_logical(x, last);

    case NOT: {
      rtx_code c0 = code_of(op0);
      if (c0 == PLUS && rtx_op(op0, 1) == const_int_m1) return gen_unary_in_mode(NEG, mode, rtx_op(op0, 0));
      if (c0 == NEG) return build_binary(PLUS, mode, rtx_op(op0, 0), const_int_m1);
      if (c0 == XOR && code_of(rtx_op(op0, 1)) == CONST_INT) {
        if (rtx complement = simplify_unary_operation(NOT, mode, rtx_op(op0, 1), mode))
          return build_binary(XOR, mode, rtx_op(op0, 0), complement);
      }
      if (c0 == ASHIFT && rtx_op(op0, 0) == const_int_1)
        return gen_rtx(ROTATE, mode, gen_int_for_mode(-2, mode), rtx_op(op0, 1));
      if (c0 == SUBREG && subreg_lowpart_p(op0) && mode_size(mode_of(subreg_inner(op0))) > mode_size(mode_of(op0)) &&
          code_of(subreg_inner(op0)) == ASHIFT && rtx_op(subreg_inner(op0), 0) == const_int_1) {
        machine_mode wide = mode_of(subreg_inner(op0));
        return combine_lowpart(mode, gen_rtx(ROTATE, wide, gen_int_for_mode(-2, wide), rtx_op(subreg_inner(op0), 1)));
      }
      if (c0 == AND || c0 == IOR) {
        rtx in1 = gen_unary_in_mode(NOT, mode, rtx_op(op0, 0));
        rtx in2 = gen_unary_in_mode(NOT, mode, rtx_op(op0, 1));
        if (code_of(in2) == NOT && code_of(in1) != NOT) std::swap(in1, in2);
        return build_binary(c0 == IOR ? AND : IOR, mode, in1, in2);
      }
      return x;
    }

    case ASHIFT:
    case ROTATE:
    case ASHIFTRT:
    case LSHIFTRT:
    case ROTATERT:
      if (code_of(op1) == CONST_INT) return reduce_constant_shift(x, code, mode, op0, int_value(op1));
      return x;

    case SIGN_EXTEND:
    case ZERO_EXTEND:
    case SIGN_EXTRACT:
    case ZERO_EXTRACT:
      if (!in_dest) return expand_extension(x);
      return x;

    case TRUNCATE: {
      if (mode_class_of(mode) == MODE_PARTIAL_INT) return x;
      if (word_sized_mode_p(mode)) {
        rtx narrowed = narrow_to_mask(op0, mode_of(op0), mode_mask(mode), nullptr, false);
        if (narrowed != op0) do_SUBST(&rtx_op(x, 0), narrowed);
        op0 = rtx_op(x, 0);
      }
      rtx_code c0 = code_of(op0);
      if ((c0 == SIGN_EXTEND || c0 == ZERO_EXTEND) && mode_of(rtx_op(op0, 0)) == mode) return rtx_op(op0, 0);
      if (c0 == ABS || c0 == NEG) {
        rtx inner = rtx_op(op0, 0);
        // The absolute value of a zero-extended value is the value itself,
        // which is not the narrow absolute value: only NEG allows both.
        if ((code_of(inner) == SIGN_EXTEND || (c0 == NEG && code_of(inner) == ZERO_EXTEND)) &&
            mode_of(rtx_op(inner, 0)) == mode)
          return gen_unary_in_mode(c0, mode, rtx_op(inner, 0));
      }
      if (c0 == SUBREG && code_of(subreg_inner(op0)) == TRUNCATE && subreg_lowpart_p(op0) &&
          mode_of(subreg_inner(op0)) == mode)
        return subreg_inner(op0);
      if (mode_of(op0) != VOID && sign_copy_count(op0, mode_of(op0)) > int(bits) &&
          !(c0 == LSHIFTRT && code_of(rtx_op(op0, 0)) == MULT))
        return combine_lowpart(mode, op0);
      if (word_sized_mode_p(mode)) {
        rtx value = is_comparison_rtx(op0) ? op0 : known_last_value(op0);
        if (value && is_comparison_rtx(value)) return combine_lowpart(mode, op0);
      }
      return x;
    }

    case FLOAT_TRUNCATE: {
      rtx_code c0 = code_of(op0);
      if (c0 == FLOAT_EXTEND && mode_of(rtx_op(op0, 0)) == mode) return rtx_op(op0, 0);
      if ((c0 == ABS || c0 == NEG) && code_of(rtx_op(op0, 0)) == FLOAT_EXTEND &&
          mode_of(rtx_op(rtx_op(op0, 0), 0)) == mode)
        return gen_unary_in_mode(c0, mode, rtx_op(rtx_op(op0, 0), 0));
      if (c0 == SUBREG && code_of(subreg_inner(op0)) == FLOAT_TRUNCATE && subreg_lowpart_p(op0) &&
          mode_of(subreg_inner(op0)) == mode)
        return subreg_inner(op0);
      return x;
    }

    case FLOAT:
      if (code_of(op0) == SIGN_EXTEND) do_SUBST(&rtx_op(x, 0), rtx_op(op0, 0));
      return x;

    case ABS:
      if (code_of(op0) == NEG) {
        do_SUBST(&rtx_op(x, 0), rtx_op(op0, 0));
        return x;
      }
      if (mode_of(op0) == VOID) return x;
      if (code_of(op0) == FFS || code_of(op0) == ABS) return op0;
      if (!int_class_mode_p(mode)) return x;
      if (word_sized_mode_p(mode) && (nonzero_bits(op0, mode) & (uint32_t(1) << (bits - 1))) == 0) return op0;
      if (sign_copy_count(op0, mode) == int(bits)) return gen_rtx(NEG, mode, op0);
      return x;

    case FFS:
      if (code_of(op0) == SIGN_EXTEND || code_of(op0) == ZERO_EXTEND) do_SUBST(&rtx_op(x, 0), rtx_op(op0, 0));
      return x;

    case VEC_SELECT: {
      if (code_of(op1) != PARALLEL) combine_simplify_abort(__LINE__, "combine_simplify_rtx");
      if (rtx_vec_len(op1, 0) != 1 || code_of(rtx_vec_elt(op1, 0, 0)) != CONST_INT || code_of(op0) != VEC_CONCAT)
        return x;
      int64_t offset = int64_t(int_value(rtx_vec_elt(op1, 0, 0))) * mode_size(mode);
      rtx vec = op0;
      while (true) {
        if (mode_of(vec) == mode) return offset == 0 ? vec : x;
        if (code_of(vec) != VEC_CONCAT) return x;
        int64_t size = mode_size(mode_of(rtx_op(vec, 0)));
        if (size == 0) return x;
        if (offset < size) {
          vec = rtx_op(vec, 0);
        } else {
          offset -= size;
          vec = rtx_op(vec, 1);
        }
      }
    }

    default:
      break;
  }

  if (rtx_class(code) == '<') {
    // A condition-code register is only meaningful to its users.
    if (mode_class_of(mode_of(op0)) == MODE_CC && code_of(op0) != COMPARE) return x;
    rtx a = op0, b = op1;
    if (code_of(op0) == COMPARE) {
      if (op1 != const_int_0) return x;
      a = rtx_op(op0, 0);
      b = rtx_op(op0, 1);
    }
    rtx_code new_code = canonicalize_comparison(code, &a, &b);
    if (int_class_mode_p(mode) && b == const_int_0 && mode_of(a) == mode && word_sized_mode_p(mode)) {
      uint32_t nonzero = nonzero_bits(a, mode);
      bool all_sign = sign_copy_count(a, mode) == int(bits);
      if (new_code == NE && nonzero == 1) return combine_lowpart(mode, expand_extension(a));
      if (new_code == NE && all_sign) return gen_unary_in_mode(NEG, mode, combine_lowpart(mode, expand_extension(a)));
      if (new_code == EQ && nonzero == 1)
        return build_binary(XOR, mode, combine_lowpart(mode, expand_extension(a)), const_int_1);
      if (new_code == EQ && all_sign)
        return build_binary(PLUS, mode, combine_lowpart(mode, expand_extension(a)), const_int_1);
      int i = power_of_two_bit(nonzero);
      if (new_code == NE && bits == 1 && i >= 0) {
        rtx shifted = reduce_constant_shift(nullptr, ASHIFT, mode, expand_extension(a), int(bits) - i - 1);
        if (code_of(shifted) == AND && rtx_op(shifted, 1) == const_true) return rtx_op(shifted, 0);
        return shifted;
      }
    }
    if (new_code != code) return gen_rtx(new_code, mode, a, b);
    if (a != op0) do_SUBST(&rtx_op(x, 0), a);
    if (b != op1) do_SUBST(&rtx_op(x, 1), b);
    return x;
  }
  return x;
}

// (if_then_else C T F).  Each arm is first simplified with what C tells
// about C's register in it; then the conditional is put in canonical order
// (the simpler arm second) and recognised as a store-flag value, an
// absolute value, a minimum or maximum, or an operation applied only when C
// holds.
rtx simplify_conditional(rtx x) {
  machine_mode mode = mode_of(x);
  rtx cond = rtx_op(x, 0);
  rtx true_rtx = rtx_op(x, 1), false_rtx = rtx_op(x, 2);
  bool is_comparison = is_comparison_rtx(cond);

  if (is_comparison) {
    if (true_rtx == const_true && false_rtx == const_int_0)
      return build_binary(code_of(cond), mode, rtx_op(cond, 0), rtx_op(cond, 1));
    if (true_rtx == const_int_0 && false_rtx == const_true)
      if (rtx reversed = build_reversed_comparison(cond, mode, rtx_op(cond, 0), rtx_op(cond, 1))) return reversed;
  }

  rtx_code reversed_code = is_comparison ? comparison_reverse_code(cond) : rtx_code(0);
  if (reversed_code && code_of(rtx_op(cond, 0)) == REG) {
    rtx reg = rtx_op(cond, 0);
    rtx true_val = rtx_op(cond, 1), false_val = true_val;
    rtx_code true_code = code_of(cond), false_code = reversed_code;
    int true_slot = 1, false_slot = 2;
    if (true_code == NE) {
      true_code = EQ;
      false_code = NE;
      true_slot = 2;
      false_slot = 1;
    }
    machine_mode reg_mode = mode_of(reg);
    if (true_code == EQ && true_val == const_int_0 && int_class_mode_p(reg_mode) && word_sized_mode_p(reg_mode)) {
      // Where a register of one possible nonzero bit (or of 0 and -1) is
      // not zero, its value is known.
      uint32_t nonzero = nonzero_bits(reg, reg_mode);
      if (power_of_two_bit(nonzero) >= 0) {
        false_code = EQ;
        false_val = gen_int_for_mode(int32_t(nonzero), reg_mode);
      } else if (sign_copy_count(reg, reg_mode) == int(mode_bitsize(reg_mode))) {
        false_code = EQ;
        false_val = const_int_m1;
      }
    }
    rtx_code codes[2] = {true_code, false_code};
    rtx vals[2] = {true_val, false_val};
    int slots[2] = {true_slot, false_slot};
    for (int k = 0; k < 2; k++) {
      rtx arm = rtx_op(x, slots[k]);
      if (!rtx_mentioned_in_p(reg, arm)) continue;
      rtx known = assume_condition(copy_rtx(arm), codes[k], reg, vals[k]);
      do_SUBST(&rtx_op(x, slots[k]), subst(known, pc_expr, pc_expr, false, false));
    }
    true_rtx = rtx_op(x, 1);
    false_rtx = rtx_op(x, 2);
  }

  if (reversed_code &&
      (true_rtx == pc_expr || (constant_p(true_rtx) && code_of(false_rtx) != CONST_INT && false_rtx != pc_expr) ||
       true_rtx == const_int_0 || (object_operand_p(true_rtx) && !object_operand_p(false_rtx)) ||
       rtx_mentioned_in_p(true_rtx, false_rtx) || rtx_equal_p(false_rtx, rtx_op(cond, 0)))) {
    rtx reversed = build_reversed_comparison(cond, mode_of(cond), rtx_op(cond, 0), rtx_op(cond, 1));
    if (reversed) {
      do_SUBST(&rtx_op(x, 0), reversed);
      do_SUBST(&rtx_op(x, 1), false_rtx);
      do_SUBST(&rtx_op(x, 2), true_rtx);
      std::swap(true_rtx, false_rtx);
      cond = reversed;
      is_comparison = is_comparison_rtx(cond);
    }
  }

  if (rtx_equal_p(true_rtx, false_rtx) && !has_side_effects(cond)) return true_rtx;

  if (!is_comparison) return x;
  rtx_code code = code_of(cond);
  rtx c0 = rtx_op(cond, 0), c1 = rtx_op(cond, 1);

  if (float_reassociation_ok_p(mode) && !has_side_effects(cond)) {
    if (code == EQ && rtx_equal_p(c0, false_rtx) && rtx_equal_p(c1, true_rtx)) return false_rtx;
    if (code == NE && rtx_equal_p(c0, true_rtx) && rtx_equal_p(c1, false_rtx)) return true_rtx;
  }

  // (if_then_else (ge A 0) A (neg A)) is (abs A).  The reversal above
  // turns that very form into (if_then_else (lt A 0) (neg A) A) (A is an
  // object, its negation is not), so both layouts are recognised.
  if (int_class_mode_p(mode) && c1 == const_int_0) {
    rtx value = nullptr;
    rtx_code value_code = code;
    if (code_of(false_rtx) == NEG && rtx_equal_p(rtx_op(false_rtx, 0), true_rtx) && rtx_equal_p(c0, true_rtx)) {
      value = true_rtx;
    } else if (code_of(true_rtx) == NEG && rtx_equal_p(rtx_op(true_rtx, 0), false_rtx) && rtx_equal_p(c0, false_rtx)) {
      value = false_rtx;
      value_code = reverse_condition(code);
    }
    if (value && !has_side_effects(value)) {
      switch (value_code) {
        case GT:
        case GE:
          return gen_unary_in_mode(ABS, mode, value);
        case LT:
        case LE:
          return gen_unary_in_mode(NEG, mode, gen_unary_in_mode(ABS, mode, value));
        default:
          break;
      }
    }
  }

  if (float_reassociation_ok_p(mode) && rtx_equal_p(c0, true_rtx) && rtx_equal_p(c1, false_rtx) && !has_side_effects(cond)) {
    rtx_code minmax = UNKNOWN;
    switch (code) {
      case GE: case GT: minmax = SMAX; break;
      case LE: case LT: minmax = SMIN; break;
      case GEU: case GTU: minmax = UMAX; break;
      case LEU: case LTU: minmax = UMIN; break;
      default: break;
    }
    if (minmax != UNKNOWN) return build_binary(minmax, mode, true_rtx, false_rtx);
  }

  // (if_then_else C (op F K) F) is (op F (mult C K)): op with K applied by
  // 1 or by 0, and 0 leaves F unchanged for every op taken here.
  if (int_class_mode_p(mode) && !has_side_effects(x)) {
    rtx t = form_compound_operation(true_rtx, SET);
    rtx f = form_compound_operation(false_rtx, SET);
    auto op_ok = [](rtx_code c) {
      return c == PLUS || c == MINUS || c == IOR || c == XOR || c == ASHIFT || c == ASHIFTRT || c == LSHIFTRT;
    };
    auto commutative = [](rtx_code c) { return c == PLUS || c == IOR || c == XOR; };
    rtx_code op = UNKNOWN, extend = UNKNOWN;
    rtx k = nullptr;
    machine_mode m = mode;
    rtx_code tc = code_of(t);
    if (op_ok(tc) && rtx_equal_p(rtx_op(t, 0), f)) {
      op = tc, k = rtx_op(t, 1);
    } else if (op_ok(tc) && commutative(tc) && rtx_equal_p(rtx_op(t, 1), f)) {
      op = tc, k = rtx_op(t, 0);
    } else if ((tc == SIGN_EXTEND || tc == ZERO_EXTEND) && op_ok(code_of(rtx_op(t, 0))) &&
               int_class_mode_p(mode_of(rtx_op(t, 0)))) {
      rtx inner = rtx_op(t, 0);
      m = mode_of(inner);
      auto low_of_f = [&](rtx s) {
        return code_of(s) == SUBREG && subreg_lowpart_p(s) && rtx_equal_p(subreg_inner(s), f);
      };
      bool fits;
      if (tc == SIGN_EXTEND)
        fits = sign_copy_count(f, mode) > int(mode_bitsize(mode)) - int(mode_bitsize(m));
      else
        fits = word_sized_mode_p(mode) && (nonzero_bits(f, mode) & ~mode_mask(m)) == 0;
      if (fits && low_of_f(rtx_op(inner, 0))) {
        op = code_of(inner), k = rtx_op(inner, 1), extend = tc;
      } else if (fits && commutative(code_of(inner)) && low_of_f(rtx_op(inner, 1))) {
        op = code_of(inner), k = rtx_op(inner, 0), extend = tc;
      }
    }
    if (op != UNKNOWN && !has_side_effects(k)) {
      rtx flag = subst(build_binary(code, m, c0, c1), pc_expr, pc_expr, false, false);
      rtx amount = subst(build_binary(MULT, m, flag, k), pc_expr, pc_expr, false, false);
      rtx base = subst(combine_lowpart(m, f), pc_expr, pc_expr, false, false);
      if (is_refusal(base) || is_refusal(amount)) return x;
      rtx result = build_binary(op, m, base, amount);
      if (extend != UNKNOWN) result = simplify_gen_unary(extend, mode, result, m);
      return result;
    }
  }

  // (if_then_else (ne A 0) K 0): A shifted to K's bit when A is 0 or 1, or
  // 0 or -1 with -K the power of two.
  if (code == NE && c1 == const_int_0 && false_rtx == const_int_0 && code_of(true_rtx) == CONST_INT &&
      int_class_mode_p(mode_of(c0)) && word_sized_mode_p(mode_of(c0)) && int_class_mode_p(mode) &&
      mode_bitsize(mode) <= mode_bitsize(mode_of(c0))) {
    machine_mode am = mode_of(c0);
    uint32_t kv = uint32_t(int_value(true_rtx)) & mode_mask(mode);
    int i = -1;
    if (nonzero_bits(c0, am) == 1)
      i = power_of_two_bit(kv);
    else if (sign_copy_count(c0, am) == int(mode_bitsize(am)))
      i = power_of_two_bit((0u - kv) & mode_mask(mode));
    if (i >= 0) {
      rtx low = combine_lowpart(mode, c0);
      if (is_refusal(low)) return x;
      return build_binary(ASHIFT, mode, low, int_rtx(i));
    }
  }
  return x;
}

namespace {

// The user of a condition-code register set by a COMPARE: its comparison
// is put in canonical form and the register gets the mode the target uses
// for it.  False when the register's mode would have to change and cannot.
bool canonicalize_cc_user(rtx x, rtx *op0, rtx *op1, machine_mode *cc_mode, bool *applied) {
  *applied = false;
  rtx dest = set_dest(x);
  if (code_of(dest) != REG || !substitution_insn) return true;
  rtx user = nullptr;
  rtx *use = find_single_use_of_reg(dest, substitution_insn, &user);
  if (!use || !is_comparison_rtx(*use) || !rtx_equal_p(rtx_op(*use, 0), dest)) return true;
  if (cc_user_insn && user != cc_user_insn) return true;
  *applied = true;

  rtx_code old_code = code_of(*use);
  rtx_code new_code = canonicalize_comparison(old_code, op0, op1);
  machine_mode new_mode = ix86_cc_mode(new_code, *op0, *op1);
  machine_mode old_mode = mode_of(dest);
  if (new_mode != old_mode) {
    int regno = reg_number(dest);
    bool single_pseudo = false;
    if (!hard_regno_p(regno)) {
      const reg_info_record &info = reg_info_or_empty(regno);
      single_pseudo = info.set_count == 1 && !reg_user_var_p(dest) && current_emit_status &&
                      regno < current_emit_status->reg_array_length;
    }
    // A compare in one mode stored into a register of another would not
    // describe the flags its user reads.
    if (!hard_regno_p(regno) && !single_pseudo) return false;
    rtx new_dest = gen_rtx_REG(new_mode, regno);
    if (single_pseudo) do_SUBST(&current_emit_status->reg_rtx[regno], new_dest);
    do_SUBST(&set_dest(x), new_dest);
    do_SUBST(&rtx_op(*use, 0), new_dest);
    dest = new_dest;
  }
  if (new_code != old_code) {
    do_SUBST(use, gen_rtx(new_code, mode_of(*use), dest, const_int_0));
    bool flipped = (old_code == NE && new_code == EQ) || (old_code == EQ && new_code == NE);
    machine_mode op_mode = mode_of(*op0);
    uint32_t nonzero = 0;
    if (flipped && new_mode == old_mode && *op1 == const_int_0 && word_sized_mode_p(op_mode) &&
        int_class_mode_p(op_mode) && power_of_two_bit(nonzero = nonzero_bits(*op0, op_mode)) >= 0) {
      rtx pattern = insn_pattern(user), notes = nullptr;
      if (recognize_combined(&pattern, user, &notes) < 0 && !asm_operands_valid(pattern)) {
        // The flipped test is not an insn: keep the old test of the
        // single possible bit flipped instead.
        do_SUBST(use, gen_rtx(old_code, mode_of(*use), dest, const_int_0));
        user = nullptr;
        *op0 = build_binary(XOR, op_mode, *op0, gen_int_for_mode(int32_t(nonzero), op_mode));
      }
    }
  }
  cc_user_insn = user;
  *cc_mode = new_mode;
  return true;
}

}  // namespace

// (set D S): the source is narrowed to the bits the destination keeps, a
// compare is given the condition-code mode its user needs, and the set is
// put in the forms the target's patterns describe.
rtx simplify_assignment(rtx x) {
  rtx src = set_src(x), dest = set_dest(x);
  machine_mode mode = mode_of(src) != VOID ? mode_of(src) : mode_of(dest);

  if (dest == pc_expr && code_of(src) == RETURN) return src;

  // Only where the 32-bit mask covers every bit of the mode: in a wider
  // mode it would leave the high word free.
  if (int_class_mode_p(mode) && word_sized_mode_p(mode)) {
    rtx narrowed = narrow_to_mask(src, mode, 0xffffffffu, nullptr, false);
    if (narrowed != src) do_SUBST(&set_src(x), narrowed);
    src = set_src(x);
  }

  bool cc_done = false;
  if (code_of(src) == COMPARE) {
    rtx op0 = rtx_op(src, 0), op1 = rtx_op(src, 1);
    machine_mode cc_mode = mode_of(src);
    if (!canonicalize_cc_user(x, &op0, &op1, &cc_mode, &cc_done)) return make_refusal(VOID);
    if (cc_done && (mode_of(src) != cc_mode || op0 != rtx_op(src, 0) || op1 != rtx_op(src, 1)))
      do_SUBST(&set_src(x), gen_rtx(COMPARE, cc_mode, op0, op1));
    src = set_src(x);
    dest = set_dest(x);
  }
  if (!cc_done) {
    rtx compound = form_compound_operation(src, SET);
    if (compound != src) do_SUBST(&set_src(x), compound);
    src = set_src(x);
  }

  // (set D (subreg:m X)): the operation in X's mode stored into D's low
  // part, when m is narrower and both fill the same words.
  if (code_of(src) == SUBREG && subreg_lowpart_p(src) && !object_operand_p(subreg_inner(src)) &&
      (code_of(dest) == REG || (code_of(dest) == SUBREG && code_of(subreg_inner(dest)) == REG))) {
    machine_mode inner_mode = mode_of(subreg_inner(src));
    unsigned inner_size = mode_size(inner_mode), outer_size = mode_size(mode_of(src));
    if (inner_size > outer_size && (inner_size + 3) / 4 == (outer_size + 3) / 4) {
      rtx wide_dest = combine_lowpart(inner_mode, dest);
      if (!is_refusal(wide_dest)) {
        do_SUBST(&set_dest(x), wide_dest);
        do_SUBST(&set_src(x), subreg_inner(src));
        src = set_src(x);
        dest = set_dest(x);
        mode = mode_of(src);
      }
    }
  }

  // A choice between two values by a 0/-1 value, without a conditional
  // move: (ior (and A P) (and (not A) Q)), a common IOR term kept outside.
  if (dest != pc_expr && code_of(src) == IF_THEN_ELSE && int_class_mode_p(mode) && mode_of(src) == mode) {
    rtx cond = rtx_op(src, 0);
    rtx_code cc = code_of(cond);
    if ((cc == NE || cc == EQ) && rtx_op(cond, 1) == const_int_0 && mode_of(rtx_op(cond, 0)) == mode &&
        !can_move_conditionally_p(mode) && sign_copy_count(rtx_op(cond, 0), mode) == int(mode_bitsize(mode)) &&
        !has_side_effects(src)) {
      rtx a = rtx_op(cond, 0);
      rtx p = cc == NE ? rtx_op(src, 1) : rtx_op(src, 2);
      rtx q = cc == NE ? rtx_op(src, 2) : rtx_op(src, 1);
      rtx term = const_int_0;
      if (code_of(p) == IOR && rtx_equal_p(rtx_op(p, 0), q)) {
        term = q, p = rtx_op(p, 1), q = const_int_0;
      } else if (code_of(p) == IOR && rtx_equal_p(rtx_op(p, 1), q)) {
        term = q, p = rtx_op(p, 0), q = const_int_0;
      } else if (code_of(q) == IOR && rtx_equal_p(rtx_op(q, 0), p)) {
        term = p, p = const_int_0, q = rtx_op(q, 1);
      } else if (code_of(q) == IOR && rtx_equal_p(rtx_op(q, 1), p)) {
        term = p, p = const_int_0, q = rtx_op(q, 0);
      }
      rtx chosen = build_binary(IOR, mode, build_binary(IOR, mode, term, build_binary(AND, mode, a, p)),
                                build_binary(AND, mode, gen_unary_in_mode(NOT, mode, copy_rtx(a)), q));
      do_SUBST(&set_src(x), chosen);
      src = set_src(x);
    }
  }

  if (is_refusal(src)) return src;
  if (is_refusal(dest)) return dest;
  return form_field_store(x);
}

// AND, IOR and XOR of operands already simplified.  A constant mask is
// pushed into the operand (and_with_mask); terms that repeat an operand
// are cancelled; the distributive law is tried in both directions and kept
// only when it leaves a different operation; shift pairs become rotates,
// disjoint bits make XOR an IOR, and a flipped store-flag value becomes the
// reversed comparison.  Operands are duplicated (copied) only when they
// have no side effects.
rtx simplify_logical(rtx x, bool last) {
  rtx_code code = code_of(x);
  machine_mode mode = mode_of(x);
  rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
  bool narrow = word_sized_mode_p(mode) && int_class_mode_p(mode);

  switch (code) {
    case AND: {
      rtx result = x;
      if (code_of(op0) == XOR && !has_side_effects(op1)) {
        if (rtx_equal_p(rtx_op(op0, 0), op1))
          result = build_binary(AND, mode, gen_unary_in_mode(NOT, mode, rtx_op(op0, 1)), op1);
        else if (rtx_equal_p(rtx_op(op0, 1), op1))
          result = build_binary(AND, mode, gen_unary_in_mode(NOT, mode, rtx_op(op0, 0)), op1);
      } else if (code_of(op0) == NOT && code_of(rtx_op(op0, 0)) == XOR && !has_side_effects(op1)) {
        rtx inner = rtx_op(op0, 0);
        if (rtx_equal_p(rtx_op(inner, 0), op1))
          result = build_binary(AND, mode, rtx_op(inner, 1), op1);
        else if (rtx_equal_p(rtx_op(inner, 1), op1))
          result = build_binary(AND, mode, rtx_op(inner, 0), op1);
      }

      if (code_of(op1) == CONST_INT && (word_sized_mode_p(mode) || int_value(op1) > 0)) {
        result = and_with_mask(code_of(result) == AND ? result : nullptr, mode, op0, uint32_t(int_value(op1)));
        // On the last round, (ior (and A K2) K1) keeps only the bits of K2
        // that K1 does not set anyway.
        if (last && code_of(result) == IOR && code_of(rtx_op(result, 0)) == AND &&
            code_of(rtx_op(rtx_op(result, 0), 1)) == CONST_INT && code_of(rtx_op(result, 1)) == CONST_INT) {
          int32_t k2 = int_value(rtx_op(rtx_op(result, 0), 1)), k1 = int_value(rtx_op(result, 1));
          return build_binary(IOR, mode,
                              build_binary(AND, mode, rtx_op(rtx_op(result, 0), 0), gen_int_for_mode(k2 & ~k1, mode)),
                              rtx_op(result, 1));
        }
        if (code_of(result) != AND) return result;
        op0 = rtx_op(result, 0);
        op1 = rtx_op(result, 1);
      }

      if (code_of(op0) == IOR && (rtx_equal_p(op1, rtx_op(op0, 0)) || rtx_equal_p(op1, rtx_op(op0, 1))) &&
          !has_side_effects(rtx_op(op0, 0)) && !has_side_effects(rtx_op(op0, 1)))
        return op1;

      if ((code_of(op0) == IOR || code_of(op0) == XOR) && !has_side_effects(op1)) {
        rtx distributed =
            factor_common_operand(build_binary(code_of(op0), mode, build_binary(AND, mode, rtx_op(op0, 0), op1),
                                               build_binary(AND, mode, rtx_op(op0, 1), copy_rtx(op1))));
        if (code_of(distributed) != AND) return distributed;
      }
      if ((code_of(op1) == IOR || code_of(op1) == XOR) && !has_side_effects(op0))
        return factor_common_operand(build_binary(code_of(op1), mode, build_binary(AND, mode, rtx_op(op1, 0), op0),
                                                  build_binary(AND, mode, rtx_op(op1, 1), copy_rtx(op0))));

      // ~X & (Y ^ Z) is (X | Y) ^ (X | Z).
      rtx not_x = nullptr, xor_yz = nullptr;
      if (code_of(op0) == NOT && code_of(op1) == XOR) not_x = op0, xor_yz = op1;
      if (code_of(op1) == NOT && code_of(op0) == XOR) not_x = op1, xor_yz = op0;
      if (not_x && !has_side_effects(rtx_op(not_x, 0))) {
        rtx xv = rtx_op(not_x, 0);
        return factor_common_operand(build_binary(XOR, mode, build_binary(IOR, mode, xv, rtx_op(xor_yz, 0)),
                                                  build_binary(IOR, mode, copy_rtx(xv), rtx_op(xor_yz, 1))));
      }
      return result;
    }

    case IOR: {
      if (code_of(op1) == CONST_INT && narrow &&
          (nonzero_bits(op0, mode) & ~uint32_t(int_value(op1)) & mode_mask(mode)) == 0)
        return op1;
      if (code_of(op0) == AND && (rtx_equal_p(op1, rtx_op(op0, 0)) || rtx_equal_p(op1, rtx_op(op0, 1))) &&
          !has_side_effects(rtx_op(op0, 0)) && !has_side_effects(rtx_op(op0, 1)))
        return op1;
      if (code_of(op0) == AND && !has_side_effects(op1)) {
        rtx distributed =
            factor_common_operand(build_binary(AND, mode, build_binary(IOR, mode, rtx_op(op0, 0), op1),
                                               build_binary(IOR, mode, rtx_op(op0, 1), copy_rtx(op1))));
        if (code_of(distributed) != IOR) return distributed;
      }
      if (code_of(op1) == AND && !has_side_effects(op0)) {
        rtx distributed =
            factor_common_operand(build_binary(AND, mode, build_binary(IOR, mode, rtx_op(op1, 0), op0),
                                               build_binary(IOR, mode, rtx_op(op1, 1), copy_rtx(op0))));
        if (code_of(distributed) != IOR) return distributed;
      }

      // (ior (ashift A K1) (lshiftrt A K2)) with K1 + K2 the width: a rotate.
      {
        rtx left = op0, right = op1;
        if (code_of(left) == LSHIFTRT && code_of(right) == ASHIFT) std::swap(left, right);
        if (code_of(left) == ASHIFT && code_of(right) == LSHIFTRT && code_of(rtx_op(left, 1)) == CONST_INT &&
            code_of(rtx_op(right, 1)) == CONST_INT && rtx_equal_p(rtx_op(left, 0), rtx_op(right, 0)) &&
            !has_side_effects(rtx_op(left, 0))) {
          int32_t k1 = int_value(rtx_op(left, 1)), k2 = int_value(rtx_op(right, 1));
          if (k1 > 0 && k2 > 0 && int64_t(k1) + k2 == int64_t(mode_bitsize(mode)))
            return gen_rtx(ROTATE, mode, rtx_op(left, 0), rtx_op(left, 1));
        }
      }

      // (ior (ashiftrt (plus A K1) s) K3): K3 moved into the sum's constant
      // where the sum has no bits and K1 has none either.
      if (narrow && code_of(op1) == CONST_INT && code_of(op0) == ASHIFTRT && code_of(rtx_op(op0, 1)) == CONST_INT &&
          code_of(rtx_op(op0, 0)) == PLUS && code_of(rtx_op(rtx_op(op0, 0), 1)) == CONST_INT) {
        int32_t s = int_value(rtx_op(op0, 1));
        rtx sum = rtx_op(op0, 0);
        int32_t k1 = int_value(rtx_op(sum, 1)), k3 = int_value(op1);
        if (s >= 0 && s < 32 && unsigned(s) < mode_bitsize(mode)) {
          uint32_t moved = uint32_t(k3) << s;
          int32_t back = mode_width_truncate(int32_t(moved), mode) >> s;
          if (back == mode_width_truncate(k3, mode) && (moved & nonzero_bits(sum, mode) & mode_mask(mode)) == 0 &&
              (moved & uint32_t(k1) & mode_mask(mode)) == 0) {
            do_SUBST(&rtx_op(sum, 1), gen_int_for_mode(int32_t(uint32_t(k1) | moved), mode));
            return op0;
          }
        }
      }
      return x;
    }

    case XOR: {
      if (narrow && (nonzero_bits(op0, mode) & nonzero_bits(op1, mode)) == 0) return build_binary(IOR, mode, op0, op1);

      int negated = 0;
      rtx a = op0, b = op1;
      if (code_of(a) == NOT) negated++, a = rtx_op(a, 0);
      if (code_of(b) == NOT) negated++, b = rtx_op(b, 0);
      if (negated == 2) {
        do_SUBST(&rtx_op(x, 0), a);
        do_SUBST(&rtx_op(x, 1), b);
        op0 = a;
        op1 = b;
      } else if (negated == 1) {
        return gen_unary_in_mode(NOT, mode, build_binary(XOR, mode, a, b));
      }

      if (code_of(op0) == AND && !has_side_effects(op1)) {
        if (rtx_equal_p(rtx_op(op0, 1), op1)) return build_binary(AND, mode, gen_unary_in_mode(NOT, mode, rtx_op(op0, 0)), op1);
        if (rtx_equal_p(rtx_op(op0, 0), op1)) return build_binary(AND, mode, gen_unary_in_mode(NOT, mode, rtx_op(op0, 1)), op1);
      }

      if (op1 == const_true && is_comparison_rtx(op0)) {
        if (rtx reversed = build_reversed_comparison(op0, mode, rtx_op(op0, 0), rtx_op(op0, 1))) return reversed;
      }
      if (op1 == const_int_1 && code_of(op0) == LSHIFTRT && code_of(rtx_op(op0, 1)) == CONST_INT &&
          int_value(rtx_op(op0, 1)) == int(mode_bitsize(mode)) - 1 && int_class_mode_p(mode))
        return build_binary(GE, mode, rtx_op(op0, 0), const_int_0);
      return x;
    }

    default:
      combine_simplify_abort(__LINE__, "simplify_logical");
  }
}

// (outer L R) where L and R apply one inner operation with a common
// operand: the inner operation applied once, outside.
rtx factor_common_operand(rtx x) {
  rtx_code outer = code_of(x);
  machine_mode mode = mode_of(x);
  if (float_mode_p(mode)) return x;
  if (outer != PLUS && outer != MINUS && outer != AND && outer != IOR && outer != XOR) return x;
  if (object_operand_p(rtx_op(x, 0)) || object_operand_p(rtx_op(x, 1))) return x;

  rtx lhs = expand_extension(rtx_op(x, 0));
  rtx rhs = expand_extension(rtx_op(x, 1));
  rtx_code inner = code_of(lhs);
  if (code_of(rhs) != inner) return x;

  switch (inner) {
    case SUBREG: {
      machine_mode inner_mode = mode_of(subreg_inner(lhs));
      if (mode_of(subreg_inner(rhs)) != inner_mode || subreg_byte(lhs) != subreg_byte(rhs) ||
          mode_of(lhs) != mode_of(rhs) || !subreg_lowpart_p(lhs) ||
          mode_class_of(mode_of(lhs)) != mode_class_of(inner_mode) || mode_size(inner_mode) < mode_size(mode_of(lhs)) ||
          mode_size(inner_mode) > 4)
        return x;
      return combine_lowpart(mode, build_binary(outer, inner_mode, subreg_inner(lhs), subreg_inner(rhs)));
    }
    case ASHIFT:
      break;
    case MULT:
      if (outer != PLUS && outer != MINUS) return x;
      break;
    case AND:
    case IOR:
    case ASHIFTRT:
    case LSHIFTRT:
      if (outer != AND && outer != IOR && outer != XOR) return x;
      break;
    default:
      return x;
  }

  bool commutative = rtx_class(inner) == 'c';
  rtx l0 = rtx_op(lhs, 0), l1 = rtx_op(lhs, 1), r0 = rtx_op(rhs, 0), r1 = rtx_op(rhs, 1);
  rtx common, lother, rother;
  if (commutative && rtx_equal_p(l0, r0))
    common = l0, lother = l1, rother = r1;
  else if (commutative && rtx_equal_p(l0, r1))
    common = l0, lother = l1, rother = r0;
  else if (commutative && rtx_equal_p(l1, r0))
    common = l1, lother = l0, rother = r1;
  else if (rtx_equal_p(l1, r1))
    common = l1, lother = l0, rother = r0;
  else
    return x;
  // One of the two copies of the common operand goes away.
  if (has_side_effects(common)) return x;

  rtx combined = factor_common_operand(build_binary(outer, mode, lother, rother));
  if (outer == XOR && inner == IOR) {
    // (A | C) ^ (B | C) is (A ^ B) & ~C.
    inner = AND;
    common = gen_unary_in_mode(NOT, mode, common);
  }
  return build_binary(inner, mode, combined, common);
}

// A two-operand or comparison rtx, folded when its operands allow.
rtx build_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  if (rtx_class(code) == 'c' && swap_commutative_operands_p(op0, op1)) std::swap(op0, op1);
  rtx folded;
  if (rtx_class(code) == '<') {
    if (code_of(op0) == COMPARE && op1 == const_int_0) {
      op1 = rtx_op(op0, 1);
      op0 = rtx_op(op0, 0);
    }
    machine_mode op_mode = mode_of(op0) != VOID ? mode_of(op0) : mode_of(op1);
    folded = simplify_relational_operation(code, op_mode, op0, op1);
  } else {
    folded = simplify_binary_operation(code, mode, op0, op1);
  }
  if (folded) return folded;
  if (code == AND && code_of(op1) == CONST_INT && word_sized_mode_p(mode) && int_class_mode_p(mode) &&
      (nonzero_bits(op0, mode) & ~uint32_t(int_value(op1)) & mode_mask(mode)) == 0)
    return op0;
  return gen_rtx(code, mode, op0, op1);
}

rtx_code comparison_reverse_code(rtx comparison) {
  rtx_code reversed = comparison_code_reversed(comparison, nullptr);
  if (reversed != UNKNOWN) return reversed;
  if (rtx_class_of(comparison) != '<') return UNKNOWN;
  rtx op0 = rtx_op(comparison, 0);
  if (mode_class_of(mode_of(op0)) == MODE_CC) {
    rtx value = known_last_value(op0);
    if (value && code_of(value) == COMPARE)
      return comparison_code_reversed_parts(code_of(comparison), rtx_op(value, 0), rtx_op(value, 1), nullptr);
  }
  return UNKNOWN;
}

rtx build_reversed_comparison(rtx comparison, machine_mode mode, rtx op0, rtx op1) {
  rtx_code reversed = comparison_reverse_code(comparison);
  if (reversed == UNKNOWN) return nullptr;
  return build_binary(reversed, mode, op0, op1);
}

// A condition C (a value tested against zero) such that x is *true_value
// where C is nonzero and *false_value where it is zero; null when x has
// no such simple form.  Conditions come from comparisons with zero,
// conditionals, and values known to be 0 or a single bit (or 0 or -1);
// they are carried through unary operations, subregs and two-operand
// operations whose operands depend on the same condition, and a sum of
// two products by exclusive comparisons depends on the first comparison.
// The outputs are written only when a condition is returned.
rtx split_conditional_value(rtx x, rtx *true_value, rtx *false_value) {
  rtx_code code = code_of(x);
  machine_mode mode = mode_of(x);
  char cls = rtx_class(code);

  if ((code == NE || code == EQ) && code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) == 0) {
    *true_value = code == NE ? const_true : const_int_0;
    *false_value = code == NE ? const_int_0 : const_true;
    return rtx_op(x, 0);
  }

  if (cls == '1') {
    rtx t0, f0;
    rtx op = rtx_op(x, 0);
    if (rtx cond = split_conditional_value(op, &t0, &f0)) {
      *true_value = simplify_gen_unary(code, mode, t0, mode_of(op));
      *false_value = simplify_gen_unary(code, mode, f0, mode_of(op));
      return cond;
    }
  } else if ((cls == '2' || cls == 'c' || cls == '<') && code != COMPARE) {
    rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
    rtx t0 = op0, f0 = op0, t1 = op1, f1 = op1;
    rtx cond0 = split_conditional_value(op0, &t0, &f0);
    rtx cond1 = split_conditional_value(op1, &t1, &f1);
    if ((cond0 || cond1) && !(cond0 && cond1 && !rtx_equal_p(cond0, cond1))) {
      if (!cond0)
        t0 = copy_rtx(t0);
      else if (!cond1)
        t1 = copy_rtx(t1);
      *true_value = build_binary(code, mode, t0, t1);
      *false_value = build_binary(code, mode, f0, f1);
      return cond0 ? cond0 : cond1;
    }
    // (x (mult C1 A) (mult C2 B)) with C1 and C2 exclusive and one of them
    // holding: the operation applied to one product and zero.
    if (code_of(op0) == MULT && code_of(op1) == MULT && is_comparison_rtx(rtx_op(op0, 0)) &&
        is_comparison_rtx(rtx_op(op1, 0)) && !has_side_effects(x)) {
      rtx c1 = rtx_op(op0, 0), c2 = rtx_op(op1, 0);
      rtx_code reversed = comparison_reverse_code(c1);
      bool exclusive =
          reversed != UNKNOWN &&
          ((reversed == code_of(c2) && rtx_equal_p(rtx_op(c1, 0), rtx_op(c2, 0)) &&
            rtx_equal_p(rtx_op(c1, 1), rtx_op(c2, 1))) ||
           (reversed == swap_condition(code_of(c2)) && rtx_equal_p(rtx_op(c1, 0), rtx_op(c2, 1)) &&
            rtx_equal_p(rtx_op(c1, 1), rtx_op(c2, 0))));
      if (exclusive) {
        if (code == PLUS || code == IOR || code == XOR || code == MINUS || code == UMAX) {
          *true_value = rtx_op(op0, 1);
          *false_value = code == MINUS ? gen_unary_in_mode(NEG, mode, rtx_op(op1, 1)) : rtx_op(op1, 1);
          return c1;
        }
        if (code == MULT || code == AND || code == UMIN) {
          *true_value = *false_value = const_int_0;
          return c1;
        }
      }
    }
  } else if (code == IF_THEN_ELSE) {
    rtx cond = rtx_op(x, 0);
    if (is_comparison_rtx(cond)) {
      bool against_zero = rtx_op(cond, 1) == const_int_0;
      if (code_of(cond) == NE && against_zero) {
        *true_value = rtx_op(x, 1), *false_value = rtx_op(x, 2);
        return rtx_op(cond, 0);
      }
      if (code_of(cond) == EQ && against_zero) {
        *true_value = rtx_op(x, 2), *false_value = rtx_op(x, 1);
        return rtx_op(cond, 0);
      }
      *true_value = rtx_op(x, 1), *false_value = rtx_op(x, 2);
      return cond;
    }
  } else if (code == SUBREG) {
    rtx t0, f0;
    rtx inner = subreg_inner(x);
    if (rtx cond = split_conditional_value(inner, &t0, &f0)) {
      rtx t = simplify_gen_subreg(mode, t0, mode_of(inner), subreg_byte(x));
      rtx f = simplify_gen_subreg(mode, f0, mode_of(inner), subreg_byte(x));
      if (t && f) {
        *true_value = t, *false_value = f;
        return cond;
      }
    }
  }

  if (constant_p(x)) return nullptr;
  if (rtx value = known_last_value(x))
    if (constant_p(value)) return nullptr;
  if (mode == BI) {
    *true_value = const_int_1, *false_value = const_int_0;
    return x;
  }
  if (!int_class_mode_p(mode)) return nullptr;
  if (sign_copy_count(x, mode) == int(mode_bitsize(mode))) {
    *true_value = const_int_m1, *false_value = const_int_0;
    return x;
  }
  if (word_sized_mode_p(mode)) {
    uint32_t nonzero = nonzero_bits(x, mode);
    if (power_of_two_bit(nonzero) >= 0) {
      *true_value = gen_int_for_mode(int32_t(nonzero), mode), *false_value = const_int_0;
      return x;
    }
  }
  return nullptr;
}

// x where (code reg val) is known to hold.
rtx assume_condition(rtx x, rtx_code code, rtx reg, rtx val) {
  if (has_side_effects(x)) return x;
  rtx_code xcode = code_of(x);
  bool float_x = float_mode_p(mode_of(x)) || float_mode_p(mode_of(val));
  // Equal floating-point values may still differ (the two zeros), and an
  // unordered pair is not equal at all.
  if ((code == EQ || code == UNEQ) && !float_x && rtx_equal_p(x, reg)) return val;

  if (xcode == ABS && !float_mode_p(mode_of(x)) && rtx_equal_p(rtx_op(x, 0), reg) && val == const_int_0) {
    switch (code) {
      case EQ: case GE: case GT:
        return rtx_op(x, 0);
      case LE: case LT:
        return gen_unary_in_mode(NEG, mode_of(x), rtx_op(x, 0));
      default:
        break;
    }
  }

  char cls = rtx_class(xcode);
  if (cls == '<' || cls == 'c') {
    if (rtx_equal_p(rtx_op(x, 0), val)) {
      code = swap_condition(code);
      std::swap(reg, val);
    }
    if (rtx_equal_p(rtx_op(x, 0), reg) && rtx_equal_p(rtx_op(x, 1), val)) {
      if (cls == '<') {
        if (comparison_implies(code, xcode)) return const_true;
        rtx_code reversed = comparison_reverse_code(x);
        if (reversed != UNKNOWN && comparison_implies(code, reversed)) return const_int_0;
        return x;
      }
      if (xcode == SMAX || xcode == SMIN || xcode == UMAX || xcode == UMIN) {
        bool unsigned_p = xcode == UMIN || xcode == UMAX;
        // The maximum is the minimum table read under the reversed
        // condition (not for EQ and NE, which say nothing either way).
        if ((xcode == SMAX || xcode == UMAX) && code != EQ && code != NE) code = reverse_condition(code);
        switch (code) {
          case GE: case GT:
            return unsigned_p ? x : rtx_op(x, 1);
          case LE: case LT:
            return unsigned_p ? x : rtx_op(x, 0);
          case GEU: case GTU:
            return unsigned_p ? rtx_op(x, 1) : x;
          case LEU: case LTU:
            return unsigned_p ? rtx_op(x, 0) : x;
          default:
            break;
        }
      }
    }
  }

  if (xcode == SUBREG) {
    rtx inner = subreg_inner(x);
    rtx known = assume_condition(inner, code, reg, val);
    if (known != inner) {
      if (rtx simplified = simplify_subreg(mode_of(x), known, mode_of(inner), subreg_byte(x))) return simplified;
      do_SUBST(&subreg_inner(x), known);
    }
    return x;
  }
  if (xcode == ZERO_EXTEND) {
    rtx inner = rtx_op(x, 0);
    rtx known = assume_condition(inner, code, reg, val);
    if (known != inner) {
      if (rtx simplified = simplify_unary_operation(ZERO_EXTEND, mode_of(x), known, mode_of(inner)))
        return simplified;
      do_SUBST(&rtx_op(x, 0), known);
    }
    return x;
  }

  const char *format = rtx_format(xcode);
  for (int i = rtx_length(xcode) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i)) {
      rtx known = assume_condition(rtx_op(x, i), code, reg, val);
      if (known != rtx_op(x, i)) do_SUBST(&rtx_op(x, i), known);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) {
        rtx known = assume_condition(rtx_vec_elt(x, i, j), code, reg, val);
        if (known != rtx_vec_elt(x, i, j)) do_SUBST(&rtx_vec_elt(x, i, j), known);
      }
    }
  }
  return x;
}

// =====================================================================
// Extractions, compound operations and masking.

rtx try_gen_lowpart(machine_mode mode, rtx x) {
  if (rtx part = gen_lowpart_common(mode, x)) return part;
  if (code_of(x) != MEM) return nullptr;
  // The low part of memory is the same memory at offset 0 on this target,
  // when its address suits the narrower mode.
  rtx part = offset_mem_address(x, mode, 0, false, true);
  return valid_address_for_mode(mode, mem_address(part)) ? part : nullptr;
}

// =====================================================================
// Known bits, sign-bit copies and register value records.

// =====================================================================
// Constant shifts and comparison canonicalisation.

// =====================================================================
// Notes, log links and deaths after a combination.

// =====================================================================
// Split points of unrecognised combinations.
