// Stand-in: interblock motion is being built.
#include "opt/sched-rgn.h"

float * block_probability{};
fixed_bitset ** block_dominators{};
fixed_bitset ** ancestor_edge_set{};
fixed_bitset ** potential_escape_edges{};
int * edge_bit{};
int * region_edge_list{};
int region_edge_bits{};
candidate_record * candidate_table{};
void interblock_region_start() {  }
void interblock_region_end() {  }
void interblock_target_end() {  }
void block_dominance_and_probability(int) {  }
void compute_trg_info(int) {  }
bool position_reaches_p(int, int) { return {}; }
bool insn_sets_dead_regs_only(rtx, int) { return {}; }
void mark_insn_sets_live(rtx, int) {  }
int classify_insn_trap(rtx) { return {}; }
bool load_has_free_twin(rtx, int, int) { return {}; }
bool load_is_risky(rtx, int, int) { return {}; }
bool motion_is_exception_free(rtx, int, int) { return {}; }
