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

#include <cstdlib>
#include <cstring>

#include "output/varasm.h"
#include "rtl/jump.h"
#include "support/xmalloc.h"
#include "target-i386/i386-predicates.h"
#include "target-i386/i386-regclass.h"
#include "target-i386/i386.h"

// The helpers of this section live in a namespace of their own, so that
// they meet none of the other sections' file-local helpers.
namespace {
namespace attempt_detail {

// One pending change of the undo buffer.  Records come from the program
// heap and are recycled through a free list until the pass ends.
struct combine_undo_record {
  combine_undo_record *next;
  int is_int;  // 1: an integer slot, 0: an rtx slot
  union {
    rtx *r;
    int32_t *i;
  } where;
  union {
    rtx r;
    int32_t i;
  } old_contents;
};

combine_undo_record *pending_undos;  // newest first
combine_undo_record *free_undos;

// The four counters of the current function and of the unit: attempts,
// substitutions, substitutions requiring new space, successes.
// They wrap around as 32-bit counters do.
uint32_t function_counts[4];
uint32_t unit_counts[4];
enum { COUNT_ATTEMPTS, COUNT_SUBSTITUTIONS, COUNT_NEW_SPACE, COUNT_SUCCESSES };

// The widest PARALLEL that the recogniser accepts has 17 elements (clobbers
// included).  An insn whose pattern has more elements that are not
// CLOBBERs can never be the result of a combination: substitution keeps
// every element, and only CLOBBERs are ever removed.  The margin leaves
// room for wider patterns in the machine description.
constexpr int widest_recognised_parallel = 32;

combine_undo_record *take_undo_record() {
  combine_undo_record *record = free_undos;
  if (record)
    free_undos = record->next;
  else
    record = static_cast<combine_undo_record *>(xmalloc(sizeof(combine_undo_record)));
  return record;
}

// The cuid of an insn; insns made during the pass have uids past the map.
int cuid_of(rtx insn) {
  int uid = insn_uid(insn);
  if (cuid_of_uid && uid >= 0 && uid <= max_cuid_uid) return cuid_of_uid[uid];
  return insn_cuid(insn);
}

// A register note of insn of the given kind whose datum equals x.
rtx note_for(rtx insn, reg_note_kind kind, rtx x) {
  if (!insn || !insn_p(insn)) return nullptr;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == kind && note_datum(note) && rtx_equal_p(note_datum(note), x)) return note;
  return nullptr;
}

bool wrapped_dest_p(rtx dest) { return code_of(dest) == ZERO_EXTRACT || code_of(dest) == STRICT_LOW_PART; }

rtx strip_dest_wrappers(rtx dest) {
  while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT)
    dest = rtx_op(dest, 0);
  return dest;
}

// Whether a pattern is an asm (one output, several outputs, or none).
bool asm_pattern_p(rtx pattern) {
  if (code_of(pattern) == ASM_OPERANDS) return true;
  if (code_of(pattern) == SET) return code_of(set_src(pattern)) == ASM_OPERANDS;
  if (code_of(pattern) == PARALLEL && rtx_vec(pattern, 0) && rtx_vec_len(pattern, 0) > 0)
    return asm_pattern_p(rtx_vec_elt(pattern, 0, 0));
  return false;
}

struct store_query {
  rtx reg;
  bool found;
};

void note_store_overlap(rtx dest, rtx, void *data) {
  store_query *query = static_cast<store_query *>(data);
  if (reg_overlap_mentioned_p(query->reg, dest)) query->found = true;
}

// Whether pattern stores into (any part of) reg.
bool pattern_sets_p(rtx pattern, rtx reg) {
  if (!pattern || !reg) return false;
  store_query query{reg, false};
  walk_pattern_stores(pattern, note_store_overlap, &query);
  return query.found;
}

bool is_pseudo_reg(rtx x) { return code_of(x) == REG && !hard_regno_p(reg_number(x)); }

int set_count_of(rtx reg) {
  reg_info_record *info = reg_info_of(reg_number(reg));
  return info ? info->set_count : 0;
}

void adjust_set_count(rtx reg, int delta) {
  if (reg_info_record *info = reg_info_of(reg_number(reg))) info->set_count += delta;
}

void adjust_death_count(rtx reg, int delta) {
  if (code_of(reg) != REG) return;
  if (reg_info_record *info = reg_info_of(reg_number(reg))) info->death_count += delta;
}

// Raises the death counts of the REGs of a notes list before it is placed.
void count_note_deaths(rtx notes) {
  for (rtx note = notes; note; note = note_next(note))
    if (note_datum(note)) adjust_death_count(note_datum(note), 1);
}

// The slot of the function's register rtx of a pseudo, or null.
rtx *function_reg_slot(int regno) {
  emit_status *es = current_emit_status;
  if (!es || regno < first_pseudo_register || regno >= es->reg_array_length) return nullptr;
  return &es->reg_rtx[regno];
}

rtx new_set(rtx dest, rtx src) { return gen_rtx_fmt_ee(SET, VOID, dest, src); }

rtx new_note(reg_note_kind kind, rtx datum, rtx next) { return gen_rtx_fmt_ee(EXPR_LIST, machine_mode(kind), datum, next); }

int exact_log2_of(int32_t value) {
  if (value <= 0 || (value & (value - 1))) return -1;
  int log = 0;
  while ((int32_t(1) << log) != value) log++;
  return log;
}

// Whether x is a register that a SET between from and to (exclusive)
// reads or writes: such a register cannot have its store moved from to's
// place up to from's.
bool reg_touched_between_p(rtx x, rtx from, rtx to) {
  return code_of(x) != REG || reg_used_between_p(x, from, to) || reg_set_between_p(x, from, to);
}

// Whether x reads a register that overlaps reg in another form than reg
// itself (another mode of the same register, or another hard register of
// its span).  Substitution replaces only reg itself, so such a read would
// be left without the store that fed it.
bool reads_other_form_p(rtx x, rtx reg) {
  if (!x || !reg || code_of(reg) != REG) return false;
  switch (code_of(x)) {
    case REG:
      return reg_overlap_mentioned_p(x, reg) && !(reg_number(x) == reg_number(reg) && mode_of(x) == mode_of(reg));
    case SET:
      if (code_of(set_dest(x)) != REG && reads_other_form_p(set_dest(x), reg)) return true;
      return reads_other_form_p(set_src(x), reg);
    case CLOBBER:
      return code_of(rtx_op(x, 0)) != REG && reads_other_form_p(rtx_op(x, 0), reg);
    default:
      break;
  }
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      if (reads_other_form_p(rtx_op(x, i), reg)) return true;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (reads_other_form_p(rtx_vec_elt(x, i, j), reg)) return true;
    }
  }
  return false;
}

// An insn whose pattern cannot become recognisable by any combination into
// it: a PARALLEL with more elements than any pattern, none of them an asm.
bool hopeless_target_p(rtx insn) {
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) != PARALLEL || !rtx_vec(pattern, 0)) return false;
  int kept = 0;
  for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
    rtx elt = rtx_vec_elt(pattern, 0, i);
    if (asm_pattern_p(elt)) return false;
    if (code_of(elt) != CLOBBER) kept++;
  }
  return kept > widest_recognised_parallel;
}

}  // namespace attempt_detail
}  // namespace

// ---------------------------------------------------------------------
// The undo buffer.

void do_SUBST(rtx *slot, rtx value) {
  using namespace attempt_detail;
  rtx old = *slot;
  if (old == value) return;
  if (old && value && code_of(value) == CONST_INT) {
    if (mode_class_of(mode_of(old)) == MODE_INT &&
        int_value(value) != mode_width_truncate(int_value(value), mode_of(old)))
      report_internal_abort("combine.c", 410, "do_SUBST");
    if ((code_of(old) == SUBREG || code_of(old) == ZERO_EXTEND) && rtx_op(old, 0) &&
        code_of(rtx_op(old, 0)) == CONST_INT)
      report_internal_abort("combine.c", 415, "do_SUBST");
  }
  combine_undo_record *record = take_undo_record();
  record->is_int = 0;
  record->where.r = slot;
  record->old_contents.r = old;
  record->next = pending_undos;
  pending_undos = record;
  *slot = value;
}

void record_int_change(int32_t *slot, int32_t value) {
  using namespace attempt_detail;
  if (*slot == value) return;
  combine_undo_record *record = take_undo_record();
  record->is_int = 1;
  record->where.i = slot;
  record->old_contents.i = *slot;
  record->next = pending_undos;
  pending_undos = record;
  *slot = value;
}

void revert_substitutions() {
  using namespace attempt_detail;
  for (combine_undo_record *record = pending_undos, *next; record; record = next) {
    next = record->next;
    if (record->is_int)
      *record->where.i = record->old_contents.i;
    else
      *record->where.r = record->old_contents.r;
    record->next = free_undos;
    free_undos = record;
  }
  pending_undos = nullptr;
  detached_set_insn = nullptr;
}

void accept_substitutions() {
  using namespace attempt_detail;
  for (combine_undo_record *record = pending_undos, *next; record; record = next) {
    next = record->next;
    record->next = free_undos;
    free_undos = record;
  }
  pending_undos = nullptr;
}

// ---------------------------------------------------------------------
// Feasibility tests.

bool hard_reg_copy_p(rtx insn) {
  using namespace attempt_detail;
  if (!insn || !insn_p(insn)) return true;
  rtx set = insn_single_set(insn);
  if (!set) return false;
  rtx src = set_src(set), dest = set_dest(set);
  if (code_of(src) == SUBREG) src = subreg_inner(src);
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(src) != REG || code_of(dest) != REG) return false;
  auto loose_hard = [](rtx reg) { return hard_regno_p(reg_number(reg)) && !hard_reg_is_fixed[reg_number(reg)]; };
  return loose_hard(src) || loose_hard(dest);
}

bool has_mult_or_div(rtx x) {
  using namespace attempt_detail;
  switch (code_of(x)) {
    case DIV:
    case MOD:
    case UDIV:
    case UMOD:
      return true;
    case MULT:
      return !(code_of(rtx_op(x, 1)) == CONST_INT && exact_log2_of(int_value(rtx_op(x, 1))) >= 0);
    default:
      break;
  }
  switch (rtx_class_of(x)) {
    case '1':
      return has_mult_or_div(rtx_op(x, 0));
    case '2':
    case 'c':
    case '<':
      return has_mult_or_div(rtx_op(x, 0)) || has_mult_or_div(rtx_op(x, 1));
    default:
      return false;
  }
}

// Whether the single store of insn may be substituted into I3 (through
// succ, the I2 that insn also feeds, when insn is I1).  Every refusal is
// a plain conjunct, so the cheap tests come before the walks over the
// insns between insn and I3; the answer does not depend on the order.
bool insn_can_feed_p(rtx insn, rtx i3, rtx, rtx succ, rtx *pdest, rtx *psrc) {
  using namespace attempt_detail;
  rtx pattern = insn_pattern(insn);
  rtx i3pat = insn_pattern(i3);
  rtx set = nullptr;
  if (code_of(pattern) == SET) {
    set = pattern;
  } else if (code_of(pattern) == PARALLEL && rtx_vec(pattern, 0) && rtx_vec_len(pattern, 0) > 0 &&
             code_of(rtx_vec_elt(pattern, 0, 0)) == SET) {
    for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
      rtx elt = rtx_vec_elt(pattern, 0, i);
      switch (code_of(elt)) {
        case USE: {
          rtx used = rtx_op(elt, 0);
          if (code_of(used) != REG || code_of(i3pat) != PARALLEL) break;
          int regno = reg_number(used);
          for (int j = rtx_vec_len(i3pat, 0) - 1; j >= 0; j--) {
            rtx i3elt = rtx_vec_elt(i3pat, 0, j);
            if (code_of(i3elt) != USE || code_of(rtx_op(i3elt, 0)) != REG) continue;
            if (reg_number(rtx_op(i3elt, 0)) == regno ? reg_set_between_p(used, insn_prev(insn), i3)
                                                       : !hard_regno_p(regno))
              return false;
          }
          break;
        }
        case CLOBBER:
          break;
        case SET:
          // A store whose value nobody reads does not count.
          if (note_for(insn, REG_UNUSED, set_dest(elt)) && !rtx_has_side_effects_p(elt)) break;
          if (set) return false;
          set = elt;
          break;
        default:
          return false;
      }
    }
    if (!set) return false;
  } else {
    return false;
  }
  if (code_of(set_src(set)) == ASM_OPERANDS) return false;
  set = widen_field_store(set);
  rtx dest = set_dest(set), src = set_src(set);

  if (code_of(dest) == REG && reg_number(dest) == stack_pointer_regnum) return false;
  if (wrapped_dest_p(dest)) return false;
  if (code_of(dest) != REG && code_of(dest) != CC0) return false;
  if (rtx_equal_p(src, dest) && lookup_reg_note(insn, REG_EQUAL, nullptr)) return false;
  if (code_of(src) == ASM_OPERANDS || code_of(src) == CALL) return false;
  if (code_of(i3) == CALL_INSN && find_reg_fusage(i3, USE, dest)) return false;
  if (code_of(dest) == REG && hard_regno_p(reg_number(dest)) && hard_reg_is_global[reg_number(dest)]) return false;
  if (note_for(i3, REG_NO_CONFLICT, dest) || (succ && note_for(succ, REG_NO_CONFLICT, dest))) return false;
  if (cuid_of(insn) < call_horizon_cuid && !constant_p(src)) return false;
  if (code_of(dest) == REG && code_of(src) == REG &&
      ((hard_regno_p(reg_number(dest)) && !hard_reg_mode_valid_p(reg_number(dest), mode_of(dest))) ||
       (hard_regno_p(reg_number(src)) && !hard_reg_mode_valid_p(reg_number(src), mode_of(src)))))
    return false;
  if (code_of(i3pat) == PARALLEL)
    for (int i = rtx_vec_len(i3pat, 0) - 1; i >= 0; i--) {
      rtx elt = rtx_vec_elt(i3pat, 0, i);
      if (code_of(elt) != CLOBBER) continue;
      rtx clobbered = rtx_op(elt, 0);
      if (reg_overlap_mentioned_p(clobbered, src) || rtx_equal_p(clobbered, dest)) return false;
    }

  bool all_adjacent = succ ? next_active_insn(insn) == succ && next_active_insn(succ) == i3
                           : next_active_insn(insn) == i3;
  if (!all_adjacent) {
    if (code_of(src) == UNSPEC_VOLATILE) return false;
    if (succ && reg_used_between_p(dest, succ, i3)) return false;
    bool equivalent_mem = code_of(src) == MEM && note_for(insn, REG_EQUIV, src);
    if (!equivalent_mem && set_between_cuids_p(src, cuid_of(insn))) return false;
  }
  if (volatile_refs_p(src)) {
    if (succ && volatile_refs_p(insn_pattern(succ))) return false;
    for (rtx p = insn_next(insn); p && p != i3; p = insn_next(p))
      if (insn_p(p) && p != succ && volatile_refs_p(insn_pattern(p))) return false;
  }
  for (rtx p = insn_next(insn); p && p != i3; p = insn_next(p))
    if (insn_p(p) && p != succ && volatile_insn_p(insn_pattern(p))) return false;

  *pdest = dest;
  *psrc = src;
  return true;
}

bool check_i3_pattern(rtx i3, rtx *slot, rtx i2dest, rtx i1dest, bool i1_not_in_src, rtx *i3dest_killed) {
  using namespace attempt_detail;
  rtx x = *slot;
  if (code_of(x) == PARALLEL) {
    for (int i = 0; i < rtx_vec_len(x, 0); i++)
      if (!check_i3_pattern(i3, &rtx_vec_elt(x, 0, i), i2dest, i1dest, i1_not_in_src, i3dest_killed)) return false;
    return true;
  }
  if (code_of(x) != SET) return true;
  do_SUBST(slot, widen_field_store(x));
  rtx set = *slot;
  rtx dest = set_dest(set), src = set_src(set);
  rtx inner = strip_dest_wrappers(dest);
  if (inner != dest &&
      (reg_overlap_mentioned_p(i2dest, inner) || (i1dest && reg_overlap_mentioned_p(i1dest, inner))))
    return false;
  if (code_of(inner) == REG && hard_regno_p(reg_number(inner)) &&
      !hard_reg_mode_valid_p(reg_number(inner), mode_of(inner)))
    return false;
  if (i1_not_in_src && reg_overlap_mentioned_p(i1dest, src)) return false;
  if (i3dest_killed && i3 && code_of(dest) == REG && pattern_references_reg_p(dest, insn_pattern(i3))) {
    int regno = reg_number(dest);
    bool fixed_role = regno == hard_frame_pointer_regnum || regno == frame_pointer_regnum ||
                      regno == stack_pointer_regnum || (regno == arg_pointer_regnum && hard_reg_is_fixed[regno]);
    if (!fixed_role) {
      if (*i3dest_killed) return false;
      *i3dest_killed = dest;
    }
  }
  return true;
}

// ---------------------------------------------------------------------
// Recognition.

int recognize_combined(rtx *slot, rtx insn, rtx *notes) {
  using namespace attempt_detail;
  rtx pattern = *slot;
  if (code_of(pattern) == PARALLEL)
    for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
      rtx elt = rtx_vec_elt(pattern, 0, i);
      if (code_of(elt) == CLOBBER && rtx_op(elt, 0) == const_int_0) return -1;
    }
  rtx probe = shallow_copy_rtx(insn);
  insn_pattern(probe) = pattern;
  insn_reg_notes(probe) = nullptr;
  int clobbers = 0;
  int code = recognize_insn_pattern(pattern, probe, &clobbers);

  if (code < 0 && !asm_operands_valid(pattern) && code_of(pattern) == PARALLEL) {
    // Try again without the CLOBBERs: the recogniser says which it needs.
    int kept = 0, count = rtx_vec_len(pattern, 0);
    for (int i = 0; i < count; i++) {
      rtx elt = rtx_vec_elt(pattern, 0, i);
      if (code_of(elt) == CLOBBER) continue;
      if (i != kept) do_SUBST(&rtx_vec_elt(pattern, 0, kept), elt);
      kept++;
    }
    if (kept > 0 && kept < count) {
      record_int_change(&rtx_vec(pattern, 0)->num_elem, kept);
      if (kept == 1) pattern = rtx_vec_elt(pattern, 0, 0);
      insn_pattern(probe) = pattern;
      clobbers = 0;
      code = recognize_insn_pattern(pattern, probe, &clobbers);
    }
  }

  if (code < 0 && code_of(pattern) == SET && noop_set_p(pattern)) {
    code = noop_move_icode;
    clobbers = 0;
  }

  rtx added_notes = nullptr;
  if (code >= 0 && code != noop_move_icode && clobbers > 0) {
    int old_count = code_of(pattern) == PARALLEL ? rtx_vec_len(pattern, 0) : 1;
    rtvec v = new_rtvec(old_count + clobbers);
    for (int i = 0; i < old_count; i++)
      rtvec_elt(v, i) = code_of(pattern) == PARALLEL ? rtx_vec_elt(pattern, 0, i) : pattern;
    rtx widened = gen_rtx_fmt_E(PARALLEL, VOID, v);
    add_clobbers(widened, code);
    for (int i = old_count; i < old_count + clobbers; i++) {
      if (!rtvec_elt(v, i)) return -1;
      rtx clobbered = rtx_op(rtvec_elt(v, i), 0);
      if (code_of(clobbered) == REG && !reg_dead_before_p(clobbered, insn)) return -1;
      added_notes = new_note(REG_UNUSED, clobbered, added_notes);
    }
    pattern = widened;
  }
  *slot = pattern;
  *notes = added_notes;
  return code;
}

// ---------------------------------------------------------------------
// The attempt.

namespace {
namespace attempt_detail {

// What one attempt knows; shared by its steps.
struct attempt_state {
  rtx i3, i2, i1;
  rtx i2dest, i2src, i1dest, i1src;
  rtx newpat, newi2pat;
  rtx new_i3_notes, new_i2_notes;
  rtx i3dest_killed;
  rtx i2pat;  // I2's store to add back, when needed
  int insn_code, i2_code;
  bool added_sets_1, added_sets_2;
  bool i2dest_in_i2src, i1dest_in_i1src, i2dest_in_i1src, i1_feeds_i3;
  bool have_mult;
  bool i3_subst_into_i2;  // the parallel-source case
  bool i2_substituted, i1_substituted;
};

// The parallel-source case: I3 copies a dying result of the PARALLEL I2
// right before it; that result is stored straight into I3's destination.
bool try_parallel_source(attempt_state &a) {
  rtx i3pat = insn_pattern(a.i3), i2pat = insn_pattern(a.i2);
  // I2's pattern moves into I3, an INSN: I2 must be one too.
  if (code_of(a.i3) != INSN || code_of(a.i2) != INSN || code_of(i3pat) != SET || code_of(i2pat) != PARALLEL)
    return false;
  rtx r = set_src(i3pat), dest = set_dest(i3pat);
  if (!is_pseudo_reg(r) || !note_for(a.i3, REG_DEAD, r)) return false;
  if (rtx_has_side_effects_p(dest) || wrapped_dest_p(dest) || reg_overlap_mentioned_p(dest, r)) return false;
  if (next_real_insn(a.i2) != a.i3) return false;
  int n = rtx_vec_len(i2pat, 0);
  for (int i = 0; i < n; i++) {
    rtx elt = rtx_vec_elt(i2pat, 0, i);
    if ((code_of(elt) == SET || code_of(elt) == CLOBBER) && reg_overlap_mentioned_p(dest, rtx_op(elt, 0)))
      return false;
  }
  for (int i = 0; i < n; i++) {
    rtx elt = rtx_vec_elt(i2pat, 0, i);
    if ((code_of(elt) == SET || code_of(elt) == CLOBBER) && rtx_op(elt, 0) == r) {
      function_counts[COUNT_SUBSTITUTIONS]++;
      substitution_insn = a.i3;
      value_horizon_cuid = cuid_of(a.i2);
      a.i2dest = r;
      do_SUBST(&rtx_op(elt, 0), dest);
      a.newpat = i2pat;
      a.i3_subst_into_i2 = true;
      return true;
    }
  }
  return false;
}

// The constant-into-a-word case: I2 stores a double-word constant and I3
// replaces one of its words by another constant.
bool try_constant_word(attempt_state &a) {
  if (code_of(a.i2) != INSN) return false;
  rtx set = insn_single_set(a.i2);
  rtx i3pat = insn_pattern(a.i3);
  if (!set || code_of(i3pat) != SET) return false;
  rtx reg = set_dest(set), value = set_src(set);
  if (code_of(reg) != REG || mode_class_of(mode_of(reg)) != MODE_INT || mode_size(mode_of(reg)) != 8) return false;
  if (code_of(value) != CONST_INT && code_of(value) != CONST_DOUBLE) return false;
  rtx dest = set_dest(i3pat);
  if (code_of(dest) != SUBREG || subreg_inner(dest) != reg || mode_class_of(mode_of(dest)) != MODE_INT ||
      mode_size(mode_of(dest)) != 4 || code_of(set_src(i3pat)) != CONST_INT)
    return false;
  // The whole store moves down to I3's place: nothing between may read it.
  if (reg_used_between_p(reg, a.i2, a.i3)) return false;
  uint32_t low;
  int32_t high;
  if (code_of(value) == CONST_INT) {
    low = uint32_t(int_value(value));
    high = int_value(value) < 0 ? -1 : 0;
  } else {
    low = uint32_t(const_double_low(value));
    high = const_double_high(value);
  }
  if (subreg_lowpart_p(dest))
    low = uint32_t(int_value(set_src(i3pat)));
  else
    high = int_value(set_src(i3pat));
  function_counts[COUNT_SUBSTITUTIONS]++;
  substitution_insn = a.i3;
  value_horizon_cuid = cuid_of(a.i2);
  a.i2dest = reg;
  do_SUBST(&set_src(set), immed_double_const(low, high, mode_of(reg)));
  a.newpat = insn_pattern(a.i2);
  return true;
}

// The compare-and-set case: I2 both compares a value with zero and copies
// it; the copy becomes an I1 of its own, outside the chain.
void try_compare_and_set(attempt_state &a) {
  rtx pattern = insn_pattern(a.i2);
  if (code_of(pattern) != PARALLEL || rtx_vec_len(pattern, 0) <= 1) return;
  rtx first = rtx_vec_elt(pattern, 0, 0), second = rtx_vec_elt(pattern, 0, 1);
  if (code_of(first) != SET || mode_class_of(mode_of(set_dest(first))) != MODE_CC) return;
  rtx compare = set_src(first);
  if (code_of(compare) != COMPARE || rtx_op(compare, 1) != const_int_0) return;
  if (code_of(second) != SET || code_of(set_dest(second)) != REG || !rtx_equal_p(set_src(second), rtx_op(compare, 0)))
    return;
  for (int i = 2; i < rtx_vec_len(pattern, 0); i++)
    if (code_of(rtx_vec_elt(pattern, 0, i)) != CLOBBER) return;
  a.i1 = gen_rtx_fmt_iuueiee(INSN, VOID, insn_uid(a.i2), nullptr, a.i2, second, -1, nullptr, nullptr);
  detached_set_insn = a.i1;
  do_SUBST(&insn_pattern(a.i2), first);
  do_SUBST(&rtx_op(compare, 0), set_dest(second));
}

// The compare case of the substitution: I3 compares I2's result with zero
// and I2's result is still needed.  The comparison is made on I2's source,
// in the condition-code mode the single user of the result asks for.
void substitute_into_compare(attempt_state &a) {
  rtx newpat = insn_pattern(a.i3);
  do_SUBST(&rtx_op(set_src(newpat), 0), a.i2src);
  a.newpat = newpat;
  if (cc_user_insn) return;
  rtx dest = set_dest(newpat);
  rtx *use = find_single_use_of_reg(dest, a.i3, &cc_user_insn);
  if (!use) return;
  rtx user = *use;
  if (rtx_class_of(user) != '<' || code_of(rtx_op(user, 0)) != REG || reg_number(rtx_op(user, 0)) != reg_number(dest)) {
    // Nothing of the user changes.
    cc_user_insn = nullptr;
    return;
  }
  machine_mode mode = ix86_cc_mode(code_of(user), a.i2src, const_int_0);
  if (mode == mode_of(dest)) return;
  if (code_of(dest) == REG && hard_regno_p(reg_number(dest))) {
    rtx new_dest = gen_rtx_REG(mode, reg_number(dest));
    do_SUBST(&set_dest(newpat), new_dest);
    do_SUBST(&rtx_op(user, 0), new_dest);
    do_SUBST(&set_src(newpat), gen_rtx_fmt_ee(COMPARE, mode, a.i2src, const_int_0));
  } else {
    cc_user_insn = nullptr;
  }
}

// Adds the stores of I2 and I1 that must survive to the new pattern.
void widen_with_added_sets(attempt_state &a) {
  function_counts[COUNT_NEW_SPACE]++;
  int old_count = code_of(a.newpat) == PARALLEL ? rtx_vec_len(a.newpat, 0) : 1;
  int total = old_count + a.added_sets_1 + a.added_sets_2;
  rtvec v = new_rtvec(total);
  for (int i = 0; i < old_count; i++)
    rtvec_elt(v, i) = code_of(a.newpat) == PARALLEL ? rtx_vec_elt(a.newpat, 0, i) : a.newpat;
  if (a.added_sets_1)
    rtvec_elt(v, --total) =
        code_of(insn_pattern(a.i1)) == PARALLEL ? new_set(a.i1dest, a.i1src) : insn_pattern(a.i1);
  if (a.added_sets_2)
    rtvec_elt(v, --total) = a.i1 ? subst(a.i2pat, a.i1dest, a.i1src, false, false) : a.i2pat;
  a.newpat = gen_rtx_fmt_E(PARALLEL, VOID, v);
}

// Whether a register is read by the new pattern (its stores aside).
bool reads_reg_p(rtx reg, rtx pattern) { return pattern_references_reg_p(reg, pattern); }

// The splits of a three-insn combination that was not recognised: into a
// new I2 and I3 through the target's splitter, at a split point of the
// pattern, or by separating two SETs.  On success insn_code and i2_code
// are both non-negative; on failure insn_code stays negative and the
// caller reverts everything.
void try_splits(attempt_state &a) {
  rtx i2dest = a.i2dest;
  bool i2_adjacent = next_real_insn(a.i2) == a.i3;
  bool i2dest_single_pseudo = is_pseudo_reg(i2dest) && set_count_of(i2dest) == 1 && !a.added_sets_2 &&
                              !reg_user_var_p(i2dest);
  if (code_of(a.newpat) == SET) {
    rtx split = split_insn_pattern(a.newpat, a.i3);
    rtx scratch = i2dest;
    if (!split && !rtx_mentioned_in_p(i2dest, a.newpat)) {
      machine_mode new_mode = mode_of(set_dest(a.newpat));
      if (new_mode != VOID && new_mode != mode_of(i2dest) &&
          (code_of(i2dest) == REG && (hard_regno_p(reg_number(i2dest)) || i2dest_single_pseudo)))
        scratch = gen_rtx_REG(new_mode, reg_number(i2dest));
      auto with_clobber = [&](rtx reg) {
        return gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, a.newpat, gen_rtx_fmt_e(CLOBBER, VOID, reg)));
      };
      split = split_insn_pattern(with_clobber(scratch), a.i3);
      if (!split && scratch != i2dest) {
        scratch = i2dest;
        split = split_insn_pattern(with_clobber(i2dest), a.i3);
      } else if (!split) {
        scratch = i2dest;
      }
    }
    if (split && code_of(split) == SEQUENCE && rtx_vec_len(split, 0) == 1)
      split = insn_pattern(rtx_vec_elt(split, 0, 0));
    if (split && code_of(split) != SEQUENCE) {
      rtx candidate = split;
      rtx notes = nullptr;
      int code = recognize_combined(&candidate, a.i3, &notes);
      if (code >= 0) {
        a.insn_code = code;
        a.newpat = candidate;
        a.new_i3_notes = notes;
      }
    } else if (split && code_of(split) == SEQUENCE && rtx_vec_len(split, 0) == 2 &&
               (i2_adjacent || !set_between_cuids_p(insn_pattern(rtx_vec_elt(split, 0, 0)), cuid_of(a.i2)))) {
      rtx first = rtx_vec_elt(split, 0, 0), second = rtx_vec_elt(split, 0, 1);
      rtx i2candidate = insn_pattern(first), i3candidate = insn_pattern(second);
      rtx i2set = insn_single_set(first), i3set = insn_single_set(second);
      rtx i2notes = nullptr, i3notes = nullptr;
      int i2code = recognize_combined(&i2candidate, a.i2, &i2notes);
      int i3code = -1;
      // The first store moves up to I2's place: nothing between I2 and I3
      // may read or store its register.
      if (i2code >= 0 && i2set && i3set && (i2_adjacent || !reg_touched_between_p(set_dest(i2set), a.i2, a.i3)))
        i3code = recognize_combined(&i3candidate, a.i3, &i3notes);
      if (i2code >= 0 && i3code >= 0) {
        // The pseudo takes the scratch's mode only once both halves are in.
        if (is_pseudo_reg(i2dest))
          if (rtx *reg_slot = function_reg_slot(reg_number(i2dest))) do_SUBST(reg_slot, scratch);
        a.newi2pat = i2candidate;
        a.new_i2_notes = i2notes;
        a.i2_code = i2code;
        a.newpat = i3candidate;
        a.new_i3_notes = i3notes;
        a.insn_code = i3code;
        rtx d2 = strip_dest_wrappers(set_dest(i2set)), d3 = strip_dest_wrappers(set_dest(i3set));
        if (code_of(d2) == REG && code_of(d3) == REG && reg_number(d2) == reg_number(d3)) adjust_set_count(d2, 1);
      }
    }
    if (a.insn_code < 0) {
      rtx *point = locate_split_point(&a.newpat, a.i3);
      if (!point) return;
      machine_mode split_mode = mode_of(*point);
      bool hard = code_of(i2dest) == REG && hard_regno_p(reg_number(i2dest));
      if (!(split_mode == mode_of(i2dest) || split_mode == VOID || hard || i2dest_single_pseudo)) return;
      if (!(i2_adjacent || !set_between_cuids_p(*point, cuid_of(a.i2)))) return;
      if (reads_reg_p(i2dest, a.newpat)) return;
      rtx newdest = i2dest;
      if (split_mode != VOID && split_mode != mode_of(i2dest)) {
        if (code_of(i2dest) != REG) return;
        int regno = reg_number(i2dest);
        // A hard register in another mode must hold that mode and cover
        // no register beyond those it covered.
        if (hard && (!hard_reg_mode_valid_p(regno, split_mode) ||
                     hard_regno_nregs(regno, split_mode) > hard_regno_nregs(regno, mode_of(i2dest))))
          return;
        newdest = gen_rtx_REG(split_mode, regno);
        if (!hard)
          if (rtx *reg_slot = function_reg_slot(regno)) do_SUBST(reg_slot, newdest);
      }
      rtx expr = *point;
      if (code_of(expr) == MULT && code_of(rtx_op(expr, 1)) == CONST_INT) {
        int log = exact_log2_of(int_value(rtx_op(expr, 1)));
        if (log >= 0) {
          do_SUBST(point, gen_rtx_fmt_ee(ASHIFT, split_mode, rtx_op(expr, 0), int_rtx(log)));
          expr = *point;
        }
      }
      // A paradoxical SUBREG of memory leaves the high bits undefined, so
      // zero extension is one of its values.
      if (code_of(expr) == SUBREG && code_of(subreg_inner(expr)) == MEM && subreg_byte(expr) == 0 &&
          mode_size(split_mode) > mode_size(mode_of(subreg_inner(expr))) && int_or_partial_mode_p(split_mode)) {
        do_SUBST(point, gen_rtx_fmt_e(ZERO_EXTEND, split_mode, subreg_inner(expr)));
        expr = *point;
      }
      rtx_code split_code = code_of(expr);
      a.newi2pat = new_set(newdest, expr);
      do_SUBST(point, newdest);
      a.i2_code = recognize_combined(&a.newi2pat, a.i2, &a.new_i2_notes);
      if (a.i2_code >= 0 && !(split_code == MULT && !a.have_mult))
        a.insn_code = recognize_combined(&a.newpat, a.i3, &a.new_i3_notes);
    }
    return;
  }

  if (code_of(a.newpat) != PARALLEL || rtx_vec_len(a.newpat, 0) != 2) return;
  rtx set0 = rtx_vec_elt(a.newpat, 0, 0), set1 = rtx_vec_elt(a.newpat, 0, 1);
  if (code_of(set0) != SET || code_of(set1) != SET) return;
  rtx dest0 = set_dest(set0), dest1 = set_dest(set1), src0 = set_src(set0), src1 = set_src(set1);

  auto recorded_narrow_bits = [](rtx dest) {
    rtx reg = code_of(dest) == SUBREG ? subreg_inner(dest) : dest;
    if (code_of(reg) != REG || !reg_known_nonzero || reg_number(reg) >= combine_register_count) return false;
    uint32_t bits = reg_known_nonzero[reg_number(reg)];
    return bits != 0 && mode_bitsize(mode_of(reg)) < 32 && bits != 0xffffffffu;
  };
  if (code_of(src0) == SIGN_EXTEND && rtx_equal_p(rtx_op(src0, 0), src1) &&
      !set_between_cuids_p(src1, cuid_of(a.i2)) && !wrapped_dest_p(dest1) && !recorded_narrow_bits(dest1) &&
      !reg_overlap_mentioned_p(dest1, src1) && !note_for(a.i3, REG_UNUSED, dest0)) {
    // The extension moves up to I2's place: its destination must be a
    // register that nothing between I2 and I3 reads or stores.
    if (reg_touched_between_p(dest0, a.i2, a.i3)) return;
    rtx i2candidate = set0;
    rtx i3candidate = set1;
    do_SUBST(&set_src(i3candidate), combine_lowpart(mode_of(src1), dest0));
    rtx i2notes = nullptr, i3notes = nullptr;
    int i2code = recognize_combined(&i2candidate, a.i2, &i2notes);
    int i3code = i2code >= 0 ? recognize_combined(&i3candidate, a.i3, &i3notes) : -1;
    if (i2code < 0 || i3code < 0) return;
    a.newi2pat = i2candidate;
    a.i2_code = i2code;
    a.new_i2_notes = i2notes;
    a.newpat = i3candidate;
    a.insn_code = i3code;
    a.new_i3_notes = i3notes;
    // I3 now stores what I2 used to store, and reads its old destination.
    do_SUBST(&insn_pattern(a.i3), a.newpat);
    redistribute_links(cached_insn_list_node(a.i3, nullptr));
    cfg_block *next_block =
        combine_block_index + 1 < basic_block_count ? basic_block_at(combine_block_index + 1) : nullptr;
    for (rtx insn = insn_next(a.i3); insn && (!next_block || insn != next_block->head); insn = insn_next(insn)) {
      if (!insn_p(insn) || !reads_reg_p(dest0, insn_pattern(insn))) continue;
      for (rtx link = insn_log_links(insn); link; link = rtx_op(link, 1))
        if (rtx_op(link, 0) == a.i3) rtx_op(link, 0) = a.i1;
      break;
    }
    return;
  }

  if (wrapped_dest_p(dest0) || wrapped_dest_p(dest1) || code_of(dest0) == USE || code_of(dest1) == USE) return;
  if (set_between_cuids_p(src1, cuid_of(a.i2))) return;
  if (reads_reg_p(dest1, set0) || reads_reg_p(dest0, set1)) return;
  if (has_mult_or_div(src0) && has_mult_or_div(src1)) return;
  // The second store moves up to I2's place: unless it is the store of I2
  // or I1 itself, nothing between I2 and I3 may read or store its register.
  if (!rtx_equal_p(dest1, i2dest) && !(a.i1dest && rtx_equal_p(dest1, a.i1dest)) &&
      reg_touched_between_p(dest1, a.i2, a.i3))
    return;
  rtx i2candidate = set1, i3candidate = set0;
  rtx i2notes = nullptr, i3notes = nullptr;
  int i2code = recognize_combined(&i2candidate, a.i2, &i2notes);
  int i3code = i2code >= 0 ? recognize_combined(&i3candidate, a.i3, &i3notes) : -1;
  if (i2code < 0 || i3code < 0) return;
  a.newi2pat = i2candidate;
  a.i2_code = i2code;
  a.new_i2_notes = i2notes;
  a.newpat = i3candidate;
  a.insn_code = i3code;
  a.new_i3_notes = i3notes;
}

// Appends list b to list a (either may be empty).
rtx append_list(rtx a, rtx b) {
  if (!a) return b;
  rtx tail = a;
  while (note_next(tail)) tail = note_next(tail);
  note_next(tail) = b;
  return a;
}

// The value record of a register after the combination: the last of I3's
// links whose insn stores exactly that register gives it.
void update_value_record(rtx reg, rtx i3) {
  rtx setter = nullptr, value = nullptr;
  for (rtx link = insn_log_links(i3); link; link = rtx_op(link, 1)) {
    rtx set = insn_single_set(rtx_op(link, 0));
    if (set && rtx_equal_p(reg, set_dest(set))) {
      setter = rtx_op(link, 0);
      value = set_src(set);
    }
  }
  note_reg_value(reg, setter, value);
}

// Places a REG_DEAD note for a register whose death the combination moved.
void place_death(rtx reg, rtx i3, rtx i2, rtx newi2pat, rtx elim_i2, rtx elim_i1) {
  rtx note = new_note(REG_DEAD, reg, nullptr);
  adjust_death_count(reg, 1);
  if (newi2pat && pattern_sets_p(newi2pat, reg))
    distribute_notes(note, nullptr, i2, nullptr, elim_i2, elim_i1);
  else
    distribute_notes(note, nullptr, i3, newi2pat ? i2 : nullptr, elim_i2, elim_i1);
}

// The commit of a recognised combination: the cc user is checked first
// (the one step that may still fail); then the patterns are installed,
// notes and links redistributed, deaths moved, register statistics and
// value records brought up to date, and jumps that became unconditional
// get their barriers.  Returns the insn where the scan resumes, or null
// when the cc user could not be recognised (everything reverted).
rtx commit_combination(attempt_state &a, int *jumps_changed) {
  rtx i3 = a.i3, i2 = a.i2, i1 = a.i1;
  if (cc_user_insn) {
    new_pattern_hard_regs = 0;
    rtx pattern = insn_pattern(cc_user_insn);
    rtx notes = nullptr;
    int code = recognize_combined(&pattern, cc_user_insn, &notes);
    if (code < 0 && !asm_operands_valid(pattern)) {
      revert_substitutions();
      return nullptr;
    }
    do_SUBST(&insn_pattern(cc_user_insn), pattern);
    for (rtx note = insn_reg_notes(cc_user_insn), next; note; note = next) {
      next = note_next(note);
      if (note_kind(note) != REG_UNUSED || pattern_sets_p(pattern, note_datum(note))) continue;
      adjust_death_count(note_datum(note), -1);
      remove_note(cc_user_insn, note);
    }
    count_note_deaths(notes);
    distribute_notes(notes, cc_user_insn, cc_user_insn, nullptr, nullptr, nullptr);
    insn_icode(cc_user_insn) = code;
  }

  int i2_cuid = cuid_of(i2), i3_cuid = cuid_of(i3), i1_cuid = i1 ? cuid_of(i1) : 0;
  rtx elim_i2 = (a.newi2pat && pattern_sets_p(a.newi2pat, a.i2dest)) || a.i2dest_in_i2src || a.i2dest_in_i1src
                    ? nullptr
                    : a.i2dest;
  rtx elim_i1 = !i1 || a.i1dest_in_i1src || (a.newi2pat && pattern_sets_p(a.newi2pat, a.i1dest)) ? nullptr : a.i1dest;
  rtx i3notes = insn_reg_notes(i3), i3links = insn_log_links(i3);
  rtx i2notes = insn_reg_notes(i2), i2links = insn_log_links(i2);
  rtx i1notes = i1 ? insn_reg_notes(i1) : nullptr, i1links = i1 ? insn_log_links(i1) : nullptr;

  // The notes and the new patterns must share no rtx.
  reset_used_flags(i3notes);
  reset_used_flags(i2notes);
  reset_used_flags(i1notes);
  reset_used_flags(a.newpat);
  reset_used_flags(a.newi2pat);
  if (cc_user_insn) reset_used_flags(insn_pattern(cc_user_insn));
  i3notes = copy_rtx_if_shared(i3notes);
  i2notes = copy_rtx_if_shared(i2notes);
  i1notes = copy_rtx_if_shared(i1notes);
  a.newpat = copy_rtx_if_shared(a.newpat);
  a.newi2pat = copy_rtx_if_shared(a.newi2pat);
  if (cc_user_insn) reset_used_flags(insn_pattern(cc_user_insn));

  insn_pattern(i3) = a.newpat;
  insn_icode(i3) = a.insn_code;
  if (code_of(i3) == CALL_INSN && call_usage(i3)) {
    rtx usage = copy_rtx(call_usage(i3));
    if (a.i2_substituted) usage = replace_rtx(usage, a.i2dest, a.i2src);
    if (a.i1_substituted) usage = replace_rtx(usage, a.i1dest, a.i1src);
    call_usage(i3) = usage;
  }

  if (a.i3_subst_into_i2) {
    // The other results of I2 now come from I3: their users' links follow.
    rtx p2 = a.newpat;
    bool other_results = false;
    for (int i = 0; i < rtx_vec_len(p2, 0) && !other_results; i++) {
      rtx elt = rtx_vec_elt(p2, 0, i);
      if ((code_of(elt) == SET || code_of(elt) == CLOBBER) && code_of(rtx_op(elt, 0)) == REG &&
          reg_number(rtx_op(elt, 0)) != reg_number(a.i2dest) && !note_for(i2, REG_UNUSED, rtx_op(elt, 0)))
        other_results = true;
    }
    if (other_results) {
      cfg_block *next_block =
          combine_block_index + 1 < basic_block_count ? basic_block_at(combine_block_index + 1) : nullptr;
      for (rtx insn = insn_next(i2); insn && (!next_block || insn != next_block->head); insn = insn_next(insn))
        if (insn != i3 && insn_p(insn))
          for (rtx link = insn_log_links(insn); link; link = rtx_op(link, 1))
            if (rtx_op(link, 0) == i2) rtx_op(link, 0) = i3;
    }
    i3notes = append_list(i3notes, i2notes);
    i2notes = nullptr;
  }

  insn_log_links(i3) = nullptr;
  insn_reg_notes(i3) = nullptr;
  insn_log_links(i2) = nullptr;
  insn_reg_notes(i2) = nullptr;
  if (a.newi2pat) {
    insn_pattern(i2) = a.newi2pat;
    insn_icode(i2) = a.i2_code;
  } else {
    turn_into_deleted_note(i2);
  }
  if (i1) {
    insn_log_links(i1) = nullptr;
    insn_reg_notes(i1) = nullptr;
    turn_into_deleted_note(i1);
  }

  rtx midnotes = nullptr;
  if (a.newi2pat) {
    int from = i1 ? i1_cuid : i2_cuid;
    gather_deaths(a.newi2pat, nullptr, from, i2, &midnotes);
    gather_deaths(a.newpat, a.newi2pat, from, i3, &midnotes);
  } else {
    gather_deaths(a.newpat, nullptr, i1 ? i1_cuid : i2_cuid, i3, &midnotes);
  }

  rtx second = a.newi2pat ? i2 : nullptr;
  if (i3notes) distribute_notes(i3notes, i3, i3, second, elim_i2, elim_i1);
  if (i2notes) distribute_notes(i2notes, i2, i3, second, elim_i2, elim_i1);
  if (i1notes) distribute_notes(i1notes, i1, i3, second, elim_i2, elim_i1);
  if (midnotes) distribute_notes(midnotes, nullptr, i3, second, elim_i2, elim_i1);
  if (a.new_i2_notes) {
    count_note_deaths(a.new_i2_notes);
    distribute_notes(a.new_i2_notes, i2, i2, nullptr, nullptr, nullptr);
  }
  if (a.new_i3_notes) {
    count_note_deaths(a.new_i3_notes);
    distribute_notes(a.new_i3_notes, i3, i3, nullptr, nullptr, nullptr);
  }

  if (a.i3dest_killed) place_death(a.i3dest_killed, i3, i2, a.newi2pat, elim_i2, elim_i1);
  if (a.i2dest_in_i2src) place_death(a.i2dest, i3, i2, a.newi2pat, nullptr, nullptr);
  if (a.i1dest_in_i1src) place_death(a.i1dest, i3, i2, a.newi2pat, nullptr, nullptr);

  if (i3links) redistribute_links(i3links);
  if (i2links) redistribute_links(i2links);
  if (i1links) redistribute_links(i1links);

  if (a.i2dest && code_of(a.i2dest) == REG) {
    update_value_record(a.i2dest, i3);
    if (!a.added_sets_2 && !(a.newi2pat && reg_overlap_mentioned_p(a.i2dest, a.newi2pat)) && !a.i2dest_in_i2src)
      adjust_set_count(a.i2dest, -1);
  }
  if (i1 && a.i1dest && code_of(a.i1dest) == REG) {
    update_value_record(a.i1dest, i3);
    if (!a.added_sets_1 && !a.i1dest_in_i1src) adjust_set_count(a.i1dest, -1);
  }

  if (a.newi2pat) walk_pattern_stores(a.newi2pat, note_known_bits_of_store, nullptr);
  walk_pattern_stores(a.newpat, note_known_bits_of_store, nullptr);

  if (code_of(a.newpat) == RETURN || is_unconditional_jump(i3)) {
    *jumps_changed = 1;
    rtx next = next_nonnote_insn(i3);
    if (!next || code_of(next) != BARRIER) emit_barrier_after(i3);
  }
  if (code_of(a.newpat) == SET && code_of(set_dest(a.newpat)) == PC && code_of(set_src(a.newpat)) == PC)
    *jumps_changed = 1;

  function_counts[COUNT_SUCCESSES]++;
  accept_substitutions();
  detached_set_insn = nullptr;

  rtx relinked = earliest_relinked_insn;
  if (relinked) {
    int relinked_cuid = cuid_of(relinked);
    if (relinked_cuid < i3_cuid && (!a.newi2pat || relinked_cuid < i2_cuid)) return relinked;
  }
  return a.newi2pat ? i2 : i3;
}

rtx fail_attempt() {
  revert_substitutions();
  return nullptr;
}

}  // namespace attempt_detail
}  // namespace

// One combination attempt of I2 (and I1) into I3, in the order: special
// two-insn cases, feasibility, substitution (with added stores that must
// survive), recognition, the splits of a three-insn combination, then the
// commit.  Every change before the commit goes through the undo buffer,
// so each failure is a revert.
rtx combine_attempt(rtx i3, rtx i2, rtx i1, int *jumps_changed) {
  using namespace attempt_detail;
  if (hard_reg_copy_p(i3) || hard_reg_copy_p(i2) || (i1 && hard_reg_copy_p(i1))) return nullptr;
  function_counts[COUNT_ATTEMPTS]++;
  cc_user_insn = nullptr;
  new_pattern_hard_regs = 0;
  if (i1 && cuid_of(i1) > cuid_of(i2)) {
    rtx t = i1;
    i1 = i2;
    i2 = t;
  }
  earliest_relinked_insn = nullptr;

  attempt_state a{};
  a.i3 = i3;
  a.i2 = i2;
  a.i1 = i1;
  a.insn_code = -1;
  a.i2_code = -1;

  bool special = !i1 && (try_parallel_source(a) || try_constant_word(a));
  if (!special) {
    if (!i1) try_compare_and_set(a);
    i1 = a.i1;
    if (!insn_can_feed_p(i2, i3, i1, nullptr, &a.i2dest, &a.i2src)) return fail_attempt();
    if (i1 && !insn_can_feed_p(i1, i3, nullptr, i2, &a.i1dest, &a.i1src)) return fail_attempt();

    a.i2dest_in_i2src = reg_overlap_mentioned_p(a.i2dest, a.i2src);
    a.i1dest_in_i1src = i1 && reg_overlap_mentioned_p(a.i1dest, a.i1src);
    a.i2dest_in_i1src = i1 && reg_overlap_mentioned_p(a.i2dest, a.i1src);
    a.i1_feeds_i3 = i1 && !reg_overlap_mentioned_p(a.i1dest, a.i2src);
    if (!check_i3_pattern(i3, &insn_pattern(i3), a.i2dest, a.i1dest, i1 && a.i1_feeds_i3 && a.i2dest_in_i1src,
                          &a.i3dest_killed))
      return fail_attempt();
    rtx i3pat = insn_pattern(i3);
    // Every read of a fed register must be one that substitution replaces.
    if (reads_other_form_p(i3pat, a.i2dest) ||
        (i1 && (reads_other_form_p(i3pat, a.i1dest) || reads_other_form_p(a.i2src, a.i1dest))))
      return fail_attempt();
    a.have_mult = code_of(a.i2src) == MULT || (i1 && code_of(a.i1src) == MULT) ||
                  (code_of(i3pat) == SET && code_of(set_src(i3pat)) == MULT);

    a.added_sets_2 = !dead_or_set_p(i3, a.i2dest);
    a.added_sets_1 = i1 && (a.i1_feeds_i3 ? !dead_or_set_p(i3, a.i1dest)
                                          : !dead_or_set_p(i3, a.i1dest) && !dead_or_set_p(i2, a.i1dest));
    if (a.added_sets_2)
      a.i2pat = code_of(insn_pattern(i2)) == PARALLEL ? new_set(a.i2dest, copy_rtx(a.i2src))
                                                      : copy_rtx(insn_pattern(i2));

    function_counts[COUNT_SUBSTITUTIONS]++;
    int register_limit = pseudo_reg_limit();
    substitution_insn = i3;
    if (flag_expensive_optimizations) {
      // Simplification alone: pc never occurs in a source.
      if (i1) {
        value_horizon_cuid = cuid_of(i1);
        a.i1src = subst(a.i1src, pc_expr, pc_expr, false, false);
      } else {
        value_horizon_cuid = cuid_of(i2);
        a.i2src = subst(a.i2src, pc_expr, pc_expr, false, false);
      }
    }

    if (!i1 && a.added_sets_2 && code_of(i3pat) == SET && code_of(set_src(i3pat)) == COMPARE &&
        rtx_op(set_src(i3pat), 1) == const_int_0 && rtx_equal_p(rtx_op(set_src(i3pat), 0), a.i2dest)) {
      substitute_into_compare(a);
    } else {
      subst_occurrences = 0;
      value_horizon_cuid = cuid_of(i2);
      a.newpat = subst(i3pat, a.i2dest, a.i2src, false, !a.i1_feeds_i3 && a.i1dest_in_i1src);
      a.i2_substituted = true;
    }
    if (i1 && code_of(a.newpat) != CLOBBER) {
      if (!check_i3_pattern(nullptr, &a.newpat, a.i1dest, nullptr, false, nullptr)) return fail_attempt();
      subst_occurrences = 0;
      value_horizon_cuid = cuid_of(i1);
      a.newpat = subst(a.newpat, a.i1dest, a.i1src, false, false);
      a.i1_substituted = true;
    }
    if (pseudo_reg_limit() != register_limit || code_of(a.newpat) == CLOBBER ||
        (code_of(a.newpat) == SET && code_of(set_src(a.newpat)) == MULT && !a.have_mult))
      return fail_attempt();
    if (a.added_sets_1 || a.added_sets_2) widen_with_added_sets(a);
  }

  mark_hard_regs_used(a.newpat);
  a.insn_code = recognize_combined(&a.newpat, i3, &a.new_i3_notes);

  if (a.insn_code < 0 && code_of(a.newpat) == PARALLEL && rtx_vec_len(a.newpat, 0) == 2 &&
      code_of(rtx_vec_elt(a.newpat, 0, 0)) == SET && code_of(rtx_vec_elt(a.newpat, 0, 1)) == SET &&
      !asm_pattern_p(a.newpat)) {
    // One of the two stores may be unused after I3: drop it.
    rtx set0 = rtx_vec_elt(a.newpat, 0, 0), set1 = rtx_vec_elt(a.newpat, 0, 1);
    auto droppable = [&](rtx set) {
      return code_of(set_dest(set)) == REG && note_for(i3, REG_UNUSED, set_dest(set)) &&
             !rtx_has_side_effects_p(set_src(set));
    };
    if (droppable(set1)) {
      a.newpat = set0;
      a.insn_code = recognize_combined(&a.newpat, i3, &a.new_i3_notes);
    } else if (droppable(set0)) {
      a.newpat = set1;
      a.insn_code = recognize_combined(&a.newpat, i3, &a.new_i3_notes);
    }
  }

  if (a.insn_code < 0 && i1 && !asm_pattern_p(a.newpat)) try_splits(a);

  bool recognised = a.insn_code >= 0 && (!a.newi2pat || a.i2_code >= 0);
  bool valid_asm = a.insn_code < 0 && !a.newi2pat && asm_operands_valid(a.newpat) && !a.added_sets_1 &&
                   !a.added_sets_2;
  if (!recognised && !valid_asm) return fail_attempt();
  return commit_combination(a, jumps_changed);
}

// ---------------------------------------------------------------------
// The pass.

namespace {
namespace attempt_detail {

// The attempts that the scan of an insn with hopeless_target_p would make,
// counted without making them: each fails at recognition at the latest,
// and a failed attempt leaves nothing behind but its count.
void count_hopeless_attempts(rtx insn) {
  if (hard_reg_copy_p(insn)) return;
  uint32_t counted = 0, feeders = 0;
  for (rtx link = insn_log_links(insn); link; link = rtx_op(link, 1)) {
    rtx l = rtx_op(link, 0);
    if (hard_reg_copy_p(l)) continue;
    feeders++;
    for (rtx link2 = insn_log_links(l); link2; link2 = rtx_op(link2, 1))
      if (!hard_reg_copy_p(rtx_op(link2, 0))) counted++;
  }
  // Single feeders, feeders of feeders, and pairs of feeders.
  counted += feeders + feeders * (feeders - 1) / 2;
  function_counts[COUNT_ATTEMPTS] += counted;
}

// The attempts of one insn: each link alone, each link with one of its
// own links, each pair of links; the first success ends them.
rtx try_links(rtx insn, int *jumps_changed) {
  for (rtx link = insn_log_links(insn); link; link = rtx_op(link, 1))
    if (rtx next = combine_attempt(insn, rtx_op(link, 0), nullptr, jumps_changed)) return next;
  for (rtx link = insn_log_links(insn); link; link = rtx_op(link, 1)) {
    rtx l = rtx_op(link, 0);
    if (code_of(l) == NOTE) continue;
    for (rtx link2 = insn_log_links(l); link2; link2 = rtx_op(link2, 1))
      if (rtx next = combine_attempt(insn, l, rtx_op(link2, 0), jumps_changed)) return next;
  }
  for (rtx link = insn_log_links(insn); link; link = rtx_op(link, 1))
    for (rtx link2 = rtx_op(link, 1); link2; link2 = rtx_op(link2, 1))
      if (rtx next = combine_attempt(insn, rtx_op(link, 0), rtx_op(link2, 0), jumps_changed)) return next;
  return nullptr;
}

void clear_value_records() {
  if (reg_values) std::memset(reg_values, 0, sizeof(reg_value_record) * size_t(combine_register_count));
}

}  // namespace attempt_detail
}  // namespace

// The pass: a first scan gives every insn its cuid and records what is
// known of each register over the whole function; the main scan then
// tries, insn by insn, the combinations with the insns that feed it,
// resuming where a success says.  No-op moves go at the end, and blocks
// whose deaths could not be placed get their life information anew.
int combine_pass(rtx insns, int register_count) {
  using namespace attempt_detail;
  std::memset(function_counts, 0, sizeof function_counts);
  combine_register_count = register_count;
  size_t count = size_t(register_count > 0 ? register_count : 1);
  reg_known_nonzero = static_cast<uint32_t *>(xcalloc(count, sizeof(uint32_t)));
  reg_known_sign_copies = static_cast<unsigned char *>(xcalloc(count, 1));
  reg_values = static_cast<reg_value_record *>(xcalloc(count, sizeof(reg_value_record)));
  forbid_volatile_operands();

  int max_uid = 0;
  for (rtx insn = insns; insn; insn = insn_next(insn))
    if (insn_uid(insn) > max_uid) max_uid = insn_uid(insn);
  max_cuid_uid = max_uid;
  cuid_of_uid = static_cast<int *>(xcalloc(size_t(max_uid) + 1, sizeof(int)));
  reg_bits_valid = 0;
  label_epoch = 1;
  detached_set_insn = nullptr;
  cc_user_insn = nullptr;
  refresh_blocks = fixed_bitset_alloc(unsigned(basic_block_count > 0 ? basic_block_count : 1));
  refresh_needed = 0;

  int cuid = 0;
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    cuid_of_uid[insn_uid(insn)] = ++cuid;
    value_horizon_cuid = cuid;
    substitution_insn = insn;
    if (insn_p(insn)) {
      walk_pattern_stores(insn_pattern(insn), note_known_bits_of_store, nullptr);
      note_insn_effects(insn);
    } else if (code_of(insn) == CODE_LABEL) {
      label_epoch++;
    }
  }

  reg_bits_valid = 1;
  combine_block_index = -1;
  label_epoch = 1;
  call_horizon_cuid = 0;
  memory_store_cuid = 0;
  clear_value_records();

  int jumps_changed = 0;
  for (rtx insn = insns; insn;) {
    if (combine_block_index + 1 < basic_block_count && basic_block_at(combine_block_index + 1)->head == insn)
      combine_block_index++;
    if (code_of(insn) == CODE_LABEL) {
      label_epoch++;
    } else if (insn_p(insn)) {
      scan_promoted_subregs(insn, insn_pattern(insn));
      rtx next = nullptr;
      if (hopeless_target_p(insn))
        count_hopeless_attempts(insn);
      else
        next = try_links(insn, &jumps_changed);
      if (next) {
        insn = next;
        continue;
      }
      if (code_of(insn) != NOTE) note_insn_effects(insn);
    }
    insn = insn_next(insn);
  }

  delete_noop_move_insns(insns);
  if (refresh_needed) update_life_info(refresh_blocks, LIFE_UPDATE_GLOBAL_RM_NOTES, PROP_DEATH_NOTES);

  std::free(reg_known_nonzero);
  std::free(reg_known_sign_copies);
  std::free(reg_values);
  reg_known_nonzero = nullptr;
  reg_known_sign_copies = nullptr;
  reg_values = nullptr;
  std::free(refresh_blocks);
  refresh_blocks = nullptr;
  refresh_needed = 0;
  std::free(cuid_of_uid);
  cuid_of_uid = nullptr;
  max_cuid_uid = 0;
  while (free_undos) {
    combine_undo_record *next = free_undos->next;
    std::free(free_undos);
    free_undos = next;
  }
  for (int i = 0; i < 4; i++) unit_counts[i] += function_counts[i];
  reg_bits_valid = 0;
  combine_block_index = -1;
  substitution_insn = nullptr;
  cc_user_insn = nullptr;
  allow_volatile_operands();
  return jumps_changed;
}

void print_combine_totals(FILE *stream) {
  using namespace attempt_detail;
  std::fprintf(stream,
               "\n;; Combiner totals: %d attempts, %d substitutions (%d requiring new space),\n;; %d successes.\n",
               int(unit_counts[COUNT_ATTEMPTS]), int(unit_counts[COUNT_SUBSTITUTIONS]),
               int(unit_counts[COUNT_NEW_SPACE]), int(unit_counts[COUNT_SUCCESSES]));
}

void print_combine_statistics(FILE *stream) {
  using namespace attempt_detail;
  std::fprintf(stream,
               ";; Combiner statistics: %d attempts, %d substitutions (%d requiring new space),\n;; %d successes.\n\n",
               int(function_counts[COUNT_ATTEMPTS]), int(function_counts[COUNT_SUBSTITUTIONS]),
               int(function_counts[COUNT_NEW_SPACE]), int(function_counts[COUNT_SUCCESSES]));
}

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

// =====================================================================
// Split points of unrecognised combinations.
