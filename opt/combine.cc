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
#include "opt/combine-state.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/explow.h"
#include "expand/expmed.h"
#include "expand/optabs.h"
#include "opt/cse.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "support/xmalloc.h"
#include "target-i386/i386-predicates.h"
#include "target-i386/i386-regclass.h"
#include "target-i386/i386.h"
#include "tree/stor-layout.h"

// =====================================================================
// Shared state (declared in opt/combine-state.h).

namespace combine_state {

int *cuid_of_uid;
int max_cuid_uid;
int combine_register_count;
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
int subst_occurrences;
uint32_t *reg_known_nonzero;
unsigned char *reg_known_sign_copies;
reg_value_record *reg_values;
fixed_bitset *refresh_blocks;
int refresh_needed;

}  // namespace combine_state
using namespace combine_state;

// The searches of reg_dead_before_p remember the spans of insns they
// crossed (with the notes and links section): an insn whose pattern or
// notes changed is looked at again by recheck_dead_searches_at, and the
// insns of the current attempt by every search that meets them.
static void recheck_dead_searches_at(rtx insn);
static void forget_dead_searches();
static void release_note_runs();
static rtx dead_search_attempt[3];
static bool dead_search_memo_on;

// =====================================================================
// The undo buffer, the pass and the combination attempts.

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

// Whether the pattern of each insn is volatile (volatile_insn_p), by uid:
// -1 not known yet.  The walks between a feeder and I3 ask it of every
// insn between them, and a block of 20,000 loads summed at its end asked
// it of each load 20,000 times.  Within an attempt only I1, I2, I3 and
// the flags' user change, and none of them is between; an accepted
// attempt forgets its insns' answers (forget_volatile_answers).
static std::vector<signed char> volatile_answer;

static bool volatile_pattern_p(rtx insn) {
  size_t uid = size_t(insn_uid(insn));
  if (uid >= volatile_answer.size()) return volatile_insn_p(insn_pattern(insn));
  if (volatile_answer[uid] < 0) volatile_answer[uid] = volatile_insn_p(insn_pattern(insn)) ? 1 : 0;
  return volatile_answer[uid] != 0;
}

static void forget_volatile_answer(rtx insn) {
  if (insn && size_t(insn_uid(insn)) < volatile_answer.size()) volatile_answer[size_t(insn_uid(insn))] = -1;
}

// next_active_insn across the runs of notes that merged insns leave.
static rtx next_active_across_runs(rtx insn) {
  do insn = next_insn_across_runs(insn);
  while (insn && !active_insn_p(insn));
  return insn;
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

  bool all_adjacent = succ ? next_active_across_runs(insn) == succ && next_active_across_runs(succ) == i3
                           : next_active_across_runs(insn) == i3;
  if (!all_adjacent) {
    if (code_of(src) == UNSPEC_VOLATILE) return false;
    if (succ && reg_used_between_p(dest, succ, i3)) return false;
    bool equivalent_mem = code_of(src) == MEM && note_for(insn, REG_EQUIV, src);
    if (!equivalent_mem && set_between_cuids_p(src, cuid_of(insn))) return false;
  }
  bool volatile_src = volatile_refs_p(src);
  if (volatile_src && succ && volatile_refs_p(insn_pattern(succ))) return false;
  // Between insn and I3 (succ aside): no volatile reference when src has
  // one, no volatile insn, and the value reaches I3 only if nothing stores
  // into any part of dest: a store of one word of a double-word pseudo
  // keeps the other word but is no longer the value insn gave it.  The
  // links say as much, but the store is checked here as well, so that a
  // link that went astray can never make wrong code.  The three tests are
  // refusals of one walk: a block of 20,000 loads summed at its end walked
  // the loads three times for each.
  bool check_stores = code_of(dest) == REG && !all_adjacent;
  for (rtx p = next_insn_across_runs(insn); p && p != i3; p = next_insn_across_runs(p)) {
    if (!insn_p(p) || p == succ) continue;
    rtx between = insn_pattern(p);
    if ((volatile_src && volatile_refs_p(between)) || volatile_pattern_p(p) ||
        (check_stores && insn_sets_reg_p(dest, p)))
      return false;
  }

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
  // The whole store moves down to I3's place: nothing between may read it
  // or store into a word of it (such a store would be overwritten).
  if (reg_used_between_p(reg, a.i2, a.i3) || reg_set_between_p(reg, a.i2, a.i3)) return false;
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

// Recognises i2candidate as I2's new pattern and then i3candidate as I3's,
// and on success takes both, with their notes, as the attempt's result.
bool recognize_split_pair(attempt_state &a, rtx i2candidate, rtx i3candidate) {
  rtx i2notes = nullptr, i3notes = nullptr;
  int i2code = recognize_combined(&i2candidate, a.i2, &i2notes);
  int i3code = i2code >= 0 ? recognize_combined(&i3candidate, a.i3, &i3notes) : -1;
  if (i2code < 0 || i3code < 0) return false;
  a.newi2pat = i2candidate;
  a.i2_code = i2code;
  a.new_i2_notes = i2notes;
  a.newpat = i3candidate;
  a.insn_code = i3code;
  a.new_i3_notes = i3notes;
  return true;
}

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
    do_SUBST(&set_src(set1), combine_lowpart(mode_of(src1), dest0));
    if (!recognize_split_pair(a, set0, set1)) return;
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
  recognize_split_pair(a, set1, set0);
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
    if (!next || code_of(next) != BARRIER) {
      emit_barrier_after(i3);
      forget_note_runs(-1);
    }
  }
  if (code_of(a.newpat) == SET && code_of(set_dest(a.newpat)) == PC && code_of(set_src(a.newpat)) == PC)
    *jumps_changed = 1;

  function_counts[COUNT_SUCCESSES]++;
  accept_substitutions();
  detached_set_insn = nullptr;
  for (rtx changed : {i1, i2, i3, cc_user_insn}) {
    forget_volatile_answer(changed);
    recheck_dead_searches_at(changed);
  }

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
  dead_search_attempt[0] = i3;
  dead_search_attempt[1] = i2;
  dead_search_attempt[2] = i1;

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
  forget_note_runs(max_uid + 1);
  volatile_answer.assign(size_t(max_uid) + 1, -1);
  dead_search_memo_on = true;
  reg_bits_valid = 0;
  label_epoch = 1;
  detached_set_insn = nullptr;
  cc_user_insn = nullptr;
  refresh_blocks = fixed_bitset_alloc(unsigned(basic_block_count > 0 ? basic_block_count : 1));
  refresh_needed = 0;

  int cuid = 0;
  start_value_summaries(register_count);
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
  stop_value_summaries();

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
  release_note_runs();
  dead_search_memo_on = false;
  for (rtx &insn : dead_search_attempt) insn = nullptr;
  volatile_answer.clear();
  volatile_answer.shrink_to_fit();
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

// This section's own services (the file's shared includes are at the top).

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
        if (!folded) combine_simplify_abort(3590, "subst");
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
    rtx factored = factor_common_operand(x);
    if (factored != x) {
      // A new expression: the old first operand's mode says nothing of it
      // (a sum of two subregs becomes a subreg of a wider sum).
      x = factored;
      code = code_of(x);
      mode = mode_of(x);
      op0_mode = VOID;
    }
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
      if (op1 == const_int_m1 && int_class_mode_p(mode) && code_of(op0) != REG &&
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
          !has_side_effects(op0)) {
        // -K = 2^i: K is negative, so ~K = 2^i - 1 is the same small mask
        // in every mode.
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
      if (c0 == XOR && rtx_op(op0, 1) == const_int_1 && int_class_mode_p(mode) &&
          nonzero_bits(rtx_op(op0, 0), mode) == 1)
        return build_binary(PLUS, mode, rtx_op(op0, 0), const_int_m1);
      if (c0 == ASHIFT && !float_mode_p(mode)) {
        if (rtx negated = simplify_unary_operation(NEG, mode, rtx_op(op0, 0), mode))
          return build_binary(ASHIFT, mode, negated, rtx_op(op0, 1));
      }
      if (!int_class_mode_p(mode)) return x;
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
      if (code_of(op1) != PARALLEL) combine_simplify_abort(4040, "combine_simplify_rtx");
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
    if (int_class_mode_p(mode) && b == const_int_0 && mode_of(a) == mode) {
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
    if (true_code == EQ && true_val == const_int_0 && int_class_mode_p(reg_mode)) {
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
      int_class_mode_p(mode_of(c0)) && int_class_mode_p(mode) &&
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

  // In a mode wider than the masks this leaves the value as it is.
  if (int_class_mode_p(mode)) {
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
      if (int_class_mode_p(mode) && code_of(op1) == CONST_INT && code_of(op0) == ASHIFTRT && code_of(rtx_op(op0, 1)) == CONST_INT &&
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
      combine_simplify_abort(7360, "simplify_logical");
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

namespace {
extern unsigned bits_last_value_lookups;

// Answers of sign_copy_count and nonzero_bits that split_conditional_value
// worked out for a subexpression while it walks one expression: its
// question about an enclosing expression asks the same of the operands
// again, and finds them here.  Only answers whose evaluation allocated
// nothing in the collected heap are kept: a lookup of a recorded value
// that is no longer valid copies it, and that copy must happen as often
// as before, while a lookup that finds the value valid only reads.
// Nothing that the answers read (the value records, the horizons and
// the recorded values themselves) changes during the walk, and the
// entries are dropped when the outermost call returns.  An answer whose
// evaluation looked up a recorded value counts as a lookup again when it
// is found, so that a caller asking whether an evaluation read recorded
// values is told the same as before.
struct split_bits_entry {
  rtx x;
  machine_mode mode;
  bool copies;      // sign_copy_count, else nonzero_bits
  bool looked_up;   // the evaluation looked up a recorded value
  uint32_t value;
};
constexpr int split_bits_size = 16;
split_bits_entry split_bits[split_bits_size];
int split_bits_count;  // entries in use
int split_bits_next;   // the entry to overwrite when all are in use
int split_depth;

void split_bits_keep(rtx x, machine_mode mode, bool copies, bool looked_up, uint32_t value) {
  int slot = split_bits_count < split_bits_size ? split_bits_count++ : split_bits_next++ % split_bits_size;
  split_bits[slot] = {x, mode, copies, looked_up, value};
}

inline bool split_bits_find(rtx x, machine_mode mode, bool copies, uint32_t *value) {
  for (int i = 0; i < split_bits_count; i++)
    if (split_bits[i].x == x && split_bits[i].mode == mode && split_bits[i].copies == copies) {
      *value = split_bits[i].value;
      if (split_bits[i].looked_up) bits_last_value_lookups++;
      return true;
    }
  return false;
}

rtx split_value_walk(rtx x, rtx *true_value, rtx *false_value);
}  // namespace

rtx split_conditional_value(rtx x, rtx *true_value, rtx *false_value) {
  split_depth++;
  rtx cond = split_value_walk(x, true_value, false_value);
  if (--split_depth == 0) split_bits_count = split_bits_next = 0;
  return cond;
}

namespace {
// A condition C (a value tested against zero) such that x is *true_value
// where C is nonzero and *false_value where it is zero; null when x has
// no such simple form.  Conditions come from comparisons with zero,
// conditionals, and values known to be 0 or a single bit (or 0 or -1);
// they are carried through unary operations, subregs and two-operand
// operations whose operands depend on the same condition, and a sum of
// two products by exclusive comparisons depends on the first comparison.
// The outputs are written only when a condition is returned.
rtx split_value_walk(rtx x, rtx *true_value, rtx *false_value) {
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
    if (rtx cond = split_value_walk(op, &t0, &f0)) {
      *true_value = simplify_gen_unary(code, mode, t0, mode_of(op));
      *false_value = simplify_gen_unary(code, mode, f0, mode_of(op));
      return cond;
    }
  } else if ((cls == '2' || cls == 'c' || cls == '<') && code != COMPARE) {
    rtx op0 = rtx_op(x, 0), op1 = rtx_op(x, 1);
    rtx t0 = op0, f0 = op0, t1 = op1, f1 = op1;
    rtx cond0 = split_value_walk(op0, &t0, &f0);
    rtx cond1 = split_value_walk(op1, &t1, &f1);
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
    if (rtx cond = split_value_walk(inner, &t0, &f0)) {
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
  unsigned lookups = bits_last_value_lookups;
  size_t allocated = gc_allocated;
  int copies = sign_copy_count(x, mode);
  if (allocated == gc_allocated) split_bits_keep(x, mode, true, lookups != bits_last_value_lookups, uint32_t(copies));
  if (copies == int(mode_bitsize(mode))) {
    *true_value = const_int_m1, *false_value = const_int_0;
    return x;
  }
  if (word_sized_mode_p(mode)) {
    lookups = bits_last_value_lookups;
    allocated = gc_allocated;
    uint32_t nonzero = nonzero_bits(x, mode);
    if (allocated == gc_allocated) split_bits_keep(x, mode, false, lookups != bits_last_value_lookups, nonzero);
    if (power_of_two_bit(nonzero) >= 0) {
      *true_value = gen_int_for_mode(int32_t(nonzero), mode), *false_value = const_int_0;
      return x;
    }
  }
  return nullptr;
}
}  // namespace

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
  // Operands compared with zero for equality alone may change their value
  // as long as they stay zero exactly when they were (a one-bit mask may
  // become the bit itself); an ordering, or a COMPARE whose users are not
  // known here, needs the value itself.
  rtx_code next = code == MEM || code == PLUS || code == MINUS ? MEM
                  : (code == EQ || code == NE) && field_const_zero_p(rtx_op(x, 1)) ? COMPARE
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
      } else if (c0 == SUBREG && subreg_lowpart_p(op0) && code_of(subreg_inner(op0)) == LSHIFTRT && bits > 0 &&
                 mode_size(mode) <= mode_size(mode_of(subreg_inner(op0)))) {
        // Only a narrowing SUBREG: the low part of a narrower extraction
        // in this wider mode would leave its high bits undefined.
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
      // A test of the low part with zero says nothing of the other bits
      // of the inner value: the inner value must keep its value.
      rtx inner = form_compound_operation(subreg_inner(x), context == COMPARE ? SET : context);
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
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] != 'e' || !rtx_op(x, i)) continue;
    rtx operand = form_compound_operation(rtx_op(x, i), next);
    // A one-operand operation takes its operand's width from the operand's
    // mode (an extension above all): a narrowed SUBREG that came out as a
    // constant would lose it, so the operand stays as it was.
    if (rtx_class(code) == '1' && mode_of(operand) == VOID && mode_of(rtx_op(x, i)) != VOID) continue;
    do_SUBST(&rtx_op(x, i), operand);
  }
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

}  // namespace

// The rounds of narrow_to_mask, which hands wide values to them.
rtx narrow_to_mask_rounds(rtx x, machine_mode mode, uint32_t mask, rtx reg, bool just_select);

namespace {

// Whether x holds a (clobber (const_int 0)) anywhere.
bool refusal_inside_p(rtx x) {
  if (!x) return false;
  if (code_of(x) == CLOBBER) return rtx_op(x, 0) == const_int_0;
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && refusal_inside_p(rtx_op(x, i))) return true;
    if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (refusal_inside_p(rtx_vec_elt(x, i, j))) return true;
  }
  return false;
}

// Whether x, of an integer mode wider than the masks, is an operation
// that narrow_to_mask moves into mode (of at most 32 bits): one whose low
// bits follow from its operands' low bits, which the target has in mode.
bool narrow_wide_value_p(rtx x, machine_mode mode) {
  rtx_code code = code_of(x);
  if (mode_class_of(mode_of(x)) != MODE_INT || mode_class_of(mode) != MODE_INT) return false;
  switch (code) {
    case PLUS:
    case MINUS:
    case MULT:
    case NEG:
    case NOT:
    case AND:
    case IOR:
    case XOR:
    case ASHIFT:
      return code_has_pattern_for_mode(code, mode);
    default:
      return false;
  }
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
// Masks are 32-bit.  A value wanted in a mode wider than that is only
// put in the wanted mode (a low part): the mask cannot say which of its
// high bits matter.  A wider value wanted in a mode of at most 32 bits
// is narrowed where its operation moves into the wanted mode (the low
// bits of a sum, product, logical operation, negation or left shift
// depend only on the low bits of its operands); other wide values, and
// rewrites that would need a constant beyond the mask, are put in the
// wanted mode as a low part.  Right shifts and rotations stay in x's own
// mode, since their low bits depend on the high ones.
rtx narrow_to_mask(rtx x, machine_mode mode, uint32_t mask, rtx reg, bool just_select) {
  if (mask_mode_p(mode) && mode_of(x) != VOID && !mask_mode_p(mode_of(x)) && narrow_wide_value_p(x, mode)) {
    // Where an operand cannot be put in the narrow mode (a volatile
    // memory operand), the whole value still can be.
    rtx narrowed = narrow_to_mask_rounds(x, mode, mask, reg, just_select);
    return refusal_inside_p(narrowed) ? combine_lowpart(mode, x) : narrowed;
  }
  return narrow_to_mask_rounds(x, mode, mask, reg, just_select);
}

rtx narrow_to_mask_rounds(rtx x, machine_mode mode, uint32_t mask, rtx reg, bool just_select) {
  // Every rewrite below keeps the wanted bits, so x may be given up in
  // its current form at any time: the bound only guards against rewrites
  // that the builders could fold back into their starting point.
  for (int round = 0;; round++) {
    if (round == 64) return combine_lowpart(mode, x);
    rtx_code code = code_of(x);
    if (code == CLOBBER || code == CALL || code == ASM_OPERANDS) return x;
    machine_mode xmode = mode_of(x);
    if (!mask_mode_p(mode) || (!mask_mode_p(xmode) && !narrow_wide_value_p(x, mode)) || !int_or_partial_mode_p(mode) ||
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

      case IF_THEN_ELSE: {
        // The arms are only right in the wanted bits: x itself must keep
        // its value, since a caller may give the result up.
        rtx arms[2];
        for (int i = 1; i <= 2; i++)
          arms[i - 1] = combine_lowpart(xmode, narrow_to_mask(rtx_op(x, i), mode, mask, reg, select));
        if (arms[0] != rtx_op(x, 1) || arms[1] != rtx_op(x, 2))
          x = gen_rtx(IF_THEN_ELSE, xmode, rtx_op(x, 0), arms[0], arms[1]);
        break;
      }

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
          // A fresh AND: the narrower constant is only right in the wanted
          // bits, and x must keep its value.
          x = and_with_mask(nullptr, op_mode, rtx_op(x, 0), mask & uint32_t(int_value(rtx_op(x, 1))));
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
            int_value(rtx_op(op0, 1)) < 32 && field_const_int_p(op1) && mask_mode_p(xmode)) {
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
          rtx op0 = narrow_to_mask(rtx_op(x, 0), xmode, back & mode_mask(xmode), reg, select);
          if (op0 != rtx_op(x, 0)) x = gen_rtx(code, xmode, op0, rtx_op(x, 1));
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
            // k is at least 1: an empty mask must not make a shift by the
            // whole width.
            if (count + copies >= xwidth && k > 0 && count + k <= xwidth && copies >= k)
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
            int_value(rtx_op(op0, 1)) <= 31 && int_value(rtx_op(op0, 1)) + mask_floor_log2(mask) < xwidth &&
            mask_mode_p(xmode)) {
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
//
// Wrong known bits are wrong code: every rule below must only ever drop
// bits that cannot be set (or claim sign copies that must be there); when
// a case is not understood the answer is the mode's mask, one copy.

namespace {

int bits_highest_set(uint32_t v) { return v ? 31 - __builtin_clz(v) : -1; }
int bits_lowest_set(uint32_t v) { return v ? __builtin_ctz(v) : 32; }

// Value of (1 << n) - 1 for n in 0..32.
uint32_t bits_low_mask(int n) { return n <= 0 ? 0 : n >= 32 ? 0xffffffffu : (uint32_t(1) << n) - 1; }

bool bits_int_mode_p(machine_mode m) { return int_or_partial_mode_p(m); }

// The mask of a mode, all ones for modes without a width.
uint32_t bits_mode_mask(machine_mode m) { return mode_bitsize(m) ? mode_mask(m) : 0xffffffffu; }

// The target pushes outgoing arguments.
bool bits_pushes_arguments_p() {
  return !target_flag_p(MASK_NO_PUSH_ARGS) && !target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS);
}

// The registers a store into reg changes: first and one past the last.
int bits_reg_span_end(rtx reg) {
  int regno = reg_number(reg);
  return hard_regno_p(regno) ? regno + hard_regno_nregs(regno, mode_of(reg)) : regno + 1;
}

bool bits_tracked_regno_p(int regno) { return reg_values && regno >= 0 && regno < combine_register_count; }

// Calls of known_last_value: an evaluation of known bits that made none
// read only value records that were current and no recorded value.
unsigned bits_last_value_lookups;

// Known bits and sign copies of one recorded value, given while its
// store is noted (see value_summary below): a question about exactly that
// rtx in exactly that mode is answered from them.
struct bits_memo_record {
  rtx value;
  machine_mode nonzero_mode;
  uint32_t nonzero;
  machine_mode copies_mode;
  int copies;
};
bits_memo_record bits_memo;

// The cuid of an insn: from the map for insns present when the pass began.
int bits_cuid_of(rtx insn) {
  if (cuid_of_uid && insn_uid(insn) >= 0 && insn_uid(insn) <= max_cuid_uid) return cuid_of_uid[insn_uid(insn)];
  return insn_cuid(insn);
}

bool bits_live_on_entry_p(int regno) {
  if (basic_block_count <= 0 || !basic_block_info) return true;
  cfg_block *first = basic_block_at(0);
  return !first || !first->live_at_start || bitmap_test_bit(first->live_at_start, regno);
}

// A pseudo set once in the function and not live on entry has one value
// wherever it is read.
bool bits_stable_pseudo_p(int regno) {
  if (hard_regno_p(regno)) return false;
  reg_info_record *info = reg_info_of(regno);
  return info && info->set_count == 1 && !bits_live_on_entry_p(regno);
}

// The record of a register describes its value at the current point of
// substitution: of this label epoch (or a stable pseudo), set before the
// horizon.
bool bits_record_current_p(int regno) {
  const reg_value_record &r = reg_values[regno];
  if (!r.value || !r.setter) return false;
  if (r.value_epoch != label_epoch && !bits_stable_pseudo_p(regno)) return false;
  return bits_cuid_of(r.setter) < value_horizon_cuid;
}

// The mode in which a register's value nonzero bits are recorded.
machine_mode bits_value_mode(rtx reg) {
  machine_mode m = mode_of(reg);
  return mode_class_of(m) == MODE_INT && mode_bitsize(m) <= 32 ? SI : m;
}

uint32_t bits_of_reg(rtx x, machine_mode mode, uint32_t mask) {
  if (x == stack_pointer_reg || x == frame_pointer_reg || x == arg_pointer_reg) {
    unsigned align = current_emit_status && reg_number(x) < current_emit_status->reg_array_length
                         ? current_emit_status->reg_pointer_align[reg_number(x)]
                         : 0;
    if (align) {
      if (x == stack_pointer_reg && bits_pushes_arguments_p() && align >= 24)
        mask &= ~uint32_t(1);
      else
        mask &= ~bits_low_mask(bits_highest_set(align / 8));
    }
  }
  int regno = reg_number(x);
  if (!bits_tracked_regno_p(regno)) return mask;
  const reg_value_record &r = reg_values[regno];
  if (bits_record_current_p(regno) &&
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

uint32_t bits_of_arithmetic(rtx x, machine_mode mode, uint32_t mask) {
  rtx_code code = code_of(x);
  int width = int(mode_bitsize(mode));
  uint32_t sign = uint32_t(1) << (width - 1);
  uint32_t bits0 = nonzero_bits(rtx_op(x, 0), mode) & mode_mask(mode);
  uint32_t bits1 = nonzero_bits(rtx_op(x, 1), mode) & mode_mask(mode);
  int w0 = bits_highest_set(bits0) + 1, w1 = bits_highest_set(bits1) + 1;
  int l0 = bits_lowest_set(bits0), l1 = bits_lowest_set(bits1);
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
      report_internal_abort("combine.c", 8210, "nonzero_bits");
  }
  if (result_width < width) mask &= bits_low_mask(result_width);
  if (result_low > 0) mask &= ~bits_low_mask(result_low);
  return mask;
}

// Sign copies of a value from its nonzero bits.
int copies_from_bits(rtx x, machine_mode mode) {
  int width = int(mode_bitsize(mode));
  if (width > 32 || width == 0) return 1;
  uint32_t n = nonzero_bits(x, mode) & mode_mask(mode);
  if (n & (uint32_t(1) << (width - 1))) return 1;
  return width - bits_highest_set(n) - 1;
}

// The sign bit of mode may be set in x.
bool bits_sign_may_be_set_p(rtx x, machine_mode mode) {
  int width = int(mode_bitsize(mode));
  if (width > 32 || width == 0) return true;
  return (nonzero_bits(x, mode) & (uint32_t(1) << (width - 1))) != 0;
}

}  // namespace

// The bits of x, viewed in mode, that may be non-zero.  Bits of a mode
// wider than 32 bits, of floats, vectors and condition codes are all
// possible.  A value narrower than mode has undefined bits above its own
// mode; a wider one is looked at whole.  Constants, masks, shifts,
// extensions, store-flag values and arithmetic whose result width is
// bounded refine the answer; a register's answer comes from its value
// record while that describes the register at the point of substitution,
// else from the whole-function summary while that may be used.
uint32_t nonzero_bits(rtx x, machine_mode mode) {
  if (x == bits_memo.value && mode == bits_memo.nonzero_mode) return bits_memo.nonzero;
  uint32_t kept;
  if (split_bits_count && split_bits_find(x, mode, false, &kept)) return kept;
  machine_mode xmode = mode_of(x);
  if (mode == VOID) mode = xmode;
  if (mode == VOID || !mode_bitsize(mode)) return 0xffffffffu;
  uint32_t mask = bits_mode_mask(mode);
  if (float_mode_p(mode) || float_mode_p(xmode)) return mask;
  // Bits of vector, complex and condition-code values are not tracked.
  if (!bits_int_mode_p(mode) || (xmode != VOID && !bits_int_mode_p(xmode))) return mask;
  if (xmode != VOID && mode_bitsize(xmode) > mode_bitsize(mode)) {
    mode = xmode;
    mask = bits_mode_mask(mode);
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
      return bits_of_reg(x, mode, mask);
    case SUBREG: {
      // Only the low part of the inner value is the value's own low bits.
      rtx inner = subreg_inner(x);
      machine_mode imode = mode_of(inner);
      if (!subreg_lowpart_p(x) || !bits_int_mode_p(imode)) return mask;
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
      return bits_of_arithmetic(x, mode, mask);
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
        if (result & (uint32_t(1) << (width - 1 - count))) result |= m & ~bits_low_mask(width - count);
      } else {
        result = count ? (v << count) | (v >> (width - count)) : v;
      }
      return mask & result & m;
    }
    case FFS:
      return mask & bits_low_mask(bits_highest_set(uint32_t(width)) + 1);
    case ZERO_EXTRACT:
      if (code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) >= 0 && int_value(rtx_op(x, 1)) < 32)
        return mask & bits_low_mask(int_value(rtx_op(x, 1)));
      return mask;
    case SIGN_EXTEND: {
      machine_mode omode = mode_of(rtx_op(x, 0));
      if (omode == VOID || !bits_int_mode_p(omode) || mode_bitsize(omode) >= 32) return mask;
      uint32_t bits = nonzero_bits(rtx_op(x, 0), omode) & mode_mask(omode);
      if (bits & (uint32_t(1) << (mode_bitsize(omode) - 1))) bits |= ~mode_mask(omode);
      return mask & bits;
    }
    case ZERO_EXTEND: {
      machine_mode omode = mode_of(rtx_op(x, 0));
      if (omode == VOID || !bits_int_mode_p(omode)) return mask;
      return mask & nonzero_bits(rtx_op(x, 0), omode) & bits_mode_mask(omode);
    }
    case TRUNCATE:
      return mask & nonzero_bits(rtx_op(x, 0), mode);
    default:
      if (rtx_class(code) == '<' && mode_class_of(mode) == MODE_INT) return mask & 1;
      return mask;
  }
}

// How many of the high-order bits of x in mode (x's own mode for VOID)
// are known to equal its sign bit: at least 1.  Each rule gives a lower
// bound from the operands' counts (and, where the sign of an operand
// matters, from its nonzero bits); what no rule covers is answered from
// the nonzero bits: a value whose sign bit is known clear has as many
// copies as it has high zero bits.
int sign_copy_count(rtx x, machine_mode mode) {
  if (x == bits_memo.value && mode == bits_memo.copies_mode) return bits_memo.copies;
  uint32_t kept;
  if (split_bits_count && split_bits_find(x, mode, true, &kept)) return int(kept);
  machine_mode xmode = mode_of(x);
  if (mode == VOID) mode = xmode;
  if (mode == VOID || float_mode_p(mode) || float_mode_p(xmode)) return 1;
  if (!bits_int_mode_p(mode) || (xmode != VOID && !bits_int_mode_p(xmode))) return 1;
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
      return v == 0 ? width : width - bits_highest_set(v) - 1;
    }
    case REG: {
      int regno = reg_number(x);
      if (bits_tracked_regno_p(regno)) {
        const reg_value_record &r = reg_values[regno];
        if (bits_record_current_p(regno) && r.value_mode == mode) return std::max(1, int(r.value_sign_copies));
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
      if (!bits_int_mode_p(imode)) break;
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
      if (omode == VOID || !bits_int_mode_p(omode) || int(mode_bitsize(omode)) > width) break;
      return width - int(mode_bitsize(omode)) + sign_copy_count(rtx_op(x, 0), omode);
    }
    case TRUNCATE: {
      machine_mode omode = mode_of(rtx_op(x, 0));
      if (omode == VOID || !bits_int_mode_p(omode)) break;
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
      return c0 > 1 && bits_sign_may_be_set_p(op, mode) ? c0 - 1 : c0;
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
      if (code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) == -1 && width <= 32 && !bits_sign_may_be_set_p(rtx_op(x, 0), mode)) {
        uint32_t n = nonzero_bits(rtx_op(x, 0), mode) & mode_mask(mode);
        return n <= 1 ? width : width - bits_highest_set(n) - 1;
      }
      [[fallthrough]];
    case MINUS:
      return std::max(1, std::min(sign_copy_count(rtx_op(x, 0), mode), sign_copy_count(rtx_op(x, 1), mode)) - 1);
    case MULT: {
      int c = sign_copy_count(rtx_op(x, 0), mode) + sign_copy_count(rtx_op(x, 1), mode) - width;
      if (c > 0 && (width > 32 || (bits_sign_may_be_set_p(rtx_op(x, 0), mode) && bits_sign_may_be_set_p(rtx_op(x, 1), mode))))
        c--;
      return std::max(1, c);
    }
    case UDIV:
      if (width > 32 || bits_sign_may_be_set_p(rtx_op(x, 0), mode)) return 1;
      return sign_copy_count(rtx_op(x, 0), mode);
    case UMOD:
      // The remainder is below the divisor only as unsigned values: the
      // divisor's copies carry over only when it is not negative.
      if (width <= 32 && !bits_sign_may_be_set_p(rtx_op(x, 1), mode)) return sign_copy_count(rtx_op(x, 1), mode);
      break;
    case DIV:
    case MOD: {
      int c = sign_copy_count(rtx_op(x, code == DIV ? 0 : 1), mode);
      if (c > 1 && (width > 32 || bits_sign_may_be_set_p(rtx_op(x, 1), mode))) c--;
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
  return copies_from_bits(x, mode);
}

void note_known_bits_of_store(rtx dest, rtx setter, void *) {
  if (code_of(dest) != REG || !reg_known_nonzero || !reg_known_sign_copies) return;
  int regno = reg_number(dest);
  machine_mode rmode = mode_of(dest);
  if (hard_regno_p(regno) || regno >= combine_register_count || mode_bitsize(rmode) > 32 || bits_live_on_entry_p(regno))
    return;
  if (setter && code_of(setter) == SET) setter = widen_field_store(setter);
  rtx sdest = setter && code_of(setter) == SET ? set_dest(setter) : nullptr;
  bool whole = sdest && (sdest == dest || (code_of(sdest) == REG && reg_number(sdest) == regno && mode_of(sdest) == rmode) ||
                         (code_of(sdest) == SUBREG && subreg_inner(sdest) == dest &&
                          mode_size(mode_of(sdest)) > mode_size(rmode)));
  if (!whole) {
    reg_known_nonzero[regno] = bits_mode_mask(rmode);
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
rtx value_with_reg_replaced(rtx x, rtx reg, rtx to) {
  if (code_of(x) == REG) return reg_number(x) == reg_number(reg) && mode_of(x) == mode_of(reg) ? to : x;
  if (constant_p(x) || code_of(x) == PC || code_of(x) == CC0 || code_of(x) == SCRATCH) return x;
  rtx copy = shallow_copy_rtx(x);
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && rtx_op(x, i)) {
      rtx_op(copy, i) = value_with_reg_replaced(rtx_op(x, i), reg, to);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      int n = rtx_vec_len(x, i);
      rtvec v = new_rtvec(n);
      for (int j = 0; j < n; j++) rtvec_elt(v, j) = value_with_reg_replaced(rtx_vec_elt(x, i, j), reg, to);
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
namespace {

// The most rtx a recorded value may hold.
constexpr int bits_value_size_limit = 256;

// Counts x's rtx into *budget, stopping once the budget is spent.
void bits_count_rtx(rtx x, int *budget) {
  if (!x || --*budget < 0) return;
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i] && *budget >= 0; i++) {
    if (format[i] == 'e')
      bits_count_rtx(rtx_op(x, i), budget);
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i) && *budget >= 0; j++) bits_count_rtx(rtx_vec_elt(x, i, j), budget);
  }
}

bool bits_value_too_large_p(rtx value) {
  int budget = bits_value_size_limit;
  bits_count_rtx(value, &budget);
  return budget < 0;
}

// While the first scan of the pass notes every store in order, nothing
// changes an rtx, cuids and the horizon only grow, and the only changes to
// value records are the stores being noted.  A register updated from
// itself (x = x + ...) then gets a value that holds its previous value
// whole, and every question about the new value (its size, the registers
// it reads, whether they are still valid, its known bits) would walk that
// previous value again.  Instead each value built this way keeps a
// summary beside its record: its rtx count, the register spans it reads
// (as stamp_table_epoch and last_value_valid_p see them), whether it
// reads memory that may change, and, when its known bits read only
// current value records, those bits with the clock at which they held.
// A question about a value is then answered from the summary of the
// previous value for that part, with the same answer as the walk.
constexpr int summary_span_limit = 4;

struct value_summary {
  rtx value;        // the summarised value, null when there is none
  int size;         // its rtx count, as bits_count_rtx counts them
  int span_count;   // distinct register spans read; -1: too many, or a vector seen
  int span_first[summary_span_limit];
  int span_end[summary_span_limit];
  bool reads_memory;  // a MEM that is not unchanging
  bool bits_known;    // the fields below hold
  uint32_t nonzero;
  int copies;
  machine_mode nonzero_mode, copies_mode;
  unsigned clock;  // record_clock when the bits were taken
  int epoch;       // label_epoch then
  int horizon;     // value_horizon_cuid then
};

// The tables are made at the first summary: changes to records before it
// cannot matter to any summary's bits.
bool summaries_on;
int summary_register_count;
value_summary *summaries;  // per register, once made
unsigned *record_clock;    // per register: when its record last changed
unsigned record_clock_now;

void note_record_change(int regno) {
  if (record_clock) record_clock[regno] = ++record_clock_now;
}

void make_summary_tables() {
  size_t count = size_t(summary_register_count > 0 ? summary_register_count : 1);
  summaries = static_cast<value_summary *>(xcalloc(count, sizeof(value_summary)));
  record_clock = static_cast<unsigned *>(xcalloc(count, sizeof(unsigned)));
  record_clock_now = 0;
}

void summary_add_span(value_summary &s, int first, int end) {
  if (s.span_count < 0) return;
  for (int i = 0; i < s.span_count; i++)
    if (s.span_first[i] == first && s.span_end[i] == end) return;
  if (s.span_count == summary_span_limit) {
    s.span_count = -1;
    return;
  }
  s.span_first[s.span_count] = first;
  s.span_end[s.span_count] = end;
  s.span_count++;
}

// Adds x to s; a subtree that is `known` is taken from its summary.
void summarise_value(rtx x, rtx known, const value_summary *known_summary, value_summary &s) {
  if (known_summary && x == known) {
    s.size += known_summary->size;
    s.reads_memory |= known_summary->reads_memory;
    if (known_summary->span_count < 0) s.span_count = -1;
    for (int i = 0; i < known_summary->span_count; i++)
      summary_add_span(s, known_summary->span_first[i], known_summary->span_end[i]);
    return;
  }
  s.size++;
  if (code_of(x) == REG) {
    summary_add_span(s, reg_number(x), bits_reg_span_end(x));
    return;
  }
  if (code_of(x) == MEM && !unchanging_flag(x)) s.reads_memory = true;
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && rtx_op(x, i))
      summarise_value(rtx_op(x, i), known, known_summary, s);
    else if (format[i] == 'E')
      s.span_count = -1;
  }
}

// last_value_valid_p (x, insn, epoch, false) for the value s summarises.
bool summary_valid_p(const value_summary &s, rtx insn, int epoch) {
  if (s.reads_memory && (!insn || bits_cuid_of(insn) <= memory_store_cuid)) return false;
  for (int k = 0; k < s.span_count; k++) {
    if (s.span_end[k] > combine_register_count) return false;
    bool stable = bits_stable_pseudo_p(s.span_first[k]);
    for (int i = s.span_first[k]; i < s.span_end[k]; i++)
      if (reg_values[i].invalid || (!stable && reg_values[i].value_epoch > epoch)) return false;
  }
  return true;
}

// known_last_value (reg), together with the summary of the value when it
// is the recorded one and has a usable summary (else *summary is null);
// *unsummarised tells that the recorded value was too varied to summarise.
rtx summarised_last_value(rtx reg, const value_summary **summary, bool *unsummarised) {
  *summary = nullptr;
  *unsummarised = false;
  int regno = reg_number(reg);
  if (summaries && bits_tracked_regno_p(regno)) {
    const reg_value_record &r = reg_values[regno];
    const value_summary &s = summaries[regno];
    *unsummarised = r.value && r.value == s.value && s.span_count < 0;
    if (r.value && r.value == s.value && s.span_count >= 0 && r.setter && r.value_mode == mode_of(reg) &&
        (r.value_epoch == label_epoch || bits_stable_pseudo_p(regno)) &&
        bits_cuid_of(r.setter) < value_horizon_cuid && summary_valid_p(s, r.setter, r.value_epoch)) {
      bits_last_value_lookups++;
      *summary = &s;
      return r.value;
    }
  }
  return known_last_value(reg);
}

// The known bits of the summarised value hold now: none of the registers
// it reads has changed its record since, in the same label epoch, with a
// horizon no earlier.
bool summary_bits_hold_p(const value_summary &s) {
  if (!s.bits_known || s.epoch != label_epoch || s.horizon > value_horizon_cuid) return false;
  for (int k = 0; k < s.span_count; k++)
    for (int i = s.span_first[k]; i < s.span_end[k] && i < combine_register_count; i++)
      if (record_clock[i] > s.clock) return false;
  return true;
}

}  // namespace

void start_value_summaries(int register_count) {
  summary_register_count = register_count;
  summaries = nullptr;
  record_clock = nullptr;
  summaries_on = true;
}

void stop_value_summaries() {
  summaries_on = false;
  std::free(summaries);
  std::free(record_clock);
  summaries = nullptr;
  record_clock = nullptr;
}

void note_reg_value(rtx reg, rtx insn, rtx value) {
  int regno = reg_number(reg);
  int end = bits_reg_span_end(reg);
  if (!reg_values || regno < 0 || end > combine_register_count) return;
  // With summaries on, a value built from the previous one is summarised
  // (summary.value set) and the previous value's summary, when it had
  // one, stands for that part of it.
  value_summary summary, previous_summary;
  summary.value = nullptr;
  bool previous_summarised = false;
  rtx previous_value = nullptr;
  if (value && insn && reg_overlap_mentioned_p(reg, value)) {
    value_horizon_cuid = bits_cuid_of(insn);
    const value_summary *known = nullptr;
    bool unsummarised = false;
    if (rtx previous = summaries_on ? summarised_last_value(reg, &known, &unsummarised) : known_last_value(reg)) {
      char cls = rtx_class_of(previous);
      if ((cls == '2' || cls == 'c') && code_of(rtx_op(previous, 0)) == CLOBBER &&
          code_of(rtx_op(previous, 1)) == CLOBBER)
        previous = rtx_op(previous, 0);
      value = value_with_reg_replaced(value, reg, previous);
      if (summaries_on) {
        if (known && known->value == previous) {
          previous_summary = *known;
          previous_summarised = true;
          previous_value = previous;
        }
        if (!summaries) make_summary_tables();
        summary = value_summary{};
        summary.value = value;
        // A value too varied to summarise stays so as it grows.
        if (unsummarised)
          summary.span_count = -1;
        else
          summarise_value(value, previous_value, previous_summarised ? &previous_summary : nullptr, summary);
      }
      // A register updated from itself over and over (a long straight run of
      // x = x + ...) would otherwise carry its whole history in one value,
      // and every later question walks it: such a value is not recorded.
      if (summary.value && summary.span_count >= 0 ? summary.size > bits_value_size_limit
                                                   : bits_value_too_large_p(value))
        value = nullptr;
    }
  }
  bool kept_summary = value && summary.value == value;
  bool summarised = kept_summary && summary.span_count >= 0;
  for (int i = regno; i < end; i++) {
    reg_value_record &r = reg_values[i];
    if (insn) r.setter = insn;
    r.value = nullptr;
    r.value_mode = VOID;
    r.value_nonzero = 0;
    r.value_sign_copies = 0;
    r.last_death = nullptr;
    note_record_change(i);
  }
  if (summarised) {
    for (int k = 0; k < summary.span_count; k++)
      for (int i = summary.span_first[k]; i < summary.span_end[k] && i < combine_register_count; i++)
        reg_values[i].table_epoch = label_epoch;
  } else if (value) {
    stamp_table_epoch(value);
  }
  for (int i = regno; i < end; i++) {
    reg_value_record &r = reg_values[i];
    r.value_epoch = label_epoch;
    // Even a store whose value is not recorded changes the register under
    // the values that read it.
    r.invalid = r.table_epoch == label_epoch;
  }
  if (value && !(summarised ? summary_valid_p(summary, insn, label_epoch)
                            : last_value_valid_p(&value, insn, label_epoch, false))) {
    value = copy_rtx(value);
    kept_summary = summarised = false;
    if (!last_value_valid_p(&value, insn, label_epoch, true)) value = nullptr;
  }
  reg_value_record &first = reg_values[regno];
  first.value = value;
  if (summaries) summaries[regno].value = nullptr;
  if (value) {
    if (insn) value_horizon_cuid = bits_cuid_of(insn);
    first.value_mode = mode_of(reg);
    machine_mode nonzero_mode = bits_value_mode(reg);
    if (summarised && previous_summarised && summary_bits_hold_p(previous_summary))
      bits_memo = {previous_value, previous_summary.nonzero_mode, previous_summary.nonzero,
                   previous_summary.copies_mode, previous_summary.copies};
    unsigned lookups = bits_last_value_lookups;
    uint32_t nonzero = nonzero_bits(value, nonzero_mode);
    int copies = sign_copy_count(value, mode_of(reg));
    bits_memo = {};
    first.value_nonzero = nonzero;
    first.value_sign_copies = static_cast<unsigned char>(copies);
    if (summarised) {
      if (lookups == bits_last_value_lookups) {
        summary.bits_known = true;
        summary.nonzero = nonzero;
        summary.nonzero_mode = nonzero_mode;
        summary.copies = copies;
        summary.copies_mode = mode_of(reg);
        summary.clock = record_clock_now;
        summary.epoch = label_epoch;
        summary.horizon = value_horizon_cuid;
      }
    }
    if (kept_summary) summaries[regno] = summary;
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
    memory_store_cuid = bits_cuid_of(insn);
  }
}

namespace {

// A call's own stores: registers get no value, memory counts as stored.
void note_store_of_call(rtx dest, rtx, void *data) {
  rtx insn = static_cast<rtx>(data);
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG)
    note_reg_value(dest, insn, nullptr);
  else if (code_of(dest) == MEM)
    memory_store_cuid = bits_cuid_of(insn);
}

}  // namespace

void note_insn_effects(rtx insn) {
  if (!reg_values) return;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
    rtx datum = note_datum(note);
    if (!datum || code_of(datum) != REG) continue;
    if (note_kind(note) == REG_DEAD) {
      int end = bits_reg_span_end(datum);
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
      note_record_change(i);
      r.setter = insn;
      r.value = nullptr;
      r.value_mode = VOID;
      r.value_nonzero = 0;
      r.value_sign_copies = 0;
      r.last_death = nullptr;
      r.value_epoch = label_epoch;
      r.invalid = r.table_epoch == label_epoch;
    }
    memory_store_cuid = call_horizon_cuid = bits_cuid_of(insn);
    walk_pattern_stores(insn_pattern(insn), note_store_of_call, insn);
    for (rtx link = call_usage(insn); link; link = note_next(link)) {
      rtx use = note_datum(link);
      if (use && code_of(use) == CLOBBER) note_store_of_call(rtx_op(use, 0), use, insn);
    }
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
    if (!matched || !bits_tracked_regno_p(regno)) return;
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
    int end = bits_reg_span_end(x);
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
    int end = bits_reg_span_end(x);
    if (!reg_values || end > combine_register_count) {
      valid = false;
    } else {
      bool stable = bits_stable_pseudo_p(regno);
      for (int i = regno; i < end; i++)
        if (reg_values[i].invalid || (!stable && reg_values[i].value_epoch > epoch)) valid = false;
    }
  } else if (code_of(x) == MEM && !unchanging_flag(x) && (!insn || bits_cuid_of(insn) <= memory_store_cuid)) {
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
  bits_last_value_lookups++;
  if (code_of(x) == SUBREG && subreg_lowpart_p(x) && mode_size(mode_of(subreg_inner(x))) >= mode_size(mode_of(x)) &&
      code_of(subreg_inner(x)) == REG) {
    rtx value = known_last_value(subreg_inner(x));
    if (!value) return nullptr;
    rtx low = combine_lowpart(mode_of(x), value);
    return code_of(low) == CLOBBER ? nullptr : low;
  }
  if (code_of(x) != REG) return nullptr;
  int regno = reg_number(x);
  if (!bits_tracked_regno_p(regno)) return nullptr;
  const reg_value_record &r = reg_values[regno];
  if (!r.value || !r.setter || r.value_mode != mode_of(x)) return nullptr;
  if (r.value_epoch != label_epoch && !bits_stable_pseudo_p(regno)) return nullptr;
  if (bits_cuid_of(r.setter) >= value_horizon_cuid) return nullptr;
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
    if (x == stack_pointer_reg && bits_pushes_arguments_p()) return true;
    int end = bits_reg_span_end(x);
    if (!reg_values || end > combine_register_count) return true;
    for (int i = reg_number(x); i < end; i++)
      if (reg_values[i].setter && bits_cuid_of(reg_values[i].setter) > cuid) return true;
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

bool fold_outer_operation(rtx_code *pending_code, int32_t *pending_constant, rtx_code code, int32_t constant,
                          machine_mode mode, bool *complement) {
  uint32_t mask = bits_mode_mask(mode);
  rtx_code code0 = *pending_code;
  uint32_t const0 = uint32_t(*pending_constant) & mask;
  uint32_t const1 = uint32_t(constant) & mask;
  if (code0 == AND) const1 &= const0;
  if (code == UNKNOWN || code0 == SET) return true;
  if (code0 == UNKNOWN) {
    code0 = code;
    const0 = const1;
  } else if (code0 == code) {
    switch (code) {
      case PLUS:
        const0 += const1;
        break;
      case NEG:
        code0 = UNKNOWN;
        break;
      case AND:
        const0 &= const1;
        break;
      case IOR:
        const0 |= const1;
        break;
      case XOR:
        const0 ^= const1;
        break;
      default:
        break;
    }
  } else {
    // code is applied first, then code0, both with the same constant C.
    if (code0 == PLUS || code == PLUS || code0 == NEG || code == NEG || const0 != const1) return false;
    bool sets_complement = false;
    if (code0 == IOR && code == AND) {
      code0 = SET;  // (x & C) | C = C
    } else if (code0 == IOR && code == XOR) {
      // (x ^ C) | C = x | C
    } else if (code0 == XOR && code == AND) {
      code0 = AND;  // (x & C) ^ C = ~x & C
      sets_complement = true;
    } else if (code0 == XOR && code == IOR) {
      code0 = AND;  // (x | C) ^ C = x & ~C
      const0 = ~const0 & mask;
    } else if (code0 == AND && code == IOR) {
      code0 = SET;  // (x | C) & C = C
    } else if (code0 == AND && code == XOR) {
      sets_complement = true;  // (x ^ C) & C = ~x & C
    } else {
      return false;
    }
    if (sets_complement) {
      // A second complement would cancel the first: not represented.
      if (*complement) return false;
      *complement = true;
    }
  }
  const0 &= mask;
  if (const0 == 0 && (code0 == IOR || code0 == XOR || code0 == PLUS))
    code0 = UNKNOWN;
  else if (const0 == 0 && code0 == AND)
    code0 = SET;
  else if (const0 == mask && code0 == AND)
    code0 = UNKNOWN;
  *pending_code = code0;
  *pending_constant = mode_width_truncate(int32_t(const0), mode);
  return true;
}

namespace {

bool shift_right_code_p(rtx_code code) { return code == LSHIFTRT || code == ASHIFTRT; }

// A shift of a shift by constant counts, (code (inner A c0) count), as
// one shift of A and a mask.  Answers whether varop, code and count were
// changed.  Every rewrite keeps the value of the pair exactly: the mask
// is the outer shift of the inner value's possible bits, and the bits
// the single shift brings in are outside it.
bool shift_fold_nested(rtx_code *code, rtx *varop, int *count, machine_mode result_mode, rtx_code *outer_op,
                       int32_t *outer_const, bool *complement) {
  rtx inner = *varop;
  rtx_code icode = code_of(inner);
  machine_mode vmode = mode_of(inner);
  if (code_of(rtx_op(inner, 1)) != CONST_INT || vmode != result_mode || mode_bitsize(result_mode) > 32) return false;
  int width = int(mode_bitsize(result_mode));
  int c0 = int_value(rtx_op(inner, 1));
  if (c0 < 0 || c0 >= width) return false;
  rtx a = rtx_op(inner, 0);
  if (mode_of(a) != vmode && mode_of(a) != VOID) return false;
  if (*code == ASHIFTRT && icode == ASHIFT) {
    if (sign_copy_count(a, result_mode) <= c0) return false;
    *varop = a;
    if (*count >= c0) {
      *count -= c0;
    } else {
      *code = ASHIFT;
      *count = c0 - *count;
    }
    return true;
  }
  if (icode == *code) {
    *varop = a;
    *count += c0;
    return true;
  }
  if (*code == ASHIFTRT || (*code == ROTATE && icode == ASHIFTRT)) return false;
  uint32_t m = mode_mask(result_mode);
  uint32_t bits = nonzero_bits(inner, result_mode) & m;
  uint32_t mask;
  switch (*code) {
    case ASHIFT:
      mask = bits << *count;
      break;
    case LSHIFTRT:
      mask = bits >> *count;
      break;
    case ROTATE:
      mask = *count ? (bits << *count) | (bits >> (width - *count)) : bits;
      break;
    default:
      return false;
  }
  mask &= m;
  if (!fold_outer_operation(outer_op, outer_const, AND, int32_t(mask), result_mode, complement)) return false;
  bool same_direction = shift_right_code_p(*code) == shift_right_code_p(icode);
  int new_count = same_direction ? *count + c0 : *count - c0;
  if (new_count > 0) {
    if ((icode == ROTATE && *code == ASHIFT) || (icode == ASHIFTRT && *code == LSHIFTRT)) *code = icode;
  } else if (new_count < 0) {
    new_count = -new_count;
    *code = icode;
  }
  *varop = a;
  *count = new_count;
  return true;
}

// The shifted constant folded in mode, or null.
rtx shift_constant_folded(rtx_code code, machine_mode mode, rtx constant, int count) {
  rtx folded = simplify_binary_operation(code, mode, constant, int_rtx(count));
  return folded && code_of(folded) == CONST_INT ? folded : nullptr;
}

}  // namespace

// Rewrites (code:result_mode varop count) by looking through what varop
// is made of: nested constant shifts become one shift and a mask, logical
// operations with constants, additions and negations move outside the
// shift as one pending outer operation, loads under right shifts become
// narrower loads, and some sign tests become comparisons.  Each step keeps
// the value of the whole exactly; a step that cannot prove that leaves the
// expression as it is.  varop stays in result_mode throughout.
rtx reduce_constant_shift(rtx x, rtx_code code, machine_mode result_mode, rtx varop, int count) {
  int result_width = int(mode_bitsize(result_mode));
  if (count < 0 || count >= result_width || !int_or_partial_mode_p(result_mode))
    return x ? x : gen_rtx(code, result_mode, varop, int_rtx(count));
  rtx_code outer_op = UNKNOWN;
  int32_t outer_const = 0;
  bool complement = false;
  machine_mode mode = result_mode;

  for (int rounds = 0; count != 0 && rounds < 64; rounds++) {
    if (code_of(varop) == CLOBBER) return varop;
    if (complement) break;
    if (code == ROTATERT) {
      code = ROTATE;
      count = result_width - count;
    }
    int width = int(mode_bitsize(mode));
    if (count > width - 1) {
      if (code == ROTATE) {
        count %= width;
        if (count == 0) break;
      } else if (code == ASHIFTRT) {
        count = width - 1;
      } else {
        varop = const_int_0;
        count = 0;
        break;
      }
    }
    if (mode_of(varop) != mode && mode_of(varop) != VOID) break;
    if (code == ASHIFTRT) {
      int copies = sign_copy_count(varop, mode);
      if (copies == width) {
        count = 0;
        break;
      }
      if (count + copies >= width) count = width - 1;
      if (width <= 32 && !(nonzero_bits(varop, mode) & (uint32_t(1) << (width - 1)))) code = LSHIFTRT;
    }

    rtx_code vcode = code_of(varop);
    if (vcode == MEM && shift_right_code_p(code)) {
      machine_mode narrow = mode_of_bit_size(unsigned(width - count), MODE_INT, 0);
      if (narrow == BLK || volatile_flag(varop) || count % 8 || rtx_has_side_effects_p(mem_address(varop))) break;
      rtx mem = offset_mem_address(varop, narrow, count / 8, false, true);
      varop = gen_rtx(code == ASHIFTRT ? SIGN_EXTEND : ZERO_EXTEND, mode, mem);
      count = 0;
      continue;
    }
    if ((vcode == MULT || vcode == UDIV) && code_of(rtx_op(varop, 1)) == CONST_INT) {
      uint32_t k = uint32_t(int_value(rtx_op(varop, 1)));
      if (k && !(k & (k - 1)) && (k & mode_mask(mode)) == k) {
        varop = gen_rtx(vcode == MULT ? ASHIFT : LSHIFTRT, mode_of(varop), rtx_op(varop, 0), int_rtx(bits_highest_set(k)));
        continue;
      }
      break;
    }
    if (vcode == ASHIFTRT && code == LSHIFTRT && count == width - 1) {
      // Only the sign is extracted.
      varop = rtx_op(varop, 0);
      continue;
    }
    if (vcode == ASHIFT || vcode == LSHIFTRT || vcode == ASHIFTRT || vcode == ROTATE) {
      if (code_of(rtx_op(varop, 1)) != CONST_INT) {
        // Two shifts of one kind commute: shift the operand by the
        // constant first when that folds.
        rtx folded = vcode == code ? simplify_binary_operation(code, mode, rtx_op(varop, 0), int_rtx(count)) : nullptr;
        if (folded && code_of(folded) == CONST_INT) {
          varop = gen_rtx(code, mode, folded, rtx_op(varop, 1));
          count = 0;
          continue;
        }
        break;
      }
      if (shift_fold_nested(&code, &varop, &count, result_mode, &outer_op, &outer_const, &complement)) continue;
      break;
    }
    if (vcode == NOT) {
      varop = gen_rtx(XOR, mode, rtx_op(varop, 0), gen_int_for_mode(-1, mode));
      continue;
    }
    if (vcode == IOR && shift_right_code_p(code) && count == width - 1 && code_of(rtx_op(varop, 0)) == PLUS &&
        code_of(rtx_op(rtx_op(varop, 0), 1)) == CONST_INT && int_value(rtx_op(rtx_op(varop, 0), 1)) == -1 &&
        rtx_equal_p(rtx_op(rtx_op(varop, 0), 0), rtx_op(varop, 1))) {
      // The sign of (x - 1) | x is set exactly when x <= 0.
      varop = gen_rtx(LE, mode, rtx_op(varop, 1), const_int_0);
      if (code == ASHIFTRT) varop = gen_rtx(NEG, mode, varop);
      count = 0;
      continue;
    }
    if (vcode == IOR || vcode == AND || vcode == XOR) {
      if (code_of(rtx_op(varop, 1)) == CONST_INT) {
        rtx shifted = shift_constant_folded(code, result_mode, rtx_op(varop, 1), count);
        if (shifted && fold_outer_operation(&outer_op, &outer_const, vcode, int_value(shifted), result_mode, &complement)) {
          varop = rtx_op(varop, 0);
          continue;
        }
      }
      // A bitwise operation commutes with every shift and rotation: shift
      // both operands.
      rtx left = reduce_constant_shift(nullptr, code, mode, rtx_op(varop, 0), count);
      rtx right = reduce_constant_shift(nullptr, code, mode, rtx_op(varop, 1), count);
      if (code_of(left) == CLOBBER || code_of(right) == CLOBBER) break;
      varop = factor_common_operand(build_binary(vcode, mode, left, right));
      count = 0;
      continue;
    }
    if (vcode == PLUS) {
      rtx a = rtx_op(varop, 0), b = rtx_op(varop, 1);
      if (code == LSHIFTRT && count == width - 1 && code_of(b) == CONST_INT && int_value(b) == -1 &&
          nonzero_bits(a, mode) == 1) {
        // (a - 1) >> (W - 1) with a 0 or 1 is a ^ 1.
        if (fold_outer_operation(&outer_op, &outer_const, XOR, 1, result_mode, &complement)) {
          varop = a;
          count = 0;
          continue;
        }
      }
      if (shift_right_code_p(code) && count <= 31) {
        uint32_t bits_a = nonzero_bits(a, mode), bits_b = nonzero_bits(b, mode);
        uint32_t below = bits_low_mask(count);
        if (!(bits_b & ~below) && !(bits_b & bits_a)) {
          varop = a;
          continue;
        }
        if (width <= 32 && !(bits_a & ~below) && !(bits_a & bits_b)) {
          varop = b;
          continue;
        }
      }
      if (code == ASHIFT && code_of(b) == CONST_INT) {
        rtx shifted = shift_constant_folded(ASHIFT, result_mode, b, count);
        if (shifted && fold_outer_operation(&outer_op, &outer_const, PLUS, int_value(shifted), result_mode, &complement)) {
          varop = a;
          continue;
        }
      }
      break;
    }
    if (vcode == MINUS && shift_right_code_p(code) && count == width - 1 && code_of(rtx_op(varop, 0)) == ASHIFTRT &&
        code_of(rtx_op(rtx_op(varop, 0), 1)) == CONST_INT && int_value(rtx_op(rtx_op(varop, 0), 1)) == count &&
        rtx_equal_p(rtx_op(rtx_op(varop, 0), 0), rtx_op(varop, 1))) {
      // The sign of (x >> (W - 1)) - x is set exactly when x > 0.
      varop = gen_rtx(GT, mode, rtx_op(varop, 1), const_int_0);
      if (code == ASHIFTRT) varop = gen_rtx(NEG, mode, varop);
      count = 0;
      continue;
    }
    if (vcode == NEG) {
      rtx a = rtx_op(varop, 0);
      if (code == LSHIFTRT && count == width - 1 && nonzero_bits(a, mode) == 1) {
        varop = a;
        count = 0;
        continue;
      }
      if (code == ASHIFT && fold_outer_operation(&outer_op, &outer_const, NEG, 0, result_mode, &complement)) {
        varop = a;
        continue;
      }
      break;
    }
    if (vcode == SIGN_EXTEND || vcode == ZERO_EXTEND || vcode == SIGN_EXTRACT || vcode == ZERO_EXTRACT) {
      rtx expanded = expand_extension(varop);
      if (expanded != varop && mode_of(expanded) == mode_of(varop)) {
        varop = expanded;
        continue;
      }
      break;
    }
    break;
  }

  // Build the result.  A step that ended the loop early may have left a
  // count of the width or more.
  machine_mode shift_mode = code == ROTATE || code == ASHIFTRT || code == LSHIFTRT ? result_mode : mode;
  int shift_width = int(mode_bitsize(shift_mode));
  if (count >= shift_width) {
    if (code == ROTATE || code == ROTATERT) {
      count %= shift_width;
    } else if (code == ASHIFTRT) {
      count = shift_width - 1;
    } else {
      varop = const_int_0;
      count = 0;
    }
  }
  if (code_of(varop) == CLOBBER) return x ? x : varop;
  if (x && count != 0 && outer_op == UNKNOWN && !complement && code_of(x) == code && mode_of(x) == shift_mode &&
      rtx_op(x, 0) == varop && code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) == count)
    return x;
  if (mode_of(varop) != shift_mode && mode_of(varop) != VOID) {
    varop = combine_lowpart(shift_mode, varop);
    if (code_of(varop) == CLOBBER) return x ? x : varop;
  }
  rtx result = varop;
  if (count != 0) {
    rtx count_rtx = x && code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) == count ? rtx_op(x, 1)
                                                                                                 : int_rtx(count);
    result = simplify_binary_operation(code, shift_mode, varop, count_rtx);
    if (!result) result = gen_rtx(code, shift_mode, varop, count_rtx);
  }
  if (mode_of(result) != result_mode && mode_of(result) != VOID) result = combine_lowpart(result_mode, result);
  if (complement) result = simplify_gen_unary(NOT, result_mode, result, result_mode);
  switch (outer_op) {
    case UNKNOWN:
      break;
    case AND:
      result = and_with_mask(nullptr, result_mode, result, uint32_t(outer_const));
      break;
    case SET:
      result = gen_int_for_mode(outer_const, result_mode);
      break;
    case NEG:
      result = simplify_gen_unary(NEG, result_mode, result, result_mode);
      break;
    default:
      result = build_binary(outer_op, result_mode, result, gen_int_for_mode(mode_width_truncate(outer_const, result_mode), result_mode));
      break;
  }
  return result;
}

namespace {

bool cmp_unsigned_code_p(rtx_code code) { return code == GTU || code == GEU || code == LTU || code == LEU; }
bool cmp_equality_code_p(rtx_code code) { return code == EQ || code == NE; }

// Both operands shifted alike by the same constant: compare the unshifted
// values when the shift loses none of their bits and keeps the order the
// code asks about.
bool cmp_strip_common_shift(rtx_code code, rtx *op0, rtx *op1) {
  rtx a = *op0, b = *op1;
  rtx_code scode = code_of(a);
  if (scode != ROTATE && scode != ASHIFT && scode != LSHIFTRT && scode != ASHIFTRT) return false;
  if (scode != code_of(b) || code_of(rtx_op(a, 1)) != CONST_INT || code_of(rtx_op(b, 1)) != CONST_INT ||
      int_value(rtx_op(a, 1)) != int_value(rtx_op(b, 1)) || mode_of(a) != mode_of(b))
    return false;
  machine_mode mode = mode_of(a);
  int width = int(mode_bitsize(mode));
  int c = int_value(rtx_op(a, 1));
  if (mode_class_of(mode) != MODE_INT || width > 32 || c < 0 || c >= width || c > 31) return false;
  bool signed_order = code == GT || code == GE || code == LT || code == LE;
  uint32_t mask = mode_mask(mode);
  switch (scode) {
    case ROTATE:
      if (!cmp_equality_code_p(code)) return false;
      mask &= bits_low_mask(width - c);
      break;
    case ASHIFT:
      if (signed_order) return false;
      mask &= bits_low_mask(width - c);
      break;
    case LSHIFTRT:
      if (signed_order) return false;
      mask &= ~bits_low_mask(c);
      break;
    case ASHIFTRT:
      if (cmp_unsigned_code_p(code)) return false;
      mask &= ~bits_low_mask(c);
      break;
    default:
      return false;
  }
  rtx ia = rtx_op(a, 0), ib = rtx_op(b, 0);
  if ((nonzero_bits(ia, mode) & ~mask) || (nonzero_bits(ib, mode) & ~mask)) return false;
  *op0 = ia;
  *op1 = ib;
  return true;
}

// The register whose sign extension x is, as (ashiftrt (ashift (subreg R)
// K) K) with K the difference of the widths, or null.
rtx cmp_sign_extended_reg(rtx x) {
  if (code_of(x) != ASHIFTRT || code_of(rtx_op(x, 0)) != ASHIFT || code_of(rtx_op(x, 1)) != CONST_INT ||
      code_of(rtx_op(rtx_op(x, 0), 1)) != CONST_INT ||
      int_value(rtx_op(x, 1)) != int_value(rtx_op(rtx_op(x, 0), 1)))
    return nullptr;
  rtx sub = rtx_op(rtx_op(x, 0), 0);
  if (code_of(sub) != SUBREG || !subreg_lowpart_p(sub) || code_of(subreg_inner(sub)) != REG ||
      mode_of(sub) != mode_of(x))
    return nullptr;
  rtx reg = subreg_inner(sub);
  if (mode_class_of(mode_of(reg)) != MODE_INT || mode_bitsize(mode_of(reg)) >= mode_bitsize(mode_of(x)) ||
      int_value(rtx_op(x, 1)) != int(mode_bitsize(mode_of(x)) - mode_bitsize(mode_of(reg))))
    return nullptr;
  return reg;
}

// The narrowest integer mode narrower than mode whose mask is k, or VOID.
machine_mode cmp_mode_with_mask(uint32_t k, machine_mode mode) {
  for (machine_mode m = class_narrowest_mode[MODE_INT]; m != VOID && mode_bitsize(m) < mode_bitsize(mode);
       m = mode_wider(m))
    if (mode_mask(m) == k) return m;
  return VOID;
}

// The low part of x in mode for a comparison, or null.
rtx cmp_lowpart(machine_mode mode, rtx x) {
  rtx low = combine_lowpart(mode, x);
  return low && code_of(low) != CLOBBER ? low : nullptr;
}

}  // namespace

// Rewrites (code op0 op1) into a simpler equivalent comparison: common
// operations are stripped from both operands, the operands are put in
// canonical order, and comparisons with constants are turned into
// comparisons with zero or equality tests where the known bits of op0
// allow it, looking through the operation at the top of op0.  Every
// rewrite keeps the truth of the comparison for every value the
// operands may have; nothing is rewritten on a guess.
rtx_code canonicalize_comparison(rtx_code code, rtx *op0, rtx *op1) {
  // Operations common to both sides.
  for (bool changed = true; changed;) {
    changed = false;
    rtx a = *op0, b = *op1;
    rtx ra = cmp_unsigned_code_p(code) ? nullptr : cmp_sign_extended_reg(a);
    rtx rb = ra ? cmp_sign_extended_reg(b) : nullptr;
    if (ra && rb && mode_of(ra) == mode_of(rb) && mode_of(a) == mode_of(b)) {
      // Two sign extensions from one mode compare as the narrow values.
      *op0 = ra;
      *op1 = rb;
      changed = true;
    } else if (cmp_strip_common_shift(code, op0, op1)) {
      changed = true;
    } else if (code_of(a) == AND && code_of(b) == AND && code_of(rtx_op(a, 1)) == CONST_INT &&
               code_of(rtx_op(b, 1)) == CONST_INT && int_value(rtx_op(a, 1)) == int_value(rtx_op(b, 1)) &&
               mode_of(a) == mode_of(b) && mode_class_of(mode_of(a)) == MODE_INT && mode_bitsize(mode_of(a)) <= 32) {
      // Both sides are masked to the same narrower mode: the values are
      // non-negative there, so any order is the unsigned one.
      uint32_t k = uint32_t(int_value(rtx_op(a, 1))) & mode_mask(mode_of(a));
      machine_mode narrow = cmp_mode_with_mask(k, mode_of(a));
      if (narrow != VOID) {
        rtx la = cmp_lowpart(narrow, rtx_op(a, 0));
        rtx lb = cmp_lowpart(narrow, rtx_op(b, 0));
        if (la && lb) {
          *op0 = la;
          *op1 = lb;
          code = unsigned_condition(code);
          changed = true;
        }
      }
    } else if (code_of(a) == code_of(b) && mode_of(a) == mode_of(b) &&
               (code_of(a) == NOT || (code_of(a) == NEG && cmp_equality_code_p(code)))) {
      *op0 = rtx_op(a, 0);
      *op1 = rtx_op(b, 0);
      code = swap_condition(code);
      changed = true;
    }
  }

  if (swap_commutative_operands_p(*op0, *op1)) {
    rtx t = *op0;
    *op0 = *op1;
    *op1 = t;
    code = swap_condition(code);
  }

  // Comparisons with a constant.
  for (int rounds = 0; rounds < 64 && code_of(*op1) == CONST_INT; rounds++) {
    rtx a = *op0;
    machine_mode mode = mode_of(a);
    // The constant arithmetic below is 32-bit: in a wider mode it would
    // take -2 for a zero-extended word, or wrap a constant less one.
    if (mode_class_of(mode) != MODE_INT || mode_bitsize(mode) > 32) break;
    int width = int(mode_bitsize(mode));
    uint32_t mask = mode_mask(mode);
    uint32_t sign = uint32_t(1) << (width - 1);
    int32_t c = mode_width_truncate(int_value(*op1), mode);
    if (c != int_value(*op1)) *op1 = gen_int_for_mode(c, mode);
    uint32_t uc = uint32_t(c) & mask;
    uint32_t bits = nonzero_bits(a, mode) & mask;
    bool sign_clear = !(bits & sign);
    rtx_code new_code = UNKNOWN;
    int32_t new_c = c;

    // A value that is 0 or one power of two, or 0 or -1, against that
    // other value.
    if (uc && !(uc & (uc - 1)) && uc == bits &&
        (code == EQ || code == NE || code == GEU || code == LTU || (uc != sign && (code == GE || code == LT)))) {
      new_code = code == EQ || code == GE || code == GEU ? NE : EQ;
      new_c = 0;
    } else if (c == -1 && sign_copy_count(a, mode) == width &&
               (code == EQ || code == NE || code == GT || code == LE || code == GEU || code == LTU)) {
      new_code = code == EQ || code == LE || code == GEU ? NE : EQ;
      new_c = 0;
    } else {
      switch (code) {
        case LT:
          if (c > 0) new_code = LE, new_c = c - 1;
          break;
        case LE:
          if (c < 0)
            new_code = LT, new_c = c + 1;
          else if (c == 0 && sign_clear)
            new_code = EQ;
          break;
        case GE:
          if (c > 0) new_code = GT, new_c = c - 1;
          break;
        case GT:
          if (c < 0)
            new_code = GE, new_c = c + 1;
          else if (c == 0 && sign_clear)
            new_code = NE;
          break;
        case LTU:
          if (uc == sign)
            new_code = GE, new_c = 0;
          else if (uc >= 1)
            new_code = LEU, new_c = mode_width_truncate(int32_t(uc - 1), mode);
          break;
        case LEU:
          if (uc == 0)
            new_code = EQ;
          else if (uc == sign - 1)
            new_code = GE, new_c = 0;
          break;
        case GEU:
          if (uc == sign)
            new_code = LT, new_c = 0;
          else if (uc > 1)
            new_code = GTU, new_c = mode_width_truncate(int32_t(uc - 1), mode);
          break;
        case GTU:
          if (uc == 0)
            new_code = NE;
          else if (uc == sign - 1)
            new_code = LT, new_c = 0;
          break;
        default:
          break;
      }
    }
    if (new_code != UNKNOWN) {
      code = new_code;
      *op1 = gen_int_for_mode(new_c, mode);
      continue;
    }

    // Look through the operation at the top of op0.
    bool equality = cmp_equality_code_p(code);
    bool sign_test = c == 0 && (code == LT || code == GE);
    if (sign_test) {
      // Only the sign bit of op0 matters.
      rtx narrowed = narrow_to_mask(a, mode, sign, nullptr, false);
      if (narrowed && narrowed != a && code_of(narrowed) != CLOBBER && mode_of(narrowed) == mode) *op0 = a = narrowed;
    }
    rtx_code acode = code_of(a);
    rtx inner = rtx_length(acode) >= 1 && rtx_format(acode)[0] == 'e' ? rtx_op(a, 0) : nullptr;
    machine_mode imode = inner ? mode_of(inner) : VOID;
    if (acode == ZERO_EXTEND && (equality || cmp_unsigned_code_p(code)) && mode_class_of(imode) == MODE_INT &&
        mode_bitsize(imode) <= 32 && uc < mode_mask(imode)) {
      *op0 = inner;
      *op1 = gen_int_for_mode(mode_width_truncate(int32_t(uc), imode), imode);
      continue;
    }
    if (acode == SIGN_EXTEND && !cmp_unsigned_code_p(code) && mode_class_of(imode) == MODE_INT &&
        mode_bitsize(imode) <= 32 && uc < (uint32_t(1) << (mode_bitsize(imode) - 1))) {
      *op0 = inner;
      *op1 = gen_int_for_mode(c, imode);
      continue;
    }
    if (equality && (acode == PLUS || acode == MINUS || acode == XOR) && code_of(rtx_op(a, 1)) == CONST_INT) {
      // (a + k) == c: a == c - k; (a - k) == c: a == c + k; (a ^ k) == c: a == c ^ k.
      rtx folded = simplify_binary_operation(acode == PLUS ? MINUS : acode == MINUS ? PLUS : XOR, mode, *op1,
                                             rtx_op(a, 1));
      if (folded && code_of(folded) == CONST_INT) {
        *op0 = inner;
        *op1 = folded;
        continue;
      }
    }
    if (equality && acode == MINUS && code_of(inner) == CONST_INT) {
      // (k - b) == c: b == k - c.
      rtx folded = simplify_binary_operation(MINUS, mode, inner, *op1);
      if (folded && code_of(folded) == CONST_INT) {
        *op0 = rtx_op(a, 1);
        *op1 = folded;
        continue;
      }
    }
    if (equality && (acode == NEG || acode == NOT)) {
      rtx folded = simplify_unary_operation(acode, mode, *op1, mode);
      if (folded && code_of(folded) == CONST_INT) {
        *op0 = inner;
        *op1 = folded;
        continue;
      }
    }
    if (acode == NOT && sign_test) {
      *op0 = inner;
      code = code == LT ? GE : LT;
      continue;
    }
    if (equality && c == 0 && acode == ABS) {
      *op0 = inner;
      continue;
    }
    if (equality && acode == ROTATE && code_of(rtx_op(a, 1)) == CONST_INT) {
      rtx folded = simplify_binary_operation(ROTATERT, mode, *op1, rtx_op(a, 1));
      if (folded && code_of(folded) == CONST_INT) {
        *op0 = inner;
        *op1 = folded;
        continue;
      }
    }
    if (equality && c == 0 && acode == AND && code_of(rtx_op(a, 1)) == CONST_INT &&
        (uint32_t(int_value(rtx_op(a, 1))) & mask) == sign) {
      // Only the sign bit is tested.
      *op0 = inner;
      code = code == EQ ? GE : LT;
      continue;
    }
    if ((equality || cmp_unsigned_code_p(code)) && acode == AND && code_of(rtx_op(a, 1)) == CONST_INT) {
      uint32_t k = uint32_t(int_value(rtx_op(a, 1))) & mask;
      machine_mode narrow = cmp_mode_with_mask(k, mode);
      if (narrow != VOID && uc <= k) {
        if (rtx low = cmp_lowpart(narrow, inner)) {
          *op0 = low;
          *op1 = gen_int_for_mode(mode_width_truncate(int32_t(uc), narrow), narrow);
          continue;
        }
      }
    }
    if (equality && acode == ASHIFT && code_of(rtx_op(a, 1)) == CONST_INT) {
      int n = int_value(rtx_op(a, 1));
      if (n > 0 && n < width && !(uc & bits_low_mask(n)) && !(nonzero_bits(inner, mode) & mask & ~bits_low_mask(width - n))) {
        *op0 = inner;
        *op1 = gen_int_for_mode(mode_width_truncate(int32_t(uc >> n), mode), mode);
        continue;
      }
    }
    if (c == 0 && (acode == LSHIFTRT || acode == ASHIFTRT) && code_of(rtx_op(a, 1)) == CONST_INT &&
        int_value(rtx_op(a, 1)) == width - 1) {
      // The value is the sign of the operand: 0 or 1, or 0 or -1.
      rtx_code sign_code = UNKNOWN;
      if (code == NE || (acode == LSHIFTRT && code == GT) || (acode == ASHIFTRT && code == LT))
        sign_code = LT;
      else if (code == EQ || (acode == LSHIFTRT && code == LE) || (acode == ASHIFTRT && code == GE))
        sign_code = GE;
      if (sign_code != UNKNOWN) {
        *op0 = inner;
        code = sign_code;
        continue;
      }
    }
    if (sign_test && acode == PLUS && code_of(rtx_op(a, 0)) == ABS && code_of(rtx_op(a, 1)) == CONST_INT &&
        int_value(rtx_op(a, 1)) == -1) {
      // |x| - 1 < 0 exactly when x is 0.
      *op0 = rtx_op(rtx_op(a, 0), 0);
      code = code == LT ? EQ : NE;
      continue;
    }
    if (sign_test && acode == MINUS && code_of(inner) == ASHIFTRT && code_of(rtx_op(inner, 1)) == CONST_INT &&
        int_value(rtx_op(inner, 1)) == width - 1 && rtx_equal_p(rtx_op(inner, 0), rtx_op(a, 1))) {
      // (x >> (W - 1)) - x is negative exactly when x > 0.
      *op0 = rtx_op(a, 1);
      code = code == LT ? GT : LE;
      continue;
    }
    if (sign_test && acode == IOR && code_of(inner) == PLUS && code_of(rtx_op(inner, 1)) == CONST_INT &&
        int_value(rtx_op(inner, 1)) == -1 && rtx_equal_p(rtx_op(inner, 0), rtx_op(a, 1))) {
      // (x - 1) | x is negative exactly when x <= 0.
      *op0 = rtx_op(a, 1);
      code = code == LT ? LE : GT;
      continue;
    }
    if (c == 0 && acode == NEG) {
      if (sign_test && (code_of(inner) == ABS || !(nonzero_bits(inner, mode) & sign))) {
        // -x < 0 for a non-negative x exactly when x is not 0 (also for
        // the absolute value of the most negative number).
        *op0 = inner;
        code = code == LT ? NE : EQ;
        continue;
      }
      if ((code == LT || code == LE || code == GT || code == GE) && sign_copy_count(a, mode) >= 2) {
        // -x is not the most negative number: its sign is the opposite.
        *op0 = inner;
        code = swap_condition(code);
        continue;
      }
    }
    if (sign_test && acode == ROTATE && code_of(rtx_op(a, 1)) == CONST_INT && int_value(rtx_op(a, 1)) >= 0 &&
        int_value(rtx_op(a, 1)) < width) {
      // The bit that the rotation carries to the sign position.
      uint32_t bit = uint32_t(1) << (width - 1 - int_value(rtx_op(a, 1)));
      *op0 = and_with_mask(nullptr, mode, inner, bit);
      code = code == LT ? NE : EQ;
      continue;
    }
    if (equality && c == 0 && acode == ROTATE) {
      *op0 = inner;
      continue;
    }
    if (equality && c == 0 && acode == AND) {
      rtx y = rtx_op(a, 1);
      if (code_of(inner) == ASHIFT && code_of(rtx_op(inner, 0)) == CONST_INT && int_value(rtx_op(inner, 0)) == 1) {
        // (1 << b) & y tests bit b of y.
        *op0 = gen_rtx(AND, mode, gen_rtx(LSHIFTRT, mode, y, rtx_op(inner, 1)), const_int_1);
        continue;
      }
      if (code_of(y) == CONST_INT && int_value(y) == 1 && code_of(inner) == LSHIFTRT &&
          code_of(rtx_op(inner, 0)) == NOT) {
        // A bit of ~x is clear exactly when that bit of x is set.
        *op0 = gen_rtx(AND, mode, gen_rtx(LSHIFTRT, mode, rtx_op(rtx_op(inner, 0), 0), rtx_op(inner, 1)), const_int_1);
        code = code == EQ ? NE : EQ;
        continue;
      }
    }
    if (acode == ASHIFT && code_of(rtx_op(a, 1)) == CONST_INT && int_value(rtx_op(a, 1)) > 0 &&
        int_value(rtx_op(a, 1)) < width) {
      int n = int_value(rtx_op(a, 1));
      if (sign_test) {
        *op0 = and_with_mask(nullptr, mode, inner, uint32_t(1) << (width - 1 - n));
        code = code == LT ? NE : EQ;
        continue;
      }
      if (equality && c == 0 && n == width - 1) {
        *op0 = and_with_mask(nullptr, mode, inner, 1);
        continue;
      }
      // Without equality the shifted value must also keep clear of the
      // sign bit.
      int keep = equality ? width - n : width - n - 1;
      if (!equality && keep > 0 && !(uc & bits_low_mask(n)) &&
          !(nonzero_bits(inner, mode) & mask & ~bits_low_mask(keep))) {
        int32_t shifted = cmp_unsigned_code_p(code) ? int32_t(uc >> n) : c >> n;
        *op0 = inner;
        *op1 = gen_int_for_mode(mode_width_truncate(shifted, mode), mode);
        continue;
      }
    }
    if (acode == ASHIFTRT && code_of(rtx_op(a, 1)) == CONST_INT && int_value(rtx_op(a, 1)) > 0 &&
        int_value(rtx_op(a, 1)) < width) {
      int k = int_value(rtx_op(a, 1));
      if (equality && c == 0) {
        // x >> k is 0 exactly when x is in [0, 2^k), whatever the shift.
        *op0 = gen_rtx(LSHIFTRT, mode, inner, rtx_op(a, 1));
        continue;
      }
      machine_mode narrow = mode_of_bit_size(unsigned(width - k), MODE_INT, 0);
      if (!cmp_unsigned_code_p(code) && narrow != BLK && code_of(inner) == ASHIFT && rtx_op(inner, 1) &&
          code_of(rtx_op(inner, 1)) == CONST_INT && int_value(rtx_op(inner, 1)) == k &&
          c >= -(int32_t(1) << (width - k - 1)) && c < (int32_t(1) << (width - k - 1))) {
        // The low W - k bits of the operand, sign-extended.
        if (rtx low = cmp_lowpart(narrow, rtx_op(inner, 0))) {
          *op0 = low;
          *op1 = gen_int_for_mode(c, narrow);
          continue;
        }
      }
      if (!cmp_unsigned_code_p(code) && narrow != BLK && code_of(inner) == PLUS &&
          code_of(rtx_op(inner, 1)) == CONST_INT && code_of(rtx_op(inner, 0)) == ASHIFT &&
          code_of(rtx_op(rtx_op(inner, 0), 1)) == CONST_INT && int_value(rtx_op(rtx_op(inner, 0), 1)) == k &&
          c >= -(int32_t(1) << (width - k - 1)) && c < (int32_t(1) << (width - k - 1))) {
        // (a << k) has no low bits for K's low bits to carry into: the
        // sum is the narrow sum of a's low part and K >> k, sign-extended.
        if (rtx low = cmp_lowpart(narrow, rtx_op(rtx_op(inner, 0), 0))) {
          int32_t addend = mode_width_truncate(int_value(rtx_op(inner, 1)) >> k, narrow);
          *op0 = gen_rtx(PLUS, narrow, low, gen_int_for_mode(addend, narrow));
          *op1 = gen_int_for_mode(c, narrow);
          continue;
        }
      }
    }
    if ((acode == LSHIFTRT || acode == ASHIFTRT) && code_of(rtx_op(a, 1)) == CONST_INT &&
        int_value(rtx_op(a, 1)) > 0 && int_value(rtx_op(a, 1)) < width) {
      int n = int_value(rtx_op(a, 1));
      uint32_t low = bits_low_mask(n);
      if (!(nonzero_bits(inner, mode) & low)) {
        // The shift drops only zero bits: compare before it.
        if (acode == LSHIFTRT && c >= 0 && ((uc << n) >> n) == uc && ((uc << n) & ~mask) == 0) {
          *op0 = inner;
          *op1 = gen_int_for_mode(mode_width_truncate(int32_t(uc << n), mode), mode);
          if (!equality) code = unsigned_condition(code);
          continue;
        }
        int32_t limit = int32_t(1) << (width - 1 - n);
        if (acode == ASHIFTRT && c >= -limit && c < limit) {
          *op0 = inner;
          *op1 = gen_int_for_mode(mode_width_truncate(int32_t(uint32_t(c) << n), mode), mode);
          continue;
        }
      }
    }
    if (equality && c == 0 && acode == ZERO_EXTRACT && code_of(inner) == CONST_INT &&
        code_of(rtx_op(a, 1)) == CONST_INT && int_value(rtx_op(a, 1)) == 1 &&
        code_of(rtx_op(a, 2)) != CONST_INT) {
      uint32_t v = uint32_t(int_value(inner));
      if (v && !(v & (v - 1))) {
        // Bit p of 2^i is set exactly when p is i.
        *op0 = rtx_op(a, 2);
        *op1 = gen_int_for_mode(bits_highest_set(v), mode_of(rtx_op(a, 2)) == VOID ? mode : mode_of(rtx_op(a, 2)));
        code = code == EQ ? NE : EQ;
        continue;
      }
    }
    if (acode == SIGN_EXTRACT || acode == ZERO_EXTRACT) {
      rtx expanded = expand_extension(a);
      if (expanded != a && code_of(expanded) != CLOBBER && mode_of(expanded) == mode) {
        *op0 = expanded;
        continue;
      }
    }
    if (c == 0 && rtx_class(acode) == '<' && (code == NE || code == EQ) &&
        mode_class_of(mode_of(rtx_op(a, 0))) != MODE_CC && code_of(rtx_op(a, 0)) != COMPARE) {
      // A store-flag value is 1 exactly when its comparison holds.
      rtx_code inner_code = code == NE ? acode : comparison_reverse_code(a);
      if (inner_code != UNKNOWN) {
        *op1 = rtx_op(a, 1);
        *op0 = rtx_op(a, 0);
        code = inner_code;
        continue;
      }
    }
    break;
  }

  // Only a test for equality with zero lets the operand change its value
  // (a one-bit mask becoming the bit itself).
  *op0 = form_compound_operation(*op0, *op1 == const_int_0 && (code == EQ || code == NE) ? COMPARE : SET);
  *op1 = form_compound_operation(*op1, SET);

  // Equality of a low part of a register with a constant can look at the
  // register itself.
  rtx a = *op0;
  if (cmp_equality_code_p(code) && code_of(a) == SUBREG && subreg_lowpart_p(a) && code_of(subreg_inner(a)) == REG &&
      code_of(*op1) == CONST_INT && mode_class_of(mode_of(a)) == MODE_INT &&
      mode_class_of(mode_of(subreg_inner(a))) == MODE_INT && mode_bitsize(mode_of(a)) <= 32) {
    rtx reg = subreg_inner(a);
    machine_mode smode = mode_of(a), rmode = mode_of(reg);
    uint32_t v = uint32_t(int_value(*op1));
    if (mode_size(smode) > mode_size(rmode)) {
      *op0 = reg;
      *op1 = gen_int_for_mode(mode_width_truncate(int32_t(v), rmode), rmode);
    } else if (mode_size(smode) < mode_size(rmode) && mode_bitsize(rmode) <= 32 &&
               !(nonzero_bits(reg, rmode) & ~mode_mask(smode)) && !(v & ~mode_mask(smode))) {
      *op0 = reg;
    }
  }
  return code;
}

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
  recheck_dead_searches_at(insn);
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
  recheck_dead_searches_at(t);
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

// The combiner turns the insns it merges into deleted notes, so that the
// backward searches of a long block cross ever longer runs of notes: one
// insn fed by a chain of 100,000 others made the search for a register's
// death quadratic.  The run behind a note is remembered by the note's uid:
// the insn before the run, or null at the chain's start.  Notes only grow
// into runs while the pass lasts (merged insns become notes in place), so
// a remembered answer that has itself become a note just continues the
// search; an insn placed into a run (a barrier after a new jump) makes the
// pass forget every run.  Every note a search crosses, remembered or not,
// takes the search's answer, so that a run that grew by one merged insn at
// a time is not walked again one remembered piece after another.
std::vector<rtx> note_run_start;
std::vector<unsigned char> note_run_known;

// Walks from q across the notes that in_run accepts, stepping by step,
// through the runs remembered in known/beyond, and has every note crossed
// remember where the walk came out.
template <class Step, class InRun>
rtx cross_note_runs(rtx q, Step step, InRun in_run, std::vector<unsigned char> &known, std::vector<rtx> &beyond) {
  static std::vector<int> crossed;
  crossed.clear();
  while (q && in_run(q)) {
    size_t uid = size_t(insn_uid(q));
    if (uid >= known.size()) {
      q = step(q);
      continue;
    }
    crossed.push_back(int(uid));
    if (known[uid]) {
      q = beyond[uid];
      continue;
    }
    q = step(q);
  }
  for (int uid : crossed) {
    known[size_t(uid)] = 1;
    beyond[size_t(uid)] = q;
  }
  return q;
}

rtx prev_nonnote_across_runs(rtx insn) {
  return cross_note_runs(
      insn_prev(insn), [](rtx q) { return insn_prev(q); }, [](rtx q) { return code_of(q) == NOTE; }, note_run_known,
      note_run_start);
}

// The forward searches of insn_can_feed_p and redistribute_links cross the
// same runs from the other side: from an I1 early in the block to an I3 at
// the end of a chain of merged insns.  The run after a note is remembered
// the same way (the first insn after it, or null at the chain's end) and
// forgotten with the backward runs.  A basic-block note ends a run, so
// that a search that stops at the next block's head still sees it.
std::vector<rtx> note_run_end;
std::vector<unsigned char> note_run_end_known;

bool run_note_p(rtx insn) { return code_of(insn) == NOTE && !basic_block_note_p(insn); }

}  // namespace

rtx next_insn_across_runs(rtx insn) {
  rtx q = insn_next(insn);
  if (!q || !run_note_p(q)) return q;
  return cross_note_runs(
      q, [](rtx n) { return insn_next(n); }, run_note_p, note_run_end_known, note_run_end);
}

namespace {

// Whether REG_DEAD notes of insn cover every register of [first, end).
bool dies_whole_p(rtx insn, int first, int end) {
  for (int r = first; r < end; r++)
    if (!lookup_regno_note(insn, REG_DEAD, r)) return false;
  return true;
}

}  // namespace

void forget_note_runs(int uid_limit) {
  forget_dead_searches();
  size_t size = uid_limit < 0 ? note_run_known.size() : size_t(uid_limit);
  note_run_start.assign(size, nullptr);
  note_run_known.assign(size, 0);
  note_run_end.assign(size, nullptr);
  note_run_end_known.assign(size, 0);
}

// Gives the memory of the note runs back once the pass is over.
static void release_note_runs() {
  forget_dead_searches();
  std::vector<rtx>().swap(note_run_start);
  std::vector<unsigned char>().swap(note_run_known);
  std::vector<rtx>().swap(note_run_end);
  std::vector<unsigned char>().swap(note_run_end_known);
}

namespace {

// What the stores and notes of the real insn p say of [first, end): 1
// dead, -1 live, 0 nothing.
int dead_verdict(rtx p, int first, int end) {
  dead_check_state s = {first, end, 0};
  walk_pattern_stores(insn_pattern(p), dead_check_store, &s);
  // A death of only some registers of a multi-register value decides
  // nothing: the others may still be live here.
  if (!s.verdict && dies_whole_p(p, first, end)) s.verdict = 1;
  return s.verdict;
}

// The search of reg_dead_before_p for a hard register crosses every insn
// back to the last one that stores it or has it die: in a block of
// 100,000 additions whose merged forms no longer clobber the flags, each
// combination that needs the flags crossed the whole run of them again.
// A search remembers, by the first register of its range, the span it
// crossed: from, a real insn that decided nothing, back to stop, the insn
// or boundary where it ended (null: the chain's start), every real insn
// strictly between them deciding nothing either.  A later search that
// finds from deciding nothing goes on at stop and looks at it again (stop
// may have changed since).  The span stays true while each insn strictly
// inside it that changes is looked at again: the pass changes the
// patterns of an attempt's I1, I2, I3 and the flags' user, and a commit
// rechecks them; it adds notes through prepend_note and gather_reg_death,
// which recheck their insn; removing a note never makes an insn decide;
// and it inserts only barriers, which forget every span
// (forget_note_runs).  The insns of the current attempt may be in the
// middle of a substitution: a span is never made across one of them, and
// a search that takes a span looks at each one inside it on the way.
struct dead_search_span {
  rtx from, stop;
  int end, from_cuid, stop_cuid;
  bool known;
};
dead_search_span dead_search_spans[hard_reg_limit];
uint64_t dead_search_known;  // bit r: dead_search_spans[r].known
static_assert(hard_reg_limit <= 64);

rtx *attempt_insn_slot(int i) { return i < 3 ? &dead_search_attempt[i] : &cc_user_insn; }

bool dead_search_attempt_insn_p(rtx insn) {
  for (int i = 0; i < 4; i++)
    if (insn == *attempt_insn_slot(i)) return true;
  return false;
}

// The insns where a search of [first, end) that found from deciding
// nothing goes on, in the order it meets them, when the span remembered
// from from holds: the insns of the attempt inside the span, then stop.
// Returns their count (0: no span).
int remembered_dead_search(int first, int end, rtx from, rtx hops[5]) {
  const dead_search_span &span = dead_search_spans[first];
  if (!span.known || span.from != from || span.end != end) return 0;
  int count = 0;
  for (int i = 0; i < 4; i++) {
    rtx insn = *attempt_insn_slot(i);
    if (!insn) continue;
    if (!cuid_known_p(insn)) return 0;
    int cuid = cuid_of_uid[insn_uid(insn)];
    if (cuid <= span.stop_cuid || cuid >= span.from_cuid) continue;
    bool seen = false;
    for (int j = 0; j < count; j++) seen |= hops[j] == insn;
    if (!seen) hops[count++] = insn;
  }
  std::sort(hops, hops + count, [](rtx a, rtx b) { return cuid_of_uid[insn_uid(a)] > cuid_of_uid[insn_uid(b)]; });
  hops[count++] = span.stop;
  return count;
}

void remember_dead_search(int first, int end, rtx from, rtx stop) {
  if (!from || (stop && !cuid_known_p(stop))) return;
  dead_search_spans[first] = {from, stop, end, cuid_of_uid[insn_uid(from)],
                              stop ? cuid_of_uid[insn_uid(stop)] : 0, true};
  dead_search_known |= uint64_t(1) << first;
}

}  // namespace

static void forget_dead_searches() {
  for (dead_search_span &span : dead_search_spans) span.known = false;
  dead_search_known = 0;
}

// Looks again at insn (if any), which may have changed: a span that holds
// it strictly inside and that it now decides is forgotten (every span,
// when insn was made during the pass).  The ends of a span are looked at
// by each search that takes it.
static void recheck_dead_searches_at(rtx insn) {
  if (!insn || !dead_search_known) return;
  if (!cuid_known_p(insn)) {
    forget_dead_searches();
    return;
  }
  int cuid = cuid_of_uid[insn_uid(insn)];
  for (uint64_t known = dead_search_known; known; known &= known - 1) {
    int first = __builtin_ctzll(known);
    dead_search_span &span = dead_search_spans[first];
    if (cuid > span.stop_cuid && cuid < span.from_cuid && insn_p(insn) && dead_verdict(insn, first, span.end)) {
      span.known = false;
      dead_search_known &= ~(uint64_t(1) << first);
    }
  }
}

bool reg_dead_before_p(rtx reg, rtx insn) {
  int first, end;
  death_reg_range(reg, &first, &end);
  if (hard_regno_p(first))
    for (int r = first; r < end && r < hard_reg_limit; r++)
      if (hard_reg_set_test(new_pattern_hard_regs, r)) return false;

  // The span this search crosses starts at its first real insn that
  // decides nothing past the last insn of the attempt it meets.  hops
  // holds the insns where a remembered span goes on.
  bool memo = dead_search_memo_on && hard_regno_p(first) && first < hard_reg_limit;
  rtx from = nullptr, hops[5];
  int hop_count = 0, next_hop = 0;
  rtx p = insn;
  while (p && code_of(p) != CODE_LABEL && code_of(p) != BARRIER) {
    if (insn_p(p)) {
      if (int verdict = dead_verdict(p, first, end)) {
        if (memo) remember_dead_search(first, end, from, p);
        return verdict > 0;
      }
      if (memo) {
        if (dead_search_attempt_insn_p(p) || !cuid_known_p(p))
          from = nullptr;
        else if (!from)
          from = p;
        if (next_hop == hop_count) {
          hop_count = remembered_dead_search(first, end, p, hops);
          next_hop = 0;
        }
      }
    }
    if (next_hop < hop_count) {
      p = hops[next_hop++];
      continue;
    }
    p = prev_nonnote_across_runs(p);
  }
  if (memo) remember_dead_search(first, end, from, p);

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
    recheck_dead_searches_at(where_dead);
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
    // the register, unless a store to it comes first.  A store into one
    // word of a double-word pseudo reads the other word: the link stops
    // there and stays (the overlap test alone does not see such a store).
    rtx stop = notes_next_block_head(), place = nullptr;
    for (rtx p = next_insn_across_runs(linked); p && p != stop; p = next_insn_across_runs(p)) {
      if (code_of(p) == CODE_LABEL || code_of(p) == BARRIER) break;
      if (!insn_p(p)) continue;
      if (reg_overlap_mentioned_p(reg, insn_pattern(p)) || find_store_of_rtx(reg, p)) {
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
