// Register classes, register-set defaults and the per-register usage
// information of the allocators.
#ifndef QUELM_REGALLOC_REGCLASS_H
#define QUELM_REGALLOC_REGCLASS_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct virtual_array;

// The fixed registers, one byte per hard register.
extern unsigned char hard_reg_is_fixed[53];
// The hard registers of global register variables, and those that a call
// may change, one byte per hard register.
extern unsigned char hard_reg_is_global[53];
extern unsigned char hard_reg_is_call_used[53];
// The hard registers invalidated by calls, bit r standing for register r.
extern uint64_t regs_invalidated_by_call;

void init_register_sets_for_options();
void init_register_tables();
// -ffixed-NAME, -fcall-used-NAME, -fcall-saved-NAME.
void fix_register(const char *name, int fixed, int call_used);
// The per-register information record.
struct reg_info_record {
  int32_t first_insn_uid;    // first insn that mentions the register, 0 none
  int32_t last_pattern_uid;  // last insn whose pattern mentions it
  int32_t last_mention_uid;  // last insn whose pattern or notes mention it
  int32_t set_count;
  int32_t ref_count;
  int32_t ref_frequency;
  int32_t death_count;
  int32_t live_insns;
  int32_t calls_across;
  int32_t only_block;        // -1 not known, -2 more than one block
};
// Pointers to the per-register records, one per register number.
extern virtual_array *reg_n_info;
// The record of a register, or null when the table holds none for it.
reg_info_record *reg_info_of(int regno);
void grow_reg_info_table(int count, int reset_all, int keep_renumbering);
void free_reg_info_table();
void reg_scan_insns(rtx insns, int register_count, int repeat);
void reg_scan_insn_range(rtx first, rtx end, int lowest_register);
void reset_regclass_costs();
void choose_register_classes(rtx insns, int register_count, FILE *dump);
// 12 (GENERAL_REGS) and 24 (ALL_REGS) while no preferences are known.
int pseudo_preferred_class(int regno);
int pseudo_alternate_class(int regno);
// For each pseudo register its hard register after allocation, or null
// before allocation.
extern short *register_renumbering;
void release_regset_obstack();

#endif
