// Block reordering and the layout layer.
#include "core/toplev.h"
#include "rtl/cfglayout.h"
#include "rtl/cfgrtl.h"
#include "tests/unit/rtl/cfg_test.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// TearDown clears the current function before the base class tears down, because one test points
// it at a declaration of its own and a later test must not find it there.
class Layout : public CfgTest {
 protected:
  void TearDown() override {
    current_function_tree = nullptr;
    CfgTest::TearDown();
  }
};

// Which of the marked moves (r60 = N) come in chain order.
std::string order() {
  // The insn code is tested before the pattern is read, since notes and labels in the chain have
  // none. Copies between registers and moves to other registers are skipped. Marks are single
  // digits, so the string reads back without separators: "0213" means 0, 2, 1, 3.
  std::string s;
  for (rtx x = chain_first_insn(); x; x = insn_next(x))
    if (code_of(x) == INSN && code_of(insn_pattern(x)) == SET && code_of(set_dest(insn_pattern(x))) == REG &&
        reg_number(set_dest(insn_pattern(x))) == 60 && code_of(set_src(insn_pattern(x))) == CONST_INT)
      s += std::to_string(int_value(set_src(insn_pattern(x))));
  return s;
}

// Returns the insn, so that a test can recognise the same move again after its block has been
// reordered.
rtx mark(int n) { return emit_move(reg(SI, 60), cint(n)); }

}  // namespace

TEST_F(Layout, OneBlockIsLeftAlone) {
  mark(0);
  build_graph();
  start_dump();
  reorder_blocks_pass();
  // An empty dump shows that the pass wrote nothing at all for a single block, not even the final
  // sequence.
  EXPECT_EQ(dump_text(), "");
  EXPECT_EQ(order(), "0");
}

TEST_F(Layout, ALikelyBranchTargetComesNext) {
  // 0 branches to 2 with probability 7000, else falls into 1; 1 and 2
  // fall through to 3, which falls into the exit.
  rtx target = new_code_label(), join = new_code_label();
  mark(0);
  rtx jump = emit_branch(target, EQ, reg(SI, 61));
  // The note is put in front of the notes the jump already has. Probabilities are out of 10000, so
  // 7000 leaves 3000 for falling through.
  insn_reg_notes(jump) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_BR_PROB), cint(7000), insn_reg_notes(jump));
  mark(1);
  emit_jump_to(join);
  emit_label(target);
  mark(2);
  emit_label(join);
  mark(3);
  build_graph();
  // The strings expected below name blocks by number, so the test stops here if the graph is cut
  // up differently.
  ASSERT_EQ(basic_block_count, 4);
  start_dump();
  reorder_blocks_pass();
  EXPECT_EQ(order(), "0213");
  // Block 2 now follows 0 and is reached by falling through, so the jump has to lead to 1 instead.
  // EQ becomes NE, and its probability becomes 10000 - 7000 = 3000.
  EXPECT_EQ(code_of(rtx_op(set_src(insn_pattern(jump)), 0)), NE) << "the jump is inverted";
  EXPECT_EQ(int_value(note_datum(lookup_reg_note(jump, REG_BR_PROB, nullptr))), 3000);
  std::string dump = dump_text();
  EXPECT_NE(dump.find("Reordering block 2 after 0\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Reordered sequence:\n 0 bb 0 freq 0\n 1 bb 2 freq 0\n 2 bb 1 freq 0\n 3 bb 3 freq 0\n"),
            std::string::npos)
      << dump;
  // order() sees only the marked moves; these two checks cover the edges and the links between
  // insns after the move.
  verify_flow_info();
  verify_insn_chain();
}

TEST_F(Layout, TheBlockFallingIntoTheExitGoesLast) {
  // 0 branches to 2 (likely); 2 jumps back to 1, which falls into the
  // exit.
  rtx back = new_code_label(), target = new_code_label();
  mark(0);
  rtx jump = emit_branch(target, EQ, reg(SI, 61));
  insn_reg_notes(jump) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_BR_PROB), cint(9000), insn_reg_notes(jump));
  emit_label(back);
  mark(1);
  rtx skip = new_code_label();
  // This jump keeps 1 from running on into 2. It leads to 3, the last block emitted and the one
  // that falls into the exit.
  emit_jump_to(skip);
  emit_label(target);
  mark(2);
  emit_jump_to(back);
  emit_label(skip);
  mark(3);
  build_graph();
  reorder_blocks_pass();
  std::string o = order();
  // Only the last place is fixed here; the order of 1 and 2 is left open.
  EXPECT_EQ(o.back(), '3') << o;
  verify_flow_info();
}

TEST_F(Layout, ScopeNotesAreRebuiltAroundTheirInsns) {
  // The function's outermost block holds the body's block, which holds
  // the block of the move in 2.
  tree root = make_node(BLOCK), body = make_node(BLOCK), inner = make_node(BLOCK);
  // Each pair is linked both ways, child to parent and parent to child. No note in the chain names
  // the root, and none is expected for it afterwards.
  as_block(body)->supercontext = root;
  as_block(root)->subblocks = body;
  as_block(inner)->supercontext = body;
  as_block(body)->subblocks = inner;
  tree fn = build_decl_node(FUNCTION_DECL, identifier_from_string("f"), nullptr);
  decl_initial(fn) = root;
  current_function_tree = fn;

  rtx target = new_code_label(), join = new_code_label();
  note_block(emit_note(nullptr, NOTE_INSN_BLOCK_BEG)) = body;
  mark(0);
  rtx jump = emit_branch(target, EQ, reg(SI, 61));
  insn_reg_notes(jump) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_BR_PROB), cint(8000), insn_reg_notes(jump));
  rtx one = mark(1);
  emit_jump_to(join);
  emit_label(target);
  note_block(emit_note(nullptr, NOTE_INSN_BLOCK_BEG)) = inner;
  rtx scoped = mark(2);
  note_block(emit_note(nullptr, NOTE_INSN_BLOCK_END)) = inner;
  emit_label(join);
  mark(3);
  note_block(emit_note(nullptr, NOTE_INSN_BLOCK_END)) = body;
  build_graph();
  reorder_blocks_pass();
  EXPECT_EQ(order(), "0213");

  // The notes in chain order, with where the moves are.
  std::string notes;
  for (rtx x = chain_first_insn(); x; x = insn_next(x)) {
    // A block other than the body prints as "i", which is unambiguous only while the chain has
    // notes for just these two blocks.
    if (code_of(x) == NOTE && (note_line(x) == NOTE_INSN_BLOCK_BEG || note_line(x) == NOTE_INSN_BLOCK_END))
      notes += std::string(note_line(x) == NOTE_INSN_BLOCK_BEG ? "(" : ")") + (note_block(x) == body ? "b" : "i");
    if (x == scoped) notes += "2";
    if (x == one) notes += "1";
  }
  // Before the pass the string would be "(b1(i2)i)b". Move 1 now comes after 2, and the inner
  // scope must still enclose 2 alone while the body encloses both.
  EXPECT_EQ(notes, "(b(i2)i1)b");
  EXPECT_EQ(note_line(insn_prev(scoped)), NOTE_INSN_BLOCK_BEG);
}

TEST_F(Layout, TheChainCheck) {
  mark(0);
  rtx second = mark(1);
  mark(2);
  // The intact chain passes first, so the death below can only come from the link cut in between.
  verify_insn_chain();
  // Only the backward link is cut. The forward links still reach every insn, so a check that
  // followed those alone would miss it.
  insn_prev(second) = nullptr;
  EXPECT_DEATH(verify_insn_chain(), "Internal compiler error in verify_insn_chain, at cfglayout\\.c:521");
}
