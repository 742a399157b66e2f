// Lazy code motion: the available-expression solver and the placement of
// insertions and deletions, forward and reverse.
#include <cstdlib>

#include "rtl/lcm.h"
#include "tests/unit/rtl/graph_fixture.h"

namespace {

class LazyCodeMotion : public CfgTest {
 protected:
  edge_index *index = nullptr;
  fixed_bitset **insertions = nullptr, **deletions = nullptr;
  void TearDown() override {
    if (index) release_edge_index(index);
    std::free(insertions);
    std::free(deletions);
    CfgTest::TearDown();
  }
  // One expression: the blocks that compute it (before any change of its
  // operands, with the value still valid at their end) and those that
  // change its operands.
  void place(std::vector<unsigned> computing, std::vector<unsigned> killing, bool reverse = false) {
    unsigned n = unsigned(basic_block_count);
    fixed_bitset **transparent = bitset_vector(n, 1), **local = bitset_vector(n, 1), **killed = bitset_vector(n, 1);
    fixed_bitset_vector_ones(transparent, n);
    for (unsigned b : computing) fixed_bitset_set(local[b], 0);
    for (unsigned b : killing) {
      fixed_bitset_reset(transparent[b], 0);
      fixed_bitset_set(killed[b], 0);
    }
    index = reverse ? reverse_lazy_code_motion(1, transparent, local, local, killed, &insertions, &deletions)
                    : lazy_code_motion(1, transparent, local, local, killed, &insertions, &deletions);
    std::free(transparent);
    std::free(local);
    std::free(killed);
  }
  // "src->dest" of every edge with an insertion, and the blocks with a
  // deletion.
  std::string result() {
    std::string text = "insert";
    for (int x = 0; x < index->num_edges; x++)
      if (fixed_bitset_test(insertions[x], 0))
        text += " " + std::to_string(index->edges[x]->src->index) + "->" + std::to_string(index->edges[x]->dest->index);
    text += "; delete";
    for (int b = 0; b < basic_block_count; b++)
      if (fixed_bitset_test(deletions[b], 0)) text += " " + std::to_string(b);
    return text;
  }
};

bool aux_fields_clear() {
  if (entry_block->aux || exit_block->aux) return false;
  for (int i = 0; i < basic_block_count; i++) {
    if (basic_block_at(i)->aux) return false;
    for (cfg_edge *e = basic_block_at(i)->succ; e; e = e->succ_next)
      if (e->aux) return false;
  }
  return true;
}

}  // namespace

TEST_F(LazyCodeMotion, ASuccessorOfTheEntryHasNothingAvailableOnEntry) {
  // 0 is entered from the entry block and from 1, which computes the
  // expression and loops back.
  make_graph(2, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {1, 0}, {1, -2, EDGE_FALLTHRU}});
  fixed_bitset **local = bitset_vector(2, 1, {{}, {0}}), **killed = bitset_vector(2, 1);
  fixed_bitset **out = bitset_vector(2, 1), **in = bitset_vector(2, 1);
  solve_available_expressions(local, killed, out, in);
  EXPECT_EQ(bits_text(in[0]), "{}");
  EXPECT_EQ(bits_text(in[1]), "{}");
  EXPECT_EQ(bits_text(out[1]), "{0}");
  EXPECT_TRUE(aux_fields_clear());
  for (fixed_bitset **v : {local, killed, out, in}) std::free(v);
}

TEST_F(LazyCodeMotion, ALoopInvariantIsDeletedWithoutInsertingOnTheBackEdge) {
  // Computed in 0, again in the self-loop 1, never killed.
  make_graph(3, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {1, 1}, {1, 2, EDGE_FALLTHRU}, {2, -2, EDGE_FALLTHRU}});
  place({0, 1}, {});
  EXPECT_EQ(result(), "insert; delete 1");
  EXPECT_TRUE(aux_fields_clear());
}

TEST_F(LazyCodeMotion, ADiamondGetsTheComputationOnItsOtherArm) {
  // 0 branches to 1 and 2, which join at 3; 1 and 3 compute.
  make_graph(4, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {0, 2}, {1, 3}, {2, 3, EDGE_FALLTHRU},
                 {3, -2, EDGE_FALLTHRU}});
  place({1, 3}, {});
  EXPECT_EQ(result(), "insert 2->3; delete 3");
}

TEST_F(LazyCodeMotion, AKilledOperandKeepsBothComputations) {
  make_graph(3, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {1, 2, EDGE_FALLTHRU}, {2, -2, EDGE_FALLTHRU}});
  place({0, 2}, {1});
  EXPECT_EQ(result(), "insert; delete");
}

TEST_F(LazyCodeMotion, AFunctionWithoutBlocks) {
  make_graph(0, {{-1, -2, EDGE_FALLTHRU}});
  place({}, {});
  ASSERT_EQ(index->num_edges, 1);
  EXPECT_EQ(result(), "insert; delete");
  release_edge_index(index);
  std::free(insertions);
  std::free(deletions);
  place({}, {}, true);
  EXPECT_EQ(result(), "insert; delete");
}

TEST_F(LazyCodeMotion, TheReverseProblemMirrorsTheDiamond) {
  // A store in 0 and in the arm 1: the one in 0 goes down to the other
  // arm's edge.
  make_graph(4, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {0, 2}, {1, 3}, {2, 3, EDGE_FALLTHRU},
                 {3, -2, EDGE_FALLTHRU}});
  place({0, 1}, {}, true);
  EXPECT_EQ(result(), "insert 0->2; delete 0");
  EXPECT_TRUE(aux_fields_clear());
}

TEST_F(LazyCodeMotion, CombinationsOverNeighbours) {
  // 0 is entered only from the entry block; 2 has predecessors 0 and 1 and
  // successors 1 and the exit block.
  make_graph(3, {{-1, 0, EDGE_FALLTHRU}, {0, 1, EDGE_FALLTHRU}, {0, 2}, {1, 2, EDGE_FALLTHRU}, {2, 1},
                 {2, -2, EDGE_FALLTHRU}});
  fixed_bitset **v = bitset_vector(3, 4, {{0, 1}, {1, 2}, {3}});
  fixed_bitset *d = fixed_bitset_alloc(4);
  fixed_bitset_intersect_preds(d, v, block_of(0));
  EXPECT_EQ(bits_text(d), "{0 1 2 3}") << "no predecessor but the entry block";
  fixed_bitset_union_preds(d, v, block_of(0));
  EXPECT_EQ(bits_text(d), "{}");
  fixed_bitset_intersect_preds(d, v, block_of(2));
  EXPECT_EQ(bits_text(d), "{1}");
  fixed_bitset_union_preds(d, v, block_of(2));
  EXPECT_EQ(bits_text(d), "{0 1 2}");
  fixed_bitset_intersect_succs(d, v, block_of(2));
  EXPECT_EQ(bits_text(d), "{1 2}") << "the exit block skipped";
  fixed_bitset_union_succs(d, v, block_of(0));
  EXPECT_EQ(bits_text(d), "{1 2 3}");
  std::free(d);
  std::free(v);
}
