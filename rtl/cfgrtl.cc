// Editing the control-flow graph and the insn chain together.
#include "rtl/cfgrtl.h"

#include <cstdint>
#include <cstdlib>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/except.h"
#include "rtl/cfganal.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "target-i386/i386.h"

// Keeps the insn chain, the block array and the edges in step while passes change a function;
// block numbers follow the order in the chain. Redirection goes from cheap to costly: replace the
// jump, retarget it, then force a new jump, perhaps in a block of its own. Insns queued on edges
// stay out of the chain until the commit step puts them at one end of the edge or in a block that
// splits it. After such edits, dead edges can be purged, and the consistency check compares chain,
// blocks and edges.
static FILE *dump() { return pass_dump_stream; }

// ---------------------------------------------------------------------
// Splitting and merging blocks.

cfg_edge *split_block_after_insn(cfg_block *block, rtx insn) {
  // Splitting after the last insn would leave nothing for a second block; callers get null and the
  // block is unchanged.
  if (insn == block->end) return nullptr;
  // The new block takes everything after insn up to the old end, so this must come before
  // block->end is moved back.
  cfg_block *next = insert_new_block(block->index + 1, insn_next(insn), block->end);
  next->count = block->count;
  next->frequency = block->frequency;
  next->loop_depth = block->loop_depth;
  block->end = insn;
  // The successor list moves as a whole. The destinations' predecessor lists hold the same edge
  // objects, so only the sources need correcting.
  next->succ = block->succ;
  block->succ = nullptr;
  for (cfg_edge *e = next->succ; e; e = e->succ_next) e->src = next;
  cfg_edge *fallthru = make_sole_successor_edge(block, next, EDGE_FALLTHRU);
  if (block->live_at_start) {
    // Liveness is worked out only if the block had it. The old end becomes the end of the second
    // half; walking that half backwards gives the registers live at the split, which serve as its
    // start and as the first half's new end.
    next->live_at_start = alloc_flow_regset();
    next->live_at_end = alloc_flow_regset();
    bitmap_assign(next->live_at_end, block->live_at_end);
    // What is live between the halves follows from the second half.
    bitmap_assign(next->live_at_start, block->live_at_end);
    propagate_block_life(next, next->live_at_start, nullptr, nullptr, 0);
    bitmap_assign(block->live_at_end, next->live_at_start);
  }
  return fallthru;
}

// Joins b to a, which must directly precede it in the chain. The insns to drop form one range: a's
// closing jump or barrier, then b's label and block note. If a ends in jump 10, followed by
// barrier 11, and b opens with label 12 and note 13, the range is 10 to 13 and a resumes at the
// insn before 10.
void merge_blocks_in_place(cfg_block *a, cfg_block *b) {
  rtx b_head = b->head, b_end = b->end, a_end = a->end;
  rtx del_first = nullptr, del_last = nullptr;
  bool b_empty = false;
  if (code_of(b_head) == CODE_LABEL) {
    if (b_head == b_end) b_empty = true;
    del_first = del_last = b_head;
    b_head = insn_next(b_head);
  }
  if (basic_block_note_p(b_head)) {
    // Nothing but the label and note was in b, so b's end is about to be deleted and a keeps its
    // own end.
    if (b_head == b_end) b_empty = true;
    if (!del_last) del_first = b_head;
    del_last = b_head;
    b_head = insn_next(b_head);
  }
  if (code_of(a_end) == JUMP_INSN) {
    del_first = a_end;
    a_end = insn_prev(a_end);
  } else if (rtx next = insn_next(a_end); next && code_of(next) == BARRIER) {
    del_first = next;
  }
  while (a->succ) remove_edge(a->succ);
  // The edges leaving b become a's; b's lists are then cleared so that no edge belongs to two
  // blocks.
  for (cfg_edge *e = b->succ; e; e = e->succ_next) e->src = a;
  a->succ = b->succ;
  b->pred = b->succ = nullptr;
  // The register set itself changes hands; it is not copied.
  a->live_at_end = b->live_at_end;
  remove_block_from_array(b);
  if (del_first) delete_insn_range(del_first, del_last);
  if (!b_empty) {
    // Runs after the deletion, when a's last insn is linked straight to what remains of b, and
    // covers whatever lies between the two as well.
    if (basic_block_for_insn)
      for (rtx x = a_end;; x = insn_next(x)) {
        set_insn_block(x, a);
        if (x == b_end) break;
      }
    a_end = b_end;
  }
  a->end = a_end;
}

// Makes a label on demand and lets it become the block's head, as a label must precede the block
// note. The exit block has no insns to label, so it yields null, and callers treat that target as
// a return.
rtx get_block_label(cfg_block *block) {
  if (block == exit_block) return nullptr;
  if (code_of(block->head) != CODE_LABEL) block->head = emit_label_before(new_code_label(), block->head);
  return block->head;
}

// ---------------------------------------------------------------------
// Redirecting edges.

bool try_redirect_by_replacing_jump(cfg_edge *edge, cfg_block *target) {
  // Works only if this edge is the last one not yet going to target: the block then ends with one
  // successor, and its jump, conditional or not, can become a plain jump or vanish.
  cfg_block *src = edge->src;
  rtx insn = src->end;
  for (cfg_edge *e = src->succ; e; e = e->succ_next)
    if (e != edge && e->dest != target) return false;
  // The jump is going to be replaced or deleted, so it must do nothing besides jumping.
  if (!jump_only_transfers_control(insn)) return false;
  rtx set = insn_single_set(insn);
  if (!set || rtx_has_side_effects_p(set)) return false;

  bool fallthru = false;
  if (blocks_can_fall_through(src, target)) {
    if (dump()) std::fprintf(dump(), "Removing jump %i.\n", insn_uid(insn));
    fallthru = true;
    // Target comes next, so no jump is needed. The range runs up to target's head and takes a
    // barrier or jump table in between along with the jump.
    delete_insn_range(insn, insn_prev(target->head));
  } else if (is_simple_jump(insn)) {
    if (edge->dest == target) return false;
    if (dump())
      std::fprintf(dump(), "Redirecting jump %i from %i to %i.\n", insn_uid(insn), int(edge->dest->index), int(target->index));
    if (!redirect_jump_to_label(insn, get_block_label(target), false)) {
      // Turning a jump into a return may be refused, which is an ordinary failure; a jump to a
      // real label has to succeed.
      if (target == exit_block) return false;
      report_internal_abort("cfgrtl.c", 715, "try_redirect_by_replacing_jump");
    }
  } else if (target == exit_block) {
    return false;
  } else {
    rtx label = get_block_label(target);
    rtx jump = emit_jump_insn_after(gen_jump(label), insn);
    // The jump's label field and the label's use count are kept by hand here and must agree with
    // the new pattern.
    jump_label(jump) = label;
    label_uses(label)++;
    if (dump()) std::fprintf(dump(), "Replacing insn %i by jump %i\n", insn_uid(insn), insn_uid(jump));
    // Table and label are found through the old jump, so they are fetched before it is deleted.
    rtx table = jump_table_of_jump(insn);
    rtx table_label = jump_label(insn);
    delete_insn_range(insn, insn);
    if (table) delete_insn_range(table_label, table);
    // A plain jump needs a barrier behind it. A conditional jump had none, while a table jump
    // already had one, so it is added only when missing.
    rtx barrier = next_nonnote_insn(src->end);
    if (!barrier || code_of(barrier) != BARRIER) emit_barrier_after(src->end);
  }

  while (src->succ->succ_next) remove_edge(src->succ);
  // All edges but one are gone, and the survivor need not be the one passed in. Its flags,
  // probability and count are therefore set afresh, and its destination is corrected below.
  cfg_edge *e = src->succ;
  e->flags = fallthru ? EDGE_FALLTHRU : 0;
  e->probability = REG_BR_PROB_BASE;
  e->count = src->count;
  // A block must not end on a line note: code would differ with -g.
  while (code_of(src->end) == NOTE && note_line(src->end) >= 0) delete_insn(src->end);
  if (e->dest != target) redirect_edge_destination(e, target);
  return true;
}

static void redirect_table_entries(rtx insn, rtx table, rtx old_label, rtx new_label) {
  rtx pattern = insn_pattern(table);
  // An ADDR_VEC keeps its labels in operand 0, the other kind of table in operand 1.
  rtvec v = code_of(pattern) == ADDR_VEC ? rtx_vec(pattern, 0) : rtx_vec(pattern, 1);
  for (int j = (v ? rtvec_len(v) : 0) - 1; j >= 0; j--)
    if (label_ref_label(rtvec_elt(v, j)) == old_label) {
      // Use counts move entry by entry: redirecting L1 to L5 in a table of L1, L2, L1 takes two
      // uses from L1 and gives two to L5.
      rtvec_elt(v, j) = gen_rtx_fmt_u00(LABEL_REF, SI, new_label);
      label_uses(old_label)--;
      label_uses(new_label)++;
    }
  // A dispatch that falls out of range jumps to its default label.
  rtx set = insn_single_set(insn);
  if (set && code_of(set_dest(set)) == PC && code_of(set_src(set)) == IF_THEN_ELSE &&
      code_of(rtx_op(set_src(set), 2)) == LABEL_REF && label_ref_label(rtx_op(set_src(set), 2)) == old_label) {
    rtx_op(set_src(set), 2) = gen_rtx_fmt_u00(LABEL_REF, SI, new_label);
    label_uses(old_label)--;
    label_uses(new_label)++;
  }
}

// Redirects without adding a block. On false the edge still goes where it did, and the caller must
// find another way, as redirect_edge_forcing_jump does. Exception and abnormal call edges are
// refused at once, since no jump in the block decides where they lead.
bool redirect_edge_and_branch(cfg_edge *edge, cfg_block *target) {
  if (edge->flags & (EDGE_ABNORMAL_CALL | EDGE_EH)) return false;
  if (try_redirect_by_replacing_jump(edge, target)) return true;
  rtx insn = edge->src->end;
  // A fall-through edge has no jump to retarget, so it is left to force_nonfallthru_and_redirect.
  if (edge->dest == target || (edge->flags & EDGE_FALLTHRU) || code_of(insn) != JUMP_INSN) return false;
  rtx old_label = edge->dest->head;
  if (rtx table = jump_table_of_jump(insn)) {
    if (target == exit_block) return false;
    redirect_table_entries(insn, table, old_label, get_block_label(target));
  } else {
    // Neither of these names a label that could be exchanged.
    if (computed_jump_p(insn) || is_return_jump(insn)) return false;
    if (jump_label(insn) != old_label) report_internal_abort("cfgrtl.c", 892, "redirect_edge_and_branch");
    if (!redirect_jump_to_label(insn, get_block_label(target), false)) {
      if (target == exit_block) return false;
      report_internal_abort("cfgrtl.c", 901, "redirect_edge_and_branch");
    }
  }
  if (dump())
    std::fprintf(dump(), "Edge %i->%i redirected to %i\n", int(edge->src->index), int(edge->dest->index), int(target->index));
  // The block may already have an edge to target, and verify_flow_info rejects two edges between
  // the same blocks.
  redirect_edge_destination_merging(edge, target);
  return true;
}

// Walks the notes behind insn up to the next block note or real insn. Without a loop begin note it
// returns insn itself, so the result can serve directly as the place to insert after.
rtx last_loop_begin_note_after(rtx insn) {
  rtx last = insn;
  for (insn = insn_next(insn); insn && code_of(insn) == NOTE && note_line(insn) != NOTE_INSN_BASIC_BLOCK;
       insn = insn_next(insn))
    if (note_line(insn) == NOTE_INSN_LOOP_BEG) last = insn;
  return last;
}

// Gives a fall-through edge a real jump. The result is the block made to hold that jump behind a
// source with several successors; it is null if the jump went to the end of the edge's source,
// even when that is the front block made below.
cfg_block *force_nonfallthru_and_redirect(cfg_edge *edge, cfg_block *target) {
  if (!(edge->flags & EDGE_FALLTHRU)) report_internal_abort("cfgrtl.c", 928, "force_nonfallthru_and_redirect");
  if (edge->flags & EDGE_ABNORMAL) report_internal_abort("cfgrtl.c", 930, "force_nonfallthru_and_redirect");

  if (edge->src == entry_block) {
    // The entry block holds no insns: a block in front of the first one
    // takes the jump.
    cfg_block *front = insert_new_block(0, edge->dest->head, nullptr);
    redirect_edge_source(edge, front);
    front->count = edge->count;
    front->loop_depth = 0;
    make_sole_successor_edge(entry_block, front, EDGE_FALLTHRU);
  }

  cfg_block *jump_block, *made = nullptr;
  // Read only now, because the edge may have just been moved to the front block.
  cfg_block *src = edge->src;
  // With another successor the source already ends in a branch, and a second jump cannot follow it
  // in the same block. The jump gets its own block right behind.
  if (src->succ->succ_next) {
    rtx after = src->end;
    // A jump table belongs directly after its jump, and a loop that begins here should contain the
    // new block, so both are stepped over.
    if (rtx table = jump_table_of_jump(after)) after = table;
    after = last_loop_begin_note_after(after);
    jump_block = insert_new_block(src->index + 1, insn_next(after), nullptr);
    jump_block->count = edge->count;
    jump_block->frequency = edge_frequency(edge);
    jump_block->loop_depth = target->loop_depth;
    // The new block will hold just a jump, which changes no register, so target's live registers
    // hold at both of its ends.
    if (target->live_at_start) {
      jump_block->live_at_start = alloc_flow_regset();
      jump_block->live_at_end = alloc_flow_regset();
      bitmap_assign(jump_block->live_at_start, target->live_at_start);
      bitmap_assign(jump_block->live_at_end, target->live_at_start);
    }
    cfg_edge *into = make_cfg_edge(src, jump_block, EDGE_FALLTHRU);
    // The old share passes to the new edge, and the redirected one becomes certain: an edge taken
    // 30% of the time gives an edge of 30% into the new block and one of 100% out of it. Copy
    // before overwriting.
    into->probability = edge->probability;
    into->count = edge->count;
    redirect_edge_source(edge, jump_block);
    edge->probability = REG_BR_PROB_BASE;
    made = jump_block;
  } else {
    jump_block = src;
  }

  edge->flags &= ~EDGE_FALLTHRU;
  if (target == exit_block) {
    // The exit block has no label to jump to; a return insn is the only way there.
    if (!ix86_can_use_return_insn_p()) report_internal_abort("cfgrtl.c", 1009, "force_nonfallthru_and_redirect");
    emit_jump_insn_after(gen_return(), jump_block->end);
  } else {
    rtx label = get_block_label(target);
    rtx jump = emit_jump_insn_after(gen_jump(label), jump_block->end);
    jump_label(jump) = label;
    label_uses(label)++;
  }
  emit_barrier_after(jump_block->end);
  redirect_edge_destination_merging(edge, target);
  return made;
}

cfg_block *make_edge_explicit_jump(cfg_edge *edge) { return force_nonfallthru_and_redirect(edge, edge->dest); }

// Returns null if no new block was needed, including when the edge already goes to target. An edge
// that cannot be redirected must be a normal fall-through, or the forced step aborts.
cfg_block *redirect_edge_forcing_jump(cfg_edge *edge, cfg_block *target) {
  if (redirect_edge_and_branch(edge, target) || edge->dest == target) return nullptr;
  return force_nonfallthru_and_redirect(edge, target);
}

// ---------------------------------------------------------------------
// Splitting edges.

bool is_loop_back_edge_in_layout(cfg_block *b1, cfg_block *b2) {
  // Tells by the loop notes whether b2, laid out at or after b1, is still in the loop around b1.
  // Begin notes add one and end notes take one away: a begin and an end in between give 1, then 0,
  // and true, while a lone end gives -1, which stops the walk with false.
  if (b2->index < b1->index) return false;
  if (b1->index == b2->index) return true;
  int depth = 0;
  for (rtx insn = b1->end; insn && insn != b2->head && depth >= 0; insn = insn_next(insn))
    if (code_of(insn) == NOTE) {
      if (note_line(insn) == NOTE_INSN_LOOP_BEG)
        depth++;
      else if (note_line(insn) == NOTE_INSN_LOOP_END)
        depth--;
    }
  return depth >= 0;
}

cfg_block *split_edge(cfg_edge *edge) {
  if (edge->flags & EDGE_ABNORMAL) report_internal_abort("cfgrtl.c", 1192, "split_edge");
  cfg_block *dest = edge->dest;
  // The new block will stand right before dest, so a block that falls into dest would run into it.
  // That block gets a jump first. This may add a block and renumber dest, whose index is therefore
  // read only afterwards.
  if (!(edge->flags & EDGE_FALLTHRU))
    if (cfg_edge *fallthru = fallthru_predecessor(dest)) make_edge_explicit_jump(fallthru);

  // Insns on an edge into a loop go before the loop's begin note, so
  // that they stay outside the loop.
  rtx before = nullptr;
  if (dest != exit_block) {
    before = dest->head;
    rtx prev = insn_prev(before);
    // A back edge is the exception: its insns run on every round and stay behind the begin note.
    if (prev && code_of(prev) == NOTE && note_line(prev) == NOTE_INSN_LOOP_BEG &&
        !is_loop_back_edge_in_layout(dest, edge->src))
      before = prev;
  }
  // The exit block has no place in the chain, so a block on an edge to it becomes the last one.
  cfg_block *block = insert_new_block(dest == exit_block ? basic_block_count : dest->index, before, nullptr);
  block->count = edge->count;
  block->frequency = edge_frequency(edge);
  block->loop_depth = dest->loop_depth;
  if (dest->live_at_start) {
    block->live_at_start = alloc_flow_regset();
    block->live_at_end = alloc_flow_regset();
    bitmap_assign(block->live_at_start, dest->live_at_start);
    bitmap_assign(block->live_at_end, dest->live_at_start);
  }
  make_sole_successor_edge(block, dest, EDGE_FALLTHRU);
  // The new block already lies where the fall-through arrives, so only the edge changes; otherwise
  // the jump must be retargeted too.
  if (edge->flags & EDGE_FALLTHRU)
    redirect_edge_destination(edge, block);
  else if (!redirect_edge_and_branch(edge, block))
    report_internal_abort("cfgrtl.c", 1262, "split_edge");
  return block;
}

// ---------------------------------------------------------------------
// Insns queued on edges.

void insert_insn_on_edge(rtx pattern, cfg_edge *edge) {
  if ((edge->flags & EDGE_ABNORMAL) && !single_successor_p(edge->src) && !single_predecessor_p(edge->dest))
    report_internal_abort("cfgrtl.c", 1282, "insert_insn_on_edge");
  // Reopening the queued sequence adds the new insns behind earlier ones, so they will run in the
  // order of the calls. The first insn is read before the pop, while this sequence is still the
  // current chain.
  if (edge->insns)
    push_to_sequence(edge->insns);
  else
    push_insn_sequence();
  emit_insn(pattern);
  edge->insns = chain_first_insn();
  pop_insn_sequence();
}

// Splits a block that received new insns at their control-flow insns and
// wires the pieces in.
static void resplit_block(cfg_block *block) {
  int first = block->index;
  // The following block is held by pointer because splitting shifts its number. If block 4 becomes
  // three blocks, the next one moves from 5 to 7 and last is 6.
  cfg_block *next = block->index + 1 < basic_block_count ? basic_block_at(block->index + 1) : nullptr;
  split_block_at_boundaries(block);
  int last = (next ? next->index : basic_block_count) - 1;
  make_edges(nullptr, first, last, true);
  // Goes upward, since a later piece sums its count from its incoming edges and the piece before
  // it must have spread its own first. The first piece keeps the count it had.
  for (int i = first; i <= last; i++) {
    cfg_block *b = basic_block_at(i);
    if (i != first) {
      b->count = 0;
      b->frequency = 0;
      for (cfg_edge *e = b->pred; e; e = e->pred_next) {
        b->count += e->count;
        b->frequency += edge_frequency(e);
      }
    }
    set_outgoing_probabilities(b);
  }
}

// Picks a place where the insns run exactly when the edge is taken: the start of a destination
// with no other predecessor, the end of a source with no other successor, or else a new block on
// the edge.
void commit_one_edge_insertion(cfg_edge *edge) {
  rtx insns = edge->insns;
  edge->insns = nullptr;
  rtx before = nullptr, after = nullptr;
  cfg_block *block;
  if (edge->dest != exit_block && single_predecessor_p(edge->dest)) {
    block = edge->dest;
    rtx at = block->head;
    // The insns go behind the label and the block note, which must stay first. If the note is the
    // last insn of the chain, nothing follows it and they go at the chain's end.
    if (code_of(at) == CODE_LABEL) at = insn_next(at);
    if (at && basic_block_note_p(at)) at = insn_next(at);
    if (at == block->head)
      before = at;
    else if (at)
      after = insn_prev(at);
    else
      after = chain_last_insn();
  } else if (!(edge->flags & EDGE_ABNORMAL) && single_successor_p(edge->src) && edge->src != entry_block) {
    block = edge->src;
    if (code_of(block->end) == JUMP_INSN) {
      before = block->end;
      // They must run before the jump, and stepping over loop begin notes as well keeps them out
      // of a loop that starts there.
      while (code_of(insn_prev(before)) == NOTE && note_line(insn_prev(before)) == NOTE_INSN_LOOP_BEG)
        before = insn_prev(before);
    } else {
      if (!(edge->flags & EDGE_FALLTHRU)) report_internal_abort("cfgrtl.c", 1352, "commit_one_edge_insertion");
      after = block->end;
    }
  } else {
    block = split_edge(edge);
    after = block->end;
  }

  rtx last;
  if (before) {
    emit_insns_before(insns, before);
    // The insns now end right before the insertion point, so their last one is found by looking
    // back from it.
    last = prev_nonnote_insn(before);
  } else {
    last = emit_insns_after(insns, after);
  }
  // Inserted code may end in a return, but only on a block that fell through to the exit. The edge
  // then stands for the return, a barrier must follow, and the insn behind the insertion point can
  // no longer be reached.
  if (is_return_jump(last)) {
    cfg_edge *e = block->succ;
    if (e->dest != exit_block || e->succ_next || !(e->flags & EDGE_FALLTHRU))
      report_internal_abort("cfgrtl.c", 1386, "commit_one_edge_insertion");
    e->flags &= ~EDGE_FALLTHRU;
    emit_barrier_after(last);
    if (before) delete_insn(before);
  } else if (code_of(last) == JUMP_INSN) {
    report_internal_abort("cfgrtl.c", 1395, "commit_one_edge_insertion");
  }
  // The new insns may themselves contain control flow, which must end a block.
  resplit_block(block);
}

// Starts at the entry block, whose edges may carry insns too, then goes by number. The successor
// is fetched before each commit because the lists can change. Blocks inserted on the way may cause
// one to be seen again, which does nothing, as its queues are already empty.
void commit_pending_edge_insertions() {
  cfg_block *block = entry_block;
  for (int i = -1;;) {
    for (cfg_edge *e = block->succ; e;) {
      cfg_edge *next = e->succ_next;
      if (e->insns) commit_one_edge_insertion(e);
      e = next;
    }
    if (++i >= basic_block_count) break;
    block = basic_block_at(i);
  }
}

// ---------------------------------------------------------------------
// Probability notes and dead edges.

void sync_branch_probability_note(cfg_block *block) {
  // Only an existing note is brought up to date; a jump without one gets none.
  rtx insn = block->end;
  if (code_of(insn) != JUMP_INSN) return;
  rtx note = lookup_reg_note(insn, REG_BR_PROB, nullptr);
  cfg_edge *branch = branch_successor(block);
  if (!note || !branch || int_value(note_datum(note)) == branch->probability) return;
  note_datum(note) = gen_rtx_CONST_INT(VOID, branch->probability);
}

bool purge_dead_edges(cfg_block *block) {
  rtx insn = block->end;
  bool purged = false;
  if (code_of(insn) == INSN)
    if (rtx note = lookup_reg_note(insn, REG_EH_REGION, nullptr)) {
      // An equal value that cannot trap shows that the insn cannot either. The region note then
      // goes before the question below of whether the insn can still throw.
      rtx equal = lookup_reg_note(insn, REG_EQUAL, nullptr);
      if (!may_trap_p(insn_pattern(insn)) || (equal && !may_trap_p(note_datum(equal)))) remove_note(insn, note);
    }
  if (!insn_may_throw_internally(insn))
    for (cfg_edge *e = block->succ; e;) {
      cfg_edge *next = e->succ_next;
      if (e->flags & EDGE_EH) {
        remove_edge(e);
        purged = true;
      }
      e = next;
    }

  if (code_of(insn) == JUMP_INSN) {
    // Jumps through tables or computed addresses keep their edges, as they cannot be checked
    // against one label.
    if (!is_conditional_jump(insn) && !is_return_jump(insn) && !is_simple_jump(insn)) return false;
    for (cfg_edge *e = block->succ; e;) {
      cfg_edge *next = e->succ_next;
      // A computed jump turned simple leaves no abnormal flags behind.
      e->flags &= ~EDGE_ABNORMAL;
      // An edge stays if the jump can still produce it: the untaken side of a conditional jump, a
      // return to the exit, the block headed by the jump's label, or a throw.
      bool justified = ((e->flags & EDGE_FALLTHRU) && is_conditional_jump(insn)) ||
                       (e->dest == exit_block && is_return_jump(insn)) ||
                       (e->dest != exit_block && jump_label(insn) && e->dest->head == jump_label(insn)) ||
                       ((e->flags & EDGE_EH) && insn_may_throw_internally(insn));
      if (!justified) {
        remove_edge(e);
        purged = true;
      }
      e = next;
    }
    if (!block->succ || !purged) return false;
    if (dump()) std::fprintf(dump(), "Purged edges from bb %i\n", int(block->index));
    if (!opt_level) return true;
    if (single_successor_p(block)) {
      block->succ->probability = REG_BR_PROB_BASE;
      block->succ->count = block->count;
    } else if (rtx note = lookup_reg_note(insn, REG_BR_PROB, nullptr)) {
      cfg_edge *branch = branch_successor(block), *fallthru = fallthru_successor(block);
      if (branch && fallthru) {
        // The note gives the branch its share and the fall-through the rest. With a quarter of
        // REG_BR_PROB_BASE and a block count of 200, the branch gets 50 and the fall-through 150.
        // The product is taken in 64 bits, as it may not fit in 32.
        int32_t p = int_value(note_datum(note));
        branch->probability = p;
        fallthru->probability = REG_BR_PROB_BASE - p;
        branch->count = int32_t(int64_t(block->count) * p / REG_BR_PROB_BASE);
        fallthru->count = int32_t(int64_t(block->count) * (REG_BR_PROB_BASE - p) / REG_BR_PROB_BASE);
      }
    }
    return true;
  }

  // Without a jump, a plain edge can only be left over from a jump that
  // was here: only the fall-through edge stays.
  cfg_edge *plain = block->succ;
  while (plain && (plain->flags & (EDGE_COMPLEX | EDGE_FALLTHRU))) plain = plain->succ_next;
  if (!plain) return purged;
  for (cfg_edge *e = block->succ; e;) {
    cfg_edge *next = e->succ_next;
    if (!(e->flags & EDGE_FALLTHRU)) {
      remove_edge(e);
      purged = true;
    }
    e = next;
  }
  // With the jump gone, control can only fall through, so exactly one edge must be left, and it
  // takes the block's whole count.
  if (!single_successor_p(block)) report_internal_abort("cfgrtl.c", 2047, "purge_dead_edges");
  block->succ->probability = REG_BR_PROB_BASE;
  block->succ->count = block->count;
  if (dump()) std::fprintf(dump(), "Purged non-fallthru edges from bb %i\n", int(block->index));
  return purged;
}

bool purge_dead_edges_everywhere(bool update_life) {
  // Records which blocks lost edges, so that the life update starts from those alone; if nothing
  // was purged, no update is run.
  fixed_bitset *changed = update_life ? fixed_bitset_alloc(unsigned(basic_block_count)) : nullptr;
  bool purged = false;
  for (int i = 0; i < basic_block_count; i++)
    if (purge_dead_edges(basic_block_at(i))) {
      purged = true;
      if (changed) fixed_bitset_set(changed, unsigned(i));
    }
  if (changed && purged) update_life_info(changed, LIFE_UPDATE_GLOBAL, PROP_DEATH_NOTES | PROP_SCAN_DEAD_CODE | PROP_KILL_DEAD_CODE);
  std::free(changed);
  return purged;
}

// ---------------------------------------------------------------------
// The consistency check.

static void print_corrupted_edge(cfg_edge *e) {
  std::fputs("Predecessor: ", stderr);
  dump_edge_info(stderr, e, 0);
  std::fputs("\nSuccessor: ", stderr);
  dump_edge_info(stderr, e, 1);
  std::fputs("\n", stderr);
}

void verify_flow_info() {
  int limit = insn_uid_limit();
  int n = basic_block_count;
  // Slot limit collects insns whose uid is out of range. The other two tables have two extra slots
  // because the entry and exit blocks have negative numbers, down to -2: block 0 uses slot 2.
  cfg_block **owner = static_cast<cfg_block **>(std::calloc(size_t(limit) + 1, sizeof(cfg_block *)));
  cfg_block **last_source = static_cast<cfg_block **>(std::calloc(size_t(n) + 2, sizeof(cfg_block *)));
  uintptr_t *checksum = static_cast<uintptr_t *>(std::calloc(size_t(n) + 2, sizeof(uintptr_t)));
  auto uid_slot = [limit](rtx x) { return insn_uid(x) >= 0 && insn_uid(x) < limit ? insn_uid(x) : limit; };
  bool err = false;

  // Every block's end and head lie in the chain, in order.
  rtx last_head = chain_last_insn();
  // Goes from the last block to the first, and each search resumes at the head of the block after
  // it. One backward walk thus covers the whole chain, and a block out of order shows up as not
  // found.
  for (int i = n - 1; i >= 0; i--) {
    cfg_block *b = basic_block_at(i);
    rtx x = last_head;
    for (; x; x = insn_prev(x))
      if (x == b->end) break;
    if (!x) {
      diag_error("end insn %d for block %d not found in the insn stream", insn_uid(b->end), int(b->index));
      err = true;
    }
    for (; x; x = insn_prev(x)) {
      if (cfg_block *other = owner[uid_slot(x)]) {
        diag_error("insn %d is in multiple basic blocks (%d and %d)", insn_uid(x), int(b->index), int(other->index));
        err = true;
      }
      owner[uid_slot(x)] = b;
      if (x == b->head) break;
    }
    if (!x) {
      diag_error("head insn %d for block %d not found in the insn stream", insn_uid(b->head), int(b->index));
      err = true;
    }
    last_head = x;
  }

  for (int i = n - 1; i >= 0; i--) {
    cfg_block *b = basic_block_at(i);
    bool has_fallthru = false;
    for (cfg_edge *e = b->succ; e; e = e->succ_next) {
      // Each destination remembers the last block seen with an edge to it, so meeting the same
      // block again means two edges between one pair.
      if (last_source[e->dest->index + 2] == b) {
        diag_error("verify_flow_info: Duplicate edge %i->%i", int(e->src->index), int(e->dest->index));
        err = true;
      }
      last_source[e->dest->index + 2] = b;
      if (e->flags & EDGE_FALLTHRU) {
        has_fallthru = true;
        if (e->src != entry_block && e->dest != exit_block) {
          if (e->src->index + 1 != e->dest->index) {
            diag_error("verify_flow_info: Incorrect blocks for fallthru %i->%i", int(e->src->index), int(e->dest->index));
            err = true;
          } else {
            // Only notes and labels may lie between a block and the one it falls into.
            for (rtx x = insn_next(e->src->end); x && x != e->dest->head; x = insn_next(x))
              if (code_of(x) == BARRIER || insn_p(x)) {
                diag_error("verify_flow_info: Incorrect fallthru %i->%i", int(e->src->index), int(e->dest->index));
                fatal_insn_dump("wrong insn in the fallthru edge", x, "cfgrtl.c", 1719, "verify_flow_info");
              }
          }
        }
      }
      if (e->src != b) {
        diag_error("verify_flow_info: Basic block %d succ edge is corrupted", int(b->index));
        print_corrupted_edge(e);
        err = true;
      }
      // Each edge's address is added from the successor list and subtracted from the predecessor
      // list, so matching lists leave zero. An edge from 3 to 5 that is absent from 5's
      // predecessors leaves slot 7 nonzero. Unsigned wraparound does no harm.
      checksum[e->dest->index + 2] += reinterpret_cast<uintptr_t>(e);
    }
    if (!has_fallthru)
      for (rtx x = b->end; !x || code_of(x) != BARRIER; x = insn_next(x))
        if (!x || basic_block_note_p(x)) {
          diag_error("missing barrier after block %i", int(b->index));
          err = true;
          break;
        }
    for (cfg_edge *e = b->pred; e; e = e->pred_next) {
      if (e->dest != b) {
        diag_error("basic block %d pred edge is corrupted", int(b->index));
        print_corrupted_edge(e);
        err = true;
      }
      checksum[e->dest->index + 2] -= reinterpret_cast<uintptr_t>(e);
    }

    if (basic_block_for_insn)
      for (rtx x = b->head; x && x != insn_next(b->end); x = insn_next(x))
        if (cfg_block *mapped = block_for_insn(x); mapped != b) {
          print_rtx_to_stderr(x);
          if (!mapped)
            diag_error("insn %d inside basic block %d but block_for_insn is NULL", insn_uid(x), int(b->index));
          else
            diag_error("insn %d inside basic block %d but block_for_insn is %i", insn_uid(x), int(b->index),
                       int(mapped->index));
          err = true;
        }

    // A block starts with an optional label and its basic-block note.
    rtx x = b->head;
    if (code_of(x) == CODE_LABEL) {
      // A label that is also the block's end leaves no room for the note.
      if (b->end == x) {
        diag_error("NOTE_INSN_BASIC_BLOCK is missing for block %d", int(b->index));
        err = true;
      }
      x = insn_next(x);
    }
    if (!x || !basic_block_note_p(x) || note_basic_block(x) != b) {
      diag_error("NOTE_INSN_BASIC_BLOCK is missing for block %d", int(b->index));
      err = true;
    }
    if (x && b->end != x)
      for (x = insn_next(x); x; x = insn_next(x)) {
        if (basic_block_note_p(x)) {
          diag_error("NOTE_INSN_BASIC_BLOCK %d in middle of basic block %d", int(note_basic_block(x)->index), int(b->index));
          err = true;
        }
        if (x == b->end) break;
        if (code_of(x) == JUMP_INSN || code_of(x) == CODE_LABEL || code_of(x) == BARRIER) {
          diag_error("in basic block %d:", int(b->index));
          fatal_insn_dump("flow control insn inside a basic block", x, "cfgrtl.c", 1831, "verify_flow_info");
        }
      }
  }

  // The entry and exit blocks are not in the array, so their halves of the sums are added here
  // before the totals are tested.
  for (cfg_edge *e = entry_block->succ; e; e = e->succ_next)
    checksum[e->dest->index + 2] += reinterpret_cast<uintptr_t>(e);
  for (cfg_edge *e = exit_block->pred; e; e = e->pred_next)
    checksum[e->dest->index + 2] -= reinterpret_cast<uintptr_t>(e);
  for (int i = -2; i < n; i++)
    if (checksum[i + 2]) {
      diag_error("basic block %i edge lists are corrupted", i);
      err = true;
    }

  int last_seen = -1, notes = 0;
  for (rtx x = chain_first_insn(); x; x = insn_next(x)) {
    if (basic_block_note_p(x)) {
      notes++;
      cfg_block *b = note_basic_block(x);
      // Block notes must appear in the chain as 0, 1, 2 and so on, which ties the numbering to the
      // layout.
      if (!b || b->index != last_seen + 1) diag_internal_error("basic blocks not numbered consecutively");
      last_seen = b->index;
    }
    if (!owner[uid_slot(x)]) {
      switch (code_of(x)) {
        case BARRIER:
        case NOTE:
          break;
        case CODE_LABEL:
          // A jump table and its label lie outside the blocks.
          if (jump_table_after_label(x)) x = insn_next(x);
          break;
        default:
          fatal_insn_dump("insn outside basic block", x, "cfgrtl.c", 1889, "verify_flow_info");
      }
    }
    if (code_of(x) == JUMP_INSN && is_return_jump(x) && !is_direct_jump_pattern(x) &&
        !(insn_next(x) && code_of(insn_next(x)) == BARRIER))
      fatal_insn_dump("return not followed by barrier", x, "cfgrtl.c", 1897, "verify_flow_info");
  }
  if (notes != n) diag_internal_error("number of bb notes in insn chain (%d) != n_basic_blocks (%d)", notes, n);
  std::free(owner);
  std::free(last_source);
  std::free(checksum);
  // Most faults are only noted until here, so that one run reports as many as it can.
  if (err) diag_internal_error("verify_flow_info failed");
}
