// Scheduling.  Stand-in: the region scheduler is being built; nothing moves.
#include "opt/sched-rgn.h"

void schedule_insns(FILE *) {}
int region_count{};
region_record * region_table{};
int * region_block_list{};
int * block_position{};
int * block_region{};
int current_region_size{};
int current_region_start{};
region_edge * region_edge_table{};
int * block_in_edge{};
int * block_out_edge{};
int region_edge_count{};
dep_context * region_deps{};
int target_position{};
int target_insn_total{};
int target_insns_scheduled{};
int insns_scheduled{};
int jump_scheduled{};
int interblock_moves{};
int speculative_moves{};
void schedule_region(int) {  }
void build_regions() {  }
void find_loop_regions(edge_index *, fixed_bitset **) {  }
void one_block_regions() {  }
bool region_too_large(int, int *, int *) { return {}; }
bool cfg_is_irregular() { return {}; }
bool build_region_edges(edge_index *) { return {}; }
void debug_regions() {  }
void dump_forward_dependences() {  }
void pin_block_end_insns(rtx, rtx) {  }
void propagate_block_deps(int, dep_context *) {  }
int region_schedule_more_p() { return {}; }
const char * region_print_insn(rtx, int) { return nullptr; }
int region_contributes_to_priority(rtx, rtx) { return {}; }
void region_jump_reg_dependences(rtx, bitmap) {  }
