// Building the control-flow graph: block boundaries, the blocks of the
// insn chain, their edges, and the local rebuilding after insn splitting.
#include "rtl/cfgbuild.h"

#include <cstdlib>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/vgc.h"
#include "expand/except.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "support/xmalloc.h"

// Turns a chain of insns into basic blocks joined by edges. build_cfg discards the old graph,
// find_basic_blocks_1 cuts the chain, make_edges draws successors from the last insn of each
// block, and tidy_block_fallthrus removes jumps that lead just to the next block. Labels gathered
// during the cutting reach edge making through a global list, for computed jumps. The
// insn-to-block map must be built before the edges, since label edges look up their targets in it.
// After insns are split, rescan_split_blocks cuts the given blocks again and redoes edges over the
// touched range.
rtx label_value_list;
// Labels found in operand 3 of CALL_PLACEHOLDER patterns; replaced as a whole each time blocks are
// found.
rtx tail_recursion_label_list;

// A jump table has the code of a jump but holds addresses, so it must be told apart before an insn
// is taken as control flow.
static bool jump_table_insn_p(rtx insn) {
  return code_of(insn) == JUMP_INSN &&
         (code_of(insn_pattern(insn)) == ADDR_VEC || code_of(insn_pattern(insn)) == ADDR_DIFF_VEC);
}

bool inside_basic_block_p(rtx insn) {
  switch (code_of(insn)) {
    case CODE_LABEL: {
      // A label directly before a jump table names the table, not a place in the code, so both
      // stay outside the blocks.
      rtx next = insn_next(insn);
      return !(next && jump_table_insn_p(next));
    }
    case JUMP_INSN:
      return !jump_table_insn_p(insn);
    case CALL_INSN:
    case INSN:
      return true;
    case BARRIER:
    case NOTE:
      return false;
    default:
      report_internal_abort("cfgbuild.c", 93, "inside_basic_block_p");
  }
}

static bool has_nonlocal_goto_handlers() {
  return current_function && current_function->nested_goto_handler_labels;
}

// Decides whether insn must be the last of its block. It has to agree with make_edges: an insn
// that gets handler or goto edges there while sitting inside a block would have its edges missed,
// as just the block's end is looked at.
bool control_flow_insn_p(rtx insn) {
  switch (code_of(insn)) {
    case NOTE:
    case CODE_LABEL:
    case BARRIER:
      return false;
    case JUMP_INSN:
      return !jump_table_insn_p(insn);
    case CALL_INSN:
      if (has_nonlocal_goto_handlers()) {
        rtx note = lookup_reg_note(insn, REG_EH_REGION, nullptr);
        // A REG_EH_REGION note with a negative value rules out a nonlocal goto from this call; no
        // note, or a value of zero or more, leaves it possible. Such a call may still end the
        // block through the throw test below.
        if (!note || int_value(note_datum(note)) >= 0) return true;
      }
      return insn_may_throw_internally(insn) != 0;
    case INSN:
      return flag_non_call_exceptions && insn_may_throw_internally(insn);
    default:
      report_internal_abort("cfgbuild.c", 136, "control_flow_insn_p");
  }
}

// control_flow_insn_p without a call for the insns that never end a
// block unless they may throw: the two walks of block finding meet every
// insn.
static inline bool ends_block_p(rtx insn) {
  // The shortcut may list just the codes for which control_flow_insn_p gives false, or block
  // boundaries would change.
  rtx_code code = code_of(insn);
  if (code == NOTE || code == CODE_LABEL || code == BARRIER || (code == INSN && !flag_non_call_exceptions))
    return false;
  return control_flow_insn_p(insn);
}

// ---------------------------------------------------------------------
// Finding the blocks.

// Whether a REG_LABEL note of insn names a label taken other than by a
// jump.
static bool nonjump_label_ref_p(rtx insn, rtx label) {
  // A label followed by a jump table is reached through the table's own edges and must not become
  // a target of computed jumps.
  rtx after = next_nonnote_insn(label);
  if (after && jump_table_insn_p(after)) return false;
  if (code_of(label) == NOTE) return false;
  rtx next = insn_next(insn);
  // When the next insn is a jump noting the same label, that jump is what uses it, so the
  // reference does not count as a separate one.
  if (next && code_of(next) == JUMP_INSN && lookup_reg_note(next, REG_LABEL, label)) return false;
  return true;
}

// New nodes go on the front, so labels end up in reverse order, and a label noted twice is listed
// twice.
static rtx add_nonjump_label_refs(rtx insn, rtx list) {
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_LABEL && nonjump_label_ref_p(insn, note_datum(note)))
      list = cached_expr_list_node(REG_NOTE_NONE, note_datum(note), list);
  return list;
}

rtx collect_nonjump_label_refs(rtx first, rtx list) {
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn_p(insn) && code_of(insn) != JUMP_INSN) list = add_nonjump_label_refs(insn, list);
  return list;
}

// Finds the blocks in one walk, growing the block array as they come:
// nothing the walk calls reads the block count or the array's size.  A
// function's chain without a block gets a use of zero at its end, which
// makes one; until then the walk has allocated nothing, since any insn
// that could add to a label list would have opened a block.
void find_basic_blocks_1(rtx first) {
  rtx head = nullptr, end = nullptr, note = nullptr;
  rtx labels = nullptr, tail_labels = nullptr;
  int index = 0;
  // Ends the open block, head to end, and clears the state for the next one. The array is enlarged
  // before the block is made: from a capacity of 64 it grows to 144.
  auto close_block = [&]() {
    if (index >= basic_block_info->capacity)
      basic_block_info = virtual_array_grow(basic_block_info, 2 * basic_block_info->capacity + 16);
    create_block_for_range(index++, head, end, note);
    head = end = note = nullptr;
  };
  rtx next;
  for (rtx insn = first;; insn = next) {
    if (!insn) {
      // The chain's end stops the walk once a block exists or is open, or when there is no
      // function. Otherwise the emitted use is handled as an ordinary insn, opens a block, and the
      // next null insn ends the loop.
      if (index != 0 || head || !current_emit_status) break;
      // Every function has a block.
      insn = emit_insn(gen_rtx_fmt_e(USE, VOID, const_int_0));
    }
    next = insn_next(insn);
    rtx_code code = code_of(insn);
    // This comes before the opening test below so that a label closes the old block and then heads
    // a new one. With insn 1, label 2, jump 3 and barrier 4, the blocks are 1 to 1 and 2 to 3; the
    // barrier finds no open block.
    if ((code == CODE_LABEL || code == BARRIER) && head) close_block();
    if (inside_basic_block_p(insn)) {
      if (!head) head = insn;
      end = insn;
    }
    if (head && ends_block_p(insn)) close_block();
    switch (code) {
      case NOTE:
        // A block note found in the chain is kept for the next block to be closed. A second one
        // before that is deleted, and the walk goes on from the insn delete_insn returns, since
        // this one is gone from the chain.
        if (note_line(insn) == NOTE_INSN_BASIC_BLOCK) {
          if (!note)
            note = insn;
          else
            next = delete_insn(insn);
        }
        break;
      case CODE_LABEL:
      case JUMP_INSN:
      case INSN:
      case BARRIER:
        break;
      case CALL_INSN:
        if (rtx pattern = insn_pattern(insn); code_of(pattern) == CALL_PLACEHOLDER) {
          // Operands 0 to 2 are insn chains of their own which the main walk does not step into,
          // so their labels are gathered here.
          for (int i = 0; i < 3; i++) labels = collect_nonjump_label_refs(rtx_op(pattern, i), labels);
          if (rtx label = rtx_op(pattern, 3))
            tail_labels = cached_expr_list_node(REG_NOTE_NONE, label, tail_labels);
        }
        break;
      default:
        report_internal_abort("cfgbuild.c", 556, "find_basic_blocks_1");
    }
    if ((code == INSN || code == CALL_INSN) && insn_reg_notes(insn)) labels = add_nonjump_label_refs(insn, labels);
  }
  // A last block with no closing insn is still open here. If none is open, a leftover block note
  // has no block to belong to and is removed.
  if (head)
    close_block();
  else if (note)
    delete_insn(note);
  basic_block_count = index;
  basic_block_info->elements_used = index;
  // The in-use tags of create_block_for_range are not a pass's marks.
  for (int i = 0; i < basic_block_count; i++) basic_block_at(i)->aux = nullptr;
  label_value_list = labels;
  tail_recursion_label_list = tail_labels;
}

void build_cfg(rtx first) {
  // The lists live in globals across collections, so the collector must know them as roots;
  // registering once is enough for later calls.
  static bool roots_registered;
  if (!roots_registered) {
    gc_register_rtx_root(&label_value_list, 1);
    gc_register_rtx_root(&tail_recursion_label_list, 1);
    roots_registered = true;
  }
  free_insn_block_map();
  if (basic_block_info) {
    settle_block_numbers();
    clear_edges();
    // The aux words are cleared while the blocks can still be reached through the array, which is
    // freed next.
    for (int i = 0; i < basic_block_count; i++) basic_block_at(i)->aux = nullptr;
    std::free(basic_block_info);
    basic_block_info = nullptr;
  }
  // The array grows as the blocks are found; outside a function there is
  // no chain to find blocks in.
  basic_block_count = 0;
  basic_block_info = virtual_array_create(64, int(sizeof(cfg_block *)), "basic_block_info");
  find_basic_blocks_1(first);
  // Sized to the insns that exist: room beyond them is held by every pass
  // over the graph and raised a large function's peak.
  build_insn_block_map(current_emit_status ? insn_uid_limit() : 0);
  // No edges exist yet, so update is false. With no blocks the range is 0 to -1 and the loop in
  // make_edges does not run.
  make_edges(label_value_list, 0, basic_block_count - 1, false);
  tidy_block_fallthrus();
}

// ---------------------------------------------------------------------
// Edges.

void make_label_edge(fixed_bitset **cache, cfg_block *block, rtx label, uint32_t flags) {
  if (code_of(label) != CODE_LABEL) report_internal_abort("cfgbuild.c", 241, "make_label_edge");
  // A label that was never emitted leads nowhere.
  if (insn_uid(label) == 0) return;
  // A label that maps to no block gets no edge.
  if (cfg_block *dest = block_for_insn(label)) make_cfg_edge_with_cache(cache, block, dest, flags);
}

void make_handler_edges(fixed_bitset **cache, cfg_block *block, rtx insn) {
  uint32_t call = code_of(insn) == CALL_INSN ? EDGE_ABNORMAL_CALL : 0;
  // The list of handlers is built for this call and released below; the edges keep the blocks, not
  // the list nodes.
  rtx handlers = reachable_handler_labels(insn);
  for (rtx link = handlers; link; link = note_next(link))
    make_label_edge(cache, block, note_datum(link), EDGE_ABNORMAL | EDGE_EH | call);
  release_insn_list_chain(&handlers);
}

static void make_label_list_edges(fixed_bitset **cache, cfg_block *block, rtx list, uint32_t flags) {
  for (rtx link = list; link; link = note_next(link)) make_label_edge(cache, block, note_datum(link), flags);
}

// The entries are operand 0 of an ADDR_VEC but operand 1 of an ADDR_DIFF_VEC.
static rtvec jump_table_vector(rtx table) {
  rtx pattern = insn_pattern(table);
  return code_of(pattern) == ADDR_VEC ? rtx_vec(pattern, 0) : rtx_vec(pattern, 1);
}

// Adds the edges a jump takes, leaving any fall-through to make_edges. The tests run in order:
// RESX leads to the handlers, a nonlocal goto gets nothing here, then come tables, plain label
// jumps, computed jumps and returns. What is left must have a jump label.
static void make_jump_edges(fixed_bitset **cache, cfg_block *block, rtx insn, rtx label_list) {
  if (code_of(insn_pattern(insn)) == RESX) {
    make_handler_edges(cache, block, insn);
    return;
  }
  if (lookup_reg_note(insn, REG_NON_LOCAL_GOTO, nullptr)) return;
  if (rtx table = jump_table_of_jump(insn)) {
    rtvec v = jump_table_vector(table);
    // Without a cache each entry would search the block's successors, which
    // a long table makes many: a row for this block serves instead.
    fixed_bitset **rows = nullptr;
    if (!cache && block->index >= 0 && v && rtvec_len(v) > 16) {
      int n = basic_block_count;
      rows = static_cast<fixed_bitset **>(xcalloc(size_t(n), sizeof(fixed_bitset *)));
      rows[block->index] = fixed_bitset_alloc(unsigned(n));
      // The row starts with the successors already present, so that a table entry leading to one
      // of them is not added as a second edge.
      for (cfg_edge *e = block->succ; e; e = e->succ_next)
        if (e->dest != exit_block) fixed_bitset_set(rows[block->index], unsigned(e->dest->index));
      cache = rows;
    }
    for (int j = (v ? rtvec_len(v) : 0) - 1; j >= 0; j--)
      make_label_edge(cache, block, label_ref_label(rtvec_elt(v, j)), 0);
    // A dispatch that falls out of range jumps to a default label.
    rtx set = insn_single_set(insn);
    // The shape matched is a set of the pc from an if_then_else whose third operand is the default
    // label.
    if (set && code_of(set_dest(set)) == PC && code_of(set_src(set)) == IF_THEN_ELSE &&
        code_of(rtx_op(set_src(set), 2)) == LABEL_REF)
      make_label_edge(cache, block, label_ref_label(rtx_op(set_src(set), 2)), 0);
    // Just the temporary row is freed; a cache passed in stays with the caller.
    if (rows) {
      std::free(rows[block->index]);
      std::free(rows);
    }
  } else if (label_jump_shape_p(insn)) {
    // Neither computed nor a return, by its shape.
    if (!jump_label(insn)) report_internal_abort("cfgbuild.c", 404, "make_edges");
    make_label_edge(cache, block, jump_label(insn), 0);
  } else if (computed_jump_p(insn)) {
    if (current_function) current_function->uses_computed_goto = 1;
    // The target is not known, so there is an edge to each label whose address was taken, from the
    // gathered list and from the function's forced labels.
    make_label_list_edges(cache, block, label_list, EDGE_ABNORMAL);
    if (current_function) make_label_list_edges(cache, block, function_forced_labels(), EDGE_ABNORMAL);
  } else if (is_return_jump(insn)) {
    make_cfg_edge_with_cache(cache, block, exit_block, 0);
  } else {
    if (!jump_label(insn)) report_internal_abort("cfgbuild.c", 404, "make_edges");
    make_label_edge(cache, block, jump_label(insn), 0);
  }
}

void make_edges(rtx label_list, int first, int last, bool update) {
  if (current_function) current_function->uses_computed_goto = 0;
  fixed_bitset **cache = nullptr;
  int n = basic_block_count;
  // The cache has a row for each source block and a bit for each destination, so 1000 blocks take
  // a million bits. It is made just when there are labels that computed jumps could fan out to.
  if ((current_function && function_forced_labels()) || label_list) {
    cache = fixed_bitset_vector_alloc(unsigned(n), unsigned(n));
    // Blocks being updated may already have edges, and these must be in the cache or they would be
    // made again.
    if (update)
      for (int i = first; i <= last; i++)
        for (cfg_edge *e = basic_block_at(i)->succ; e; e = e->succ_next)
          if (e->dest != exit_block) fixed_bitset_set(cache[i], unsigned(e->dest->index));
  }
  if (first == 0 && n > 0) make_cfg_edge_with_cache(cache, entry_block, basic_block_at(0), EDGE_FALLTHRU);
  for (int i = first; i <= last; i++) {
    cfg_block *b = basic_block_at(i);
    rtx insn = b->end;
    rtx_code code = code_of(insn);
    // A label with an alternate name is another way into the function, so the entry block leads to
    // it directly.
    if (code_of(b->head) == CODE_LABEL && label_alt_name(b->head)) make_cfg_edge(entry_block, b, 0);
    if (code == JUMP_INSN) make_jump_edges(cache, b, insn, label_list);
    // A call carrying the jump flag leaves the function, hence an edge to the exit block in place
    // of handler edges.
    if (code == CALL_INSN && jump_flag(insn)) {
      make_cfg_edge_with_cache(cache, b, exit_block, EDGE_ABNORMAL | EDGE_ABNORMAL_CALL);
    } else if (code == CALL_INSN || flag_non_call_exceptions) {
      make_handler_edges(cache, b, insn);
      if (code == CALL_INSN && has_nonlocal_goto_handlers()) {
        rtx note = lookup_reg_note(insn, REG_EH_REGION, nullptr);
        if (!note || int_value(note_datum(note)) >= 0)
          make_label_list_edges(cache, b, current_function->nested_goto_handler_labels,
                                EDGE_ABNORMAL | EDGE_ABNORMAL_CALL);
      }
    }
    // Fall-through is judged by position, not by the kind of the last insn. If block 0 ends with
    // jump 10 and barrier 11 follows, next is 11, which is not the head of block 1, so no edge is
    // made. When nothing but notes follows, control runs off the end into the exit block.
    rtx next = next_nonnote_insn(insn);
    if (!next) {
      make_cfg_edge_with_cache(cache, b, exit_block, EDGE_FALLTHRU);
    } else if (i + 1 < n) {
      rtx head = basic_block_at(i + 1)->head;
      if (code_of(head) == NOTE) head = next_nonnote_insn(head);
      if (head == next) make_cfg_edge_with_cache(cache, b, basic_block_at(i + 1), EDGE_FALLTHRU);
    }
  }
  std::free(cache);
}

// ---------------------------------------------------------------------
// Fall-through edges.

void make_edge_fallthru(cfg_edge *edge, cfg_block *block, cfg_block *next) {
  // Gives up if a real insn lies between the two blocks, since the range deleted below must not
  // hold code.
  if (next_real_insn(block->end) != next_real_insn(insn_prev(next->head))) return;
  rtx q = block->end;
  // The closing jump goes too if it is unconditional or leads to the sole successor, as falling
  // through has the same effect. With insn 8, jump 9, barrier 10 and next head 11, q becomes 8 and
  // insns 9 to 10 are deleted.
  if (code_of(q) == JUMP_INSN && jump_only_transfers_control(q) &&
      (is_unconditional_jump(q) || !block->succ->succ_next)) {
    q = insn_prev(q);
    // A block must not end on a line note: code would differ with -g.
    while (code_of(q) == NOTE && note_line(q) >= 0) q = insn_prev(q);
  }
  if (q != insn_prev(next->head)) {
    delete_insn_range(insn_next(q), insn_prev(next->head));
    // The old end may have been deleted with the range, so the block must now end at q.
    block->end = q;
  }
  edge->flags |= EDGE_FALLTHRU;
}

// Handles neighbouring pairs where the first block has one successor, the edge is not complex and
// it leads to the second. A last jump that does more than transfer control is kept, because
// deleting it would lose its other effect.
void tidy_block_fallthrus() {
  for (int i = 1; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i - 1), *c = basic_block_at(i);
    cfg_edge *s = b->succ;
    if (s && !s->succ_next && !(s->flags & EDGE_COMPLEX) && s->dest == c &&
        (code_of(b->end) != JUMP_INSN || jump_only_transfers_control(b->end)))
      make_edge_fallthru(s, b, c);
  }
}

// ---------------------------------------------------------------------
// Local rebuilding.

void split_block_at_boundaries(cfg_block *block) {
  rtx insn = block->head, end = block->end;
  if (insn == end) return;
  // A label at the head already starts the block and must not cause a split before itself.
  if (code_of(insn) == CODE_LABEL) insn = insn_next(insn);
  // The control-flow insn seen since the last split. The block has to end there, but the split
  // waits until another insn that belongs in a block turns up.
  rtx flow_insn = nullptr;
  // Cuts the block before at and goes on with the second part. With insn 1, jump 2, barrier 3 and
  // insn 4, the cut falls after 3 and the first part's end then moves back to 2, leaving the
  // barrier outside. The fall-through edge made by the split is dropped because make_edges decides
  // afresh which edges exist.
  auto split_before = [&](rtx at) {
    cfg_edge *fallthru = split_block_after_insn(block, insn_prev(at));
    if (flow_insn) block->end = flow_insn;
    block = fallthru->dest;
    remove_edge(fallthru);
    flow_insn = nullptr;
  };
  for (;;) {
    if (code_of(insn) == CODE_LABEL) {
      split_before(insn);
      if (label_alt_name(insn)) make_cfg_edge(entry_block, block, 0);
    }
    if (flow_insn && inside_basic_block_p(insn)) split_before(insn);
    if (control_flow_insn_p(insn)) flow_insn = insn;
    if (insn == end) break;
    insn = insn_next(insn);
  }
  // Insns after the last control-flow insn, such as notes or a barrier, are left outside the
  // block.
  if (flow_insn) block->end = flow_insn;
  purge_dead_edges(block);
}

void set_outgoing_probabilities(cfg_block *block) {
  int n = successor_count(block);
  if (n == 2) {
    rtx note = lookup_reg_note(block->end, REG_BR_PROB, nullptr);
    cfg_edge *branch = branch_successor(block), *fallthru = fallthru_successor(block);
    if (!note || !branch || !fallthru) return;
    int32_t p = int_value(note_datum(note));
    branch->probability = p;
    // The product is taken in 64 bits so that it cannot overflow, and half the base is added to
    // round to nearest. A count of 7 with p at half the base gives the branch 4, and the
    // fall-through gets the remaining 3, so the two add up to the block's count.
    branch->count = int32_t((int64_t(block->count) * p + REG_BR_PROB_BASE / 2) / REG_BR_PROB_BASE);
    fallthru->probability = REG_BR_PROB_BASE - p;
    fallthru->count = block->count - branch->count;
  } else if (n == 1) {
    block->succ->probability = REG_BR_PROB_BASE;
    block->succ->count = block->count;
  }
}

// Marks of rescan_split_blocks in the blocks' aux words.
static void *const block_unchanged = reinterpret_cast<void *>(1);
// A null aux is the third state: it marks a block made by the splitting, since both marks are set
// before the first split.
static void *const block_to_split = reinterpret_cast<void *>(2);

void rescan_split_blocks(fixed_bitset *blocks) {
  int n = basic_block_count;
  cfg_block **to_split = static_cast<cfg_block **>(std::calloc(size_t(n) + 1, sizeof(cfg_block *)));
  int count = 0;
  for (int i = 0; i < n; i++) {
    cfg_block *b = basic_block_at(i);
    if (fixed_bitset_test(blocks, unsigned(i))) {
      b->aux = block_to_split;
      to_split[count++] = b;
    } else {
      b->aux = block_unchanged;
    }
  }
  // Splitting renumbers the blocks after the one split.
  for (int i = 0; i < count; i++) split_block_at_boundaries(to_split[i]);
  std::free(to_split);

  // The block count is read again because splitting has raised it. The range is trimmed to the
  // first and last changed blocks; if none changed, min passes max and no edges are made.
  int min = 0, max = basic_block_count - 1;
  while (min <= max && basic_block_at(min)->aux == block_unchanged) min++;
  while (max >= min && basic_block_at(max)->aux == block_unchanged) max--;
  if (min <= max) {
    make_edges(nullptr, min, max, true);
    for (int i = min; i <= max; i++) {
      cfg_block *b = basic_block_at(i);
      if (b->aux == block_unchanged) continue;
      // A new block has no profile of its own, so it takes the sum of its incoming edges. Going in
      // index order lets a block use the edge counts just set for the piece before it.
      if (!b->aux) {
        b->count = 0;
        b->frequency = 0;
        for (cfg_edge *e = b->pred; e; e = e->pred_next) {
          b->count += e->count;
          b->frequency += edge_frequency(e);
        }
      }
      // This needs the block's count, so it follows the summing above.
      set_outgoing_probabilities(b);
    }
  }
  // The marks must not outlast this function, as other passes use the aux words too.
  for (int i = 0; i < basic_block_count; i++) basic_block_at(i)->aux = nullptr;
}
