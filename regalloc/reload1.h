// The reload pass: equivalences of pseudos without hard registers,
// register elimination, spill registers and pseudo homes, the choice of
// reload registers with inheritance, the emission of reload insns, and the
// clean-up after reload.
#ifndef QUELM_REGALLOC_RELOAD1_H
#define QUELM_REGALLOC_RELOAD1_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"
#include "regalloc/regclass.h"
#include "regalloc/reload.h"

struct insn_chain_record;
struct obstack;
struct bitmap_head;

// ---------------------------------------------------------------------
// The driver.

// 1 from just before reload's main loop until the pseudos are replaced.
extern int reload_running;
// The registers used somewhere in the function.
extern char hard_reg_ever_live[53];
// The current function keeps the hard frame pointer (decided by reload).
extern int need_frame_pointer;
extern int reload_failed;
extern int any_insn_needs_elimination;
extern int any_operands_changed;
extern int eliminable_invariant_count;
extern int insn_uid_limit_before_reload;
// Levels of memory indirection an address may have, and whether a sum of
// two registers and a constant is an address.
extern int indirect_address_depth;
extern int two_reg_address_ok;
// The obstack of reload and the insn chain.
extern obstack reload_arena;

// Per register number, valid while reload runs.  pseudo_equiv_memory is
// allocated (cleared) by the pass driver before local allocation and freed
// by it after reload.
extern rtx *pseudo_equiv_constant;
extern rtx *pseudo_equiv_memory;
extern rtx *pseudo_equiv_mem;
extern rtx *pseudo_equiv_address;
extern rtx *pseudo_equiv_init_insns;
extern unsigned *pseudo_max_ref_width;
extern int16_t *pseudo_previous_hard_reg;
extern hard_reg_set *pseudo_tried_set;
extern hard_reg_set *pseudo_forbidden_set;

extern insn_chain_record *needs_reload_chains;

void reload_unit_setup();
// Returns 1 when some reload found no spill register.
int reload(rtx first, int global);
void replace_pseudos_in_call_usage(rtx *location, machine_mode mode, rtx usage);
void kill_dead_insn(rtx insn);
void remove_caller_save_insns();
void compute_reload_needs(int global);
void note_paradoxical_subregs(rtx x);

// ---------------------------------------------------------------------
// Register elimination.

struct elimination_entry {
  int from_reg;
  int to_reg;
  int32_t start_offset;
  int usable;
  int was_usable;
  int32_t current_offset;
  int32_t last_offset;
  int used_outside_mem;
  rtx from_reg_rtx;
  rtx to_reg_rtx;
};
constexpr int elimination_count = 4;
extern elimination_entry elimination_table[elimination_count];
extern int eliminable_count;
extern int moved_elimination_count;
// Indexed by label number less first_label.
extern int first_label;
extern unsigned char *label_offsets_known;
extern int32_t (*label_offsets)[elimination_count];
extern int label_count;

void setup_elimination_table();
rtx eliminate_regs(rtx x, machine_mode mem_mode, rtx insn);
void elimination_effects(rtx x, machine_mode mem_mode);
int eliminate_regs_in_insn(rtx insn, int replace);
void record_label_offsets(rtx x, rtx insn, int initial);
void reset_elimination_offsets();
void reset_label_offsets();
void load_label_offsets(rtx label);
void commit_elimination_offsets();
void note_elim_target_store(rtx dest, rtx pattern, void *ignored);
void recheck_eliminations(hard_reg_set *to_spill);
void verify_initial_elim_offsets();

// ---------------------------------------------------------------------
// Spill registers and pseudo homes.

extern rtx spill_slot_of_reg[53];
extern int spill_slot_width_of_reg[53];
// The reference frequencies of the pseudos that a spill of each hard
// register would displace at the insn being reloaded, summed in 64 bits:
// the frequencies themselves may be near the largest 32-bit value.
extern int64_t hard_reg_spill_cost[53];
extern int64_t hard_reg_first_spill_cost[53];
extern int16_t spill_reg_index[53];
extern hard_reg_set spill_forbidden_global;
extern hard_reg_set spill_forbidden_insn;
extern hard_reg_set insn_spill_regs;
extern hard_reg_set spill_regs_used;
extern int16_t spill_reg_list[53];
extern int spill_reg_count;
extern bitmap_head *spilled_pseudo_set;
extern bitmap_head *counted_pseudo_set;
extern int reload_sort_order[max_reloads];
extern int last_spill_choice;

void compute_use_by_pseudos(hard_reg_set *to, bitmap_head *from);
void spill_hard_register(int regno, int permanent);
int finish_spills(int global);
void assign_pseudo_home(int regno, int from_reg);
void mark_pseudo_home_live(int regno);
void select_all_reload_regs();
void find_insn_reload_regs(insn_chain_record *chain);
void spill_failure(rtx insn, int reg_class);

// ---------------------------------------------------------------------
// Reload register use sets.

int reloads_conflict(int r1, int r2);
int reload_reg_free_p(int regno, int opnum, reload_kind kind);
int reload_reg_reaches_end_p(int regno, int opnum, reload_kind kind);
void note_reload_reg_in_use(int regno, int opnum, reload_kind kind, machine_mode mode);
void clear_reload_reg_in_use(int regno, int opnum, reload_kind kind, machine_mode mode);

// ---------------------------------------------------------------------
// Reload register choice and inheritance.

void perform_insn_reloads(int live_known);
void choose_reload_regs(insn_chain_record *chain);
int regs_free_for_value(int regno, machine_mode mode, int opnum, reload_kind kind, rtx value, rtx out,
                        int reload_number, int ignore_address_reloads);
void release_reload_register(int reload_number);
void failed_reload(rtx insn, int reload_number);
void forget_overwritten_reloads(rtx dest, rtx pattern, void *ignored);
void merge_equal_input_reloads(rtx insn);

// ---------------------------------------------------------------------
// Emission of reload insns.

void emit_reload_insns(insn_chain_record *chain);
rtx gen_reload(rtx out, rtx in, int opnum, reload_kind kind);
void delete_output_reload(rtx insn, int reload_number, int regno);

// ---------------------------------------------------------------------
// After reload.

void post_reload_cleanup(rtx first);
// Reload combine alone (part of the clean-up), and its recording of the
// uses in the rtx at location, part of insn.
void combine_reg_reg_adds();
void reload_combine_note_use(rtx *location, rtx insn);
void fixup_abnormal_edges();
void copy_eh_region_notes(rtx insn, rtx first);

#endif
