// The loop optimiser's driver and loop discovery: the pass entry, the
// numbering of insns by position (luids), the discovery and checking of
// the loops between the loop notes, the move of rarely executed exit
// blocks out of loop bodies, the position queries and emission helpers
// that every section uses, and the loop position dump.
#include "opt/loop.h"

#include <cstdlib>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "opt/cse.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"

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

enum class loop_driver_kind { insn, call };

rtx loop_driver_emit_before(rtx pattern, rtx before, loop_driver_kind kind) {
  if (!pattern) return nullptr;
  if (code_of(pattern) == SEQUENCE) {
    rtvec v = rtx_vec(pattern, 0);
    if (!v || rtvec_len(v) == 0) return nullptr;
    rtx first = rtvec_elt(v, 0);
    emit_insn_before(pattern, before);
    return first;
  }
  if (insn_p(pattern)) {
    emit_insns_before(pattern, before);
    return pattern;
  }
  return kind == loop_driver_kind::call ? emit_call_insn_before(pattern, before) : emit_insn_before(pattern, before);
}

rtx loop_driver_emit_after(rtx pattern, rtx after) {
  if (!pattern) return nullptr;
  if (code_of(pattern) == SEQUENCE) {
    rtvec v = rtx_vec(pattern, 0);
    if (!v || rtvec_len(v) == 0) return nullptr;
    rtx first = rtvec_elt(v, 0);
    emit_insn_after(pattern, after);
    return first;
  }
  if (insn_p(pattern)) {
    emit_insns_after(pattern, after);
    return pattern;
  }
  return emit_insn_after(pattern, after);
}

// The insn after the loop's end, or a deleted note made there when the
// end note is the last insn.
rtx loop_driver_sink(cfg_loop *loop) {
  if (!loop->sink) loop->sink = insn_next(loop->end) ? insn_next(loop->end) : emit_note_after(NOTE_INSN_DELETED, loop->end);
  return loop->sink;
}

}  // namespace

rtx loop_emit_after(cfg_loop *, rtx insn, rtx pattern) { return loop_driver_emit_after(pattern, insn); }

rtx loop_emit_before(cfg_loop *loop, rtx insn, rtx pattern) {
  if (!insn) return emit_in_preheader(loop, pattern);
  return loop_driver_emit_before(pattern, insn, loop_driver_kind::insn);
}

rtx loop_emit_call_before(cfg_loop *, rtx insn, rtx pattern) {
  return loop_driver_emit_before(pattern, insn, loop_driver_kind::call);
}

rtx emit_in_preheader(cfg_loop *loop, rtx pattern) {
  return loop_driver_emit_before(pattern, loop->start, loop_driver_kind::insn);
}

rtx emit_call_in_preheader(cfg_loop *loop, rtx pattern) {
  return loop_driver_emit_before(pattern, loop->start, loop_driver_kind::call);
}

rtx emit_at_loop_exit(cfg_loop *loop, rtx pattern) {
  return loop_driver_emit_before(pattern, loop_driver_sink(loop), loop_driver_kind::insn);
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
