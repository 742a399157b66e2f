// Jumps and labels: the algebra of comparison codes, the kinds of jump
// insns, label use counts and jump targets, redirection and inversion of
// jumps through the change group, equality after register allocation,
// deletion of insns with what dies with them, and the clean-ups of the
// jump pass (barriers, repeated line notes, loop exit tests).
#ifndef QUELM_RTL_JUMP_H
#define QUELM_RTL_JUMP_H

#include "rtl/rtl.h"

// ---------------------------------------------------------------------
// Comparison codes.  UNKNOWN means "no code".

rtx_code reverse_condition(rtx_code code);
rtx_code reverse_condition_maybe_unordered(rtx_code code);
rtx_code swap_condition(rtx_code code);
rtx_code unsigned_condition(rtx_code code);
rtx_code signed_condition(rtx_code code);
bool comparison_implies(rtx_code code1, rtx_code code2);
// The code that holds exactly when the comparison does not, or UNKNOWN.
rtx_code comparison_code_reversed_parts(rtx_code code, rtx op0, rtx op1, rtx insn);
rtx_code comparison_code_reversed(rtx comparison, rtx insn);

// ---------------------------------------------------------------------
// Kinds of jumps.

rtx jump_pc_set(rtx insn);
bool is_simple_jump(rtx insn);
bool is_direct_jump_pattern(rtx insn);
bool is_conditional_jump_in_parallel(rtx insn);
bool is_unconditional_jump(rtx insn);
bool is_conditional_jump(rtx insn);
rtx jump_target_label_ref(rtx insn);
bool is_return_jump(rtx insn);
// Whether a jump insn's pattern is a jump to a label, direct or under a
// comparison of leaves: neither a computed jump nor a return, which the
// shape shows without walking the pattern.
bool label_jump_shape_p(rtx insn);
bool jump_only_transfers_control(rtx insn);

// ---------------------------------------------------------------------
// Labels, redirection and inversion.

// Recomputes label use counts, jump targets and REG_LABEL notes of the
// chain starting at first.
void rebuild_label_uses(rtx first);
void mark_jump_label(rtx x, rtx insn, bool in_mem);
// Gives every insn from first up to before (exclusive) that mentions a
// label of x (not a non-local one) a REG_LABEL note, counting the use:
// for insns made to compute x, so that the label stays while they refer
// to it.
void add_label_notes(rtx x, rtx first, rtx before);

// Null as a label stands for a return.
bool redirect_jump_to_label(rtx jump, rtx new_label, bool delete_unused);
bool queue_jump_redirection(rtx jump, rtx new_label);
void invert_exp_1(rtx jump);
bool invert_jump(rtx jump, rtx new_label, bool delete_unused);
bool queue_jump_inversion(rtx jump, rtx new_label);

// Equality once pseudo registers may have hard registers.
bool rtx_renumbered_equal_p(rtx x, rtx y);
// The hard register of a register or a subreg of one, else -1.
int hard_regno_of(rtx x);

// ---------------------------------------------------------------------
// Deletion.

// Returns the insn that followed.  A label that must stay becomes a
// NOTE_INSN_DELETED_LABEL note in place.
rtx delete_insn(rtx insn);
bool label_can_be_deleted(rtx label);
void delete_insn_range(rtx first, rtx last);
// Also deletes the barrier after it, labels that lose their last use, jump
// tables and code made unreachable; returns the first undeleted insn after.
rtx delete_insn_and_related(rtx insn);
void warn_code_never_executed(rtx first, rtx last);
// Moves the scope notes of the range in front of it and narrows the range
// to its other insns; true, with the bounds untouched, when none is left.
bool hoist_scope_notes_out_of_range(rtx *first, rtx *last);
void delete_barrier(rtx insn);
rtx label_after_insn_or_new(rtx insn);

// ---------------------------------------------------------------------
// Jump-pass clean-ups.

void tidy_barriers();
void purge_repeated_line_notes(rtx first);
void duplicate_exit_tests_of_loops(rtx first);
bool duplicate_loop_exit_test(rtx loop_start);

#endif
