// Global CSE: constant and copy propagation, partial redundancy
// elimination with load motion, classic global CSE and code hoisting (at
// -Os), over the control-flow graph of one function; and the null-pointer
// check elimination of the jump clean-ups.  This header holds the pass's
// records and the entries its sections share (opt/gcse.cc), so that the
// unit tests can reach them.
//
// All state lives for one call of gcse_driver, except the table of
// copyable modes and the candidate test's scratch insn (made once per run).
// Registers numbered from gcse_regno_limit up were made during the current
// sub-pass and have no tables; insns made by a sub-pass have no ordinal.
#ifndef QUELM_OPT_GCSE_H
#define QUELM_OPT_GCSE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
struct cfg_block;             // rtl/cfg.h
struct fixed_bitset;          // rtl/fixed-bitset.h
struct obstack;               // support/obstack.h

// ---------------------------------------------------------------------
// The pass driver's entries.

// Returns non-zero when jump optimisation must run again.
int gcse_driver(rtx insns, FILE *dump);
// Removes compares of a register with zero where every path has already
// used the register as an address.
void remove_null_pointer_checks(rtx insns);

// ---------------------------------------------------------------------
// Records.

// One place an expression (or a set) occurs; lists keep at most one per
// block.
struct gcse_occurrence {
  gcse_occurrence *next;
  rtx insn;
  unsigned char deleted;  // an anticipatable occurrence was replaced
  unsigned char copied;   // an available occurrence received a copy
};

// One expression of the expression table, or one SET of the set table
// (then `expr` is a copy of the whole SET and only `avail_occr` is used).
struct gcse_expr {
  rtx expr;
  int bitmap_index;  // consecutive from 0 per table, in order of insertion
  gcse_expr *next_same_hash;
  gcse_occurrence *antic_occr;
  gcse_occurrence *avail_occr;
  rtx reaching_reg;
  // The last occurrence of each list: blocks are scanned in order, so an
  // occurrence in the block being scanned can only be the last one.
  gcse_occurrence *antic_last;
  gcse_occurrence *avail_last;
};

// A hash table of expressions or of sets.  The buckets decide the
// records' order and what the dumps print; finding the record equivalent
// to a new occurrence goes through an index of our own (a bucket of the
// set table holds every set of a register).
struct gcse_find_index;
struct gcse_hash_table {
  gcse_expr **table;
  unsigned size;     // buckets (odd)
  unsigned n_elems;  // records, = the next bitmap index
  int set_p;         // the set table (keyed by destination register)
  gcse_find_index *find_index;
};

// Per register, where the register is set in the block being scanned.
struct reg_set_span {
  int last_bb;      // -1, or the block seen last
  int first_set;    // ordinal of the first set in that block
  int last_set;     // ordinal of the last set in that block
};

// One insn of a register's definition list.
struct reg_def_entry {
  reg_def_entry *next;
  rtx insn;
};

// One simple memory location handled by load motion.
struct load_motion_entry {
  gcse_expr *expr;     // the matching expression-table record
  rtx pattern;         // the MEM
  rtx loads;           // INSN_LIST of (set (reg) (mem))
  rtx stores;          // INSN_LIST of (set (mem) (src))
  load_motion_entry *next;
  int invalid;
  int index;           // 0; printed in the dump
};

// What the null-check store callback needs.
struct nullcheck_info {
  int current_block;
  unsigned min_reg;
  unsigned max_reg;    // one past the highest register of the range
  fixed_bitset **nonnull_local;
  fixed_bitset **nonnull_killed;
};

// ---------------------------------------------------------------------
// State of the current call of gcse_driver (opt/gcse.cc, the spine).

extern FILE *gcse_dump;
extern int gcse_rerun_jump_opt;
extern unsigned gcse_regno_limit;
extern int gcse_bytes_used;
extern int gcse_replacement_count;
extern int gcse_new_insn_count;
extern char copyable_mode[];  // one flag per machine mode
extern obstack gcse_record_obstack;
// The two tables of the current sub-pass.
extern gcse_hash_table gcse_expr_table;
extern gcse_hash_table gcse_set_table;

// Insn ordinals: every real insn in chain order from 0; notes, labels and
// barriers share the next real insn's ordinal.
extern int gcse_insn_count;
int gcse_insn_ordinal(rtx insn);
rtx gcse_ordinal_insn(int ordinal);
void gcse_alloc_insn_tables(rtx insns);
void gcse_free_insn_tables();

// The register definition table: per register numbered 53 or higher, the
// insns that set it.
extern reg_def_entry **reg_def_table;
extern unsigned reg_def_table_size;
void reg_def_table_build(unsigned regno_count);
void reg_def_table_free();
void reg_def_table_add(unsigned regno, rtx insn);
reg_def_entry *reg_def_list(unsigned regno);

// Per-block set information of the last scan.
extern reg_set_span *gcse_reg_set_spans;
extern fixed_bitset **block_reg_sets;
extern rtx *block_mem_stores;        // per block, INSN_LIST newest first
extern rtx *block_mem_store_addrs;   // per block, EXPR_LIST: MEM, address, ...; INSN_LIST for calls
void gcse_alloc_block_store_lists(int n_blocks);
void gcse_free_block_store_lists();

// The counting allocator and the records.
void *gcse_alloc(size_t bytes);
gcse_expr *gcse_new_expr(rtx x);
gcse_occurrence *gcse_new_occurrence(rtx insn);

// Tables.
void gcse_alloc_hash_table(gcse_hash_table *table, int insn_count, int set_p);
void gcse_free_hash_table(gcse_hash_table *table);
void gcse_build_table(gcse_hash_table *table);
unsigned hash_expr_1(rtx x, machine_mode mode, int *do_not_record);
unsigned gcse_hash_expr(rtx x, machine_mode mode, int *do_not_record, unsigned size);
int expr_equiv_p(rtx a, rtx b);
gcse_expr *gcse_lookup_expr(gcse_hash_table *table, rtx x);
// The first set record of register regno (with pat non-null: the one
// equivalent to the SET pat), and the next record of the same register.
gcse_expr *gcse_lookup_set(gcse_hash_table *table, unsigned regno, rtx pat);
gcse_expr *gcse_next_set(gcse_hash_table *table, unsigned regno, gcse_expr *expr);
// Every record in bitmap-index order (caller frees with std::free).
gcse_expr **gcse_index_table(gcse_hash_table *table);
void gcse_dump_table(FILE *stream, const char *title, gcse_hash_table *table);
int gcse_expr_candidate_p(rtx x);

// Operand tests in the block of insn.
int gcse_operands_unchanged_p(rtx x, rtx insn, int avail_p);
int gcse_operands_anticipatable_p(rtx x, rtx insn);
int gcse_operands_available_p(rtx x, rtx insn);
int gcse_mem_killed_in_block_p(cfg_block *block, int ordinal_limit, rtx mem, int avail_p);
// While walking a block in order: the running sets of what was stored so
// far in it.
int gcse_operands_untouched_p(rtx x, rtx insn);
void gcse_reset_block_sets();
void gcse_record_insn_sets(rtx insn);

// Transparency and local properties; every vector is blocks x records and
// each may be null.
void gcse_transparency(gcse_hash_table *table, rtx x, int index, fixed_bitset **vector, int set_p);
void gcse_local_properties(gcse_hash_table *table, fixed_bitset **transparent, fixed_bitset **computed,
                           fixed_bitset **anticipated, int set_p);
// The same for count records (null ones skipped) whose bits are their
// bitmap indices less first: a share of a table's records at a time.
void gcse_local_properties_of(gcse_expr *const *records, unsigned count, int first, fixed_bitset **transparent,
                              fixed_bitset **computed, fixed_bitset **anticipated, int set_p);

// The driver's size limits: non-zero (after the warning, when
// -Wdisabled-optimization is on) when a function of this many blocks,
// edges and registers is too large for the pass.
int gcse_function_too_large_p(int n_blocks, int n_edges, int n_regs);
// Fills copyable_mode, the first time in the run.
void gcse_init_copyable_modes();
// Enters one SET of insn (in block, the block being scanned) into the
// table; part of gcse_build_table.
void gcse_scan_set(gcse_hash_table *table, rtx pat, rtx insn, cfg_block *block);

// ---------------------------------------------------------------------
// Constant and copy propagation (opt/gcse.cc, cprop section).

// The blocks x sets vectors that solving availability needs besides the
// solution are made for a share of the sets at a time, of at most this
// many bytes each (at least 32 sets).
extern size_t cprop_share_bytes;
extern int cprop_const_count;
extern int cprop_copy_count;
int cprop_pass(int pass, int fold_jumps);
gcse_expr *find_avail_set(unsigned regno, rtx insn);
int cprop_insn(cfg_block *block, rtx insn, int fold_jumps);
int cprop_replace_reg(rtx from, rtx to, rtx insn);
int cprop_fold_jump(cfg_block *block, rtx jump, rtx from, rtx src);

// ---------------------------------------------------------------------
// Partial redundancy elimination and load motion (pre section).

int pre_pass(int pass);
rtx process_insert_insn(gcse_expr *expr);
void insert_insn_end_bb(gcse_expr *expr, cfg_block *block);
int pre_delete();
void pre_insert_copy_insn(gcse_expr *expr, rtx insn);

extern load_motion_entry *load_motion_list;
void load_motion_collect();
void load_motion_trim(gcse_hash_table *table);
load_motion_entry *load_motion_find_valid(rtx x);
void load_motion_update_stores(gcse_expr *expr);
void load_motion_free_all();
// Whether insert_insn_end_bb can place a computation of expr (its reaching
// register set) at the end of block without the block's last insns
// changing what it reads; insert_insn_end_bb must only be called when so.
int insert_insn_end_bb_ok_p(gcse_expr *expr, cfg_block *block);

// ---------------------------------------------------------------------
// Classic global CSE and code hoisting, at -Os (classic section).

int classic_gcse_pass(int pass);
int handle_avail_expr(rtx insn, gcse_expr *expr);
rtx computing_insn(gcse_expr *expr, rtx insn);
int def_reaches_here_p(rtx insn, rtx def);
int hoist_pass();
void hoist_code();

// ---------------------------------------------------------------------
// Null-pointer check elimination (null-check section); the driver's name
// remove_null_pointer_checks calls it.

void eliminate_null_checks(rtx insns);

#endif
