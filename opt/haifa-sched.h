// The list scheduler: the per-insn records, the hook record through which
// the region scheduler steers it, the scheduling of one block forward
// cycle by cycle against the function units of the tuned processor, the
// note handling around scheduling, and the trace texts with their
// visualisation table (opt/sched-vis.cc).
//
// One scheduling pass runs sched_start, then per region the dependence
// analysis (opt/sched-deps.h), block_priorities and per block the note
// handling and schedule_block, then sched_end.
#ifndef QUELM_OPT_HAIFA_SCHED_H
#define QUELM_OPT_HAIFA_SCHED_H

#include <cstdint>
#include <cstdio>

#include "core/bitmap.h"
#include "core/coretypes.h"


// ---------------------------------------------------------------------
// Parameters.

// -fsched-verbose=N: fix_sched_param ("verbose", "N").
void fix_sched_param(const char *param, const char *value);
// The verbosity that -fsched-verbose asked for.
extern int sched_verbosity_param;

// ---------------------------------------------------------------------
// Records.

// The caller's policy, in slot order.
struct scheduler_hooks {
  void (*init_ready_list)(struct ready_vector *ready);
  int (*can_schedule_ready_p)(rtx insn);
  int (*schedule_more_p)();
  int (*new_ready)(rtx insn);
  int (*rank)(rtx insn_a, rtx insn_b);
  const char *(*print_insn)(rtx insn, int aligned);
  int (*contributes_to_priority)(rtx next, rtx insn);
  void (*jump_reg_dependences)(rtx insn, bitmap set);  // a register set

  rtx block_before;  // the insn just before the block's first insn
  rtx block_after;   // the insn just after its last insn
  rtx new_first;     // set by schedule_block
  rtx new_last;
  unsigned flags;
};
// Bit 0 of scheduler_hooks::flags: the delay queue must be empty when the
// block is finished.
constexpr unsigned queue_must_drain = 1;

// The hook record in force.
extern scheduler_hooks *current_sched_hooks;

// One per insn uid below insn_uid_bound, zero-filled by sched_start.
struct sched_insn_info {
  rtx dependents;          // forward dependence links
  rtx line_note_in_effect;
  int32_t order_number;
  int32_t priority_value;
  int32_t pending_deps;
  uint32_t blockage_cache;  // (unit + 1) << 16 | min << 8 | max; 0 = empty
  int32_t consumer_count;
  int32_t ready_clock;
  int16_t result_cost;      // 0 = not yet computed
  int16_t unit_code;        // unit + 1; 0 = not yet computed
  int16_t pressure_weight;
  uint16_t stays_in_block : 1;  // in the padding after the last int16_t
  uint16_t fed_by_speculative_load : 1;
  uint16_t is_load : 1;
  uint16_t priority_valid : 1;
};

// Between sched_start and sched_end a uid's record is made, zero-filled,
// at its first use, in chunks that never move (a pass touches the uids of
// the insns still in the chain, often under half of those ever made).
// With no chunks, sched_insn_table (when set) holds the record of every
// uid below insn_uid_bound at its uid.
extern sched_insn_info *sched_insn_table;
extern int insn_uid_bound;
// The record of insn (its uid must be below insn_uid_bound).
sched_insn_info &sched_info(rtx insn);
// Whether the records exist (sched_start has run, or a table is set).
bool sched_records_ready();

// The dependence kinds a link's mode byte holds: 0 true dependence,
// REG_DEP_ANTI, REG_DEP_OUTPUT (the register-note kinds of those names).
// The two cost marks on a link: the call flag and the jump flag.
bool link_cost_is_free(rtx link);
void set_link_cost_is_free(rtx link);
bool link_cost_is_plain(rtx link);
void set_link_cost_is_plain(rtx link);

// The ready list: the ready insns occupy slots[top - count + 1 .. top];
// slots[top] issues first.
struct ready_vector {
  rtx *slots;
  int capacity;
  int top;
  int count;
};
void ready_add_insn(ready_vector *ready, rtx insn);
rtx ready_remove_first(ready_vector *ready);
rtx *ready_lastpos(ready_vector *ready);
void ready_sort(ready_vector *ready);
// Set by tests: every sort sorts the whole list (the result is the same;
// only the time differs).
extern bool ready_sort_always_full;
int ready_compare(rtx a, rtx b);
void dump_ready_list(ready_vector *ready);

// The function units: 26 rows of the unit table, an instance k of unit u
// at index u + 26 * k.
constexpr int sched_unit_rows = 26;
constexpr int sched_unit_instances = 78;
extern int unit_busy_until[sched_unit_instances];
extern rtx unit_last_issued[sched_unit_instances];

// ---------------------------------------------------------------------
// State.

extern int sched_clock;
extern int last_issue_clock;
extern rtx last_scheduled;
extern int sched_issue_rate;
extern int sched_verbosity;
extern FILE *sched_dump_stream;
extern rtx saved_notes;
extern rtx *block_line_notes;

// ---------------------------------------------------------------------
// Entries.

void sched_start(FILE *dump_file);
void sched_end();
void schedule_block(int block_index, int region_insn_count);
int block_priorities(rtx head, rtx tail);
int compute_priority(rtx insn);
int dependence_cost(rtx insn, rtx link, rtx user);
int insn_function_unit(rtx insn);
int insn_self_blockage(rtx insn);
int unit_instance_hazard(int unit, int instance, rtx insn, int clock, int cost);
int unit_hazard(int unit_code, rtx insn, int clock, int cost);
void occupy_units(int unit_code, rtx insn, int clock);
void real_block_bounds(int block_index, rtx *head, rtx *tail);
int block_has_no_real_insns(rtx head, rtx tail);
void record_line_notes(int block_index, rtx head, rtx tail);
void rm_line_notes(rtx head, rtx tail);
void reinsert_line_notes(rtx head, rtx tail);
void rm_other_notes(rtx head, rtx tail);
void drop_redundant_line_notes();

// ---------------------------------------------------------------------
// The visualisation table and the insn text of the traces
// (opt/sched-vis.cc).

extern uint32_t target_units_mask;
void print_insn_units(rtx insn);
void collect_target_units();
int visual_table_length();
void visual_table_alloc();
void visual_table_free();
void reset_block_visualization();
void visual_note_no_unit(rtx insn);
void visual_record_cycle(int clock);
void visual_record_stall(int stalls);
void flush_visualization_table(const char *suffix);
// Texts are 2048-byte buffers; each returns its buffer.
constexpr int sched_text_size = 2048;
char *format_insn_text(char *buffer, rtx insn);
char *format_rtx_pattern(char *buffer, rtx x);
char *format_rtx_value(char *buffer, rtx x);
char *format_rtx_operation(char *buffer, rtx x);
// Appends text at cursor, never past index 2046; returns the new cursor.
int bounded_append(char *buffer, int cursor, const char *text);

#endif
