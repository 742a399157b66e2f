// Partial redundancy elimination and load motion.  Stand-ins until they
// are built: nothing is moved.

#include "opt/gcse.h"

load_motion_entry *load_motion_list;
int pre_pass(int) { return 0; }
rtx process_insert_insn(gcse_expr *) { return nullptr; }
void insert_insn_end_bb(gcse_expr *, cfg_block *) {}
int pre_delete() { return 0; }
void pre_insert_copy_insn(gcse_expr *, rtx) {}
void load_motion_collect() {}
void load_motion_trim(gcse_hash_table *) {}
load_motion_entry *load_motion_find_valid(rtx) { return nullptr; }
void load_motion_update_stores(gcse_expr *) {}
void load_motion_free_all() {}
