// The control-flow graph of the current function: basic blocks and the
// edges between them, their storage, the array of blocks, the map from
// insns to their blocks, per-pass auxiliary records and the text dumps of
// the graph.
#ifndef QUELM_RTL_CFG_H
#define QUELM_RTL_CFG_H

#include <cstdint>
#include <cstdio>

#include "core/bitmap.h"
#include "core/varray.h"
#include "rtl/fixed-bitset.h"
#include "rtl/rtl.h"

struct cfg_edge;

// Block numbers.  Deleting a block from the array leaves a dead slot behind
// until the array is settled, and a block inserted among the others takes
// a dead slot between its neighbours', so that deleting or splitting
// blocks one by one all over a long function (the clean-up of a switch of
// thousands of cases) does not move every later block each time; while
// dead slots exist, a block's number and the block of a number are
// counted in a tree of the live slots.  A number reads and compares as an
// int; assigning one settles the array first, as a block only takes the
// number of its place in it.
extern int dead_block_slots;
int32_t live_block_number(int32_t slot);
void settle_block_numbers();

struct block_number {
  int32_t slot;  // the block's slot in basic_block_info, or a block_index_kind
  operator int32_t() const { return slot >= 0 && dead_block_slots ? live_block_number(slot) : slot; }
  block_number &operator=(int32_t value) {
    if (value >= 0 && dead_block_slots) settle_block_numbers();
    slot = value;
    return *this;
  }
  // One block's number given to another reads it first.
  block_number &operator=(const block_number &other) { return *this = int32_t(other); }
};

struct cfg_block {
  rtx head;                // its code label, else its basic-block note
  rtx end;                 // last insn
  cfg_edge *pred;          // predecessors, linked through pred_next
  cfg_edge *succ;          // successors, linked through succ_next
  bitmap local_set;        // registers set in the block (while the life solver runs)
  bitmap cond_local_set;   // registers set only under a condition
  bitmap live_at_start;
  bitmap live_at_end;
  void *aux;               // owned by the running pass, null between passes
  block_number index;      // position in basic_block_info, or a block_index_kind
  int32_t loop_depth;
  int32_t count;           // execution count
  int32_t frequency;       // 0 to 10000
  uint32_t flags;          // BB_REACHABLE
  cfg_block *next_released;  // the released-block list
};

enum block_index_kind : int32_t {
  ENTRY_BLOCK_INDEX = -1,
  EXIT_BLOCK_INDEX = -2,
  RELEASED_BLOCK_INDEX = -3,
};

enum : uint32_t { BB_REACHABLE = 1 };

struct cfg_edge {
  cfg_edge *pred_next;  // next predecessor edge of dest
  cfg_edge *succ_next;  // next successor edge of src; links the released list too
  cfg_edge *pred_prev;  // the one before in dest's predecessors, null first
  cfg_edge *succ_prev;  // the one before in src's successors, null first
  cfg_block *src;
  cfg_block *dest;
  rtx insns;            // insns queued for insertion on the edge
  void *aux;
  uint32_t flags;
  int32_t probability;  // on the base 10000
  int32_t count;
};

enum : uint32_t {
  EDGE_FALLTHRU = 1,
  EDGE_ABNORMAL = 2,
  EDGE_ABNORMAL_CALL = 4,
  EDGE_EH = 8,
  EDGE_FAKE = 16,
  EDGE_DFS_BACK = 32,
  // Edges that can neither be redirected nor turned into fall-through.
  EDGE_COMPLEX = EDGE_ABNORMAL | EDGE_ABNORMAL_CALL | EDGE_EH,
};

constexpr int32_t REG_BR_PROB_BASE = 10000;
constexpr int32_t BB_FREQ_MAX = 10000;

// The static entry and exit blocks: only successors, only predecessors.
extern cfg_block entry_block_record;
extern cfg_block exit_block_record;
inline constexpr cfg_block *entry_block = &entry_block_record;
inline constexpr cfg_block *exit_block = &exit_block_record;

// The blocks of the function, element i being the block of index i.
extern int basic_block_count;
extern int edge_count;
extern virtual_array *basic_block_info;
cfg_block *&live_block_slot(int index);
inline cfg_block *&basic_block_at(int index) {
  return dead_block_slots ? live_block_slot(index) : virtual_array_at<cfg_block *>(basic_block_info, index);
}

// The block of each insn by uid, or null when no map exists.
extern virtual_array *basic_block_for_insn;
// The block the map records for insn, or null.
cfg_block *block_for_insn(rtx insn);

// Storage.
void init_flow_storage();
cfg_block *alloc_cfg_block();
void free_cfg_block(cfg_block *block);
void free_cfg_edge(cfg_edge *edge);
void clear_edges();
// An empty register set whose head lives in the flow storage.
bitmap alloc_flow_regset();
// Empties a set from alloc_flow_regset and gives its record back for the
// next one; nothing may use the set after.
void release_flow_regset(bitmap set);

// Edges.
cfg_edge *make_cfg_edge_with_cache(fixed_bitset **cache, cfg_block *src, cfg_block *dest, uint32_t flags);
cfg_edge *make_cfg_edge(cfg_block *src, cfg_block *dest, uint32_t flags);
cfg_edge *make_sole_successor_edge(cfg_block *src, cfg_block *dest, uint32_t flags);
void remove_edge(cfg_edge *edge);
void redirect_edge_destination(cfg_edge *edge, cfg_block *block);
cfg_edge *redirect_edge_destination_merging(cfg_edge *edge, cfg_block *block);
void redirect_edge_source(cfg_edge *edge, cfg_block *block);

// The frequency that flows along an edge: its probability of its
// source's frequency, rounded.
inline int32_t edge_frequency(const cfg_edge *e) {
  return int32_t((int64_t(e->probability) * e->src->frequency + REG_BR_PROB_BASE / 2) / REG_BR_PROB_BASE);
}

// Edge-list queries used all over the graph code.
inline bool single_successor_p(const cfg_block *b) { return b->succ && !b->succ->succ_next; }
inline bool single_predecessor_p(const cfg_block *b) { return b->pred && !b->pred->pred_next; }
// successor_count(b) == 2 without walking a long list (a jump table's).
inline bool two_successors_p(const cfg_block *b) {
  return b->succ && b->succ->succ_next && !b->succ->succ_next->succ_next;
}
// Whether e leaves a block of several successors for a block of several
// predecessors (code for it needs a block of its own).
inline bool critical_edge_p(const cfg_edge *e) {
  return e->src->succ && e->src->succ->succ_next && e->dest->pred && e->dest->pred->pred_next;
}
int successor_count(const cfg_block *b);
cfg_edge *fallthru_successor(const cfg_block *b);    // the successor edge with "fallthru", or null
cfg_edge *branch_successor(const cfg_block *b);      // the first successor without "fallthru", or null
cfg_edge *fallthru_predecessor(const cfg_block *b);

// Blocks.
cfg_block *create_block_for_range(int index, rtx head, rtx end, rtx note);
cfg_block *insert_new_block(int index, rtx head, rtx end);
void delete_block_contents(cfg_block *block);
void delete_basic_block(cfg_block *block);
void remove_block_from_array(cfg_block *block);
rtx first_insn_after_basic_block_note(cfg_block *block);

// The jump-table insn directly after a label (an addr_vec or
// addr_diff_vec jump), or null.
rtx jump_table_after_label(rtx label);
// The table insn of a table jump (its target label directly followed by
// a jump table), or null.
rtx jump_table_of_jump(rtx jump);
// Whether insn is a basic-block note.
inline bool basic_block_note_p(rtx insn) { return code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_BASIC_BLOCK; }

// The insn-to-block map.
void build_insn_block_map(int size);
void free_insn_block_map();
void set_insn_block(rtx insn, cfg_block *block);
void refresh_block_insn_map(cfg_block *block);

// Auxiliary records of the running pass.
void alloc_aux_for_block(cfg_block *block, int size);
void alloc_aux_for_blocks(int size);
void free_aux_for_blocks();
void clear_block_aux_fields();
void alloc_aux_for_edge(cfg_edge *edge, int size);
void alloc_aux_for_edges(int size);
void free_aux_for_edges();
void clear_edge_aux_fields();

// Dumps.
void dump_flow_graph(FILE *stream);
void debug_flow_graph();
void dump_edge_info(FILE *stream, cfg_edge *edge, int side);
void dump_register_set(bitmap set, FILE *stream);
void debug_register_set(bitmap set);
void dump_block(cfg_block *block, FILE *stream);
void debug_block(cfg_block *block);
void debug_block_by_index(int index);
void print_insns_with_blocks(FILE *stream, rtx first);

#endif
