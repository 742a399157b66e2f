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

#include "core/diagnostic.h"
#include "core/flags.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/flow.h"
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
// Blocks whose life information must be recomputed at the end of the pass
// (one bit per basic block; null outside the pass), and whether any is.
fixed_bitset *refresh_blocks;
int refresh_needed;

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

// =====================================================================
// Constant shifts and comparison canonicalisation.

// =====================================================================
// Notes, log links and deaths after a combination.
//
// After a combination the notes and links of I3, I2 and I1 describe insns
// that no longer exist in that form.  A wrong REG_DEAD note is wrong code
// (the allocators would reuse a register that is still live), so wherever
// a note's right place is in doubt it is dropped and, when the register
// may be live into the block, the block's life information is marked for
// recomputation at the end of the pass.

namespace {

// Whether insn's uid is covered by the cuid map of the pass.
bool cuid_known_p(rtx insn) {
  return cuid_of_uid && insn_uid(insn) >= 0 && insn_uid(insn) <= max_cuid_uid;
}

// The registers a REG covers: [*first, *end).
void death_reg_range(rtx reg, int *first, int *end) {
  *first = reg_number(reg);
  *end = *first + hard_regno_nregs(*first, mode_of(reg));
}

void adjust_death_count(rtx reg, int delta) {
  if (code_of(reg) != REG) return;
  if (reg_info_record *info = reg_info_of(reg_number(reg))) info->death_count += delta;
}

reg_value_record *death_value_record(int regno) {
  return reg_values && regno >= 0 && regno < combine_register_count ? &reg_values[regno] : nullptr;
}

// The last death insn of every register reg covers becomes insn, or (with
// clear) is forgotten unless it already is insn.
void record_last_death(rtx reg, rtx insn, bool clear) {
  int first, end;
  death_reg_range(reg, &first, &end);
  for (int r = first; r < end; r++)
    if (reg_value_record *rec = death_value_record(r)) {
      if (!clear)
        rec->last_death = insn;
      else if (rec->last_death != insn)
        rec->last_death = nullptr;
    }
}

cfg_block *notes_current_block() {
  if (combine_block_index < 0 || combine_block_index >= basic_block_count || !basic_block_info) return nullptr;
  return basic_block_at(combine_block_index);
}

rtx notes_block_head() {
  cfg_block *block = notes_current_block();
  return block ? block->head : nullptr;
}

// The head of the block after the current one, or null when there is none.
rtx notes_next_block_head() {
  if (combine_block_index < 0 || combine_block_index + 1 >= basic_block_count || !basic_block_info) return nullptr;
  return basic_block_at(combine_block_index + 1)->head;
}

void mark_block_for_refresh() {
  refresh_needed = 1;
  if (refresh_blocks && combine_block_index >= 0 && unsigned(combine_block_index) < refresh_blocks->n_bits)
    fixed_bitset_set(refresh_blocks, unsigned(combine_block_index));
}

// Whether some register reg covers may be live at the start of the current
// block; true when that is not known.
bool maybe_live_at_block_start(rtx reg) {
  cfg_block *block = notes_current_block();
  if (!block || !block->live_at_start) return true;
  int first, end;
  death_reg_range(reg, &first, &end);
  for (int r = first; r < end; r++)
    if (bitmap_test_bit(block->live_at_start, r)) return true;
  return false;
}

rtx new_reg_note(reg_note_kind kind, rtx datum, rtx next) {
  return gen_rtx_fmt_ee(EXPR_LIST, machine_mode(kind), datum, next);
}

// The single-register piece of a multi-register hard register.
rtx single_hard_reg(int regno) { return gen_rtx_REG(natural_mode_of_reg[regno], regno); }

rtx inner_store_dest(rtx dest, bool sign_extract_too) {
  for (;;) {
    rtx_code c = code_of(dest);
    if (c == SUBREG || c == STRICT_LOW_PART || c == ZERO_EXTRACT || (sign_extract_too && c == SIGN_EXTRACT))
      dest = rtx_op(dest, 0);
    else
      return dest;
  }
}

// A note of kind about reg on insn: by register number for a REG.
rtx regno_or_datum_note(rtx insn, reg_note_kind kind, rtx reg) {
  return code_of(reg) == REG ? lookup_regno_note(insn, kind, reg_number(reg)) : lookup_reg_note(insn, kind, reg);
}

// The hard registers a pattern stores into (sets and clobbers, a subreg of
// a hard register counting for the registers it covers).
void note_stored_hard_regs(rtx dest, rtx, void *data) {
  int regno, count;
  if (code_of(dest) == REG) {
    regno = reg_number(dest);
    count = hard_regno_nregs(regno, mode_of(dest));
  } else if (code_of(dest) == SUBREG && code_of(subreg_inner(dest)) == REG &&
             hard_regno_p(reg_number(subreg_inner(dest)))) {
    regno = subreg_regno(dest);
    count = hard_regno_nregs(regno, mode_of(dest));
  } else {
    return;
  }
  if (hard_regno_p(regno)) *static_cast<hard_reg_set *>(data) |= hard_reg_range(regno, count);
}

// Whether the stores of pattern cover every register of reg.  A pseudo is
// one register, and any store found into it counts.
bool stores_cover_reg_p(rtx pattern, rtx reg) {
  int first, end;
  death_reg_range(reg, &first, &end);
  if (!hard_regno_p(first) || end - first == 1) return true;
  hard_reg_set stored = 0;
  walk_pattern_stores(pattern, note_stored_hard_regs, &stored);
  return hard_reg_subset_p(hard_reg_range(first, end - first), stored);
}

// Whether x is the register reg (a register is known by its number: the
// function's rtx of a pseudo may have changed mode during the attempt).
bool same_register_p(rtx reg, rtx x) {
  if (!x) return false;
  if (code_of(x) == REG)
    return reg_number(x) == reg_number(reg) && (!hard_regno_p(reg_number(reg)) || mode_of(x) == mode_of(reg));
  return rtx_equal_p(reg, x);
}

void prepend_note(rtx insn, rtx note) {
  note_next(note) = insn_reg_notes(insn);
  insn_reg_notes(insn) = note;
}

// Whether t may be deleted as the setter of a register whose value is now
// read by nobody: it must be a plain insn whose single set stores exactly
// reg from a source without side effects.  Insns that end or begin a
// library call or carry an exception region keep their place: their notes
// would be left pointing at a deleted insn.
bool dead_setter_p(rtx t, rtx reg) {
  if (code_of(t) != INSN) return false;
  rtx set = insn_single_set(t);
  if (!set || rtx_has_side_effects_p(set_src(set))) return false;
  if (!rtx_equal_p(reg, inner_store_dest(set_dest(set), false))) return false;
  return !lookup_reg_note(t, REG_RETVAL, nullptr) && !lookup_reg_note(t, REG_LIBCALL, nullptr) &&
         !lookup_reg_note(t, REG_EH_REGION, nullptr);
}

// Deletes t, whose only effect became dead: its notes and links go where
// they are now true, and t becomes a deleted note in place.
void delete_dead_setter(rtx t) {
  rtx notes = insn_reg_notes(t), links = insn_log_links(t);
  insn_reg_notes(t) = nullptr;
  insn_log_links(t) = nullptr;
  insn_pattern(t) = pc_expr;
  distribute_notes(notes, t, t, nullptr, nullptr, nullptr);
  redistribute_links(links);
  insn_reg_notes(t) = nullptr;
  turn_into_deleted_note(t);
}

// The REG_DEAD note of a multi-register hard register kept for place, when
// place does not use every register of it: the note goes, and each piece
// that place neither sets nor has dead gets a death note of its own
// (distributed from place, so that it lands on place or on the last
// earlier insn that reads it).  A piece that place sets or has dead
// without reading it died before place: its death is searched for the same
// way.  Returns whether the note was split.
bool split_multi_reg_death(rtx reg, rtx place) {
  int first, end;
  death_reg_range(reg, &first, &end);
  rtx pattern = insn_pattern(place);
  auto referenced = [&](int r) {
    return refers_to_regno_range_p(r, r + 1, pattern, nullptr) || find_regno_fusage(place, USE, r);
  };
  bool all_used = true;
  for (int r = first; r < end; r++)
    if (!referenced(r) || dead_or_set_regno_p(place, r)) all_used = false;
  if (all_used) return false;
  for (int r = first; r < end;) {
    rtx piece = single_hard_reg(r);
    int span = hard_regno_nregs(r, mode_of(piece));
    if (span < 1 || span >= end - first) {
      // No narrower pieces to split into: leave the death to the refresh.
      mark_block_for_refresh();
      return true;
    }
    bool keep_here = !dead_or_set_p(place, piece) && !field_store_target_p(piece, pattern);
    if (keep_here || !referenced(r)) {
      adjust_death_count(piece, 1);
      distribute_notes(new_reg_note(REG_DEAD, piece, nullptr), place, place, nullptr, nullptr, nullptr);
    }
    r += span;
  }
  return true;
}

// Whether an insn after from_insn and before i3 may store into reg (also
// when i3 does not follow from_insn in the chain).
bool stored_before_p(rtx reg, rtx from_insn, rtx i3) {
  for (rtx t = insn_next(from_insn); t != i3; t = insn_next(t)) {
    if (!t) return true;
    if (insn_p(t) && insn_sets_reg_p(reg, t)) return true;
  }
  return false;
}

// The place of a REG_DEAD note (which may become a REG_UNUSED note on the
// way), or null when it is to be dropped.  The register dies where it is
// still read: in from_insn when it is a call that uses it, in I3, or in I2
// when I2 directly precedes I3.  Otherwise the insns before I3 are searched
// backwards to the block's head for the last one that reads the register;
// an insn met first that stores into it has its store unused: the insn is
// deleted when that store is all it does, else it gets a REG_UNUSED note.
// A death that can be placed nowhere asks for the block's life to be
// recomputed when the register may be live into the block.  A death on an
// insn that sets the register, or has it dead already, is no death; and
// the death of a multi-register hard register at an insn that does not
// read all of it is split into the deaths of its pieces.
rtx place_death_note(rtx note, rtx from_insn, rtx i3, rtx i2, rtx elim_i2, rtx elim_i1) {
  rtx reg = note_datum(note);
  if (!reg || code_of(reg) != REG) return nullptr;
  rtx place = nullptr;
  if (from_insn && code_of(from_insn) == CALL_INSN && find_reg_fusage(from_insn, USE, reg))
    place = from_insn;
  else if (pattern_references_reg_p(reg, insn_pattern(i3)))
    place = i3;
  else if (i2 && insn_p(i2) && next_nonnote_insn(i2) == i3 && pattern_references_reg_p(reg, insn_pattern(i2)))
    place = i2;

  // The value that died in an earlier insn cannot die at or after a later
  // store into its register: that store's value is another one, which may
  // live on.  Where to put such a death is left to the refresh.
  if (from_insn && from_insn != i3 && place != from_insn && stored_before_p(reg, from_insn, i3)) {
    mark_block_for_refresh();
    return nullptr;
  }

  // The eliminated registers are set nowhere now: their deaths are not
  // searched for.  A death on an insn that sets the register is no death.
  if (same_register_p(reg, elim_i2) || same_register_p(reg, elim_i1)) {
    if (place && (dead_or_set_p(place, reg) || field_store_target_p(reg, insn_pattern(place)))) place = nullptr;
    return place;
  }

  if (!place) {
    // Search backwards for the last insn that still uses the value.
    rtx head = notes_block_head();
    bool reached_head = false;
    for (rtx t = insn_prev(i3); t; t = insn_prev(t)) {
      if (!insn_p(t)) {
        if (t == head) {
          reached_head = true;
          break;
        }
        // A label or barrier other than the head: i3 is not where the block
        // says; stop and leave the question to the refresh.
        if (code_of(t) == CODE_LABEL || code_of(t) == BARRIER) break;
        continue;
      }
      rtx pattern = insn_pattern(t);
      if (find_store_of_rtx(reg, pattern)) {
        if (dead_setter_p(t, reg)) {
          delete_dead_setter(t);
          continue;
        }
        if (!stores_cover_reg_p(pattern, reg)) {
          // t sets only part of a multi-register hard register: the rest
          // dies earlier, somewhere this search does not look.
          mark_block_for_refresh();
          return nullptr;
        }
        if (pattern_references_reg_p(reg, pattern)) {
          // Set and read here: the store is unused; the death note placed
          // here is dropped below, as t sets the register.
          if (!regno_or_datum_note(t, REG_UNUSED, reg)) {
            prepend_note(t, new_reg_note(REG_UNUSED, reg, nullptr));
            adjust_death_count(reg, 1);
          }
          place = t;
        } else {
          put_note_kind(note, REG_UNUSED);
          if (!regno_or_datum_note(t, REG_UNUSED, reg)) place = t;
        }
        break;
      }
      if (pattern_references_reg_p(reg, pattern) || (code_of(t) == CALL_INSN && find_reg_fusage(t, USE, reg))) {
        place = t;
        // A register that used to die in I3 and now dies at t, between I2
        // and I3, while I2 reads it: t's links may now belong to I2's
        // successors.
        if (i2 && cuid_known_p(t) && insn_cuid(t) > insn_cuid(i2) && from_insn &&
            insn_cuid(from_insn) > insn_cuid(i2) && insn_p(i2) && pattern_references_reg_p(reg, insn_pattern(i2))) {
          rtx links = insn_log_links(t);
          insn_log_links(t) = nullptr;
          redistribute_links(links);
        }
        break;
      }
      if (t == head) {
        reached_head = true;
        break;
      }
    }
    if (!place && note_kind(note) == REG_DEAD && (!reached_head || maybe_live_at_block_start(reg)))
      mark_block_for_refresh();
  }

  if (place && note_kind(note) == REG_DEAD) {
    if (noop_move_insn_p(place)) mark_block_for_refresh();
    if (dead_or_set_p(place, reg) || field_store_target_p(reg, insn_pattern(place))) {
      record_last_death(reg, place, true);
      return nullptr;
    }
    record_last_death(reg, place, false);
    if (hard_regno_p(reg_number(reg)) && hard_regno_nregs(reg_number(reg), mode_of(reg)) > 1 &&
        split_multi_reg_death(reg, place))
      return nullptr;
  }
  return place;
}

// Whether insn's pattern or its REG_EQUAL note refers to label.
bool mentions_label_p(rtx insn, rtx label) {
  if (rtx_mentioned_in_p(label, insn_pattern(insn))) return true;
  rtx equal = lookup_reg_note(insn, REG_EQUAL, nullptr);
  return equal && note_datum(equal) && code_of(note_datum(equal)) == LABEL_REF &&
         label_ref_label(note_datum(equal)) == label;
}

// A jump that already has its label takes no REG_LABEL note for it.
rtx label_note_place(rtx place, rtx label) {
  if (!place || code_of(place) != JUMP_INSN || !jump_label(place)) return place;
  if (jump_label(place) != label) report_internal_abort("combine.c", 12610, "distribute_notes");
  if (code_of(label) == CODE_LABEL) label_uses(label)--;
  return nullptr;
}

// The place of a REG_RETVAL (retval) or REG_LIBCALL note of from_insn.
// When from_insn was deleted, the note moves to the nearest real insn
// inside the library call and its partner note is pointed there; without
// a partner the note goes too, rather than marking an unrelated insn as an
// end of the call.
rtx libcall_note_place(rtx note, rtx from_insn, bool retval) {
  if (!from_insn) return nullptr;
  if (code_of(from_insn) != NOTE) return from_insn;
  rtx partner = lookup_reg_note(note_datum(note), retval ? REG_LIBCALL : REG_RETVAL, nullptr);
  rtx place = retval ? prev_real_insn(from_insn) : next_real_insn(from_insn);
  if (!partner || !place) return nullptr;
  note_datum(partner) = place;
  return place;
}

}  // namespace

int insn_cuid(rtx insn) {
  // Insns made during the pass are USEs placed before an insn of the map.
  while (insn && !cuid_known_p(insn) && code_of(insn) == INSN && code_of(insn_pattern(insn)) == USE)
    insn = insn_next(insn);
  if (!insn || !cuid_known_p(insn)) report_internal_abort("combine.c", 12601, "insn_cuid");
  return cuid_of_uid[insn_uid(insn)];
}

void mark_hard_regs_used(rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  switch (code) {
    case PC:
    case ASM_INPUT:
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
    case CODE_LABEL:
      return;
    case CLOBBER:
      if (code_of(rtx_op(x, 0)) == MEM) mark_hard_regs_used(mem_address(rtx_op(x, 0)));
      return;
    case REG: {
      int regno = reg_number(x);
      if (!hard_regno_p(regno)) return;
      if (regno == stack_pointer_regnum || regno == hard_frame_pointer_regnum || regno == frame_pointer_regnum ||
          (regno == arg_pointer_regnum && hard_reg_is_fixed[regno]))
        return;
      new_pattern_hard_regs |= hard_reg_range(regno, hard_regno_nregs(regno, mode_of(x)));
      return;
    }
    case SET: {
      rtx dest = inner_store_dest(set_dest(x), true);
      if (code_of(dest) == MEM) mark_hard_regs_used(mem_address(dest));
      mark_hard_regs_used(set_src(x));
      return;
    }
    default:
      if (constant_code_p(code)) return;
      break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      mark_hard_regs_used(rtx_op(x, i));
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) mark_hard_regs_used(rtx_vec_elt(x, i, j));
  }
}

namespace {

// What the stores of one insn say about the registers [first, end).
struct dead_check_state {
  int first, end;
  int verdict;  // 0 nothing yet, 1 dead (clobbered whole), -1 live
};

void dead_check_store(rtx dest, rtx setter, void *data) {
  dead_check_state *s = static_cast<dead_check_state *>(data);
  int regno, count;
  if (code_of(dest) == REG) {
    regno = reg_number(dest);
    count = hard_regno_nregs(regno, mode_of(dest));
  } else if (code_of(dest) == SUBREG && code_of(subreg_inner(dest)) == REG &&
             hard_regno_p(reg_number(subreg_inner(dest)))) {
    regno = subreg_regno(dest);
    count = hard_regno_nregs(regno, mode_of(dest));
  } else {
    return;
  }
  if (regno >= s->end || regno + count <= s->first) return;
  // A clobber of the whole range says dead; any other store into it says
  // live, and a store that says live is not overruled by another.
  bool whole = code_of(setter) == CLOBBER && code_of(dest) == REG && regno <= s->first && regno + count >= s->end;
  if (whole && s->verdict == 0)
    s->verdict = 1;
  else if (!whole)
    s->verdict = -1;
}

// Whether REG_DEAD notes of insn cover every register of [first, end).
bool dies_whole_p(rtx insn, int first, int end) {
  for (int r = first; r < end; r++)
    if (!lookup_regno_note(insn, REG_DEAD, r)) return false;
  return true;
}

}  // namespace

bool reg_dead_before_p(rtx reg, rtx insn) {
  int first, end;
  death_reg_range(reg, &first, &end);
  if (hard_regno_p(first))
    for (int r = first; r < end && r < hard_reg_limit; r++)
      if (hard_reg_set_test(new_pattern_hard_regs, r)) return false;

  rtx p = insn;
  for (; p && code_of(p) != CODE_LABEL && code_of(p) != BARRIER; p = prev_nonnote_insn(p)) {
    if (!insn_p(p)) continue;
    dead_check_state s = {first, end, 0};
    walk_pattern_stores(insn_pattern(p), dead_check_store, &s);
    if (s.verdict) return s.verdict > 0;
    // A death of only some registers of a multi-register value decides
    // nothing: the others may still be live here.
    if (dies_whole_p(p, first, end)) return true;
  }

  cfg_block *block = nullptr;
  if (!p) {
    if (basic_block_count > 0 && basic_block_info) block = basic_block_at(0);
  } else if (code_of(p) == CODE_LABEL) {
    block = block_for_insn(p);
    if (!block || block->head != p) {
      block = nullptr;
      for (int i = 0; i < basic_block_count && basic_block_info; i++)
        if (basic_block_at(i)->head == p) {
          block = basic_block_at(i);
          break;
        }
    }
  }
  if (!block || !block->live_at_start) return false;
  for (int r = first; r < end; r++)
    if (bitmap_test_bit(block->live_at_start, r)) return false;
  return true;
}

rtx remove_regno_death_note(int regno, rtx insn) {
  rtx note = lookup_regno_note(insn, REG_DEAD, regno);
  if (!note) return nullptr;
  if (reg_info_record *info = reg_info_of(regno)) info->death_count--;
  remove_note(insn, note);
  return note;
}

bool field_store_target_p(rtx reg, rtx pattern) {
  if (!pattern || code_of(reg) != REG) return false;
  if (code_of(pattern) == PARALLEL) {
    rtvec v = rtx_vec(pattern, 0);
    for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--)
      if (field_store_target_p(reg, rtvec_elt(v, i))) return true;
    return false;
  }
  if (code_of(pattern) != SET) return false;
  rtx dest = set_dest(pattern);
  if (code_of(dest) != ZERO_EXTRACT && code_of(dest) != STRICT_LOW_PART) return false;
  rtx target = rtx_op(dest, 0);
  if (code_of(target) == SUBREG) target = subreg_inner(target);
  if (code_of(target) != REG) return false;
  int t = reg_number(target), r = reg_number(reg);
  // A pseudo is known by its number: two rtx of one pseudo are one register.
  if (!hard_regno_p(t) || !hard_regno_p(r)) return t == r;
  int t_end = t + hard_regno_nregs(t, mode_of(target)), r_end = r + hard_regno_nregs(r, mode_of(reg));
  return r_end > t && r < t_end;
}

namespace {

// Gathers the death of the register x: see gather_deaths.
void gather_reg_death(rtx x, rtx maybe_kill, int from_cuid, rtx to_insn, rtx *notes) {
  int regno = reg_number(x);
  if (maybe_kill) {
    rtx pattern = chain_member_p(maybe_kill) ? (insn_p(maybe_kill) ? insn_pattern(maybe_kill) : nullptr) : maybe_kill;
    if (pattern && find_store_of_rtx(x, pattern) && !pattern_references_reg_p(x, pattern)) return;
  }
  reg_value_record *rec = death_value_record(regno);
  rtx where_dead = rec ? rec->last_death : nullptr;
  if (!where_dead) return;
  // where_dead may have been made during the pass: find mapped insns
  // around it.
  rtx before_dead = where_dead, after_dead = where_dead;
  while (before_dead && !cuid_known_p(before_dead)) before_dead = insn_prev(before_dead);
  while (after_dead && !cuid_known_p(after_dead)) after_dead = insn_next(after_dead);
  if (!before_dead || !after_dead) return;
  int to_cuid = insn_cuid(to_insn);
  int before_cuid = cuid_of_uid[insn_uid(before_dead)], after_cuid = cuid_of_uid[insn_uid(after_dead)];
  if (before_cuid < from_cuid) return;
  if (!(after_cuid < to_cuid || (after_dead != where_dead && after_cuid == to_cuid))) return;

  rtx note = remove_regno_death_note(regno, where_dead);
  rtx note_reg = note ? note_datum(note) : nullptr;
  int our_end = regno + hard_regno_nregs(regno, mode_of(x));
  if (note_reg && hard_regno_p(regno) && mode_size(mode_of(note_reg)) > mode_size(mode_of(x))) {
    // The note covered more than x: the rest still dies at where_dead.
    int dead_first, dead_end;
    death_reg_range(note_reg, &dead_first, &dead_end);
    for (int r = dead_first; r < dead_end; r++)
      if (r < regno || r >= our_end)
        insn_reg_notes(where_dead) = new_reg_note(REG_DEAD, single_hard_reg(r), insn_reg_notes(where_dead));
  } else if ((!note_reg || mode_size(mode_of(note_reg)) < mode_size(mode_of(x))) && hard_regno_p(regno) &&
             our_end - regno > 1) {
    // The note covered less than x (or there was none): the old deaths of
    // the other registers of x go; the note made below covers them.
    int covered_end = regno + 1;
    if (note_reg) {
      int note_first, note_end;
      death_reg_range(note_reg, &note_first, &note_end);
      if (note_end > covered_end) covered_end = note_end;
    }
    rtx discarded = nullptr;
    for (int r = covered_end; r < our_end; r++)
      gather_deaths(single_hard_reg(r), maybe_kill, from_cuid, to_insn, &discarded);
    for (rtx n = discarded; n; n = note_next(n)) adjust_death_count(note_datum(n), -1);
  }
  if (note && mode_of(note_reg) == mode_of(x)) {
    note_next(note) = *notes;
    *notes = note;
  } else {
    *notes = new_reg_note(REG_DEAD, x, *notes);
  }
  if (reg_info_record *info = reg_info_of(regno)) info->death_count++;
}

int subreg_word_count(machine_mode mode) { return int((mode_size(mode) + 3) / 4); }

}  // namespace

void gather_deaths(rtx x, rtx maybe_kill, int from_cuid, rtx to_insn, rtx *notes) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    gather_reg_death(x, maybe_kill, from_cuid, to_insn, notes);
    return;
  }
  if (code == SET) {
    rtx dest = set_dest(x);
    gather_deaths(set_src(x), maybe_kill, from_cuid, to_insn, notes);
    bool whole_words = code_of(dest) == SUBREG &&
                       subreg_word_count(mode_of(dest)) == subreg_word_count(mode_of(subreg_inner(dest)));
    if (code_of(dest) == ZERO_EXTRACT || code_of(dest) == STRICT_LOW_PART || whole_words) {
      gather_deaths(dest, maybe_kill, from_cuid, to_insn, notes);
      return;
    }
    if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
    if (code_of(dest) == MEM) gather_deaths(mem_address(dest), maybe_kill, from_cuid, to_insn, notes);
    return;
  }
  if (code == CLOBBER) return;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      gather_deaths(rtx_op(x, i), maybe_kill, from_cuid, to_insn, notes);
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        gather_deaths(rtx_vec_elt(x, i, j), maybe_kill, from_cuid, to_insn, notes);
  }
}

// Places each note of the list where it is true after a combination into
// i3 (with i2 kept as a second insn when given; elim_i2 and elim_i1 are
// the registers that are no longer set at all).  Notes about results
// (REG_EQUAL and the like) stay only on I3 and only with a constant;
// notes about uses follow the insns that still use the register; deaths
// go to the last insn that still reads the register, which may delete an
// earlier insn whose store became dead or turn the death into a REG_UNUSED
// note on the insn that sets it.  A note that finds no place is dropped,
// and a REG_DEAD or REG_UNUSED note dropped that way no longer counts as a
// death of its register.
void distribute_notes(rtx notes, rtx from_insn, rtx i3, rtx i2, rtx elim_i2, rtx elim_i1) {
  rtx next;
  for (rtx note = notes; note; note = next) {
    next = note_next(note);
    rtx place = nullptr, place2 = nullptr;
    rtx datum = note_datum(note);
    if (datum && code_of(datum) == REG && !hard_regno_p(reg_number(datum)))
      if (rtx latest = regno_reg_rtx(reg_number(datum))) note_datum(note) = datum = latest;

    switch (note_kind(note)) {
      case REG_BR_PROB:
      case REG_BR_PRED:
      case REG_EXEC_COUNT:
      case REG_VTABLE_REF:
        place = i3;
        break;
      case REG_NON_LOCAL_GOTO:
        if (code_of(i3) == JUMP_INSN)
          place = i3;
        else if (i2 && code_of(i2) == JUMP_INSN)
          place = i2;
        else
          report_internal_abort("combine.c", 12602, "distribute_notes");
        break;
      case REG_EH_REGION:
        // These stay with the call or the insn that may trap.
        if (code_of(i3) == CALL_INSN) {
          place = i3;
        } else if (i2 && code_of(i2) == CALL_INSN) {
          place = i2;
        } else if (flag_non_call_exceptions) {
          if (may_trap_p(insn_pattern(i3)))
            place = i3;
          else if (i2 && insn_p(i2) && may_trap_p(insn_pattern(i2)))
            place = i2;
          // Otherwise the combined insns cannot trap any more.
        } else {
          report_internal_abort("combine.c", 12603, "distribute_notes");
        }
        break;
      case REG_NORETURN:
      case REG_SETJMP:
      case REG_ALWAYS_RETURN:  // a property of the call, like the other two
        if (code_of(i3) == CALL_INSN)
          place = i3;
        else if (i2 && code_of(i2) == CALL_INSN)
          place = i2;
        else
          report_internal_abort("combine.c", 12604, "distribute_notes");
        break;
      case REG_UNUSED:
        if (!datum) break;
        if (find_store_of_rtx(datum, insn_pattern(i3))) {
          // Clobbers of I3 may survive; the REG_UNUSED notes of I2 and I1
          // would describe stores that are gone.
          if (from_insn == i3 && !regno_or_datum_note(i3, REG_UNUSED, datum)) place = i3;
        } else if (pattern_references_reg_p(datum, insn_pattern(i3)) && !regno_or_datum_note(i3, REG_DEAD, datum)) {
          // Only read now: it dies here.
          put_note_kind(note, REG_DEAD);
          place = i3;
        }
        break;
      case REG_EQUAL:
      case REG_EQUIV:
      case REG_NOALIAS:
        // Facts about I3's result: only a constant is still known true.
        if (from_insn == i3 && (!datum || constant_p(datum))) place = i3;
        break;
      case REG_INC:
      case REG_NO_CONFLICT:
        // These must be on every insn that uses the register.
        if (!datum) break;
        if (rtx_mentioned_in_p(datum, insn_pattern(i3))) place = i3;
        if (i2 && insn_p(i2) && rtx_mentioned_in_p(datum, insn_pattern(i2))) (place ? place2 : place) = i2;
        break;
      case REG_LABEL:
        if (!datum) break;
        if (mentions_label_p(i3, datum)) place = i3;
        if (i2 && insn_p(i2) && mentions_label_p(i2, datum)) (place ? place2 : place) = i2;
        place = label_note_place(place, datum);
        place2 = label_note_place(place2, datum);
        break;
      case REG_NONNEG:
      case REG_WAS_0:
        // Facts about a value before the insn: too hard to keep true.
        break;
      case REG_RETVAL:
        place = libcall_note_place(note, from_insn, true);
        break;
      case REG_LIBCALL:
        place = libcall_note_place(note, from_insn, false);
        break;
      case REG_DEAD:
        place = place_death_note(note, from_insn, i3, i2, elim_i2, elim_i1);
        break;
      default:
        report_internal_abort("combine.c", 12605, "distribute_notes");
    }

    datum = note_datum(note);
    bool death = (note_kind(note) == REG_DEAD || note_kind(note) == REG_UNUSED) && datum && code_of(datum) == REG;
    if (place)
      prepend_note(place, note);
    else if (death)
      adjust_death_count(datum, -1);
    if (place2) {
      if (death) adjust_death_count(datum, 1);
      rtx copy = shallow_copy_rtx(note);
      prepend_note(place2, copy);
    }
  }
}

void redistribute_links(rtx links) {
  rtx next;
  for (rtx link = links; link; link = next) {
    next = note_next(link);
    rtx linked = note_datum(link);
    if (!linked || !insn_p(linked)) continue;
    rtx set = insn_single_set(linked);
    if (!set) continue;
    rtx reg = inner_store_dest(set_dest(set), true);
    if (code_of(reg) != REG) continue;
    // The link belongs to the first later insn of the block that reads
    // the register, unless a store to it comes first.
    rtx stop = notes_next_block_head(), place = nullptr;
    for (rtx p = insn_next(linked); p && p != stop; p = insn_next(p)) {
      if (code_of(p) == CODE_LABEL || code_of(p) == BARRIER) break;
      if (!insn_p(p)) continue;
      if (reg_overlap_mentioned_p(reg, insn_pattern(p))) {
        if (pattern_references_reg_p(reg, insn_pattern(p))) place = p;
        break;
      }
      if (code_of(p) == CALL_INSN && find_reg_fusage(p, USE, reg)) {
        place = p;
        break;
      }
    }
    if (!place) continue;
    bool present = false;
    for (rtx other = insn_log_links(place); other && !present; other = note_next(other))
      present = note_datum(other) == linked;
    if (present) continue;
    note_next(link) = insn_log_links(place);
    insn_log_links(place) = link;
    if (!earliest_relinked_insn || insn_cuid(earliest_relinked_insn) > insn_cuid(place))
      earliest_relinked_insn = place;
  }
}


// =====================================================================
// Split points of unrecognised combinations.
