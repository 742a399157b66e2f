// Register conflict graphs.
#include "rtl/conflict.h"
#include "rtl/flow.h"
#include "tests/unit/rtl/cfg_test.h"

namespace {

using ConflictGraph = CfgTest;

// Appends the pairs in the order they arrive, so the vector records the order of enumeration as
// well as its content. It returns 0 each time, and the walk goes on to the next arc.
int collect(int smaller, int larger, void *data) {
  static_cast<std::vector<std::pair<int, int>> *>(data)->emplace_back(smaller, larger);
  return 0;
}

}  // namespace

TEST_F(ConflictGraph, ArcsEnumerationMergingAndPrinting) {
  reg_conflict_graph *g = conflict_graph_create(10);
  EXPECT_EQ(conflict_graph_add(g, 5, 3), 1);
  EXPECT_EQ(conflict_graph_add(g, 3, 5), 0) << "one arc per pair";
  EXPECT_EQ(conflict_graph_add(g, 3, 7), 1);
  EXPECT_TRUE(conflict_graph_has_conflict(g, 5, 3));
  EXPECT_FALSE(conflict_graph_has_conflict(g, 5, 7));
  std::vector<std::pair<int, int>> arcs;
  conflict_graph_enum(g, 3, collect, &arcs);
  // The arc 3-5 was added before 3-7, so it comes second. In each pair the smaller number comes
  // first, whichever way round the arc was added.
  EXPECT_EQ(arcs, (std::vector<std::pair<int, int>>{{3, 7}, {3, 5}})) << "newest first";

  // Merging a register into itself must change nothing: the printout below still gives 3 just the
  // neighbours 7 and 5.
  conflict_graph_merge(g, 3, 3);
  // Register 9 takes over the neighbours of 3, namely 5 and 7, while 3 keeps its own arcs. That is
  // why 5 and 7 each list both 9 and 3 in the printout.
  conflict_graph_merge(g, 9, 3);
  EXPECT_TRUE(conflict_graph_has_conflict(g, 9, 5));
  EXPECT_TRUE(conflict_graph_has_conflict(g, 9, 7));
  EXPECT_EQ(stream_text([g](FILE *s) { conflict_graph_print(g, s); }),
            "Conflicts:\n 3: 7 5\n 5: 9 3\n 7: 9 3\n 9: 5 7\n");
  EXPECT_DEATH(conflict_graph_add(g, 4, 4), "Internal compiler error in conflict_graph_add, at conflict\\.c:209");
  conflict_graph_destroy(g);
}

TEST_F(ConflictGraph, BuiltFromRegisterLife) {
  // a and b are live together; c, set in another block after every other
  // register died, conflicts with none.
  rtx l = new_code_label();
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI), c = gen_reg_rtx(SI), d = gen_reg_rtx(SI);
  emit_move(a, cint(1));
  emit_move(b, cint(2));
  emit_move(d, plus(SI, a, b));
  // The branch ends the first block, so c is set in a second one.
  emit_branch(l, EQ, d);
  emit_label(l);
  emit_move(c, cint(3));
  emit_insn(gen_rtx_fmt_e(USE, VOID, c));
  build_graph();
  // The graph is built from the results of life analysis, so this has to run before
  // conflict_graph_build.
  analyse_register_life(chain_first_insn(), nullptr, PROP_DEATH_NOTES);
  bitmap_head registers_head;
  bitmap registers = bitmap_init_head(&registers_head);
  for (rtx r : {a, b, c, d}) bitmap_add_bit(registers, reg_number(r));
  // Each register starts in a class of its own, so the first graph treats all four separately.
  partition part = partition_new(pseudo_reg_limit());
  reg_conflict_graph *g = conflict_graph_build(registers, part);
  EXPECT_TRUE(conflict_graph_has_conflict(g, reg_number(a), reg_number(b)));
  EXPECT_FALSE(conflict_graph_has_conflict(g, reg_number(c), reg_number(a)));
  EXPECT_FALSE(conflict_graph_has_conflict(g, reg_number(c), reg_number(d)));
  EXPECT_FALSE(conflict_graph_has_conflict(g, reg_number(d), reg_number(a))) << "a and b die where d is born";
  conflict_graph_destroy(g);

  // With b in the class of a, no arc joins them: the graph is built
  // between canonical members.
  partition_union(part, reg_number(a), reg_number(b));
  g = conflict_graph_build(registers, part);
  EXPECT_FALSE(conflict_graph_has_conflict(g, reg_number(a), reg_number(b)));
  conflict_graph_destroy(g);
  partition_delete(part);
  bitmap_make_empty(registers);
}
