// Block reordering: traces that follow the most probable successor of
// each block, so that likely paths fall through.
#include <cstdio>

#include "core/diagnostic.h"
#include "core/toplev.h"
#include "rtl/cfglayout.h"
#include "rtl/jump.h"
#include "target-i386/i386.h"

// Places block after prev and follows its most probable successors;
// returns the last block placed.
static cfg_block *make_reorder_chain_1(cfg_block *block, cfg_block *prev) {
  for (;;) {
    if (prev) {
      layout_aux(prev)->next = block;
      if (pass_dump_stream && prev->index + 1 != block->index)
        std::fprintf(pass_dump_stream, "Reordering block %d after %d\n", int(block->index), int(prev->index));
    } else if (block->index != 0) {
      report_internal_abort("bb-reorder.c", 168, "make_reorder_chain_1");
    }
    layout_aux(block)->visited = 1;
    prev = block;
    if (!block->succ) return prev;

    // The most probable successor.
    cfg_block *next = nullptr;
    rtx note;
    if (block->end && is_conditional_jump(block->end) &&
        (note = lookup_reg_note(block->end, REG_BR_PROB, nullptr))) {
      bool taken = int_value(note_datum(note)) > REG_BR_PROB_BASE / 2;
      cfg_edge *e_taken = nullptr, *e_fall = nullptr;
      for (cfg_edge *e = block->succ; e; e = e->succ_next) {
        if (e->flags & EDGE_FALLTHRU)
          e_fall = e;
        else if (!(e->flags & (EDGE_COMPLEX | EDGE_FAKE)))
          e_taken = e;
      }
      cfg_edge *preferred = taken ? e_taken : e_fall;
      if (preferred) next = preferred->dest;
    }
    // Without a prediction, disturb as little as possible: the block that
    // came next.
    if (!next)
      for (cfg_edge *e = block->succ; e; e = e->succ_next)
        if (e->dest->index == block->index + 1) {
          if ((e->flags & EDGE_FALLTHRU) || (e->dest->succ && !(e->flags & EDGE_COMPLEX))) next = e->dest;
          break;
        }
    if (next && (next == exit_block || layout_aux(next)->visited)) next = nullptr;

    // The other successors that lead on are traced after the preferred one.
    for (cfg_edge *e = block->succ; e; e = e->succ_next)
      if (e->dest != exit_block && !layout_aux(e->dest)->visited && e->dest->succ && !(e->flags & EDGE_COMPLEX)) {
        if (next) {
          prev = make_reorder_chain_1(next, prev);
          next = layout_aux(e->dest)->visited ? nullptr : e->dest;
        } else {
          next = e->dest;
        }
      }
    if (!next) return prev;
    block = next;
  }
}

static void make_reorder_chain() {
  cfg_block *prev = nullptr;
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    if (!layout_aux(b)->visited) prev = make_reorder_chain_1(b, prev);
  }
  if (prev) layout_aux(prev)->next = nullptr;
}

void reorder_blocks_pass() {
  if (basic_block_count <= 1 || target_hooks.jumps_frozen_p()) return;
  cfg_layout_start();
  make_reorder_chain();
  if (pass_dump_stream) dump_flow_graph(pass_dump_stream);
  cfg_layout_end();
}
