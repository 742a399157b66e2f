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

#include "core/flags.h"
#include "core/toplev.h"
#include "expand/expmed.h"
#include "expand/optabs.h"
#include "opt/cse.h"
#include "rtl/simplify-rtx.h"
#include "target-i386/i386.h"
#include "tree/stor-layout.h"

rtx try_gen_lowpart(machine_mode mode, rtx x) {
  if (rtx part = gen_lowpart_common(mode, x)) return part;
  if (code_of(x) != MEM) return nullptr;
  // The low part of memory is the same memory at offset 0 on this target,
  // when its address suits the narrower mode.
  rtx part = offset_mem_address(x, mode, 0, false, true);
  return valid_address_for_mode(mode, mem_address(part)) ? part : nullptr;
}

namespace {

// Bit arithmetic on target values.  Masks are 32-bit; a count outside
// 0..31 never reaches a shift.
int mask_exact_log2(uint32_t value) { return log2_if_power_of_two(value); }
int mask_floor_log2(uint32_t value) { return log2_floor(value); }
// 2^bits - 1, all ones from 32 bits on.
uint32_t field_low_mask(int bits) { return bits >= 32 ? 0xffffffffu : bits <= 0 ? 0 : (uint32_t(1) << bits) - 1; }
uint32_t mask_shifted_left(uint32_t value, int count) { return count < 0 || count >= 32 ? 0 : value << count; }
int field_mode_width(machine_mode mode) { return int(mode_bitsize(mode)); }
bool mask_mode_p(machine_mode mode) { return mode_bitsize(mode) <= 32; }

rtx extraction_refusal(machine_mode mode) { return gen_rtx(CLOBBER, mode, const_int_0); }
bool field_const_int_p(rtx x) { return x && code_of(x) == CONST_INT; }
bool field_const_zero_p(rtx x) { return field_const_int_p(x) && int_value(x) == 0; }
bool field_object_p(rtx x) {
  return rtx_class_of(x) == 'o' || (code_of(x) == SUBREG && rtx_class_of(subreg_inner(x)) == 'o');
}
bool field_integer_class_p(machine_mode mode) {
  mode_class c = mode_class_of(mode);
  return c == MODE_INT || c == MODE_PARTIAL_INT || c == MODE_COMPLEX_INT || c == MODE_VECTOR_INT;
}
// Memory whose access in another mode or at another offset keeps its meaning.
bool field_mem_adjustable_p(rtx mem) { return !volatile_flag(mem) && !address_depends_on_mode(mem_address(mem)); }

}  // namespace

// The low part of x in mode.  A value that cannot be expressed so gives
// (clobber (const_int 0)), which fails the combination.
rtx combine_lowpart(machine_mode mode, rtx x) {
  machine_mode xmode = mode_of(x);
  if (xmode == mode) return x;
  rtx_code code = code_of(x);
  if (mode_size(mode) > 4 && !((code == CONST_INT || code == CONST_DOUBLE) && xmode == VOID) &&
      mode_size(xmode) != mode_size(mode))
    return extraction_refusal(xmode);
  if (code == SUBREG && code_of(subreg_inner(x)) == MEM) {
    x = subreg_inner(x);
    if (mode_of(x) == mode) return x;
    code = MEM;
  }
  if (rtx part = gen_lowpart_common(mode, x)) return part;
  if (code == MEM) {
    if (!field_mem_adjustable_p(x)) return extraction_refusal(xmode);
    if (mode_size(mode) > mode_size(mode_of(x))) return gen_rtx_SUBREG(mode, x, 0);
    return offset_mem_address(x, mode, 0, false, true);
  }
  if (rtx_class(code) == '<') return gen_rtx(code, mode, rtx_op(x, 0), rtx_op(x, 1));
  if (mode_of(x) != VOID)
    if (rtx part = simplify_gen_subreg(mode, x, mode_of(x), subreg_lowpart_offset(mode, mode_of(x)))) return part;
  return extraction_refusal(xmode);
}

// Extensions and extractions as shifts or an AND, so that the shift and
// mask rules can merge them with what surrounds them.  Fields that run
// past the mode of the result are left alone: their shift counts would
// be negative.
rtx expand_extension(rtx x) {
  for (;;) {
    rtx_code code = code_of(x);
    int len, pos;
    if (code == SIGN_EXTEND || code == ZERO_EXTEND) {
      rtx op = rtx_op(x, 0);
      if (code_of(op) == CONST_INT || mode_size(mode_of(op)) > 4 || mode_bitsize(mode_of(op)) == 0) return x;
      len = field_mode_width(mode_of(op));
      pos = 0;
    } else if (code == SIGN_EXTRACT || code == ZERO_EXTRACT) {
      rtx op = rtx_op(x, 0);
      if (code_of(op) == CLOBBER) return op;
      if (!field_const_int_p(rtx_op(x, 1)) || !field_const_int_p(rtx_op(x, 2)) || mode_of(op) == VOID) return x;
      len = int_value(rtx_op(x, 1));
      pos = int_value(rtx_op(x, 2));
      if (len <= 0 || pos < 0 || len > 64 || pos > 64) return x;
      if (len + pos > field_mode_width(mode_of(op))) do_SUBST(&rtx_op(x, 0), gen_rtx(USE, mode_of(x), op));
    } else {
      return x;
    }
    machine_mode mode = mode_of(x);
    rtx op = rtx_op(x, 0);
    machine_mode op_mode = mode_of(op);
    // A sign extension of a value whose sign bit is clear is a zero
    // extension; for a field the sign bit is its top bit.
    if (mask_mode_p(mode) && mask_mode_p(op_mode)) {
      if (code == SIGN_EXTEND &&
          (nonzero_bits(op, op_mode) & mode_mask(op_mode) & ~(mode_mask(op_mode) >> 1)) == 0) {
        x = gen_rtx(ZERO_EXTEND, mode, op);
        continue;
      }
      if (code == SIGN_EXTRACT && pos + len <= field_mode_width(op_mode) &&
          (nonzero_bits(op, op_mode) & mask_shifted_left(1, pos + len - 1)) == 0) {
        x = gen_rtx(ZERO_EXTRACT, mode, op, rtx_op(x, 1), rtx_op(x, 2));
        continue;
      }
    }
    if (code == ZERO_EXTEND) {
      rtx_code oc = code_of(op);
      if (oc == TRUNCATE || (oc == SUBREG && subreg_lowpart_p(op))) {
        rtx y = rtx_op(op, 0);
        if (mode_of(y) == mode && mask_mode_p(mode) && (nonzero_bits(y, mode) & ~mode_mask(op_mode)) == 0)
          return y;
        if (rtx_class_of(y) == '<' && mode_of(y) == mode && mask_mode_p(op_mode) && (mode_mask(op_mode) & 1))
          return y;
      }
    }
    int width = field_mode_width(mode);
    bool unsigned_p = code == ZERO_EXTEND || code == ZERO_EXTRACT;
    rtx result;
    if (pos + len <= width && len > 0)
      result = reduce_constant_shift(nullptr, unsigned_p ? LSHIFTRT : ASHIFTRT, mode,
                                     reduce_constant_shift(nullptr, ASHIFT, mode, op, width - pos - len),
                                     width - len);
    else if (unsigned_p && len < 32 && pos < width)
      result = and_with_mask(nullptr, mode, reduce_constant_shift(nullptr, LSHIFTRT, mode, op, pos),
                             field_low_mask(len));
    else
      return x;
    return code_of(result) == CLOBBER ? x : result;
  }
}

// A store into part of a register as a store of the whole register: the
// bits outside the field are kept by an AND and the field's new bits
// put in by an IOR.
rtx widen_field_store(rtx x) {
  for (;;) {
    rtx dest = set_dest(x);
    rtx inner, pos;
    int len;
    if (code_of(dest) == STRICT_LOW_PART && code_of(rtx_op(dest, 0)) == SUBREG) {
      rtx sub = rtx_op(dest, 0);
      inner = subreg_inner(sub);
      len = field_mode_width(mode_of(sub));
      pos = int_rtx(int32_t(subreg_lsb(sub)));
    } else if (code_of(dest) == ZERO_EXTRACT && field_const_int_p(rtx_op(dest, 1))) {
      inner = rtx_op(dest, 0);
      len = int_value(rtx_op(dest, 1));
      pos = rtx_op(dest, 2);
      if (field_const_int_p(pos) && int_value(pos) + int64_t(len) > field_mode_width(mode_of(inner)))
        inner = gen_rtx(USE, mode_of(dest), inner);
    } else if (code_of(dest) == SUBREG && reg_bits_valid &&
               (mode_size(mode_of(dest)) + 3) / 4 == (mode_size(mode_of(subreg_inner(dest))) + 3) / 4) {
      rtx whole = subreg_inner(dest);
      x = gen_rtx(SET, VOID, whole, combine_lowpart(mode_of(whole), set_src(x)));
      continue;
    } else {
      return x;
    }
    if (len <= 0 || (field_const_int_p(pos) && int_value(pos) < 0)) return x;
    while (code_of(inner) == SUBREG && subreg_lowpart_p(inner)) inner = subreg_inner(inner);
    machine_mode mode = mode_of(inner);
    if (float_mode_p(mode)) {
      mode = mode_of_bit_size(mode_bitsize(mode), MODE_INT, 0);
      if (mode == BLK) return x;
      inner = combine_lowpart(mode, inner);
    }
    if (!field_integer_class_p(mode) || len >= 32) return x;
    // A paradoxical SUBREG stripped above may leave the field outside the
    // value, where the shifts below would have no meaning.
    if (field_const_int_p(pos) && int64_t(int_value(pos)) + len > field_mode_width(mode))
      return x;
    rtx field = int_rtx(int32_t(field_low_mask(len)));
    rtx keep = simplify_gen_unary(NOT, mode, build_binary(ASHIFT, mode, field, pos), mode);
    rtx value = build_binary(ASHIFT, mode, build_binary(AND, mode, combine_lowpart(mode, set_src(x)), field), pos);
    x = gen_rtx(SET, VOID, copy_rtx(inner),
                build_binary(IOR, mode, build_binary(AND, mode, keep, inner), value));
  }
}

// The len bits at pos (or at the variable position pos_rtx) of inner, as
// a value of mode, or for a destination (mode VOID allowed) the place to
// store them.  A field that is a whole byte, half-word or word of memory,
// or the low part of a register, is taken directly; others become a
// SIGN_EXTRACT or ZERO_EXTRACT in the modes of the target's extraction
// patterns.  Null when an extraction is not worth it or not safe.
rtx build_extraction(machine_mode mode, rtx inner, int pos, rtx pos_rtx, int len, bool unsigned_p, bool in_dest,
                     bool in_compare) {
  if (len <= 0 || len > 64) return nullptr;
  bool may_span = false;
  machine_mode is_mode = mode_of(inner);
  if (code_of(inner) == USE) {
    may_span = true;
    inner = rtx_op(inner, 0);
  } else if (code_of(inner) == SUBREG && subreg_lowpart_p(inner)) {
    if (code_of(subreg_inner(inner)) == MEM) is_mode = mode_of(subreg_inner(inner));
    inner = subreg_inner(inner);
  }
  machine_mode inner_mode = mode_of(inner);
  if (pos_rtx && code_of(pos_rtx) == CONST_INT) {
    pos = int_value(pos_rtx);
    pos_rtx = nullptr;
  }
  if (!pos_rtx && (pos < 0 || pos > 64)) return nullptr;
  machine_mode tmode = mode_of_bit_size(unsigned(len), MODE_INT, 1);
  bool is_mem = code_of(inner) == MEM;

  if (tmode != BLK && !(may_span && inner_mode != tmode) &&
      ((!pos_rtx && pos % 32 == 0 && !is_mem &&
        (code_of(inner) == REG || pos == 0) &&
        (!in_dest || (code_of(inner) == REG && code_has_pattern_for_mode(STRICT_LOW_PART, tmode)))) ||
       (is_mem && !pos_rtx && pos % 8 == 0 && mode_bitsize(inner_mode) >= mode_bitsize(tmode) &&
        pos + len <= field_mode_width(inner_mode) && (inner_mode == tmode || field_mem_adjustable_p(inner))))) {
    // The field is a piece of inner that needs no extraction: memory at
    // its byte, a word of a register, or the low bits of a value.
    rtx piece;
    if (is_mem) {
      piece = offset_mem_address(inner, tmode, pos / 8, false, true);
    } else if (code_of(inner) == REG) {
      // A word of the register, or its low part in a wider mode outside
      // a destination; the word must lie inside the register.
      int byte = pos / 32 * 4;
      if (tmode == inner_mode) {
        if (pos != 0) return nullptr;
        piece = inner;
      } else if (mode_size(tmode) < mode_size(inner_mode)) {
        if (byte + mode_size(tmode) > mode_size(inner_mode)) return nullptr;
        piece = gen_rtx_SUBREG(tmode, inner, byte);
      } else {
        if (byte != 0 || in_dest) return nullptr;
        piece = gen_rtx_SUBREG(tmode, inner, 0);
      }
    } else {
      piece = narrow_to_mask(inner, tmode, field_low_mask(len), nullptr, false);
    }
    if (in_dest) {
      if (code_of(piece) == MEM) return piece;
      if (code_of(piece) == SUBREG) return gen_rtx(STRICT_LOW_PART, VOID, piece);
      return extraction_refusal(tmode);
    }
    if (mode == tmode) return piece;
    // A result narrower than the field is its low part, as an extraction
    // converted to mode would be.
    if (code_of(piece) != CONST_INT && mode_size(mode) < mode_size(tmode)) return combine_lowpart(mode, piece);
    if (code_of(piece) == CONST_INT) {
      // The field's own value, extended as the extraction says.
      uint32_t field = uint32_t(int_value(piece)) & field_low_mask(len);
      if (!unsigned_p && len < 32 && (field & (uint32_t(1) << (len - 1)))) field |= ~field_low_mask(len);
      return gen_int_for_mode(int32_t(field), mode);
    }
    if (flag_expensive_optimizations && mask_mode_p(tmode) &&
        (nonzero_bits(piece, tmode) & mode_mask(tmode) & ~(mode_mask(tmode) >> 1)) == 0) {
      rtx zero = gen_rtx(ZERO_EXTEND, mode, piece);
      rtx sign = gen_rtx(SIGN_EXTEND, mode, piece);
      return rtx_cost_estimate(zero, SET) <= rtx_cost_estimate(sign, SET) ? zero : sign;
    }
    return gen_rtx(unsigned_p ? ZERO_EXTEND : SIGN_EXTEND, mode, piece);
  }

  // A zero extension of the low bits is an AND.
  if (!pos_rtx && pos == 0 && !in_dest && !in_compare && !may_span && unsigned_p) return nullptr;
  // Memory is not read past its own mode, nor at a variable position
  // beyond the byte the position is in.
  if (!may_span && is_mem &&
      ((!pos_rtx && pos + len > field_mode_width(is_mode)) || (pos_rtx && len != 1)))
    return nullptr;

  machine_mode wanted_reg_mode = word_mode, pos_mode = word_mode, extraction_mode = word_mode;
  if (in_dest) {
    if (mode_for_extraction(0, 0) != VOID) {
      wanted_reg_mode = mode_for_extraction(0, 0);
      pos_mode = mode_for_extraction(0, 2);
      extraction_mode = mode_for_extraction(0, 3);
    }
  } else {
    int pattern = unsigned_p ? 2 : 1;
    if (mode_for_extraction(pattern, 0) != VOID) {
      wanted_reg_mode = mode_for_extraction(pattern, 1);
      pos_mode = mode_for_extraction(pattern, 3);
      extraction_mode = mode_for_extraction(pattern, 0);
    }
  }
  if (mode != VOID && mode_size(extraction_mode) < mode_size(mode)) extraction_mode = mode;
  if (pos_rtx && mode_of(pos_rtx) != VOID && mode_size(pos_mode) < mode_size(mode_of(pos_rtx)))
    pos_mode = mode_of(pos_rtx);

  machine_mode wanted_mode = QI;
  if (!is_mem)
    wanted_mode = wanted_reg_mode;
  else if (inner_mode != wanted_mode && !field_mem_adjustable_p(inner))
    wanted_mode = extraction_mode;

  int orig_pos = pos;
  if (is_mem) {
    if (mode_size(wanted_mode) < mode_size(is_mode) && (inner_mode == wanted_mode || field_mem_adjustable_p(inner))) {
      // Read the unit of the wanted mode that holds the field's start:
      // the offset moves in whole units, so that the position within the
      // unit plus the offset still names the same bit.
      int offset = 0;
      if (!pos_rtx) {
        int unit = field_mode_width(wanted_mode);
        offset = pos / unit * int(mode_size(wanted_mode));
        pos %= unit;
      }
      if (offset != 0 || inner_mode != wanted_mode) inner = offset_mem_address(inner, wanted_mode, offset, false, true);
    }
  } else {
    if (mode_of(inner) != wanted_mode && (pos_rtx || orig_pos + len > field_mode_width(wanted_mode))) return nullptr;
    uint32_t field = pos_rtx || orig_pos + len >= 32 ? 0xffffffffu : mask_shifted_left(field_low_mask(len), orig_pos);
    inner = narrow_to_mask(inner, wanted_mode, field, nullptr, false);
  }

  if (pos_rtx && mode_of(pos_rtx) != VOID && mode_size(pos_mode) > mode_size(mode_of(pos_rtx))) {
    rtx extended = gen_rtx(ZERO_EXTEND, pos_mode, pos_rtx);
    machine_mode pmode = mode_of(pos_rtx);
    if (flag_expensive_optimizations && mask_mode_p(pmode) &&
        (nonzero_bits(pos_rtx, pmode) & mode_mask(pmode) & ~(mode_mask(pmode) >> 1)) == 0) {
      rtx sign = gen_rtx(SIGN_EXTEND, pos_mode, pos_rtx);
      if (rtx_cost_estimate(sign, SET) < rtx_cost_estimate(extended, SET)) extended = sign;
    }
    pos_rtx = extended;
  } else if (pos_rtx && mode_of(pos_rtx) != VOID && mode_size(pos_mode) < mode_size(mode_of(pos_rtx))) {
    pos_rtx = combine_lowpart(pos_mode, pos_rtx);
  }
  if (!pos_rtx) pos_rtx = int_rtx(pos);

  rtx result = gen_rtx(unsigned_p ? ZERO_EXTRACT : SIGN_EXTRACT, extraction_mode, inner, int_rtx(len), pos_rtx);
  return in_dest ? result : combine_lowpart(mode, result);
}

// x with a left shift by count taken out from inside it: the value whose
// bits from count upward are those of x, or null.
rtx pull_left_shift(rtx x, int count) {
  if (count < 0 || count >= 32) return nullptr;
  rtx_code code = code_of(x);
  machine_mode mode = mode_of(x);
  switch (code) {
    case ASHIFT:
      if (field_const_int_p(rtx_op(x, 1)) && int_value(rtx_op(x, 1)) >= count)
        return reduce_constant_shift(nullptr, ASHIFT, mode, rtx_op(x, 0), int_value(rtx_op(x, 1)) - count);
      return nullptr;
    case NEG:
    case NOT:
      if (rtx inner = pull_left_shift(rtx_op(x, 0), count)) return simplify_gen_unary(code, mode, inner, mode);
      return nullptr;
    case PLUS:
    case IOR:
    case XOR:
    case AND:
      if (field_const_int_p(rtx_op(x, 1)) && (uint32_t(int_value(rtx_op(x, 1))) & field_low_mask(count)) == 0)
        if (rtx inner = pull_left_shift(rtx_op(x, 0), count))
          return build_binary(code, mode, inner, gen_int_for_mode(int_value(rtx_op(x, 1)) >> count, mode));
      return nullptr;
    default:
      return nullptr;
  }
}

// x with its shift and mask combinations written as the extractions,
// extensions and multiplies that the target's patterns describe.  The
// context is SET, COMPARE (x is compared with zero) or MEM (x is inside
// an address, where a left shift is a multiply).  The operands of the
// result are rewritten in turn, in the context that x gives them.
rtx form_compound_operation(rtx x, rtx_code context) {
  rtx_code code = code_of(x);
  machine_mode mode = mode_of(x);
  int width = field_mode_width(mode);
  rtx_code next = code == MEM || code == PLUS || code == MINUS ? MEM
                  : (code == COMPARE || rtx_class(code) == '<') && field_const_zero_p(rtx_op(x, 1)) ? COMPARE
                  : context == COMPARE ? SET
                  : context;
  bool compare = context == COMPARE;
  rtx replacement = nullptr;

  switch (code) {
    case ASHIFT:
      if (context == MEM && field_const_int_p(rtx_op(x, 1)) && int_value(rtx_op(x, 1)) >= 0 &&
          int_value(rtx_op(x, 1)) < 32) {
        rtx operand = form_compound_operation(rtx_op(x, 0), next);
        replacement = gen_rtx(MULT, mode, operand, gen_int_for_mode(int32_t(uint32_t(1) << int_value(rtx_op(x, 1))), mode));
      }
      break;

    case AND: {
      if (!field_const_int_p(rtx_op(x, 1))) break;
      uint32_t m = uint32_t(int_value(rtx_op(x, 1)));
      int bits = mask_exact_log2(m + 1);  // a mask of the low bits, or -1
      rtx op0 = rtx_op(x, 0);
      rtx_code c0 = code_of(op0);
      if (c0 == LSHIFTRT && bits > 0) {
        rtx count = rtx_op(op0, 1);
        // The field must lie inside the value, where the shift brings in
        // no zeros: a variable position is only sure to for one bit.
        if (field_const_int_p(count) ? int_value(count) >= 0 && int_value(count) + bits <= width : bits == 1) {
          rtx operand = form_compound_operation(rtx_op(op0, 0), next);
          replacement = build_extraction(mode, operand, 0, count, bits, true, false, compare);
        }
      } else if (c0 == SUBREG && subreg_lowpart_p(op0) && code_of(subreg_inner(op0)) == LSHIFTRT && bits > 0) {
        rtx shift = subreg_inner(op0);
        rtx count = rtx_op(shift, 1);
        if (field_const_int_p(count)
                ? int_value(count) >= 0 && int_value(count) + bits <= field_mode_width(mode_of(shift))
                : bits == 1) {
          rtx operand = form_compound_operation(rtx_op(shift, 0), next);
          replacement = build_extraction(mode_of(shift), operand, 0, count, bits, true, false, compare);
        }
      } else if ((c0 == XOR || c0 == IOR) && code_of(rtx_op(op0, 0)) == LSHIFTRT &&
                 code_of(rtx_op(op0, 1)) == LSHIFTRT && bits > 0) {
        rtx distributed = gen_rtx(c0, mode, gen_rtx(AND, mode, rtx_op(op0, 0), rtx_op(x, 1)),
                                  gen_rtx(AND, mode, rtx_op(op0, 1), rtx_op(x, 1)));
        replacement = form_compound_operation(distributed, context);
      } else if (c0 == ROTATE && field_const_int_p(rtx_op(op0, 1)) && bits > 0 && bits <= int_value(rtx_op(op0, 1)) &&
                 int_value(rtx_op(op0, 1)) <= width) {
        rtx operand = form_compound_operation(rtx_op(op0, 0), next);
        replacement = build_extraction(mode, operand, width - int_value(rtx_op(op0, 1)), nullptr, bits, true, false,
                                       compare);
      } else if (c0 == LSHIFTRT && field_const_int_p(rtx_op(op0, 1)) && int_value(rtx_op(op0, 1)) >= 0 &&
                 int_value(rtx_op(op0, 1)) < 32 && mask_mode_p(mode) && !code_has_pattern_for_mode(LSHIFTRT, mode) &&
                 code_has_pattern_for_mode(ASHIFTRT, mode)) {
        // Without logical shifts: the mask clears every copied sign bit.
        if ((m & ~(mode_mask(mode) >> int_value(rtx_op(op0, 1)))) == 0)
          do_SUBST(&rtx_op(x, 0),
                   gen_rtx(ASHIFTRT, mode, form_compound_operation(rtx_op(op0, 0), next), rtx_op(op0, 1)));
      } else if (bits > 0) {
        replacement = build_extraction(mode, form_compound_operation(op0, next), 0, nullptr, bits, true, false,
                                       compare);
      } else if (compare && mask_exact_log2(m) >= 0) {
        replacement = build_extraction(mode, form_compound_operation(op0, next), mask_exact_log2(m), nullptr, 1, true,
                                       false, true);
      }
      break;
    }

    case LSHIFTRT:
    case ASHIFTRT: {
      if (code == LSHIFTRT && mask_mode_p(mode) && width > 0 && code_has_pattern_for_mode(ASHIFTRT, mode) &&
          !code_has_pattern_for_mode(LSHIFTRT, mode) &&
          (nonzero_bits(rtx_op(x, 0), mode) & (uint32_t(1) << (width - 1))) == 0) {
        replacement = gen_rtx(ASHIFTRT, mode, form_compound_operation(rtx_op(x, 0), next), rtx_op(x, 1));
        break;
      }
      rtx lhs = rtx_op(x, 0), rhs = rtx_op(x, 1);
      if (field_const_int_p(rhs) && code_of(lhs) == ASHIFT && field_const_int_p(rtx_op(lhs, 1)) &&
          int_value(rtx_op(lhs, 1)) >= 0 && int_value(rhs) >= int_value(rtx_op(lhs, 1)) && int_value(rhs) < width) {
        rtx operand = form_compound_operation(rtx_op(lhs, 0), next);
        replacement = build_extraction(mode, operand, int_value(rhs) - int_value(rtx_op(lhs, 1)), nullptr,
                                       width - int_value(rhs), code == LSHIFTRT, false, compare);
        break;
      }
      if (!field_object_p(lhs) && field_const_int_p(rhs) && int_value(rhs) >= 0 && int_value(rhs) < 32 &&
          int_value(rhs) < width)
        if (rtx inner = pull_left_shift(lhs, int_value(rhs)))
          replacement = build_extraction(mode, form_compound_operation(inner, next), 0, nullptr,
                                         width - int_value(rhs), code == LSHIFTRT, false, compare);
      break;
    }

    case SUBREG: {
      rtx inner = form_compound_operation(subreg_inner(x), context);
      if (code_of(inner) != code_of(subreg_inner(x)) && mode_size(mode) < mode_size(mode_of(inner)) &&
          subreg_lowpart_p(x)) {
        rtx narrowed = narrow_to_mask(inner, mode, 0xffffffffu, nullptr, false);
        return code_of(narrowed) == SUBREG ? narrowed : form_compound_operation(narrowed, context);
      }
      if ((code_of(inner) == SIGN_EXTEND || code_of(inner) == ZERO_EXTEND) && subreg_lowpart_p(x)) {
        rtx operand = rtx_op(inner, 0);
        if (mode_size(mode) > mode_size(mode_of(inner)) || mode_size(mode) > mode_size(mode_of(operand)))
          return gen_rtx(code_of(inner), mode, operand);
        return combine_lowpart(mode, operand);
      }
      break;
    }

    default:
      break;
  }

  if (replacement) {
    if (code_of(replacement) == CLOBBER) return replacement;
    x = combine_lowpart(mode, replacement);
    code = code_of(x);
  }
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++)
    if (format[i] == 'e' && rtx_op(x, i)) do_SUBST(&rtx_op(x, i), form_compound_operation(rtx_op(x, i), next));
  return x;
}

// The position of the single run of ones in mask, its length in *length;
// -1 when mask is zero or its ones are not contiguous.
int mask_field_position(uint32_t mask, int *length) {
  *length = 0;
  if (mask == 0) return -1;
  int pos = mask_exact_log2(mask & (~mask + 1));
  int len = log2_if_power_of_two(uint64_t(mask >> pos) + 1);
  if (len <= 0) return -1;
  *length = len;
  return pos;
}

namespace {

// Recorded last values of registers, compared with null as "unknown".
bool field_equal_known_p(rtx x, rtx y) { return x && y && rtx_equal_p(x, y); }

// The mask rounded up to every bit below its highest one: what carries
// into the wanted bits depend on.
uint32_t field_carry_mask(uint32_t mask, machine_mode op_mode) {
  if (op_mode == VOID) return 0xffffffffu;
  if (mode_bitsize(op_mode) >= 32) return mode_mask(op_mode);
  return mask == 0 ? 0 : field_low_mask(mask_floor_log2(mask) + 1);
}

// The two-operand step of narrow_to_mask: both operands narrowed under
// mask and put in op_mode, the operation rebuilt there when anything
// changed; the result in mode.
rtx narrow_binary_operands(rtx x, machine_mode mode, machine_mode op_mode, uint32_t mask, rtx reg, bool select) {
  if (op_mode == VOID) return combine_lowpart(mode, x);
  rtx op0 = combine_lowpart(op_mode, narrow_to_mask(rtx_op(x, 0), mode, mask, reg, select));
  if (code_of(op0) == CLOBBER) return op0;
  rtx op1 = combine_lowpart(op_mode, narrow_to_mask(rtx_op(x, 1), mode, mask, reg, select));
  if (code_of(op1) == CLOBBER) return op1;
  if (op_mode != mode_of(x) || op0 != rtx_op(x, 0) || op1 != rtx_op(x, 1))
    x = build_binary(code_of(x), op_mode, op0, op1);
  return combine_lowpart(mode, x);
}

// The one-operand step, likewise.
rtx narrow_unary_operand(rtx x, machine_mode mode, machine_mode op_mode, uint32_t mask, rtx reg, bool select) {
  if (op_mode == VOID) return combine_lowpart(mode, x);
  rtx op0 = combine_lowpart(op_mode, narrow_to_mask(rtx_op(x, 0), mode, mask, reg, select));
  if (code_of(op0) == CLOBBER) return op0;
  if (op_mode != mode_of(x) || op0 != rtx_op(x, 0)) x = simplify_gen_unary(code_of(x), op_mode, op0, op_mode);
  return combine_lowpart(mode, x);
}

// For a right shift x by c of (ashift F c) where no wanted bit comes
// from above the shifted value: F.
rtx narrow_unshifted_operand(rtx x, uint32_t mask) {
  if (code_of(x) != LSHIFTRT && code_of(x) != ASHIFTRT) return nullptr;
  rtx count = rtx_op(x, 1), inner = rtx_op(x, 0);
  if (!field_const_int_p(count) || int_value(count) < 0 || code_of(inner) != ASHIFT || !field_const_int_p(rtx_op(inner, 1)) ||
      int_value(rtx_op(inner, 1)) != int_value(count))
    return nullptr;
  if (int_value(count) > field_mode_width(mode_of(x)) - (mask_floor_log2(mask) + 1)) return nullptr;
  return rtx_op(inner, 0);
}

}  // namespace

// x rewritten in mode so that the bits in mask keep their values and
// the others may take any value.  Operations move into mode where the
// target has them there, constants lose their bits outside the mask,
// and shifts and masks that only affect unwanted bits disappear.
// just_select says that the caller only selects bits of the result: an
// operand that is then known to be zero under the mask need not become
// the constant zero.
//
// Masks are 32-bit, so a mode wider than that is only put in the wanted
// mode (a low part): the mask cannot say which of its high bits matter.
// Right shifts and rotations stay in x's own mode, since their low bits
// depend on the high ones.
rtx narrow_to_mask(rtx x, machine_mode mode, uint32_t mask, rtx reg, bool just_select) {
  // Every rewrite below keeps the wanted bits, so x may be given up in
  // its current form at any time: the bound only guards against rewrites
  // that the builders could fold back into their starting point.
  for (int round = 0;; round++) {
    if (round == 64) return combine_lowpart(mode, x);
    rtx_code code = code_of(x);
    if (code == CLOBBER || code == CALL || code == ASM_OPERANDS) return x;
    machine_mode xmode = mode_of(x);
    if (!mask_mode_p(mode) || !mask_mode_p(xmode) || !int_or_partial_mode_p(mode) ||
        (xmode == VOID ? code != CONST_INT : !int_or_partial_mode_p(xmode)))
      return xmode == mode || xmode == VOID ? x : combine_lowpart(mode, x);
    bool select = just_select || code == NEG || code == XOR || code == NOT;
    machine_mode op_mode =
        mode_class_of(mode) == mode_class_of(xmode) && code_has_pattern_for_mode(code, mode) ? mode : xmode;
    if ((code == ASHIFTRT || code == LSHIFTRT || code == ROTATE || code == ROTATERT) &&
        mode_bitsize(mode) != mode_bitsize(xmode))
      op_mode = xmode;
    if (mode_bitsize(op_mode) == 0) op_mode = VOID;
    if (op_mode != VOID) mask &= mode_mask(op_mode);
    uint32_t fuller = field_carry_mask(mask, op_mode);
    int xwidth = field_mode_width(xmode);

    uint32_t nonzero = nonzero_bits(x, mode);
    if (!just_select && (nonzero & mask) == 0) return const_int_0;
    if (code == CONST_INT) return gen_int_for_mode(int32_t(uint32_t(int_value(x)) & mask), mode);
    if (mode_size(xmode) < mode_size(mode) && (mode_mask(xmode) & ~mask) == 0) return combine_lowpart(mode, x);
    if (xmode == mode && code != SUBREG && (~mask & nonzero) == 0) return x;

    switch (code) {
      case USE:
        if (code_of(rtx_op(x, 0)) == MEM) {
          if (mask & ~mode_mask(mode_of(rtx_op(x, 0)))) return combine_lowpart(mode, x);
          x = rtx_op(x, 0);
          continue;
        }
        break;

      case REG:
        if (reg && (field_equal_known_p(known_last_value(reg), x) || field_equal_known_p(reg, known_last_value(x)))) x = reg;
        break;

      case SUBREG:
        if (subreg_lowpart_p(x) && (mode_size(xmode) < mode_size(mode_of(subreg_inner(x))) ||
                                    (mask & mode_mask(xmode) & ~mode_mask(mode_of(subreg_inner(x)))) == 0)) {
          x = subreg_inner(x);
          continue;
        }
        break;

      case IF_THEN_ELSE:
        for (int i = 1; i <= 2; i++)
          do_SUBST(&rtx_op(x, i), combine_lowpart(xmode, narrow_to_mask(rtx_op(x, i), mode, mask, reg, select)));
        break;

      case PLUS: {
        // An alignment mask: a constant added to an aligned value loses
        // its bits below the alignment.
        uint32_t smask = mask;
        int mwidth = field_mode_width(mode);
        if (mwidth > 0 && mwidth < 32 && (smask & (uint32_t(1) << (mwidth - 1)))) smask |= ~mode_mask(mode);
        rtx op1 = rtx_op(x, 1);
        if (field_const_int_p(op1) && mask_exact_log2(-smask) >= 0 && (nonzero_bits(rtx_op(x, 0), mode) & ~smask) == 0 &&
            (uint32_t(int_value(op1)) & ~smask) != 0) {
          uint32_t kept = uint32_t(int_value(op1)) & smask;
          x = kept == 0 ? rtx_op(x, 0) : build_binary(PLUS, xmode, rtx_op(x, 0), gen_int_for_mode(int32_t(kept), xmode));
          mask = smask;
          continue;
        }
        return narrow_binary_operands(x, mode, op_mode, fuller, reg, select);
      }

      case MINUS:
        if (field_const_int_p(rtx_op(x, 0))) {
          uint32_t c = uint32_t(int_value(rtx_op(x, 0)));
          if ((c & (~c + 1)) > mask) {
            x = simplify_gen_unary(NEG, xmode, rtx_op(x, 1), xmode);
            continue;
          }
          // C - Y is ~Y in every bit up to the highest wanted one when C
          // has all of those bits set: no borrow reaches them.
          if ((c | fuller) == c) {
            x = simplify_gen_unary(NOT, xmode, rtx_op(x, 1), xmode);
            continue;
          }
        }
        return narrow_binary_operands(x, mode, op_mode, fuller, reg, select);

      case NEG:
        if (mask == 1) {
          x = rtx_op(x, 0);
          continue;
        }
        return narrow_unary_operand(x, mode, op_mode, fuller, reg, select);

      case MULT:
        return narrow_binary_operands(x, mode, op_mode, fuller, reg, select);

      case AND:
        if (field_const_int_p(rtx_op(x, 1))) {
          x = and_with_mask(x, op_mode, rtx_op(x, 0), mask & uint32_t(int_value(rtx_op(x, 1))));
          if (code_of(x) == AND && field_const_int_p(rtx_op(x, 1)) &&
              (uint32_t(int_value(rtx_op(x, 1))) & mode_mask(mode_of(x))) == mask)
            x = rtx_op(x, 0);
          if (code_of(x) == AND && field_const_int_p(rtx_op(x, 1)) && mode_mask(mode_of(x)) != mask &&
              mask_mode_p(mode_of(x))) {
            // The unwanted bits may be set in the constant when that makes
            // it cheaper.
            machine_mode amode = mode_of(x);
            uint32_t wider = uint32_t(int_value(rtx_op(x, 1))) | (mode_mask(amode) & ~mask);
            rtx other = build_binary(AND, amode, rtx_op(x, 0), gen_int_for_mode(int32_t(wider), amode));
            if (rtx_cost_estimate(other, SET) < rtx_cost_estimate(x, SET)) x = other;
          }
          break;
        }
        return narrow_binary_operands(x, mode, op_mode, mask, reg, select);

      case IOR:
      case XOR: {
        rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
        if (code_of(op0) == LSHIFTRT && field_const_int_p(rtx_op(op0, 1)) && int_value(rtx_op(op0, 1)) >= 0 &&
            int_value(rtx_op(op0, 1)) < 32 && field_const_int_p(op1)) {
          int count = int_value(rtx_op(op0, 1));
          uint32_t k = uint32_t(int_value(op1));
          if (count + mask_floor_log2(k) < xwidth && (k & ~nonzero_bits(op0, xmode)) == 0) {
            // (A >> C) op K is (A op (K << C)) >> C when K << C stays in
            // the mode and K only has bits that the shift can leave set.
            rtx constant = gen_int_for_mode(int32_t(mask_shifted_left(k & mask, count)), xmode);
            x = build_binary(LSHIFTRT, xmode, build_binary(code, xmode, rtx_op(op0, 0), constant), rtx_op(op0, 1));
            continue;
          }
        }
        return narrow_binary_operands(x, mode, op_mode, mask, reg, select);
      }

      case ASHIFT: {
        rtx count = rtx_op(x, 1);
        bool constant_count = field_const_int_p(count) && int_value(count) >= 0 && int_value(count) < field_mode_width(mode);
        if (!constant_count &&
            !(mode_of(count) != VOID && nonzero_bits(count, mode_of(count)) < uint32_t(field_mode_width(mode))))
          break;
        uint32_t inner_mask;
        if (field_const_int_p(count) && int_value(count) >= 0 && op_mode != VOID &&
            int_value(count) < field_mode_width(op_mode) && mask_mode_p(op_mode))
          inner_mask = mask >> int_value(count);
        else
          inner_mask = fuller;
        machine_mode shift_mode = op_mode == VOID ? xmode : op_mode;
        rtx op0 = combine_lowpart(shift_mode, narrow_to_mask(rtx_op(x, 0), shift_mode, inner_mask, reg, select));
        if (shift_mode != xmode || op0 != rtx_op(x, 0)) x = build_binary(ASHIFT, shift_mode, op0, count);
        break;
      }

      case ROTATE:
      case ROTATERT:
        if (field_const_int_p(rtx_op(x, 1)) && int_value(rtx_op(x, 1)) >= 0 && int_value(rtx_op(x, 1)) < xwidth) {
          // The operand's bits that land in the mask: the mask rotated
          // the other way.
          int c = int_value(rtx_op(x, 1));
          uint32_t m = mask & mode_mask(xmode);
          uint32_t back = code == ROTATE ? (m >> c) | mask_shifted_left(m, xwidth - c)
                                         : mask_shifted_left(m, c) | (c == 0 ? 0 : m >> (xwidth - c));
          do_SUBST(&rtx_op(x, 0), narrow_to_mask(rtx_op(x, 0), xmode, back & mode_mask(xmode), reg, select));
        }
        break;

      case ASHIFTRT:
        if (mask == (uint32_t(1) << (xwidth - 1))) {
          x = rtx_op(x, 0);
          continue;
        }
        if (field_const_int_p(rtx_op(x, 1)) && int_value(rtx_op(x, 1)) >= 0 && int_value(rtx_op(x, 1)) < 32) {
          int c = int_value(rtx_op(x, 1));
          uint32_t not_copies = mode_mask(xmode) >> c;
          int bit = -1;
          if ((mask & ~not_copies) == 0 || (bit = mask_exact_log2(mask)) >= 0) {
            // Only bits that are not sign copies are wanted, or a single
            // copy of the sign bit: a logical shift gives them.
            x = reduce_constant_shift(x, LSHIFTRT, xmode, rtx_op(x, 0), bit < 0 ? c : xwidth - 1 - bit);
            if (code_of(x) != ASHIFTRT) continue;
          }
        }
        if (mask == 1) x = build_binary(LSHIFTRT, xmode, rtx_op(x, 0), rtx_op(x, 1));
        if (rtx inner = narrow_unshifted_operand(x, mask)) {
          x = inner;
          continue;
        }
        break;

      case LSHIFTRT:
        if (field_const_int_p(rtx_op(x, 1)) && int_value(rtx_op(x, 1)) >= 0 && int_value(rtx_op(x, 1)) < xwidth) {
          int c = int_value(rtx_op(x, 1));
          uint32_t inner_mask = mask_shifted_left(mask, c);
          // Nothing outside x's mode is known, so x's mode serves.
          rtx inner = narrow_to_mask(rtx_op(x, 0), xmode, inner_mask & mode_mask(xmode), reg, select);
          if (inner != rtx_op(x, 0)) x = build_binary(LSHIFTRT, xmode, inner, rtx_op(x, 1));
          if (code_of(x) == LSHIFTRT && field_const_int_p(rtx_op(x, 1))) {
            int count = int_value(rtx_op(x, 1));
            int copies = sign_copy_count(rtx_op(x, 0), mode_of(rtx_op(x, 0)));
            int k = log2_if_power_of_two(uint64_t(mask) + 1);
            if (count + copies >= xwidth && k >= 0 && count + k <= xwidth && copies >= k)
              x = build_binary(LSHIFTRT, xmode, rtx_op(x, 0), int_rtx(xwidth - k));
          }
        }
        if (rtx inner = narrow_unshifted_operand(x, mask)) {
          x = inner;
          continue;
        }
        break;

      case NE:
        if ((mask & ~uint32_t(1)) == 0 && field_const_zero_p(rtx_op(x, 1)) && nonzero_bits(rtx_op(x, 0), mode) == 1) {
          x = rtx_op(x, 0);
          continue;
        }
        break;

      case NOT: {
        rtx op0 = rtx_op(x, 0);
        if (code_of(op0) == LSHIFTRT && field_const_int_p(rtx_op(op0, 1)) && int_value(rtx_op(op0, 1)) >= 0 &&
            int_value(rtx_op(op0, 1)) <= 31 && int_value(rtx_op(op0, 1)) + mask_floor_log2(mask) < xwidth) {
          int c = int_value(rtx_op(op0, 1));
          rtx constant = gen_int_for_mode(int32_t(mask_shifted_left(mask, c)), xmode);
          x = build_binary(LSHIFTRT, xmode, build_binary(XOR, xmode, rtx_op(op0, 0), constant), rtx_op(op0, 1));
          continue;
        }
        return narrow_unary_operand(x, mode, op_mode, fuller, reg, select);
      }

      case SIGN_EXTEND:
      case ZERO_EXTEND:
      case SIGN_EXTRACT:
      case ZERO_EXTRACT: {
        rtx expanded = expand_extension(x);
        if (code_of(expanded) != code) {
          x = expanded;
          continue;
        }
        break;
      }

      default:
        break;
    }
    return combine_lowpart(mode, x);
  }
}

// (and varop constant) in mode, simplified.  When x is given it is an
// existing AND of mode that may be reused in place.
rtx and_with_mask(rtx x, machine_mode mode, rtx varop, uint32_t constant) {
  varop = narrow_to_mask(varop, mode, constant, nullptr, false);
  if (code_of(varop) == CLOBBER) return varop;
  if (code_of(varop) == CONST_INT) return gen_int_for_mode(int32_t(uint32_t(int_value(varop)) & constant), mode);

  // Bits of the constant where varop is known to be zero are not needed;
  // wide modes have no known bits.
  uint32_t nonzero = mask_mode_p(mode) ? nonzero_bits(varop, mode) & mode_mask(mode) : 0xffffffffu;
  constant &= nonzero;
  if (constant == 0) return const_int_0;

  if (mask_mode_p(mode)) {
    int bit = mask_exact_log2(constant);
    if (code_of(varop) == NEG && bit >= 0 && nonzero_bits(rtx_op(varop, 0), mode) == 1)
      return reduce_constant_shift(nullptr, ASHIFT, mode, rtx_op(varop, 0), bit);
  }
  rtx_code code = code_of(varop);
  if (code == IOR || code == XOR) {
    machine_mode vmode = mode_of(varop);
    rtx left = and_with_mask(nullptr, vmode, rtx_op(varop, 0), constant);
    rtx right = and_with_mask(nullptr, vmode, rtx_op(varop, 1), constant);
    return combine_lowpart(mode, factor_common_operand(build_binary(code, vmode, left, right)));
  }
  if (code == PLUS && log2_if_power_of_two(uint64_t(constant) + 1) >= 0) {
    // A mask of low bits only sees the low bits of the operands.
    rtx left = and_with_mask(nullptr, mode, rtx_op(varop, 0), constant);
    rtx right = and_with_mask(nullptr, mode, rtx_op(varop, 1), constant);
    if (field_const_zero_p(left)) return right;
    if (field_const_zero_p(right)) return left;
  }

  if (x && code_of(x) == AND && code_of(rtx_op(x, 0)) == SUBREG && mode_of(rtx_op(x, 0)) == mode &&
      subreg_inner(rtx_op(x, 0)) == varop)
    varop = rtx_op(x, 0);
  else
    varop = combine_lowpart(mode, varop);
  if (code_of(varop) == CLOBBER) return x ? x : varop;
  if (constant == nonzero) return varop;

  rtx mask = gen_int_for_mode(int32_t(constant), mode);
  if (!x || code_of(x) != AND || mode_of(x) != mode) return build_binary(AND, mode, varop, mask);
  if (!field_const_int_p(rtx_op(x, 1)) || int_value(rtx_op(x, 1)) != int_value(mask)) do_SUBST(&rtx_op(x, 1), mask);
  do_SUBST(&rtx_op(x, 0), varop);
  return x;
}

// Equality of the destination of a store with the value it keeps: the
// same rtx, or memory and a low-part SUBREG of the same memory.
bool same_field_location_p(rtx x, rtx y) {
  if (x == y || rtx_equal_p(x, y)) return true;
  if (!x || !y || mode_of(x) != mode_of(y)) return false;
  if (code_of(x) == MEM && code_of(y) == SUBREG && code_of(subreg_inner(y)) == MEM &&
      rtx_equal_p(subreg_inner(y), combine_lowpart(mode_of(subreg_inner(y)), x)))
    return true;
  if (code_of(y) == MEM && code_of(x) == SUBREG && code_of(subreg_inner(x)) == MEM &&
      rtx_equal_p(subreg_inner(x), combine_lowpart(mode_of(subreg_inner(x)), y)))
    return true;
  return false;
}

// A store of a whole value that only changes one field of it, rewritten
// as a store into that field: setting or clearing one bit at a variable
// position, or replacing the bits of a constant field.
rtx form_field_store(rtx x) {
  rtx dest = set_dest(x);
  rtx src = set_src(x);
  auto one_bit_store = [&](rtx position, rtx value) {
    rtx target = build_extraction(VOID, dest, 0, position, 1, true, true, false);
    return target ? gen_rtx(SET, VOID, target, value) : x;
  };
  if (code_of(src) == AND && same_field_location_p(dest, rtx_op(src, 1))) {
    rtx op0 = rtx_op(src, 0);
    if (code_of(op0) == ROTATE && field_const_int_p(rtx_op(op0, 0)) && int_value(rtx_op(op0, 0)) == -2)
      return one_bit_store(rtx_op(op0, 1), const_int_0);
    if (code_of(op0) == SUBREG && subreg_lowpart_p(op0) && mode_size(mode_of(op0)) < mode_size(mode_of(subreg_inner(op0))) &&
        code_of(subreg_inner(op0)) == ROTATE && field_const_int_p(rtx_op(subreg_inner(op0), 0)) &&
        int_value(rtx_op(subreg_inner(op0), 0)) == -2)
      return one_bit_store(rtx_op(subreg_inner(op0), 1), const_int_0);
  }
  if (code_of(src) == IOR && code_of(rtx_op(src, 0)) == ASHIFT && field_const_int_p(rtx_op(rtx_op(src, 0), 0)) &&
      int_value(rtx_op(rtx_op(src, 0), 0)) == 1 && same_field_location_p(dest, rtx_op(src, 1)))
    return one_bit_store(rtx_op(rtx_op(src, 0), 1), const_int_1);

  if (code_of(src) != IOR && code_of(src) != XOR) return x;
  rtx first = expand_extension(rtx_op(src, 0));
  rtx second = expand_extension(rtx_op(src, 1));
  uint32_t kept;
  rtx other;
  if (code_of(first) == AND && field_const_int_p(rtx_op(first, 1)) && same_field_location_p(rtx_op(first, 0), dest)) {
    kept = uint32_t(int_value(rtx_op(first, 1)));
    other = second;
  } else if (code_of(second) == AND && field_const_int_p(rtx_op(second, 1)) &&
             same_field_location_p(rtx_op(second, 0), dest)) {
    kept = uint32_t(int_value(rtx_op(second, 1)));
    other = first;
  } else {
    return x;
  }
  machine_mode dmode = mode_of(dest);
  if (mode_of(src) != dmode) return x;
  int len;
  int pos = mask_field_position(~kept & mode_mask(dmode), &len);
  if (pos < 0 || pos + len > field_mode_width(dmode) || !mask_mode_p(dmode) ||
      (kept & nonzero_bits(other, dmode)) != 0)
    return x;
  rtx target = build_extraction(VOID, dest, pos, nullptr, len, true, true, false);
  if (!target) return x;
  machine_mode vmode = code_of(target) == STRICT_LOW_PART ? mode_of(rtx_op(target, 0)) : mode_of(target);
  rtx value = narrow_to_mask(reduce_constant_shift(nullptr, LSHIFTRT, mode_of(src), other, pos), vmode,
                             mode_bitsize(vmode) >= 32 ? 0xffffffffu : field_low_mask(len), dest, false);
  return gen_rtx(SET, VOID, target, value);
}

// =====================================================================
// Known bits, sign-bit copies and register value records.

// =====================================================================
// Constant shifts and comparison canonicalisation.

// =====================================================================
// Notes, log links and deaths after a combination.

// =====================================================================
// Split points of unrecognised combinations.

namespace {

bool split_object_p(rtx x) {
  return rtx_class_of(x) == 'o' || (code_of(x) == SUBREG && rtx_class_of(subreg_inner(x)) == 'o');
}
bool split_same_reg_p(rtx x, rtx y) {
  return x == y || (code_of(x) == REG && code_of(y) == REG && reg_number(x) == reg_number(y));
}

// For an address (plus A K) that memory of mode cannot take: the target's
// own way of building the address in two steps, when it splits the
// address into a first value and a valid address that uses it.  The
// address is then rewritten (through do_SUBST) and the slot of the first
// value inside it returned.
rtx *split_address_in_two(rtx mem, bool *target_split) {
  *target_split = false;
  rtx placeholder = regno_reg_rtx(first_pseudo_register);
  if (!placeholder) return nullptr;
  rtx seq = split_insn_pattern(gen_rtx(SET, VOID, placeholder, mem_address(mem)), substitution_insn);
  if (!seq || code_of(seq) != SEQUENCE || !rtx_vec(seq, 0) || rtx_vec_len(seq, 0) != 2) return nullptr;
  rtx first = rtx_vec_elt(seq, 0, 0), second = rtx_vec_elt(seq, 0, 1);
  if (code_of(first) != INSN || code_of(second) != INSN) return nullptr;
  rtx p1 = insn_pattern(first), p2 = insn_pattern(second);
  if (code_of(p1) != SET || code_of(p2) != SET || !split_same_reg_p(set_dest(p1), placeholder) ||
      !split_same_reg_p(set_dest(p2), placeholder) || rtx_mentioned_in_p(placeholder, set_src(p1)) ||
      !valid_address_for_mode(mode_of(mem), set_src(p2)))
    return nullptr;
  *target_split = true;
  rtx src1 = set_src(p1);
  rtx src2 = replace_rtx(set_src(p2), placeholder, src1);
  if (rtx_length(code_of(src2)) == 0 || rtx_format(code_of(src2))[0] != 'e') return nullptr;
  rtx *slot = nullptr;
  if (rtx_op(src2, 0) == src1)
    slot = &rtx_op(src2, 0);
  else if (rtx_format(code_of(rtx_op(src2, 0)))[0] == 'e' && rtx_op(rtx_op(src2, 0), 0) == src1)
    slot = &rtx_op(rtx_op(src2, 0), 0);
  if (slot) do_SUBST(&mem_address(mem), src2);
  return slot;
}

}  // namespace

// Where an unrecognised single SET may be cut in two: the slot of a
// sub-expression that a separate insn can compute first.  On the way the
// pattern may be rewritten (through do_SUBST) into a form that splits
// better: a store of a constant into a field becomes an AND and IOR of
// the whole register, a field extraction becomes shifts, a NOR or NAND
// becomes the NOT of an IOR or AND.  Null when there is none; the given
// slot when the whole expression is the best split.
rtx *locate_split_point(rtx *slot, rtx insn) {
  for (;;) {
    rtx x = *slot;
    rtx_code code = code_of(x);
    switch (code) {
      case SUBREG:
        if (code_of(subreg_inner(x)) == MEM) return slot;
        slot = &subreg_inner(x);
        continue;

      case MEM: {
        rtx address = mem_address(x);
        if (code_of(address) == PLUS && field_const_int_p(rtx_op(address, 1)) &&
            !valid_address_for_mode(mode_of(x), address)) {
          bool target_split;
          if (rtx *split = split_address_in_two(x, &target_split)) return split;
          if (!target_split && !split_object_p(rtx_op(address, 0))) return &rtx_op(address, 0);
        }
        return nullptr;
      }

      case SET: {
        rtx *split = locate_split_point(&set_dest(x), insn);
        if (split && split != &set_dest(x)) return split;
        split = locate_split_point(&set_src(x), insn);
        if (split && split != &set_src(x)) return split;

        rtx dest = set_dest(x);
        if (code_of(dest) == ZERO_EXTRACT && field_const_int_p(rtx_op(dest, 1)) && field_const_int_p(rtx_op(dest, 2)) &&
            field_const_int_p(set_src(x))) {
          rtx whole = rtx_op(dest, 0);
          machine_mode mode = mode_of(whole);
          int len = int_value(rtx_op(dest, 1)), pos = int_value(rtx_op(dest, 2));
          if (mode_bitsize(mode) <= 32 && len > 0 && pos >= 0 && int64_t(len) + pos <= int64_t(mode_bitsize(mode)) &&
              !rtx_has_side_effects_p(whole)) {
            // Only the field's bits of the constant are stored.
            uint32_t field = len >= 32 ? 0xffffffffu : (uint32_t(1) << len) - 1;
            uint32_t value = uint32_t(int_value(set_src(x))) & field;
            rtx bits = gen_int_for_mode(int32_t(value << pos), mode);
            rtx src = value == field
                          ? build_binary(IOR, mode, whole, bits)
                          : build_binary(IOR, mode,
                                         build_binary(AND, mode, whole, gen_int_for_mode(int32_t(~(field << pos)), mode)),
                                         bits);
            do_SUBST(&set_src(x), src);
            do_SUBST(&set_dest(x), whole);
            split = locate_split_point(&set_src(x), insn);
            if (split && split != &set_src(x)) return split;
          }
        }

        rtx src = set_src(x);
        rtx_code scode = code_of(src);
        if (scode == AND && field_const_int_p(rtx_op(src, 1)) && code_of(rtx_op(src, 0)) == REG &&
            code_of(set_dest(x)) == REG) {
          int pos = log2_if_power_of_two(uint32_t(int_value(rtx_op(src, 1))) & mode_mask(mode_of(src)));
          rtx *use = pos >= 7 ? find_single_use_of_reg(set_dest(x), insn, nullptr) : nullptr;
          if (use && (code_of(*use) == EQ || code_of(*use) == NE) && split_same_reg_p(rtx_op(*use, 0), set_dest(x)) &&
              field_const_int_p(rtx_op(*use, 1)) && int_value(rtx_op(*use, 1)) == 0) {
            // Only whether the bit is set matters: a one-bit extraction
            // needs no large constant.
            if (rtx bit = build_extraction(mode_of(set_dest(x)), rtx_op(src, 0), pos, nullptr, 1, true, false, false)) {
              do_SUBST(&set_src(x), bit);
              continue;
            }
          }
        }

        rtx inner = nullptr;
        int len = 0, pos = 0;
        bool unsigned_p = false;
        if (scode == SIGN_EXTEND) {
          inner = rtx_op(src, 0);
          if (mode_class_of(mode_of(inner)) != MODE_PARTIAL_INT && mode_class_of(mode_of(src)) != MODE_PARTIAL_INT)
            len = int(mode_bitsize(mode_of(inner)));
        } else if ((scode == SIGN_EXTRACT || scode == ZERO_EXTRACT) && field_const_int_p(rtx_op(src, 1)) &&
                   field_const_int_p(rtx_op(src, 2))) {
          inner = rtx_op(src, 0);
          len = int_value(rtx_op(src, 1));
          pos = int_value(rtx_op(src, 2));
          unsigned_p = scode == ZERO_EXTRACT;
        }
        machine_mode mode = mode_of(src);
        int width = int(mode_bitsize(mode));
        // The shifts below work in the source's mode: the field must lie
        // within it as well as within the inner value.
        if (inner && len > 0 && pos >= 0 && int64_t(pos) + len <= int64_t(mode_bitsize(mode_of(inner))) &&
            int64_t(pos) + len <= width) {
          rtx low = combine_lowpart(mode, inner);
          rtx rewritten;
          if (unsigned_p && len <= 8)
            rewritten = gen_rtx(AND, mode, gen_rtx(LSHIFTRT, mode, low, int_rtx(pos)), int_rtx((1 << len) - 1));
          else
            rewritten = gen_rtx(unsigned_p ? LSHIFTRT : ASHIFTRT, mode,
                                gen_rtx(ASHIFT, mode, low, int_rtx(width - len - pos)), int_rtx(width - len));
          do_SUBST(&set_src(x), rewritten);
          split = locate_split_point(&set_src(x), insn);
          if (split && split != &set_src(x)) return split;
        }

        src = set_src(x);
        char cls = rtx_class_of(src);
        if ((cls == '2' || cls == 'c' || cls == '<') && constant_p(rtx_op(src, 1)) && split_object_p(rtx_op(src, 0)))
          return &rtx_op(src, 1);
        if ((cls == '2' || cls == 'c' || cls == '<' || cls == '1') && !pred_register(rtx_op(src, 0), VOID))
          return &rtx_op(src, 0);
        return nullptr;
      }

      case AND:
      case IOR:
        if (code_of(rtx_op(x, 0)) == NOT && code_of(rtx_op(x, 1)) == NOT) {
          rtx inner = gen_rtx(code == IOR ? AND : IOR, mode_of(x), rtx_op(rtx_op(x, 0), 0), rtx_op(rtx_op(x, 1), 0));
          do_SUBST(slot, gen_rtx(NOT, mode_of(x), inner));
          continue;
        }
        if (code_of(rtx_op(x, 1)) == NOT) {
          rtx first = rtx_op(x, 0);
          do_SUBST(&rtx_op(x, 0), rtx_op(x, 1));
          do_SUBST(&rtx_op(x, 1), first);
        }
        break;

      default:
        break;
    }

    switch (rtx_class(code)) {
      case 'b':
      case '3':
        if (rtx *split = locate_split_point(&rtx_op(x, 2), insn)) return split;
        [[fallthrough]];
      case '2':
      case 'c':
      case '<':
        if (rtx *split = locate_split_point(&rtx_op(x, 1), insn)) return split;
        [[fallthrough]];
      case '1':
        if (code != AND && code_of(rtx_op(x, 0)) == AND) return &rtx_op(x, 0);
        if (rtx *split = locate_split_point(&rtx_op(x, 0), insn)) return split;
        return slot;
      default:
        return nullptr;
    }
  }
}
