// The loop optimiser.  It works on the insn chain of one function between
// global CSE and the second CSE pass, without the control-flow graph: a
// loop is the range between a loop-begin note and its loop-end note, with
// the optional continue and virtual-top notes inside.
//
// Before the pass: the notes that statement expansion emitted are nested
// properly, the barriers are tidy and the per-insn block map is freed.
// Inner loops are optimised before the loops around them.  For each loop
// the sections below, in order: the survey of the loop, invariant code
// motion, memory hoisting with copy propagation, then (with
// -fstrength-reduce) induction variables, the iteration count (from
// opt/unroll.cc), strength reduction, biv elimination and loop reversal.
// The pass leaves: invariant insns before the loop-begin note, memory kept
// in registers for a loop's duration, reduced givs stepped by additions,
// and insns it made with uids at or above luid_map_size and registers at or
// above regs_before_loop (no position, no life information).  Every insn
// code it touched is reset so that recognition runs again.

#include "opt/loop.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/except.h"
#include "expand/explow.h"
#include "expand/expmed.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/cse.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgloop.h"
#include "rtl/cselib.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/predict.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"

// =========================================================================
// The driver, loop discovery and the emission helpers.
//
// The loop optimiser's driver and loop discovery: the pass entry, the
// numbering of insns by position (luids), the discovery and checking of
// the loops between the loop notes, the move of rarely executed exit
// blocks out of loop bodies, the position queries and emission helpers
// that every section uses, and the loop position dump.
// =========================================================================

FILE *loop_dump_file;
int *uid_to_luid;
cfg_loop **uid_to_loop;
int luid_map_size;
int regs_before_loop;
int regs_scanned_limit;
int last_luid;
int loop_count;
int function_has_computed_jump;
int loop_reg_address_cost;
int loop_copy_cost;
rtx shareable_reg_pairs;

// ---------------------------------------------------------------------
// Positions.
//
// Before: uid_to_luid and uid_to_loop hold luid_map_size entries (or are
// null outside the pass).  The queries below never read past them: an
// insn whose uid is at or above luid_map_size was made during the pass and
// has no position.

namespace {

// The loop of an insn by uid, null for an insn without a position.
cfg_loop *loop_driver_loop_of(rtx insn) {
  if (!insn || !uid_to_loop) return nullptr;
  int uid = insn_uid(insn);
  return uid >= 0 && uid < luid_map_size ? uid_to_loop[uid] : nullptr;
}

// Whether `inner` is `outer` or lies inside it.
bool loop_driver_within(cfg_loop *inner, cfg_loop *outer) {
  for (cfg_loop *l = inner; l; l = l->outer)
    if (l == outer) return true;
  return false;
}

bool loop_driver_real_insn_p(rtx insn) {
  rtx_code code = code_of(insn);
  return code == INSN || code == JUMP_INSN || code == CALL_INSN;
}

bool loop_driver_note_p(rtx insn, int kind) { return code_of(insn) == NOTE && note_line(insn) == kind; }

}  // namespace

rtx &loop_exit_label_next(rtx ref) { return rtx_op(ref, 1); }

bool insn_has_luid(rtx insn) { return uid_to_luid && insn_uid(insn) >= 0 && insn_uid(insn) < luid_map_size; }

int insn_luid(rtx insn) {
  if (!insn_has_luid(insn)) report_internal_abort("loop.c", 9001, "insn_luid");
  return uid_to_luid[insn_uid(insn)];
}

cfg_loop *insn_loop(rtx insn) { return insn_has_luid(insn) ? uid_to_loop[insn_uid(insn)] : nullptr; }

// A register made during the pass, or one without a record, has no life
// information: both answers are 0.  A use uid made during the pass (a
// last use moved to a new insn) has no position: the first use is then
// taken as the earliest position and the last use as the latest, so the
// register looks as widely live as it can be.
int reg_first_luid(int regno) {
  if (!uid_to_luid || regno < 0 || regno >= regs_before_loop) return 0;
  const reg_info_record *info = reg_info_of(regno);
  if (!info || info->first_insn_uid <= 0) return 0;
  if (info->first_insn_uid >= luid_map_size) return 0;
  return uid_to_luid[info->first_insn_uid];
}

int reg_last_luid(int regno) {
  if (!uid_to_luid || regno < 0 || regno >= regs_before_loop) return 0;
  const reg_info_record *info = reg_info_of(regno);
  if (!info || info->last_pattern_uid <= 0) return 0;
  if (info->last_pattern_uid >= luid_map_size) return last_luid;
  return uid_to_luid[info->last_pattern_uid];
}

// An insn that is not a note, and a line-number note, takes the next
// number; the other notes share the number of the insn before them, so
// that a note never separates two insns by position.  A loop-begin note
// takes a number of its own all the same: the insn before a loop must
// compare below the loop's start (a register first used there lives
// outside the loop), and every insn of the body above it.
int number_insns_for_loop(rtx from, rtx to, int luid) {
  for (rtx insn = from; insn && insn != to; insn = insn_next(insn)) {
    int uid = insn_uid(insn);
    if (uid < 0 || uid >= luid_map_size) continue;
    if (code_of(insn) != NOTE || note_line(insn) > 0 || note_line(insn) == NOTE_INSN_LOOP_BEG) luid++;
    uid_to_luid[uid] = luid;
  }
  return luid + 1;
}

// The walk starts at an insn with a position.  Insns made during the pass
// (the pre-header code of inner loops treated first, say) may lie on the
// way; their positions are unknown, and one of them might be a label, so
// meeting one answers yes.
bool labels_in_range_p(rtx insn, int luid) {
  if (insn && !insn_has_luid(insn)) report_internal_abort("loop.c", 9002, "labels_in_range_p");
  for (; insn; insn = insn_next(insn)) {
    if (!insn_has_luid(insn)) return true;
    if (uid_to_luid[insn_uid(insn)] > luid) return false;
    if (code_of(insn) == CODE_LABEL) return true;
  }
  return false;
}

rtx next_scanned_insn(cfg_loop *loop, rtx insn) {
  insn = insn_next(insn);
  if (insn == loop->end) insn = loop->top;
  if (insn == loop->scan_start) return nullptr;
  return insn;
}

int loop_insn_count(cfg_loop *loop) {
  int count = 0;
  for (rtx insn = loop->top ? loop->top : loop->start; insn && insn != loop->end; insn = insn_next(insn))
    if (loop_driver_real_insn_p(insn)) count++;
  return count;
}

// Notes share the luid of the insn before them, so a luid comparison is
// exact only when the first walker stands on an insn: it steps past notes
// (and insns made during the pass) until it does.
bool insn_precedes_in_loop(rtx a, rtx b) {
  rtx p = a, q = b;
  for (;;) {
    if (q == a || !p) return false;
    if (p == b || !q) return true;
    bool p_known = insn_has_luid(p), q_known = insn_has_luid(q);
    if (p_known && q_known && code_of(p) != NOTE) return insn_luid(p) <= insn_luid(q);
    if (!p_known || code_of(p) == NOTE) p = insn_next(p);
    if (!q_known) q = insn_next(q);
  }
}

bool any_computed_jump(rtx insns) {
  for (rtx insn = insns; insn; insn = insn_next(insn))
    if (code_of(insn) == JUMP_INSN && computed_jump_p(insn)) return true;
  return false;
}

void invalidate_loops_of_label(rtx label) {
  for (cfg_loop *loop = loop_driver_loop_of(label); loop; loop = loop->outer) loop->invalid = 1;
}

// ---------------------------------------------------------------------
// Loop discovery.
//
// Before: uid_to_luid and uid_to_loop are zeroed arrays of luid_map_size
// entries, and the loop set holds loop_count zeroed records.  After: every
// insn's uid maps to its innermost loop; each loop has its notes, its
// exits and its rejection; blocks that leave a loop by an unconditional
// jump from under a conditional jump have been moved out of it where a
// barrier of the target's loop could take them.

namespace {

// The loop that each loop-end note ends, by uid (the note itself belongs
// to the enclosing loop); alive while find_and_verify_loops runs.
cfg_loop **loop_driver_end_owner;

void loop_driver_reject(cfg_loop *loop, const char *why) {
  if (loop_dump_file && !loop->invalid)
    std::fprintf(loop_dump_file, "\nLoop at %d ignored due to %s.\n", insn_uid(loop->start), why);
  loop->invalid = 1;
}

void loop_driver_reject_nest(cfg_loop *loop, const char *why) {
  for (; loop; loop = loop->outer) loop_driver_reject(loop, why);
}

// Records the exits of a jump pattern in `loop` (null: the jump is outside
// every loop) and rejects the loops that the jump enters other than at
// their start.
void note_loop_exit_jump(rtx x, cfg_loop *loop) {
  switch (code_of(x)) {
    case PC:
    case USE:
    case CLOBBER:
    case REG:
    case MEM:
    case CONST_INT:
    case CONST_DOUBLE:
    case RETURN:
      return;
    case CONST:
    case SIGN_EXTEND:
    case ZERO_EXTEND:
      note_loop_exit_jump(rtx_op(x, 0), loop);
      return;
    case PLUS:
    case MINUS:
    case MULT:
      note_loop_exit_jump(rtx_op(x, 0), loop);
      note_loop_exit_jump(rtx_op(x, 1), loop);
      return;
    case LO_SUM:
      note_loop_exit_jump(rtx_op(x, 1), loop);
      return;
    case SET:
      if (code_of(set_dest(x)) == PC) note_loop_exit_jump(set_src(x), loop);
      return;
    case IF_THEN_ELSE:
      note_loop_exit_jump(rtx_op(x, 1), loop);
      note_loop_exit_jump(rtx_op(x, 2), loop);
      return;
    case PARALLEL:
    case ADDR_VEC:
      for (int i = 0; rtx_vec(x, 0) && i < rtx_vec_len(x, 0); i++) note_loop_exit_jump(rtx_vec_elt(x, 0, i), loop);
      return;
    case ADDR_DIFF_VEC:
      for (int i = 0; rtx_vec(x, 1) && i < rtx_vec_len(x, 1); i++) note_loop_exit_jump(rtx_vec_elt(x, 1, i), loop);
      return;
    case LABEL_REF: {
      cfg_loop *dest = loop_driver_loop_of(label_ref_label(x));
      if (loop && !loop_driver_within(dest, loop)) {
        // The label lies outside the loop: an exit of this loop and of
        // each enclosing loop up to the one that holds the label.
        set_in_struct_flag(x, true);
        loop_exit_label_next(x) = loop->exit_labels;
        loop->exit_labels = x;
        for (cfg_loop *l = loop; l && l != dest; l = l->outer) l->exit_count++;
      }
      // Every loop holding the label but not the jump is entered in the
      // middle.
      for (; dest; dest = dest->outer) {
        if (loop_driver_within(loop, dest)) return;
        loop_driver_reject(dest, "multiple entry points");
      }
      return;
    }
    default:
      // A target that cannot be followed: the loop may be left anywhere.
      loop_driver_reject_nest(loop, "unknown exit jump");
      return;
  }
}

// Whether a barrier can take a block after it: not one in front of a
// jump table (a label followed by an address vector).
bool loop_driver_barrier_usable(rtx barrier) {
  rtx label = next_nonnote_insn(barrier);
  if (!label || code_of(label) != CODE_LABEL) return true;
  rtx table = next_nonnote_insn(label);
  if (!table || code_of(table) != JUMP_INSN) return true;
  rtx_code code = code_of(insn_pattern(table));
  return code != ADDR_VEC && code != ADDR_DIFF_VEC;
}

bool loop_driver_barrier_of(rtx insn, cfg_loop *loop) {
  int uid = insn_uid(insn);
  return code_of(insn) == BARRIER && uid >= 0 && uid < luid_map_size && uid_to_loop[uid] == loop &&
         loop_driver_barrier_usable(insn);
}

// The nearest barrier of `loop` before `from` (from included), then the
// nearest after it.  A barrier of the loop lies in the loop's range of
// notes and outside every loop nested in it, so the walks jump over the
// nested loops and stop at the loop's own notes: the answer is the one a
// plain walk would give, in time proportional to the loop's own insns.
rtx loop_driver_find_barrier(rtx from, cfg_loop *loop) {
  for (rtx insn = from; insn; insn = insn_prev(insn)) {
    if (loop && insn == loop->start) break;
    if (code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_LOOP_END) {
      cfg_loop *ended = insn_uid(insn) < luid_map_size ? loop_driver_end_owner[insn_uid(insn)] : nullptr;
      if (ended && ended != loop && ended->start && !loop_driver_within(loop, ended)) {
        insn = ended->start;
        continue;
      }
    }
    if (loop_driver_barrier_of(insn, loop)) return insn;
  }
  for (rtx insn = from; insn; insn = insn_next(insn)) {
    if (loop && insn == loop->end) break;
    if (code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_LOOP_BEG) {
      cfg_loop *begun = loop_driver_loop_of(insn);
      if (begun && begun != loop && begun->end && !loop_driver_within(loop, begun)) {
        insn = begun->end;
        continue;
      }
    }
    if (loop_driver_barrier_of(insn, loop)) return insn;
  }
  return nullptr;
}

// Tries to move the block that jump J ends out of its loop T: the block
// runs from a conditional jump P that jumps around it to J, which leaves
// T (a return, or an unconditional jump to a label of another loop).  The
// block goes after a barrier of the target's loop, P is inverted to jump
// to it, and T's body becomes straight-line at that point.  Answers the
// insn after which the walk over the chain goes on.
rtx loop_driver_move_exit_block(rtx jump, cfg_loop *loop) {
  rtx p = insn_prev(jump);
  while (p && code_of(p) != CODE_LABEL && !loop_driver_note_p(p, NOTE_INSN_LOOP_BEG) && code_of(p) != JUMP_INSN)
    p = insn_prev(p);
  if (!p) return jump;
  rtx next = next_real_insn(jump);
  rtx last = insn_next(jump);
  rtx target = jump_label(jump) ? jump_label(jump) : chain_last_insn();
  // A jump into T itself or into a loop nested in it leaves nothing.
  if (loop_driver_within(loop_driver_loop_of(target), loop)) return jump;
  if (code_of(p) != JUMP_INSN) return jump;
  rtx cond_label = jump_label(p);
  if (!cond_label || code_of(cond_label) != CODE_LABEL || insn_uid(cond_label) == 0) return jump;
  if (loop_driver_loop_of(cond_label) != loop) return jump;
  if (!is_conditional_jump(p) || !jump_only_transfers_control(p)) return jump;
  if (next_real_insn(cond_label) != next) return jump;
  if (!last || !insns_safe_to_move_p(p, last, &last)) return jump;

  cfg_loop *target_loop = loop_driver_loop_of(target);
  // Barriers left behind the jump go with the block.
  for (rtx insn = last; insn && code_of(insn) != CODE_LABEL; insn = insn_next(insn))
    if (code_of(insn) == BARRIER) last = insn;
  rtx place = loop_driver_find_barrier(target, target_loop);
  if (!place) return jump;

  rtx new_label = label_after_insn_or_new(p);
  if (insn_uid(new_label) < luid_map_size && !uid_to_loop[insn_uid(new_label)]) uid_to_loop[insn_uid(new_label)] = loop;
  label_uses(cond_label)++;
  if (invert_jump(p, new_label, true)) {
    rtx first = new_label;
    if (hoist_scope_notes_out_of_range(&first, &last)) report_internal_abort("loop.c", 9003, "find_and_verify_loops");
    reorder_insns(first, last, place);
    for (rtx insn = first;; insn = insn_next(insn)) {
      if (insn_uid(insn) < luid_map_size) uid_to_loop[insn_uid(insn)] = target_loop;
      if (insn == last) break;
    }
    if (jump_label(jump)) {
      rtx label = jump_label(jump), prev = nullptr, ref = loop->exit_labels;
      while (ref && label_ref_label(ref) != label) {
        prev = ref;
        ref = loop_exit_label_next(ref);
      }
      if (!ref) report_internal_abort("loop.c", 9004, "find_and_verify_loops");
      set_in_struct_flag(ref, false);
      if (prev)
        loop_exit_label_next(prev) = loop_exit_label_next(ref);
      else
        loop->exit_labels = loop_exit_label_next(ref);
      loop_exit_label_next(ref) = nullptr;
      for (cfg_loop *l = loop; l && l != target_loop; l = l->outer) l->exit_count--;
    }
    // P now leaves the loop.
    note_loop_exit_jump(insn_pattern(p), loop);
    if (jump_label(jump) && next_real_insn(jump_label(jump)) == next_real_insn(jump)) delete_insn_and_related(jump);
  }
  // The block (when it moved) held no other jump into or out of T: go on
  // after P's old target.
  rtx resume = insn_next(cond_label);
  if (--label_uses(cond_label) == 0) delete_insn(cond_label);
  return resume ? insn_prev(resume) : chain_last_insn();
}

// Every label of an EXPR_LIST chain makes its loops unusable.
void loop_driver_invalidate_list(rtx list) {
  for (; list; list = rtx_op(list, 1))
    if (rtx_op(list, 0)) invalidate_loops_of_label(rtx_op(list, 0));
}

}  // namespace

// One walk notes the loops, a second one their exits and rejections; see
// the section comment above.
void find_and_verify_loops(rtx insns, cfg_loop_set *loops) {
  number_insns_for_loop(insns, nullptr, 0);
  uid_to_loop[0] = nullptr;
  loop_driver_end_owner = static_cast<cfg_loop **>(xcalloc(luid_map_size, sizeof(cfg_loop *)));

  cfg_loop *current = nullptr;
  int next_loop = 0;
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (code_of(insn) == NOTE) {
      switch (note_line(insn)) {
        case NOTE_INSN_LOOP_BEG: {
          if (next_loop >= loops->num) report_internal_abort("loop.c", 9005, "find_and_verify_loops");
          cfg_loop *loop = &loops->array[next_loop];
          loop->number = next_loop++;
          loop->outer = current;
          loop->start = insn;
          current = loop;
          break;
        }
        case NOTE_INSN_LOOP_END:
          if (!current) report_internal_abort("loop.c", 9006, "find_and_verify_loops");
          current->end = insn;
          if (insn_uid(insn) < luid_map_size) loop_driver_end_owner[insn_uid(insn)] = current;
          current = current->outer;
          break;
        // Outside every loop these notes mean nothing.
        case NOTE_INSN_LOOP_CONT:
          if (current) current->continue_note = insn;
          break;
        case NOTE_INSN_LOOP_VTOP:
          if (current) current->vtop = insn;
          break;
        default:
          break;
      }
    } else if (code_of(insn) == CALL_INSN && lookup_reg_note(insn, REG_SETJMP, nullptr)) {
      for (cfg_loop *loop = current; loop; loop = loop->outer) {
        loop->invalid = 1;
        if (loop_dump_file)
          std::fprintf(loop_dump_file, "\nLoop at %d ignored due to setjmp.\n", insn_uid(loop->start));
      }
    }
    if (insn_uid(insn) < luid_map_size) uid_to_loop[insn_uid(insn)] = current;
  }

  // Labels reached from elsewhere: those whose address is taken and the
  // receivers of non-local gotos.
  loop_driver_invalidate_list(function_forced_labels());
  if (current_function) loop_driver_invalidate_list(current_function->nested_goto_handler_labels);

  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    rtx_code code = code_of(insn);
    if (code == INSN || code == CALL_INSN) {
      for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
        if (note_kind(note) == REG_LABEL && note_datum(note)) invalidate_loops_of_label(note_datum(note));
      continue;
    }
    if (code != JUMP_INSN) continue;
    cfg_loop *loop = loop_driver_loop_of(insn);
    note_loop_exit_jump(insn_pattern(insn), loop);
    // A computed jump may go to any label whose address was taken: its
    // loops are left by a way no list records.
    if (loop && computed_jump_p(insn)) loop_driver_reject_nest(loop, "unknown exit jump");
    if (!loop || insn_uid_limit() >= luid_map_size) continue;
    bool leaves = code_of(insn_pattern(insn)) == RETURN;
    if (!leaves && is_unconditional_jump(insn) && jump_only_transfers_control(insn) && jump_label(insn) &&
        code_of(jump_label(insn)) == CODE_LABEL)
      leaves = loop_driver_loop_of(jump_label(insn)) != loop;
    if (leaves) insn = loop_driver_move_exit_block(insn, loop);
  }

  std::free(loop_driver_end_owner);
  loop_driver_end_owner = nullptr;
}

// ---------------------------------------------------------------------
// The pass.
//
// Before: the insn chain of one function, no insn-to-block map, barriers
// tidied.  After: every loop that was not rejected has been scanned
// (motion, strength reduction and what they call); the per-function
// arrays are freed and the position globals are cleared.

void init_loop_costs() {
  loop_reg_address_cost = address_cost_estimate(gen_rtx_REG(word_mode, first_expansion_pseudo), word_mode);
  loop_copy_cost = 4;
}

void loop_optimize(rtx insns, FILE *dump, int flags) {
  loop_dump_file = dump;
  forbid_volatile_operands();
  regs_before_loop = regs_scanned_limit = register_count_now();
  shareable_reg_pairs = nullptr;
  forget_back_jumps();

  loop_count = 0;
  for (rtx insn = insns; insn; insn = insn_next(insn))
    if (loop_driver_note_p(insn, NOTE_INSN_LOOP_BEG)) loop_count++;
  if (loop_count == 0) return;

  luid_map_size = insn_uid_limit() + 32 * loop_count + 1;
  uid_to_luid = static_cast<int *>(xcalloc(luid_map_size, sizeof(int)));
  uid_to_loop = static_cast<cfg_loop **>(xcalloc(luid_map_size, sizeof(cfg_loop *)));
  cfg_loop_set loops{};
  loops.num = loop_count;
  loops.array = static_cast<cfg_loop *>(xcalloc(loop_count, sizeof(cfg_loop)));

  find_and_verify_loops(insns, &loops);

  loop_info_record *infos = static_cast<loop_info_record *>(xcalloc(loop_count, sizeof(loop_info_record)));
  for (int i = 0; i < loop_count; i++) loops.array[i].info = &infos[i];

  reg_scan_insns(insns, register_count_now(), 1);
  begin_alias_analysis();

  if (insn_uid_limit() > luid_map_size) report_internal_abort("loop.c", 9007, "loop_optimize");
  luid_map_size = insn_uid_limit();
  last_luid = number_insns_for_loop(insns, nullptr, 0);

  // Deleted insns left holes: each takes the luid of the uid before it.
  if (luid_map_size > 0) {
    for (int i = 1; i < luid_map_size; i++)
      if (uid_to_luid[i]) {
        uid_to_luid[0] = uid_to_luid[i];
        break;
      }
    for (int i = 1; i < luid_map_size; i++)
      if (!uid_to_luid[i]) uid_to_luid[i] = uid_to_luid[i - 1];
  }

  function_has_computed_jump = any_computed_jump(insns);

  // Inner loops are numbered after the loops that hold them: going down
  // the numbers treats every inner loop before its outer loops.
  for (int i = loop_count - 1; i >= 0; i--) {
    cfg_loop *loop = &loops.array[i];
    if (!loop->invalid && loop->end) scan_loop(loop, flags);
  }

  // Insns moved across scope notes.
  if (debug_format != DEBUG_FORMAT_NONE) rebuild_block_tree_from_notes();

  finish_alias_analysis();
  std::free(infos);
  std::free(loops.array);
  std::free(uid_to_luid);
  std::free(uid_to_loop);
  uid_to_luid = nullptr;
  uid_to_loop = nullptr;
  luid_map_size = 0;
}

// ---------------------------------------------------------------------
// Emission around loops.
//
// A pattern becomes one insn; a SEQUENCE its element insns; an insn chain
// (an insn not yet linked) is linked as it is.  Each helper answers the
// first insn placed, or null when there was none.

namespace {

enum class loop_driver_kind { insn, call, insn_after };

// Places the pattern before `where`, or after it for insn_after.
rtx loop_driver_emit(rtx pattern, rtx where, loop_driver_kind kind) {
  if (!pattern) return nullptr;
  bool after = kind == loop_driver_kind::insn_after;
  if (code_of(pattern) == SEQUENCE) {
    rtvec v = rtx_vec(pattern, 0);
    if (!v || rtvec_len(v) == 0) return nullptr;
    rtx first = rtvec_elt(v, 0);
    after ? emit_insn_after(pattern, where) : emit_insn_before(pattern, where);
    return first;
  }
  if (insn_p(pattern)) {
    after ? emit_insns_after(pattern, where) : emit_insns_before(pattern, where);
    return pattern;
  }
  if (after) return emit_insn_after(pattern, where);
  return kind == loop_driver_kind::call ? emit_call_insn_before(pattern, where) : emit_insn_before(pattern, where);
}

// The insn after the loop's end, or a deleted note made there when the
// end note is the last insn.
rtx loop_driver_sink(cfg_loop *loop) {
  if (!loop->sink) loop->sink = insn_next(loop->end) ? insn_next(loop->end) : emit_note_after(NOTE_INSN_DELETED, loop->end);
  return loop->sink;
}

}  // namespace

rtx loop_emit_after(cfg_loop *, rtx insn, rtx pattern) { return loop_driver_emit(pattern, insn, loop_driver_kind::insn_after); }

rtx loop_emit_before(cfg_loop *loop, rtx insn, rtx pattern) {
  if (!insn) return emit_in_preheader(loop, pattern);
  return loop_driver_emit(pattern, insn, loop_driver_kind::insn);
}

rtx loop_emit_call_before(cfg_loop *, rtx insn, rtx pattern) {
  return loop_driver_emit(pattern, insn, loop_driver_kind::call);
}

rtx emit_in_preheader(cfg_loop *loop, rtx pattern) {
  return loop_driver_emit(pattern, loop->start, loop_driver_kind::insn);
}

rtx emit_call_in_preheader(cfg_loop *loop, rtx pattern) {
  return loop_driver_emit(pattern, loop->start, loop_driver_kind::call);
}

rtx emit_at_loop_exit(cfg_loop *loop, rtx pattern) {
  return loop_driver_emit(pattern, loop_driver_sink(loop), loop_driver_kind::insn);
}

rtx emit_after_or_before_loop(cfg_loop *loop, rtx pattern) {
  if (loop->exit_count) return emit_in_preheader(loop, pattern);
  return emit_at_loop_exit(loop, pattern);
}

// ---------------------------------------------------------------------
// The position dump, for the debugging entries.

namespace {

// A note's block is that of the next insn that is not a note.
int loop_driver_block_index(rtx insn) {
  if (!insn) return -1;
  if (code_of(insn) == NOTE) insn = next_nonnote_insn(insn);
  cfg_block *block = insn ? block_for_insn(insn) : nullptr;
  return block ? int(block->index) : -1;
}

int loop_driver_uid(rtx insn) { return insn ? insn_uid(insn) : -1; }

}  // namespace

void dump_loop_positions(cfg_loop *loop, FILE *file, int) {
  if (!loop || !file) return;
  if (loop->first && loop->first->head) {
    rtx before = insn_prev(loop->first->head);
    if (before && !loop_driver_note_p(before, NOTE_INSN_LOOP_BEG))
      std::fprintf(file, ";;  No NOTE_INSN_LOOP_BEG at %d\n", insn_uid(before));
  }
  if (loop->last && loop->last->end) {
    rtx after = insn_next(loop->last->end);
    if (after && !loop_driver_note_p(after, NOTE_INSN_LOOP_END))
      std::fprintf(file, ";;  No NOTE_INSN_LOOP_END at %d\n", insn_uid(after));
  }
  if (!loop->start) return;
  std::fprintf(file, ";;  start %d (%d), cont dom %d (%d), cont %d (%d), vtop %d (%d), end %d (%d)\n",
               loop_driver_block_index(loop->start), loop_driver_uid(loop->start),
               loop_driver_block_index(loop->continue_note), loop_driver_uid(loop->continue_note),
               loop_driver_block_index(loop->continue_note), loop_driver_uid(loop->continue_note),
               loop_driver_block_index(loop->vtop), loop_driver_uid(loop->vtop), loop_driver_block_index(loop->end),
               loop_driver_uid(loop->end));
  std::fprintf(file, ";;  top %d (%d), scan start %d (%d)\n", loop_driver_block_index(loop->top),
               loop_driver_uid(loop->top), loop_driver_block_index(loop->scan_start), loop_driver_uid(loop->scan_start));
  std::fprintf(file, ";;  exit_count %d", loop->exit_count);
  if (loop->exit_count) {
    std::fputs(", labels:", file);
    for (rtx ref = loop->exit_labels; ref; ref = loop_exit_label_next(ref)) {
      rtx label = label_ref_label(ref);
      std::fprintf(file, " %d ", label ? insn_uid(label) : -1);
    }
  }
  std::fputs("\n", file);
  if (loop->continue_note && loop->latch && loop_driver_block_index(loop->continue_note) != int(loop->latch->index))
    std::fputs(";;  NOTE_INSN_LOOP_CONT not in loop latch\n", file);
}

void debug_dump_loop(cfg_loop *loop) {
  if (!loop) return;
  cfg_loop_set one{};
  one.num = 1;
  one.levels = loop->level;
  one.array = loop;
  dump_natural_loops(&one, stderr, dump_loop_positions, 1);
}

void debug_dump_loops(cfg_loop_set *loops) {
  if (loops) dump_natural_loops(loops, stderr, dump_loop_positions, 1);
}

// =========================================================================
// The survey of a loop and invariant code motion.
//
// Loop-invariant code motion and the survey of a loop.
//
// Before any of this runs, the driver has numbered the insns (luids and
// innermost loops), rescanned register information and begun alias
// analysis; a loop record has `start` and `end` set.  scan_loop surveys the
// loop, builds its register table, collects the insns that compute
// invariant values into registers (movables), moves the worthwhile ones
// before `start`, and then runs memory hoisting and strength reduction.
// It leaves the loop's register table freed and its movables released.
// =========================================================================

// ---------------------------------------------------------------------
// The register table.
//
// Every loop's table is backed by one array kept for the whole run and
// indexed by register number, so that a function of many small loops and
// many registers does not pay loops x registers.  Outside the entries a
// loop has touched (its touched list), every entry of the array is zero;
// when the loop's table is released only the touched entries are cleared.
// Block stamps stand in for the per-block "last set" array: an entry's
// last set counts only when its stamp is the current block's.

namespace {

struct motion_pool_state {
  loop_register_entry *entries = nullptr;
  int capacity = 0;
  unsigned char *touched = nullptr;  // per entry: on the touched list
  std::vector<int> touched_list;
  rtx *last_set = nullptr;           // the block's last set of the register
  uint64_t *last_set_stamp = nullptr;
  uint64_t block_stamp = 0;
  cfg_loop *owner = nullptr;
};

motion_pool_state motion_pool;
loop_register_entry motion_beyond_entry;

}  // namespace

static void motion_pool_reserve(int count) {
  if (count <= motion_pool.capacity) return;
  int old = motion_pool.capacity;
  int capacity = count + count / 2 + 64;
  motion_pool.entries =
      static_cast<loop_register_entry *>(xrealloc(motion_pool.entries, sizeof(loop_register_entry) * capacity));
  motion_pool.touched = static_cast<unsigned char *>(xrealloc(motion_pool.touched, capacity));
  motion_pool.last_set = static_cast<rtx *>(xrealloc(motion_pool.last_set, sizeof(rtx) * capacity));
  motion_pool.last_set_stamp =
      static_cast<uint64_t *>(xrealloc(motion_pool.last_set_stamp, sizeof(uint64_t) * capacity));
  std::memset(motion_pool.entries + old, 0, sizeof(loop_register_entry) * (capacity - old));
  std::memset(motion_pool.touched + old, 0, capacity - old);
  std::memset(motion_pool.last_set + old, 0, sizeof(rtx) * (capacity - old));
  std::memset(motion_pool.last_set_stamp + old, 0, sizeof(uint64_t) * (capacity - old));
  motion_pool.capacity = capacity;
}

static void motion_touch(int regno) {
  if (!motion_pool.touched[regno]) {
    motion_pool.touched[regno] = 1;
    motion_pool.touched_list.push_back(regno);
  }
}

// Clears every touched entry: the array is all zero again.
static void motion_pool_clear() {
  for (int regno : motion_pool.touched_list) {
    motion_pool.entries[regno] = loop_register_entry{};
    motion_pool.touched[regno] = 0;
  }
  motion_pool.touched_list.clear();
}

// Clears the entries of every register mentioned in x.
static void motion_clear_mentions(rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    int regno = reg_number(x);
    if (regno < motion_pool.capacity) motion_pool.entries[regno] = loop_register_entry{};
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      motion_clear_mentions(rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) motion_clear_mentions(rtx_vec_elt(x, i, j));
    }
  }
}

// Gives up the array held by the loop's table.  Besides the touched
// entries, those of every register the insns from first up to the one
// after `end` mention, and of every register made since the table was
// first built, are cleared: an entry written through the array directly
// must not reach the next loop.
static void motion_release_table(cfg_loop *loop, rtx first, int first_count) {
  loop_register_table &table = loop->info->reg_table;
  if (motion_pool.owner == loop) {
    motion_pool_clear();
    rtx after_end = insn_next(loop->end);
    for (rtx insn = first; insn && insn != after_end; insn = insn_next(insn))
      if (insn_p(insn)) {
        motion_clear_mentions(insn_pattern(insn));
        motion_clear_mentions(insn_reg_notes(insn));
      }
    for (int regno = first_count; regno < table.count && regno < motion_pool.capacity; regno++)
      motion_pool.entries[regno] = loop_register_entry{};
    motion_pool.owner = nullptr;
  }
  table.entries = nullptr;
  table.count = table.capacity = 0;
}

loop_register_entry &loop_reg(cfg_loop *loop, int regno) {
  loop_register_table &table = loop->info->reg_table;
  if (regno < 0 || regno >= table.count || !table.entries) {
    // A register beyond the table: set often, several users, not to be
    // optimised; what a caller writes here is forgotten.
    motion_beyond_entry = loop_register_entry{127, 127, const_int_0, 1, 0};
    return motion_beyond_entry;
  }
  if (table.entries == motion_pool.entries) motion_touch(regno);
  return table.entries[regno];
}

rtx loop_reg_single_user(cfg_loop *loop, int regno) {
  loop_register_table &table = loop->info->reg_table;
  if (regno < 0 || regno >= table.count || !table.entries) return const_int_0;
  return table.entries[regno].single_user;
}

// The table entry of a register that is known to lie in the table.
static loop_register_entry &motion_entry(cfg_loop *loop, int regno) {
  motion_touch(regno);
  return loop->info->reg_table.entries[regno];
}

static int motion_nregs(int regno, rtx reg) { return hard_regno_p(regno) ? hard_regno_nregs(regno, mode_of(reg)) : 1; }

// Notes the uses of registers in x by insn (a SET destination that is a
// plain REG is not a use).
static void motion_note_single_uses(cfg_loop *loop, rtx insn, rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  int count = loop->info->reg_table.count;
  if (code == REG) {
    int regno = reg_number(x);
    if (regno < count) {
      loop_register_entry &e = motion_entry(loop, regno);
      e.single_user = (e.single_user && e.single_user != insn) ? const_int_0 : insn;
    }
    return;
  }
  if (code == SET) {
    if (code_of(set_dest(x)) != REG) motion_note_single_uses(loop, insn, set_dest(x));
    motion_note_single_uses(loop, insn, set_src(x));
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      motion_note_single_uses(loop, insn, rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) motion_note_single_uses(loop, insn, rtx_vec_elt(x, i, j));
    }
  }
}

// Counts one set of the register dest by insn.
static void motion_count_reg_set(cfg_loop *loop, rtx insn, rtx dest) {
  int regno = reg_number(dest);
  int n = motion_nregs(regno, dest);
  int count = loop->info->reg_table.count;
  for (int i = 0; i < n && regno + i < count; i++) {
    int r = regno + i;
    loop_register_entry &e = motion_entry(loop, r);
    bool set_in_block = motion_pool.last_set_stamp[r] == motion_pool.block_stamp && motion_pool.last_set[r];
    // Set before in the loop but first here in this block: set in two
    // blocks.  Set before in this block and used in between: neither set
    // can move.
    if (e.set_in_loop > 0 && !set_in_block) e.not_optimisable = 1;
    if (set_in_block && reg_used_between_p(dest, motion_pool.last_set[r], insn)) e.not_optimisable = 1;
    if (e.set_in_loop < 127) e.set_in_loop++;
    motion_pool.last_set[r] = insn;
    motion_pool.last_set_stamp[r] = motion_pool.block_stamp;
  }
}

static void motion_count_one_set(cfg_loop *loop, rtx insn, rtx x) {
  rtx_code code = code_of(x);
  if (code == CLOBBER && code_of(rtx_op(x, 0)) == REG && reg_number(rtx_op(x, 0)) < loop->info->reg_table.count)
    motion_entry(loop, reg_number(rtx_op(x, 0))).not_optimisable = 1;
  if (code != SET && code != CLOBBER) return;
  rtx dest = rtx_op(x, 0);
  while (code_of(dest) == SUBREG || code_of(dest) == ZERO_EXTRACT || code_of(dest) == SIGN_EXTRACT ||
         code_of(dest) == STRICT_LOW_PART)
    dest = rtx_op(dest, 0);
  if (code_of(dest) == REG) motion_count_reg_set(loop, insn, dest);
}

// A register changed by an address side effect is set by the insn and
// cannot be moved.
static void motion_count_auto_inc(cfg_loop *loop, rtx insn, rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (rtx_class(code) == 'a' && rtx_op(x, 0) && code_of(rtx_op(x, 0)) == REG) {
    rtx reg = rtx_op(x, 0);
    if (reg_number(reg) < loop->info->reg_table.count) {
      motion_count_reg_set(loop, insn, reg);
      motion_entry(loop, reg_number(reg)).not_optimisable = 1;
    }
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      motion_count_auto_inc(loop, insn, rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) motion_count_auto_inc(loop, insn, rtx_vec_elt(x, i, j));
    }
  }
}

// Rebuilds the register table: the entry count becomes the register
// count; entries that existed keep `times_set` and `moved_before`, new
// ones are zero and take `times_set` from their set count.
void scan_loop_registers(cfg_loop *loop, int extra) {
  loop_register_table &table = loop->info->reg_table;
  if (motion_pool.owner != loop) {
    // Another loop's table may still name the array (its loop may be
    // gone, so its record is not touched): the array is taken over.
    motion_pool_clear();
    motion_pool.owner = loop;
    table.count = table.capacity = 0;
  }
  int old_count = table.count;
  int count = register_count_now();
  if (count >= table.capacity) table.capacity = count + extra;
  motion_pool_reserve(table.capacity > count ? table.capacity : count);
  table.entries = motion_pool.entries;
  table.count = count;
  for (int regno : motion_pool.touched_list) {
    loop_register_entry &e = motion_pool.entries[regno];
    e.set_in_loop = 0;
    e.not_optimisable = 0;
    e.single_user = nullptr;
  }
  std::vector<int> before(motion_pool.touched_list);

  motion_pool.block_stamp++;
  for (rtx insn = loop->top ? loop->top : loop->start; insn && insn != loop->end; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      rtx pattern = insn_pattern(insn);
      motion_note_single_uses(loop, insn, pattern);
      if (insn_reg_notes(insn)) motion_note_single_uses(loop, insn, insn_reg_notes(insn));
      if (code_of(pattern) == SET || code_of(pattern) == CLOBBER) {
        motion_count_one_set(loop, insn, pattern);
      } else if (code_of(pattern) == PARALLEL) {
        for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--)
          motion_count_one_set(loop, insn, rtx_vec_elt(pattern, 0, i));
      }
      motion_count_auto_inc(loop, insn, pattern);
    }
    if (code_of(insn) == CODE_LABEL || code_of(insn) == JUMP_INSN) motion_pool.block_stamp++;
  }

  if (loop->info->call_present) {
    for (int r = 0; r < first_pseudo_register && r < count; r++) {
      if (!hard_reg_set_test(call_clobbered_set, r)) continue;
      if (!rtx_varies_p(gen_rtx_REG(word_mode, r), true)) continue;
      loop_register_entry &e = motion_entry(loop, r);
      e.not_optimisable = 1;
      e.set_in_loop = 1;
    }
  }
  for (int regno : motion_pool.touched_list)
    if (regno >= old_count) motion_pool.entries[regno].times_set = motion_pool.entries[regno].set_in_loop;
}

// ---------------------------------------------------------------------
// Invariance.

int is_loop_invariant(cfg_loop *loop, rtx x) {
  if (!x) return 1;
  rtx_code code = code_of(x);
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case CONST:
      return 1;
    case LABEL_REF:
      return flag_unroll_loops ? 0 : 1;
    case PC:
    case CC0:
    case UNSPEC_VOLATILE:
      return 0;
    case REG: {
      int regno = reg_number(x);
      bool nonlocal = current_function && current_function->receives_nested_goto;
      if ((regno == frame_pointer_regnum || regno == hard_frame_pointer_regnum || regno == arg_pointer_regnum ||
           (pic_table_reg && regno == reg_number(pic_table_reg))) &&
          !nonlocal)
        return 1;
      if (loop->info->call_present && hard_regno_p(regno) && hard_reg_set_test(call_used_set, regno)) return 0;
      loop_register_table &table = loop->info->reg_table;
      if (regno >= table.count || !table.entries) return 0;
      int set = table.entries[regno].set_in_loop;
      if (set < 0) return 2;
      return set == 0 ? 1 : 0;
    }
    case MEM:
      if (volatile_flag(x)) return 0;
      for (rtx link = loop->info->stored_mems; link; link = note_next(link))
        if (mem_read_after_write_p(note_datum(link), VOID, x, rtx_varies_p)) return 0;
      break;
    case ASM_OPERANDS:
      if (volatile_flag(x)) return 0;
      break;
    default:
      break;
  }
  int conditional = 0;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      int tem = is_loop_invariant(loop, rtx_op(x, i));
      if (tem == 0) return 0;
      if (tem == 2) conditional = 1;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) {
        int tem = is_loop_invariant(loop, rtx_vec_elt(x, i, j));
        if (tem == 0) return 0;
        if (tem == 2) conditional = 1;
      }
    }
  }
  return 1 + conditional;
}

int consecutive_sets_invariant(cfg_loop *loop, rtx reg, int count, rtx insn) {
  if (count >= 127) return 0;
  int regno = reg_number(reg);
  loop_register_table &table = loop->info->reg_table;
  if (regno >= table.count || !table.entries) return 0;
  loop_register_entry &e = motion_entry(loop, regno);
  int old = e.set_in_loop;
  e.set_in_loop = 0;
  int value = 0;
  int remaining = count - 1;
  rtx p = insn;
  while (remaining > 0) {
    p = insn_next(p);
    // The sets must lie in the loop: its end stops the walk.
    if (!p || p == loop->end || (code_of(p) == NOTE && note_line(p) == NOTE_INSN_LOOP_END)) {
      e.set_in_loop = old;
      return 0;
    }
    rtx_code code = code_of(p);
    rtx temp;
    if (code == INSN && (temp = lookup_reg_note(p, REG_LIBCALL, nullptr))) p = note_datum(temp);
    int tem = 0;
    rtx set;
    if (code == INSN && (set = insn_single_set(p)) && code_of(set_dest(set)) == REG &&
        reg_number(set_dest(set)) == regno) {
      tem = is_loop_invariant(loop, set_src(set));
      if (tem != 0) {
        value |= tem;
      } else if ((temp = lookup_reg_note(p, REG_EQUAL, nullptr))) {
        // A libcall's value may be any invariant; an ordinary insn's only
        // a constant.
        if (constant_p(note_datum(temp))) {
          tem = 1;
        } else if (lookup_reg_note(p, REG_RETVAL, nullptr)) {
          tem = is_loop_invariant(loop, note_datum(temp));
        }
        if (tem != 0) value |= tem;
      }
    }
    if (tem != 0) {
      remaining--;
    } else if (code != NOTE) {
      e.set_in_loop = old;
      return 0;
    }
  }
  e.set_in_loop = old;
  return (value & 2) ? 2 : 1;
}

int count_variant_mem_reads(cfg_loop *loop, rtx x) {
  if (!x) return 0;
  rtx_code code = code_of(x);
  switch (code) {
    case PC:
    case CC0:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
    case REG:
      return 0;
    case MEM:
      return (is_loop_invariant(loop, mem_address(x)) != 1) + count_variant_mem_reads(loop, mem_address(x));
    default:
      break;
  }
  int value = 0;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      value += count_variant_mem_reads(loop, rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) value += count_variant_mem_reads(loop, rtx_vec_elt(x, i, j));
    }
  }
  return value;
}

// ---------------------------------------------------------------------
// Movable lists.

void append_movable(movable_list *list, movable_record *m) {
  m->next = nullptr;
  if (list->last)
    list->last->next = m;
  else
    list->head = m;
  list->last = m;
  list->count++;
}

// Bumped whenever a movable list is freed or begun afresh, so that an
// index of one list's records is never taken for a later list that
// happens to reuse the same addresses.
static unsigned movable_list_generation;

void free_movable_list(movable_list *list) {
  movable_list_generation++;
  for (movable_record *m = list->head, *next; m; m = next) {
    next = m->next;
    std::free(m);
  }
  list->head = list->last = nullptr;
  list->count = 0;
}

int count_unmoved_movables(movable_list *list) {
  int count = 0;
  for (movable_record *m = list->head; m; m = m->next)
    if (!m->done) count++;
  return count;
}

int libcall_benefit(rtx last) {
  rtx note = lookup_reg_note(last, REG_RETVAL, nullptr);
  if (!note) return 0;
  int benefit = 0;
  for (rtx insn = note_datum(note); insn && insn != last; insn = insn_next(insn)) {
    if (code_of(insn) == CALL_INSN)
      benefit += 10;
    else if (code_of(insn) == INSN && code_of(insn_pattern(insn)) != USE && code_of(insn_pattern(insn)) != CLOBBER)
      benefit++;
  }
  return benefit;
}

// ---------------------------------------------------------------------
// The survey.

static void motion_record_stored_mem(rtx dest, rtx, void *data) {
  loop_info_record *info = static_cast<loop_info_record *>(data);
  if (!dest) return;
  while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SIGN_EXTRACT)
    dest = rtx_op(dest, 0);
  if (code_of(dest) != MEM) return;
  info->mem_store_count++;
  if (mode_of(dest) == BLK) {
    if (unchanging_flag(dest))
      info->unknown_readonly_memory_written = 1;
    else
      info->unknown_memory_written = 1;
    return;
  }
  info->stored_mems = gen_rtx_fmt_ee(EXPR_LIST, VOID, dest, info->stored_mems);
}

// Whether a LABEL_REF of a jump in the loop leads outside it: flagged so,
// or its label lies outside the loop's range.
static bool motion_label_ref_outside(cfg_loop *loop, rtx ref) {
  if (in_struct_flag(ref)) return true;
  rtx label = label_ref_label(ref);
  if (!label || !insn_has_luid(label) || !insn_has_luid(loop->start) || !insn_has_luid(loop->end)) return true;
  int luid = insn_luid(label);
  return luid < insn_luid(loop->start) || luid > insn_luid(loop->end);
}

// A hash that agrees with rtx_equal_p: equal expressions hash alike (the
// survey's and memory hoisting's indexes of the mem table).
static uint64_t loop_rtx_hash(rtx x) {
  if (!x) return 0x9e37;
  rtx_code code = code_of(x);
  uint64_t h = uint64_t(code) * 1000003u + uint64_t(mode_of(x));
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case SCRATCH:
      return h * 31 + uint64_t(reinterpret_cast<uintptr_t>(x));
    case REG:
      return h * 31 + uint64_t(uint32_t(reg_number(x)));
    case LABEL_REF:
    case SYMBOL_REF:
      return h * 31 + uint64_t(reinterpret_cast<uintptr_t>(rtx_op(x, 0)));
    default:
      break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (format[i]) {
      case 'i':
      case 'n':
      case 'w':
        h = h * 31 + uint64_t(uint32_t(rtx_int(x, i)));
        break;
      case 's':
      case 'S':
        for (const char *c = rtx_str(x, i); c && *c; c++) h = h * 131 + uint64_t(uint8_t(*c));
        break;
      case 'e':
        h = h * 37 + loop_rtx_hash(rtx_op(x, i));
        break;
      case 'E':
      case 'V':
        if (rtx_vec(x, i))
          for (int j = 0; j < rtx_vec_len(x, i); j++) h = h * 37 + loop_rtx_hash(rtx_vec_elt(x, i, j));
        break;
      default:
        break;
    }
  }
  return h;
}

// The mem table's entries by hash, for the survey that fills it.
using motion_mem_index = std::unordered_multimap<uint64_t, int>;

static void motion_insert_mem(loop_info_record *info, motion_mem_index &index, rtx mem) {
  uint64_t hash = loop_rtx_hash(mem);
  auto range = index.equal_range(hash);
  for (auto at = range.first; at != range.second; ++at) {
    loop_mem_entry &e = info->mem_table[at->second];
    if (rtx_equal_p(mem, e.mem)) {
      if (volatile_flag(mem) && !volatile_flag(e.mem)) e.mem = mem;
      if (mode_of(mem) != mode_of(e.mem)) e.hoistable = 0;
      return;
    }
  }
  if (info->mem_count == info->mem_capacity) {
    int capacity = info->mem_capacity ? info->mem_capacity * 2 : 32;
    info->mem_table = static_cast<loop_mem_entry *>(xrealloc(info->mem_table, sizeof(loop_mem_entry) * capacity));
    info->mem_capacity = capacity;
  }
  index.emplace(hash, info->mem_count);
  loop_mem_entry &e = info->mem_table[info->mem_count++];
  e.mem = mem;
  e.reg = nullptr;
  e.hoistable = mode_of(mem) != BLK;
}

// Enters every MEM of x into the mem table; register notes, clobbers and
// floating constants are not entered.
static void note_loop_mem(loop_info_record *info, motion_mem_index &index, rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == EXPR_LIST || code == INSN_LIST || code == CLOBBER || code == CONST_DOUBLE) return;
  if (code == MEM) motion_insert_mem(info, index, x);
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      note_loop_mem(info, index, rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) note_loop_mem(info, index, rtx_vec_elt(x, i, j));
    }
  }
}

// The survey of a loop, before anything else looks at it: which calls,
// volatile references, jump tables and exits the loop has, every store
// it makes (stored_mems, with a marker for all memory when a call or a
// BLKmode store may write anything), and, when no call, alloca or other
// exit can disturb them, the mem table of every MEM it references.
void survey_loop_body(cfg_loop *loop) {
  loop_info_record *info = loop->info;
  info->call_present = info->nonconst_call_present = info->volatile_present = 0;
  info->tablejump_present = info->several_exit_targets = 0;
  info->stored_mems = nullptr;
  info->mem_count = 0;
  info->unknown_memory_written = info->unknown_readonly_memory_written = 0;
  info->mem_store_count = 0;
  info->function_has_computed_jump = function_has_computed_jump;
  loop->inner_loop_count = 1;
  rtx exit_target = next_nonnote_insn(loop->end);

  rtx after_end = insn_next(loop->end);
  for (rtx insn = insn_next(loop->start); insn && insn != after_end; insn = insn_next(insn)) {
    switch (code_of(insn)) {
      case NOTE:
        if (note_line(insn) == NOTE_INSN_LOOP_BEG) loop->inner_loop_count++;
        break;
      case CALL_INSN:
        if (!unchanging_flag(insn)) {
          info->unknown_memory_written = 1;
          info->nonconst_call_present = 1;
        } else if (pure_call_p(insn)) {
          info->nonconst_call_present = 1;
        }
        info->call_present = 1;
        if (insn_may_throw_internally(insn)) info->several_exit_targets = 1;
        // A store the call's pattern makes is recorded as any other.
        walk_pattern_stores(insn_pattern(insn), motion_record_stored_mem, info);
        if (volatile_refs_p(insn_pattern(insn))) info->volatile_present = 1;
        break;
      case JUMP_INSN:
        if (!info->several_exit_targets) {
          rtx set = jump_pc_set(insn);
          if (!set) {
            info->several_exit_targets = 1;
          } else {
            rtx src = set_src(set);
            rtx arms[2] = {src, nullptr};
            if (code_of(src) == IF_THEN_ELSE) {
              arms[0] = rtx_op(src, 1);
              arms[1] = rtx_op(src, 2);
            }
            for (rtx arm : arms) {
              if (!arm || arm == pc_expr || code_of(arm) == PC) continue;
              if (code_of(arm) != LABEL_REF ||
                  (label_ref_label(arm) != exit_target && motion_label_ref_outside(loop, arm))) {
                info->several_exit_targets = 1;
                break;
              }
            }
          }
        }
        [[fallthrough]];
      case INSN: {
        rtx pattern = insn_pattern(insn);
        if (volatile_refs_p(pattern)) info->volatile_present = 1;
        if (code_of(insn) == JUMP_INSN && (code_of(pattern) == ADDR_VEC || code_of(pattern) == ADDR_DIFF_VEC))
          info->tablejump_present = 1;
        walk_pattern_stores(pattern, motion_record_stored_mem, info);
        if (flag_non_call_exceptions && insn_may_throw_internally(insn)) info->several_exit_targets = 1;
        break;
      }
      default:
        break;
    }
  }

  bool alloca_call = current_function && current_function->has_alloca_call;
  if (!info->nonconst_call_present && !alloca_call && !info->several_exit_targets) {
    motion_mem_index index;
    for (rtx insn = insn_next(loop->start); insn && insn != after_end; insn = insn_next(insn))
      if (insn_p(insn)) note_loop_mem(info, index, insn_pattern(insn));
  }

  // Markers that make every later conflict test see all memory as
  // written: a BLKmode reference to no known address.
  if (info->unknown_memory_written) {
    rtx mem = gen_rtx_MEM(BLK, gen_rtx_fmt_0(SCRATCH, VOID));
    info->stored_mems = gen_rtx_fmt_ee(EXPR_LIST, VOID, mem, info->stored_mems);
  }
  if (info->unknown_readonly_memory_written) {
    rtx mem = gen_rtx_MEM(BLK, gen_rtx_fmt_0(SCRATCH, VOID));
    set_unchanging_flag(mem);
    info->stored_mems = gen_rtx_fmt_ee(EXPR_LIST, VOID, mem, info->stored_mems);
  }
}

// ---------------------------------------------------------------------
// Collecting the movables.

// The registers that the insns of a libcall block ending at insn use and
// that its equivalent value does not mention.
static void motion_excess_regs(rtx x, rtx value, rtx *output) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    if (!hard_regno_p(reg_number(x)) && !rtx_mentioned_in_p(x, value))
      *output = gen_rtx_fmt_ee(EXPR_LIST, VOID, x, *output);
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      motion_excess_regs(rtx_op(x, i), value, output);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) motion_excess_regs(rtx_vec_elt(x, i, j), value, output);
    }
  }
}

static rtx motion_libcall_other_regs(rtx insn, rtx value) {
  rtx note = lookup_reg_note(insn, REG_RETVAL, nullptr);
  rtx output = nullptr;
  for (rtx p = note_datum(note); p && p != insn; p = insn_next(p))
    if (code_of(p) == INSN || code_of(p) == JUMP_INSN || code_of(p) == CALL_INSN)
      motion_excess_regs(insn_pattern(p), value, &output);
  return output;
}

// The chain order and basic blocks of the loop's insns, from `start` to
// `end`, built on first need: a label or barrier opens a block, a jump
// closes one.
struct motion_chain_blocks {
  bool built = false;
  struct place {
    int position, block;
    bool real;  // an insn, not a note, label or barrier
  };
  std::unordered_map<int, place> by_uid;
};

static void motion_build_chain_blocks(cfg_loop *loop, motion_chain_blocks &blocks) {
  blocks.built = true;
  int position = 0, block = 0;
  for (rtx p = loop->start; p; p = insn_next(p)) {
    if (code_of(p) == CODE_LABEL || code_of(p) == BARRIER) block++;
    blocks.by_uid.emplace(insn_uid(p), motion_chain_blocks::place{position++, block, insn_p(p)});
    if (code_of(p) == JUMP_INSN) block++;
    if (p == loop->end) break;
  }
}

// Whether the register set by insn lives only in insn's basic block: insn
// is its first use and its last use follows before the block ends (a
// jump may be that use).  A last use that cannot be found counts as not
// confined.  Within the loop this is two lookups; a last use elsewhere is
// looked for by walking on from insn.
static bool motion_reg_in_block(cfg_loop *loop, motion_chain_blocks &blocks, rtx insn, rtx reg) {
  const reg_info_record *ri = reg_info_of(reg_number(reg));
  if (!ri || ri->first_insn_uid != insn_uid(insn)) return false;
  if (!blocks.built) motion_build_chain_blocks(loop, blocks);
  auto here = blocks.by_uid.find(insn_uid(insn));
  auto last = blocks.by_uid.find(ri->last_pattern_uid);
  if (here != blocks.by_uid.end() && last != blocks.by_uid.end()) {
    // The last use must be an insn (not a note of the block) at or after
    // insn in its block.
    return last->second.real && last->second.position >= here->second.position &&
           last->second.block == here->second.block;
  }
  for (rtx p = insn; p; p = insn_next(p)) {
    switch (code_of(p)) {
      case INSN:
      case CALL_INSN:
        if (ri->last_pattern_uid == insn_uid(p)) return true;
        break;
      case JUMP_INSN:
        return ri->last_pattern_uid == insn_uid(p);
      case CODE_LABEL:
      case BARRIER:
        return false;
      default:
        break;
    }
  }
  return false;
}

// The positions of the loop's insns in the order that walks from the scan
// start to `end` and wraps to `start`, with the first position at which
// each register is mentioned: "is the register used between the scan
// start and this insn" is then two lookups, built once per loop.
struct motion_use_order {
  bool built = false;
  std::unordered_map<rtx, int> position;
  std::unordered_map<int, int> first_mention;
};

static void motion_note_mentions(motion_use_order &order, rtx x, int position) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    int regno = reg_number(x);
    int n = motion_nregs(regno, x);
    for (int i = 0; i < n; i++) order.first_mention.emplace(regno + i, position);
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      motion_note_mentions(order, rtx_op(x, i), position);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) motion_note_mentions(order, rtx_vec_elt(x, i, j), position);
    }
  }
}

static void motion_build_use_order(cfg_loop *loop, motion_use_order &order) {
  order.built = true;
  int position = 0;
  bool wrapped = false;
  for (rtx p = loop->scan_start; p;) {
    order.position.emplace(p, position);
    if (insn_p(p)) motion_note_mentions(order, insn_pattern(p), position);
    position++;
    if (p == loop->end) {
      if (wrapped) break;
      wrapped = true;
      p = loop->start;
    }
    p = insn_next(p);
    if (p == loop->scan_start) break;
  }
}

static bool motion_reg_used_before(cfg_loop *loop, motion_use_order &order, rtx reg, rtx insn) {
  if (!order.built) motion_build_use_order(loop, order);
  auto at = order.position.find(insn);
  if (at == order.position.end()) return true;
  int regno = reg_number(reg);
  int n = motion_nregs(regno, reg);
  for (int i = 0; i < n; i++) {
    auto first = order.first_mention.find(regno + i);
    if (first != order.first_mention.end() && first->second < at->second) return true;
  }
  return false;
}

static int motion_lifetime(int regno) { return reg_last_luid(regno) - reg_first_luid(regno); }

static bool motion_reg_global(cfg_loop *loop, int regno) {
  return reg_last_luid(regno) > insn_luid(loop->end) || reg_first_luid(regno) < insn_luid(loop->start);
}

// The insn after `count` further consecutive sets from insn, a libcall
// block counting as one.
static rtx motion_skip_consecutive(rtx insn, int count) {
  for (; count > 0 && insn; count--) {
    rtx temp;
    if (code_of(insn) != NOTE && (temp = lookup_reg_note(insn, REG_LIBCALL, nullptr))) insn = note_datum(temp);
    do insn = insn_next(insn);
    while (insn && code_of(insn) == NOTE);
  }
  return insn;
}

static movable_record *motion_new_movable() {
  movable_record *m = static_cast<movable_record *>(xcalloc(1, sizeof(movable_record)));
  m->kept_low_mode = VOID;
  return m;
}

static void motion_mark_regs(cfg_loop *loop, int regno, rtx reg, int value) {
  int n = motion_nregs(regno, reg);
  for (int i = 0; i < n && regno + i < loop->info->reg_table.count; i++) motion_entry(loop, regno + i).set_in_loop = value;
}

// Tries to replace the register set by p, used once in the loop (in a loop
// with a call), by p's source in its user; deletes p when that works.
static bool motion_substitute_single_use(cfg_loop *loop, rtx p, rtx set, int regno) {
  rtx user = loop_reg_single_user(loop, regno);
  rtx dest = set_dest(set), src = set_src(set);
  const reg_info_record *ri = reg_info_of(regno);
  if (!loop->info->call_present || !user || user == const_int_0 || !ri) return false;
  if (ri->first_insn_uid != insn_uid(p) || ri->last_pattern_uid != insn_uid(user) ||
      ri->last_mention_uid != insn_uid(user))
    return false;
  if (motion_entry(loop, regno).set_in_loop != 1) return false;
  if (code_of(src) == ASM_OPERANDS || rtx_has_side_effects_p(src)) return false;
  if (lookup_reg_note(p, REG_RETVAL, nullptr) || lookup_reg_note(p, REG_LIBCALL, nullptr)) return false;
  if (code_of(src) == REG && hard_regno_p(reg_number(src))) return false;
  if (rtx_changed_between_p(src, p, user) || !no_labels_between_p(p, user)) return false;
  if (!replace_rtx_validated(dest, src, user)) return false;
  if (insn_reg_notes(user)) insn_reg_notes(user) = replace_rtx(insn_reg_notes(user), dest, copy_rtx(src));
  delete_insn(p);
  motion_mark_regs(loop, regno, dest, 0);
  return true;
}

// Looks at one insn p that sets a register as a movable (candidate
// rules); answers the insn the walk continues from (the last insn of a
// consecutive group that became one movable).  The value is the source,
// or a REG_EQUIV value, or a constant REG_EQUAL value (both regenerated
// by a move), or a libcall's REG_EQUAL value with the block's other
// registers as dependencies.  A register whose life leaves p's block is
// taken only when p runs in every iteration and nothing before it in the
// loop uses the register.  An invariant value that cannot trap where it
// might not run becomes a movable, unless the register is used once in a
// loop with a call and can be substituted into its user; a zero that the
// next insn's low-part store completes becomes a zero-extension movable.
static rtx motion_consider_insn(cfg_loop *loop, rtx p, rtx set, bool may_skip, bool call_seen,
                                motion_use_order &order, motion_chain_blocks &blocks) {
  movable_list &movables = loop->info->movables;
  rtx dest = set_dest(set);
  int regno = reg_number(dest);
  // Registers made during the pass have no life information, and hard
  // registers may be live in ways the insns do not show.
  if (regno >= regs_before_loop || hard_regno_p(regno)) return p;
  if (regno >= loop->info->reg_table.count) return p;

  rtx src = set_src(set);
  rtx dependencies = nullptr;
  int move_insn = 0;
  rtx temp = lookup_reg_note(p, REG_EQUIV, nullptr);
  if (temp) {
    src = note_datum(temp);
    move_insn = 1;
  } else {
    temp = lookup_reg_note(p, REG_EQUAL, nullptr);
    if (temp && constant_p(note_datum(temp))) {
      src = note_datum(temp);
      move_insn = 1;
    }
    if (temp && lookup_reg_note(p, REG_RETVAL, nullptr)) {
      src = note_datum(temp);
      dependencies = motion_libcall_other_regs(p, src);
    }
  }
  rtx pattern = insn_pattern(p);
  if (code_of(pattern) == PARALLEL) {
    for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
      rtx x = rtx_vec_elt(pattern, 0, i);
      if (code_of(x) == USE) dependencies = gen_rtx_fmt_ee(EXPR_LIST, VOID, rtx_op(x, 0), dependencies);
    }
  }

  if (!motion_reg_in_block(loop, blocks, p, dest) && (may_skip || motion_reg_used_before(loop, order, dest, p))) return p;

  int set_count = motion_entry(loop, regno).set_in_loop;
  int tem = 0, tem1 = 0, tem2 = 0;
  if ((tem = is_loop_invariant(loop, src)) && (!dependencies || (tem2 = is_loop_invariant(loop, dependencies))) &&
      (set_count == 1 || (tem1 = consecutive_sets_invariant(loop, dest, set_count, p))) &&
      !((may_skip || call_seen) && may_trap_p(src))) {
    // A substituted insn is deleted; its next pointer still leads on.
    if (motion_substitute_single_use(loop, p, set, regno)) return p;

    movable_record *m = motion_new_movable();
    m->insn = p;
    m->set_src = src;
    m->dependencies = dependencies;
    m->set_dest = dest;
    m->consec = set_count - 1;
    m->move_insn = move_insn;
    m->is_equiv = lookup_reg_note(p, REG_EQUIV, nullptr) != nullptr;
    m->regno = regno;
    m->cond = (tem | tem1 | tem2) > 1;
    m->global = motion_reg_global(loop, regno);
    m->lifetime = int16_t(motion_lifetime(regno));
    int savings = motion_entry(loop, regno).times_set;
    if (lookup_reg_note(p, REG_RETVAL, nullptr)) savings += libcall_benefit(p);
    m->savings = int16_t(savings);
    motion_mark_regs(loop, regno, dest, move_insn ? -2 : -1);
    append_movable(&movables, m);

    if (m->consec > 0) {
      // The group moves as one; the last insn's notes describe its value.
      m->move_insn_first = m->move_insn;
      rtx last = next_nonnote_insn(p);
      last = motion_skip_consecutive(last, m->consec);
      last = last ? prev_nonnote_insn(last) : nullptr;
      if (!last) return p;
      temp = lookup_reg_note(last, REG_EQUIV, nullptr);
      if (temp) {
        m->set_src = note_datum(temp);
        m->move_insn = 1;
      } else {
        temp = lookup_reg_note(last, REG_EQUAL, nullptr);
        if (temp && constant_p(note_datum(temp))) {
          m->set_src = note_datum(temp);
          m->move_insn = 1;
        } else {
          m->move_insn = 0;
        }
      }
      m->is_equiv = lookup_reg_note(last, REG_EQUIV, nullptr) != nullptr;
      return last;
    }
    return p;
  }

  // The clearing half of a zero extension: the register is set to zero
  // and then only its low part is stored.
  rtx next = insn_next(p);
  rtx set1;
  if (set_src(set) == const_int_0 && next && code_of(next) == INSN && (set1 = insn_single_set(next)) &&
      code_of(set_dest(set1)) == STRICT_LOW_PART && code_of(rtx_op(set_dest(set1), 0)) == SUBREG &&
      subreg_inner(rtx_op(set_dest(set1), 0)) == dest && !rtx_mentioned_in_p(dest, set_src(set1)) &&
      set_count == 2) {
    movable_record *m = motion_new_movable();
    m->insn = p;
    m->set_dest = dest;
    m->partial = 1;
    m->global = !insn_has_luid(p) || motion_reg_global(loop, regno) || labels_in_range_p(p, reg_first_luid(regno));
    if (may_skip && m->global) m->kept_low_mode = mode_of(set_src(set1));
    m->regno = regno;
    m->lifetime = int16_t(motion_lifetime(regno));
    m->savings = 1;
    motion_mark_regs(loop, regno, dest, -1);
    append_movable(&movables, m);
  }
  return p;
}

// Every movable inside a libcall block whose last insn is a movable too
// is subsumed by it.
static void drop_subsumed_movables(movable_list *movables) {
  std::unordered_map<rtx, movable_record *> by_insn;
  for (movable_record *m = movables->head; m; m = m->next) {
    rtx note = lookup_reg_note(m->insn, REG_RETVAL, nullptr);
    if (note) {
      for (rtx insn = note_datum(note); insn && insn != m->insn; insn = insn_next(insn)) {
        auto at = by_insn.find(insn);
        if (at != by_insn.end()) at->second->done = 1;
      }
    }
    by_insn.emplace(m->insn, m);
  }
}

// A movable whose register's last use is a later movable's insn makes that
// later one conditional on it: moving it first lets the other move.
static void link_forcing_movables(movable_list *movables) {
  std::unordered_map<int, std::pair<int, movable_record *>> by_uid;
  int index = 0;
  for (movable_record *m = movables->head; m; m = m->next, index++) by_uid.emplace(insn_uid(m->insn), std::make_pair(index, m));
  index = 0;
  for (movable_record *m1 = movables->head; m1; m1 = m1->next, index++) {
    if (m1->partial || m1->done) continue;
    const reg_info_record *ri = reg_info_of(m1->regno);
    if (!ri) continue;
    auto at = by_uid.find(ri->last_pattern_uid);
    if (at == by_uid.end() || at->second.first <= index) continue;
    movable_record *m = at->second.second;
    if (m->done) continue;
    if (m->set_src && rtx_equal_p(m->set_src, m1->set_dest) && m->consec == 0) continue;
    m->forces = m1;
    m1->lifetime = int16_t(m1->lifetime + m->lifetime);
    m1->savings = int16_t(m1->savings + m->savings);
  }
}

// Zero-extension movables of one mode whose registers' lives do not
// overlap share the leader's register.
static void merge_matching_movables(movable_list *movables) {
  std::map<int, std::vector<movable_record *>> by_mode;
  for (movable_record *m = movables->head; m; m = m->next) {
    if (!m->partial || m->global || m->done) continue;
    rtx next = insn_next(m->insn);
    rtx set1 = next ? insn_single_set(next) : nullptr;
    if (!set1) continue;
    machine_mode mode = mode_of(set_src(set1));
    if (mode_class_of(mode) != MODE_INT) continue;
    by_mode[int(mode_bitsize(mode)) * 256 + int(mode)].push_back(m);
  }
  for (auto &group : by_mode) {
    movable_record *leader = nullptr;
    std::map<int, int> lives;  // first luid -> last luid of the leader and the merged ones
    for (movable_record *m : group.second) {
      int first = reg_first_luid(m->regno), last = reg_last_luid(m->regno);
      if (!leader) {
        leader = m;
        lives.emplace(first, last);
        continue;
      }
      if (mode_of(m->set_dest) != mode_of(leader->set_dest)) continue;
      // The recorded lives do not overlap one another: only the nearest
      // ones on each side can overlap [first, last].
      bool overlap = false;
      auto after = lives.lower_bound(first);
      if (after != lives.end() && after->first <= last) overlap = true;
      if (after != lives.begin() && std::prev(after)->second >= first) overlap = true;
      if (overlap) continue;
      lives.emplace(first, last);
      leader->lifetime = int16_t(leader->lifetime + m->lifetime);
      leader->savings = int16_t(leader->savings + m->savings);
      m->done = 1;
      m->matches = leader;
    }
  }
}

// ---------------------------------------------------------------------
// Moving.

// The insns emitted before `before` since after was its predecessor.
static rtx motion_first_new(rtx after, rtx before) { return after ? insn_next(after) : chain_first_insn() == before ? before : chain_first_insn(); }

// Emits a move of the movable's value into its register before `start`;
// answers the last new insn.
static rtx motion_emit_value_move(cfg_loop *loop, movable_record *m) {
  rtx before_prev = insn_prev(loop->start);
  push_insn_sequence();
  emit_move_insn(m->set_dest, m->set_src);
  rtx sequence = pending_insns_as_sequence();
  pop_insn_sequence();
  rtx last = emit_insn_before(sequence, loop->start);
  add_label_notes(m->set_src, motion_first_new(before_prev, loop->start), loop->start);
  if (!lookup_reg_note(last, REG_EQUAL, nullptr))
    set_unique_reg_note(last, m->is_equiv ? REG_EQUIV : REG_EQUAL, m->set_src);
  return last;
}

static rtx motion_hoist_call(cfg_loop *loop, rtx call) {
  rtx i1 = emit_call_insn_before(insn_pattern(call), loop->start);
  if (call_usage(call)) call_usage(i1) = copy_rtx(call_usage(call));
  return i1;
}

// After deleting p, its next pointer skips the notes that follow, so that
// a walk from a deleted movable's insn sees the rest of its old group.
static rtx motion_step_after_deleted(rtx p) {
  rtx next = insn_next(p);
  while (next && code_of(next) == NOTE) next = insn_next(p) = insn_next(next);
  return next;
}

// Moves the insns of movable m (and its consecutive sets) before `start`,
// copying them; answers the first new insn, null when none was made.
// A libcall block moves whole: its other insns are re-emitted first (a
// call with a copy of its usage, and the address a call uses loaded again
// from the REG_EQUAL value of the insn that set it), then its last insn,
// whose libcall notes are pointed at the new block.  The clearing half of
// a zero extension that keeps its low part clears only the bits above
// it.  A moved insn keeps its notes unless the new one has its own; a
// REG_EQUAL note that varies in the loop is dropped.  Each old insn is
// deleted, its next pointer kept leading through its old group.
static rtx motion_copy_group(cfg_loop *loop, movable_record *m) {
  rtx first_new = nullptr;
  rtx p = m->insn;
  for (int count = m->consec; count >= 0 && p; count--) {
    rtx temp;
    rtx first = nullptr;
    if (code_of(p) != NOTE && (temp = lookup_reg_note(p, REG_LIBCALL, nullptr))) p = note_datum(temp);
    if (code_of(p) != NOTE && (temp = lookup_reg_note(p, REG_RETVAL, nullptr))) {
      // Every other insn of the libcall block goes before the loop first.
      rtx fn_address = nullptr, fn_reg = nullptr, fn_address_insn = nullptr;
      for (rtx t = note_datum(temp); t && t != p;) {
        if (code_of(t) == NOTE) {
          t = insn_next(t);
          continue;
        }
        rtx body = insn_pattern(t);
        rtx next = insn_next(t);
        while (next && next != p &&
               ((code_of(next) == INSN && code_of(insn_pattern(next)) == USE) || code_of(next) == NOTE))
          next = insn_next(next);
        rtx n;
        if (next && code_of(next) == CALL_INSN && code_of(body) == SET && code_of(set_dest(body)) == REG &&
            (n = lookup_reg_note(t, REG_EQUAL, nullptr))) {
          fn_reg = set_src(body);
          if (code_of(fn_reg) != REG) fn_reg = set_dest(body);
          fn_address = note_datum(n);
          fn_address_insn = t;
        }
        rtx i1;
        if (code_of(t) == CALL_INSN) {
          // The call may use the register of the address loaded before
          // it: it is loaded again with the address itself.
          if (fn_address && fn_address_insn && rtx_mentioned_in_p(fn_reg, body))
            emit_insn_after(gen_move_insn(fn_reg, copy_rtx(fn_address)), fn_address_insn);
          i1 = motion_hoist_call(loop, t);
        } else {
          i1 = emit_insn_before(body, loop->start);
        }
        if (!first) first = i1;
        if (t == fn_address_insn) fn_address_insn = i1;
        insn_reg_notes(i1) = insn_reg_notes(t);
        insn_reg_notes(t) = nullptr;
        rtx following = insn_next(t);
        delete_insn(t);
        t = following;
      }
      if (!first_new) first_new = first;
    }
    rtx i1;
    if (m->kept_low_mode != VOID) {
      // p clears the register; only the bits above the kept mode are
      // cleared before the loop.
      rtx reg = m->set_dest;
      push_insn_sequence();
      rtx mask = gen_int_for_mode(int32_t(mode_mask(m->kept_low_mode)), mode_of(reg));
      rtx tem = expand_simple_binop(mode_of(reg), AND, reg, mask, reg, 1, METHOD_ANY);
      if (!tem) report_internal_abort("loop.c", 2137, "move_movables");
      if (tem != reg) emit_move_insn(reg, tem);
      rtx sequence = pending_insns_as_sequence();
      pop_insn_sequence();
      i1 = emit_insn_before(sequence, loop->start);
    } else if (code_of(p) == CALL_INSN) {
      i1 = motion_hoist_call(loop, p);
    } else if (count == m->consec && m->move_insn_first) {
      // The first insn's source may vary: its note's value is moved.
      i1 = motion_emit_value_move(loop, m);
    } else {
      i1 = emit_insn_before(insn_pattern(p), loop->start);
    }
    if (!insn_reg_notes(i1)) {
      insn_reg_notes(i1) = insn_reg_notes(p);
      insn_reg_notes(p) = nullptr;
      if ((temp = lookup_reg_note(i1, REG_EQUAL, nullptr)) && !is_loop_invariant(loop, note_datum(temp)))
        remove_note(i1, temp);
    }
    if (!first_new) first_new = i1;
    if (loop_dump_file) std::fprintf(loop_dump_file, " moved to %d", insn_uid(i1));
    if ((temp = lookup_reg_note(i1, REG_RETVAL, nullptr)) && first) {
      note_datum(temp) = first;
      rtx libcall = lookup_reg_note(first, REG_LIBCALL, nullptr);
      if (libcall) note_datum(libcall) = i1;
    }
    delete_insn(p);
    p = motion_step_after_deleted(p);
  }
  return first_new;
}

// Regenerates the movable's value by a move insn before `start`, deleting
// the insns of its group; answers the new insn.
static rtx motion_regenerate(cfg_loop *loop, movable_record *m) {
  rtx p = m->insn;
  for (int count = m->consec; count >= 0 && p; count--) {
    rtx temp;
    if (code_of(p) != NOTE && (temp = lookup_reg_note(p, REG_LIBCALL, nullptr))) p = note_datum(temp);
    if (code_of(p) != NOTE && (temp = lookup_reg_note(p, REG_RETVAL, nullptr))) {
      for (rtx t = note_datum(temp); t && t != p;) t = delete_insn(t);
    }
    delete_insn(p);
    p = motion_step_after_deleted(p);
  }
  rtx i1 = motion_emit_value_move(loop, m);
  if (loop_dump_file) std::fprintf(loop_dump_file, " moved to %d", insn_uid(i1));
  return i1;
}

// Decides for each movable whether it is safe and worthwhile to move and
// moves it.  A movable is safe when it is not done, a conditional one's
// value, dependencies and consecutive sets are now plainly invariant, and
// what it forces has moved.  It is worthwhile when its register was moved
// already, when every movable is to move, when threshold x savings x
// lifetime reaches the insn count (twice that for a register moved before;
// the product is taken in 64 bits, so a large one never wraps into a
// negative), or when it forces a moved movable whose register is set once.
// Each move lowers the threshold by 3.  Every real insn from the first new
// one to `end` is recognised again afterwards.
void move_movables(cfg_loop *loop, movable_list *movables, int threshold, int insn_count) {
  // The registers moved by this call: a set, not an array over every
  // register, so that many small loops stay cheap.
  std::unordered_set<int> already_moved;
  rtx new_start = nullptr;

  for (movable_record *m = movables->head; m; m = m->next) {
    if (loop_dump_file) {
      std::fprintf(loop_dump_file, "Insn %d: regno %d (life %d), ", insn_uid(m->insn), m->regno, int(m->lifetime));
      if (m->consec > 0) std::fprintf(loop_dump_file, "consec %d, ", m->consec);
      if (m->cond) std::fprintf(loop_dump_file, "cond ");
      if (m->global) std::fprintf(loop_dump_file, "global ");
      if (m->done) std::fprintf(loop_dump_file, "done ");
      if (m->move_insn) std::fprintf(loop_dump_file, "move-insn ");
      if (m->matches) std::fprintf(loop_dump_file, "matches %d ", insn_uid(m->matches->insn));
      if (m->forces) std::fprintf(loop_dump_file, "forces %d ", insn_uid(m->forces->insn));
    }
    bool safe = !m->done &&
                (!m->cond || (is_loop_invariant(loop, m->set_src) == 1 &&
                              (!m->dependencies || is_loop_invariant(loop, m->dependencies) == 1) &&
                              (m->consec == 0 ||
                               consecutive_sets_invariant(loop, m->set_dest, m->consec + 1, m->insn) == 1))) &&
                (!m->forces || m->forces->done);
    if (!safe) {
      if (loop_dump_file && !m->matches) std::fprintf(loop_dump_file, "not safe");
      if (loop_dump_file) std::fprintf(loop_dump_file, "\n");
      continue;
    }
    int regno = m->regno;
    loop_register_entry &entry = motion_entry(loop, regno);
    if (loop_dump_file) {
      std::fprintf(loop_dump_file, "savings %d ", int(m->savings));
      if (entry.moved_before) std::fprintf(loop_dump_file, "halved since already moved ");
    }
    int64_t product = int64_t(threshold) * m->savings * m->lifetime;
    int64_t needed = entry.moved_before ? int64_t(insn_count) * 2 : insn_count;
    bool moved = already_moved.count(regno) != 0;
    bool desirable = moved || flag_move_all_movables || product >= needed ||
                     (m->forces && m->forces->done && motion_entry(loop, m->forces->regno).times_set == 1);
    if (!desirable) {
      if (loop_dump_file) std::fprintf(loop_dump_file, "not desirable\n");
      continue;
    }

    if (m->partial && m->matches) {
      movable_record *end = m;
      while (end->matches) end = end->matches;
      rtx r1 = set_dest(insn_single_set(m->insn)), r2 = set_dest(insn_single_set(end->insn));
      rtx i1 = emit_insn_before(gen_move_insn(r1, r2), loop->start);
      insn_reg_notes(i1) = insn_reg_notes(m->insn);
      insn_reg_notes(m->insn) = nullptr;
      shareable_reg_pairs = gen_rtx_fmt_ee(EXPR_LIST, VOID, r1, gen_rtx_fmt_ee(EXPR_LIST, VOID, r2, shareable_reg_pairs));
      delete_insn(m->insn);
      if (!new_start) new_start = i1;
      if (loop_dump_file) std::fprintf(loop_dump_file, " moved to %d", insn_uid(i1));
    } else if (m->move_insn) {
      rtx i1 = motion_regenerate(loop, m);
      if (!new_start) new_start = i1;
      threshold -= 3;
    } else {
      rtx first = motion_copy_group(loop, m);
      if (!new_start) new_start = first;
      threshold -= 3;
    }

    already_moved.insert(regno);
    entry.moved_before = 1;
    if (!m->partial) motion_mark_regs(loop, regno, m->set_dest, 0);
    m->done = 1;
    // The register now lives at least over the whole loop.
    if (reg_info_record *ri = reg_info_of(regno)) {
      if (reg_first_luid(regno) > insn_luid(loop->start)) ri->first_insn_uid = insn_uid(loop->start);
      if (reg_last_luid(regno) < insn_luid(loop->end)) ri->last_pattern_uid = insn_uid(loop->end);
    }
    if (loop_dump_file) std::fprintf(loop_dump_file, "\n");
  }

  if (!new_start) new_start = loop->start;
  for (rtx p = new_start; p && p != loop->end; p = insn_next(p))
    if (code_of(p) == INSN || code_of(p) == JUMP_INSN || code_of(p) == CALL_INSN) insn_icode(p) = -1;
}

// ---------------------------------------------------------------------
// The per-loop driver.

// The first insn of the range whose register information is rescanned
// after insns or registers were made: the insn after the nearest label
// before `start`, or the function's first insn.
static rtx motion_update_start(cfg_loop *loop) {
  rtx p = loop->start;
  while (insn_prev(p) && code_of(insn_prev(p)) != CODE_LABEL) p = insn_prev(p);
  return p;
}

static void motion_rescan(cfg_loop *loop) {
  reg_scan_insn_range(motion_update_start(loop), insn_next(loop->end), regs_scanned_limit);
  regs_scanned_limit = register_count_now();
}

// Whether a jump of the loop is the bottom test of a loop entered at its
// bottom: an unconditional jump to `top` followed by one insn and `end`.
static bool motion_bottom_jump(cfg_loop *loop, rtx p) {
  return code_of(p) == JUMP_INSN && loop->top && jump_label(p) == loop->top && insn_next(p) &&
         insn_next(insn_next(p)) == loop->end && is_unconditional_jump(p);
}

// The per-loop driver.  Finds where the body really begins (a loop whose
// first insn jumps to its exit test is entered at the bottom), surveys
// the loop, builds its register table and walks the body in scan order
// collecting movables: the state `may_skip` says whether the insns from
// here on might not run in every iteration (after a label or a jump, until
// the virtual top at depth 0), `call_seen` whether a call that might not
// return was passed.  The movables are pruned, linked and merged, moved
// unless optimising for size, and the register counts of the ones that
// stayed are put back.  Memory hoisting and strength reduction follow,
// each with the register information rescanned over the loop and the
// block that enters it.  The table and the movables are released at the
// end.
void scan_loop(cfg_loop *loop, int flags) {
  loop_info_record *info = loop->info;
  loop->top = nullptr;
  info->movables = movable_list{};
  movable_list_generation++;
  if (!insn_has_luid(loop->start) || !insn_has_luid(loop->end)) report_internal_abort("loop.c", 620, "scan_loop");

  rtx p = insn_next(loop->start);
  while (p != loop->end && code_of(p) != CODE_LABEL && !insn_p(p) &&
         !(code_of(p) == NOTE && (note_line(p) == NOTE_INSN_LOOP_BEG || note_line(p) == NOTE_INSN_LOOP_END)))
    p = insn_next(p);
  loop->scan_start = p;
  loop->sink = insn_next(loop->end) ? insn_next(loop->end) : emit_note_after(NOTE_INSN_DELETED, loop->end);

  survey_loop_body(loop);
  int threshold = (info->call_present ? 1 : 2) * (1 + allocatable_reg_count);

  if (code_of(p) == JUMP_INSN) {
    rtx set = jump_pc_set(p);
    if (set && code_of(set_src(set)) == LABEL_REF) {
      rtx label = label_ref_label(set_src(set));
      if (label && insn_has_luid(label) && insn_luid(label) >= insn_luid(loop->start) &&
          insn_luid(label) <= insn_luid(loop->end)) {
        loop->top = next_label(loop->scan_start);
        loop->scan_start = label;
      }
    }
  }

  if (!insn_has_luid(loop->scan_start) || code_of(loop->scan_start) != CODE_LABEL) {
    if (loop_dump_file)
      std::fprintf(loop_dump_file, "\nLoop from %d to %d is phony.\n\n", insn_uid(loop->start), insn_uid(loop->end));
    std::free(info->mem_table);
    info->mem_table = nullptr;
    info->mem_count = info->mem_capacity = 0;
    return;
  }

  scan_loop_registers(loop, info->mem_count + 16);
  int first_count = info->reg_table.count;
  int insn_count = loop_insn_count(loop);
  if (loop_dump_file) {
    std::fprintf(loop_dump_file, "\nLoop from %d to %d: %d real insns.\n", insn_uid(loop->start),
                 insn_uid(loop->end), insn_count);
    if (loop->continue_note) std::fprintf(loop_dump_file, "Continue at insn %d.\n", insn_uid(loop->continue_note));
  }

  bool may_skip = false, call_seen = false;
  int depth = 0, in_libcall = 0;
  motion_use_order order;
  motion_chain_blocks blocks;
  for (p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) {
    // Only the last insn of a libcall block is looked at: the block moves
    // as one.
    if (in_libcall && insn_p(p) && lookup_reg_note(p, REG_RETVAL, nullptr)) in_libcall--;
    if (code_of(p) == INSN) {
      // A block of one insn carries both notes: it is its own last insn.
      if (lookup_reg_note(p, REG_LIBCALL, nullptr) && !lookup_reg_note(p, REG_RETVAL, nullptr)) in_libcall++;
      rtx set;
      if (!in_libcall && !insn_deleted_p(p) && (set = insn_single_set(p)) && code_of(set_dest(set)) == REG &&
          reg_number(set_dest(set)) < info->reg_table.count &&
          !motion_entry(loop, reg_number(set_dest(set))).not_optimisable)
        p = motion_consider_insn(loop, p, set, may_skip, call_seen, order, blocks);
    } else if (code_of(p) == CALL_INSN) {
      if (!unchanging_flag(p)) call_seen = true;
    } else if (code_of(p) == CODE_LABEL || code_of(p) == JUMP_INSN) {
      if (!motion_bottom_jump(loop, p)) may_skip = true;
    } else if (code_of(p) == NOTE) {
      if (note_line(p) == NOTE_INSN_LOOP_VTOP && depth == 0) {
        may_skip = call_seen = false;
      } else if (note_line(p) == NOTE_INSN_LOOP_BEG) {
        depth++;
      } else if (note_line(p) == NOTE_INSN_LOOP_END) {
        depth--;
      }
    }
  }

  drop_subsumed_movables(&info->movables);
  link_forcing_movables(&info->movables);
  merge_matching_movables(&info->movables);

  if (!opt_size) {
    int registers = register_count_now();
    move_movables(loop, &info->movables, threshold, insn_count);
    if (register_count_now() > registers) {
      scan_loop_registers(loop, 0);
      motion_rescan(loop);
    }
  }

  for (int regno : std::vector<int>(motion_pool.touched_list)) {
    loop_register_entry &e = motion_pool.entries[regno];
    if (e.set_in_loop < 0) e.set_in_loop = e.times_set;
  }

  int registers = register_count_now();
  load_mems(loop);
  if (register_count_now() > registers) scan_loop_registers(loop, 0);
  motion_rescan(loop);

  if (flag_strength_reduce) {
    rtx update_end = insn_next(loop->end);
    if (update_end && code_of(update_end) == CODE_LABEL) label_uses(update_end)++;
    reduce_loop_strength(loop, flags);
    motion_rescan(loop);
    if (update_end && code_of(update_end) == CODE_LABEL && --label_uses(update_end) == 0) delete_insn(update_end);
  }

  free_movable_list(&info->movables);
  motion_release_table(loop, motion_update_start(loop), first_count);
  std::free(info->mem_table);
  info->mem_table = nullptr;
  info->mem_count = info->mem_capacity = 0;
}

// =========================================================================
// Memory hoisting, copy propagation and jump conditions.
//
// Memory hoisting, copy propagation and jump conditions.
//
// Before load_mems runs, the survey has filled the loop's mem table and its
// list of stored memory, invariant code motion has run and the loop
// register table is current.  load_mems leaves each memory location it
// hoists in a new pseudo register for the duration of the loop: loaded
// before the loop start, stored back after a new label right after the
// loop end when the loop writes it, and the copies between that register
// and the loop's own registers propagated.  Any doubt (aliasing, traps, a
// jump to an unknown place, a replacement that is not recognised) leaves
// the memory where it is.
//
// The jump conditions are shared with branch prediction, if-conversion and
// global CSE: a comparison whose operands are what was really compared.
// =========================================================================

// ---------------------------------------------------------------------
// Jump conditions.

namespace {

struct mem_set_of_search {
  rtx reg;
  rtx found;  // the SET or CLOBBER that stores into the register
};

void mem_set_of_store(rtx dest, rtx setter, void *data) {
  auto *s = static_cast<mem_set_of_search *>(data);
  if (rtx_equal_p(dest, s->reg) || (code_of(dest) != MEM && reg_overlap_mentioned_p(s->reg, dest)))
    s->found = setter;
}

// The SET or CLOBBER of the insn's pattern that stores into reg, or null.
rtx mem_set_of(rtx reg, rtx insn) {
  mem_set_of_search s{reg, nullptr};
  walk_pattern_stores(insn_pattern(insn), mem_set_of_store, &s);
  return s.found;
}

bool mem_same_reg_p(rtx a, rtx b) {
  return a && b && (a == b || (code_of(a) == REG && code_of(b) == REG && reg_number(a) == reg_number(b)));
}

bool mem_one_bit_int_mode_p(machine_mode mode) {
  return mode_class_of(mode) == MODE_INT && mode_bitsize(mode) == 1;
}

bool mem_cc_class_agrees(machine_mode a, machine_mode b) {
  return a == VOID || b == VOID || ((mode_class_of(a) == MODE_CC) == (mode_class_of(b) == MODE_CC));
}

}  // namespace

// The comparison a conditional jump really makes.  While the condition
// tests a register against zero, the insns before the jump are searched
// for the one that set the register from a comparison or a compare, and
// the condition becomes that comparison; a constant goes second, and
// inclusive comparisons with a constant become strict ones where the
// constant does not overflow.  earliest (when not null) receives the
// earliest insn the answer depends on; want_reg, when given, is a register
// whose comparison is wanted as it stands.
rtx canonicalize_jump_condition(rtx insn, rtx condition, int reverse, rtx *earliest, rtx want_reg) {
  rtx earliest_local;
  if (!earliest) earliest = &earliest_local;
  if (!condition || rtx_class_of(condition) != '<') return nullptr;
  rtx_code code = code_of(condition);
  if (reverse) code = comparison_code_reversed(condition, insn);
  if (code == UNKNOWN) return nullptr;
  rtx op0 = rtx_op(condition, 0), op1 = rtx_op(condition, 1);
  *earliest = insn;
  rtx prev = insn;

  while (rtx_class(code) == '<' && op1 == mode_constants[0][mode_of(op0)] && !mem_same_reg_p(op0, want_reg)) {
    if (code_of(op0) == COMPARE) {
      op1 = rtx_op(op0, 1);
      op0 = rtx_op(op0, 0);
      continue;
    }
    if (code_of(op0) != REG) break;
    prev = prev_nonnote_insn(prev);
    if (!prev || code_of(prev) != INSN || lookup_reg_note(prev, REG_INC, nullptr)) break;

    rtx set = mem_set_of(op0, prev);
    if (set && (code_of(set) != SET || !rtx_equal_p(set_dest(set), op0))) break;
    rtx x = nullptr;
    bool reverse_code = false;
    if (set) {
      machine_mode mode = mode_of(op0), inner_mode = mode_of(set_dest(set));
      rtx src = set_src(set);
      bool comparison = rtx_class_of(src) == '<';
      bool agree = mem_cc_class_agrees(mode, inner_mode);
      if (agree && (code_of(src) == COMPARE ||
                    (comparison && (code == NE || (code == LT && mem_one_bit_int_mode_p(inner_mode))))))
        x = src;
      else if (agree && comparison && (code == EQ || (code == GE && mem_one_bit_int_mode_p(inner_mode)))) {
        x = src;
        reverse_code = true;
      } else {
        break;
      }
    } else if (insn_sets_reg_p(op0, prev)) {
      break;  // changed, but not by a plain set
    }
    if (x) {
      if (rtx_class_of(x) == '<') code = code_of(x);
      if (reverse_code) {
        code = comparison_code_reversed(x, prev);
        if (code == UNKNOWN) return nullptr;
      }
      op0 = rtx_op(x, 0);
      op1 = rtx_op(x, 1);
      *earliest = prev;
    }
  }

  if (constant_p(op0)) {
    code = swap_condition(code);
    std::swap(op0, op1);
  }
  if (mode_class_of(mode_of(op0)) == MODE_CC) return nullptr;

  machine_mode mode = mode_of(op0);
  if (code_of(op1) == CONST_INT && mode != VOID && mode_bitsize(mode) <= 32) {
    uint32_t c = uint32_t(int_value(op1));
    uint32_t mask = mode_mask(mode);
    uint32_t sign = uint32_t(1) << (mode_bitsize(mode) - 1);
    switch (code) {
      case GE:
        if ((c & mask) != sign) code = GT, op1 = gen_int_for_mode(int32_t(c - 1), mode);
        break;
      case LE:
        if (c != mask >> 1) code = LT, op1 = gen_int_for_mode(int32_t(c + 1), mode);
        break;
      case GEU:
        if (c != 0) code = GTU, op1 = gen_int_for_mode(int32_t(c - 1), mode);
        break;
      case LEU:
        if (c < mask) code = LTU, op1 = gen_int_for_mode(int32_t(c + 1), mode);
        break;
      default:
        break;
    }
  }
  return gen_rtx_fmt_ee(code, VOID, op0, op1);
}

// The condition under which a conditional jump jumps.
rtx get_jump_condition(rtx jump, rtx *earliest) {
  if (!jump || code_of(jump) != JUMP_INSN || !is_conditional_jump(jump)) return nullptr;
  rtx src = set_src(jump_pc_set(jump));
  rtx else_arm = rtx_op(src, 2);
  int reverse = code_of(else_arm) == LABEL_REF && label_ref_label(else_arm) == jump_label(jump);
  return canonicalize_jump_condition(jump, rtx_op(src, 0), reverse, earliest, nullptr);
}

// The jump's condition with an invariant operand second when only one is.
rtx loop_jump_condition(cfg_loop *loop, rtx jump) {
  rtx comparison = get_jump_condition(jump, nullptr);
  if (!comparison || !is_loop_invariant(loop, rtx_op(comparison, 0)) || is_loop_invariant(loop, rtx_op(comparison, 1)))
    return comparison;
  return gen_rtx_fmt_ee(swap_condition(code_of(comparison)), VOID, rtx_op(comparison, 1), rtx_op(comparison, 0));
}

// ---------------------------------------------------------------------
// Memory hoisting and copy propagation.
//
// What must hold: the loop is valid, its scan start is a label, its
// survey (mem table, stored memory) and register table are current and
// alias analysis is open.  Registers made here are numbered from the
// count at entry; their uses are all inside the loop, before it (the
// load) or right after it (the store).

namespace {

// Calls fn on the location of every operand of x and of its operands, outer
// first, not entering CONST_DOUBLE (its slot chains the constant pool).
template <typename Fn>
void mem_walk_locations(rtx *location, Fn &fn) {
  rtx x = *location;
  if (!x) return;
  if (!fn(location)) return;
  x = *location;
  if (!x || code_of(x) == CONST_DOUBLE) return;
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      mem_walk_locations(&rtx_op(x, i), fn);
    } else if (format[i] == 'E') {
      rtvec v = rtx_vec(x, i);
      for (int j = 0; v && j < rtvec_len(v); j++) mem_walk_locations(&rtvec_elt(v, j), fn);
    }
  }
}

// Whether a subexpression of x equals mem.
bool mem_mentions_mem_p(rtx mem, rtx x) {
  bool found = false;
  auto fn = [&](rtx *loc) {
    if (found) return false;
    if (code_of(*loc) == MEM && rtx_equal_p(*loc, mem)) {
      found = true;
      return false;
    }
    return true;
  };
  if (x) mem_walk_locations(&x, fn);
  return found;
}

// Queues the replacement of every mem equal to mem in the insn's pattern
// and its REG_EQUAL notes by reg (a note's value holds in the register as
// well as in the memory, which the loop no longer updates).
void mem_queue_replacements(rtx insn, rtx mem, rtx reg) {
  // A note's change is queued without an insn: it needs no recognition.
  auto replace_in = [&](rtx *where, rtx object) {
    auto fn = [&](rtx *loc) {
      rtx x = *loc;
      if (code_of(x) == CONST_DOUBLE) return false;
      if (code_of(x) == MEM && rtx_equal_p(x, mem)) {
        validate_change(object, loc, reg, true);
        return false;
      }
      return true;
    };
    mem_walk_locations(where, fn);
  };
  replace_in(&insn_pattern(insn), insn);
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_EQUAL) replace_in(&note_datum(note), nullptr);
}

// Drops the REG_EQUIV notes that mention mem: an equivalence that holds
// throughout the function no longer holds for memory the loop leaves in a
// register, nor for a register set in more than one place.
void mem_drop_equiv_notes(rtx insn, rtx mem) {
  for (rtx note = insn_reg_notes(insn), next; note; note = next) {
    next = note_next(note);
    if (note_kind(note) == REG_EQUIV && (!mem || mem_mentions_mem_p(mem, note_datum(note)))) remove_note(insn, note);
  }
}

bool mem_loop_reg_set_once(cfg_loop *loop, int regno) {
  return loop_reg(loop, regno).times_set == 1;
}

// The bottom test of a loop entered at its bottom: an unconditional jump to
// top followed by one insn and the loop end.
bool mem_bottom_jump_p(cfg_loop *loop, rtx insn) {
  return loop->top && jump_label(insn) == loop->top && insn_next(insn) && insn_next(insn_next(insn)) == loop->end &&
         is_unconditional_jump(insn);
}

// Whether the loop may be scanned and the memory it uses kept in registers:
// false when a jump leaves it for somewhere other than the end label.
// may_skip is set when some insn may not run in every iteration.
bool mem_loop_exits_known(cfg_loop *loop, rtx end_label, bool *may_skip) {
  bool next_may_skip = false;
  *may_skip = false;
  int start_luid = insn_luid(loop->start), end_luid = insn_luid(loop->end);
  for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) {
    if (code_of(p) == CODE_LABEL) {
      *may_skip = true;
    } else if (code_of(p) == JUMP_INSN && !mem_bottom_jump_p(loop, p)) {
      rtx label = jump_label(p);
      if (!label) return false;
      if (label != end_label &&
          (!insn_has_luid(label) || insn_luid(label) < start_luid || insn_luid(label) > end_luid))
        return false;
      if (!is_conditional_jump(p))
        *may_skip = true;
      else
        next_may_skip = true;
    } else if (next_may_skip) {
      *may_skip = true;
    }
  }
  return true;
}

// The checks of one mem table entry before it is replaced.
bool mem_entry_hoistable(cfg_loop *loop, int index, bool may_skip, bool *written) {
  loop_info_record *info = loop->info;
  rtx mem = info->mem_table[index].mem;
  *written = false;
  if (!info->mem_table[index].hoistable) return false;
  if (volatile_flag(mem) || is_loop_invariant(loop, mem_address(mem)) != 1) return false;
  // An address that changes a register (a push) names other memory each
  // time.
  if (rtx_has_side_effects_p(mem_address(mem))) return false;
  for (rtx list = info->stored_mems; list; list = note_next(list)) {
    rtx stored = note_datum(list);
    if (rtx_equal_p(mem, stored))
      *written = true;
    else if (mem_read_after_write_p(stored, VOID, mem, rtx_varies_p))
      return false;
  }
  if (flag_float_store && *written && mode_class_of(mode_of(mem)) == MODE_FLOAT) return false;
  if (*written)
    for (int j = 0; j < info->mem_count; j++)
      if (j != index && mem_read_after_write_p(mem, VOID, info->mem_table[j].mem, rtx_varies_p)) return false;
  if (may_skip && may_trap_p(mem)) return false;
  return true;
}

// A register that copies a hoisted memory location, and the first insn
// (in scan order) that makes the copy.
struct mem_copy {
  int regno;
  rtx insn;
};

void mem_add_copy(std::vector<mem_copy> &copies, int regno, rtx insn) {
  auto at = std::lower_bound(copies.begin(), copies.end(), regno,
                             [](const mem_copy &c, int r) { return c.regno < r; });
  if (at == copies.end() || at->regno != regno) copies.insert(at, mem_copy{regno, insn});
}

// An insn of the loop that mentions a mem table entry (in its pattern, its
// REG_EQUAL or REG_EQUIV notes or, for a call, its usage), and whether a
// label or a jump comes before it in scan order.
struct mem_use {
  rtx insn;
  bool may_skip;
};

// The insns of the loop that mention each mem table entry, in scan order:
// one walk over the loop instead of one per entry.  The sets of insns that
// mention an entry only shrink while the entries are hoisted (a hoisted
// entry's occurrences become registers, copies become registers, insns are
// deleted), and labels and jumps are neither made nor deleted, so each
// entry's walk over its own uses sees what a walk over the whole loop
// would.
std::vector<std::vector<mem_use>> mem_index_uses(cfg_loop *loop) {
  loop_info_record *info = loop->info;
  std::vector<std::pair<uint64_t, int>> keys;
  keys.reserve(info->mem_count);
  for (int i = 0; i < info->mem_count; i++) keys.push_back({loop_rtx_hash(info->mem_table[i].mem), i});
  std::sort(keys.begin(), keys.end());
  std::vector<std::vector<mem_use>> uses(info->mem_count);
  std::vector<rtx> last(info->mem_count, nullptr);
  bool may_skip = false;
  rtx insn = nullptr;
  auto fn = [&](rtx *loc) {
    rtx x = *loc;
    if (code_of(x) == CONST_DOUBLE) return false;
    if (code_of(x) == MEM) {
      uint64_t h = loop_rtx_hash(x);
      auto range = std::equal_range(keys.begin(), keys.end(), std::pair<uint64_t, int>{h, -1},
                                    [](const std::pair<uint64_t, int> &a, const std::pair<uint64_t, int> &b) {
                                      return a.first < b.first;
                                    });
      for (auto k = range.first; k != range.second; ++k)
        if (last[k->second] != insn && rtx_equal_p(x, info->mem_table[k->second].mem)) {
          last[k->second] = insn;
          uses[k->second].push_back(mem_use{insn, may_skip});
        }
    }
    return true;
  };
  for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) {
    if (insn_p(p)) {
      insn = p;
      mem_walk_locations(&insn_pattern(p), fn);
      for (rtx note = insn_reg_notes(p); note; note = note_next(note))
        if (note_kind(note) == REG_EQUAL || note_kind(note) == REG_EQUIV) mem_walk_locations(&note_datum(note), fn);
      if (code_of(p) == CALL_INSN && call_usage(p)) mem_walk_locations(&call_usage(p), fn);
    }
    if (code_of(p) == CODE_LABEL || code_of(p) == JUMP_INSN) may_skip = true;
  }
  return uses;
}

// Replaces mem by reg throughout the loop in one change group, noting the
// registers that are copies of it (loaded from it or stored into it, in
// insns that run in every iteration).  False, with nothing changed, when a
// call names the memory in its usage or a replacement is not recognised.
bool mem_replace_in_loop(cfg_loop *loop, const std::vector<mem_use> &uses, rtx mem, rtx reg, int entry_regs,
                         std::vector<mem_copy> &load_copies, std::vector<mem_copy> &store_copies) {
  for (const mem_use &u : uses) {
    rtx p = u.insn;
    if (insn_deleted_p(p)) continue;
    rtx set = insn_single_set(p);
    if (set && !u.may_skip) {
      rtx dest = set_dest(set), src = set_src(set);
      if (code_of(dest) == REG && !hard_regno_p(reg_number(dest)) && reg_number(dest) < entry_regs &&
          mem_loop_reg_set_once(loop, reg_number(dest)) && rtx_equal_p(src, mem))
        mem_add_copy(load_copies, reg_number(dest), p);
      if (code_of(src) == REG && !hard_regno_p(reg_number(src)) && reg_number(src) < entry_regs &&
          mem_loop_reg_set_once(loop, reg_number(src)) && rtx_equal_p(dest, mem))
        mem_add_copy(store_copies, reg_number(src), p);
    }
    if (code_of(p) == CALL_INSN && mem_mentions_mem_p(mem, call_usage(p))) {
      cancel_pending_changes(0);
      return false;
    }
    mem_queue_replacements(p, mem, reg);
  }
  if (!apply_pending_changes()) return false;
  for (const mem_use &u : uses)
    if (!insn_deleted_p(u.insn)) mem_drop_equiv_notes(u.insn, mem);
  return true;
}

// The value of mem at loop entry, from the value tables of the block
// before the loop: *note receives what the load's REG_EQUAL note should
// say (or null).
rtx mem_entry_value(rtx mem, rtx *note) {
  *note = nullptr;
  cselib_value *v = cselib_value_lookup(mem, mode_of(mem), false);
  if (!v) return mem;
  rtx constant = nullptr, reg = nullptr;
  for (cselib_location *l = v->locations; l; l = l->next) {
    if (constant_p(l->loc))
      constant = l->loc;
    else if (code_of(l->loc) == REG && !hard_regno_p(reg_number(l->loc)))
      reg = l->loc;
  }
  if (constant && reg) {
    if (rtx_cost_estimate(constant, SET) <= rtx_cost_estimate(reg, SET)) return copy_rtx(constant);
    *note = copy_rtx(constant);
    return copy_rtx(reg);
  }
  if (constant) {
    *note = copy_rtx(constant);
    return copy_rtx(constant);
  }
  if (reg) return copy_rtx(reg);
  return mem;
}

}  // namespace

namespace {

// Where copy propagation's walks would go, so that each walk visits only
// the insns that mention its register: every insn's position in scan
// order, the labels' positions, the insns that mention each register (in
// their patterns or their REG_EQUAL and REG_EQUIV notes), and the insns
// that store the current replacement register.  Mentions of the
// registers that existed when the index was made only go away while the
// memory is hoisted (they become new registers), labels are not made or
// deleted and no insn is made inside the loop, so the lists hold every
// insn that a walk over the loop would find doing something.
struct mem_prop_index {
  bool valid = true;
  std::unordered_map<int, std::pair<int, rtx>> at;  // uid -> position, insn
  std::vector<int> label_positions;
  std::unordered_map<int, std::vector<std::pair<int, rtx>>> mentions;
  int replacement_regno = -1;
  std::vector<std::pair<int, rtx>> replacement_stores;  // by position
};

void mem_build_prop_index(cfg_loop *loop, mem_prop_index &index);
void mem_note_replacement_store(mem_prop_index *index, rtx insn);
void mem_copy_prop(cfg_loop *loop, rtx replacement, int regno, rtx init_hint, mem_prop_index *index);
bool mem_swap_then_propagate(cfg_loop *loop, rtx replacement, int regno, rtx copy_hint, mem_prop_index *index);

}  // namespace

// Keeps the loop's memory with invariant addresses in registers.
//
// The loop must not be left for anywhere but the label after it; each
// hoistable entry of the mem table (not volatile, invariant address, no
// aliasing store, no aliasing reference when written, no trap where it
// may be skipped) is replaced by a new pseudo throughout the loop in one
// change group.  The pseudo is loaded before the loop start from what
// the memory holds at entry (a constant or a register when the block
// before the loop shows one, else the memory) and, when the loop writes
// the memory, stored back after a new label emitted right after the loop
// end; the loop's jumps to the old end label go to the new one.  Copies
// of the pseudo into the loop's registers are then propagated.
void load_mems(cfg_loop *loop) {
  loop_info_record *info = loop->info;
  if (!info || info->mem_count == 0) return;
  rtx end_label = next_nonnote_insn(loop->end);
  if (end_label && code_of(end_label) != CODE_LABEL) end_label = nullptr;
  int entry_regs = pseudo_reg_limit();

  bool may_skip;
  if (!mem_loop_exits_known(loop, end_label, &may_skip)) return;

  // The block that enters the loop, for the values the memory holds there.
  rtx block_head = loop->start;
  // The value tables and the indexes are made when the first entry passes
  // its checks, before anything is emitted.
  bool started = false;
  std::vector<std::vector<mem_use>> uses;
  mem_prop_index prop_index;
  std::unordered_set<int> preheader_uids;  // the block's insns and the loads put there

  rtx label = nullptr;
  std::vector<mem_copy> load_copies, store_copies;
  for (int i = 0; i < info->mem_count; i++) {
    loop_mem_entry &entry = info->mem_table[i];
    bool written;
    if (!mem_entry_hoistable(loop, i, may_skip, &written)) {
      entry.hoistable = 0;
      continue;
    }
    if (!started) {
      started = true;
      while (insn_prev(block_head) && code_of(block_head) != CODE_LABEL) block_head = insn_prev(block_head);
      cselib_start();
      for (rtx p = block_head; p != loop->start; p = insn_next(p)) {
        preheader_uids.insert(insn_uid(p));
        if (insn_p(p) || code_of(p) == CODE_LABEL) cselib_scan_insn(p);
      }
      uses = mem_index_uses(loop);
      mem_build_prop_index(loop, prop_index);
    }
    rtx mem = entry.mem;
    rtx reg = gen_reg_rtx(mode_of(mem));
    mark_user_reg(reg);
    entry.reg = reg;
    load_copies.clear();
    store_copies.clear();
    if (!mem_replace_in_loop(loop, uses[i], mem, reg, entry_regs, load_copies, store_copies)) {
      entry.hoistable = 0;
      continue;
    }

    rtx note = nullptr;
    rtx best = mem_entry_value(mem, &note);
    // The move may be several insns; the last one, right before the loop
    // start, sets reg.
    rtx before_load = insn_prev(loop->start);
    rtx load = emit_in_preheader(loop, gen_move_insn(reg, best)) ? insn_prev(loop->start) : nullptr;
    if (load) {
      // A register read by the load whose last use was in the block before
      // the loop now lives until the load.
      if (code_of(best) == REG)
        if (reg_info_record *ri = reg_info_of(reg_number(best))) {
          if (preheader_uids.count(ri->last_pattern_uid)) ri->last_pattern_uid = insn_uid(load);
          if (preheader_uids.count(ri->last_mention_uid)) ri->last_mention_uid = insn_uid(load);
        }
      for (rtx p = before_load ? insn_next(before_load) : chain_first_insn(); p && p != loop->start; p = insn_next(p))
        preheader_uids.insert(insn_uid(p));
    }
    if (load && note) {
      rtx set = insn_single_set(load);
      if (set && set_dest(set) == reg) set_unique_reg_note(load, REG_EQUAL, note);
    }

    if (written) {
      if (!label) {
        label = new_code_label();
        emit_label_after(label, loop->end);
      }
      loop_emit_after(loop, label, gen_move_insn(copy_rtx(mem), reg));
    }

    if (loop_dump_file) {
      std::fprintf(loop_dump_file, "Hoisted regno %d %s from ", reg_number(reg), written ? "r/w" : "r/o");
      dump_insn_sequence(loop_dump_file, mem);
      std::fputc('\n', loop_dump_file);
    }

    prop_index.replacement_stores.clear();
    prop_index.replacement_regno = reg_number(reg);
    for (const mem_use &u : uses[i])
      if (!insn_deleted_p(u.insn)) mem_note_replacement_store(&prop_index, u.insn);
    for (const mem_copy &c : load_copies) mem_copy_prop(loop, reg, c.regno, c.insn, &prop_index);
    bool swapped = false;
    for (const mem_copy &c : store_copies)
      swapped |= mem_swap_then_propagate(loop, reg, c.regno, swapped ? nullptr : c.insn, &prop_index);
  }

  if (label && end_label) {
    // Only jumps transfer control; a label's address taken elsewhere keeps
    // its meaning.
    for (rtx p = loop->start; p && p != loop->end; p = insn_next(p)) {
      if (code_of(p) != JUMP_INSN) continue;
      auto fn = [&](rtx *loc) {
        rtx x = *loc;
        if (code_of(x) == LABEL_REF && label_ref_label(x) == end_label) {
          label_ref_label(x) = label;
          label_uses(label)++;
          label_uses(end_label)--;
        }
        return code_of(x) != CONST_DOUBLE;
      };
      mem_walk_locations(&insn_pattern(p), fn);
      if (jump_label(p) == end_label) jump_label(p) = label;
    }
  }
  if (started) cselib_stop();
}

namespace {

struct mem_store_search {
  int regno;
  bool seen;
};

void mem_note_reg_stored(rtx dest, rtx, void *data) {
  auto *s = static_cast<mem_store_search *>(data);
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG && reg_number(dest) == s->regno) s->seen = true;
}

// Queues the replacement of register regno by replacement in the insn's
// pattern and its REG_EQUAL and REG_EQUIV notes; false when the register
// appears there in another mode (nothing can then be said of its uses).
bool mem_queue_reg_replacements(rtx insn, int regno, rtx replacement) {
  bool ok = true;
  auto fn = [&](rtx *loc, rtx object) {
    rtx x = *loc;
    if (code_of(x) == CONST_DOUBLE) return false;
    if (code_of(x) == REG && reg_number(x) == regno) {
      if (mode_of(x) != mode_of(replacement))
        ok = false;
      else
        validate_change(object, loc, replacement, true);
      return false;
    }
    return true;
  };
  auto in_pattern = [&](rtx *loc) { return fn(loc, insn); };
  mem_walk_locations(&insn_pattern(insn), in_pattern);
  auto in_note = [&](rtx *loc) { return fn(loc, nullptr); };
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_EQUAL || note_kind(note) == REG_EQUIV) mem_walk_locations(&note_datum(note), in_note);
  return ok;
}

}  // namespace

namespace {

// The end of a copy propagation: the changes applied, the dump, and the
// initialising insn deleted when every use of the register was replaced.
void mem_finish_copy_prop(int regno, rtx init_insn, bool store_is_first, bool replaced_last,
                          bool replaced_last_mention) {
  if (!apply_pending_changes()) return;
  if (loop_dump_file) std::fprintf(loop_dump_file, "  Replaced reg %d", regno);
  // Registers made by the loop optimiser have no reliable life
  // information: their initialisation stays.
  if (store_is_first && replaced_last && replaced_last_mention && regno < regs_before_loop) {
    rtx first = init_insn;
    if (rtx retval = lookup_reg_note(init_insn, REG_RETVAL, nullptr)) first = note_datum(retval);
    for (rtx p = first;;) {
      rtx next = insn_next(p);
      if (loop_dump_file) std::fprintf(loop_dump_file, ", deleting init_insn (%d)", insn_uid(p));
      delete_insn(p);
      if (p == init_insn || !next) break;
      p = next;
    }
  }
  if (loop_dump_file) std::fputs(".\n", loop_dump_file);
}

bool mem_stores_regno(rtx insn, int regno) {
  mem_store_search s{regno, false};
  walk_pattern_stores(insn_pattern(insn), mem_note_reg_stored, &s);
  return s.seen;
}

void mem_build_prop_index(cfg_loop *loop, mem_prop_index &index) {
  int position = 0;
  rtx insn = nullptr;
  auto fn = [&](rtx *loc) {
    rtx x = *loc;
    if (code_of(x) == CONST_DOUBLE) return false;
    if (code_of(x) == REG) {
      std::vector<std::pair<int, rtx>> &list = index.mentions[reg_number(x)];
      if (list.empty() || list.back().second != insn) list.push_back({position, insn});
      return false;
    }
    return true;
  };
  for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) {
    ++position;
    index.at[insn_uid(p)] = {position, p};
    if (code_of(p) == CODE_LABEL) index.label_positions.push_back(position);
    if (!insn_p(p)) continue;
    insn = p;
    mem_walk_locations(&insn_pattern(p), fn);
    for (rtx note = insn_reg_notes(p); note; note = note_next(note))
      if (note_kind(note) == REG_EQUAL || note_kind(note) == REG_EQUIV) mem_walk_locations(&note_datum(note), fn);
  }
}

// Records that the insn may store the replacement register.
void mem_note_replacement_store(mem_prop_index *index, rtx insn) {
  if (!index || !index->valid || !mem_stores_regno(insn, index->replacement_regno)) return;
  auto found = index->at.find(insn_uid(insn));
  if (found == index->at.end() || found->second.second != insn) {
    index->valid = false;
    return;
  }
  std::pair<int, rtx> entry = found->second;
  auto at = std::lower_bound(index->replacement_stores.begin(), index->replacement_stores.end(), entry,
                             [](const std::pair<int, rtx> &a, const std::pair<int, rtx> &b) { return a.first < b.first; });
  if (at == index->replacement_stores.end() || at->second != insn) index->replacement_stores.insert(at, entry);
}

// The position of the insn of that uid in the index, when it is there and
// not deleted; else -1.
int mem_indexed_position(const mem_prop_index &index, int uid) {
  auto found = index.at.find(uid);
  if (found == index.at.end() || insn_deleted_p(found->second.second)) return -1;
  return found->second.first;
}

// The walk of mem_copy_prop over the insns from init_insn up to the next
// label or the first insn that stores replacement, visiting only the
// insns where it can do anything.
void mem_copy_prop_indexed(rtx replacement, int regno, rtx init_insn, int init_position, mem_prop_index &index) {
  const reg_info_record *ri = reg_info_of(regno);
  bool store_is_first = ri && ri->first_insn_uid == insn_uid(init_insn);

  auto label = std::upper_bound(index.label_positions.begin(), index.label_positions.end(), init_position);
  int limit = label == index.label_positions.end() ? INT_MAX : *label - 1;
  rtx stop_insn = nullptr;
  for (const std::pair<int, rtx> &st : index.replacement_stores) {
    if (st.first <= init_position) continue;
    if (st.first > limit) break;
    if (insn_deleted_p(st.second) || !mem_stores_regno(st.second, reg_number(replacement))) continue;
    stop_insn = st.second;
    limit = st.first;
    break;
  }

  bool ok = true, stop_seen = false;
  auto visit = [&](rtx insn) {
    rtx set = insn_single_set(insn);
    if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == regno)
      report_internal_abort("loop.c", 9101, "try_copy_prop");
    if (!mem_queue_reg_replacements(insn, regno, replacement)) ok = false;
  };
  static const std::vector<std::pair<int, rtx>> none;
  auto list_at = index.mentions.find(regno);
  const std::vector<std::pair<int, rtx>> &list = list_at == index.mentions.end() ? none : list_at->second;
  auto from = std::upper_bound(list.begin(), list.end(), std::pair<int, rtx>{init_position, nullptr},
                               [](const std::pair<int, rtx> &a, const std::pair<int, rtx> &b) { return a.first < b.first; });
  for (auto m = from; m != list.end() && m->first <= limit && ok; ++m) {
    if (insn_deleted_p(m->second) || !insn_p(m->second)) continue;
    visit(m->second);
    if (m->second == stop_insn) stop_seen = true;
  }
  if (ok && stop_insn && !stop_seen) visit(stop_insn);
  if (!ok) {
    cancel_pending_changes(0);
    return;
  }
  if (stop_insn) {
    // The note may now speak of the new value of replacement.
    rtx note = lookup_reg_note(stop_insn, REG_EQUAL, nullptr);
    if (note && reg_overlap_mentioned_p(replacement, note_datum(note))) remove_note(stop_insn, note);
  }
  auto visited = [&](int uid) {
    int p = ri ? mem_indexed_position(index, uid) : -1;
    return p > init_position && p <= limit;
  };
  bool replaced_last = ri && visited(ri->last_pattern_uid);
  bool replaced_last_mention = ri && visited(ri->last_mention_uid);
  mem_finish_copy_prop(regno, init_insn, store_is_first, replaced_last, replaced_last_mention);
}

// try_copy_prop.  init_hint, when not null and still the loop's set of
// regno, is where the walk starts: the register is set once in the loop,
// so the walk from the scan start would find that insn first.  With an
// index, the walk visits only the insns that mention regno.
void mem_copy_prop(cfg_loop *loop, rtx replacement, int regno, rtx init_hint, mem_prop_index *index) {
  rtx start = next_scanned_insn(loop, loop->scan_start);
  if (init_hint && !insn_deleted_p(init_hint)) {
    rtx set = insn_single_set(init_hint);
    if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == regno) {
      start = init_hint;
      int position = index && index->valid ? mem_indexed_position(*index, insn_uid(init_hint)) : -1;
      if (position >= 0 && index->replacement_regno == reg_number(replacement)) {
        mem_copy_prop_indexed(replacement, regno, init_hint, position, *index);
        return;
      }
    }
  }
  rtx init_insn = nullptr;
  bool replaced_last = false, replaced_last_mention = false, store_is_first = false, ok = true;
  const reg_info_record *ri = reg_info_of(regno);
  for (rtx insn = start; insn; insn = next_scanned_insn(loop, insn)) {
    if (code_of(insn) == CODE_LABEL && init_insn) break;
    if (!insn_p(insn)) continue;
    rtx set = insn_single_set(insn);
    if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == regno) {
      if (init_insn) report_internal_abort("loop.c", 9101, "try_copy_prop");
      init_insn = insn;
      if (ri && ri->first_insn_uid == insn_uid(insn)) store_is_first = true;
    }
    if (init_insn && insn != init_insn) {
      if (!mem_queue_reg_replacements(insn, regno, replacement)) {
        ok = false;
        break;
      }
      if (ri && ri->last_pattern_uid == insn_uid(insn)) replaced_last = true;
      if (ri && ri->last_mention_uid == insn_uid(insn)) replaced_last_mention = true;
      if (mem_stores_regno(insn, reg_number(replacement))) {
        // The note may now speak of the new value of replacement.
        rtx note = lookup_reg_note(insn, REG_EQUAL, nullptr);
        if (note && reg_overlap_mentioned_p(replacement, note_datum(note))) remove_note(insn, note);
        break;
      }
    }
  }
  if (!init_insn) report_internal_abort("loop.c", 9125, "try_copy_prop");
  if (!ok) {
    cancel_pending_changes(0);
    return;
  }
  mem_finish_copy_prop(regno, init_insn, store_is_first, replaced_last, replaced_last_mention);
}

bool mem_copies_into(rtx insn, int new_regno, int regno, rtx *set) {
  if (!insn_p(insn) || insn_deleted_p(insn)) return false;
  rtx s = insn_single_set(insn);
  if (!s || code_of(set_dest(s)) != REG || reg_number(set_dest(s)) != new_regno || code_of(set_src(s)) != REG ||
      reg_number(set_src(s)) != regno)
    return false;
  *set = s;
  return true;
}

// swap_set_then_propagate; true when the sets were swapped.  copy_hint,
// when not null and still a copy of regno into replacement, is the first
// such copy in scan order (the caller knows when no other can come
// before it).
bool mem_swap_then_propagate(cfg_loop *loop, rtx replacement, int regno, rtx copy_hint, mem_prop_index *index) {
  int new_regno = reg_number(replacement);
  rtx insn = nullptr, set = nullptr;
  if (copy_hint && mem_copies_into(copy_hint, new_regno, regno, &set)) {
    insn = copy_hint;
  } else {
    for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p))
      if (mem_copies_into(p, new_regno, regno, &set)) {
        insn = p;
        break;
      }
  }
  if (!insn) return false;
  rtx prev = insn_prev(insn);
  if (!prev || !insn_p(prev)) return false;
  rtx prev_set = insn_single_set(prev);
  if (!prev_set || code_of(set_dest(prev_set)) != REG || reg_number(set_dest(prev_set)) != regno) return false;
  if (mode_of(set_dest(prev_set)) != mode_of(replacement)) return false;

  validate_change(prev, &set_dest(prev_set), replacement, true);
  validate_change(insn, &set_dest(set), set_src(set), true);
  validate_change(insn, &set_src(set), replacement, true);
  if (!apply_pending_changes()) return false;
  // prev no longer sets regno, and replacement is set in several places.
  mem_drop_equiv_notes(prev, nullptr);
  mem_drop_equiv_notes(insn, nullptr);
  if (loop_dump_file)
    std::fprintf(loop_dump_file, "  Swapped set of reg %d at %d with reg %d at %d.\n", regno, insn_uid(insn), new_regno,
                 insn_uid(prev));
  if (reg_info_record *ri = reg_info_of(regno))
    if (ri->first_insn_uid == insn_uid(prev)) ri->first_insn_uid = insn_uid(insn);
  // prev now stores replacement.
  mem_note_replacement_store(index, prev);
  mem_copy_prop(loop, replacement, regno, insn, index);
  return true;
}

}  // namespace

// Replaces register regno, a copy of replacement set once in the loop, by
// replacement after its initialising insn, up to the next label or the
// first insn that stores into replacement; when that replaced every use of
// the register, the initialising insn goes.
void try_copy_prop(cfg_loop *loop, rtx replacement, int regno) {
  mem_copy_prop(loop, replacement, regno, nullptr, nullptr);
}

// For register regno stored into replacement right after the insn that
// sets it, makes that insn set replacement and the copy go the other way,
// then propagates replacement into the uses of regno.
void swap_set_then_propagate(cfg_loop *loop, rtx replacement, int regno) {
  mem_swap_then_propagate(loop, replacement, regno, nullptr, nullptr);
}

// =========================================================================
// Induction variables and giv recognition.
//
// Induction variables of one loop: the basic ones (bivs: pseudos the loop
// only steps by invariant amounts) and the general ones (givs: values
// biv x m + a with invariant m and a, in a register or as an address),
// with their initial values, derive limits, final values, the checks of
// givs that depend on an extension of a biv, the dumps, and the
// recogniser that brings an expression to the canonical giv form.
//
// Everything here runs inside strength reduction, after invariant motion:
// the iv table of the loop's info record has one entry per register below
// regs_before_loop, and every insn of the loop that existed when the pass
// began has a luid.
// =========================================================================

// ---------------------------------------------------------------------
// Accessors of the iv table.  Registers beyond the table (made by the
// pass, or a loop whose table was never allocated) are "not a biv".

static reg_iv_entry *iv_table_entry(cfg_loop *loop, int regno) {
  if (!loop || !loop->info || regno < 0) return nullptr;
  loop_iv_table &t = loop->info->iv_table;
  if (!t.entries || regno >= t.count) return nullptr;
  return &t.entries[regno];
}

int reg_iv_kind(cfg_loop *loop, int regno) {
  reg_iv_entry *e = iv_table_entry(loop, regno);
  return e ? e->kind : IV_NOT_BASIC;
}

biv_class_record *reg_biv_class(cfg_loop *loop, int regno) {
  reg_iv_entry *e = iv_table_entry(loop, regno);
  return e && e->kind == IV_BASIC ? static_cast<biv_class_record *>(e->info) : nullptr;
}

induction_record *reg_giv_info(cfg_loop *loop, int regno) {
  reg_iv_entry *e = iv_table_entry(loop, regno);
  return e && e->kind == IV_GENERAL ? static_cast<induction_record *>(e->info) : nullptr;
}

// Classes and records are plain and cleared, from the ordinary heap
// (released with std::free, one by one).
static induction_record *iv_new_record() {
  return static_cast<induction_record *>(xcalloc(1, sizeof(induction_record)));
}

static void iv_set_kind(cfg_loop *loop, int regno, int kind, void *info) {
  if (reg_iv_entry *e = iv_table_entry(loop, regno)) {
    e->kind = kind;
    e->info = info;
  }
}

// ---------------------------------------------------------------------
// Small helpers over insns and register information; they change nothing.

static bool iv_real_insn_p(rtx insn) {
  rtx_code c = code_of(insn);
  return c == INSN || c == JUMP_INSN || c == CALL_INSN;
}

// The insn before x, skipping notes other than a loop-begin note.
static rtx iv_prev_skipping_notes(rtx x) {
  rtx insn = insn_prev(x);
  while (insn && code_of(insn) == NOTE && note_line(insn) != NOTE_INSN_LOOP_BEG) insn = insn_prev(insn);
  return insn;
}

static rtx iv_reg_note_value(rtx insn, reg_note_kind kind) {
  rtx note = lookup_reg_note(insn, kind, nullptr);
  return note ? note_datum(note) : nullptr;
}

// The luid of the register's last pattern use, and its first use uid.
static int iv_reg_last_uid(int regno) {
  const reg_info_record *r = reg_info_of(regno);
  return r ? r->last_pattern_uid : 0;
}
static int iv_reg_first_uid(int regno) {
  const reg_info_record *r = reg_info_of(regno);
  return r ? r->first_insn_uid : 0;
}

static void iv_print_simple(FILE *file, rtx x) { print_insns_simple(file, x); }

// ---------------------------------------------------------------------
// The walk over the loop's insns in scan order.
//
// Before the walk: the loop's scan start, top, start, end, continue note
// and exit labels are set.  It leaves every insn visited once, in scan
// order, with whether it may not run on every iteration and whether it
// may run several times in one.
//
// Whether an insn past a label may run several times in one iteration
// depends on the jumps after the label; those answers are computed once
// per walk, backwards over the scan order, so that a loop of many labels
// costs its length rather than its length times its labels.  A jump
// whose target is unknown or has no position counts as one that leads
// back.

namespace {
struct iv_walk_state {
  // For each label of the scan: whether a later jump may lead back to it.
  std::unordered_map<int, bool> label_reentered;
};
}  // namespace

static iv_walk_state *iv_current_walk;

static void iv_compute_label_reentry(cfg_loop *loop, iv_walk_state &state) {
  std::vector<rtx> order;
  for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) order.push_back(p);
  // The scan from a label runs to the scan start (wrapping from end to
  // top), or to end when there is no top; that is the rest of `order`.
  bool unconditional_seen = false;  // a jump that is not a return nor conditional
  bool unknown_seen = false;        // a conditional jump of unknown or positionless target
  int lowest_target = INT32_MAX;    // lowest luid of a conditional jump's target
  for (size_t i = order.size(); i-- > 0;) {
    rtx p = order[i];
    if (code_of(p) == CODE_LABEL) {
      bool back;
      if (unconditional_seen || unknown_seen)
        back = true;
      else if (!insn_has_luid(p))
        back = lowest_target != INT32_MAX;
      else
        back = lowest_target <= insn_luid(p);
      state.label_reentered[insn_uid(p)] = back;
    }
    if (code_of(p) == JUMP_INSN && code_of(insn_pattern(p)) != RETURN) {
      if (!is_conditional_jump(p)) {
        unconditional_seen = true;
      } else {
        rtx target = jump_label(p);
        if (!target || code_of(target) != CODE_LABEL || !insn_has_luid(target))
          unknown_seen = true;
        else if (target != loop->scan_start && insn_luid(target) < lowest_target)
          lowest_target = insn_luid(target);
      }
    }
  }
}

void walk_loop_insns(cfg_loop *loop, loop_insn_callback callback) {
  iv_walk_state state;
  iv_walk_state *outer_walk = iv_current_walk;
  iv_current_walk = &state;
  iv_compute_label_reentry(loop, state);

  int not_every_iteration = 0, maybe_multiple = 0, past_latch = 0, depth = 0;
  // Entered at the exit test: gotos in the body may lead back to it.
  rtx before_scan = loop->scan_start ? prev_nonnote_insn(loop->scan_start) : nullptr;
  if (before_scan != prev_nonnote_insn(loop->start)) maybe_multiple = jump_back_after_insn(loop, loop->scan_start);

  // The last label before end: past it no other label can make an insn
  // conditional again.
  rtx last_label = nullptr;
  for (rtx q = insn_prev(loop->end); q && q != loop->start; q = insn_prev(q))
    if (code_of(q) == CODE_LABEL) {
      last_label = q;
      break;
    }

  for (rtx p = next_scanned_insn(loop, loop->scan_start); p; p = next_scanned_insn(loop, p)) {
    p = callback(loop, p, not_every_iteration, maybe_multiple);
    if (!p) break;
    if (code_of(p) == CODE_LABEL) {
      auto it = state.label_reentered.find(insn_uid(p));
      maybe_multiple = it == state.label_reentered.end() ? 1 : it->second;
    }
    if (code_of(p) == JUMP_INSN) {
      rtx label = jump_label(p);
      bool bottom_test = label && label == loop->top &&
                         ((insn_next(p) && insn_next(insn_next(p)) == loop->end && is_unconditional_jump(p)) ||
                          (insn_next(p) == loop->end && is_conditional_jump(p)));
      if (!bottom_test) {
        bool exit = false;
        for (rtx ref = loop->exit_labels; label && ref; ref = loop_exit_label_next(ref))
          if (label_ref_label(ref) == label) {
            exit = true;
            break;
          }
        if (!exit) not_every_iteration = 1;
      }
    } else if (code_of(p) == NOTE) {
      int kind = note_line(p);
      if ((kind == NOTE_INSN_LOOP_VTOP || kind == NOTE_INSN_LOOP_CONT) && depth == 0)
        not_every_iteration = 0;
      else if (kind == NOTE_INSN_LOOP_BEG)
        depth++;
      else if (kind == NOTE_INSN_LOOP_END)
        depth--;
    }
    if (code_of(p) == JUMP_INSN && jump_label(p) && jump_label(p) == insn_next(loop->start)) past_latch = 1;
    if (not_every_iteration && !past_latch && code_of(p) == CODE_LABEL && p == last_label &&
        (!loop->continue_note || insn_precedes_in_loop(p, loop->continue_note)))
      not_every_iteration = 0;
  }
  iv_current_walk = outer_walk;
}

// Whether a jump later in the current walk may lead back to this label.
static bool iv_label_reentered(rtx label) {
  if (!iv_current_walk) return true;
  auto it = iv_current_walk->label_reentered.find(insn_uid(label));
  return it == iv_current_walk->label_reentered.end() || it->second;
}

// ---------------------------------------------------------------------
// Dumps: the records as they stand, to the given stream (standard error
// for the debugging entries); nothing is changed.

void dump_biv_increment(const induction_record *v, FILE *file, int verbose) {
  if (!v || !file) return;
  std::fprintf(file, "Biv %d: insn %d", reg_number(v->dest_reg), insn_uid(v->insn));
  std::fputs(" const ", file);
  iv_print_simple(file, v->add_val);
  if (verbose && v->final_value) {
    std::fputs("\n final ", file);
    iv_print_simple(file, v->final_value);
  }
  std::fputc('\n', file);
}

void loop_giv_dump(const induction_record *v, FILE *file, int verbose) {
  if (!v || !file) return;
  if (v->giv_kind == 1)
    std::fprintf(file, "Giv %d: insn %d", reg_number(v->dest_reg), insn_uid(v->insn));
  else
    std::fprintf(file, "Dest address: insn %d", insn_uid(v->insn));
  std::fprintf(file, " src reg %d benefit %d", reg_number(v->src_reg), v->benefit);
  std::fprintf(file, " lifetime %d", v->lifetime);
  if (v->replaceable) std::fputs(" replaceable", file);
  if (v->no_const_addval) std::fputs(" ncav", file);
  if (v->ext_dependent) {
    switch (code_of(v->ext_dependent)) {
      case SIGN_EXTEND:
        std::fputs(" ext se", file);
        break;
      case ZERO_EXTEND:
        std::fputs(" ext ze", file);
        break;
      case TRUNCATE:
        std::fputs(" ext tr", file);
        break;
      default:
        report_internal_abort("loop.c", 5101, "loop_giv_dump");
    }
  }
  std::fputs("\n mult ", file);
  iv_print_simple(file, v->mult_val);
  std::fputs("\n add  ", file);
  iv_print_simple(file, v->add_val);
  if (verbose && v->final_value) {
    std::fputs("\n final ", file);
    iv_print_simple(file, v->final_value);
  }
  std::fputc('\n', file);
}

void dump_iv_class(const biv_class_record *bl, FILE *file) {
  if (!bl || !file) return;
  std::fprintf(file, "IV class for reg %d, benefit %d\n", bl->regno, bl->total_benefit);
  std::fprintf(file, " Init insn %d", bl->init_insn ? insn_uid(bl->init_insn) : 0);
  if (bl->initial_value) {
    std::fputs(", init val: ", file);
    iv_print_simple(file, bl->initial_value);
  }
  if (bl->initial_test) {
    std::fputs(", init test: ", file);
    iv_print_simple(file, bl->initial_test);
  }
  std::fputc('\n', file);
  if (bl->final_value) {
    std::fputs(" Final val: ", file);
    iv_print_simple(file, bl->final_value);
    std::fputc('\n', file);
  }
  if (rtx incr = biv_class_total_increment(bl)) {
    std::fputs(" Total increment: ", file);
    iv_print_simple(file, incr);
    std::fputc('\n', file);
  }
  int i = 0;
  for (induction_record *v = bl->increments; v; v = v->next_iv, i++) {
    std::fprintf(file, " Inc%d: insn %d, incr: ", i, insn_uid(v->insn));
    iv_print_simple(file, v->add_val);
    std::fputc('\n', file);
  }
  i = 0;
  for (induction_record *v = bl->givs; v; v = v->next_iv, i++) {
    std::fprintf(file, " Giv%d: insn %d, benefit %d, ", i, insn_uid(v->insn), v->benefit);
    iv_print_simple(file, v->giv_kind == 1 ? insn_single_set(v->insn) : v->mem);
    std::fputc('\n', file);
  }
}

void dump_loop_iv_classes(cfg_loop *loop, FILE *file) {
  if (!loop || !file || !loop->info) return;
  int count = 0;
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) count++;
  std::fprintf(file, "Loop %d: %d IV classes\n", loop->number, count);
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) {
    dump_iv_class(bl, file);
    std::fputc('\n', file);
  }
}

void debug_dump_iv_classes(cfg_loop *loop) { dump_loop_iv_classes(loop, stderr); }
void debug_dump_iv_class(const biv_class_record *bl) { dump_iv_class(bl, stderr); }
void debug_dump_biv(const induction_record *v) { dump_biv_increment(v, stderr, 1); }
void debug_dump_giv(const induction_record *v) { loop_giv_dump(v, stderr, 1); }

// ---------------------------------------------------------------------
// Basic induction variables.
//
// Before: the register table of the loop is current (times_set counts
// every set in the loop) and the iv table is allocated, all kinds
// unknown.  After find_basic_ivs the class list holds one class per biv,
// each biv's kind is basic, and every register seen set otherwise is
// "not a biv".

// Whether x, the source of a set of `reg` in `insn` (examined in `mode`),
// steps the biv: fills the amount, the multiplier (one for an addition,
// zero for a set to an invariant) and where the amount sits.
static bool iv_match_biv_increment(cfg_loop *loop, rtx x, machine_mode mode, rtx reg, rtx insn, rtx *inc_val,
                                   rtx *mult_val, rtx **location) {
  *location = nullptr;
  switch (code_of(x)) {
    case PLUS: {
      rtx *argp;
      if (rtx_equal_p(rtx_op(x, 0), reg))
        argp = &rtx_op(x, 1);
      else if (rtx_equal_p(rtx_op(x, 1), reg))
        argp = &rtx_op(x, 0);
      else
        return false;
      rtx arg = *argp;
      if (is_loop_invariant(loop, arg) != 1) return false;
      // A conversion that would need insns is refused.
      if (mode_of(x) != mode_of(reg) && code_of(arg) != CONST_INT) return false;
      rtx amount = mode_of(x) == mode_of(reg) ? arg : convert_rtx_between_modes(mode_of(reg), mode_of(x), arg, 0);
      if (!amount) return false;
      *inc_val = amount;
      *mult_val = const_int_1;
      *location = argp;
      return true;
    }
    case SUBREG:
      return iv_match_biv_increment(loop, subreg_inner(x), mode_of(subreg_inner(x)), reg, insn, inc_val, mult_val,
                                    location);
    case SIGN_EXTEND:
      return iv_match_biv_increment(loop, rtx_op(x, 0), mode_of(rtx_op(x, 0)), reg, insn, inc_val, mult_val,
                                    location);
    case ASHIFTRT: {
      rtx prev = iv_prev_skipping_notes(insn);
      rtx set = prev && insn_p(prev) ? insn_single_set(prev) : nullptr;
      if (!rtx_equal_p(reg, rtx_op(x, 0)) && set && set_dest(set) == rtx_op(x, 0) &&
          code_of(rtx_op(x, 1)) == CONST_INT && int_value(rtx_op(x, 1)) >= 0 && code_of(set_src(set)) == ASHIFT &&
          rtx_op(set_src(set), 1) == rtx_op(x, 1))
        return iv_match_biv_increment(loop, rtx_op(set_src(set), 0), mode_of(rtx_op(x, 0)), reg, prev, inc_val,
                                      mult_val, location);
      return false;
    }
    case REG: {
      // A copy repeats a previous value: look at the set that made it,
      // without leaving the straight line before the insn.
      if (rtx_equal_p(reg, x)) return false;
      for (rtx p = insn;;) {
        p = iv_prev_skipping_notes(p);
        if (!p || !insn_p(p)) break;
        rtx set = insn_single_set(p);
        if (!set) break;
        rtx dest = set_dest(set);
        if (dest == x || (code_of(dest) == SUBREG && mode_size(mode_of(dest)) <= 4 &&
                          mode_class_of(mode_of(dest)) == MODE_INT && subreg_inner(dest) == x)) {
          // The biv must not change between that set and this copy, or
          // the copy would not add what the set added.
          if (reg_set_between_p(reg, p, insn)) break;
          machine_mode m = mode_of(set_src(set)) == VOID ? mode_of(x) : mode_of(set_src(set));
          return iv_match_biv_increment(loop, set_src(set), m, reg, p, inc_val, mult_val, location);
        }
        while (code_of(dest) == SIGN_EXTRACT || code_of(dest) == ZERO_EXTRACT || code_of(dest) == SUBREG ||
               code_of(dest) == STRICT_LOW_PART)
          dest = rtx_op(dest, 0);
        if (dest == x) break;
      }
      if (is_loop_invariant(loop, x) != 1) return false;
      [[fallthrough]];
    }
    case CONST_INT:
    case SYMBOL_REF:
    case CONST: {
      // A set to an invariant is a step only in an innermost loop:
      // otherwise an inner loop's biv could pass for the outer loop's.
      if (loop->inner_loop_count != 1 || mode_class_of(mode) != mode_class_of(mode_of(reg)) ||
          mode_class_of(mode) == MODE_CC)
        return false;
      rtx amount = x;
      if (mode_of(x) != mode_of(reg)) {
        if (code_of(x) != CONST_INT) return false;
        amount = convert_rtx_between_modes(mode_of(reg), mode, x, 0);
        if (!amount) return false;
      }
      *inc_val = amount;
      *mult_val = const_int_0;
      return true;
    }
    case MEM:
      if (is_loop_invariant(loop, x) != 1) return false;
      if (loop->inner_loop_count != 1 || mode_class_of(mode) != mode_class_of(mode_of(reg)) ||
          mode_class_of(mode) == MODE_CC || mode_of(x) != mode_of(reg))
        return false;
      *inc_val = x;
      *mult_val = const_int_0;
      return true;
    default:
      return false;
  }
}

static void iv_add_biv_increment(cfg_loop *loop, induction_record *v, rtx insn, rtx reg, rtx inc_val, rtx mult_val,
                                 rtx *location, int not_every_iteration, int maybe_multiple) {
  *v = induction_record{};
  v->insn = insn;
  v->src_reg = reg;
  v->dest_reg = reg;
  v->mult_val = mult_val;
  v->add_val = inc_val;
  v->ext_dependent = nullptr;
  v->location = location;
  v->mode = mode_of(reg);
  v->always_computable = !not_every_iteration;
  v->always_executed = !not_every_iteration;
  v->maybe_multiple = maybe_multiple != 0;
  loop_iv_table &t = loop->info->iv_table;
  biv_class_record *bl = reg_biv_class(loop, reg_number(reg));
  if (!bl) {
    bl = static_cast<biv_class_record *>(xcalloc(1, sizeof(biv_class_record)));
    bl->regno = reg_number(reg);
    bl->initial_value = reg;
    bl->next = t.class_list;
    t.class_list = bl;
  }
  iv_set_kind(loop, reg_number(reg), IV_BASIC, bl);
  v->next_iv = bl->increments;
  bl->increments = v;
  bl->biv_count++;
  if (mult_val == const_int_1) bl->incremented = 1;
  if (loop_dump_file) dump_biv_increment(v, loop_dump_file, 0);
}

static rtx iv_scan_insn_for_biv(cfg_loop *loop, rtx p, int not_every_iteration, int maybe_multiple) {
  if (code_of(p) != INSN) return p;
  rtx set = insn_single_set(p);
  if (!set || code_of(set_dest(set)) != REG) return p;
  rtx reg = set_dest(set);
  int regno = reg_number(reg);
  if (hard_regno_p(regno) || regno >= regs_before_loop || reg_iv_kind(loop, regno) == IV_NOT_BASIC) return p;
  rtx inc_val = nullptr, mult_val = nullptr, *location = nullptr;
  if (iv_match_biv_increment(loop, set_src(set), mode_of(set_src(set)), reg, p, &inc_val, &mult_val, &location)) {
    iv_add_biv_increment(loop, iv_new_record(), p, reg, inc_val, mult_val, location, not_every_iteration,
                         maybe_multiple);
  } else {
    iv_set_kind(loop, regno, IV_NOT_BASIC, nullptr);
  }
  return p;
}

static void iv_free_class(biv_class_record *bl) {
  for (induction_record *v = bl->increments, *next; v; v = next) {
    next = v->next_iv;
    std::free(v);
  }
  for (induction_record *v = bl->givs, *next; v; v = next) {
    next = v->next_iv;
    std::free(v);
  }
  std::free(bl);
}

void free_loop_iv_classes(cfg_loop *loop) {
  if (!loop || !loop->info) return;
  loop_iv_table &t = loop->info->iv_table;
  for (biv_class_record *bl = t.class_list, *next; bl; bl = next) {
    next = bl->next;
    iv_free_class(bl);
  }
  t.class_list = nullptr;
}

void find_basic_ivs(cfg_loop *loop) {
  loop_iv_table &t = loop->info->iv_table;
  t.class_list = nullptr;
  walk_loop_insns(loop, iv_scan_insn_for_biv);
  biv_class_record **link = &t.class_list;
  while (biv_class_record *bl = *link) {
    int times_set = loop_reg(loop, bl->regno).times_set;
    const char *why = nullptr;
    if (reg_iv_kind(loop, bl->regno) != IV_BASIC)
      why = "not induction variable";
    else if (!bl->incremented)
      why = "never incremented";
    // A saturated count cannot vouch that every set was seen.
    else if (times_set != bl->biv_count || times_set >= 127)
      why = "count error";
    if (why) {
      if (loop_dump_file) std::fprintf(loop_dump_file, "Biv %d: discarded, %s\n", bl->regno, why);
      iv_set_kind(loop, bl->regno, IV_NOT_BASIC, nullptr);
      *link = bl->next;
      iv_free_class(bl);
    } else {
      if (loop_dump_file) std::fprintf(loop_dump_file, "Biv %d: verified\n", bl->regno);
      link = &bl->next;
    }
  }
}

// ---------------------------------------------------------------------
// Initial values of the bivs.
//
// Before: the classes are verified.  After: each class's init_insn and
// init_set name the last set before the loop (or the jump around the
// loop whose NE test implies the value), and initial_value is the value
// at loop entry when it is a constant or an unchanged pseudo.

static bool iv_valid_initial_value(rtx x, rtx insn, rtx loop_start) {
  if (constant_p(x)) return true;
  if (code_of(x) != REG || hard_regno_p(reg_number(x)) || reg_number(x) >= regs_before_loop) return false;
  return !reg_set_between_p(x, insn, loop_start);
}

namespace {
struct iv_initial_scan {
  cfg_loop *loop;
  rtx insn;
};
}  // namespace

static void iv_record_initial_store(rtx dest, rtx setter, void *data) {
  auto *scan = static_cast<iv_initial_scan *>(data);
  rtx reg = dest;
  while (code_of(reg) == SUBREG || code_of(reg) == STRICT_LOW_PART || code_of(reg) == ZERO_EXTRACT ||
         code_of(reg) == SIGN_EXTRACT)
    reg = rtx_op(reg, 0);
  if (code_of(reg) != REG) return;
  biv_class_record *bl = reg_biv_class(scan->loop, reg_number(reg));
  if (!bl || bl->init_insn) return;
  // Any store counts as the last one, a partial store or a clobber too:
  // check_biv_initial_values takes a value only from a plain SET of the
  // whole register.
  bl->init_insn = scan->insn;
  bl->init_set = setter;
}

void find_biv_initial_values(cfg_loop *loop) {
  rtx after_loop = next_real_insn(loop->end);
  for (rtx p = loop->start; p && code_of(p) != CODE_LABEL; p = insn_prev(p)) {
    if (!insn_p(p)) continue;
    iv_initial_scan scan{loop, p};
    walk_pattern_stores(insn_pattern(p), iv_record_initial_store, &scan);
    if (code_of(p) != JUMP_INSN || !jump_label(p) || code_of(jump_label(p)) != CODE_LABEL ||
        next_real_insn(jump_label(p)) != after_loop)
      continue;
    rtx test = loop_jump_condition(loop, p);
    if (!test || code_of(rtx_op(test, 0)) != REG || reg_number(rtx_op(test, 0)) >= regs_before_loop) continue;
    biv_class_record *bl = reg_biv_class(loop, reg_number(rtx_op(test, 0)));
    if (!bl || bl->init_insn || !iv_valid_initial_value(rtx_op(test, 1), p, loop->start)) continue;
    if (code_of(test) == NE) {
      bl->init_insn = p;
      bl->init_set = gen_rtx_fmt_ee(SET, VOID, rtx_op(test, 0), rtx_op(test, 1));
    } else {
      bl->initial_test = test;
    }
  }
}

void check_biv_initial_values(cfg_loop *loop) {
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) {
    if (!bl->init_insn) continue;
    rtx reg = regno_reg_rtx(bl->regno);
    rtx set = bl->init_set;
    // Only a SET of the whole register gives a value; the notes of the
    // insn describe it only when that SET is the insn's one set.
    bool whole = set && code_of(set) == SET && reg && code_of(set_dest(set)) == REG &&
                 reg_number(set_dest(set)) == bl->regno && mode_of(set_dest(set)) == mode_of(reg);
    rtx src = nullptr;
    if (whole) {
      if (code_of(bl->init_insn) == INSN && insn_single_set(bl->init_insn) == set) {
        rtx v = iv_reg_note_value(bl->init_insn, REG_EQUAL);
        if (!v || !constant_p(v)) v = iv_reg_note_value(bl->init_insn, REG_EQUIV);
        if (v && constant_p(v)) src = v;
      }
      if (!src) src = set_src(set);
    }
    if (loop_dump_file)
      std::fprintf(loop_dump_file, "Biv %d: initialized at insn %d: initial value ", bl->regno,
                   insn_uid(bl->init_insn));
    if (src && (mode_of(src) == mode_of(reg) || mode_of(src) == VOID) &&
        iv_valid_initial_value(src, bl->init_insn, loop->start)) {
      bl->initial_value = src;
      if (loop_dump_file) {
        iv_print_simple(loop_dump_file, src);
        std::fputc('\n', loop_dump_file);
      }
    } else if (loop_dump_file) {
      std::fputs("is complex\n", loop_dump_file);
    }
  }
}

// ---------------------------------------------------------------------
// Whether the register's last use follows insn in its block.
//
// While find_general_ivs or check_giv_final_values runs, the insns of the
// loop do not change, so the end of each block met is remembered: many
// givs of one long block then cost the block's length once.

namespace {
struct iv_block_memo {
  // insn uid -> the number of the straight run (up to a label or jump)
  // that a walk found it in.
  std::unordered_map<int, int> run_of;
  int next_run = 0;
};
}  // namespace

static iv_block_memo *iv_current_memo;

static int iv_last_use_walk(int last_uid, rtx insn) {
  for (rtx n = insn; n && code_of(n) != CODE_LABEL && code_of(n) != JUMP_INSN; n = insn_next(n))
    if (insn_uid(n) == last_uid) return 1;
  return 0;
}

int last_use_in_same_block(rtx reg, rtx insn) {
  int last_uid = iv_reg_last_uid(reg_number(reg));
  if (!last_uid) return 0;
  if (!iv_current_memo || code_of(insn) == CODE_LABEL || code_of(insn) == JUMP_INSN || !insn_has_luid(insn))
    return iv_last_use_walk(last_uid, insn);
  auto &run_of = iv_current_memo->run_of;
  int run;
  auto it = run_of.find(insn_uid(insn));
  if (it != run_of.end()) {
    run = it->second;
  } else {
    // Walk to the end of the run or to an insn of a run walked before.
    std::vector<int> visited;
    run = -1;
    for (rtx n = insn; n && code_of(n) != CODE_LABEL && code_of(n) != JUMP_INSN; n = insn_next(n)) {
      auto known = run_of.find(insn_uid(n));
      if (known != run_of.end()) {
        run = known->second;
        break;
      }
      visited.push_back(insn_uid(n));
    }
    if (run < 0) run = iv_current_memo->next_run++;
    for (int uid : visited) run_of[uid] = run;
  }
  // The last use must lie in the same run, at or after insn.
  auto last = run_of.find(last_uid);
  if (last == run_of.end() || last->second != run) return 0;
  if (last_uid == insn_uid(insn)) return 1;
  if (last_uid >= luid_map_size) return iv_last_use_walk(last_uid, insn);
  return uid_to_luid[last_uid] >= insn_luid(insn) ? 1 : 0;
}

// ---------------------------------------------------------------------
// General induction variables.
//
// Before: the bivs are verified and have their initial values.  After
// find_general_ivs every giv of the loop is recorded in its biv's class
// (register givs also in the iv table), with its derive limits.

// Whether a jump leads back across some update of the biv.  Each answer
// costs a walk over the loop, so while the loop's insns stay as they are
// (during find_general_ivs and check_giv_final_values) it is kept per
// class.
static std::unordered_map<const biv_class_record *, bool> *iv_jump_back_cache;

static bool iv_jump_back_across_update(cfg_loop *loop, biv_class_record *bl) {
  if (iv_jump_back_cache) {
    auto it = iv_jump_back_cache->find(bl);
    if (it != iv_jump_back_cache->end()) return it->second;
  }
  bool found = false;
  for (induction_record *b = bl->increments; b && !found; b = b->next_iv)
    if (jump_back_after_insn(loop, b->insn)) found = true;
  if (iv_jump_back_cache) (*iv_jump_back_cache)[bl] = found;
  return found;
}

void record_giv(cfg_loop *loop, induction_record *v, rtx insn, rtx src_reg, rtx dest_reg, rtx mult_val,
                rtx add_val, rtx ext_val, int benefit, int kind, int not_every_iteration, int maybe_multiple,
                rtx *location) {
  // Constant parts are folded, but a multiplication stays one.
  if (add_val && !constant_p(add_val) && code_of(add_val) != REG) {
    rtx temp = simplify_by_rtx_class(shallow_copy_rtx(add_val));
    if (temp && !(code_of(add_val) == MULT && code_of(temp) == ASHIFT)) add_val = temp;
  }
  *v = induction_record{};
  v->insn = insn;
  v->src_reg = src_reg;
  v->giv_kind = kind;
  v->dest_reg = dest_reg;
  v->mult_val = mult_val;
  v->add_val = add_val;
  v->ext_dependent = ext_val;
  v->benefit = benefit;
  v->location = location;
  v->maybe_multiple = maybe_multiple != 0;
  v->always_computable = kind == 0 ? 1 : !not_every_iteration;
  v->always_executed = !not_every_iteration;
  if (kind == 0) {
    v->mode = mode_of(*location);
    v->lifetime = 1;
  } else {
    rtx set = insn_single_set(insn);
    v->mode = mode_of(set_dest(set));
    int regno = reg_number(dest_reg);
    v->lifetime = reg_last_luid(regno) - reg_first_luid(regno);
    // A dead store: not worth reducing, and no obstacle to eliminating
    // the biv.
    if (v->lifetime == 0) v->ignore = 1;
    iv_set_kind(loop, regno, IV_GENERAL, v);
  }
  biv_class_record *bl = reg_biv_class(loop, reg_number(src_reg));
  if (!bl) report_internal_abort("loop.c", 5102, "record_giv");
  v->next_iv = bl->givs;
  bl->givs = v;
  if (kind == 1) bl->dest_giv_count++;
  bl->total_benefit += benefit;

  if (kind == 0) {
    v->replaceable = 1;
  } else {
    int regno = reg_number(dest_reg);
    bool last_before_end = insn_has_luid(loop->end) && reg_last_luid(regno) < insn_luid(loop->end);
    if (iv_reg_first_uid(regno) == insn_uid(insn) && last_before_end &&
        (!not_every_iteration || last_use_in_same_block(dest_reg, insn))) {
      // No update of the biv may lie within the giv's life, nor may a
      // jump lead back across one.
      v->replaceable = 1;
      int first = reg_first_luid(regno), last = reg_last_luid(regno);
      for (induction_record *b = bl->increments; b; b = b->next_iv)
        if (!insn_has_luid(b->insn) || (insn_luid(b->insn) >= first && insn_luid(b->insn) <= last)) {
          v->replaceable = 0;
          v->not_replaceable = 1;
          break;
        }
      if (v->replaceable && iv_jump_back_across_update(loop, bl)) {
        v->replaceable = 0;
        v->not_replaceable = 1;
      }
    }
  }

  v->no_const_addval = 1;
  if (add_val != const_int_0 && constant_p(add_val)) v->no_const_addval = 0;
  if (code_of(add_val) == PLUS) {
    rtx tem = add_val;
    for (;;) {
      if (code_of(rtx_op(tem, 0)) == PLUS)
        tem = rtx_op(tem, 0);
      else if (code_of(rtx_op(tem, 1)) == PLUS)
        tem = rtx_op(tem, 1);
      else
        break;
    }
    if (constant_p(rtx_op(tem, 1))) v->no_const_addval = 0;
  }
  if (loop_dump_file) loop_giv_dump(v, loop_dump_file, 0);
}

// The sets of D after insn that together with the first form one giv:
// answers the summed benefit (0 when they do not) and the group's last
// insn.
static int iv_match_consecutive_giv_sets(cfg_loop *loop, int first_benefit, rtx p, rtx src_reg, rtx dest_reg,
                                         rtx *add_val, rtx *mult_val, rtx *ext_val, rtx *last_insn) {
  int regno = reg_number(dest_reg);
  if (reg_iv_kind(loop, regno) != IV_UNKNOWN) return 0;
  induction_record temp{};
  temp.src_reg = src_reg;
  temp.mult_val = *mult_val;
  temp.add_val = *add_val;
  temp.benefit = first_benefit;
  temp.ext_dependent = *ext_val;
  iv_set_kind(loop, regno, IV_GENERAL, &temp);
  int count = loop_reg(loop, regno).times_set - 1;
  bool ok = count >= 0 && count < 126;
  while (ok && count > 0) {
    p = insn_next(p);
    if (!p || p == loop->end) {
      ok = false;
      break;
    }
    rtx_code code = code_of(p);
    if (code == INSN)
      if (rtx libcall = iv_reg_note_value(p, REG_LIBCALL)) p = libcall;
    rtx set = code == INSN ? insn_single_set(p) : nullptr;
    rtx src = nullptr;
    int benefit = 0;
    rtx ext = nullptr;
    bool matched = false;
    if (set && set_dest(set) == dest_reg) {
      if (general_induction_var(loop, set_src(set), &src, add_val, mult_val, &ext, 0, &benefit, VOID))
        matched = true;
      else if (rtx eq = iv_reg_note_value(p, REG_EQUAL))
        matched = general_induction_var(loop, eq, &src, add_val, mult_val, &ext, 0, &benefit, VOID);
      matched = matched && src == temp.src_reg;
    }
    if (matched) {
      if (lookup_reg_note(p, REG_RETVAL, nullptr)) benefit += libcall_benefit(p);
      count--;
      temp.mult_val = *mult_val;
      temp.add_val = *add_val;
      temp.ext_dependent = *ext_val = ext;
      temp.benefit += benefit;
    } else if (code != NOTE) {
      // Sets of other registers to constants may come in between.
      if (set && constant_p(set_src(set)) && !reg_overlap_mentioned_p(dest_reg, set_dest(set))) continue;
      ok = false;
    }
  }
  iv_set_kind(loop, regno, IV_UNKNOWN, nullptr);
  if (!ok) return 0;
  *last_insn = p;
  return temp.benefit;
}

namespace {
struct iv_giv_scan {
  rtx placeholder;
};
}  // namespace
static iv_giv_scan *iv_current_giv_scan;
static void iv_derive_track(biv_class_record *bl, induction_record *v);

static void iv_find_address_givs(cfg_loop *loop, rtx x, rtx insn, int not_every_iteration, int maybe_multiple) {
  if (!x) return;
  switch (code_of(x)) {
    case REG:
    case CONST_INT:
    case CONST:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case LABEL_REF:
    case PC:
    case CC0:
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
    case USE:
    case CLOBBER:
      return;
    case MEM: {
      rtx src_reg = nullptr, add_val = nullptr, mult_val = nullptr, ext_val = nullptr;
      int benefit = 0;
      if (general_induction_var(loop, mem_address(x), &src_reg, &add_val, &mult_val, &ext_val, 1, &benefit,
                                mode_of(x))) {
        induction_record *v = iv_new_record();
        record_giv(loop, v, insn, src_reg, iv_current_giv_scan->placeholder, mult_val, add_val, ext_val, benefit, 0,
                   not_every_iteration, maybe_multiple, &mem_address(x));
        v->mem = x;
        iv_derive_track(reg_biv_class(loop, reg_number(src_reg)), v);
      }
      return;
    }
    default:
      break;
  }
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      iv_find_address_givs(loop, rtx_op(x, i), insn, not_every_iteration, maybe_multiple);
    else if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        iv_find_address_givs(loop, rtx_vec_elt(x, i, j), insn, not_every_iteration, maybe_multiple);
  }
}

// Past a label, a jump or a biv update, which givs may still derive
// others.  Each class keeps the givs whose state may still change: those
// not always computable die at the next label, the others (neither plain
// invariants nor replaceable) at a label after a conditional update, at
// a jump after an update that may run several times, or when their
// adjustment at an update cannot be formed.  A giv leaves the lists once
// it cannot derive, so each label or jump costs only the givs it
// changes.
//
// At a label that a later jump may lead back to, every giv that is not
// replaceable and not a plain invariant stops deriving too: the path that
// comes back may have passed updates that the adjustments, counted in
// scan order, do not include.

namespace {
struct iv_derive_class_state {
  bool conditional_update = false;  // some update is not always computable
  bool multiple_update = false;     // some update may run several times
  std::vector<induction_record *> conditional;  // givs not always computable
  std::vector<induction_record *> adjustable;   // givs that take adjustments
};
struct iv_derive_state {
  std::unordered_map<biv_class_record *, iv_derive_class_state> classes;
  // Biv updates by the uid of their insn.
  std::unordered_map<int, std::vector<std::pair<biv_class_record *, induction_record *>>> updates;
};
}  // namespace

static iv_derive_state *iv_current_derive;

static void iv_derive_begin(cfg_loop *loop, iv_derive_state &state) {
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) {
    iv_derive_class_state &c = state.classes[bl];
    for (induction_record *b = bl->increments; b; b = b->next_iv) {
      if (!b->always_computable) c.conditional_update = true;
      if (b->maybe_multiple) c.multiple_update = true;
      state.updates[insn_uid(b->insn)].push_back({bl, b});
    }
  }
}

static void iv_derive_track(biv_class_record *bl, induction_record *v) {
  if (!iv_current_derive) return;
  iv_derive_class_state &c = iv_current_derive->classes[bl];
  if (!v->always_computable) c.conditional.push_back(v);
  if (v->mult_val != const_int_0 && !v->replaceable) c.adjustable.push_back(v);
}

static void iv_derive_kill(std::vector<induction_record *> &list) {
  for (induction_record *g : list) g->cant_derive = 1;
  list.clear();
}

static void iv_note_giv_derive_limits(cfg_loop *loop, rtx p) {
  iv_derive_state *state = iv_current_derive;
  if (!state) return;
  rtx_code code = code_of(p);
  if (code == CODE_LABEL) {
    bool reentered = iv_label_reentered(p);
    for (auto &[bl, c] : state->classes) {
      if (!bl->increments) continue;
      iv_derive_kill(c.conditional);
      if (c.conditional_update || reentered) iv_derive_kill(c.adjustable);
    }
    return;
  }
  if (code == JUMP_INSN) {
    for (auto &[bl, c] : state->classes)
      if (c.multiple_update) iv_derive_kill(c.adjustable);
    return;
  }
  auto it = state->updates.find(insn_uid(p));
  if (it == state->updates.end()) return;
  for (auto &[bl, biv] : it->second) {
    if (biv->insn != p) continue;
    iv_derive_class_state &c = state->classes[bl];
    size_t kept = 0;
    for (induction_record *giv : c.adjustable) {
      if (giv->cant_derive) continue;
      rtx tem = nullptr, ext_dummy = nullptr;
      int benefit_dummy = 0;
      if (biv->mult_val == const_int_1)
        tem = simplify_giv_expr(loop, gen_rtx_fmt_ee(MULT, giv->mode, biv->add_val, giv->mult_val), &ext_dummy,
                                &benefit_dummy);
      if (tem && giv->derive_adjustment)
        tem = simplify_giv_expr(loop, gen_rtx_fmt_ee(PLUS, giv->mode, tem, giv->derive_adjustment), &ext_dummy,
                                &benefit_dummy);
      if (tem) {
        giv->derive_adjustment = tem;
        c.adjustable[kept++] = giv;
      } else {
        giv->cant_derive = 1;
      }
    }
    c.adjustable.resize(kept);
  }
}

static rtx iv_scan_insn_for_givs(cfg_loop *loop, rtx p, int not_every_iteration, int maybe_multiple) {
  rtx set = code_of(p) == INSN ? insn_single_set(p) : nullptr;
  if (set && code_of(set_dest(set)) == REG && !loop_reg(loop, reg_number(set_dest(set))).not_optimisable) {
    rtx dest_reg = set_dest(set);
    int regno = reg_number(dest_reg);
    if (hard_regno_p(regno)) return p;
    rtx src_reg = nullptr, add_val = nullptr, mult_val = nullptr, ext_val = nullptr;
    int benefit = 0;
    bool giv = general_induction_var(loop, set_src(set), &src_reg, &add_val, &mult_val, &ext_val, 0, &benefit, VOID);
    if (!giv)
      if (rtx eq = iv_reg_note_value(p, REG_EQUAL))
        giv = general_induction_var(loop, eq, &src_reg, &add_val, &mult_val, &ext_val, 0, &benefit, VOID);
    if (giv && regno < regs_before_loop && dest_reg != src_reg) {
      int times_set = loop_reg(loop, regno).times_set;
      rtx last = p;
      if (times_set != 1)
        benefit = iv_match_consecutive_giv_sets(loop, benefit, p, src_reg, dest_reg, &add_val, &mult_val, &ext_val,
                                                &last);
      if (times_set == 1 || benefit) {
        if (lookup_reg_note(p, REG_RETVAL, nullptr)) benefit += libcall_benefit(p);
        p = last;
        induction_record *v = iv_new_record();
        record_giv(loop, v, p, src_reg, dest_reg, mult_val, add_val, ext_val, benefit, 1, not_every_iteration,
                   maybe_multiple, nullptr);
        iv_derive_track(reg_biv_class(loop, reg_number(src_reg)), v);
      }
    }
  }
  if (code_of(p) == INSN) iv_find_address_givs(loop, insn_pattern(p), p, not_every_iteration, maybe_multiple);
  if (code_of(p) == INSN || code_of(p) == JUMP_INSN || code_of(p) == CODE_LABEL) iv_note_giv_derive_limits(loop, p);
  return p;
}

// The giv scan of one insn outside the walk of find_general_ivs, for insns
// that a later step adds inside the loop: the loop's address placeholder
// stands for the destination of address givs, and no derive limits are
// tracked (the walk that tracks them is over).  Returns the insn to
// continue from, as the walk's callback does.
static rtx scan_insn_for_givs(cfg_loop *loop, rtx insn, int not_every_iteration, int maybe_multiple) {
  if (iv_current_giv_scan) return iv_scan_insn_for_givs(loop, insn, not_every_iteration, maybe_multiple);
  loop_iv_table &t = loop->info->iv_table;
  if (!t.address_placeholder) t.address_placeholder = gen_reg_rtx(SI);
  iv_giv_scan scan{t.address_placeholder};
  iv_current_giv_scan = &scan;
  rtx next = iv_scan_insn_for_givs(loop, insn, not_every_iteration, maybe_multiple);
  iv_current_giv_scan = nullptr;
  return next;
}

void find_general_ivs(cfg_loop *loop) {
  if (!loop->info->iv_table.class_list) return;
  loop_iv_table &t = loop->info->iv_table;
  if (!t.address_placeholder) t.address_placeholder = gen_reg_rtx(SI);
  iv_giv_scan scan{t.address_placeholder};
  iv_giv_scan *outer_scan = iv_current_giv_scan;
  iv_current_giv_scan = &scan;
  iv_block_memo memo;
  iv_block_memo *outer_memo = iv_current_memo;
  iv_current_memo = &memo;
  std::unordered_map<const biv_class_record *, bool> jump_back;
  auto *outer_jump_back = iv_jump_back_cache;
  iv_jump_back_cache = &jump_back;
  iv_derive_state derive;
  iv_derive_begin(loop, derive);
  iv_derive_state *outer_derive = iv_current_derive;
  iv_current_derive = &derive;
  walk_loop_insns(loop, iv_scan_insn_for_givs);
  iv_jump_back_cache = outer_jump_back;
  iv_current_derive = outer_derive;
  iv_current_memo = outer_memo;
  iv_current_giv_scan = outer_scan;
}

// ---------------------------------------------------------------------
// Final values of givs.
//
// Before: the givs are found and the iteration count is known or not.
// After: a register giv whose register can be replaced outright, given
// a value computed at the loop exit, is replaceable with that value.

void compute_giv_final_value(cfg_loop *loop, induction_record *v) {
  rtx final_value = final_giv_value(loop, v);
  if (final_value && (v->always_executed || last_use_in_same_block(v->dest_reg, v->insn))) {
    v->replaceable = 1;
    v->not_replaceable = 0;
    // A jump back across an update of the biv would let a use see the
    // giv of an older biv value while its replacement has moved on.
    if (biv_class_record *bl = reg_biv_class(loop, reg_number(v->src_reg)))
      if (iv_jump_back_across_update(loop, bl)) {
        v->replaceable = 0;
        v->not_replaceable = 1;
      }
    bool biv_set_seen = false, before_giv = false;
    rtx last_use = v->insn;
    for (rtx p = v->insn; v->replaceable;) {
      p = insn_next(p);
      if (!p) {
        v->replaceable = 0;
        v->not_replaceable = 1;
        break;
      }
      if (p == loop->end) {
        before_giv = true;
        p = insn_next(loop->start);
      }
      if (p == v->insn) break;
      if (iv_real_insn_p(p)) {
        if (!biv_set_seen && insn_sets_reg_p(v->src_reg, p)) biv_set_seen = true;
        if (rtx_mentioned_in_p(v->dest_reg, insn_pattern(p))) {
          if (biv_set_seen || before_giv) {
            v->replaceable = 0;
            v->not_replaceable = 1;
            break;
          }
          last_use = p;
        }
      }
    }
    if (v->replaceable) {
      for (rtx p = insn_next(v->insn); p && p != last_use; p = insn_next(p)) {
        rtx label = code_of(p) == JUMP_INSN ? jump_label(p) : nullptr;
        if (!label || code_of(label) != CODE_LABEL || !label_name(label)) continue;
        if ((insn_precedes_in_loop(label, v->insn) && insn_precedes_in_loop(loop->start, label)) ||
            (insn_precedes_in_loop(last_use, label) && insn_precedes_in_loop(label, loop->end))) {
          v->replaceable = 0;
          v->not_replaceable = 1;
          if (loop_dump_file) std::fputs("Found branch outside giv lifetime.\n", loop_dump_file);
          break;
        }
      }
    }
    if (v->replaceable) v->final_value = final_value;
  }
  if (loop_dump_file && v->replaceable)
    std::fprintf(loop_dump_file, "Insn %d: giv reg %d final_value replaceable\n", insn_uid(v->insn),
                 reg_number(v->dest_reg));
}

void check_giv_final_values(cfg_loop *loop) {
  iv_block_memo memo;
  iv_block_memo *outer_memo = iv_current_memo;
  iv_current_memo = &memo;
  std::unordered_map<const biv_class_record *, bool> jump_back;
  auto *outer_jump_back = iv_jump_back_cache;
  iv_jump_back_cache = &jump_back;
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next)
    for (induction_record *v = bl->givs; v; v = v->next_iv)
      if (v->giv_kind == 1 && !v->replaceable && !v->not_replaceable) compute_giv_final_value(loop, v);
  iv_jump_back_cache = outer_jump_back;
  iv_current_memo = outer_memo;
}

// ---------------------------------------------------------------------
// Givs that depend on an extension of their biv are kept only when the
// iteration data prove that the biv never leaves the extension's range.

void check_ext_dependent_givs(biv_class_record *bl, loop_info_record *info) {
  bool ze_ok = false, se_ok = false, info_ok = false;
  machine_mode biv_mode = bl->increments ? mode_of(bl->increments->src_reg) : VOID;
  uint32_t u_start = 0, u_end = 0;
  rtx incr = nullptr;
  bool incr_known = false;
  if (info->iteration_count > 0 && bl->initial_value && code_of(bl->initial_value) == CONST_INT &&
      (incr = biv_class_total_increment(bl)) && code_of(incr) == CONST_INT && mode_bitsize(biv_mode) <= 32) {
    incr_known = true;
    // Every update must step the same way as the total, or a value
    // between two updates could leave the range the end points bound.
    bool monotonic = true;
    int32_t total = int_value(incr);
    for (induction_record *b = bl->increments; b; b = b->next_iv)
      if (code_of(b->add_val) != CONST_INT || (total >= 0 ? int_value(b->add_val) < 0 : int_value(b->add_val) > 0))
        monotonic = false;
    info_ok = true;
    int32_t start = int_value(bl->initial_value);
    u_start = uint32_t(start);
    bool neg = total < 0;
    uint64_t abs_incr = neg ? uint64_t(-int64_t(total)) : uint64_t(total);
    uint64_t total_incr = abs_incr * uint64_t(info->iteration_count);
    if (monotonic && total_incr <= 0xffffffffu) {
      u_end = neg ? u_start - uint32_t(total_incr) : u_start + uint32_t(total_incr);
      int32_t s_end = int32_t(u_end);
      uint32_t u_max = mode_mask(biv_mode);
      int64_t s_max = int64_t(u_max >> 1);
      if (start >= 0 && (neg ? u_end < u_start : u_end > u_start) && (neg || u_end <= u_max)) ze_ok = true;
      if (int64_t(start) >= -s_max - 1 && (neg ? s_end < start : s_end > start) &&
          (neg ? int64_t(s_end) >= -s_max - 1 : int64_t(s_end) <= s_max))
        se_ok = true;
    }
  }
  for (induction_record *v = bl->givs; v; v = v->next_iv) {
    if (!v->ext_dependent) continue;
    bool ok = false;
    switch (code_of(v->ext_dependent)) {
      case SIGN_EXTEND:
        ok = se_ok;
        break;
      case ZERO_EXTEND:
        ok = ze_ok;
        break;
      case TRUNCATE:
        // Used as signed or unsigned: both tests, and both end points in
        // the signed range of the narrower mode.
        if (se_ok && ze_ok && info_ok) {
          uint32_t max = mode_mask(mode_of(v->ext_dependent)) >> 1;
          ok = u_start <= max && u_end <= max;
        }
        break;
      default:
        report_internal_abort("loop.c", 5103, "check_ext_dependent_givs");
    }
    if (ok) {
      if (loop_dump_file)
        std::fprintf(loop_dump_file, "Verified ext dependent giv at %d of reg %d\n", insn_uid(v->insn), bl->regno);
    } else {
      if (loop_dump_file) {
        const char *why;
        if (info_ok) {
          why = "biv iteration values overflowed";
        } else {
          if (!incr_known) incr = biv_class_total_increment(bl);
          why = incr == const_int_1 ? "biv iteration info incomplete; incr by 1" : "biv iteration info incomplete";
        }
        std::fprintf(loop_dump_file, "Failed ext dependent giv at %d, %s\n", insn_uid(v->insn), why);
      }
      v->ignore = 1;
      bl->all_reduced = 0;
    }
  }
}

// ---------------------------------------------------------------------
// Giv expression recognition.
//
// simplify_giv_expr brings an expression to one of the canonical forms:
// an invariant (a CONST_INT, or a USE of an invariant expression), a biv
// REG, (MULT biv m), or (PLUS (MULT biv m) a) / (PLUS biv a).  It reads
// the iv table, the movables and the invariance test of the loop.

static rtx iv_gen_int(int64_t v) { return gen_rtx_CONST_INT(VOID, int32_t(uint32_t(uint64_t(v)))); }

rtx fold_constant_into_sum(rtx sum, int64_t c) {
  if (code_of(sum) == CONST_INT) return iv_gen_int(int64_t(int_value(sum)) + c);
  if (code_of(sum) == PLUS) {
    if (code_of(rtx_op(sum, 1)) == CONST_INT)
      return gen_rtx_fmt_ee(PLUS, mode_of(sum), rtx_op(sum, 0), iv_gen_int(int64_t(int_value(rtx_op(sum, 1))) + c));
    if (code_of(rtx_op(sum, 0)) == PLUS || code_of(rtx_op(sum, 1)) != PLUS)
      return gen_rtx_fmt_ee(PLUS, mode_of(sum), fold_constant_into_sum(rtx_op(sum, 0), c), rtx_op(sum, 1));
    return gen_rtx_fmt_ee(PLUS, mode_of(sum), rtx_op(sum, 0), fold_constant_into_sum(rtx_op(sum, 1), c));
  }
  return gen_rtx_fmt_ee(PLUS, mode_of(sum), sum, iv_gen_int(c));
}

static rtx iv_add_term(machine_mode mode, rtx sum, rtx term) {
  if (code_of(term) == CONST_INT) return fold_constant_into_sum(sum, int_value(term));
  return gen_rtx_fmt_ee(PLUS, mode, sum, term);
}

rtx append_to_sum(machine_mode mode, rtx sum, rtx terms) {
  rtx t = terms;
  for (; code_of(t) == PLUS; t = rtx_op(t, 1)) sum = iv_add_term(mode, sum, rtx_op(t, 0));
  return iv_add_term(mode, sum, t);
}

static bool iv_invariant_form_p(rtx x) { return code_of(x) == USE || code_of(x) == CONST_INT; }

static rtx iv_simplify_default(cfg_loop *loop, rtx x, rtx *ext_val, int *benefit);

// The value of a register moved out of the loop, when its definition is
// an expression worth folding into a giv.
//
// The movables are found through a map by register, made once per list
// (a list is known by its generation as well as by its addresses, which
// a later function's list may reuse).
namespace {
struct iv_movable_index {
  unsigned generation = 0;
  const movable_record *head = nullptr;
  int count = -1;
  const cfg_loop *loop = nullptr;
  std::unordered_map<int, movable_record *> by_regno;
};
}  // namespace

static movable_record *iv_movable_of(cfg_loop *loop, rtx x) {
  static iv_movable_index index;
  const movable_list &list = loop->info->movables;
  if (index.generation != movable_list_generation || index.loop != loop || index.head != list.head ||
      index.count != list.count) {
    index.by_regno.clear();
    index.generation = movable_list_generation;
    index.loop = loop;
    index.head = list.head;
    index.count = list.count;
    for (movable_record *m = list.head; m; m = m->next)
      if (m->set_dest && code_of(m->set_dest) == REG) index.by_regno.emplace(reg_number(m->set_dest), m);
  }
  auto it = index.by_regno.find(reg_number(x));
  if (it == index.by_regno.end() || !rtx_equal_p(x, it->second->set_dest)) return nullptr;
  return it->second;
}

static rtx iv_simplify_through_movable(cfg_loop *loop, rtx x, rtx *ext_val, int *benefit) {
  if (movable_record *m = iv_movable_of(loop, x)) {
    if (m->matches) return simplify_giv_expr(loop, m->matches->set_dest, ext_val, benefit);
    rtx tem = nullptr;
    if (m->consec != 0) {
      rtx q = m->insn;
      for (int i = m->consec; q && i > 0; i--) q = insn_next(q);
      tem = q && insn_p(q) ? iv_reg_note_value(q, REG_EQUAL) : nullptr;
    } else if (m->insn && insn_p(m->insn)) {
      rtx set = insn_single_set(m->insn);
      tem = set ? set_src(set) : nullptr;
    }
    if (tem) {
      rtx_code c = code_of(tem);
      if (c == PLUS || c == MULT || c == ASHIFT || c == CONST_INT || c == SYMBOL_REF) {
        if (rtx r = simplify_giv_expr(loop, tem, ext_val, benefit)) return r;
      } else if (c == CONST && code_of(rtx_op(tem, 0)) == PLUS && code_of(rtx_op(rtx_op(tem, 0), 0)) == SYMBOL_REF &&
                 code_of(rtx_op(rtx_op(tem, 0), 1)) == CONST_INT) {
        if (rtx r = simplify_giv_expr(loop, rtx_op(tem, 0), ext_val, benefit)) return r;
      }
    }
  }
  return nullptr;
}

static rtx iv_simplify_default(cfg_loop *loop, rtx x, rtx *ext_val, int *benefit) {
  machine_mode mode = mode_of(x);
  if (code_of(x) == REG && is_loop_invariant(loop, x) == 1)
    if (rtx r = iv_simplify_through_movable(loop, x, ext_val, benefit)) return r;
  if (code_of(x) == USE) x = rtx_op(x, 0);
  if (is_loop_invariant(loop, x) != 1) return nullptr;
  if (code_of(x) == CONST_INT) return x;
  if (code_of(x) == CONST && code_of(rtx_op(x, 0)) == PLUS && code_of(rtx_op(rtx_op(x, 0), 0)) == SYMBOL_REF &&
      code_of(rtx_op(rtx_op(x, 0), 1)) == CONST_INT)
    x = rtx_op(x, 0);
  return gen_rtx_fmt_e(USE, mode, x);
}

// Summary: reduces x to a canonical giv form, or null.  Sums put their
// invariant last and fold invariants together (constants into the
// constant term); MINUS, NEG, NOT and constant shifts become sums and
// products; products distribute over sums and associate; one extension
// of a bare biv is recorded in ext_val and looked through; a register giv
// is replaced by its own form (less its derive adjustment); anything
// else is accepted only as a loop invariant, wrapped in USE unless it is
// a CONST_INT.  Expressions of a mode that is not an integer mode of at
// most 32 bits are no givs.
rtx simplify_giv_expr(cfg_loop *loop, rtx x, rtx *ext_val, int *benefit) {
  machine_mode mode = mode_of(x);
  if (mode != VOID && (mode_class_of(mode) != MODE_INT || mode_bitsize(mode) > 32)) return nullptr;
  switch (code_of(x)) {
    case PLUS: {
      rtx arg0 = simplify_giv_expr(loop, rtx_op(x, 0), ext_val, benefit);
      rtx arg1 = simplify_giv_expr(loop, rtx_op(x, 1), ext_val, benefit);
      if (!arg0 || !arg1) return nullptr;
      if (iv_invariant_form_p(arg0) &&
          !((code_of(arg0) == USE && code_of(arg1) == USE) || code_of(arg1) == CONST_INT))
        std::swap(arg0, arg1);
      if (arg1 == const_int_0) return arg0;
      if (iv_invariant_form_p(arg1)) {
        switch (code_of(arg0)) {
          case CONST_INT:
          case USE: {
            if (code_of(arg0) == USE) arg0 = rtx_op(arg0, 0);
            if (code_of(arg1) == USE) arg1 = rtx_op(arg1, 0);
            if (code_of(arg0) == CONST_INT) std::swap(arg0, arg1);
            rtx tem = code_of(arg1) == CONST_INT ? fold_constant_into_sum(arg0, int_value(arg1))
                                                 : append_to_sum(mode, arg0, arg1);
            if (code_of(tem) != CONST_INT) tem = gen_rtx_fmt_e(USE, mode, tem);
            return tem;
          }
          case REG:
          case MULT:
            return gen_rtx_fmt_ee(PLUS, mode, arg0, arg1);
          case PLUS:
            return simplify_giv_expr(
                loop, gen_rtx_fmt_ee(PLUS, mode, rtx_op(arg0, 0), gen_rtx_fmt_ee(PLUS, mode, rtx_op(arg0, 1), arg1)),
                ext_val, benefit);
          default:
            report_internal_abort("loop.c", 5104, "simplify_giv_expr");
        }
      }
      if (code_of(arg0) == REG) arg0 = gen_rtx_fmt_ee(MULT, mode, arg0, const_int_1);
      if (code_of(arg1) == REG) arg1 = gen_rtx_fmt_ee(MULT, mode, arg1, const_int_1);
      if (code_of(arg1) == MULT) std::swap(arg0, arg1);
      if (code_of(arg1) == PLUS)
        return simplify_giv_expr(
            loop, gen_rtx_fmt_ee(PLUS, mode, gen_rtx_fmt_ee(PLUS, mode, arg0, rtx_op(arg1, 0)), rtx_op(arg1, 1)),
            ext_val, benefit);
      if (code_of(arg0) != MULT || code_of(arg1) != MULT) return nullptr;
      if (!rtx_equal_p(arg0, arg1)) return nullptr;
      return simplify_giv_expr(
          loop,
          gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 0), gen_rtx_fmt_ee(PLUS, mode, rtx_op(arg0, 1), rtx_op(arg1, 1))),
          ext_val, benefit);
    }
    case MINUS:
      return simplify_giv_expr(
          loop, gen_rtx_fmt_ee(PLUS, mode, rtx_op(x, 0), gen_rtx_fmt_ee(MULT, mode, rtx_op(x, 1), const_int_m1)),
          ext_val, benefit);
    case MULT: {
      rtx arg0 = simplify_giv_expr(loop, rtx_op(x, 0), ext_val, benefit);
      rtx arg1 = simplify_giv_expr(loop, rtx_op(x, 1), ext_val, benefit);
      if (!arg0 || !arg1) return nullptr;
      if (iv_invariant_form_p(arg0) && code_of(arg1) != CONST_INT) std::swap(arg0, arg1);
      if (!iv_invariant_form_p(arg1)) return nullptr;
      if (arg1 == const_int_0) return const_int_0;
      if (arg1 == const_int_1) return arg0;
      switch (code_of(arg0)) {
        case REG:
          return gen_rtx_fmt_ee(MULT, mode, arg0, arg1);
        case CONST_INT:
          return iv_gen_int(int64_t(uint64_t(uint32_t(int_value(arg0))) * uint64_t(uint32_t(int_value(arg1)))));
        case USE: {
          if (code_of(arg1) != CONST_INT) return nullptr;
          arg0 = rtx_op(arg0, 0);
          if (code_of(arg0) == MULT)
            return simplify_giv_expr(
                loop, gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 0), gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 1), arg1)),
                ext_val, benefit);
          if (code_of(arg0) == PLUS)
            return simplify_giv_expr(loop,
                                     gen_rtx_fmt_ee(PLUS, mode, gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 0), arg1),
                                                    gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 1), arg1)),
                                     ext_val, benefit);
          return gen_rtx_fmt_e(USE, mode, gen_rtx_fmt_ee(MULT, mode, arg0, arg1));
        }
        case MULT:
          return simplify_giv_expr(
              loop, gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 0), gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 1), arg1)),
              ext_val, benefit);
        case PLUS:
          return simplify_giv_expr(loop,
                                   gen_rtx_fmt_ee(PLUS, mode, gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 0), arg1),
                                                  gen_rtx_fmt_ee(MULT, mode, rtx_op(arg0, 1), arg1)),
                                   ext_val, benefit);
        default:
          report_internal_abort("loop.c", 5105, "simplify_giv_expr");
      }
    }
    case ASHIFT: {
      if (code_of(rtx_op(x, 1)) != CONST_INT) return nullptr;
      uint32_t count = uint32_t(int_value(rtx_op(x, 1))) % 32;
      return simplify_giv_expr(loop, gen_rtx_fmt_ee(MULT, mode, rtx_op(x, 0), iv_gen_int(int64_t(uint64_t(1) << count))),
                               ext_val, benefit);
    }
    case NEG:
      return simplify_giv_expr(loop, gen_rtx_fmt_ee(MULT, mode, rtx_op(x, 0), const_int_m1), ext_val, benefit);
    case NOT:
      return simplify_giv_expr(
          loop, gen_rtx_fmt_ee(MINUS, mode, gen_rtx_fmt_e(NEG, mode, rtx_op(x, 0)), const_int_1), ext_val, benefit);
    case USE:
      return x;
    case SIGN_EXTEND:
    case ZERO_EXTEND:
    case TRUNCATE:
      if (!*ext_val) {
        rtx arg0 = simplify_giv_expr(loop, rtx_op(x, 0), ext_val, benefit);
        if (arg0 && !*ext_val && code_of(arg0) == REG) {
          *ext_val = gen_rtx_fmt_e(code_of(x), mode, arg0);
          return arg0;
        }
      }
      return iv_simplify_default(loop, x, ext_val, benefit);
    case REG: {
      if (reg_number(x) >= regs_before_loop) return nullptr;
      int kind = reg_iv_kind(loop, reg_number(x));
      if (kind == IV_BASIC) return x;
      if (kind == IV_GENERAL) {
        induction_record *v = reg_giv_info(loop, reg_number(x));
        // The giv's benefit counts only when this is its one use.
        rtx single = loop_reg_single_user(loop, reg_number(x));
        if (single && single != const_int_0) *benefit += v->benefit;
        if (v->cant_derive) return nullptr;
        rtx tem = gen_rtx_fmt_ee(PLUS, mode, gen_rtx_fmt_ee(MULT, mode, v->src_reg, v->mult_val), v->add_val);
        if (v->derive_adjustment) tem = gen_rtx_fmt_ee(MINUS, mode, tem, v->derive_adjustment);
        rtx arg0 = simplify_giv_expr(loop, tem, ext_val, benefit);
        if (*ext_val) {
          if (!v->ext_dependent) return arg0;
        } else {
          *ext_val = v->ext_dependent;
          return arg0;
        }
        return nullptr;
      }
      return iv_simplify_default(loop, x, ext_val, benefit);
    }
    default:
      return iv_simplify_default(loop, x, ext_val, benefit);
  }
}

int general_induction_var(cfg_loop *loop, rtx x, rtx *src_reg, rtx *add_val, rtx *mult_val, rtx *ext_val,
                          int is_address, int *benefit, machine_mode addr_mode) {
  if (is_loop_invariant(loop, x) == 1) return 0;
  *benefit = 0;
  *ext_val = nullptr;
  rtx orig_x = x;
  x = simplify_giv_expr(loop, x, ext_val, benefit);
  if (!x) return 0;
  switch (code_of(x)) {
    case USE:
    case CONST_INT: {
      biv_class_record *first = loop->info->iv_table.class_list;
      if (!first || !first->increments) return 0;
      *src_reg = first->increments->dest_reg;
      *mult_val = const_int_0;
      *add_val = x;
      break;
    }
    case REG:
      *src_reg = x;
      *mult_val = const_int_1;
      *add_val = const_int_0;
      break;
    case PLUS:
      if (code_of(rtx_op(x, 0)) == MULT) {
        *src_reg = rtx_op(rtx_op(x, 0), 0);
        *mult_val = rtx_op(rtx_op(x, 0), 1);
      } else {
        *src_reg = rtx_op(x, 0);
        *mult_val = const_int_1;
      }
      *add_val = rtx_op(x, 1);
      break;
    case MULT:
      *src_reg = rtx_op(x, 0);
      *mult_val = rtx_op(x, 1);
      *add_val = const_int_0;
      break;
    default:
      report_internal_abort("loop.c", 5106, "general_induction_var");
  }
  if (code_of(*add_val) == USE) *add_val = rtx_op(*add_val, 0);
  if (code_of(*mult_val) == USE) *mult_val = rtx_op(*mult_val, 0);
  if (is_address)
    *benefit += address_cost_estimate(orig_x, addr_mode) - loop_reg_address_cost;
  else
    *benefit += rtx_cost_estimate(orig_x, SET);
  return 1;
}

// =========================================================================
// Strength reduction, giv combination, biv elimination and reversal.
//
// Strength reduction of general induction variables, their combination,
// the elimination of basic induction variables and loop reversal.
//
// Before any of this runs for a loop, invariant motion has surveyed it
// (register table, movables, the loop_info_record) and the driver has given
// every insn of the function a luid.  The strength reducer leaves the loop
// with its worthwhile givs computed by additions in registers of their own,
// and every table it made for the loop released or cleared.
// =========================================================================

// ---------------------------------------------------------------------
// Small helpers: dumps, constant sums, register use records, substitution.

static void reduce_print_simple(FILE *file, rtx x) {
  int saved = rtx_simple_form;
  rtx_simple_form = 1;
  print_rtx_indented(file, x, 0);
  rtx_simple_form = saved;
}

// b + c, folded when b is a constant or a sum with a constant last term.
// Arithmetic wraps in 32 bits, as the target's does.
static rtx reduce_plus_constant(rtx b, int64_t c) {
  int32_t k = int32_t(uint32_t(uint64_t(c)));
  if (k == 0) return b;
  if (code_of(b) == CONST_INT) return int_rtx(int32_t(uint32_t(int_value(b)) + uint32_t(k)));
  machine_mode mode = mode_of(b) == VOID ? word_mode : mode_of(b);
  if (code_of(b) == PLUS && code_of(rtx_op(b, 1)) == CONST_INT) {
    int32_t sum = int32_t(uint32_t(int_value(rtx_op(b, 1))) + uint32_t(k));
    if (sum == 0) return rtx_op(b, 0);
    return gen_rtx(PLUS, mode, rtx_op(b, 0), int_rtx(sum));
  }
  return gen_rtx(PLUS, mode, b, int_rtx(k));
}


// The uids of a register's first and last mentions, 0 when unknown.
static int reduce_first_use_uid(int regno) {
  const reg_info_record *r = reg_info_of(regno);
  return r ? r->first_insn_uid : 0;
}
static int reduce_last_use_uid(int regno) {
  const reg_info_record *r = reg_info_of(regno);
  return r ? r->last_pattern_uid : 0;
}

// Moves the recorded last use of every old pseudo register in x to insn
// when insn lies beyond it, so that later lifetime tests see the new use.
static void reduce_extend_last_use(rtx x, rtx insn) {
  if (!x || !insn || !insn_has_luid(insn)) return;
  if (code_of(x) == REG) {
    int regno = reg_number(x);
    if (regno < 53 || regno >= regs_before_loop) return;
    reg_info_record *r = reg_info_of(regno);
    if (!r) return;
    if (insn_luid(insn) > reg_last_luid(regno)) r->last_pattern_uid = insn_uid(insn);
    return;
  }
  const char *fmt = rtx_format(code_of(x));
  for (int i = 0; fmt[i]; i++) {
    if (fmt[i] == 'e')
      reduce_extend_last_use(rtx_op(x, i), insn);
    else if (fmt[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++) reduce_extend_last_use(rtx_vec_elt(x, i, j), insn);
  }
}

// The single sets of a pattern made for emission: a SEQUENCE of insns or
// one pattern.
template <typename Fn>
static void reduce_for_each_set(rtx seq, Fn fn) {
  if (!seq) return;
  if (code_of(seq) == SEQUENCE) {
    for (int i = 0; i < rtx_vec_len(seq, 0); i++) {
      rtx insn = rtx_vec_elt(seq, 0, i);
      if (!insn_p(insn)) continue;
      if (rtx set = insn_single_set(insn)) fn(set);
    }
  } else if (code_of(seq) == SET) {
    fn(seq);
  } else if (code_of(seq) == PARALLEL && rtx_vec_len(seq, 0) > 0 && code_of(rtx_vec_elt(seq, 0, 0)) == SET) {
    fn(rtx_vec_elt(seq, 0, 0));
  }
}

// Records alias base values for the registers the sequence sets.
static void reduce_record_bases(rtx seq) {
  reduce_for_each_set(seq, [](rtx set) {
    if (code_of(set_dest(set)) == REG) record_base_value(reg_number(set_dest(set)), set_src(set), false);
  });
}

// x with every occurrence of the register `from` replaced by `to`, copying
// the nodes on the way so that shared expressions stay untouched.
static rtx reduce_substitute(rtx x, rtx from, rtx to) {
  if (!x) return x;
  if (x == from || (code_of(x) == REG && code_of(from) == REG && reg_number(x) == reg_number(from))) return to;
  switch (code_of(x)) {
    case REG:
    case CONST_INT:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST:
    case PC:
    case CC0:
    case SCRATCH:
      return x;
    default:
      break;
  }
  const char *fmt = rtx_format(code_of(x));
  rtx copy = nullptr;
  for (int i = 0; fmt[i]; i++) {
    if (fmt[i] != 'e') continue;
    rtx sub = reduce_substitute(rtx_op(x, i), from, to);
    if (sub != rtx_op(x, i)) {
      if (!copy) copy = shallow_copy_rtx(x);
      rtx_op(copy, i) = sub;
    }
  }
  return copy ? copy : x;
}

// ---------------------------------------------------------------------
// Emission of b x m + a.
//
// Each form expands the product and sum as unsigned arithmetic (wrapping,
// as the loop's own arithmetic does) into a sequence ending in a set of
// reg, and records alias base values for what the sequence sets.

rtx build_mult_add_sequence(rtx b, rtx m, rtx a, rtx reg) {
  push_insn_sequence();
  rtx result = expand_multiply_add(b, reg, m, a, mode_of(reg), 1);
  if (result != reg) emit_move_insn(reg, result);
  rtx seq = pending_insns_as_sequence();
  pop_insn_sequence();
  return seq;
}

void emit_mult_add_before(cfg_loop *loop, rtx b, rtx m, rtx a, rtx reg, rtx insn) {
  rtx seq = build_mult_add_sequence(b, m, a, reg);
  if (!seq) return;
  reduce_record_bases(seq);
  if (insn) {
    reduce_extend_last_use(b, insn);
    reduce_extend_last_use(m, insn);
    reduce_extend_last_use(a, insn);
  }
  loop_emit_before(loop, insn, seq);
}

void emit_mult_add_in_preheader(cfg_loop *loop, rtx b, rtx m, rtx a, rtx reg) {
  rtx seq = build_mult_add_sequence(b, m, a, reg);
  if (!seq) return;
  reduce_record_bases(seq);
  emit_in_preheader(loop, seq);
}

void emit_mult_add_at_sink(cfg_loop *loop, rtx b, rtx m, rtx a, rtx reg) {
  rtx seq = build_mult_add_sequence(b, m, a, reg);
  if (!seq) return;
  reduce_record_bases(seq);
  if (loop->sink) {
    reduce_extend_last_use(b, loop->sink);
    reduce_extend_last_use(m, loop->sink);
    reduce_extend_last_use(a, loop->sink);
  }
  emit_at_loop_exit(loop, seq);
}

int mult_add_cost(rtx b, rtx m, rtx a, rtx reg) {
  int cost = 0;
  reduce_for_each_set(build_mult_add_sequence(b, m, a, reg),
                      [&cost](rtx set) { cost += rtx_cost_estimate(set_src(set), SET); });
  return cost;
}

int multiply_is_cheap(rtx a, rtx b) {
  if (code_of(a) == CONST_INT) std::swap(a, b);
  if (code_of(a) == CONST_INT) return 1;
  if (code_of(b) != CONST_INT) return 0;
  machine_mode mode = mode_of(a) == VOID ? word_mode : mode_of(a);
  push_insn_sequence();
  expand_mult(mode, a, b, nullptr, 1);
  rtx seq = chain_first_insn();
  pop_insn_sequence();
  int count = 0;
  for (rtx insn = seq; insn; insn = insn_next(insn)) {
    if (++count > 3) return 0;
    if (code_of(insn) != INSN) return 0;
    rtx pattern = insn_pattern(insn);
    rtx set = pattern;
    if (code_of(pattern) == PARALLEL) set = rtx_vec_len(pattern, 0) > 0 ? rtx_vec_elt(pattern, 0, 0) : nullptr;
    if (set && code_of(set) == SET && code_of(set_src(set)) == MULT) return 0;
  }
  return 1;
}

rtx apply_giv_extension(induction_record *v, rtx value) {
  if (!v->ext_dependent) return value;
  if (mode_of(value) == VOID && constant_p(value)) return value;
  return gen_rtx(code_of(v->ext_dependent), mode_of(v->ext_dependent), value);
}

int giv_reduction_benefit(cfg_loop *, biv_class_record *bl, induction_record *v, rtx test_reg) {
  int benefit = v->benefit;
  if (!v->replaceable && !bl->eliminable && reg_user_var_p(v->dest_reg)) benefit -= loop_copy_cost;
  put_mode(test_reg, v->mode);
  int cost = mult_add_cost(bl->increments->add_val, v->mult_val, test_reg, test_reg);
  benefit -= cost * bl->biv_count;
  return benefit;
}

// ---------------------------------------------------------------------
// Combination of givs.
//
// Runs on the givs of one class before any is reduced; it only fills
// `same`, `new_reg`, benefits and lifetimes, and changes no insn.
//
// Two givs of one biv, G1 = b x m1 + a1 and G2 = b x m2 + a2, combine when
// G2 can be computed from G1's register: G2 = k x G1 + (a2 - k x a1), with
// k = m2 / m1 exact.  G1's reduced register always holds b x m1 + a1, so
// the expression is valid wherever G2 is used.

// b - a x k for invariant sums a and b, or null.
static rtx difference_of_sums(rtx a, rtx b, int64_t k) {
  if (k == 0) return b;
  if (k != 1 && code_of(a) != CONST_INT) return nullptr;
  while (code_of(a) == PLUS && code_of(b) == PLUS) {
    rtx ta = rtx_op(a, 0), ra = rtx_op(a, 1);
    if (code_of(ta) == PLUS) std::swap(ta, ra);
    rtx tb = rtx_op(b, 0), rb = rtx_op(b, 1);
    if (code_of(tb) == PLUS) std::swap(tb, rb);
    if (rtx_equal_p(ta, tb)) {
      a = ra, b = rb;
    } else if (code_of(rb) != PLUS && rtx_equal_p(ta, rb)) {
      a = ra, b = tb;
    } else if (code_of(ra) != PLUS && rtx_equal_p(ra, tb)) {
      a = ta, b = rb;
    } else {
      rtx d = difference_of_sums(a, rb, k);
      if (!d) return nullptr;
      return gen_rtx(PLUS, mode_of(b), tb, d);
    }
  }
  if (code_of(a) == PLUS) {
    rtx ra = rtx_op(a, 0), oa = rtx_op(a, 1);
    if (rtx_equal_p(oa, b))
      oa = ra;
    else if (!rtx_equal_p(ra, b))
      return nullptr;
    if (code_of(oa) != CONST_INT) return nullptr;
    return int_rtx(int32_t(uint32_t(0) - uint32_t(int_value(oa)) * uint32_t(uint64_t(k))));
  }
  if (code_of(a) == CONST_INT)
    return reduce_plus_constant(b, int64_t(int32_t(uint32_t(0) - uint32_t(int_value(a)) * uint32_t(uint64_t(k)))));
  if (constant_p(a)) {
    machine_mode mode = mode_of(b) == VOID ? mode_of(a) : mode_of(b);
    if (mode == VOID) return nullptr;
    return simplify_gen_binary(MINUS, mode, b, a);
  }
  if (code_of(b) == PLUS) {
    if (rtx_equal_p(a, rtx_op(b, 0))) return rtx_op(b, 1);
    if (rtx_equal_p(a, rtx_op(b, 1))) return rtx_op(b, 0);
    return nullptr;
  }
  if (rtx_equal_p(a, b)) return const_int_0;
  return nullptr;
}

// G2 in terms of G1's register, or null.
static rtx giv_in_terms_of_giv(induction_record *g1, induction_record *g2) {
  int64_t k;
  if (code_of(g1->mult_val) == CONST_INT && code_of(g2->mult_val) == CONST_INT) {
    int64_t m1 = int_value(g1->mult_val), m2 = int_value(g2->mult_val);
    if (m1 == 0 || m2 % m1 != 0) return nullptr;
    k = m2 / m1;
    // A quotient outside the 32-bit range (only -2^31 / -1) has no exact
    // target value.
    if (k > INT32_MAX || k < INT32_MIN) return nullptr;
  } else if (rtx_equal_p(g1->mult_val, g2->mult_val)) {
    k = 1;
  } else {
    return nullptr;
  }
  rtx d = difference_of_sums(g1->add_val, g2->add_val, k);
  if (!d && k > 1) {
    rtx scaled;
    rtx a1 = g1->add_val;
    machine_mode mode = mode_of(a1) == VOID ? g1->mode : mode_of(a1);
    if (code_of(a1) == MULT && code_of(rtx_op(a1, 1)) == CONST_INT)
      scaled = gen_rtx(MULT, mode, rtx_op(a1, 0),
                       int_rtx(int32_t(uint32_t(int_value(rtx_op(a1, 1))) * uint32_t(uint64_t(k)))));
    else
      scaled = gen_rtx(MULT, mode, a1, int_rtx(int32_t(k)));
    d = difference_of_sums(scaled, g2->add_val, 1);
  }
  if (!d) return nullptr;
  if (k == 0) return d;
  rtx that = k == 1 ? g1->dest_reg : gen_rtx(MULT, g2->mode, g1->dest_reg, int_rtx(int32_t(k)));
  if (code_of(d) == CONST_INT && int_value(d) == 0) return that;
  if (code_of(d) == PLUS && constant_p(rtx_op(d, 1)))
    return gen_rtx(PLUS, g2->mode, gen_rtx(PLUS, g2->mode, that, rtx_op(d, 0)), rtx_op(d, 1));
  return gen_rtx(PLUS, g2->mode, that, d);
}

static rtx givs_combinable(induction_record *g1, induction_record *g2) {
  if (mode_size(g1->mode) < mode_size(g2->mode)) return nullptr;
  rtx e = giv_in_terms_of_giv(g1, g2);
  if (!e) return nullptr;
  rtx r = e;
  if (g1->mode != g2->mode) {
    // Only a register has a low part we can take safely here.
    if (code_of(e) != REG) return nullptr;
    r = gen_lowpart(g2->mode, e);
    if (!r) return nullptr;
  }
  if (e == g1->dest_reg && (g1->giv_kind == 1 || g2->giv_kind == 0)) return r;
  if (g2->giv_kind == 0 && g2->mem && valid_address_for_mode(mode_of(g2->mem), r)) return r;
  return nullptr;
}

namespace {
struct reduce_combine_stat {
  int index;
  int total;
};
}  // namespace

// Combines the givs of a class (see above).  Every giv that is combined
// into another gets `same` and, as `new_reg`, its expression in terms of the
// other's register; the receiving giv's benefit and lifetime grow.  The
// statistics are kept by subtraction and re-sorted after each combination.
void merge_equivalent_givs(loop_register_table *regs, biv_class_record *bl) {
  const int extra_benefit = 3;
  std::vector<induction_record *> givs;
  for (induction_record *v = bl->givs; v; v = v->next_iv)
    if (!v->ignore) givs.push_back(v);
  int n = int(givs.size());
  if (n == 0) return;
  std::vector<rtx> table(size_t(n) * size_t(n), nullptr);
  std::vector<reduce_combine_stat> stats(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) {
    induction_record *g1 = givs[i];
    stats[i].index = i;
    stats[i].total = 0;
    if (g1->giv_kind == 1 && code_of(g1->dest_reg) == REG) {
      int regno = reg_number(g1->dest_reg);
      if (regs && regno < regs->count) {
        rtx user = regs->entries[regno].single_user;
        if (user && user != const_int_0) continue;
      }
    }
    int total = g1->benefit + (g1->no_const_addval ? 1 : 0);
    for (int j = 0; j < n; j++) {
      if (j == i) continue;
      rtx e = givs_combinable(g1, givs[j]);
      if (!e) continue;
      table[size_t(i) * n + j] = e;
      total += givs[j]->benefit + extra_benefit;
    }
    stats[i].total = total;
  }
  auto combined = [](induction_record *g) { return g->combined_count != 0 || g->same != nullptr; };
  for (;;) {
    std::sort(stats.begin(), stats.end(), [](const reduce_combine_stat &x, const reduce_combine_stat &y) {
      if (x.total != y.total) return x.total > y.total;
      return x.index < y.index;
    });
    if (loop_dump_file) {
      std::fprintf(loop_dump_file, "Sorted combine statistics:\n");
      for (int k = 0; k < n; k++)
        if (!combined(givs[stats[k].index]))
          std::fprintf(loop_dump_file, " {%d, %d}", insn_uid(givs[stats[k].index]->insn), stats[k].total);
      std::fputc('\n', loop_dump_file);
    }
    bool restart = false;
    for (int k = 0; k < n && !restart; k++) {
      int i = stats[k].index;
      induction_record *g1 = givs[i];
      if (combined(g1)) continue;
      int added = 0;
      for (int j = 0; j < n; j++) {
        induction_record *g2 = givs[j];
        rtx e = table[size_t(i) * n + j];
        if (j == i || !e || combined(g2)) continue;
        g2->new_reg = e;
        g2->same = g1;
        if (g2->giv_kind == 0)
          g2->benefit += loop_reg_address_cost - address_cost_estimate(e, mode_of(g2->mem));
        g1->combined_count++;
        g1->lifetime += g2->lifetime;
        added += g2->benefit;
        if (!g2->replaceable && reg_user_var_p(g2->dest_reg)) added -= loop_copy_cost;
        for (int l = 0; l < n; l++)
          if (table[size_t(stats[l].index) * n + j]) stats[l].total -= g2->benefit + extra_benefit;
        if (loop_dump_file)
          std::fprintf(loop_dump_file, "giv at %d combined with giv at %d; new benefit %d + %d, lifetime %d\n",
                       insn_uid(g2->insn), insn_uid(g1->insn), g1->benefit, added, g1->lifetime);
      }
      if (g1->combined_count) {
        for (int l = 0; l < n; l++)
          if (table[size_t(stats[l].index) * n + i]) stats[l].total -= g1->benefit + extra_benefit;
        g1->benefit += added;
        restart = true;
      }
    }
    if (!restart) break;
  }
}

// ---------------------------------------------------------------------
// Biv elimination.
//
// Runs once the class's givs are known and, for the real replacement, once
// they are reduced: every reduced giv's register then holds b x m + a at
// every point of the loop.  A biv passes when each of its uses is its own
// update, a reduced giv's computation, an address that was replaced, or a
// comparison with a constant that can be made against a reduced pointer
// giv instead (m > 0 keeps the order of the values).  The biv's updates
// stay; they die once nothing reads the biv.

// The address-giv locations of the class being eliminated, for the MEM test
// of eliminate_biv_in_expr (a set, so that a loop of many MEMs stays linear).
static biv_class_record *reduce_location_class;
static std::unordered_set<rtx *> *reduce_location_set;

static bool reduce_address_giv_location_p(biv_class_record *bl, rtx *location) {
  if (bl == reduce_location_class && reduce_location_set) return reduce_location_set->count(location) != 0;
  for (induction_record *v = bl->givs; v; v = v->next_iv)
    if (v->giv_kind == 0 && v->location == location) return true;
  return false;
}

static bool reduce_class_reg_giv_p(cfg_loop *loop, biv_class_record *bl, rtx reg) {
  if (code_of(reg) != REG) return false;
  int regno = reg_number(reg);
  if (reg_iv_kind(loop, regno) != IV_GENERAL) return false;
  induction_record *v = reg_giv_info(loop, regno);
  return v && v->giv_kind == 1 && v->src_reg && reg_number(v->src_reg) == bl->regno;
}

// Whether a biv update adds to the biv (multiplier one) rather than sets it.
static bool reduce_adds_p(const induction_record *u) {
  return u->mult_val == const_int_1 || (code_of(u->mult_val) == CONST_INT && int_value(u->mult_val) == 1);
}

static bool reduce_biv_reg_p(rtx x, biv_class_record *bl) { return code_of(x) == REG && reg_number(x) == bl->regno; }

// Whether every operand of x passes.
static int reduce_eliminate_operands(cfg_loop *loop, rtx x, rtx insn, biv_class_record *bl, int really, rtx where) {
  const char *fmt = rtx_format(code_of(x));
  for (int i = 0; fmt[i]; i++) {
    if (fmt[i] == 'e') {
      if (rtx_op(x, i) && !eliminate_biv_in_expr(loop, rtx_op(x, i), insn, bl, really, where)) return 0;
    } else if (fmt[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (!eliminate_biv_in_expr(loop, rtx_vec_elt(x, i, j), insn, bl, really, where)) return 0;
    }
  }
  return 1;
}

int eliminate_biv_in_expr(cfg_loop *loop, rtx x, rtx insn, biv_class_record *bl, int really, rtx where) {
  switch (code_of(x)) {
    case REG:
      return reduce_biv_reg_p(x, bl) ? 0 : 1;
    case CONST_INT:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST:
    case PC:
    case CC0:
      return 1;
    case SET:
      if (reduce_biv_reg_p(set_dest(x), bl) || reduce_class_reg_giv_p(loop, bl, set_dest(x))) return 1;
      return reduce_eliminate_operands(loop, x, insn, bl, really, where);
    case MEM:
      if (reduce_address_giv_location_p(bl, &mem_address(x))) return 1;
      return reduce_eliminate_operands(loop, x, insn, bl, really, where);
    default:
      break;
  }
  if (code_of(x) == COMPARE || rtx_class_of(x) == '<') {
    int biv_op = -1;
    if (reduce_biv_reg_p(rtx_op(x, 0), bl))
      biv_op = 0;
    else if (reduce_biv_reg_p(rtx_op(x, 1), bl))
      biv_op = 1;
    if (biv_op < 0) return reduce_eliminate_operands(loop, x, insn, bl, really, where);
    rtx biv = rtx_op(x, biv_op);
    rtx other = rtx_op(x, 1 - biv_op);
    if (!constant_p(other)) return 0;
    // The compared value must become A x m + a without wrapping: only an
    // integer A whose product stays far inside the address space keeps
    // the order of the comparison.  A loop left early may compare its biv
    // with a bound far beyond the array it indexes (i < 0x40000000 over
    // a[i * 3]), whose product would wrap round and end the loop at once;
    // a symbolic A has a product of unknown size.
    if (code_of(other) != CONST_INT) return 0;
    for (induction_record *v = bl->givs; v; v = v->next_iv) {
      if (code_of(v->mult_val) != CONST_INT || int_value(v->mult_val) <= 0) continue;
      int64_t product = int64_t(int_value(other)) * int64_t(int_value(v->mult_val));
      if (product > (int64_t(1) << 30) || product < -(int64_t(1) << 30)) continue;
      rtx a = v->add_val;
      bool pointer_addend = code_of(a) == SYMBOL_REF || code_of(a) == LABEL_REF || code_of(a) == CONST ||
                            (code_of(a) == REG && reg_pointer_p(a));
      if (!pointer_addend || v->ignore || v->maybe_dead || !v->always_computable) continue;
      if (v->mode != mode_of(biv)) continue;
      if (!really) return 1;
      if (!v->new_reg || code_of(v->new_reg) != REG) continue;
      rtx tem = gen_reg_rtx(mode_of(biv));
      emit_mult_add_before(loop, other, v->mult_val, v->add_val, tem, where);
      validate_change(insn, &rtx_op(x, biv_op), v->new_reg, true);
      validate_change(insn, &rtx_op(x, 1 - biv_op), tem, true);
      if (apply_pending_changes()) return 1;
    }
    return 0;
  }
  return reduce_eliminate_operands(loop, x, insn, bl, really, where);
}

int eliminate_biv_uses(cfg_loop *loop, biv_class_record *bl, int really, int threshold, int insn_count) {
  std::unordered_set<rtx *> locations;
  for (induction_record *v = bl->givs; v; v = v->next_iv)
    if (v->giv_kind == 0) locations.insert(v->location);
  biv_class_record *saved_class = reduce_location_class;
  std::unordered_set<rtx *> *saved_set = reduce_location_set;
  reduce_location_class = bl;
  reduce_location_set = &locations;
  int ok = 1;
  for (rtx p = loop->start; p && p != loop->end; p = insn_next(p)) {
    rtx_code code = code_of(p);
    if (code != INSN && code != JUMP_INSN && code != CALL_INSN) continue;
    if (rtx note = lookup_reg_note(p, REG_LIBCALL, nullptr)) {
      rtx last = note_datum(note);
      rtx set = last ? insn_single_set(last) : nullptr;
      if (set && reduce_class_reg_giv_p(loop, bl, set_dest(set))) {
        p = last;
        continue;
      }
    }
    rtx pattern = insn_pattern(p);
    if (!pattern || !refers_to_regno_range_p(bl->regno, bl->regno + 1, pattern, nullptr)) continue;
    rtx where = threshold < insn_count ? p : nullptr;
    if (!eliminate_biv_in_expr(loop, pattern, p, bl, really, where)) {
      if (loop_dump_file)
        std::fprintf(loop_dump_file, "Cannot eliminate biv %d: biv used in insn %d.\n", bl->regno, insn_uid(p));
      ok = 0;
      break;
    }
  }
  reduce_location_class = saved_class;
  reduce_location_set = saved_set;
  if (!ok) return 0;
  if (loop_dump_file)
    std::fprintf(loop_dump_file, "biv %d %s eliminated.\n", bl->regno, really ? "was" : "can be");
  return 1;
}

int loop_biv_eliminable_p(cfg_loop *loop, biv_class_record *bl, int threshold, int insn_count) {
  int regno = bl->regno;
  bool dead_after = false;
  if (reg_last_luid(regno) < insn_luid(loop->end) && bl->init_insn && insn_has_luid(bl->init_insn) &&
      reg_first_luid(regno) >= insn_luid(bl->init_insn) && bl->init_set &&
      !refers_to_regno_range_p(regno, regno + 1, set_src(bl->init_set), nullptr))
    dead_after = true;
  if (!dead_after) {
    bl->final_value = biv_final_value(loop, bl);
  }
  if (dead_after || bl->final_value) return eliminate_biv_uses(loop, bl, 0, threshold, insn_count);
  if (loop_dump_file) {
    std::fprintf(loop_dump_file, "Cannot eliminate biv %d.\n", regno);
    std::fprintf(loop_dump_file, "First use: insn %d, last use: insn %d.\n", reduce_first_use_uid(regno),
                 reduce_last_use_uid(regno));
  }
  return 0;
}

// ---------------------------------------------------------------------
// Loop reversal.
//
// Runs after the iteration analysis and before any giv is reduced, so that
// the givs are reduced from the reversed biv.  The loop must end in its
// compare-and-branch.  It leaves either the loop
// unchanged, a REG_NONNEG note on the branch, or a biv that counts down to
// zero with the iteration data of the loop's record rewritten to match.

static void flag_multiply_used_pseudo_set(rtx dest, rtx, void *data) {
  cfg_loop *loop = static_cast<cfg_loop *>(data);
  while (code_of(dest) == STRICT_LOW_PART || code_of(dest) == SIGN_EXTRACT || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SUBREG)
    dest = rtx_op(dest, 0);
  if (code_of(dest) != REG || reg_number(dest) < 53) return;
  int regno = reg_number(dest);
  rtx user = regno < regs_before_loop ? loop_reg_single_user(loop, regno) : nullptr;
  if (regno >= regs_before_loop || !user || user == const_int_0) loop->info->reg_table.multi_use_seen = 1;
}

static void reduce_remove_equal_notes(cfg_loop *loop, biv_class_record *bl) {
  for (rtx p = loop->start; p && p != loop->end; p = insn_next(p)) {
    if (!insn_p(p) || code_of(p) == NOTE) continue;
    rtx set = insn_single_set(p);
    if (set && reduce_class_reg_giv_p(loop, bl, set_dest(set))) continue;
    for (rtx note = insn_reg_notes(p); note;) {
      rtx next = note_next(note);
      if (note_kind(note) == REG_EQUAL && note_datum(note) &&
          refers_to_regno_range_p(bl->regno, bl->regno + 1, note_datum(note), nullptr))
        remove_note(p, note);
      note = next;
    }
  }
}

static void reduce_add_nonneg_note(rtx jump, rtx reg) {
  if (lookup_reg_note(jump, REG_NONNEG, nullptr)) return;
  insn_reg_notes(jump) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_NONNEG), reg, insn_reg_notes(jump));
}

// Whether the biv only counts: no insn of the loop but its own sets and
// the last two insns before the end mentions it, those set no register
// that is used elsewhere, and no class starts from its value.
static bool reduce_biv_only_counts(cfg_loop *loop, biv_class_record *bl) {
  loop_info_record *info = loop->info;
  if (loop->exit_count != 0 || info->several_exit_targets) return false;
  for (induction_record *v = bl->givs; v; v = v->next_iv)
    if (v->giv_kind == 1) return false;
  rtx last = prev_nonnote_insn(loop->end);
  rtx before_last = last ? prev_nonnote_insn(last) : nullptr;
  for (rtx p = insn_next(loop->start); p && p != loop->end; p = insn_next(p)) {
    if (!iv_real_insn_p(p)) continue;
    rtx pattern = insn_pattern(p);
    if (!pattern || !refers_to_regno_range_p(bl->regno, bl->regno + 1, pattern, nullptr)) continue;
    rtx set = insn_single_set(p);
    if (set && reduce_biv_reg_p(set_dest(set), bl)) continue;
    if (p != last && p != before_last) return false;
    walk_pattern_stores(pattern, flag_multiply_used_pseudo_set, loop);
    if (info->reg_table.multi_use_seen) return false;
  }
  for (biv_class_record *c = info->iv_table.class_list; c; c = c->next)
    if (c->init_set && code_of(c->init_set) == SET &&
        refers_to_regno_range_p(bl->regno, bl->regno + 1, set_src(c->init_set), nullptr))
      return false;
  return true;
}

// Whether a conditional jump in the straight code before the loop (back
// to the nearest label) jumps away when `reg` is negative, with `reg` not
// set between it and the loop.
static bool reduce_tested_nonneg_before(cfg_loop *loop, rtx reg) {
  for (rtx p = insn_prev(loop->start); p && code_of(p) != CODE_LABEL; p = insn_prev(p)) {
    if (code_of(p) != JUMP_INSN || !is_conditional_jump(p)) continue;
    rtx cond = get_jump_condition(p, nullptr);
    if (cond && code_of(cond) == LT && code_of(rtx_op(cond, 0)) == REG &&
        reg_number(rtx_op(cond, 0)) == reg_number(reg) && rtx_op(cond, 1) == const_int_0 &&
        !reg_set_between_p(reg, p, loop->start))
      return true;
  }
  return false;
}

// Whether the loop holds nothing but its bivs, its register givs, its
// stores, the movables left in it and its compare-and-branch, with at most
// one variable memory read, no stores, calls or volatile references: its
// iterations may then run in the other order.
static bool reduce_reversible_body(cfg_loop *loop, biv_class_record *bl, int insn_count, int compare_length) {
  loop_info_record *info = loop->info;
  int stores = info->mem_store_count;
  if (stores > 1) return false;
  int reads = 0;
  for (rtx p = loop->start; p && p != loop->end; p = insn_next(p))
    if (iv_real_insn_p(p)) reads += count_variant_mem_reads(loop, insn_pattern(p));
  bool memory_reversible = stores == 0;
  return reads < 2 && !info->nonconst_call_present && !info->volatile_present && memory_reversible &&
         insn_count == bl->biv_count + bl->dest_giv_count + stores + count_unmoved_movables(&info->movables) +
                           compare_length &&
         info->iv_table.class_list == bl && !bl->next;
}

// A constant of `bits` bits (at most 32), sign-extended.
static int32_t reduce_sign_extend(uint32_t value, unsigned bits) {
  if (bits < 32) {
    uint32_t sign = uint32_t(1) << (bits - 1);
    value &= (sign << 1) - 1;
    value = (value ^ sign) - sign;
  }
  return int32_t(value);
}

// Reverses a loop that counts a biv up to a bound, or notes that a biv
// counting down stays non-negative.  A biv counting up by s is reversed
// when it does nothing but count, or when the loop holds nothing but its
// induction variables (reduce_reversible_body): its iterations then give
// the same result in either order, and every giv of the reversed biv is
// reduced afterwards, its value after the loop taken from the last
// original iteration.  The new biv runs from the last value the old one
// passed the test with, less an adjustment, down to the test against zero:
//  - a bound V (normalised to a start of zero and a multiple of s when the
//    biv only counts) tested by i < V: the biv starts at V - s and the
//    test is i >= 0 with a REG_NONNEG note;
//  - otherwise, with s = 1 and the exit test copied before the loop: the
//    biv starts at V - initial (one more for i <= V) and the test is
//    i != 0.
// Nothing changes before every condition holds and the insns for the start
// value exist.
int try_reverse_loop(cfg_loop *loop, int insn_count) {
  loop_info_record *info = loop->info;
  rtx jump = prev_nonnote_insn(loop->end);
  if (!jump || code_of(jump) != JUMP_INSN || !is_conditional_jump(jump) || !jump_only_transfers_control(jump))
    return 0;
  rtx label = jump_label(jump);
  if (!label || code_of(label) != CODE_LABEL) return 0;
  rtx earliest = nullptr;
  rtx cond = get_jump_condition(jump, &earliest);
  if (!cond || rtx_class_of(cond) != '<') return 0;
  if (is_loop_invariant(loop, rtx_op(cond, 0)) && !is_loop_invariant(loop, rtx_op(cond, 1)))
    cond = gen_rtx_fmt_ee(swap_condition(code_of(cond)), VOID, rtx_op(cond, 1), rtx_op(cond, 0));
  rtx first;
  int length;
  if (earliest == jump) {
    first = jump, length = 1;
  } else if (earliest && earliest == prev_nonnote_insn(jump)) {
    first = earliest, length = 2;
  } else {
    return 0;
  }
  rtx before = prev_nonnote_insn(first);
  if (before && before != loop->continue_note && code_of(before) == JUMP_INSN) return 0;
  rtx op0 = rtx_op(cond, 0), op1 = rtx_op(cond, 1);
  if (code_of(op0) != REG) return 0;
  biv_class_record *bl = nullptr;
  for (biv_class_record *c = info->iv_table.class_list; c; c = c->next) {
    if (c->regno != reg_number(op0) || c->biv_count != 1 || !c->increments) continue;
    induction_record *u = c->increments;
    if (u->maybe_multiple || !u->insn || reg_used_between_p(op0, u->insn, first)) continue;
    bl = c;
    break;
  }
  if (!bl) return 0;
  induction_record *u = bl->increments;
  rtx reg = u->dest_reg;
  if (code_of(u->add_val) != CONST_INT || !reduce_adds_p(u)) return 0;
  if (mode_class_of(mode_of(reg)) != MODE_INT || mode_bitsize(mode_of(reg)) > 32) return 0;
  int64_t step = int_value(u->add_val);
  rtx_code code = code_of(cond);

  // A biv counting down to zero that starts non-negative: from a multiple
  // of its step, or by one after a test that skips the loop when negative.
  if (step < 0 && code_of(op1) == CONST_INT &&
      ((code == GT && int_value(op1) == -1) || (code == NE && int_value(op1) == 0))) {
    int64_t s = -step;
    rtx init = bl->initial_value;
    if ((init && code_of(init) == CONST_INT && int_value(init) >= 1 && int_value(init) % s == 0) ||
        (s == 1 && reduce_tested_nonneg_before(loop, reg))) {
      reduce_add_nonneg_note(jump, reg);
      bl->nonneg_noted = 1;
      return 1;
    }
    return 0;
  }
  if (step <= 0) return 0;
  uint32_t s = uint32_t(step);

  bool only_counts = reduce_biv_only_counts(loop, bl);
  if (!only_counts && !reduce_reversible_body(loop, bl, insn_count, length)) return 0;
  if (loop_dump_file) std::fprintf(loop_dump_file, "Can reverse loop\n");

  if (code != LT && !(code == LE && only_counts)) return 0;
  if (is_loop_invariant(loop, op1) != 1) return 0;
  machine_mode vmode = mode_of(op1) == VOID ? mode_of(reg) : mode_of(op1);
  unsigned width = mode_bitsize(vmode);
  if (width == 0 || width > 32) return 0;
  uint32_t sign_mask = uint32_t(1) << (width - 1);
  rtx init = bl->initial_value;
  if (!init) return 0;
  bool const_v = code_of(op1) == CONST_INT;
  // i <= V with a constant V is the canonical i < V + 1 except at the
  // largest V, where the loop never ends.
  if (const_v && code == LE) return 0;
  uint32_t v = const_v ? uint32_t(int_value(op1)) : 0;
  int32_t init_before = code_of(init) == CONST_INT ? int32_t(int_value(init)) : 0;
  bool const_init = code_of(init) == CONST_INT;
  if (only_counts && const_v && const_init) {
    v -= uint32_t(init_before);
    if (uint32_t rem = v % s) v += s - rem;
    v = uint32_t(reduce_sign_extend(v, width));
    init = const_int_0;
  }
  bool zero_init = code_of(init) == CONST_INT && int_value(init) == 0;

  int32_t adjust;
  bool nonneg = false;
  rtx_code new_code;
  // The sign test keeps V - s and V on the same side of zero; a negative
  // pair passes it but is the bound of a loop whose one pass (a do-while
  // body runs once) leaves the biv at s, not at V, so V - s must be
  // non-negative.
  if (zero_init && const_v && !(((v - s) ^ v) & sign_mask) && !(v & sign_mask)) {
    adjust = int32_t(s);
    nonneg = true;
    new_code = GE;
  } else if (s == 1 && loop->vtop && only_counts) {
    adjust = 0;
    new_code = NE;
  } else {
    return 0;
  }
  if (code == LE) adjust -= int32_t(s);
  if (zero_init && const_v && v % s != 0 && !(only_counts && s == 1)) return 0;

  rtx start_value, start_insn, final_value;
  if (const_v && const_init) {
    final_value = gen_int_for_mode(reduce_sign_extend(v + uint32_t(init_before), width), mode_of(reg));
  } else {
    final_value = op1;
  }
  if (zero_init && const_v) {
    start_value = gen_int_for_mode(reduce_sign_extend(v - uint32_t(adjust), width), mode_of(reg));
    start_insn = gen_move_insn(reg, start_value);
  } else if (code_of(init) == CONST_INT) {
    rtx offset = gen_int_for_mode(int32_t(uint32_t(0) - uint32_t(int_value(init)) - uint32_t(adjust)), mode_of(reg));
    start_insn = make_add3_insn(reg, op1, offset);
    if (!start_insn) return 0;
    start_value = gen_rtx(PLUS, mode_of(reg), op1, offset);
    if (code == LE) final_value = reduce_plus_constant(op1, s);
  } else {
    if (adjust != 0) return 0;
    start_insn = make_sub3_insn(reg, op1, init);
    if (!start_insn) return 0;
    start_value = gen_rtx(MINUS, mode_of(reg), op1, init);
  }

  // From here on the loop is changed.
  emit_in_preheader(loop, start_insn);
  push_insn_sequence();
  expand_increment_by(reg, gen_int_for_mode(-int32_t(s), mode_of(reg)));
  rtx seq = pending_insns_as_sequence();
  pop_insn_sequence();
  rtx old_update = u->insn;
  rtx new_update = loop_emit_before(loop, old_update, seq);
  // The update is the last new insn that sets the biv.
  for (rtx p = new_update; p && p != old_update; p = insn_next(p)) {
    rtx set = insn_p(p) ? insn_single_set(p) : nullptr;
    if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == bl->regno) u->insn = p;
  }
  delete_insn(old_update);
  new_update = u->insn;
  u->add_val = gen_int_for_mode(-int32_t(s), mode_of(reg));
  u->location = nullptr;
  if (new_update && code_of(new_update) == INSN) {
    rtx set = insn_single_set(new_update);
    if (set && code_of(set_src(set)) == PLUS && code_of(rtx_op(set_src(set), 1)) == CONST_INT)
      u->location = &rtx_op(set_src(set), 1);
  }
  bl->initial_value = start_value;
  info->iter_initial_value = reg;
  info->iter_initial_equiv = reg;
  info->iter_final_value = const_int_0;
  info->iter_final_equiv = const_int_0;
  info->iter_compare_value = const_int_0;
  info->iter_step = u->add_val;
  info->iter_compare_code = new_code;
  label_uses(label)++;

  bool needs_exit_value = true;
  if (bl->init_insn && reduce_last_use_uid(bl->regno) == insn_uid(first) &&
      reduce_first_use_uid(bl->regno) == insn_uid(bl->init_insn)) {
    const reg_info_record *r = reg_info_of(bl->regno);
    if (r && r->last_mention_uid == insn_uid(first)) needs_exit_value = false;
  }
  if (needs_exit_value) emit_at_loop_exit(loop, gen_move_insn(reg, final_value));

  if (first != jump) delete_insn(first);
  delete_insn(jump);
  push_insn_sequence();
  emit_cmp_and_jump_insns(reg, const_int_0, new_code, nullptr, mode_of(reg), 0, label);
  seq = pending_insns_as_sequence();
  pop_insn_sequence();
  loop_emit_before(loop, loop->end, seq);
  rtx new_jump = prev_nonnote_insn(loop->end);
  if (new_jump && code_of(new_jump) == JUMP_INSN) {
    jump_label(new_jump) = label;
    if (nonneg) {
      reduce_add_nonneg_note(new_jump, reg);
      bl->nonneg_noted = 1;
    }
  }
  reduce_remove_equal_notes(loop, bl);
  bl->reversed = 1;
  if (loop_dump_file) {
    std::fprintf(loop_dump_file, "Reversed loop");
    std::fprintf(loop_dump_file, bl->nonneg_noted ? " and added reg_nonneg\n" : "\n");
  }
  return 1;
}

// ---------------------------------------------------------------------
// Prefetch insertion.
//
// Runs inside the strength reducer once the givs and the iteration count of
// the loop are known, before any giv is reduced.  It groups the address
// givs into streams of constant stride and emits prefetches for the dense
// ones: inside the loop ahead of the access, and before the loop for the
// first cache blocks.  What it adds computes only new registers that only
// prefetches read, so no value the program uses changes; a prefetch of any
// address does not fault.  Every refusal leaves the loop as it was.

namespace {

// One stream of accesses, represented by its giv of the largest index.
struct prefetch_candidate {
  biv_class_record *cls;
  induction_record *giv;
  rtx base_address;  // class initial value + giv addend, constant terms removed
  int32_t index;     // the removed constant terms + the size of the giv's mode
  int32_t stride;    // bytes per iteration, 1 .. 4096
  uint32_t bytes_accessed;
  uint32_t total_bytes;  // 0xffffffff when unknown or too large
  int write;
  int in_loop;
  int before_loop;
};

constexpr int prefetch_max_candidates = 100;
constexpr int32_t prefetch_max_stride = 4096;
// Streams of one array whose indexes lie closer than this merge.
constexpr int64_t prefetch_merge_distance = 4096;
// Known iteration counts up to this one are too short to pay.
constexpr uint32_t prefetch_min_iterations = 32;
// The access density (bytes accessed x 256 / stride) a stream must exceed.
constexpr uint32_t prefetch_dense_density = 220;

struct prefetch_store_data {
  rtx address;
  int write;
};

}  // namespace

int rtx_equal_for_prefetch_p(rtx x, rtx y) {
  if (x == y) return 1;
  if (!x || !y) return 0;
  rtx_code code = code_of(x);
  if (code != code_of(y)) return 0;
  if (rtx_class(code) == 'c')
    return (rtx_equal_for_prefetch_p(rtx_op(x, 0), rtx_op(y, 0)) &&
            rtx_equal_for_prefetch_p(rtx_op(x, 1), rtx_op(y, 1))) ||
           (rtx_equal_for_prefetch_p(rtx_op(x, 0), rtx_op(y, 1)) &&
            rtx_equal_for_prefetch_p(rtx_op(x, 1), rtx_op(y, 0)));
  const char *fmt = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case 'i':
      case 'n':
      case 'w':
        if (rtx_int(x, i) != rtx_int(y, i)) return 0;
        break;
      case 's':
      case 'S':
      case 'T': {
        const char *a = rtx_str(x, i), *b = rtx_str(y, i);
        if (a != b && (!a || !b || std::strcmp(a, b) != 0)) return 0;
        break;
      }
      case 'e':
        if (!rtx_equal_for_prefetch_p(rtx_op(x, i), rtx_op(y, i))) return 0;
        break;
      case 'E':
      case 'V': {
        rtvec a = rtx_vec(x, i), b = rtx_vec(y, i);
        int na = a ? rtvec_len(a) : 0, nb = b ? rtvec_len(b) : 0;
        if (na != nb) return 0;
        for (int j = 0; j < na; j++)
          if (!rtx_equal_for_prefetch_p(rtvec_elt(a, j), rtvec_elt(b, j))) return 0;
        break;
      }
      case 'u':
      case '0':
        break;
      default:
        report_internal_abort("loop.c", 9101, "rtx_equal_for_prefetch_p");
    }
  }
  return 1;
}

// Removes the constant terms of *x and returns their sum (wrapping in 32
// bits).  The nodes of *x are never changed: a PLUS whose operands change
// is rebuilt, so shared expressions (the giv's addend, a CONST) stay intact.
int32_t strip_constant_offset(rtx *x) {
  rtx e = *x;
  if (code_of(e) == CONST) {
    rtx inner = rtx_op(e, 0);
    if (code_of(inner) == PLUS && code_of(rtx_op(inner, 0)) == SYMBOL_REF && code_of(rtx_op(inner, 1)) == CONST_INT) {
      *x = rtx_op(inner, 0);
      return int_value(rtx_op(inner, 1));
    }
    return 0;
  }
  if (code_of(e) == CONST_INT) {
    *x = const_int_0;
    return int_value(e);
  }
  if (code_of(e) != PLUS) return 0;
  rtx op0 = rtx_op(e, 0), op1 = rtx_op(e, 1);
  uint32_t sum = uint32_t(strip_constant_offset(&op0));
  sum += uint32_t(strip_constant_offset(&op1));
  auto zero = [](rtx r) { return code_of(r) == CONST_INT && int_value(r) == 0; };
  if (zero(op0))
    *x = op1;
  else if (zero(op1))
    *x = op0;
  else if (op0 != rtx_op(e, 0) || op1 != rtx_op(e, 1))
    *x = gen_rtx_fmt_ee(PLUS, mode_of(e), op0, op1);
  return int32_t(sum);
}

// Store callback: a store to the remembered address marks the stream as
// written.
static void prefetch_note_store(rtx dest, rtx, void *data) {
  auto *d = static_cast<prefetch_store_data *>(data);
  if (code_of(dest) == MEM && rtx_equal_p(mem_address(dest), d->address)) d->write = 1;
}

static bool prefetch_contains_mem(rtx x) {
  if (!x) return false;
  if (code_of(x) == MEM) return true;
  const char *fmt = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && prefetch_contains_mem(rtx_op(x, i))) return true;
    if (fmt[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (prefetch_contains_mem(rtx_vec_elt(x, i, j))) return true;
  }
  return false;
}

// The stride of a biv class in bytes per iteration of its biv: the sum of
// its constant increments.  0 when the class cannot base a stream: an
// increment that is not constant, that may run several times in one
// iteration, or that sets the biv instead of adding to it (the sum of
// such amounts is no stride).
static int32_t prefetch_class_stride(const biv_class_record *bl) {
  uint32_t stride = 0;
  for (const induction_record *u = bl->increments; u; u = u->next_iv) {
    const char *reason = nullptr;
    if (code_of(u->add_val) != CONST_INT)
      reason = "non-constant addition";
    else if (u->maybe_multiple)
      reason = "maybe_multiple";
    if (reason) {
      if (loop_dump_file) {
        std::fprintf(loop_dump_file, "Prefetch: biv %i ignored: %s at insn %i:", bl->regno, reason,
                     insn_uid(u->insn));
        print_rtx_indented(loop_dump_file, u->add_val, 0);
        std::fputc('\n', loop_dump_file);
      }
      return 0;
    }
    if (u->mult_val != const_int_1) return 0;
    stride += uint32_t(int_value(u->add_val));
  }
  return int32_t(stride);
}

// The stride of an address giv of a class of the given stride, or 0 when
// the giv cannot represent a stream: not an address giv, a multiplier that
// is not constant, a stride outside 1 .. 4096 (a loop walking down, or an
// address that does not move), an addend that varies in the loop or reads
// memory (it is computed again before the loop), or an insn that may run
// several times in one iteration.
static int32_t prefetch_giv_stride(cfg_loop *loop, const induction_record *v, int32_t base_stride) {
  if (v->giv_kind != 0 || code_of(v->mult_val) != CONST_INT || v->maybe_multiple) return 0;
  int64_t stride = int64_t(int_value(v->mult_val)) * int64_t(base_stride);
  if (stride <= 0 || stride > prefetch_max_stride) return 0;
  if (!is_loop_invariant(loop, v->add_val)) return 0;
  if (prefetch_contains_mem(v->add_val) || may_trap_p(v->add_val)) return 0;
  return int32_t(stride);
}

// Gathers the streams of the loop into the candidate table.  Returns the
// number of candidates, or -1 when the table overflowed (nothing is to be
// emitted then).
static int prefetch_gather(cfg_loop *loop, prefetch_candidate *table) {
  int count = 0;
  for (biv_class_record *bl = loop->info->iv_table.class_list; bl; bl = bl->next) {
    int32_t base_stride = prefetch_class_stride(bl);
    if (base_stride == 0) continue;
    for (induction_record *v = bl->givs; v; v = v->next_iv) {
      int32_t stride = prefetch_giv_stride(loop, v, base_stride);
      if (stride == 0) {
        if (loop_dump_file) std::fprintf(loop_dump_file, "Prefetch: Ignoring giv at %i\n", insn_uid(v->insn));
        continue;
      }
      int32_t size = int32_t(mode_size(v->mode));
      rtx address = simplify_gen_binary(PLUS, SI, copy_rtx(bl->initial_value), copy_rtx(v->add_val));
      int32_t index = int32_t(uint32_t(strip_constant_offset(&address)) + uint32_t(size));
      prefetch_store_data d{*v->location, 0};
      if (v->always_executed) walk_pattern_stores(insn_pattern(v->insn), prefetch_note_store, &d);

      bool merged = false;
      for (int i = 0; i < count && !merged; i++) {
        prefetch_candidate &c = table[i];
        if (c.stride != stride || !rtx_equal_for_prefetch_p(address, c.base_address)) continue;
        int64_t distance = int64_t(index) - int64_t(c.index);
        if (distance >= 0 && distance < prefetch_merge_distance) {
          // The later access represents the stream: the earlier one was
          // fetched by the prefetches of an earlier iteration.
          c.giv = v;
          c.cls = bl;
          c.index = index;
          merged = true;
        } else if (distance < 0 && -distance < prefetch_merge_distance) {
          merged = true;
        }
        if (merged) {
          c.write |= d.write;
          c.bytes_accessed += uint32_t(size);
        }
      }
      if (merged) continue;
      table[count] = prefetch_candidate{bl, v, address, index, stride, uint32_t(size), 0, d.write, 0, 0};
      if (++count >= prefetch_max_candidates) {
        if (loop_dump_file) std::fputs("Maximal number of prefetches exceeded.\n", loop_dump_file);
        return -1;
      }
    }
  }
  return count;
}

static void prefetch_note_hard_store(rtx dest, rtx, void *data) {
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG && hard_regno_p(reg_number(dest))) *static_cast<bool *>(data) = true;
}

// Whether an emitted pattern (one pattern, or a SEQUENCE of insns) sets or
// clobbers a hard register.
static bool prefetch_writes_hard_reg(rtx seq) {
  bool found = false;
  if (!seq) return false;
  if (code_of(seq) != SEQUENCE) {
    walk_pattern_stores(seq, prefetch_note_hard_store, &found);
    return found;
  }
  for (int i = 0; i < rtx_vec_len(seq, 0) && !found; i++) {
    rtx insn = rtx_vec_elt(seq, 0, i);
    if (insn_p(insn) && insn_pattern(insn)) walk_pattern_stores(insn_pattern(insn), prefetch_note_hard_store, &found);
  }
  return found;
}

// The prefetch of loc (an address) with what it needs to make loc an
// operand of the prefetch pattern, as a sequence.
static rtx prefetch_sequence(rtx loc, int write) {
  push_insn_sequence();
  int32_t code = insn_code_by_name("prefetch");
  if (!insn_operand_ok(code, 0, loc)) loc = put_value_in_reg(SI, loc);
  emit_insn(gen_prefetch(loc, int_rtx(write), int_rtx(3)));
  rtx seq = pending_insns_as_sequence();
  pop_insn_sequence();
  return seq;
}

// Emits the prefetches of stream c inside the loop, before the insn of
// its giv, bytes_ahead being the distance of the first.  An address that
// cannot simply take the distance as an offset needs insns that compute
// it; on this target they clobber the flags, which the giv's insn (a
// conditional set or move of memory) may read or which may be live across
// it, so such a prefetch is left out.  Every insn added is scanned for
// givs as an insn of the giv.
static void prefetch_emit_in_loop(cfg_loop *loop, const prefetch_candidate &c, uint32_t block, int ahead) {
  induction_record *v = c.giv;
  int per_iteration = int((uint32_t(c.stride) + block - 1) / block);
  for (int y = 0; y < per_iteration; y++) {
    int32_t bytes_ahead = int32_t(block) * (ahead + y);
    rtx loc = copy_rtx(*v->location);
    rtx setup = nullptr;
    if (address_offsettable_for_mode(false, VOID, loc)) {
      loc = rtx_add_constant(loc, bytes_ahead);
    } else {
      rtx reg = gen_reg_rtx(SI);
      setup = build_mult_add_sequence(loc, const_int_1, int_rtx(bytes_ahead), reg);
      if (!setup) continue;
      loc = reg;
    }
    rtx seq = prefetch_sequence(loc, c.write);
    if (prefetch_writes_hard_reg(setup) || prefetch_writes_hard_reg(seq)) continue;
    rtx prev = insn_prev(v->insn);
    if (setup) {
      reduce_record_bases(setup);
      reduce_extend_last_use(*v->location, v->insn);
      loop_emit_before(loop, v->insn, setup);
    }
    loop_emit_before(loop, v->insn, seq);
    for (rtx p = prev ? insn_next(prev) : nullptr; p && p != v->insn; p = insn_next(p))
      p = scan_insn_for_givs(loop, p, !v->always_executed, v->maybe_multiple);
  }
}

// Emits the prefetches of stream c before the loop: blocks y x block from
// the stream's start while y < ahead (without limit for a stream not
// prefetched in the loop) and the block lies within the stream's known
// total (an unknown total, 0xffffffff, is negative and gives none).  The
// loop is entered from there, so the flags are free.
static void prefetch_emit_before_loop(cfg_loop *loop, const prefetch_candidate &c, uint32_t block, int ahead) {
  induction_record *v = c.giv;
  rtx init = apply_giv_extension(v, c.cls->initial_value);
  for (int y = 0; (y < ahead || !c.in_loop) && int64_t(y) * block < int64_t(int32_t(c.total_bytes)); y++) {
    rtx reg = gen_reg_rtx(SI);
    rtx add = rtx_add_constant(copy_rtx(v->add_val), int32_t(uint32_t(y) * block));
    emit_mult_add_before(loop, init, v->mult_val, add, reg, loop->start);
    loop_emit_before(loop, loop->start, prefetch_sequence(reg, c.write));
  }
}

// Emits the prefetches of the loop.  Before: the givs of every class are
// found, the iteration count is known or 0, and no giv is reduced yet.
// After: the prefetches and the registers they read are in the loop and
// before it, or, after any refusal, the loop is unchanged.  The steps:
// the processor must have prefetches and a cache block size (0 for the
// processors without prefetches and under -Os); loops with calls and
// loops known to run at most 32 times are left alone; the address givs
// are gathered into streams; a stream is prefetched when its accesses
// are dense, before the loop when it covers at least two blocks and
// inside it when more than six; the distance ahead shares the prefetches
// the processor keeps in flight among the streams.
void emit_prefetches(cfg_loop *loop) {
  if (!ix86_prefetch_available_p() || insn_code_by_name("prefetch") == CODE_FOR_nothing) return;
  const uint32_t block = uint32_t(std::max(0, active_cost_table->prefetch_block_bytes));
  if (block == 0) return;
  loop_info_record *info = loop->info;
  if (info->call_present) {
    if (loop_dump_file) std::fputs("Prefetch: ignoring loop - has call.\n", loop_dump_file);
    return;
  }
  uint32_t count = info->iteration_count;
  if (count >= 1 && count <= prefetch_min_iterations) {
    if (loop_dump_file) std::fputs("Prefetch: ignoring loop - not enought iterations.\n", loop_dump_file);
    return;
  }

  prefetch_candidate table[prefetch_max_candidates];
  int candidates = prefetch_gather(loop, table);
  if (candidates < 0) return;

  // Density and amount of data decide where each stream is prefetched.
  int real_prefetches = 0, write_prefetches = 0;
  for (int i = 0; i < candidates; i++) {
    prefetch_candidate &c = table[i];
    uint32_t stride = uint32_t(c.stride);
    c.total_bytes = count && 0xffffffffu / stride >= count ? stride * count : 0xffffffffu;
    if (c.bytes_accessed * 256u / stride > prefetch_dense_density && c.total_bytes / block >= 2) {
      c.before_loop = 1;
      c.in_loop = c.total_bytes / block > 6;
    } else {
      c.before_loop = 0;
      c.in_loop = 0;
    }
    if (c.in_loop) {
      int per_iteration = int((stride + block - 1) / block);
      real_prefetches += per_iteration;
      if (c.write) write_prefetches += per_iteration;
    }
  }

  if (loop_dump_file) {
    for (int i = 0; i < candidates; i++) {
      const prefetch_candidate &c = table[i];
      std::fprintf(loop_dump_file, "Prefetch insn %i address: ", insn_uid(c.giv->insn));
      print_rtx_indented(loop_dump_file, c.base_address, 0);
      std::fputs(" Index: ", loop_dump_file);
      std::fprintf(loop_dump_file, "%d", c.index);
      std::fputs(" stride: ", loop_dump_file);
      std::fprintf(loop_dump_file, "%d", c.stride);
      std::fprintf(loop_dump_file, " density: %i%% total_bytes: %u%sin loop: %s before: %s\n",
                   int(c.bytes_accessed * 100u / uint32_t(c.stride)), c.total_bytes,
                   c.write ? " read/write " : " read only ", c.in_loop ? "yes" : "no",
                   c.before_loop ? "yes" : "no");
    }
    std::fprintf(loop_dump_file, "Real prefetches needed: %i (write: %i)\n", real_prefetches, write_prefetches);
  }

  if (real_prefetches == 0) return;
  int ahead = std::max(0, active_cost_table->simultaneous_prefetches) / real_prefetches;
  if (ahead == 0) return;

  for (int i = 0; i < candidates; i++) {
    if (table[i].in_loop) prefetch_emit_in_loop(loop, table[i], block, ahead);
    if (table[i].before_loop) prefetch_emit_before_loop(loop, table[i], block, ahead);
  }
}

// ---------------------------------------------------------------------
// Strength reduction.
//
// Runs for each loop after invariant motion, with the luids of the pass
// and the loop's register table in place.  It leaves the iv table and the
// register map empty and the classes released.


// The tables kept from loop to loop: the iv table and the register map have
// regs_before_loop entries, but only the entries of registers the loop
// touches are ever set, and those are cleared again when the loop is done,
// so that the work per loop stays proportional to the loop.
static reg_iv_entry *reduce_iv_entries;
static int reduce_iv_capacity;
static rtx *reduce_reg_map;
static int reduce_map_capacity;

static void reduce_ensure_tables(int count) {
  if (count > reduce_iv_capacity) {
    std::free(reduce_iv_entries);
    reduce_iv_capacity = std::max(count, reduce_iv_capacity * 2);
    reduce_iv_entries = static_cast<reg_iv_entry *>(xcalloc(size_t(reduce_iv_capacity), sizeof(reg_iv_entry)));
  }
  if (count > reduce_map_capacity) {
    std::free(reduce_reg_map);
    reduce_map_capacity = std::max(count, reduce_map_capacity * 2);
    reduce_reg_map = static_cast<rtx *>(xcalloc(size_t(reduce_map_capacity), sizeof(rtx)));
  }
}

static void reduce_clear_entry(int regno) {
  if (regno >= 0 && regno < reduce_iv_capacity) reduce_iv_entries[regno] = reg_iv_entry{};
  if (regno >= 0 && regno < reduce_map_capacity) reduce_reg_map[regno] = nullptr;
}

static void reduce_clear_store(rtx dest, rtx, void *) {
  while (code_of(dest) == STRICT_LOW_PART || code_of(dest) == SIGN_EXTRACT || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SUBREG)
    dest = rtx_op(dest, 0);
  if (code_of(dest) == REG) reduce_clear_entry(reg_number(dest));
}

// Releases the classes and clears every table entry the loop set: the
// entries of the registers the loop stores, of its bivs and of its givs.
static void reduce_release_tables(cfg_loop *loop) {
  loop_info_record *info = loop->info;
  for (rtx p = loop->start; p && p != loop->end; p = insn_next(p))
    if (insn_p(p) && code_of(p) != NOTE && code_of(p) != CODE_LABEL && code_of(p) != BARRIER && insn_pattern(p))
      walk_pattern_stores(insn_pattern(p), reduce_clear_store, nullptr);
  for (biv_class_record *bl = info->iv_table.class_list; bl; bl = bl->next) {
    reduce_clear_entry(bl->regno);
    for (induction_record *v = bl->givs; v; v = v->next_iv)
      if (v->dest_reg && code_of(v->dest_reg) == REG) reduce_clear_entry(reg_number(v->dest_reg));
  }
  free_loop_iv_classes(loop);
  info->iv_table.entries = nullptr;
  info->iv_table.count = 0;
  info->iv_table.address_placeholder = nullptr;
}

static void mark_dead_givs(biv_class_record *bl) {
  std::unordered_set<int> giv_insn_uids;
  for (induction_record *v = bl->givs; v; v = v->next_iv) giv_insn_uids.insert(insn_uid(v->insn));
  for (induction_record *v = bl->givs; v; v = v->next_iv) {
    if (v->giv_kind != 1 || v->ignore || (v->same && v->same->ignore)) continue;
    if (code_of(v->dest_reg) != REG) continue;
    int regno = reg_number(v->dest_reg);
    if (reduce_first_use_uid(regno) != insn_uid(v->insn)) continue;
    if (giv_insn_uids.count(reduce_last_use_uid(regno))) v->maybe_dead = 1;
  }
}

static void reduce_givs(cfg_loop *loop, biv_class_record *bl) {
  for (induction_record *v = bl->givs; v; v = v->next_iv) {
    if (v->ignore || v->same) continue;
    if (!v->new_reg) v->new_reg = gen_reg_rtx(v->mode);
    for (induction_record *u = bl->increments; u; u = u->next_iv) {
      if (reduce_adds_p(u))
        emit_mult_add_before(loop, u->add_val, v->mult_val, v->new_reg, v->new_reg, u->insn);
      else
        emit_mult_add_before(loop, u->add_val, v->mult_val, v->add_val, v->new_reg, u->insn);
    }
    emit_mult_add_in_preheader(loop, apply_giv_extension(v, bl->initial_value), v->mult_val, v->add_val,
                               v->new_reg);
  }
}

static unsigned reduce_pointer_alignment(rtx reg) {
  emit_status *es = current_emit_status;
  int regno = reg_number(reg);
  if (!es || !es->reg_pointer_align || regno >= es->reg_array_length) return 0;
  return es->reg_pointer_align[regno];
}

static void reduce_mark_new_reg_pointer(cfg_loop *loop, biv_class_record *bl, induction_record *v) {
  rtx r = v->new_reg;
  if (!r || code_of(r) != REG) return;
  rtx biv = bl->increments ? bl->increments->dest_reg : nullptr;
  rtx a = v->add_val, m = v->mult_val;
  (void)loop;
  if (v->giv_kind == 1 && code_of(v->dest_reg) == REG && reg_pointer_p(v->dest_reg)) {
    mark_reg_pointer(r, reduce_pointer_alignment(v->dest_reg));
  } else if (biv && reg_pointer_p(biv)) {
    unsigned align = reduce_pointer_alignment(biv);
    if (!(align && code_of(a) == CONST_INT && int_value(a) % int32_t(align / 8 ? align / 8 : 1) == 0)) align = 0;
    mark_reg_pointer(r, align);
  } else if (code_of(a) == REG && reg_pointer_p(a)) {
    unsigned align = reduce_pointer_alignment(a);
    if (!(align && code_of(m) == CONST_INT && int_value(m) % int32_t(align / 8 ? align / 8 : 1) == 0)) align = 0;
    mark_reg_pointer(r, align);
  } else if (v->giv_kind == 0) {
    mark_reg_pointer(r, 0);
  }
}

// The value a register giv of a reversed biv must hold after the loop:
// the loop's last pass now computes it from the biv's first value, so the
// value of the last original pass is set at the exit (from the final
// value when it is known, else from the reversed biv's start value).
static void reduce_reversed_giv_exit_value(cfg_loop *loop, biv_class_record *bl, induction_record *v) {
  if (!v->replaceable)
    emit_mult_add_at_sink(loop, apply_giv_extension(v, bl->initial_value), v->mult_val, v->add_val, v->dest_reg);
  else if (v->final_value)
    emit_after_or_before_loop(loop, gen_move_insn(v->dest_reg, v->final_value));
}

static void rewrite_reduced_givs(cfg_loop *loop, biv_class_record *bl, bool *map_used) {
  for (induction_record *v = bl->givs; v; v = v->next_iv) {
    if (v->same && v->same->ignore) v->ignore = 1;
    if (v->ignore) {
      // A giv left as it was now runs through the biv's values backwards.
      if (bl->reversed && v->giv_kind == 1) reduce_reversed_giv_exit_value(loop, bl, v);
      continue;
    }
    if (v->same) v->new_reg = reduce_substitute(v->new_reg, v->same->dest_reg, v->same->new_reg);
    reduce_mark_new_reg_pointer(loop, bl, v);
    if (v->giv_kind == 0) {
      if (!validate_change(v->insn, v->location, v->new_reg, false)) {
        // The address cannot take the register: the giv stays as it was,
        // and so must the biv.
        v->ignore = 1;
        bl->all_reduced = 0;
        continue;
      }
    } else if (v->replaceable && code_of(v->dest_reg) == REG && reg_number(v->dest_reg) < regs_before_loop) {
      reduce_reg_map[reg_number(v->dest_reg)] = v->new_reg;
      *map_used = true;
    } else {
      loop_emit_after(loop, v->insn, gen_move_insn(v->dest_reg, v->new_reg));
    }
    if (v->giv_kind == 1) {
      if (bl->reversed)
        reduce_reversed_giv_exit_value(loop, bl, v);
      else if (v->final_value)
        emit_after_or_before_loop(loop, gen_move_insn(v->dest_reg, v->final_value));
    }
    if (loop_dump_file) {
      std::fprintf(loop_dump_file, "giv at %d reduced to ", insn_uid(v->insn));
      reduce_print_simple(loop_dump_file, v->new_reg);
      std::fputc('\n', loop_dump_file);
    }
  }
}

static int reduce_nonfixed_hard_regs() {
  int count = 0;
  for (int i = 0; i < 53; i++)
    if (!hard_reg_is_fixed[i]) count++;
  return count;
}

// Runs the strength reduction of one loop (after invariant motion): finds
// its bivs and givs, reverses it when it only counts, reduces and combines
// the worthwhile givs, eliminates the bivs whose uses all go, rewrites the
// loop through the register map of replaced givs, and hands the loop on to
// unrolling, the decrement-and-branch conversion and the iteration-count
// prediction.  On return the iv table and the register map hold no entry
// for this loop and the class records are released.
void reduce_loop_strength(cfg_loop *loop, int flags) {
  loop_info_record *info = loop->info;
  int hard = reduce_nonfixed_hard_regs();
  int threshold = info->call_present ? hard + 3 : 2 * hard + 6;
  rtx test_reg = gen_raw_REG(word_mode, first_expansion_pseudo);
  int insn_count = loop_insn_count(loop);

  reduce_ensure_tables(regs_before_loop);
  info->iv_table.entries = reduce_iv_entries;
  info->iv_table.count = regs_before_loop;
  info->iv_table.class_list = nullptr;
  info->iv_table.address_placeholder = gen_reg_rtx(SI);

  find_basic_ivs(loop);
  if (!info->iv_table.class_list) {
    if (flags & LOOP_UNROLL) unroll_loop(loop, insn_count, 0);
    reduce_release_tables(loop);
    return;
  }
  find_biv_initial_values(loop);
  check_biv_initial_values(loop);
  find_general_ivs(loop);
  loop_iterations(loop);
  if (flags & LOOP_PREFETCH) emit_prefetches(loop);
  check_giv_final_values(loop);
  try_reverse_loop(loop, insn_count);

  bool map_used = false;
  for (biv_class_record *bl = info->iv_table.class_list; bl; bl = bl->next) {
    bl->eliminable = loop_biv_eliminable_p(loop, bl, threshold, insn_count) ? 1 : 0;
    bl->all_reduced = 1;
    check_ext_dependent_givs(bl, info);
    merge_equivalent_givs(&info->reg_table, bl);

    for (induction_record *v = bl->givs; v; v = v->next_iv) {
      if (v->ignore || v->same) continue;
      int benefit = giv_reduction_benefit(loop, bl, v, test_reg);
      // The product in 64 bits: a large lifetime must not wrap to a small
      // or negative figure.
      int64_t product = int64_t(threshold) * int64_t(v->lifetime) * int64_t(benefit);
      if (!flag_reduce_all_givs && product < insn_count && !bl->reversed) {
        if (loop_dump_file)
          std::fprintf(loop_dump_file, "giv of insn %d not worth while, %d vs %d.\n", insn_uid(v->insn),
                       int(product), insn_count);
        v->ignore = 1;
        bl->all_reduced = 0;
        continue;
      }
      for (induction_record *u = bl->increments; u; u = u->next_iv) {
        if (!reduce_adds_p(u)) continue;
        if (!multiply_is_cheap(u->add_val, v->mult_val)) {
          if (loop_dump_file)
            std::fprintf(loop_dump_file, "giv of insn %d: would need a multiply.\n", insn_uid(v->insn));
          v->ignore = 1;
          bl->all_reduced = 0;
          break;
        }
      }
    }

    mark_dead_givs(bl);
    reduce_givs(loop, bl);
    rewrite_reduced_givs(loop, bl, &map_used);

    for (induction_record *v = bl->givs; v; v = v->next_iv)
      if (!v->maybe_dead && v->same) v->same->maybe_dead = 0;

    rtx biv = bl->increments ? bl->increments->dest_reg : nullptr;
    if (bl->eliminable && bl->all_reduced && eliminate_biv_uses(loop, bl, 1, threshold, insn_count)) {
      if (bl->final_value && !bl->reversed && biv)
        emit_after_or_before_loop(loop, gen_move_insn(biv, bl->final_value));
      if (loop_dump_file) std::fprintf(loop_dump_file, "Reg %d: biv eliminated\n", bl->regno);
    } else if (bl->final_value && !bl->reversed && biv) {
      emit_at_loop_exit(loop, gen_move_insn(biv, bl->final_value));
    }
  }

  if (map_used) {
    for (rtx p = loop->start; p && p != loop->end; p = insn_next(p)) {
      rtx_code code = code_of(p);
      if (code != INSN && code != JUMP_INSN && code != CALL_INSN) continue;
      insn_pattern(p) = replace_regs(insn_pattern(p), reduce_reg_map, regs_before_loop, false);
      if (insn_reg_notes(p)) insn_reg_notes(p) = replace_regs(insn_reg_notes(p), reduce_reg_map, regs_before_loop, false);
      insn_icode(p) = -1;
    }
  }

  uint32_t n = info->iteration_count;
  int64_t c = std::max<int64_t>(0, int64_t(n) * (int64_t(insn_count) - 2) - 1);
  if ((flags & LOOP_UNROLL) || (!(flags & LOOP_FIRST_RUN) && n != 0 && c <= insn_count))
    unroll_loop(loop, insn_count, 1);

  if (tune_mask_p(tune_use_loop_insn) && (flags & LOOP_MAIN_RUN) && flag_branch_count_reg) doloop_try_loop(loop);

  if ((flags & LOOP_MAIN_RUN) && info->unroll_factor) {
    uint32_t k = info->iteration_count / info->unroll_factor;
    if (k > 1) {
      // The loop is left once in k times; even past 10,000 iterations the
      // exit keeps a probability of 1, or every block after the loop
      // would get frequency 0.
      rtx jump = prev_nonnote_insn(loop->end);
      if (jump && code_of(jump) == JUMP_INSN && is_conditional_jump(jump))
        predict_insn(jump, PRED_LOOP_ITERATIONS, int(10000 - std::max<uint32_t>(1, 10000 / k)));
    }
  }

  if (loop_dump_file) std::fputc('\n', loop_dump_file);
  reduce_release_tables(loop);
}
