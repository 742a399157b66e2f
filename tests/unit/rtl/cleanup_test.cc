// CFG cleanup: unreachable blocks, labels, merging, jumps around jumps,
// edge forwarding, jump threading and cross-jumping.
#include "core/flags.h"
#include "rtl/cfganal.h"
#include "rtl/cfgcleanup.h"
#include "rtl/cfgrtl.h"
#include "regalloc/reg-stack.h"
#include "tests/unit/rtl/cfg_test.h"

namespace {

using Cleanup = CfgTest;


int insns_in_chain() {
  int n = 0;
  for (rtx x = chain_first_insn(); x; x = insn_next(x))
    if (insn_p(x)) n++;
  return n;
}

// Marks the forwarder blocks as the cleanup does before it forwards.
void mark_forwarders() {
  for (int i = 0; i < basic_block_count; i++) refresh_forwarder_mark(basic_block_at(i));
}

void clear_marks() {
  for (int i = 0; i < basic_block_count; i++) basic_block_at(i)->aux = nullptr;
}

TEST_F(Cleanup, UnreachableCodeGoesAndJumpsToTheNextBlockMerge) {
  rtx l = new_code_label();
  emit_jump_to(l);
  use_of(reg(SI, 60));  // never reached
  emit_label(l);
  rtx kept = use_of(reg(SI, 61));
  build_graph();
  ASSERT_EQ(basic_block_count, 3);
  start_dump();
  EXPECT_TRUE(cleanup_flow_graph(0));
  // Once the unreachable block is gone the jump falls through: the block
  // that held only the jump goes, and so does the label after it.
  EXPECT_EQ(dump_text(),
            "\n\ntry_optimize_cfg iteration 1\n\nDeleting fallthru block 0.\n"
            "\n\ntry_optimize_cfg iteration 2\n\nDeleted label in block 0.\n");
  ASSERT_EQ(basic_block_count, 1);
  EXPECT_EQ(basic_block_at(0)->end, kept);
  EXPECT_EQ(insns_in_chain(), 1);
  EXPECT_EQ(label_value_list, nullptr);
  verify_flow_info();
}

TEST_F(Cleanup, AFirstBlockWithoutPredecessorsGoesAndTheNewFirstIsLookedAt) {
  use_of(reg(SI, 60));
  emit_new_label();
  use_of(reg(SI, 61));
  build_graph();
  remove_edge(entry_block->succ);
  make_cfg_edge(entry_block, basic_block_at(1), EDGE_FALLTHRU);
  start_dump();
  EXPECT_TRUE(try_optimize_cfg(0));
  EXPECT_EQ(dump_text(), "\n\ntry_optimize_cfg iteration 1\n\nDeleting block 0.\nDeleted label in block 0.\n"
                         "\n\ntry_optimize_cfg iteration 2\n\n");
  EXPECT_EQ(basic_block_count, 1);
}

TEST_F(Cleanup, LabelsReachedOnlyByFallingThroughGo) {
  // A label at the start of the function; and one that a call
  // placeholder may still use for tail recursion.
  rtx first = emit_new_label();
  use_of(reg(SI, 60));
  rtx tail = new_code_label();
  emit_call_insn(gen_rtx_fmt_uuuu(CALL_PLACEHOLDER, VOID, nullptr, nullptr, nullptr, tail));
  emit_label(tail);
  use_of(reg(SI, 61));
  build_graph();
  EXPECT_EQ(note_datum(tail_recursion_label_list), tail);
  start_dump();
  cleanup_flow_graph(CLEANUP_PRE_SIBCALL);
  EXPECT_EQ(dump_text(), "\n\ntry_optimize_cfg iteration 1\n\nDeleted label in block 0.\n");
  EXPECT_TRUE(insn_deleted_p(first));
  ASSERT_EQ(basic_block_count, 2) << "the tail-recursion label keeps its block";
  EXPECT_EQ(basic_block_at(1)->head, tail);

  build_graph();
  start_dump();
  cleanup_flow_graph(0);
  EXPECT_EQ(dump_text(), "\n\ntry_optimize_cfg iteration 1\n\nMerged 0 and 1 without moving.\n"
                         "\n\ntry_optimize_cfg iteration 2\n\n");
  EXPECT_EQ(basic_block_count, 1);
}

TEST_F(Cleanup, AConditionalJumpAroundAJumpBecomesOneInvertedJump) {
  rtx l1 = new_code_label(), l2 = new_code_label();
  rtx branch = emit_branch(l2);
  rtx jump = emit_jump_to(l1);
  emit_label(l2);
  use_of(reg(SI, 61));
  emit_label(l1);
  use_of(reg(SI, 62));
  build_graph();
  ASSERT_EQ(basic_block_count, 4);
  start_dump();
  cleanup_flow_graph(CLEANUP_EXPENSIVE);
  EXPECT_NE(dump_text().find("Simplifying condjump " + std::to_string(insn_uid(branch)) + " around jump " +
                             std::to_string(insn_uid(jump)) + "\n"),
            std::string::npos)
      << dump_text();
  EXPECT_TRUE(insn_deleted_p(jump));
  EXPECT_EQ(jump_label(branch), l1);
  EXPECT_EQ(code_of(rtx_op(set_src(insn_pattern(branch)), 0)), NE);
  verify_flow_info();
}

// Block 0 branches into a chain of three forwarders ending at block 5.
struct forwarder_chain {
  rtx second;
  forwarder_chain(bool loop_note) {
    rtx l[4] = {new_code_label(), new_code_label(), new_code_label(), new_code_label()};
    emit_branch(l[0]);
    use_of(reg(SI, 61));
    emit_jump_to(l[3]);
    for (int i = 0; i < 3; i++) {
      rtx label = emit_label(l[i]);
      if (i == 1) {
        second = label;
        if (loop_note) emit_note(nullptr, NOTE_INSN_LOOP_BEG);
      }
      emit_jump_to(l[i + 1]);
    }
    emit_label(l[3]);
    use_of(reg(SI, 60));
    build_graph();
  }
};

TEST_F(Cleanup, ForwarderChainsAreBypassed) {
  struct {
    int mode;
    bool loop_note;
    int target;
  } cases[] = {{0, false, 5}, {0, true, 5}, {CLEANUP_PRE_LOOP, true, 3}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mode + c.loop_note);
    forwarder_chain f(c.loop_note);
    ASSERT_EQ(basic_block_count, 6);
    cfg_block *b0 = basic_block_at(0);
    cfg_edge *branch = branch_successor(b0);
    branch->count = 4;
    branch->probability = 4000;
    for (int i = 2; i <= 4; i++) {
      basic_block_at(i)->count = 10;
      basic_block_at(i)->succ->count = 10;
    }
    mark_forwarders();
    EXPECT_TRUE(try_forward_edges(c.mode, b0));
    clear_marks();
    EXPECT_EQ(branch_successor(b0)->dest, basic_block_at(c.target));
    for (int i = 2; i < c.target; i++) {
      EXPECT_EQ(basic_block_at(i)->count, 6) << i;
      EXPECT_EQ(basic_block_at(i)->succ->count, 6) << i;
    }
    for (int i = c.target; i <= 4; i++) EXPECT_EQ(basic_block_at(i)->count, 10) << i;
    release_basic_blocks(false);
    delete_insns_since(nullptr);
  }
}

TEST_F(Cleanup, AForwarderToItselfIsAnEndlessLoop) {
  rtx self = new_code_label();
  emit_branch(self);
  use_of(reg(SI, 60));
  rtx done = new_code_label();
  emit_jump_to(done);
  emit_label(self);
  emit_jump_to(self);
  emit_label(done);
  use_of(reg(SI, 61));
  build_graph();
  start_dump();
  cleanup_flow_graph(0);
  EXPECT_NE(dump_text().find("Infinite loop in BB 2.\n"), std::string::npos) << dump_text();
  verify_flow_info();
}

// Block 0 branches to block 2 on r60 == 0; block 2 tests the same, after
// setting r70, and branches to block 4.
struct repeated_test {
  rtx first, second;
  rtx taken;
  repeated_test() {
    rtx l2 = new_code_label(), l4 = new_code_label(), end = new_code_label();
    first = emit_branch(l2);
    use_of(reg(SI, 61));
    emit_jump_to(end);
    emit_label(l2);
    emit_move(reg(SI, 70), cint(1));
    second = emit_branch(l4);
    use_of(reg(SI, 62));
    emit_jump_to(end);
    taken = emit_label(l4);
    use_of(reg(SI, 63));
    emit_label(end);
    use_of(reg(SI, 64));
    build_graph();
  }
};

TEST_F(Cleanup, JumpThreading) {
  struct {
    int mode;
    bool threaded;
  } cases[] = {{CLEANUP_THREADING, false}, {CLEANUP_THREADING | CLEANUP_UPDATE_LIFE, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mode);
    repeated_test f;
    // r70 is dead at the end of the second test's block; the threading
    // knows only with life information.
    analyse_register_life(chain_first_insn(), nullptr, PROP_DEATH_NOTES);
    cfg_edge *into_second = branch_successor(basic_block_at(0));
    EXPECT_EQ(thread_jump_target(c.mode, into_second, basic_block_at(2)) != nullptr, c.threaded);
    start_dump();
    mark_forwarders();
    try_forward_edges(c.mode, basic_block_at(0));
    clear_marks();
    EXPECT_EQ(jump_label(f.first) == f.taken, c.threaded);
    EXPECT_EQ(dump_text().find("Conditionals threaded.\n") != std::string::npos, c.threaded) << dump_text();
    std::fclose(pass_dump_stream);
    pass_dump_stream = nullptr;
    release_basic_blocks(false);
    delete_insns_since(nullptr);
  }
}

TEST_F(Cleanup, IdenticalTailsAreCrossJumped) {
  rtx l1 = new_code_label(), end = new_code_label();
  emit_branch(l1);
  emit_move(reg(SI, 62), cint(5));
  emit_jump_to(end);
  emit_label(l1);
  emit_move(reg(SI, 62), cint(5));
  emit_label(end);
  use_of(reg(SI, 62));
  build_graph();
  ASSERT_EQ(basic_block_count, 4);
  start_dump();
  cleanup_flow_graph(CLEANUP_CROSSJUMP);
  EXPECT_NE(dump_text().find("Cross jumping from bb 1 to bb 2; 1 common insns\n"), std::string::npos) << dump_text();
  EXPECT_EQ(insns_in_chain(), 2) << "one move and the use are left";
  verify_flow_info();
}

// Two blocks ending in the same move and the same conditional jump; the
// first falls through a forwarder into the block the second falls into.
static void emit_matching_branches(rtx l3, rtx lz, rtx ly) {
  emit_branch(l3, EQ, reg(SI, 61));
  emit_move(reg(SI, 63), cint(1));
  emit_branch(ly);
  emit_jump_to(lz);
  emit_label(l3);
  emit_move(reg(SI, 63), cint(1));
  emit_branch(ly);
  emit_label(lz);
  use_of(reg(SI, 63));
  emit_label(ly);
  use_of(reg(SI, 60));
}

struct matching_branches {
  cfg_block *first, *second, *joint;
  matching_branches() {
    rtx l3 = new_code_label(), lz = new_code_label(), ly = new_code_label();
    emit_matching_branches(l3, lz, ly);
    build_graph();
    first = basic_block_at(1);
    second = basic_block_at(3);
    joint = basic_block_at(4);
  }
};

TEST_F(Cleanup, BranchesThatDisagreeTooMuchAreNotCrossJumped) {
  struct {
    int32_t second_probability;
    bool opt_size;
    bool joined;
  } cases[] = {{1000, false, false}, {8000, false, true}, {1000, true, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.second_probability);
    opt_size = c.opt_size;
    matching_branches f;
    f.first->frequency = f.second->frequency = 100;
    branch_successor(f.first)->probability = 9000;
    branch_successor(f.second)->probability = c.second_probability;
    start_dump();
    mark_forwarders();
    EXPECT_EQ(try_cross_jumping(CLEANUP_CROSSJUMP, f.joint), c.joined);
    clear_marks();
    std::string veto = "Outcomes of branch in bb 1 and 3 differs to much (9000 1000)\n";
    EXPECT_EQ(dump_text().find(veto) != std::string::npos, !c.joined) << dump_text();
    if (c.joined)
      EXPECT_NE(dump_text().find("Cross jumping from bb 1 to bb 3; 2 common insns\n"), std::string::npos)
          << dump_text();
    std::fclose(pass_dump_stream);
    pass_dump_stream = nullptr;
    release_basic_blocks(false);
    delete_insns_since(nullptr);
  }
}

// A block entered by many conditional jumps with targets of their own is
// compared through the index of predecessors; the two blocks that share
// both targets, each reaching it through a forwarder, still meet and merge.
TEST_F(Cleanup, BranchesSharingTheirTargetsMergeAmongManyOthers) {
  rtx lb = new_code_label(), lf = new_code_label(), lj = new_code_label();
  emit_branch(lb, EQ, reg(SI, 62));
  for (int i = 0; i < 150; i++) {
    emit_move(reg(SI, 63), cint(i));
    emit_branch(lf, EQ, reg(SI, 61));
    emit_move(reg(SI, 64), cint(1000 + i));
    emit_branch(lj, EQ, reg(SI, 65));
  }
  emit_move(reg(SI, 63), cint(1));
  emit_branch(lj, EQ, reg(SI, 61));
  emit_jump_to(lf);
  emit_label(lb);
  emit_move(reg(SI, 63), cint(1));
  emit_branch(lj, EQ, reg(SI, 61));
  emit_jump_to(lf);
  // Nothing that ends in a conditional jump falls into the joint block.
  emit_label(lj);
  use_of(reg(SI, 60));
  emit_label(lf);
  use_of(reg(SI, 63));
  build_graph();
  ASSERT_EQ(basic_block_count, 1 + 2 * 150 + 6);
  cfg_block *joint = basic_block_at(basic_block_count - 1);
  start_dump();
  mark_forwarders();
  EXPECT_TRUE(try_cross_jumping(CLEANUP_CROSSJUMP, joint));
  clear_marks();
  EXPECT_NE(dump_text().find("Conditionals in bb 301 and 303 match.\n"), std::string::npos) << dump_text();
  EXPECT_NE(dump_text().find("Cross jumping from bb 301 to bb 303; 2 common insns\n"), std::string::npos)
      << dump_text();
  std::fclose(pass_dump_stream);
  pass_dump_stream = nullptr;
  verify_flow_info();
}

int occurrences(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

// Seventy blocks, each entered from a conditional jump, that set register
// 64 to VALUE (i), set register 63 to 5 and jump to LABEL.
void emit_blocks_ending_alike(rtx label, int (*value)(int)) {
  for (int i = 0; i < 70; i++) {
    rtx skip = new_code_label();
    emit_branch(skip, EQ, reg(SI, 61));
    emit_move(reg(SI, 64), cint(value(i)));
    emit_move(reg(SI, 63), cint(5));
    emit_jump_to(label);
    emit_label(skip);
  }
}

// A merge starts the walk over the predecessors again, and the comparisons
// made before it are made again, dump lines and all: the pair of matching
// branches that disagree too much is turned down after every merge of the
// blocks ending alike, as the first walk turned it down.
TEST_F(Cleanup, AMergeAmongManyPredecessorsRepeatsTheComparisonsBeforeIt) {
  rtx lz = new_code_label(), ly = new_code_label(), l3 = new_code_label();
  emit_blocks_ending_alike(lz, [](int i) { return i; });
  emit_matching_branches(l3, lz, ly);
  build_graph();
  ASSERT_EQ(basic_block_count, 2 * 70 + 6);
  cfg_block *first = basic_block_at(141), *second = basic_block_at(143), *joint = basic_block_at(144);
  first->frequency = second->frequency = 100;
  branch_successor(first)->probability = 9000;
  branch_successor(second)->probability = 1000;
  start_dump();
  mark_forwarders();
  EXPECT_TRUE(try_cross_jumping(CLEANUP_CROSSJUMP, joint));
  clear_marks();
  std::string text = dump_text();
  EXPECT_EQ(occurrences(text, "Cross jumping from bb "), 69) << text;
  EXPECT_EQ(occurrences(text, "Outcomes of branch in bb "), 70) << text;
  std::fclose(pass_dump_stream);
  pass_dump_stream = nullptr;
  verify_flow_info();
}

// The tail a merge keeps may be the whole of the block entered, a loop of
// one block: its predecessor list gains the merged block's jump, which may
// merge in turn.  Here each pair of blocks that set register 64 alike
// merges once both jump to the loop.
TEST_F(Cleanup, TailsMergedIntoTheirJoinMayMergeAgain) {
  rtx lx = new_code_label();
  emit_blocks_ending_alike(lx, [](int i) { return i / 2; });
  emit_label(lx);
  emit_move(reg(SI, 63), cint(5));
  emit_jump_to(lx);
  build_graph();
  cfg_block *loop = basic_block_at(basic_block_count - 1);
  start_dump();
  mark_forwarders();
  EXPECT_TRUE(try_cross_jumping(CLEANUP_CROSSJUMP, loop));
  clear_marks();
  std::string text = dump_text();
  int to_loop = occurrences(text, " to bb " + std::to_string(int(loop->index)) + "; 1 common insns\n");
  EXPECT_EQ(to_loop, 70) << text;
  EXPECT_EQ(occurrences(text, "Cross jumping from bb "), 70 + 35) << text;
  EXPECT_EQ(occurrences(text, "Splitting bb "), 0) << text;
  std::fclose(pass_dump_stream);
  pass_dump_stream = nullptr;
  verify_flow_info();
}

TEST_F(Cleanup, InsnsAgreeingOnTheirEqualNoteMatch) {
  rtx a = emit_move(reg(SI, 62), reg(SI, 70));
  rtx b = emit_move(reg(SI, 62), reg(SI, 71));
  insn_reg_notes(a) = cached_expr_list_node(REG_EQUAL, cint(5), nullptr);
  insn_reg_notes(b) = cached_expr_list_node(REG_EQUAL, cint(5), nullptr);
  EXPECT_TRUE(insns_equivalent_for_crossjump(0, a, b));
  EXPECT_EQ(rtl_text(insn_pattern(a)), rtl_text(insn_pattern(b)));
  EXPECT_EQ(rtl_text(set_src(insn_pattern(a))), "(const_int 5 [0x5])");
  rtx c = emit_move(reg(SI, 62), reg(SI, 72));
  EXPECT_FALSE(insns_equivalent_for_crossjump(0, a, c)) << "no note, no match";
  EXPECT_EQ(rtl_text(set_src(insn_pattern(c))), "(reg:SI 72)");
}

TEST_F(Cleanup, AfterStackConversionTheDeathsOfStackRegistersMustAgree) {
  auto add = [] { return emit_move(reg(DF, 8), plus(DF, reg(DF, 8), reg(DF, 9))); };
  rtx a = add(), b = add();
  ASSERT_TRUE(stack_regs_mentioned(a));
  insn_reg_notes(a) = cached_expr_list_node(REG_DEAD, reg(DF, 9), nullptr);
  EXPECT_TRUE(insns_equivalent_for_crossjump(0, a, b));
  EXPECT_FALSE(insns_equivalent_for_crossjump(CLEANUP_POST_REGSTACK, a, b));
  insn_reg_notes(b) = cached_expr_list_node(REG_DEAD, reg(DF, 9), nullptr);
  EXPECT_TRUE(insns_equivalent_for_crossjump(CLEANUP_POST_REGSTACK, a, b));
}

}  // namespace
