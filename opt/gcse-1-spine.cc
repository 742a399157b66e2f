// The driver, the insn and register tables, the expression and set tables
// with their scanning, the operand tests and the local properties.
// Stand-ins until the spine is built: no table records anything.

#include <cstdlib>

#include "opt/gcse.h"
#include "support/obstack.h"

FILE *gcse_dump;
int gcse_rerun_jump_opt;
unsigned gcse_regno_limit;
int gcse_bytes_used;
int gcse_replacement_count;
int gcse_new_insn_count;
char copyable_mode[59];
obstack gcse_record_obstack;
gcse_hash_table gcse_expr_table;
gcse_hash_table gcse_set_table;
int gcse_insn_count;
reg_def_entry **reg_def_table;
unsigned reg_def_table_size;
reg_set_span *gcse_reg_set_spans;
fixed_bitset **block_reg_sets;
rtx *block_mem_stores;
rtx *block_mem_store_addrs;

int gcse_driver(rtx, FILE *) { return 0; }
int gcse_insn_ordinal(rtx) { return 0; }
rtx gcse_ordinal_insn(int) { return nullptr; }
void gcse_alloc_insn_tables(rtx) {}
void gcse_free_insn_tables() {}
void reg_def_table_build(unsigned) {}
void reg_def_table_free() {}
void reg_def_table_add(unsigned, rtx) {}
reg_def_entry *reg_def_list(unsigned) { return nullptr; }
void gcse_alloc_block_store_lists(int) {}
void gcse_free_block_store_lists() {}
void *gcse_alloc(size_t bytes) { return std::calloc(1, bytes); }
gcse_expr *gcse_new_expr(rtx) { return nullptr; }
gcse_occurrence *gcse_new_occurrence(rtx) { return nullptr; }
void gcse_alloc_hash_table(gcse_hash_table *table, int, int set_p) { *table = {nullptr, 0, 0, set_p}; }
void gcse_free_hash_table(gcse_hash_table *) {}
void gcse_build_table(gcse_hash_table *) {}
unsigned hash_expr_1(rtx, machine_mode, int *do_not_record) { *do_not_record = 1; return 0; }
unsigned gcse_hash_expr(rtx, machine_mode, int *do_not_record, unsigned) { *do_not_record = 1; return 0; }
int expr_equiv_p(rtx a, rtx b) { return a == b; }
gcse_expr *gcse_lookup_expr(gcse_hash_table *, rtx) { return nullptr; }
gcse_expr *gcse_lookup_set(gcse_hash_table *, unsigned, rtx) { return nullptr; }
gcse_expr *gcse_next_set(gcse_hash_table *, unsigned, gcse_expr *) { return nullptr; }
gcse_expr **gcse_index_table(gcse_hash_table *) { return nullptr; }
void gcse_dump_table(FILE *, const char *, gcse_hash_table *) {}
int gcse_expr_candidate_p(rtx) { return 0; }
int gcse_operands_unchanged_p(rtx, rtx, int) { return 0; }
int gcse_operands_anticipatable_p(rtx, rtx) { return 0; }
int gcse_operands_available_p(rtx, rtx) { return 0; }
int gcse_mem_killed_in_block_p(cfg_block *, int, rtx, int) { return 1; }
int gcse_operands_untouched_p(rtx, rtx) { return 0; }
void gcse_reset_block_sets() {}
void gcse_record_insn_sets(rtx) {}
void gcse_transparency(gcse_hash_table *, rtx, int, fixed_bitset **, int) {}
void gcse_local_properties(gcse_hash_table *, fixed_bitset **, fixed_bitset **, fixed_bitset **, int) {}
