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
//
// Wrong known bits are wrong code: every rule below must only ever drop
// bits that cannot be set (or claim sign copies that must be there); when
// a case is not understood the answer is the mode's mask, one copy.

#include <algorithm>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "rtl/cfg.h"
#include "target-i386/i386.h"

namespace {

int highest_bit(uint32_t v) { return v ? 31 - __builtin_clz(v) : -1; }
int lowest_bit(uint32_t v) { return v ? __builtin_ctz(v) : 32; }

// Value of (1 << n) - 1 for n in 0..32.
uint32_t low_bits(int n) { return n <= 0 ? 0 : n >= 32 ? 0xffffffffu : (uint32_t(1) << n) - 1; }

bool plain_int_mode_p(machine_mode m) { return int_or_partial_mode_p(m); }

// The mask of a mode, all ones for modes without a width.
uint32_t full_mask(machine_mode m) { return mode_bitsize(m) ? mode_mask(m) : 0xffffffffu; }

// The target pushes outgoing arguments.
bool pushes_arguments_p() {
  return !target_flag_p(MASK_NO_PUSH_ARGS) && !target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS);
}

// The registers a store into reg changes: first and one past the last.
int reg_span_end(rtx reg) {
  int regno = reg_number(reg);
  return hard_regno_p(regno) ? regno + hard_regno_nregs(regno, mode_of(reg)) : regno + 1;
}

bool tracked_regno_p(int regno) { return reg_values && regno >= 0 && regno < combine_register_count; }

// The cuid of an insn: from the map for insns present when the pass began.
int cuid_of(rtx insn) {
  if (cuid_of_uid && insn_uid(insn) >= 0 && insn_uid(insn) <= max_cuid_uid) return cuid_of_uid[insn_uid(insn)];
  return insn_cuid(insn);
}

bool live_on_entry_p(int regno) {
  if (basic_block_count <= 0 || !basic_block_info) return true;
  cfg_block *first = basic_block_at(0);
  return !first || !first->live_at_start || bitmap_test_bit(first->live_at_start, regno);
}

// A pseudo set once in the function and not live on entry has one value
// wherever it is read.
bool stable_pseudo_p(int regno) {
  if (hard_regno_p(regno)) return false;
  reg_info_record *info = reg_info_of(regno);
  return info && info->set_count == 1 && !live_on_entry_p(regno);
}

// The record of a register describes its value at the current point of
// substitution: of this label epoch (or a stable pseudo), set before the
// horizon.
bool record_current_p(int regno) {
  const reg_value_record &r = reg_values[regno];
  if (!r.value || !r.setter) return false;
  if (r.value_epoch != label_epoch && !stable_pseudo_p(regno)) return false;
  return cuid_of(r.setter) < value_horizon_cuid;
}

// The mode in which a register's value nonzero bits are recorded.
machine_mode value_bits_mode(rtx reg) {
  machine_mode m = mode_of(reg);
  return mode_class_of(m) == MODE_INT && mode_bitsize(m) <= 32 ? SI : m;
}

uint32_t reg_nonzero_bits(rtx x, machine_mode mode, uint32_t mask) {
  if (x == stack_pointer_reg || x == frame_pointer_reg || x == arg_pointer_reg) {
    unsigned align = current_emit_status && reg_number(x) < current_emit_status->reg_array_length
                         ? current_emit_status->reg_pointer_align[reg_number(x)]
                         : 0;
    if (align) {
      if (x == stack_pointer_reg && pushes_arguments_p() && align >= 24)
        mask &= ~uint32_t(1);
      else
        mask &= ~low_bits(highest_bit(align / 8));
    }
  }
  int regno = reg_number(x);
  if (!tracked_regno_p(regno)) return mask;
  const reg_value_record &r = reg_values[regno];
  if (record_current_p(regno) &&
      (r.value_mode == mode || (mode_class_of(r.value_mode) == MODE_INT && mode_class_of(mode) == MODE_INT)))
    return mask & r.value_nonzero;
  if (rtx value = known_last_value(x)) return mask & nonzero_bits(value, mode);
  if (reg_bits_valid && reg_known_nonzero && reg_known_nonzero[regno]) {
    uint32_t known = reg_known_nonzero[regno];
    if (mode_bitsize(mode_of(x)) < mode_bitsize(mode)) known |= mode_mask(mode) & ~mode_mask(mode_of(x));
    mask &= known;
  }
  return mask;
}

uint32_t arithmetic_nonzero_bits(rtx x, machine_mode mode, uint32_t mask) {
  rtx_code code = code_of(x);
  int width = int(mode_bitsize(mode));
  uint32_t sign = uint32_t(1) << (width - 1);
  uint32_t bits0 = nonzero_bits(rtx_op(x, 0), mode) & mode_mask(mode);
  uint32_t bits1 = nonzero_bits(rtx_op(x, 1), mode) & mode_mask(mode);
  int w0 = highest_bit(bits0) + 1, w1 = highest_bit(bits1) + 1;
  int l0 = lowest_bit(bits0), l1 = lowest_bit(bits1);
  bool may_be_negative = (bits0 & sign) || (bits1 & sign);
  int result_width = width, result_low = 0;
  switch (code) {
    case PLUS:
      result_width = std::max(w0, w1) + 1;
      result_low = std::min(l0, l1);
      break;
    case MINUS:
      result_low = std::min(l0, l1);
      break;
    case MULT:
      result_width = w0 + w1;
      result_low = l0 + l1;
      break;
    case DIV:
      if (bits1 && !may_be_negative) result_width = w0;
      break;
    case MOD:
      if (bits1) {
        if (!may_be_negative) result_width = std::min(w0, w1);
        result_low = std::min(l0, l1);
      }
      break;
    case UDIV:
      if (bits1) result_width = w0;
      break;
    case UMOD:
      if (bits1) {
        result_width = std::min(w0, w1);
        result_low = std::min(l0, l1);
      }
      break;
    default:
      report_internal_abort("combine", __LINE__, "nonzero_bits");
  }
  if (result_width < width) mask &= low_bits(result_width);
  if (result_low > 0) mask &= ~low_bits(result_low);
  return mask;
}

// Sign copies of a value from its nonzero bits.
int copies_from_nonzero_bits(rtx x, machine_mode mode) {
  int width = int(mode_bitsize(mode));
  if (width > 32 || width == 0) return 1;
  uint32_t n = nonzero_bits(x, mode) & mode_mask(mode);
  if (n & (uint32_t(1) << (width - 1))) return 1;
  return width - highest_bit(n) - 1;
}

// The sign bit of mode may be set in x.
bool sign_may_be_set_p(rtx x, machine_mode mode) {
  int width = int(mode_bitsize(mode));
  if (width > 32 || width == 0) return true;
  return (nonzero_bits(x, mode) & (uint32_t(1) << (width - 1))) != 0;
}

}  // namespace

uint32_t nonzero_bits(rtx x, machine_mode mode) {
  machine_mode xmode = mode_of(x);
  if (mode == VOID) mode = xmode;
  if (mode == VOID || !mode_bitsize(mode)) return 0xffffffffu;
  uint32_t mask = full_mask(mode);
  if (float_mode_p(mode) || float_mode_p(xmode)) return mask;
  // Bits of vector, complex and condition-code values are not tracked.
  if (!plain_int_mode_p(mode) || (xmode != VOID && !plain_int_mode_p(xmode))) return mask;
  if (xmode != VOID && mode_bitsize(xmode) > mode_bitsize(mode)) {
    mode = xmode;
    mask = full_mask(mode);
  }
  if (mode_bitsize(mode) > 32) return mask;
  if (xmode != VOID && mode_bitsize(xmode) < mode_bitsize(mode))
    return nonzero_bits(x, xmode) | (mask & ~mode_mask(xmode));

  rtx_code code = code_of(x);
  int width = int(mode_bitsize(mode));
  switch (code) {
    case CONST_INT:
      return mask & uint32_t(int_value(x));
    case REG:
      return reg_nonzero_bits(x, mode, mask);
    case SUBREG: {
      // Only the low part of the inner value is the value's own low bits.
      rtx inner = subreg_inner(x);
      machine_mode imode = mode_of(inner);
      if (!subreg_lowpart_p(x) || !plain_int_mode_p(imode)) return mask;
      if (in_struct_flag(x) && unchanging_flag(x)) mask &= nonzero_bits(inner, xmode) & mode_mask(xmode);
      if (mode_bitsize(imode) <= 32) {
        uint32_t inner_bits = nonzero_bits(inner, mode);
        if (mode_bitsize(imode) < mode_bitsize(xmode)) inner_bits |= mode_mask(xmode) & ~mode_mask(imode);
        mask &= inner_bits;
      }
      return mask;
    }
    case IF_THEN_ELSE:
      return mask & (nonzero_bits(rtx_op(x, 1), mode) | nonzero_bits(rtx_op(x, 2), mode));
    case PLUS:
    case MINUS:
    case MULT:
    case DIV:
    case MOD:
    case UDIV:
    case UMOD:
      return arithmetic_nonzero_bits(x, mode, mask);
    case AND: {
      uint32_t bits0 = nonzero_bits(rtx_op(x, 0), mode);
      if (!(bits0 & mask)) return 0;
      return mask & bits0 & nonzero_bits(rtx_op(x, 1), mode);
    }
    case IOR:
    case XOR:
    case SMIN:
    case SMAX:
    case UMIN:
    case UMAX: {
      uint32_t bits0 = nonzero_bits(rtx_op(x, 0), mode);
      if ((bits0 & mask) == mask) return mask;
      return mask & (bits0 | nonzero_bits(rtx_op(x, 1), mode));
    }
    case ASHIFT:
    case ROTATE:
    case ASHIFTRT:
    case LSHIFTRT: {
      rtx count_rtx = rtx_op(x, 1);
      if (code_of(count_rtx) != CONST_INT) return mask;
      int count = int_value(count_rtx);
      if (count < 0 || count >= width) return mask;
      uint32_t m = mode_mask(mode);
      uint32_t v = nonzero_bits(rtx_op(x, 0), mode) & m;
      uint32_t result;
      if (code == ASHIFT) {
        result = v << count;
      } else if (code == LSHIFTRT) {
        result = v >> count;
      } else if (code == ASHIFTRT) {
        result = v >> count;
        if (result & (uint32_t(1) << (width - 1 - count))) result |= m & ~low_bits(width - count);
      } else {
        result = count ? (v << count) | (v >> (width - count)) : v;
      }
      return mask & result & m;
    }
    case FFS:
      return mask & low_bits(highest_bit(uint32_t(width)) + 1);
    case ZERO_EXTRACT:
      if (code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) >= 0 && int_value(rtx_op(x, 1)) < 32)
        return mask & low_bits(int_value(rtx_op(x, 1)));
      return mask;
    case SIGN_EXTEND: {
      machine_mode omode = mode_of(rtx_op(x, 0));
      if (omode == VOID || !plain_int_mode_p(omode) || mode_bitsize(omode) >= 32) return mask;
      uint32_t bits = nonzero_bits(rtx_op(x, 0), omode) & mode_mask(omode);
      if (bits & (uint32_t(1) << (mode_bitsize(omode) - 1))) bits |= ~mode_mask(omode);
      return mask & bits;
    }
    case ZERO_EXTEND: {
      machine_mode omode = mode_of(rtx_op(x, 0));
      if (omode == VOID || !plain_int_mode_p(omode)) return mask;
      return mask & nonzero_bits(rtx_op(x, 0), omode) & full_mask(omode);
    }
    case TRUNCATE:
      return mask & nonzero_bits(rtx_op(x, 0), mode);
    default:
      if (rtx_class(code) == '<' && mode_class_of(mode) == MODE_INT) return mask & 1;
      return mask;
  }
}

int sign_copy_count(rtx x, machine_mode mode) {
  machine_mode xmode = mode_of(x);
  if (mode == VOID) mode = xmode;
  if (mode == VOID || float_mode_p(mode) || float_mode_p(xmode)) return 1;
  if (!plain_int_mode_p(mode) || (xmode != VOID && !plain_int_mode_p(xmode))) return 1;
  int width = int(mode_bitsize(mode));
  if (width == 0) return 1;
  if (xmode != VOID && mode_bitsize(xmode) > mode_bitsize(mode))
    return std::max(1, sign_copy_count(x, xmode) - int(mode_bitsize(xmode) - mode_bitsize(mode)));
  if (xmode != VOID && mode_bitsize(xmode) < mode_bitsize(mode)) return 1;

  rtx_code code = code_of(x);
  switch (code) {
    case CONST_INT: {
      uint32_t m = mode_mask(mode);
      uint32_t v = uint32_t(int_value(x)) & m;
      if (width <= 32 && (v & (uint32_t(1) << (width - 1)))) v = ~v & m;
      return v == 0 ? width : width - highest_bit(v) - 1;
    }
    case REG: {
      int regno = reg_number(x);
      if (tracked_regno_p(regno)) {
        const reg_value_record &r = reg_values[regno];
        if (record_current_p(regno) && r.value_mode == mode) return std::max(1, int(r.value_sign_copies));
        if (rtx value = known_last_value(x)) return sign_copy_count(value, mode);
        if (reg_bits_valid && reg_known_sign_copies && reg_known_sign_copies[regno] &&
            width == int(mode_bitsize(xmode)))
          return reg_known_sign_copies[regno];
      }
      break;
    }
    case SUBREG: {
      rtx inner = subreg_inner(x);
      machine_mode imode = mode_of(inner);
      if (!plain_int_mode_p(imode)) break;
      int iwidth = int(mode_bitsize(imode));
      int promoted = 1;
      if (in_struct_flag(x) && !unchanging_flag(x) && subreg_lowpart_p(x))
        promoted = std::max(width - int(mode_bitsize(xmode)) + 1, sign_copy_count(inner, mode));
      if (width <= iwidth) return std::max(promoted, sign_copy_count(inner, imode) - (iwidth - width));
      if (promoted > 1) return promoted;
      break;
    }
    case SIGN_EXTRACT:
      if (code_of(rtx_op(x, 1)) == CONST_INT) return std::max(1, width - int_value(rtx_op(x, 1)));
      break;
    case SIGN_EXTEND: {
      machine_mode omode = mode_of(rtx_op(x, 0));
      if (omode == VOID || !plain_int_mode_p(omode) || int(mode_bitsize(omode)) > width) break;
      return width - int(mode_bitsize(omode)) + sign_copy_count(rtx_op(x, 0), omode);
    }
    case TRUNCATE: {
      machine_mode omode = mode_of(rtx_op(x, 0));
      if (omode == VOID || !plain_int_mode_p(omode)) break;
      return std::max(1, sign_copy_count(rtx_op(x, 0), omode) - (int(mode_bitsize(omode)) - width));
    }
    case NOT:
      return sign_copy_count(rtx_op(x, 0), mode);
    case ROTATE:
    case ROTATERT:
      if (code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) >= 0 && int_value(rtx_op(x, 1)) < width) {
        int c = int_value(rtx_op(x, 1));
        return std::max(1, sign_copy_count(rtx_op(x, 0), mode) - (code == ROTATE ? c : width - c));
      }
      break;
    case NEG: {
      rtx op = rtx_op(x, 0);
      int c0 = sign_copy_count(op, mode);
      if (width > 32) return std::max(1, c0 - 1);
      if (nonzero_bits(op, mode) == 1) return width;
      return c0 > 1 && sign_may_be_set_p(op, mode) ? c0 - 1 : c0;
    }
    case AND:
    case IOR:
    case XOR:
    case SMIN:
    case SMAX:
    case UMIN:
    case UMAX:
      return std::min(sign_copy_count(rtx_op(x, 0), mode), sign_copy_count(rtx_op(x, 1), mode));
    case PLUS:
      if (code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) == -1 && width <= 32 && !sign_may_be_set_p(rtx_op(x, 0), mode)) {
        uint32_t n = nonzero_bits(rtx_op(x, 0), mode) & mode_mask(mode);
        return n <= 1 ? width : width - highest_bit(n) - 1;
      }
      [[fallthrough]];
    case MINUS:
      return std::max(1, std::min(sign_copy_count(rtx_op(x, 0), mode), sign_copy_count(rtx_op(x, 1), mode)) - 1);
    case MULT: {
      int c = sign_copy_count(rtx_op(x, 0), mode) + sign_copy_count(rtx_op(x, 1), mode) - width;
      if (c > 0 && (width > 32 || (sign_may_be_set_p(rtx_op(x, 0), mode) && sign_may_be_set_p(rtx_op(x, 1), mode))))
        c--;
      return std::max(1, c);
    }
    case UDIV:
      if (width > 32 || sign_may_be_set_p(rtx_op(x, 0), mode)) return 1;
      return sign_copy_count(rtx_op(x, 0), mode);
    case UMOD:
      // The remainder is below the divisor only as unsigned values: the
      // divisor's copies carry over only when it is not negative.
      if (width <= 32 && !sign_may_be_set_p(rtx_op(x, 1), mode)) return sign_copy_count(rtx_op(x, 1), mode);
      break;
    case DIV:
    case MOD: {
      int c = sign_copy_count(rtx_op(x, code == DIV ? 0 : 1), mode);
      if (c > 1 && (width > 32 || sign_may_be_set_p(rtx_op(x, 1), mode))) c--;
      return c;
    }
    case ASHIFTRT: {
      int c = sign_copy_count(rtx_op(x, 0), mode);
      if (code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) > 0)
        c = int(std::min<int64_t>(int64_t(c) + int_value(rtx_op(x, 1)), width));
      return c;
    }
    case ASHIFT:
      if (code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) >= 0 && int_value(rtx_op(x, 1)) < width)
        return std::max(1, sign_copy_count(rtx_op(x, 0), mode) - int_value(rtx_op(x, 1)));
      return 1;
    case IF_THEN_ELSE:
      return std::min(sign_copy_count(rtx_op(x, 1), mode), sign_copy_count(rtx_op(x, 2), mode));
    default:
      if (rtx_class(code) == '<' && mode_class_of(mode) == MODE_INT) return width == 1 ? 1 : width - 1;
      break;
  }
  return copies_from_nonzero_bits(x, mode);
}

void note_known_bits_of_store(rtx dest, rtx setter, void *) {
  if (code_of(dest) != REG || !reg_known_nonzero || !reg_known_sign_copies) return;
  int regno = reg_number(dest);
  machine_mode rmode = mode_of(dest);
  if (hard_regno_p(regno) || regno >= combine_register_count || mode_bitsize(rmode) > 32 || live_on_entry_p(regno))
    return;
  if (setter && code_of(setter) == SET) setter = widen_field_store(setter);
  rtx sdest = setter && code_of(setter) == SET ? set_dest(setter) : nullptr;
  bool whole = sdest && (sdest == dest || (code_of(sdest) == REG && reg_number(sdest) == regno && mode_of(sdest) == rmode) ||
                         (code_of(sdest) == SUBREG && subreg_inner(sdest) == dest &&
                          mode_size(mode_of(sdest)) > mode_size(rmode)));
  if (!whole) {
    reg_known_nonzero[regno] = full_mask(rmode);
    reg_known_sign_copies[regno] = 1;
    return;
  }
  rtx src = set_src(setter);
  if (reg_known_nonzero[regno] != 0xffffffffu) reg_known_nonzero[regno] |= nonzero_bits(src, SI);
  int copies = sign_copy_count(src, rmode);
  if (!reg_known_sign_copies[regno] || copies < reg_known_sign_copies[regno])
    reg_known_sign_copies[regno] = static_cast<unsigned char>(copies);
}

namespace {

// A copy of x with every use of reg (same number and mode) replaced by to.
rtx replace_reg_in_copy(rtx x, rtx reg, rtx to) {
  if (code_of(x) == REG) return reg_number(x) == reg_number(reg) && mode_of(x) == mode_of(reg) ? to : x;
  if (constant_p(x) || code_of(x) == PC || code_of(x) == CC0 || code_of(x) == SCRATCH) return x;
  rtx copy = shallow_copy_rtx(x);
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && rtx_op(x, i)) {
      rtx_op(copy, i) = replace_reg_in_copy(rtx_op(x, i), reg, to);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      int n = rtx_vec_len(x, i);
      rtvec v = new_rtvec(n);
      for (int j = 0; j < n; j++) rtvec_elt(v, j) = replace_reg_in_copy(rtx_vec_elt(x, i, j), reg, to);
      rtx_vec(copy, i) = v;
    }
  }
  return copy;
}

}  // namespace

// A register's value record after a store of value (null: not known) by
// insn (null: no new setter, as after a combination removed the store).
// What must hold afterwards: the recorded value reads no register whose
// value at insn differs from what the record assumes.  A value reading
// the register itself reads its previous value, which is substituted
// when known; every register the value reads is stamped, so that a later
// store to it in the same label epoch marks it invalid and every value
// that reads it is distrusted from then on.
void note_reg_value(rtx reg, rtx insn, rtx value) {
  int regno = reg_number(reg);
  int end = reg_span_end(reg);
  if (!reg_values || regno < 0 || end > combine_register_count) return;
  if (value && insn && reg_overlap_mentioned_p(reg, value)) {
    value_horizon_cuid = cuid_of(insn);
    if (rtx previous = known_last_value(reg)) {
      char cls = rtx_class_of(previous);
      if ((cls == '2' || cls == 'c') && code_of(rtx_op(previous, 0)) == CLOBBER &&
          code_of(rtx_op(previous, 1)) == CLOBBER)
        previous = rtx_op(previous, 0);
      value = replace_reg_in_copy(value, reg, previous);
    }
  }
  for (int i = regno; i < end; i++) {
    reg_value_record &r = reg_values[i];
    if (insn) r.setter = insn;
    r.value = nullptr;
    r.value_mode = VOID;
    r.value_nonzero = 0;
    r.value_sign_copies = 0;
    r.last_death = nullptr;
  }
  if (value) stamp_table_epoch(value);
  for (int i = regno; i < end; i++) {
    reg_value_record &r = reg_values[i];
    r.value_epoch = label_epoch;
    // Even a store whose value is not recorded changes the register under
    // the values that read it.
    r.invalid = r.table_epoch == label_epoch;
  }
  if (value && !last_value_valid_p(&value, insn, label_epoch, false)) {
    value = copy_rtx(value);
    if (!last_value_valid_p(&value, insn, label_epoch, true)) value = nullptr;
  }
  reg_value_record &first = reg_values[regno];
  first.value = value;
  if (value) {
    if (insn) value_horizon_cuid = cuid_of(insn);
    first.value_mode = mode_of(reg);
    first.value_nonzero = nonzero_bits(value, value_bits_mode(reg));
    first.value_sign_copies = static_cast<unsigned char>(sign_copy_count(value, mode_of(reg)));
  }
}

void note_store_of_insn(rtx dest, rtx setter, void *data) {
  rtx insn = static_cast<rtx>(data);
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG) {
    rtx sdest = setter && code_of(setter) == SET ? set_dest(setter) : nullptr;
    if (sdest && (sdest == dest || (code_of(sdest) == REG && reg_number(sdest) == reg_number(dest) &&
                                    mode_of(sdest) == mode_of(dest)))) {
      note_reg_value(dest, insn, set_src(setter));
    } else if (sdest && code_of(sdest) == SUBREG && subreg_inner(sdest) == dest && subreg_lowpart_p(sdest) &&
               mode_bitsize(mode_of(dest)) <= 32) {
      rtx low = combine_lowpart(mode_of(dest), set_src(setter));
      note_reg_value(dest, insn, code_of(low) == CLOBBER ? nullptr : low);
    } else {
      note_reg_value(dest, insn, nullptr);
    }
  } else if (code_of(dest) == MEM && !pred_push(dest, mode_of(dest))) {
    memory_store_cuid = cuid_of(insn);
  }
}

namespace {

// A call's own stores: registers get no value, memory counts as stored.
void note_call_store(rtx dest, rtx, void *data) {
  rtx insn = static_cast<rtx>(data);
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG)
    note_reg_value(dest, insn, nullptr);
  else if (code_of(dest) == MEM)
    memory_store_cuid = cuid_of(insn);
}

}  // namespace

void note_insn_effects(rtx insn) {
  if (!reg_values) return;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
    rtx datum = note_datum(note);
    if (!datum || code_of(datum) != REG) continue;
    if (note_kind(note) == REG_DEAD) {
      int end = reg_span_end(datum);
      for (int i = reg_number(datum); i < end && i < combine_register_count; i++) reg_values[i].last_death = insn;
    } else if (note_kind(note) == REG_INC) {
      note_reg_value(datum, insn, nullptr);
    }
  }
  if (code_of(insn) == CALL_INSN) {
    // A clobbered register counts as stored by the call without a value,
    // so that no value that reads it survives the call.
    for (int i = 0; i < hard_reg_limit && i < combine_register_count; i++) {
      if (!hard_reg_set_test(call_clobbered_set, i)) continue;
      reg_value_record &r = reg_values[i];
      r.setter = insn;
      r.value = nullptr;
      r.value_mode = VOID;
      r.value_nonzero = 0;
      r.value_sign_copies = 0;
      r.last_death = nullptr;
      r.value_epoch = label_epoch;
      r.invalid = r.table_epoch == label_epoch;
    }
    memory_store_cuid = call_horizon_cuid = cuid_of(insn);
    walk_pattern_stores(insn_pattern(insn), note_call_store, insn);
    return;
  }
  walk_pattern_stores(insn_pattern(insn), note_store_of_insn, insn);
}

void scan_promoted_subregs(rtx insn, rtx x) {
  if (!x) return;
  if (code_of(x) == SUBREG && in_struct_flag(x) && code_of(subreg_inner(x)) == REG) {
    note_promoted_value(insn, x);
    return;
  }
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e')
      scan_promoted_subregs(insn, rtx_op(x, i));
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++) scan_promoted_subregs(insn, rtx_vec_elt(x, i, j));
  }
}

void note_promoted_value(rtx insn, rtx subreg) {
  if (!reg_values || mode_bitsize(mode_of(subreg)) > 32) return;
  rtx reg = subreg_inner(subreg);
  int regno = reg_number(reg);
  machine_mode imode = mode_of(reg);
  rtx links = insn_log_links(insn);
  while (links) {
    rtx matched = nullptr;
    for (rtx link = links; link; link = rtx_op(link, 1)) {
      rtx linked = rtx_op(link, 0);
      rtx set = linked ? insn_single_set(linked) : nullptr;
      if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == regno &&
          mode_of(set_dest(set)) == imode) {
        matched = linked;
        break;
      }
    }
    if (!matched || !tracked_regno_p(regno)) return;
    if (reg_values[regno].setter == matched && unchanging_flag(subreg))
      reg_values[regno].value_nonzero &= mode_mask(mode_of(subreg));
    rtx src = set_src(insn_single_set(matched));
    if (code_of(src) != REG) return;
    regno = reg_number(src);
    links = insn_log_links(matched);
  }
}

void stamp_table_epoch(rtx x) {
  if (!reg_values) return;
  if (code_of(x) == REG) {
    int end = reg_span_end(x);
    for (int i = reg_number(x); i < end && i < combine_register_count; i++) reg_values[i].table_epoch = label_epoch;
    return;
  }
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++)
    if (format[i] == 'e' && rtx_op(x, i)) stamp_table_epoch(rtx_op(x, i));
}

bool last_value_valid_p(rtx *slot, rtx insn, int epoch, bool replace) {
  rtx x = *slot;
  bool valid = true;
  if (code_of(x) == REG) {
    int regno = reg_number(x);
    int end = reg_span_end(x);
    if (!reg_values || end > combine_register_count) {
      valid = false;
    } else {
      bool stable = stable_pseudo_p(regno);
      for (int i = regno; i < end; i++)
        if (reg_values[i].invalid || (!stable && reg_values[i].value_epoch > epoch)) valid = false;
    }
  } else if (code_of(x) == MEM && !unchanging_flag(x) && (!insn || cuid_of(insn) <= memory_store_cuid)) {
    valid = false;
  }
  if (!valid) {
    if (!replace) return false;
    *slot = gen_rtx(CLOBBER, mode_of(x), const_int_0);
    return true;
  }
  if (code_of(x) == REG) return true;
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && rtx_op(x, i)) {
      if (!last_value_valid_p(&rtx_op(x, i), insn, epoch, replace)) return false;
    } else if (format[i] == 'E') {
      return false;
    }
  }
  return true;
}

rtx known_last_value(rtx x) {
  if (code_of(x) == SUBREG && subreg_lowpart_p(x) && mode_size(mode_of(subreg_inner(x))) >= mode_size(mode_of(x)) &&
      code_of(subreg_inner(x)) == REG) {
    rtx value = known_last_value(subreg_inner(x));
    if (!value) return nullptr;
    rtx low = combine_lowpart(mode_of(x), value);
    return code_of(low) == CLOBBER ? nullptr : low;
  }
  if (code_of(x) != REG) return nullptr;
  int regno = reg_number(x);
  if (!tracked_regno_p(regno)) return nullptr;
  const reg_value_record &r = reg_values[regno];
  if (!r.value || !r.setter || r.value_mode != mode_of(x)) return nullptr;
  if (r.value_epoch != label_epoch && !stable_pseudo_p(regno)) return nullptr;
  if (cuid_of(r.setter) >= value_horizon_cuid) return nullptr;
  rtx value = r.value;
  if (last_value_valid_p(&value, r.setter, r.value_epoch, false)) return value;
  value = copy_rtx(value);
  if (last_value_valid_p(&value, r.setter, r.value_epoch, true)) return value;
  return nullptr;
}

bool set_between_cuids_p(rtx x, int cuid) {
  rtx_code code = code_of(x);
  if (constant_p(x) || code == PC || code == CC0) return false;
  if (code == REG) {
    if (x == stack_pointer_reg && pushes_arguments_p()) return true;
    int end = reg_span_end(x);
    if (!reg_values || end > combine_register_count) return true;
    for (int i = reg_number(x); i < end; i++)
      if (reg_values[i].setter && cuid_of(reg_values[i].setter) > cuid) return true;
    return false;
  }
  if (code == MEM && cuid < memory_store_cuid) return true;
  const char *format = rtx_format(code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && rtx_op(x, i) && set_between_cuids_p(rtx_op(x, i), cuid)) return true;
    if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (set_between_cuids_p(rtx_vec_elt(x, i, j), cuid)) return true;
  }
  return false;
}

// =====================================================================
// Constant shifts and comparison canonicalisation.

// =====================================================================
// Notes, log links and deaths after a combination.

// =====================================================================
// Split points of unrecognised combinations.
