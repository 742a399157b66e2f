// Temporary stand-ins for the combiner's sections while they are built
// apart: each is weak, so a section's own definition replaces it.  This
// file goes once every section is in.

#include "opt/combine.h"

#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"

// Gives the combiner fallback answers that let it link and run with little or no knowledge of the
// code. Queries about bits and registers claim the least they can, many rewriting steps hand back
// their argument, and much of the bookkeeping does nothing. The real work is in subst, which walks
// an expression and stores through do_SUBST, and in combine_lowpart, which builds the failure
// marker that subst looks for. Parameter types are part of a C++ function's link name, so a
// signature here must match the section's own for the replacement to take place.
#define WEAK __attribute__((weak))

WEAK void print_combine_statistics(FILE *) {}
WEAK rtx combine_attempt(rtx, rtx, rtx, int *) { return nullptr; }
// Stores at once and keeps no record of the old value; with the empty revert_substitutions below,
// a change made through here stays.
WEAK void do_SUBST(rtx *slot, rtx value) { *slot = value; }
WEAK void record_int_change(int32_t *slot, int32_t value) { *slot = value; }
WEAK void revert_substitutions() {}
WEAK void accept_substitutions() {}
WEAK bool insn_can_feed_p(rtx, rtx, rtx, rtx, rtx *, rtx *) { return false; }
WEAK bool check_i3_pattern(rtx, rtx *, rtx, rtx, bool, rtx *) { return false; }
WEAK bool has_mult_or_div(rtx) { return true; }
WEAK bool hard_reg_copy_p(rtx) { return true; }
WEAK int recognize_combined(rtx *, rtx, rtx *) { return -1; }

// Plain substitution, without simplification.
WEAK rtx subst(rtx x, rtx from, rtx to, bool in_dest, bool unique_copy) {
  // Counts matches over the life of the program, not per walk: only the very first match can
  // return `to` itself when unique_copy is set, and later ones get a copy so that no structure is
  // shared.
  static int occurrences;
  // Registers match by number and mode, so a separate REG object for the same register is replaced
  // too, while the same register in another mode is not.
  if (!in_dest && (x == from || (code_of(x) == REG && code_of(from) == REG && reg_number(x) == reg_number(from) &&
                                 mode_of(x) == mode_of(from))))
    return occurrences++ && unique_copy ? copy_rtx(to) : to;
  // Leaves end the walk; this comes after the match test so that a `from` that is itself a
  // register is still replaced.
  if (code_of(x) == REG || constant_p(x) || code_of(x) == PC || code_of(x) == CC0) return x;
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && rtx_op(x, i)) {
      bool dest = code_of(x) == SET && i == 0;
      // A plain register or PC being set is a place, not a use of the old value, so it is kept
      // even when it equals `from`.
      if (dest && (code_of(set_dest(x)) == REG || code_of(set_dest(x)) == PC)) continue;
      rtx n = subst(rtx_op(x, i), from, to, dest, unique_copy);
      // A CLOBBER of const_int_0 marks failure and goes straight up through every level; operands
      // stored before it was met keep their new values.
      if (code_of(n) == CLOBBER && rtx_op(n, 0) == const_int_0) return n;
      do_SUBST(&rtx_op(x, i), n);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      // Elements are visited last to first, which also decides the order in which matches are
      // counted.
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) {
        rtx n = subst(rtx_vec_elt(x, i, j), from, to, false, unique_copy);
        if (code_of(n) == CLOBBER && rtx_op(n, 0) == const_int_0) return n;
        do_SUBST(&rtx_vec_elt(x, i, j), n);
      }
    }
  }
  return x;
}
WEAK rtx combine_simplify_rtx(rtx x, machine_mode, bool, bool) { return x; }
WEAK rtx simplify_conditional(rtx x) { return x; }
WEAK rtx simplify_assignment(rtx x) { return x; }
WEAK rtx simplify_logical(rtx x, bool) { return x; }
WEAK rtx factor_common_operand(rtx x) { return x; }
WEAK rtx build_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1) { return gen_rtx(code, mode, op0, op1); }
WEAK rtx_code comparison_reverse_code(rtx) { return rtx_code(0); }
WEAK rtx build_reversed_comparison(rtx, machine_mode, rtx, rtx) { return nullptr; }
WEAK rtx split_conditional_value(rtx, rtx *, rtx *) { return nullptr; }
WEAK rtx assume_condition(rtx x, rtx_code, rtx, rtx) { return x; }

WEAK rtx combine_lowpart(machine_mode mode, rtx x) {
  if (mode_of(x) == mode) return x;
  if (rtx part = try_gen_lowpart(mode, x)) return part;
  // The marker carries the mode of x, not the requested one.
  return gen_rtx(CLOBBER, mode_of(x), const_int_0);
}
WEAK rtx expand_extension(rtx x) { return x; }
WEAK rtx widen_field_store(rtx set) { return set; }
WEAK rtx build_extraction(machine_mode, rtx, int, rtx, int, bool, bool, bool) { return nullptr; }
WEAK rtx pull_left_shift(rtx, int) { return nullptr; }
WEAK rtx form_compound_operation(rtx x, rtx_code) { return x; }
WEAK int mask_field_position(uint32_t, int *) { return -1; }
WEAK rtx narrow_to_mask(rtx x, machine_mode, uint32_t, rtx, bool) { return x; }
WEAK bool same_field_location_p(rtx x, rtx y) { return rtx_equal_p(x, y); }
WEAK rtx form_field_store(rtx set) { return set; }
WEAK rtx and_with_mask(rtx, machine_mode mode, rtx varop, uint32_t constant) {
  return gen_rtx(AND, mode, varop, gen_int_for_mode(int32_t(constant), mode));
}

WEAK uint32_t nonzero_bits(rtx, machine_mode mode) {
  int bits = mode_bitsize(mode);
  // Every bit of the mode may be set: 8 bits give 0xff. Widths of 32 and up are split off because
  // such a shift is undefined, and width 0 because it would yield 0, a claim that the value is
  // zero.
  return bits >= 32 || bits == 0 ? 0xffffffffu : (1u << bits) - 1;
}
// One copy, the sign bit itself, holds for any value.
WEAK int sign_copy_count(rtx, machine_mode) { return 1; }
WEAK void note_known_bits_of_store(rtx, rtx, void *) {}
WEAK void note_reg_value(rtx, rtx, rtx) {}
WEAK void note_store_of_insn(rtx, rtx, void *) {}
WEAK void note_insn_effects(rtx) {}
WEAK void scan_promoted_subregs(rtx, rtx) {}
WEAK void note_promoted_value(rtx, rtx) {}
WEAK void stamp_table_epoch(rtx) {}
WEAK bool last_value_valid_p(rtx *, rtx, int, bool) { return false; }
WEAK rtx known_last_value(rtx) { return nullptr; }
// Answers that the register was set, in keeping with the two lookups above that find no value.
WEAK bool set_between_cuids_p(rtx, int) { return true; }

WEAK rtx reduce_constant_shift(rtx, rtx_code code, machine_mode mode, rtx varop, int count) {
  return gen_rtx(code, mode, varop, int_rtx(count));
}
WEAK bool fold_outer_operation(rtx_code *, int32_t *, rtx_code, int32_t, machine_mode, bool *) { return false; }
WEAK rtx_code canonicalize_comparison(rtx_code code, rtx *, rtx *) { return code; }

WEAK void distribute_notes(rtx, rtx, rtx, rtx, rtx, rtx) {}
WEAK void redistribute_links(rtx) {}
WEAK void gather_deaths(rtx, rtx, int, rtx, rtx *) {}
WEAK bool reg_dead_before_p(rtx, rtx) { return false; }
WEAK void mark_hard_regs_used(rtx) {}
WEAK rtx remove_regno_death_note(int, rtx) { return nullptr; }
WEAK bool field_store_target_p(rtx, rtx) { return false; }
// All insns share number 0, so comparing two of them shows no order.
WEAK int insn_cuid(rtx) { return 0; }

WEAK rtx *locate_split_point(rtx *, rtx) { return nullptr; }
