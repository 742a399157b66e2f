// The reload pass.  Not built yet: nothing is reloaded, nothing is
// eliminated and nothing fails.

#include "regalloc/reload1.h"

#include "support/obstack.h"

int reload_running;
char hard_reg_ever_live[53];
int need_frame_pointer;
int reload_failed;
int any_insn_needs_elimination;
int any_operands_changed;
int eliminable_invariant_count;
int insn_uid_limit_before_reload;
int indirect_address_depth;
int two_reg_address_ok;
obstack reload_arena;
rtx *pseudo_equiv_constant;
rtx *pseudo_equiv_memory;
rtx *pseudo_equiv_mem;
rtx *pseudo_equiv_address;
rtx *pseudo_equiv_init_insns;
unsigned *pseudo_max_ref_width;
int16_t *pseudo_previous_hard_reg;
hard_reg_set *pseudo_tried_set;
hard_reg_set *pseudo_forbidden_set;
insn_chain_record *needs_reload_chains;

elimination_entry elimination_table[elimination_count];
int eliminable_count;
int moved_elimination_count;
unsigned char *label_offsets_known;
int32_t (*label_offsets)[elimination_count];
int label_count;

rtx spill_slot_of_reg[53];
int spill_slot_width_of_reg[53];
int hard_reg_spill_cost[53];
int hard_reg_first_spill_cost[53];
int16_t spill_reg_index[53];
hard_reg_set spill_forbidden_global;
hard_reg_set spill_forbidden_insn;
hard_reg_set insn_spill_regs;
hard_reg_set spill_regs_used;
int16_t spill_reg_list[53];
int spill_reg_count;
bitmap_head *spilled_pseudo_set;
bitmap_head *counted_pseudo_set;
int reload_sort_order[max_reloads];
int last_spill_choice;

void reload_unit_setup() {}
int reload(rtx, int) { return 0; }
void replace_pseudos_in_call_usage(rtx *, machine_mode, rtx) {}
void kill_dead_insn(rtx) {}
void remove_caller_save_insns() {}
void compute_reload_needs(int) {}
void note_paradoxical_subregs(rtx) {}

void setup_elimination_table() {}
rtx eliminate_regs(rtx x, machine_mode, rtx) { return x; }
void elimination_effects(rtx, machine_mode) {}
int eliminate_regs_in_insn(rtx, int) { return 0; }
void record_label_offsets(rtx, rtx, int) {}
void reset_elimination_offsets() {}
void reset_label_offsets() {}
void load_label_offsets(rtx) {}
void commit_elimination_offsets() {}
void note_elim_target_store(rtx, rtx, void *) {}
void recheck_eliminations(hard_reg_set *) {}
void verify_initial_elim_offsets() {}

void compute_use_by_pseudos(hard_reg_set *, bitmap_head *) {}
void spill_hard_register(int, int) {}
int finish_spills(int) { return 0; }
void assign_pseudo_home(int, int) {}
void mark_pseudo_home_live(int) {}
void select_all_reload_regs() {}
void find_insn_reload_regs(insn_chain_record *) {}
void spill_failure(rtx, int) {}

int reloads_conflict(int, int) { return 0; }
int reload_reg_free_p(int, int, reload_kind) { return 0; }
int reload_reg_reaches_end_p(int, int, reload_kind) { return 0; }
void note_reload_reg_in_use(int, int, reload_kind, machine_mode) {}
void clear_reload_reg_in_use(int, int, reload_kind, machine_mode) {}

void perform_insn_reloads(int) {}
void choose_reload_regs(insn_chain_record *) {}
int regs_free_for_value(int, machine_mode, int, reload_kind, rtx, rtx, int, int) { return 0; }
void release_reload_register(int) {}
void failed_reload(rtx, int) {}
void forget_overwritten_reloads(rtx, rtx, void *) {}
void merge_equal_input_reloads(rtx) {}

void emit_reload_insns(insn_chain_record *) {}
rtx gen_reload(rtx, rtx, int, reload_kind) { return nullptr; }
void delete_output_reload(rtx, int, int) {}

void post_reload_cleanup(rtx) {}
void fixup_abnormal_edges() {}
void copy_eh_region_notes(rtx, rtx) {}
