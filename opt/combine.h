// The instruction combiner.
#ifndef QUELM_OPT_COMBINE_H
#define QUELM_OPT_COMBINE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
enum rtx_code : uint16_t;     // rtl/rtl.h

// Returns whether jump labels must be rebuilt.
int combine_pass(rtx insns, int register_count);
void print_combine_totals(FILE *stream);
void print_combine_statistics(FILE *stream);
// The low part of x in a narrower mode, or null.
rtx try_gen_lowpart(machine_mode mode, rtx x);

// The combiner's pieces, for its own sections and the unit tests.  I3 is
// the insn combined into, I2 feeds it and I1 feeds either.

// Attempts, the undo buffer and recognition.
rtx combine_attempt(rtx i3, rtx i2, rtx i1, int *jumps_changed);
void do_SUBST(rtx *slot, rtx value);
void record_int_change(int32_t *slot, int32_t value);
void revert_substitutions();
void accept_substitutions();
bool insn_can_feed_p(rtx insn, rtx i3, rtx pred, rtx succ, rtx *dest, rtx *src);
bool check_i3_pattern(rtx i3, rtx *slot, rtx i2dest, rtx i1dest, bool i1_not_in_src, rtx *i3dest_killed);
bool has_mult_or_div(rtx x);
bool hard_reg_copy_p(rtx insn);
int recognize_combined(rtx *slot, rtx insn, rtx *notes);

// Substitution and simplification.
rtx subst(rtx x, rtx from, rtx to, bool in_dest, bool unique_copy);
rtx combine_simplify_rtx(rtx x, machine_mode op0_mode, bool last, bool in_dest);
rtx simplify_conditional(rtx x);
rtx simplify_assignment(rtx x);
rtx simplify_logical(rtx x, bool last);
rtx factor_common_operand(rtx x);
rtx build_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1);
rtx_code comparison_reverse_code(rtx comparison);
rtx build_reversed_comparison(rtx comparison, machine_mode mode, rtx op0, rtx op1);
rtx split_conditional_value(rtx x, rtx *true_value, rtx *false_value);
rtx assume_condition(rtx x, rtx_code code, rtx reg, rtx val);

// Extractions, compound operations and masking.
rtx combine_lowpart(machine_mode mode, rtx x);
rtx expand_extension(rtx x);
rtx widen_field_store(rtx set);
rtx build_extraction(machine_mode mode, rtx inner, int pos, rtx pos_rtx, int len, bool unsigned_p, bool in_dest,
                     bool in_compare);
rtx pull_left_shift(rtx x, int count);
rtx form_compound_operation(rtx x, rtx_code context);
int mask_field_position(uint32_t mask, int *length);
rtx narrow_to_mask(rtx x, machine_mode mode, uint32_t mask, rtx reg, bool just_select);
bool same_field_location_p(rtx x, rtx y);
rtx form_field_store(rtx set);
rtx and_with_mask(rtx x, machine_mode mode, rtx varop, uint32_t constant);

// Known bits, sign-bit copies and register value records.
uint32_t nonzero_bits(rtx x, machine_mode mode);
int sign_copy_count(rtx x, machine_mode mode);
void note_known_bits_of_store(rtx dest, rtx setter, void *data);
void note_reg_value(rtx reg, rtx insn, rtx value);
// The summaries of recorded values used while the first scan of the pass
// notes every store in order (see combine.cc); off outside it.
void start_value_summaries(int register_count);
void stop_value_summaries();
void note_store_of_insn(rtx dest, rtx setter, void *insn);
void note_insn_effects(rtx insn);
void scan_promoted_subregs(rtx insn, rtx x);
void note_promoted_value(rtx insn, rtx subreg);
void stamp_table_epoch(rtx x);
bool last_value_valid_p(rtx *x, rtx insn, int epoch, bool replace);
rtx known_last_value(rtx x);
bool set_between_cuids_p(rtx x, int cuid);

// Constant shifts and comparison canonicalisation.
rtx reduce_constant_shift(rtx x, rtx_code code, machine_mode result_mode, rtx varop, int count);
bool fold_outer_operation(rtx_code *pending_code, int32_t *pending_constant, rtx_code code, int32_t constant,
                          machine_mode mode, bool *complement);
rtx_code canonicalize_comparison(rtx_code code, rtx *op0, rtx *op1);

// Notes, log links and deaths after a combination.
void distribute_notes(rtx notes, rtx from_insn, rtx i3, rtx i2, rtx elim_i2, rtx elim_i1);
void redistribute_links(rtx links);
void gather_deaths(rtx x, rtx maybe_kill_insn, int from_cuid, rtx to_insn, rtx *notes);
bool reg_dead_before_p(rtx reg, rtx insn);
// Forgets the remembered runs of notes of reg_dead_before_p's searches and
// sizes the memory for uids below uid_limit (-1: the size it had).
void forget_note_runs(int uid_limit);
// The insn after insn, skipping the runs of notes (other than basic-block
// notes) that merged insns leave behind, as insn_next would one by one.
rtx next_insn_across_runs(rtx insn);
void mark_hard_regs_used(rtx x);
rtx remove_regno_death_note(int regno, rtx insn);
bool field_store_target_p(rtx reg, rtx pattern);
int insn_cuid(rtx insn);

// Split points of unrecognised combinations.
rtx *locate_split_point(rtx *slot, rtx insn);

#endif
