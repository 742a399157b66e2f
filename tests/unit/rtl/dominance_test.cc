// Dominators, post-dominators and natural loops.
#include <cstdlib>

#include "rtl/cfgloop.h"
#include "rtl/dominance.h"
#include "tests/unit/rtl/graph_fixture.h"

namespace {

using Dominators = CfgTest;

// The dominator sets of every block, as text; the dominator tree must
// give the same sets.
std::string dominator_text(int reverse) {
  // Rows are indexed by the dominated block: bit j of doms[i] says that j dominates i, or
  // post-dominates it when reverse is nonzero. The null first argument leaves the immediate
  // dominators out of the request.
  int n = basic_block_count;
  fixed_bitset **doms = fixed_bitset_vector_alloc(unsigned(n), unsigned(n));
  compute_dominators(nullptr, doms, reverse);
  dominator_tree tree;
  compute_dominator_tree(&tree, reverse);
  fixed_bitset *set = fixed_bitset_alloc(unsigned(n));
  std::string text;
  for (int i = 0; i < n; i++) {
    // Block 1 dominated by 0 and by itself reads "1{0 1} "; the space follows the last block too,
    // so the expected strings end in one.
    text += std::to_string(i) + bits_text(doms[i]) + " ";
    for (int j = 0; j < n; j++)
      EXPECT_EQ(dominates_p(&tree, j, i), fixed_bitset_test(doms[i], unsigned(j))) << j << " over " << i;
    // The same set serves all rounds and is not cleared here, so the call has to replace what the
    // previous block left in it.
    dominator_tree_set(&tree, i, set);
    EXPECT_EQ(bits_text(set), bits_text(doms[i]));
  }
  std::free(set);
  std::free(doms);
  return text;
}

// The fill value -9 is no block number, so an entry that still holds it afterwards was not
// written. That is how the tests recognise a block with no immediate dominator.
std::vector<int> idoms(int reverse) {
  std::vector<int> idom(size_t(basic_block_count), -9);
  compute_dominators(idom.data(), nullptr, reverse);
  return idom;
}

}  // namespace

// In the edge lists -1 is the entry block and -2 the exit block. The sole block is the root in
// both directions, which is why its immediate dominator entry keeps the -9 put there by idoms.
TEST_F(Dominators, OneBlock) {
  make_graph(1, {{-1, 0, EDGE_FALLTHRU}, {0, -2, EDGE_FALLTHRU}});
  EXPECT_EQ(dominator_text(0), "0{0} ");
  EXPECT_EQ(dominator_text(1), "0{0} ");
  EXPECT_EQ(idoms(0), std::vector<int>{-9}) << "left unchanged";
}

TEST_F(Dominators, Diamond) {
  // 0 branches to 1 and 2, which join at 3.
  make_graph(4, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {0, 2}, {1, 3}, {2, 3, EDGE_FALLTHRU},
                 {3, -2, EDGE_FALLTHRU}});
  // Block 3 can be reached through 1 or through 2, so neither dominates it and its immediate
  // dominator is 0, where the two paths last agree.
  EXPECT_EQ(idoms(0), (std::vector<int>{-9, 0, 0, 0}));
  // Backwards the root is 3. Block 0 gets 3 and not an arm, since either arm can be bypassed
  // through the other.
  EXPECT_EQ(idoms(1), (std::vector<int>{3, 3, 3, -9}));
  EXPECT_EQ(dominator_text(0), "0{0} 1{0 1} 2{0 2} 3{0 3} ");
  EXPECT_EQ(dominator_text(1), "0{0 3} 1{1 3} 2{2 3} 3{3} ");
  compute_dominators(nullptr, nullptr, 0);  // nothing asked, nothing done
}

TEST_F(Dominators, ABlockThatCannotReachTheExitIsARootOfItsOwn) {
  // 1 and 2 loop forever; 0 may also leave.  2, the last of them, roots
  // the reverse tree they form.
  make_graph(3, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {0, -2}, {1, 2, EDGE_FALLTHRU}, {2, 1}});
  // No path from 1 or 2 gets to the exit. Block 1 goes on to 2 alone, so 2 post-dominates it; 0
  // may leave directly, so neither of the two post-dominates 0.
  EXPECT_EQ(dominator_text(1), "0{0} 1{1 2} 2{2} ");
  EXPECT_EQ(dominator_text(0), "0{0} 1{0 1} 2{0 1 2} ");
}

// Block 1 has an edge to the exit but no predecessor. A walk from the entry sees one block of two
// and stops with an internal error, while the reverse walk from the exit reaches both. The death
// check runs in a child process, so the reverse query can follow it.
TEST_F(Dominators, AnUnreachableBlockStopsTheForwardWalk) {
  make_graph(2, {{-1, 0, EDGE_FALLTHRU}, {0, -2, EDGE_FALLTHRU}, {1, -2}});
  EXPECT_DEATH(dominator_text(0), "Internal compiler error in calc_dfs_tree, at dominance\\.c:");
  EXPECT_EQ(dominator_text(1), "0{0} 1{1} ");
}

TEST(NumberForest, PreorderRangesAndNodesNoRootReaches) {
  // Roots 0 and 4; 1 and 3 are children of 0 (in index order), 2 of 1;
  // 5 and 6 are each other's parent, so no root reaches them.
  std::vector<int> parent{-1, 0, 1, 0, -1, 6, 5};
  std::vector<unsigned> first, last;
  // Numbers are given in preorder, and last holds the highest number inside a node's subtree. Node
  // 1 has the range 1 to 2, which covers itself and node 2; node 0 has 0 to 3. Ancestry thus
  // becomes a range check on first.
  number_forest(parent, first, last);
  EXPECT_EQ(first, (std::vector<unsigned>{0, 1, 2, 3, 4, unnumbered_node, unnumbered_node}));
  EXPECT_EQ(last, (std::vector<unsigned>{3, 2, 2, 3, 4, unnumbered_node, unnumbered_node}));
  // The vectors still hold seven entries from the call above, so an empty forest has to shrink
  // them rather than leave them alone.
  number_forest({}, first, last);
  EXPECT_TRUE(first.empty() && last.empty());
}

namespace {

// Owns the loop set that a test fills from its graph, and releases it at the end. The set starts
// out zeroed, so a lookup that finds no loops leaves null arrays that can be checked.
class NaturalLoops : public CfgTest {
 protected:
  cfg_loop_set loops{};
  void TearDown() override {
    // Loops hold pointers to blocks and edges of the graph, so they are given up before the base
    // class tears down.
    flow_loops_free(&loops);
    CfgTest::TearDown();
  }
  std::string dump(int verbose = 0) {
    return stream_text([&](FILE *s) { dump_natural_loops(&loops, s, nullptr, verbose); });
  }
};

}  // namespace

TEST_F(NaturalLoops, NoBackEdgeNoLoops) {
  make_graph(2, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {1, -2, EDGE_FALLTHRU}});
  EXPECT_EQ(flow_loops_find(&loops, LOOP_TREE), 0);
  EXPECT_EQ(loops.dominators, nullptr);
  EXPECT_EQ(loops.array, nullptr);
  EXPECT_EQ(dump(), "");
  // Asking for exit edges without LOOP_TREE is an error even on this graph, which has no loop
  // whose exits could be listed.
  EXPECT_DEATH(flow_loops_find(&loops, LOOP_EXIT_EDGES), "Internal compiler error in flow_loops_find, at cfgloop\\.c:");
}

TEST_F(NaturalLoops, NestedLoopsAndDepths) {
  // Outer loop 1-3 (latch 3), inner self-loop 2; the function's first
  // block is a loop header reached from the entry.
  make_graph(5, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {1, 2, EDGE_FALLTHRU}, {2, 2}, {2, 3, EDGE_FALLTHRU},
                 {3, 1}, {3, 4, EDGE_FALLTHRU}, {4, -2, EDGE_FALLTHRU}});
  // LOOP_EXIT_EDGES is not among the flags, yet the exit edges are expected below: asking for the
  // exit dominators brings them along.
  ASSERT_EQ(flow_loops_find(&loops, LOOP_TREE | LOOP_PRE_HEADER | LOOP_ENTRY_EDGES | LOOP_EXIT_DOMINATORS), 2);
  EXPECT_EQ(loops.levels, 2);
  cfg_loop *outer = loops.tree_root, *inner = outer->inner;
  ASSERT_TRUE(inner);
  EXPECT_EQ(outer->header->index, 1);
  EXPECT_EQ(outer->latch->index, 3);
  EXPECT_EQ(inner->header, inner->latch) << "a self-loop";
  EXPECT_EQ(inner->num_nodes, 1);
  EXPECT_EQ(inner->outer, outer);
  // Depth counts from the outside in, level from the inside out. The outer loop has depth 1 and
  // level 2, the inner one depth 2 and level 1. A block's loop_depth is that of its innermost
  // loop, and 0 outside.
  EXPECT_EQ(outer->depth, 1);
  EXPECT_EQ(inner->depth, 2);
  EXPECT_EQ(outer->level, 2);
  EXPECT_EQ(block_of(2)->loop_depth, 2);
  EXPECT_EQ(block_of(3)->loop_depth, 1);
  EXPECT_EQ(block_of(4)->loop_depth, 0);
  EXPECT_EQ(outer->pre_header, block_of(0));
  EXPECT_EQ(outer->num_exits, 1);
  EXPECT_EQ(outer->exit_edges[0], edge_between(3, 4));
  // The one exit leaves from 3, which 0, 1, 2 and 3 dominate. Block 0 is missing because the set
  // is limited to blocks of the loop.
  EXPECT_EQ(bits_text(outer->exit_dominators), "{1 2 3}");
  EXPECT_EQ(dump(),
            ";; 2 loops found, 2 levels\n"
            ";;\n;; Loop 0 (4 to 7):\n"
            ";;  header 1, latch 3, pre-header 0, first 1, last 3\n"
            ";;  depth 1, level 2, outer -1\n"
            ";;  pre-header edges { 0->1 }\n"
            ";;  entry edges { 0->1 }\n"
            ";;  3 nodes { 1 2 3 }\n"
            ";;  exit edges { 3->4 }\n"
            ";;  exit doms { 1 2 3 }\n"
            ";;\n;; Loop 1 (6 to 5):\n"
            ";;  header 2, latch 2, pre-header 1, first 2, last 2\n"
            ";;  depth 2, level 1, outer 0\n"
            ";;  pre-header edges { 1->2 }\n"
            ";;  entry edges { 1->2 }\n"
            ";;  1 nodes { 2 }\n"
            ";;  exit edges { 2->3 }\n"
            ";;  exit doms { 2 }\n");
  // The question is meant for edges into the header. 0->1 comes from outside and 3->1 from the
  // latch; 2->3 does not end at header 1, so asking about it is an internal error.
  EXPECT_TRUE(flow_loop_outside_edge_p(outer, edge_between(0, 1)));
  EXPECT_FALSE(flow_loop_outside_edge_p(outer, edge_between(3, 1)));
  EXPECT_DEATH(flow_loop_outside_edge_p(outer, edge_between(2, 3)), "in flow_loop_outside_edge_p, at cfgloop\\.c:");
}

TEST_F(NaturalLoops, EntryAndExitBlocksAsEntryAndExitEdges) {
  make_graph(2, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {1, 0}, {1, -2, EDGE_FALLTHRU}});
  ASSERT_EQ(flow_loops_find(&loops, LOOP_TREE | LOOP_ENTRY_EDGES | LOOP_EXIT_EDGES | LOOP_PRE_HEADER), 1);
  cfg_loop *loop = &loops.array[0];
  EXPECT_EQ(loop->num_entries, 1);
  EXPECT_EQ(loop->entry_edges[0]->src, entry_block);
  EXPECT_EQ(loop->num_exits, 1);
  EXPECT_EQ(loop->exit_edges[0]->dest, exit_block);
  // The loop is entered straight from the entry block, which does not count as a pre-header, so
  // both the block and its edge list stay null.
  EXPECT_EQ(loop->pre_header, nullptr);
  EXPECT_EQ(loop->pre_header_edges, nullptr);
}

// Two latches with one header give two loops, not one. In the first row the bodies are {1 2} and
// {1 2 3}, so one contains the other; in the second they are {1 2} and {1 3}, which have just the
// header in common.
TEST_F(NaturalLoops, SharedHeadersNestedOrDisjoint) {
  struct row {
    const char *what;
    std::initializer_list<listed_edge> edges;
    const char *relation;
  } rows[] = {
      // Latch 2 falls into latch 3: the first loop lies inside the second.
      {"nested",
       {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {1, 2, EDGE_FALLTHRU}, {2, 1}, {2, 3, EDGE_FALLTHRU}, {3, 1},
        {3, 4, EDGE_FALLTHRU}, {4, -2, EDGE_FALLTHRU}},
       "nested"},
      // The header branches to two latches.
      {"disjoint",
       {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {1, 2, EDGE_FALLTHRU}, {1, 3}, {2, 1}, {3, 1},
        {3, 4, EDGE_FALLTHRU}, {4, -2, EDGE_FALLTHRU}},
       "disjoint"},
  };
  for (const row &r : rows) {
    make_graph(5, r.edges);
    ASSERT_EQ(flow_loops_find(&loops, LOOP_TREE), 2) << r.what;
    EXPECT_TRUE(loops.array[0].shared && loops.array[1].shared) << r.what;
    std::string text = dump();
    EXPECT_NE(text.find(std::string(";; loop header 1 shared by loops 1, 0 ") + r.relation + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("): shared\n"), std::string::npos) << text;
    // The order matters: the loops go before the graph they point into, and fresh storage is set
    // up before the next row builds its graph. After the last row it leaves the teardown something
    // valid to release.
    flow_loops_free(&loops);
    release_basic_blocks(false);
    init_flow_storage();
  }
}

TEST_F(NaturalLoops, TheVerboseDumpListsSuccessorsAndOrders) {
  make_graph(2, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {1, 0}, {1, -2, EDGE_FALLTHRU}});
  ASSERT_EQ(flow_loops_find(&loops, LOOP_TREE), 1);
  std::string text = dump(1);
  // Block 1 was given its edge to 0 first and its edge to the exit second, yet -2 is listed first:
  // successors appear with the latest edge in front.
  EXPECT_NE(text.find(";; 0 succs { 1 } dom { 0 }\n;; 1 succs { -2 0 } dom { 0 1 }\n;; DFS order: 0 1 \n;; RC order: 0 1 \n"),
            std::string::npos)
      << text;
}

TEST_F(NaturalLoops, ALoopsSetCoversItsSpanWithGaps) {
  // Header 1 and latch 3 with 2, an exit, between them in number; then a
  // self-loop at 4.
  make_graph(5, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {1, 2, EDGE_FALLTHRU}, {1, 3}, {2, -2}, {3, 1},
                 {3, 4, EDGE_FALLTHRU}, {4, 4}, {4, -2, EDGE_FALLTHRU}});
  ASSERT_EQ(flow_loops_find(&loops, LOOP_TREE | LOOP_EXIT_DOMINATORS), 2);
  // Which of the two loops comes first in the array is not assumed; the header tells them apart.
  cfg_loop *wide = loops.array[0].header == block_of(1) ? &loops.array[0] : &loops.array[1];
  cfg_loop *self = wide == &loops.array[0] ? &loops.array[1] : &loops.array[0];
  EXPECT_EQ(wide->first->index, 1);
  EXPECT_EQ(wide->last->index, 3);
  EXPECT_EQ(wide->num_nodes, 2);
  // Block 2 lies between first and last but not in the body, so the span alone cannot decide
  // membership; the loop's node set has to be consulted.
  EXPECT_FALSE(flow_bb_inside_loop_p(wide, block_of(2)));
  EXPECT_FALSE(flow_bb_inside_loop_p(wide, block_of(0)));
  EXPECT_FALSE(flow_bb_inside_loop_p(wide, block_of(4)));
  EXPECT_FALSE(flow_bb_inside_loop_p(wide, exit_block));
  EXPECT_TRUE(flow_bb_inside_loop_p(wide, block_of(3)));
  EXPECT_FALSE(loop_nested_p(wide, self));
  EXPECT_FALSE(loop_nested_p(self, wide));
  EXPECT_TRUE(loop_nested_p(wide, wide));
  // The exits leave from 1 and 3. Their dominators are {0 1} and {0 1 3}, of which 0 and 1 are
  // common, and inside the loop that leaves 1.
  EXPECT_EQ(bits_text(wide->exit_dominators), "{1}");
  EXPECT_EQ(bits_text(self->exit_dominators), "{4}");
  std::string text = dump();
  EXPECT_NE(text.find(";;  2 nodes { 1 3 }\n;;  exit edges { 1->2 3->4 }\n"), std::string::npos) << text;
}
