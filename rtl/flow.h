// Register life analysis: the registers live at the start and end of
// every block, and the per-insn facts later passes need (death notes, log
// links, register statistics, dead code and dead stores), computed by
// walking each block backwards from its end.
#ifndef QUELM_RTL_FLOW_H
#define QUELM_RTL_FLOW_H

#include <cstdint>
#include <cstdio>

#include "rtl/cfg.h"

// Properties asked of life analysis and the propagation.
enum : int {
  PROP_DEATH_NOTES = 1,        // REG_DEAD and REG_UNUSED notes
  PROP_LOG_LINKS = 2,          // link uses to their setters within a block
  PROP_REG_INFO = 4,           // per-register statistics, regs ever live
  PROP_KILL_DEAD_CODE = 8,     // delete insns found dead
  PROP_SCAN_DEAD_CODE = 16,    // find dead insns and dead stores
  PROP_ALLOW_CFG_CHANGES = 32, // clean the graph when dead code went away
  PROP_AUTOINC = 64,           // keep the next-use table
  PROP_EQUAL_NOTES = 128,      // count uses inside REG_EQUAL notes too
  PROP_FINAL = 127,
};

// How far update_life_info goes.
enum : int {
  LIFE_UPDATE_LOCAL = 0,               // block boundaries are taken as right
  LIFE_UPDATE_GLOBAL = 1,              // the solver runs first
  LIFE_UPDATE_GLOBAL_RM_NOTES = 2,     // and old death notes go
};

// The number of registers of the function (one more than the highest).
extern int max_regno;
// The registers live across a call that may return twice.
extern bitmap regs_live_at_setjmp;
// The front end's test of a function that may well return even though
// it never reaches its end (null when the front end has none).
extern bool (*missing_noreturn_ok_hook)(tree decl);

void analyse_register_life(rtx first, FILE *dump, int flags);
void update_life_info(fixed_bitset *blocks, int extent, int flags);
void release_basic_blocks(bool keep);
void reset_reg_life_counters();
void allocate_block_live_sets();
void recount_register_usage();
int count_or_drop_death_notes(fixed_bitset *blocks, bool kill);
void free_log_links(fixed_bitset *blocks);
bool reg_maybe_uninitialized(int regno);
bool reg_live_across_setjmp(int regno);
void regset_to_hard_set(uint64_t *hard_set, bitmap set);
void mark_reg(rtx reg, bitmap set);
bool zero_init_entry_live_subregs();
void emit_function_end_warnings();
void delete_noop_move_insns(rtx first);
void note_stack_pointer_changes(rtx first);
void mark_exit_live_registers(bitmap set);
void solve_global_liveness(fixed_bitset *in, fixed_bitset *out, int flags);
void verify_local_live_at_start(bitmap new_start, cfg_block *block);

// Turns an insn into a NOTE_INSN_DELETED note in place, so that block
// boundaries stay where they are.
void turn_into_deleted_note(rtx insn);

// One backward walk through a block.
struct life_propagation_state {
  cfg_block *block;
  bitmap live;            // live at the current point; the caller's
  // The registers set (not clobbered) by the current insn: the first
  // few in set_list, all of them in new_set once there are more.  Kept
  // only by walks for death notes or register information.
  bitmap new_set;
  bitmap_head new_set_head;
  int set_list[8];
  int set_list_count;     // above 8 once new_set holds them
  rtx *next_use;          // per register: the next insn below that uses it
  rtx stores;             // expr_list of memory stored below and not read since
  bitmap local_set;       // receives the registers set unconditionally, or null
  bitmap cond_local_set;  // receives the registers set under a condition
  int store_count;
  int flags;
  int weight;             // the weight of a reference in the block
  // With PROP_REG_INFO: the insns counted so far, and per register the
  // count when it last became live (read only for live registers).
  int insns_counted;
  int *live_since;
  int live_since_limit;  // the registers below it are counted
};

life_propagation_state *life_propagation_begin(cfg_block *block, bitmap live, bitmap local_set,
                                               bitmap cond_local_set, int flags);
void life_propagation_end(life_propagation_state *state);
bool propagate_block_life(cfg_block *block, bitmap live, bitmap local_set, bitmap cond_local_set, int flags);
rtx propagate_one_insn(life_propagation_state *state, rtx insn);
bool pattern_is_dead(life_propagation_state *state, rtx pattern, bool call_ok);
bool libcall_result_is_dead(life_propagation_state *state, rtx retval_note, rtx insn);
void mark_set_regs(life_propagation_state *state, rtx pattern, rtx insn);
void mark_one_set(life_propagation_state *state, rtx_code code, rtx dest, rtx cond, rtx insn, int flags);
void mark_used_regs(life_propagation_state *state, rtx x, rtx cond, rtx insn);
void mark_one_use(life_propagation_state *state, rtx reg, rtx cond, rtx insn);
void record_memory_store(life_propagation_state *state, rtx mem);
void forget_stores_using_reg(life_propagation_state *state, rtx x);
void forget_stores_through_autoinc(life_propagation_state *state, rtx insn);
void delete_dead_insn_in_block(cfg_block *block, rtx insn);
rtx delete_dead_libcall(rtx insn, rtx retval_note);

// The answer of find_single_address_use when the register is used other
// than as the address.
inline rtx register_used_elsewhere() { return reinterpret_cast<rtx>(uintptr_t(1)); }
rtx find_single_address_use(rtx x, rtx reg, int32_t constant);

#endif
