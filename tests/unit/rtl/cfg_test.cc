// Basic blocks and edges, building the graph from the insn chain, the
// queries and walks over it, editing it, its consistency check and its
// dumps (text and VCG).
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/flags.h"
#include "expand/function.h"
#include "regalloc/regclass.h"
#include "rtl/cfganal.h"
#include "rtl/cfgrtl.h"
#include "rtl/graph.h"
#include "tests/unit/rtl/cfg_test.h"

namespace {

using Cfg = CfgTest;

// Spells the chain as one mark per element, in order, so a test can compare the whole layout,
// barriers included, with one string. A basic-block note shows as bb and an element of no listed
// kind as n.
std::string insn_kinds() {
  std::string s;
  for (rtx x = chain_first_insn(); x; x = insn_next(x)) {
    if (!s.empty()) s += ' ';
    switch (code_of(x)) {
      case INSN: s += 'i'; break;
      case JUMP_INSN: s += 'j'; break;
      case CALL_INSN: s += 'c'; break;
      case BARRIER: s += 'b'; break;
      case CODE_LABEL: s += 'L'; break;
      default: s += basic_block_note_p(x) ? "bb" : "n"; break;
    }
  }
  return s;
}

// Three blocks: a conditional jump over a move into a label.
struct three_blocks {
  rtx move, jump, middle, label, use;
  // Emits the insns and builds the graph, so a test starts with finished blocks: 0 holds the move
  // and the jump, 1 the middle move, 2 the label and the use. Block 0 falls into 1 and branches to
  // 2, and 1 falls into 2.
  three_blocks() {
    move = emit_move(reg(SI, 60), reg(SI, 61));
    // The label has to exist before the jump that names it, but it takes its place in the chain,
    // and its insn number, only when emitted. That is why the dumps number it 4, after the middle
    // move.
    rtx l = new_code_label();
    jump = emit_branch(l);
    middle = emit_move(reg(SI, 62), reg(SI, 60));
    label = emit_label(l);
    use = emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 62)));
    build_graph();
  }
};

// With no insns at all the graph still needs a block, so building it adds a use of zero to give
// the block something to end with.
TEST_F(Cfg, AnEmptyFunctionHasOneBlockHoldingAUseOfZero) {
  build_graph();
  ASSERT_EQ(basic_block_count, 1);
  EXPECT_EQ(successor_text(), "entry: 0 (fallthru)\n0: EXIT (fallthru)\n");
  rtx use = basic_block_at(0)->end;
  EXPECT_EQ(rtl_text(insn_pattern(use)), "(use (const_int 0 [0x0]))");
  EXPECT_EQ(insn_kinds(), "bb i");
  verify_flow_info();
}

TEST_F(Cfg, AConditionalJumpToTheNextLabelFallsThrough) {
  emit_move(reg(SI, 60), cint(1));
  rtx l = new_code_label();
  emit_branch(l);
  emit_label(l);
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60)));
  build_graph();
  // The branch edge and the fall-through edge are one edge, and the jump
  // that does nothing is gone.
  EXPECT_EQ(successor_text(), "entry: 0 (fallthru)\n0: 1 (fallthru)\n1: EXIT (fallthru)\n");
  // The missing j shows the jump was deleted. The note of block 1 follows its label, because a
  // label comes first in its block.
  EXPECT_EQ(insn_kinds(), "bb i L bb i");
  verify_flow_info();
}

TEST_F(Cfg, TableJumpsReachTheirLabelsInTableOrder) {
  rtx table_label = new_code_label();
  rtx labels[3] = {new_code_label(), new_code_label(), new_code_label()};
  emit_move(reg(SI, 60), cint(0));
  // The jump goes through a register, so nothing in its set names a target. The use of the table
  // label ties it to the table from which the edges are made.
  emit_jump_insn(parallel({set(pc_expr, reg(SI, 60)), gen_rtx_fmt_e(USE, VOID, label_ref(table_label))}));
  emit_barrier();
  emit_label(table_label);
  emit_jump_insn(gen_rtx_fmt_E(
      ADDR_VEC, SI, make_rtvec_va(3, label_ref(labels[0]), label_ref(labels[1]), label_ref(labels[2]))));
  emit_barrier();
  for (int i = 0; i < 3; i++) {
    emit_label(labels[i]);
    emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 61 + i)));
  }
  build_graph();
  // The table and its label form no block, so blocks 1 to 3 are the three labels and block 0 has
  // one edge to each.
  EXPECT_EQ(successor_text(), "entry: 0 (fallthru)\n0: 1 2 3\n1: 2 (fallthru)\n2: 3 (fallthru)\n3: EXIT (fallthru)\n");
  verify_flow_info();
}

TEST_F(Cfg, RebuildingKeepsTheNotesAndEntryLabelsGetEdges) {
  three_blocks f;
  rtx note = basic_block_at(1)->head;
  // A second basic-block note in a block goes; the first stays its note.
  rtx stray = emit_note_after(NOTE_INSN_BASIC_BLOCK, f.middle);
  // An alternate name makes the label a second way into the function, so the rebuilt graph gets an
  // edge from the entry block to block 2.
  label_alt_name(f.label) = "alternate";
  build_graph();
  EXPECT_EQ(basic_block_at(1)->head, note);
  EXPECT_EQ(note_basic_block(note), basic_block_at(1));
  EXPECT_TRUE(insn_deleted_p(stray));
  EXPECT_EQ(successor_text(), "entry: 2 0 (fallthru)\n0: 1 (fallthru) 2\n1: 2 (fallthru)\n2: EXIT (fallthru)\n");
}

// A released live-set record comes back empty from the next allocation
// (last released first), so repeated life analyses reuse the records;
// fresh ones follow once none is left.
TEST_F(Cfg, ReleasedLiveSetsAreReusedEmpty) {
  bitmap a = alloc_flow_regset(), b = alloc_flow_regset();
  bitmap_add_bit(a, 7);
  bitmap_add_bit(b, 300);
  release_flow_regset(a);
  release_flow_regset(b);
  bitmap c = alloc_flow_regset(), d = alloc_flow_regset(), e = alloc_flow_regset();
  // b was released last and is handed out first; a follows. The third request finds no released
  // record and gets a new one.
  EXPECT_EQ(c, b);
  EXPECT_EQ(d, a);
  EXPECT_NE(e, a);
  EXPECT_NE(e, b);
  for (bitmap x : {c, d, e}) EXPECT_EQ(bitmap_lowest_bit(x), -1);
  // Writing to one reused record must not show up in the other.
  bitmap_add_bit(d, 9);
  EXPECT_EQ(bitmap_lowest_bit(d), 9);
  EXPECT_EQ(bitmap_lowest_bit(c), -1);
  for (bitmap x : {c, d, e}) bitmap_make_empty(x);
}

TEST_F(Cfg, EdgesAreMadeOnceAndMergeTheirFlags) {
  three_blocks f;
  cfg_block *b0 = basic_block_at(0), *b1 = basic_block_at(1), *b2 = basic_block_at(2);
  int edges = edge_count;
  // A null result means that no edge was made. The existing edge from b0 to b1 takes on the new
  // flag instead, and the edge count stays the same.
  EXPECT_EQ(make_cfg_edge(b0, b1, EDGE_FAKE), nullptr);
  EXPECT_EQ(fallthru_successor(b0)->flags, EDGE_FALLTHRU | EDGE_FAKE);
  EXPECT_EQ(edge_count, edges);

  // With a cache, a set bit and no flags answer without a walk; edges of
  // the entry and exit blocks never look at the cache.
  fixed_bitset **cache = fixed_bitset_vector_alloc(3, 3);
  // The cache is indexed by source, then destination. The bit claims an edge from 1 to 0 that the
  // graph lacks, so the null result on the next line proves that the cache was believed.
  fixed_bitset_set(cache[1], 0);
  EXPECT_EQ(make_cfg_edge_with_cache(cache, b1, b0, 0), nullptr);
  fixed_bitset_vector_ones(cache, 3);
  // The bits are all set by now, but an edge from the entry block is still created, since its
  // cache is not consulted.
  cfg_edge *from_entry = make_cfg_edge_with_cache(cache, entry_block, b2, EDGE_ABNORMAL);
  ASSERT_NE(from_entry, nullptr);
  cfg_edge *made = make_cfg_edge_with_cache(cache, b2, b0, EDGE_FAKE);
  ASSERT_NE(made, nullptr) << "a set bit with flags looks for the edge, which is missing";
  EXPECT_EQ(edge_count, edges + 2);
  std::free(cache);
  remove_edge(from_entry);
  remove_edge(made);

  // Merging a redirected edge into one that exists adds up the profile.
  cfg_edge *branch = branch_successor(b0), *fallthru = fallthru_successor(b0);
  // Probabilities are in parts of 10000, so 3000 and 7000 make a certain edge.
  branch->probability = 3000;
  branch->count = 3;
  fallthru->probability = 7000;
  fallthru->count = 7;
  // The branch is sent to the block the fall-through already reaches. Two edges between the same
  // blocks are not kept, so the fall-through survives and takes over the branch's share: 3 and 7
  // give a count of 10.
  cfg_edge *merged = redirect_edge_destination_merging(branch, b1);
  EXPECT_EQ(merged, fallthru);
  EXPECT_EQ(merged->probability, 10000);
  EXPECT_EQ(merged->count, 10);
  EXPECT_EQ(successor_count(b0), 1);
}

TEST_F(Cfg, DeletingABlockRenumbersTheOnesAfterIt) {
  for (int i = 0; i < 6; i++) {
    // The label starts a new block each time, so six rounds make six blocks.
    emit_new_label();
    emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60 + i)));
  }
  build_graph();
  ASSERT_EQ(basic_block_count, 6);
  cfg_block *third = basic_block_at(3);
  delete_basic_block(third);
  // The deleted block's index is overwritten with a marker, so a pointer still held to it can be
  // recognized. The later blocks move down by one.
  EXPECT_EQ(third->index, RELEASED_BLOCK_INDEX);
  ASSERT_EQ(basic_block_count, 5);
  for (int i = 0; i < 5; i++) EXPECT_EQ(basic_block_at(i)->index, i);
  EXPECT_EQ(basic_block_info->elements_used, 5);
}

// Blocks split off all over a long function, many in a row at one place,
// among deletions and settlements: every block keeps the number of its
// place, and every number finds its block.
TEST_F(Cfg, BlocksInsertedAnywhereTakeTheNumbersOfTheirPlaces) {
  for (int i = 0; i < 300; i++) {
    emit_new_label();
    // Blocks 40, 140 and 240 get 150 insns instead of 3, which leaves room for many splits in a
    // row at one place.
    for (int j = 0; j < (i % 100 == 40 ? 150 : 3); j++) emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60 + j % 8)));
  }
  build_graph();
  // This vector is the plain model: each split or deletion is repeated on it, and the numbering of
  // the graph has to agree with it afterwards.
  std::vector<cfg_block *> order;
  for (int i = 0; i < basic_block_count; i++) order.push_back(basic_block_at(i));
  // Numbers asked for first around the one asked for before the change
  // (`near`), then in order (each one after the last), backwards and by
  // strides.
  auto numbers_hold = [&](int near) {
    // The sizes are compared first, so the lookups below stay within both the graph and the
    // vector.
    if (basic_block_count != int(order.size())) return false;
    for (int i : {near, near + 1, near - 1})
      if (i >= 0 && i < basic_block_count && basic_block_at(i) != order[size_t(i)]) return false;
    for (int i = 0; i < basic_block_count; i++)
      if (basic_block_at(i) != order[size_t(i)] || order[size_t(i)]->index != i) return false;
    for (int i = basic_block_count - 1; i >= 0; i--)
      if (basic_block_at(i) != order[size_t(i)]) return false;
    // Each number is asked for twice in a row, so an answer that the first lookup leaves behind is
    // tested as well.
    for (int stride : {2, 5})
      for (int i = 0; i < basic_block_count; i += stride)
        if (basic_block_at(i) != order[size_t(i)] || basic_block_at(i) != order[size_t(i)]) return false;
    return true;
  };
  // Splits B after its first insn when it has another.
  auto split = [&](size_t at) {
    cfg_block *b = order[at];
    // The search passes the label and the block note to reach a real insn. If that insn is already
    // the end, there is nothing to split off and the graph is left alone.
    rtx first = b->head;
    while (first != b->end && !insn_p(first)) first = insn_next(first);
    if (first == b->end) return false;
    cfg_edge *e = split_block_after_insn(b, first);
    // The new block is the destination of the returned edge and belongs directly after the block
    // it came from.
    order.insert(order.begin() + std::ptrdiff_t(at) + 1, e->dest);
    return true;
  };
  // The seed is fixed, so a failing step fails again at the same place. The unsigned arithmetic
  // wraps by definition.
  uint32_t seed = 12345;
  for (int step = 0; step < 900; step++) {
    seed = seed * 1103515245u + 12345u;
    // The low eight bits are dropped because the low bits of such a generator repeat after short
    // periods.
    size_t at = size_t(seed >> 8) % order.size();
    int near = std::min(int(at) + 1, int(order.size()) - 1);
    // Looking up a number just before the change leaves the lookup positioned near it. A position
    // that goes stale with the change would then be caught when numbers_hold asks around the same
    // place first.
    EXPECT_EQ(basic_block_at(near), order[size_t(near)]);
    // The order of the cases matters. Numbers are settled at steps 149, 299, 449, 599 and 749, but
    // step 899 leaves 3 when divided by 7 and deletes a block instead, as long as more than 20
    // remain.
    if (step % 7 == 3 && order.size() > 20) {
      delete_basic_block(order[at]);
      order.erase(order.begin() + std::ptrdiff_t(at));
    } else if (step % 150 == 149) {
      settle_block_numbers();
    } else if (step % 3 == 0) {
      // The first block that can be split, again and again: splits gather
      // at the start.
      for (size_t i = 0; i < order.size(); i++)
        if (order[i]->head && insn_next(order[i]->head) != order[i]->end && split(i)) break;
    } else {
      split(at);
    }
    // A fatal assertion is used because after one mismatch the model and the graph no longer
    // correspond.
    ASSERT_TRUE(numbers_hold(near)) << "step " << step;
  }
  // The map from insns to blocks must have followed the splits and deletions too.
  for (int i = 0; i < basic_block_count; i++) EXPECT_EQ(block_for_insn(order[size_t(i)]->end), order[size_t(i)]);
}

TEST_F(Cfg, EdgeInformationPrintsTheOtherBlockProfileAndFlags) {
  three_blocks f;
  cfg_edge *e = fallthru_successor(basic_block_at(0));
  // Zero probability and count are left out of the text. A probability of 5000 prints as 50.0%,
  // and 1 still prints, rounded to 0.0%. A flag bit without a name appears as its bit number, 7.
  struct {
    uint32_t flags;
    int32_t probability, count;
    const char *as_successor;
  } cases[] = {
      {EDGE_FALLTHRU | EDGE_FAKE, 0, 0, " 1 (fallthru,fake)"},
      {EDGE_ABNORMAL | EDGE_ABNORMAL_CALL | EDGE_EH | EDGE_DFS_BACK, 0, 0, " 1 (ab,abcall,eh,dfs_back)"},
      {1u << 7, 0, 0, " 1 (7)"},
      {0, 5000, 3, " 1 [50.0%]  count:3"},
      {0, 1, 0, " 1 [0.0%] "},
  };
  for (const auto &c : cases) {
    e->flags = c.flags;
    e->probability = c.probability;
    e->count = c.count;
    EXPECT_EQ(stream_text([e](FILE *s) { dump_edge_info(s, e, 1); }), c.as_successor);
  }
  // The last argument picks the end of the edge to name: 1 gives the destination, 0 the source,
  // here the entry block.
  EXPECT_EQ(stream_text([](FILE *s) { dump_edge_info(s, entry_block->succ, 0); }), " ENTRY (fallthru)");
}

TEST_F(Cfg, TheFlowGraphDump) {
  three_blocks f;
  // The dump reads the register counters, so they are reset after the graph is built and before
  // dumping.
  reset_reg_life_counters();
  // The insns took numbers 1 to 5 as they were emitted, and the block notes came later, from 6 on.
  // Block 0 therefore runs from note 6 to jump 2, while block 2 starts with its label, 4, and not
  // with its note.
  std::string expected =
      "58 registers.\n"
      "\n3 basic blocks, 5 edges.\n"
      "\nBasic block 0: first insn 6, last 2, loop_depth 0, count 0, freq 0.\n"
      "Predecessors:  ENTRY (fallthru)\n"
      "Successors:  1 (fallthru) 2\n"
      "Registers live at start: (nil)\n"
      "Registers live at end: (nil)\n"
      "\nBasic block 1: first insn 7, last 3, loop_depth 0, count 0, freq 0.\n"
      "Predecessors:  0 (fallthru)\n"
      "Successors:  2 (fallthru)\n"
      "Registers live at start: (nil)\n"
      "Registers live at end: (nil)\n"
      "\nBasic block 2: first insn 4, last 5, loop_depth 0, count 0, freq 0.\n"
      "Predecessors:  1 (fallthru) 0\n"
      "Successors:  EXIT (fallthru)\n"
      "Registers live at start: (nil)\n"
      "Registers live at end: (nil)\n"
      "\n";
  EXPECT_EQ(stream_text(dump_flow_graph), expected);
}

TEST_F(Cfg, TheFlowGraphDumpDescribesEachUsedPseudo) {
  rtx once = gen_reg_rtx(SI), twice = gen_reg_rtx(DI);
  mark_user_reg(twice);
  build_graph();
  // The reset has to come before the records are filled in, or it would wipe them.
  reset_reg_life_counters();
  reg_info_record *a = reg_info_of(reg_number(once)), *b = reg_info_of(reg_number(twice));
  *a = {0, 0, 0, 1, 2, 0, 1, 3, 0, 0};
  *b = {0, 0, 0, 2, 4, 0, 0, 5, 2, -2};
  std::string text = stream_text(dump_flow_graph);
  // The last field is the block: 0 prints as "in block 0", while the other record's -2 prints
  // nothing. The number of deaths is mentioned only when it is not one, so this register has no
  // such phrase.
  EXPECT_NE(text.find("\nRegister 58 used 2 times across 3 insns in block 0; set 1 time.\n"), std::string::npos)
      << text;
  // The size appears for the DI register and is left out for the SI one.
  EXPECT_NE(text.find("\nRegister 59 used 4 times across 5 insns; set 2 times; user var; dies in 0 places; "
                      "crosses 2 calls; 8 bytes.\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.compare(0, 14, "60 registers.\n"), 0);
}

TEST_F(Cfg, TheBlockListingMarksBoundariesAndStrays) {
  three_blocks f;
  rtx stray = emit_insn_after(gen_rtx_fmt_e(USE, VOID, reg(SI, 70)), chain_last_insn());
  EXPECT_EQ(block_for_insn(stray), basic_block_at(2)) << "an insn added after a block's end joins it";
  EXPECT_EQ(basic_block_at(2)->end, stray);
  // The barrier ends the reach of block 2: an insn emitted after it belongs to no block, unlike
  // the stray one before it.
  rtx barrier = emit_barrier_after(stray);
  rtx outside = emit_insn_after(gen_rtx_fmt_e(USE, VOID, reg(SI, 71)), barrier);
  std::string text = stream_text([](FILE *s) { print_insns_with_blocks(s, chain_first_insn()); });
  EXPECT_NE(text.find(";; Start of basic block 0, registers live: (nil)\n(note 6 0 1 [bb 0] NOTE_INSN_BASIC_BLOCK)\n\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(";; End of basic block 2, registers live:\n (nil)\n\n(barrier"), std::string::npos) << text;
  EXPECT_NE(text.find(";; Insn is not within a basic block\n(insn " + std::to_string(insn_uid(outside))),
            std::string::npos)
      << text;
  // A null chain is accepted and prints as (nil).
  EXPECT_EQ(stream_text([](FILE *s) { print_insns_with_blocks(s, nullptr); }), "(nil)\n");
}

// ---------------------------------------------------------------------
// Queries and walks.

TEST_F(Cfg, ForwarderBlocks) {
  rtx target = new_code_label(), over = new_code_label();
  emit_branch(over);
  emit_jump_to(target);        // block 1: a lone jump
  emit_label(over);
  emit_move(reg(SI, 60), cint(1));
  emit_jump_to(target);        // block 2: a move, then the jump
  emit_label(target);
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60)));
  build_graph();
  ASSERT_EQ(basic_block_count, 4);
  // Block 0 holds nothing but its jump, yet it has two ways out and so does not merely pass
  // control on. Block 2 has one way out but does work first.
  EXPECT_FALSE(is_forwarder_block(basic_block_at(0)));
  EXPECT_TRUE(is_forwarder_block(basic_block_at(1)));
  EXPECT_FALSE(is_forwarder_block(basic_block_at(2)));
  EXPECT_FALSE(is_forwarder_block(entry_block));
  EXPECT_TRUE(blocks_can_fall_through(basic_block_at(2), basic_block_at(3))) << "only the jump is in between";
  // Block 2 lies between the two, with a move that falling through would have to skip.
  EXPECT_FALSE(blocks_can_fall_through(basic_block_at(1), basic_block_at(3)));
}

// Block 0 falls into the loop header 1, which leaves the loop for block 3
// or falls into the latch 2, which jumps back to 1.
struct loop_blocks {
  loop_blocks() {
    // Both labels are created up front because the branch refers to out before it is placed.
    rtx header = new_code_label(), out = new_code_label();
    emit_move(reg(SI, 60), cint(0));
    emit_label(header);
    emit_branch(out);
    emit_move(reg(SI, 60), plus(SI, reg(SI, 60), cint(1)));
    emit_jump_to(header);
    emit_label(out);
    emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60)));
    build_graph();
  }
};

TEST_F(Cfg, DepthFirstWalks) {
  loop_blocks f;
  ASSERT_EQ(basic_block_count, 4);
  EXPECT_TRUE(flag_dfs_back_edges());
  for (int i = 0; i < 4; i++)
    for (cfg_edge *e = basic_block_at(i)->succ; e; e = e->succ_next)
      EXPECT_EQ((e->flags & EDGE_DFS_BACK) != 0, i == 2 && e->dest->index == 1) << i << "->" << e->dest->index;
  int dfs[4], rc[4], post[4];
  EXPECT_EQ(flow_depth_first_order_compute(dfs, rc), 4);
  EXPECT_EQ(std::vector<int>(dfs, dfs + 4), (std::vector<int>{0, 1, 2, 3}));
  // The walk takes block 1's fall-through to 2 before its branch to 3. Block 2 finishes first,
  // since its successor 1 is already visited, then 3, 1 and 0. Reading that backwards gives 0, 1,
  // 3, 2, and the postorder below is the same sequence forwards.
  EXPECT_EQ(std::vector<int>(rc, rc + 4), (std::vector<int>{0, 1, 3, 2}));
  EXPECT_EQ(postorder_compute(post), 4);
  EXPECT_EQ(std::vector<int>(post, post + 4), (std::vector<int>{2, 3, 1, 0}));

  edge_index *index = build_edge_index();
  // The six are the four numbered blocks plus entry and exit.
  EXPECT_EQ(index->num_blocks, 6);
  EXPECT_EQ(index->num_edges, edge_count);
  EXPECT_EQ(index->edges[0], entry_block->succ);
  // Edges are listed by source block, entry first: 0 is entry to 0, 1 is 0 to 1, 2 and 3 leave
  // block 1, and 4 is the jump back. A pair without an edge gives -1.
  EXPECT_EQ(edge_index_lookup(index, basic_block_at(2), basic_block_at(1)), 4);
  EXPECT_EQ(edge_index_lookup(index, basic_block_at(1), basic_block_at(0)), -1);
  release_edge_index(index);

  EXPECT_EQ(stream_text([](FILE *s) {
              fixed_bitset *set = fixed_bitset_alloc(4);
              fixed_bitset_set(set, 1);
              fixed_bitset_set(set, 3);
              print_block_set("loop", set, s);
              std::free(set);
              cfg_edge *edges[] = {basic_block_at(2)->succ};
              print_edge_array("latch", edges, 1, s);
            }),
            "loop { 1 3 }\nlatch { 2->1 }\n");
}

TEST_F(Cfg, ABlockUnreachableFromTheEntryStopsTheOrderWalk) {
  loop_blocks f;
  // Sending the entry edge to block 1 cuts off block 0, which has no other predecessor. The loop
  // and the way out stay reachable.
  remove_edge(entry_block->succ);
  make_cfg_edge(entry_block, basic_block_at(1), EDGE_FALLTHRU);
  mark_reachable_blocks();
  EXPECT_FALSE(basic_block_at(0)->flags & BB_REACHABLE);
  EXPECT_TRUE(basic_block_at(3)->flags & BB_REACHABLE);
  // The order walk needs to reach all blocks and aborts when one is left over, so unreachable
  // blocks must be removed before it is called.
  EXPECT_DEATH(flow_depth_first_order_compute(nullptr, nullptr),
               "Internal compiler error in flow_depth_first_order_compute, at cfganal\\.c:975");
}

TEST_F(Cfg, AnEndlessLoopGetsOneFakeEdgeFromItsLastBlock) {
  rtx top = new_code_label();
  emit_move(reg(SI, 60), cint(0));
  emit_label(top);
  emit_move(reg(SI, 60), plus(SI, reg(SI, 60), cint(1)));
  emit_new_label();
  emit_jump_to(top);
  build_graph();
  ASSERT_EQ(basic_block_count, 3);
  // Blocks 1 and 2 circle without a way out, so an edge to the exit is invented for the last block
  // of the loop, flagged fake so that it can be taken out again.
  connect_endless_loops_to_exit();
  EXPECT_EQ(successor_text(), "entry: 0 (fallthru)\n0: 1 (fallthru)\n1: 2 (fallthru)\n2: EXIT (fake) 1\n");
  remove_all_fake_edges();
  EXPECT_EQ(successor_text(), "entry: 0 (fallthru)\n0: 1 (fallthru)\n1: 2 (fallthru)\n2: 1\n");
  add_fake_exit_edges();
  EXPECT_EQ(successor_text(), "entry: 0 (fallthru)\n0: 1 (fallthru)\n1: 2 (fallthru)\n2: 1\n")
      << "every block has a successor";
}

TEST_F(Cfg, ACallAtTheEndGetsAFakeEdgeAndAUseOfItsOwn) {
  emit_move(reg(SI, 60), cint(0));
  rtx call = emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, mem(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0)));
  build_graph();
  ASSERT_EQ(basic_block_count, 1);
  // A null argument means the whole function, and the result counts the one block that had to be
  // split.
  EXPECT_EQ(add_fake_edges_for_calls(nullptr), 1);
  ASSERT_EQ(basic_block_count, 2);
  EXPECT_EQ(basic_block_at(0)->end, call);
  // The call may leave the function directly, which needs a fake edge to the exit. The block
  // already falls into the exit, and one pair of blocks cannot have two edges. The added use gives
  // the fall-through a block of its own.
  EXPECT_EQ(rtl_text(insn_pattern(basic_block_at(1)->end)), "(use (const_int 0 [0x0]))");
  EXPECT_EQ(successor_text(), "entry: 0 (fallthru)\n0: EXIT (fake) 1 [100.0%]  (fallthru)\n1: EXIT [100.0%]  (fallthru)\n");
}

// ---------------------------------------------------------------------
// Editing.

TEST_F(Cfg, SplittingABlock) {
  three_blocks f;
  cfg_block *b0 = basic_block_at(0);
  // After the last insn there is nothing left to move, so no edge is returned and no block is
  // made.
  EXPECT_EQ(split_block_after_insn(b0, b0->end), nullptr);
  EXPECT_EQ(basic_block_count, 3);
  b0->count = 8;
  cfg_edge *e = split_block_after_insn(b0, f.move);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(basic_block_count, 4);
  EXPECT_EQ(e->src, b0);
  EXPECT_EQ(e->dest, basic_block_at(1));
  EXPECT_EQ(e->probability, 10000);
  // The count of 8 is handed to both the new edge and the new block, as all that enters the first
  // half goes on to the second.
  EXPECT_EQ(e->count, 8);
  EXPECT_EQ(basic_block_at(1)->end, f.jump);
  EXPECT_EQ(basic_block_at(1)->count, 8);
  EXPECT_EQ(block_for_insn(f.jump), basic_block_at(1));
  // The old successors of block 0 now leave block 1, and the later blocks move up by one.
  EXPECT_EQ(successor_text(),
            "entry: 0 (fallthru)\n0: 1 [100.0%]  count:8 (fallthru)\n1: 2 (fallthru) 3\n2: 3 (fallthru)\n3: EXIT (fallthru)\n");
  verify_flow_info();
}

TEST_F(Cfg, RedirectingTheTakenEdgeToTheNextBlockRemovesTheJump) {
  three_blocks f;
  start_dump();
  cfg_block *b0 = basic_block_at(0);
  // Both outcomes of the branch now lead to the block that follows, so the jump has nothing left
  // to decide and is deleted. The block then ends with the move.
  ASSERT_TRUE(redirect_edge_and_branch(branch_successor(b0), basic_block_at(1)));
  EXPECT_EQ(dump_text(), "Removing jump " + std::to_string(insn_uid(f.jump)) + ".\n");
  ASSERT_TRUE(single_successor_p(b0));
  EXPECT_EQ(b0->succ->flags, EDGE_FALLTHRU);
  EXPECT_EQ(b0->succ->probability, 10000);
  EXPECT_EQ(b0->end, f.move);
  verify_flow_info();
}

TEST_F(Cfg, RedirectingABranchRewritesItsTarget) {
  rtx l2 = new_code_label(), l3 = new_code_label();
  emit_move(reg(SI, 60), cint(1));
  rtx jump = emit_branch(l2);
  emit_move(reg(SI, 61), cint(2));
  emit_label(l2);
  emit_move(reg(SI, 62), cint(3));
  emit_label(l3);
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 62)));
  build_graph();
  start_dump();
  // Block 3 is not next in the chain, so the jump has to stay and its target is rewritten. The
  // fall-through to block 1 is untouched.
  ASSERT_TRUE(redirect_edge_and_branch(branch_successor(basic_block_at(0)), basic_block_at(3)));
  EXPECT_EQ(dump_text(), "Edge 0->2 redirected to 3\n");
  EXPECT_EQ(jump_label(jump), l3);
  // The use count of the new label must rise along with the rewritten jump.
  EXPECT_EQ(label_uses(l3), 1);
  EXPECT_EQ(successor_text(),
            "entry: 0 (fallthru)\n0: 1 (fallthru) 3\n1: 2 (fallthru)\n2: 3 (fallthru)\n3: EXIT (fallthru)\n");
  verify_flow_info();
}

TEST_F(Cfg, InsnsQueuedOnAnEdgeCommitInOrder) {
  three_blocks f;
  cfg_edge *e = fallthru_successor(basic_block_at(0));
  // The pattern is only queued on the edge; the chain does not change until the insertions are
  // committed.
  insert_insn_on_edge(set(reg(SI, 70), cint(1)), e);
  insert_insn_on_edge(set(reg(SI, 71), cint(2)), e);
  commit_pending_edge_insertions();
  EXPECT_EQ(e->insns, nullptr);
  cfg_block *b1 = basic_block_at(1);
  rtx first = first_insn_after_basic_block_note(b1);
  EXPECT_EQ(rtl_text(insn_pattern(first)), "(set (reg:SI 70)\n  (const_int 1 [0x1]))");
  EXPECT_EQ(rtl_text(insn_pattern(insn_next(first))), "(set (reg:SI 71)\n  (const_int 2 [0x2]))");
  // Block 1 has no other predecessor, so the queued insns can go at its start, before the old
  // move, and no new block is needed.
  EXPECT_EQ(insn_next(insn_next(first)), f.middle);
  verify_flow_info();
}

TEST_F(Cfg, ACriticalEdgeIsSplitForItsInsns) {
  three_blocks f;
  cfg_edge *branch = branch_successor(basic_block_at(0));
  // The edge leaves a block with two successors and enters one with two predecessors. At either
  // end the insn would also run on another path.
  insert_insn_on_edge(set(reg(SI, 70), cint(1)), branch);
  commit_pending_edge_insertions();
  // The block that fell into the label jumps there now; a new block on the
  // edge holds the insn and falls into the label.
  ASSERT_EQ(basic_block_count, 4);
  EXPECT_EQ(successor_text(),
            "entry: 0 (fallthru)\n0: 1 (fallthru) 2\n1: 3\n2: 3 [100.0%]  (fallthru)\n3: EXIT (fallthru)\n");
  EXPECT_EQ(rtl_text(insn_pattern(basic_block_at(2)->end)), "(set (reg:SI 70)\n  (const_int 1 [0x1]))");
  // The branch now aims at the label of the new block rather than at the old label.
  EXPECT_EQ(jump_label(f.jump), basic_block_at(2)->head);
  verify_flow_info();
}

TEST_F(Cfg, DeadEdgesOfAJumpThatBecameUnconditional) {
  three_blocks f;
  opt_level = 1;
  cfg_block *b0 = basic_block_at(0);
  // The pattern is changed behind the graph's back, so block 0 still has a fall-through edge that
  // the jump can no longer take.
  insn_pattern(f.jump) = set(pc_expr, label_ref(f.label));
  b0->count = 5;
  start_dump();
  EXPECT_TRUE(purge_dead_edges(b0));
  EXPECT_EQ(dump_text(), "Purged edges from bb 0\n");
  ASSERT_TRUE(single_successor_p(b0));
  EXPECT_EQ(b0->succ->dest, basic_block_at(2));
  // The remaining edge is certain, so it gets the full 10000 and the block's count of 5.
  EXPECT_EQ(b0->succ->probability, 10000);
  EXPECT_EQ(b0->succ->count, 5);
}

TEST_F(Cfg, RedirectingAnEdgeOfATableJumpRewritesEveryMatchingEntry) {
  rtx table_label = new_code_label();
  rtx labels[3] = {new_code_label(), new_code_label(), new_code_label()};
  emit_move(reg(SI, 60), cint(0));
  emit_jump_insn(parallel({set(pc_expr, reg(SI, 60)), gen_rtx_fmt_e(USE, VOID, label_ref(table_label))}));
  emit_barrier();
  emit_label(table_label);
  // The first label stands in entries 0 and 2, yet block 0 gets a single edge for it. Redirecting
  // that edge has to change both entries.
  rtx table = emit_jump_insn(gen_rtx_fmt_E(
      ADDR_VEC, SI,
      make_rtvec_va(4, label_ref(labels[0]), label_ref(labels[1]), label_ref(labels[0]), label_ref(labels[2]))));
  emit_barrier();
  for (int i = 0; i < 3; i++) {
    emit_label(labels[i]);
    emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 61 + i)));
  }
  build_graph();
  ASSERT_EQ(label_uses(labels[0]), 2);
  start_dump();
  cfg_edge *to_first = basic_block_at(0)->succ;
  while (to_first->dest != basic_block_at(1)) to_first = to_first->succ_next;
  ASSERT_TRUE(redirect_edge_and_branch(to_first, basic_block_at(3)));
  EXPECT_EQ(dump_text(), "Edge 0->1 redirected to 3\n");
  rtvec v = rtx_vec(insn_pattern(table), 0);
  for (int i = 0; i < 4; i++) EXPECT_EQ(label_ref_label(rtvec_elt(v, i)), i == 1 ? labels[1] : labels[2]) << i;
  EXPECT_EQ(label_uses(labels[0]), 0);
  // The last label had one use and gains the two entries taken from the first.
  EXPECT_EQ(label_uses(labels[2]), 3);
  EXPECT_EQ(successor_text(), "entry: 0 (fallthru)\n0: 2 3\n1: 2 (fallthru)\n2: 3 (fallthru)\n3: EXIT (fallthru)\n");
}

TEST_F(Cfg, CommittingAnEpilogueThatReturnsEndsTheFallThroughToTheExit) {
  emit_move(reg(SI, 60), cint(1));
  build_graph();
  cfg_edge *e = basic_block_at(0)->succ;
  // The epilogue is collected in a sequence of its own, so the main chain is untouched until the
  // commit. It has to be fetched before the sequence is popped.
  push_insn_sequence();
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 0)));
  emit_jump_insn(gen_rtx(RETURN, VOID));
  rtx epilogue = pending_insns_as_sequence();
  pop_insn_sequence();
  insert_insn_on_edge(epilogue, e);
  commit_pending_edge_insertions();
  ASSERT_EQ(basic_block_count, 1);
  // The block now ends in a return, so its edge to the exit is no longer a fall-through but keeps
  // full probability.
  EXPECT_EQ(successor_text(), "entry: 0 (fallthru)\n0: EXIT [100.0%] \n");
  rtx ret = basic_block_at(0)->end;
  EXPECT_TRUE(is_return_jump(ret));
  ASSERT_NE(insn_next(ret), nullptr);
  // Control cannot pass a return, so the commit must add a barrier after it.
  EXPECT_EQ(code_of(insn_next(ret)), BARRIER);
  EXPECT_EQ(insn_kinds(), "bb i i j b");
  verify_flow_info();
}

TEST_F(Cfg, TheConsistencyCheckFindsAMissingBarrier) {
  rtx l = new_code_label();
  emit_move(reg(SI, 60), cint(1));
  emit_jump_to(l);
  emit_move(reg(SI, 61), cint(2));
  emit_label(l);
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60)));
  build_graph();
  // The graph passes the check before it is damaged, so the failure below comes from the removed
  // barrier alone.
  verify_flow_info();
  // The move after the barrier is unreachable: its block, not the barrier,
  // follows the jump.
  for (rtx x = chain_first_insn(); x; x = insn_next(x))
    if (code_of(x) == BARRIER) {
      remove_insn(x);
      break;
    }
  EXPECT_DEATH(verify_flow_info(), "missing barrier after block 0");
}

// ---------------------------------------------------------------------
// The VCG graph.

TEST_F(Cfg, TheGraphDump) {
  function_context fn{};
  fn.display_name = "f";
  // The dump prefixes node titles with this function's display name. The pointer is cleared again
  // further down because fn lives only as long as this test body.
  current_function = &fn;
  rtx l = new_code_label();
  emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
  emit_branch(l);
  emit_move(reg(SI, 61), cint(2));
  emit_label(l);
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 61)));
  build_graph();
  // Named for this process: other runs of the program may dump at the
  // same time.
  std::string base = ::testing::TempDir() + "graph_dump" + std::to_string(getpid());
  // These calls belong in this order: the first starts the file, the second adds the function's
  // graph, and the third completes it. The name on disk is the base, the pass suffix and then
  // .vcg.
  clean_graph_dump_file(base.c_str(), ".13.cfg");
  dump_insns_as_vcg_graph(base.c_str(), ".13.cfg", chain_first_insn());
  finish_graph_dump_file(base.c_str(), ".13.cfg");
  current_function = nullptr;
  std::string name = base + ".13.cfg.vcg";
  FILE *file = std::fopen(name.c_str(), "r");
  ASSERT_NE(file, nullptr);
  std::string text;
  // The character is held in an int so that EOF stays distinct from a valid byte.
  for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
  std::fclose(file);
  // The file is deleted before the comparison, so a mismatch does not leave it behind.
  std::remove(name.c_str());
  // Node titles carry insn numbers: the emitted insns are 1 to 5 and the block notes start at 6.
  // f.0 and f.999999 stand for the start and end of the function and match no insn.
  std::string expected =
      "graph: {\nport_sharing: no\n"
      "graph: { title: \"f\"\nfolding: 1\nhidden: 2\nnode: { title: \"f.0\" }\n"
      "graph: {\ntitle: \"f.BB0\"\nfolding: 1\ncolor: lightblue\nlabel: \"basic block 0\"\n\n"
      "edge: { sourcename: \"f.0\" targetname: \"f.6\" color: blue }\n"
      "node: {\n  title: \"f.6\"\n  color: lightgrey\n  label: \"note 6\n NOTE_INSN_BASIC_BLOCK\"\n}\n"
      "edge: { sourcename: \"f.6\" targetname: \"f.2\" }\n"
      "node: {\n  title: \"f.2\"\n  color: darkgreen\n  label: \"jump_insn 2\n"
      "(set (pc)\n  (if_then_else (eq (reg:SI 60)\n      (const_int 0 [0x0]))\n    (label_ref 4)\n    (pc)))\n\"\n}\n"
      "}\n"
      // Neither block head is the next insn drawn (the note of block 1 has
      // no node), so both block edges are blue and one more edge goes on.
      "edge: { sourcename: \"f.2\" targetname: \"f.7\" color: blue }\n"
      "edge: { sourcename: \"f.2\" targetname: \"f.4\" color: blue }\n"
      "edge: { sourcename: \"f.2\" targetname: \"f.3\" }\n"
      "graph: {\ntitle: \"f.BB1\"\nfolding: 1\ncolor: lightblue\nlabel: \"basic block 1\"\n\n"
      "node: {\n  title: \"f.7\"\n  color: lightgrey\n  label: \"note 7\n NOTE_INSN_BASIC_BLOCK\"\n}\n"
      "edge: { sourcename: \"f.7\" targetname: \"f.3\" }\n"
      "node: {\n  title: \"f.3\"\n  color: green\n  label: \"insn 3\n(set (reg:SI 61)\n  (const_int 2 [0x2]))\n\"\n}\n"
      "}\n"
      "edge: { sourcename: \"f.3\" targetname: \"f.4\" }\n"
      "graph: {\ntitle: \"f.BB2\"\nfolding: 1\ncolor: lightblue\nlabel: \"basic block 2\"\n\n"
      "node: {\n  title: \"f.4\"\n  color: darkgrey\n  shape: ellipse\n  label: \"code_label 4\n"
      " 1 \\\"\\\" \\\"\\\" [1 uses]\n\"\n}\n"
      // The note inside block 2 has no node.
      "edge: { sourcename: \"f.4\" targetname: \"f.5\" }\n"
      "node: {\n  title: \"f.5\"\n  color: green\n  label: \"insn 5\n(use (reg:SI 61))\n\"\n}\n"
      "}\n"
      "edge: { sourcename: \"f.5\" targetname: \"f.999999\" }\n"
      "node: { title: \"f.999999\" label: \"END\" }\n}\n"
      "}\n";
  EXPECT_EQ(text, expected);
}

}  // namespace
