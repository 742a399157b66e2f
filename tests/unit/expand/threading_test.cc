// Prologue and epilogue threading: the insns it records and the entry
// edge it needs; the numbering of scope blocks.
#include "core/flags.h"
#include "expand/function.h"
#include "rtl/cfg.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/tree.h"

namespace {

using Threading = ExpandTest;
using BlockNumbers = ExpandTest;

rtx plain_insn() { return emit_insn(gen_rtx_fmt_ee(SET, VOID, pseudo(SI), cint(1))); }

// Every recorded insn is found, whether recorded from a chain or from a
// sequence, and an insn holding a sequence counts its recorded elements.
TEST_F(Threading, RecordedInsnsAreFoundAlsoInsideASequence) {
  prepare_function_for_compilation();
  rtx p1 = plain_insn(), p2 = plain_insn();
  push_insn_sequence();
  rtx e1 = plain_insn(), e2 = plain_insn();
  rtx epilogue = pending_insns_as_sequence();
  pop_insn_sequence();
  rtx other = plain_insn();

  record_insn_uids(p1, &prologue_uids);  // p1, p2 and other: the chain from p1
  record_insn_uids(epilogue, &epilogue_uids);
  for (rtx insn : {p1, p2, other, e1, e2}) EXPECT_EQ(insn_in_prologue_or_epilogue_p(insn), 1) << insn_uid(insn);

  rtx unrecorded = new_insn_raw(gen_rtx_fmt_ee(SET, VOID, pseudo(SI), cint(2)));
  rtx holder = new_insn_raw(gen_rtx_fmt_E(SEQUENCE, VOID, make_rtvec_va(3, e1, unrecorded, e2)));
  EXPECT_EQ(insn_in_prologue_or_epilogue_p(holder), 2);
  EXPECT_EQ(insn_in_prologue_or_epilogue_p(unrecorded), 0);

  // Each function starts with empty lists.
  prepare_function_for_compilation();
  for (rtx insn : {p1, e1, holder}) EXPECT_EQ(insn_in_prologue_or_epilogue_p(insn), 0);
}

TEST_F(Threading, TheEntryBlockMustHaveOneSuccessor) {
  diagnostics_to_stderr();
  prepare_function_for_compilation();
  clear_edges();
  EXPECT_DEATH(thread_prologue_and_epilogue_insns(nullptr),
               "Internal compiler error in thread_prologue_and_epilogue_insns, at function.c:7427");
  cfg_block body{};
  make_cfg_edge(entry_block, exit_block, EDGE_FALLTHRU);
  make_cfg_edge(entry_block, &body, 0);
  EXPECT_DEATH(thread_prologue_and_epilogue_insns(nullptr),
               "Internal compiler error in thread_prologue_and_epilogue_insns, at function.c:7427");
  clear_edges();
}

// Blocks are numbered in preorder below the outermost one: from 1 in each
// function for COFF, else on from the unit's last number.
TEST_F(BlockNumbers, CoffRestartsEachFunction) {
  auto block_tree = [] {
    tree outer = make_node(BLOCK), a = make_node(BLOCK), b = make_node(BLOCK), c = make_node(BLOCK);
    as_block(outer)->subblocks = a;
    a->chain = c;
    as_block(a)->subblocks = b;
    tree fn = build_decl_node(FUNCTION_DECL, nullptr, function_type_returning(std_int_type, nullptr));
    decl_initial(fn) = outer;
    return std::vector<tree>{fn, a, b, c};
  };
  struct {
    int format;
    unsigned first[3], second[3];
  } cases[] = {{DEBUG_FORMAT_COFF, {1, 2, 3}, {1, 2, 3}}, {DEBUG_FORMAT_NONE, {2, 3, 4}, {5, 6, 7}}};
  for (auto c : cases) {
    debug_format = c.format;
    next_block_number = 2;
    for (auto *expected : {c.first, c.second}) {
      std::vector<tree> t = block_tree();
      assign_block_numbers(t[0]);
      for (int i = 0; i < 3; i++) EXPECT_EQ(as_block(t[size_t(i) + 1])->number, expected[i]) << c.format << " " << i;
    }
  }
}

}  // namespace
