// Insn splitting and the peephole2 pass, with splitters and peephole2
// patterns of the tests' own.
#include "core/flags.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/cfgrtl.h"
#include "rtl/recog.h"
#include "tests/unit/rtl/cfg_test.h"

// Drives try_split, split_one_insn, split_all_insns and peephole2_optimize over short insn chains,
// with patterns supplied through two function pointers that a test sets before it runs the pass. A
// splitter answers null for no match, or the replacement insns. Tests of whole passes emit the
// chain first and then build the graph; where death notes or register life matter, the life
// analysis comes between the graph and the pass. The hooks and splits_left are shared by the tests
// and are reset by the fixture.
extern rtx (*standin_splitter)(rtx pattern, rtx insn);
// match_length receives the number of insns matched after the first, so a match of two insns
// stores 1.
extern rtx (*standin_peephole2)(rtx pattern, rtx insn, int *match_length);

namespace {

// The splitters split once: their results are split again.
int splits_left;
// The first call after SetUp succeeds and later ones fail, as the counter goes on below zero. The
// splitters call it last in their conditions, so that an insn they reject does not use up the one
// split.
bool split_once() { return splits_left-- > 0; }

class Split : public CfgTest {
 protected:
  void SetUp() override {
    CfgTest::SetUp();
    standin_splitter = nullptr;
    standin_peephole2 = nullptr;
    // -1 means that no probability is known; a pass sets another value only around the call of a
    // splitter.
    split_jump_probability = -1;
    // The search for a free register starts from here, and TheWindowOfPeephole2 expects the
    // registers in order from 0.
    peep2_search_start = 0;
    splits_left = 1;
  }
  // The hooks and the call-used marks are globals and would otherwise act on later tests. The
  // marks are cleared for all registers, so a test may set whichever it needs.
  void TearDown() override {
    standin_splitter = nullptr;
    standin_peephole2 = nullptr;
    for (unsigned char &used : hard_reg_is_call_used) used = 0;
    CfgTest::TearDown();
  }
};


// The insns that emit puts into a sequence of their own.
template <class F>
rtx sequence_of(F emit) {
  // The insns go to a chain of their own and leave the function's chain alone. They must be
  // collected before the pop, which puts the outer chain back.
  push_insn_sequence();
  emit();
  rtx result = pending_insns_as_sequence();
  pop_insn_sequence();
  return result;
}

// A result that holds the old pattern would match again and could be split without end. try_split
// therefore returns the insn itself and adds nothing after it.
TEST_F(Split, AReplacementHoldingTheOldPatternIsNoSplit) {
  standin_splitter = [](rtx pattern, rtx) {
    return sequence_of([pattern] {
      emit_insn(copy_rtx(pattern));
      emit_insn(set(reg(SI, 70), cint(0)));
    });
  };
  rtx insn = emit_move(reg(SI, 60), reg(SI, 61));
  EXPECT_EQ(try_split(insn_pattern(insn), insn, true), insn);
  EXPECT_EQ(insn_next(insn), nullptr);
  standin_splitter = [](rtx pattern, rtx) { return copy_rtx(pattern); };
  EXPECT_EQ(try_split(insn_pattern(insn), insn, true), insn) << "nor is a single equal pattern";
}

// Noted inside the splitter, because the pass has put split_jump_probability back to -1 by the
// time the test can look.
int seen_probability;

rtx split_conditional_jump(rtx pattern, rtx insn) {
  if (code_of(insn) != JUMP_INSN || !split_once()) return nullptr;
  seen_probability = split_jump_probability;
  // Operand 1 of the IF_THEN_ELSE is the taken arm; the new jump must go to the same label for the
  // edges to stay valid.
  rtx label = label_ref_label(rtx_op(set_src(pattern), 1));
  return sequence_of([label] {
    emit_insn(set(reg(CC, 17), gen_rtx_fmt_ee(COMPARE, CC, reg(SI, 60), cint(0))));
    rtx condition = gen_rtx_fmt_ee(EQ, VOID, reg(CC, 17), cint(0));
    emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, condition, label_ref(label), pc_expr)));
  });
}

TEST_F(Split, ASplitConditionalJumpKeepsItsProbability) {
  standin_splitter = split_conditional_jump;
  rtx l = new_code_label();
  rtx jump = emit_branch(l);
  // The note counts in ten-thousandths: 7000 is the 70.0% of the taken edge below and leaves 30.0%
  // for falling through.
  insn_reg_notes(jump) = cached_expr_list_node(REG_BR_PROB, cint(7000), nullptr);
  use_of(reg(SI, 61));
  emit_label(l);
  use_of(reg(SI, 62));
  build_graph();
  split_all_insns(false);
  EXPECT_EQ(seen_probability, 7000);
  EXPECT_EQ(split_jump_probability, -1);
  rtx new_jump = basic_block_at(0)->end;
  ASSERT_EQ(code_of(new_jump), JUMP_INSN);
  EXPECT_NE(new_jump, jump);
  EXPECT_EQ(notes_of(new_jump), "REG_BR_PROB (const_int 7000 [0x1b58])");
  EXPECT_EQ(jump_label(new_jump), l);
  // The new jump adds a use of the label and the old one gives its use up; a count of 2 would mean
  // that the old use was left behind.
  EXPECT_EQ(label_uses(l), 1);
  // The edges take their probabilities from the note.
  EXPECT_EQ(successor_text(),
            "entry: 0 (fallthru)\n0: 1 [30.0%]  (fallthru) 2 [70.0%] \n1: 2 (fallthru)\n2: EXIT (fallthru)\n");
  verify_flow_info();
}

TEST_F(Split, TwoJumpsCannotShareOneProbability) {
  standin_splitter = [](rtx pattern, rtx insn) {
    if (code_of(insn) != JUMP_INSN || !split_once()) return static_cast<rtx>(nullptr);
    return sequence_of([pattern] {
      emit_jump_insn(copy_rtx(pattern));
      emit_jump_insn(copy_rtx(pattern));
    });
  };
  rtx l = new_code_label();
  rtx jump = emit_branch(l, NE);
  // The note speaks of one jump. With two in the replacement there is no single insn to give it
  // to, so the split stops with an internal error.
  insn_reg_notes(jump) = cached_expr_list_node(REG_BR_PROB, cint(7000), nullptr);
  emit_label(l);
  EXPECT_DEATH(try_split(insn_pattern(jump), jump, true), "Internal compiler error in try_split, at recog\\.c:");
}

TEST_F(Split, ASplitCallKeepsItsUsageAndItsNotes) {
  standin_splitter = [](rtx pattern, rtx insn) {
    if (code_of(insn) != CALL_INSN || !split_once()) return static_cast<rtx>(nullptr);
    return sequence_of([pattern] {
      emit_insn(set(reg(SI, 0), cint(1)));
      emit_call_insn(copy_rtx(pattern));
    });
  };
  rtx call = emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, mem(QI, reg(SI, 1)), cint(0)));
  call_usage(call) = cached_expr_list_node(REG_NOTE_NONE, gen_rtx_fmt_e(USE, VOID, reg(SI, 0)), nullptr);
  insn_reg_notes(call) = cached_expr_list_node(REG_NORETURN, const_int_0, nullptr);
  // Put in front of the REG_NORETURN note, so the copying has to go through both and leave
  // REG_EQUAL out.
  insn_reg_notes(call) = cached_expr_list_node(REG_EQUAL, const_int_0, insn_reg_notes(call));
  rtx last = try_split(insn_pattern(call), call, true);
  ASSERT_EQ(code_of(last), CALL_INSN);
  EXPECT_NE(last, call);
  // Compared by address: the new call takes over the same usage list.
  EXPECT_EQ(call_usage(last), call_usage(call));
  EXPECT_EQ(notes_of(last), "REG_NORETURN (const_int 0 [0x0])") << "only the notes that matter are copied";
  EXPECT_TRUE(insn_deleted_p(call));
}

TEST_F(Split, NoOpMovesAreNotSplitAndGoAfterReload) {
  // This splitter accepts whatever it is given, so a null result below shows that the no-op check
  // comes before it.
  standin_splitter = [](rtx, rtx) { return sequence_of([] { emit_insn(set(reg(SI, 70), cint(0))); }); };
  rtx noop = emit_move(reg(SI, 0), reg(SI, 0));
  EXPECT_EQ(split_one_insn(noop), nullptr);
  EXPECT_EQ(code_of(noop), INSN);
  // Before reload the move stays an INSN; afterwards it is turned in place into a deleted note.
  reload_done = 1;
  EXPECT_EQ(split_one_insn(noop), nullptr);
  EXPECT_EQ(code_of(noop), NOTE);
  EXPECT_EQ(note_line(noop), NOTE_INSN_DELETED);
}

// A PARALLEL's no-op set goes after reload when it is the insn's single
// set: the lone SET beside USEs and CLOBBERs, whatever the notes say, or
// one of several SETs when the others are noted unused.
TEST_F(Split, NoOpSetsInsideParallelsGoWhenTheyAreTheSingleSet) {
  // No split is offered, so what happens to the insn comes from the no-op check alone.
  standin_splitter = [](rtx, rtx) -> rtx { return nullptr; };
  reload_done = 1;
  rtx other = reg(SI, 1);  // the register a note may call unused
  auto noop = [] { return set(reg(SI, 0), reg(SI, 0)); };
  auto use = [](rtx x) { return gen_rtx_fmt_e(USE, VOID, x); };
  auto clobber = [](rtx x) { return gen_rtx_fmt_e(CLOBBER, VOID, x); };
  struct row {
    const char *what;
    rtvec elements;
    bool other_unused;
    bool deleted;
  };
  // The two rows with two SETs differ only in the note: without it the other SET keeps the insn
  // alive. Beside a USE or CLOBBER no note is needed.
  const row rows[] = {
      {"set and clobber", make_rtvec_va(2, noop(), clobber(reg(CC, 17))), false, true},
      {"use, set and clobber", make_rtvec_va(3, use(reg(SI, 2)), noop(), clobber(other)), false, true},
      {"lone set beside a clobber noted unused", make_rtvec_va(2, noop(), clobber(other)), true, true},
      {"two sets", make_rtvec_va(2, noop(), set(other, reg(SI, 2))), false, false},
      {"two sets, the other unused", make_rtvec_va(2, noop(), set(other, reg(SI, 2))), true, true},
      {"set and another code", make_rtvec_va(2, noop(), gen_rtx_fmt_e(UNSPEC_VOLATILE, VOID, other)), false, false},
  };
  for (const row &r : rows) {
    rtx insn = emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, r.elements));
    if (r.other_unused) insn_reg_notes(insn) = cached_expr_list_node(REG_UNUSED, other, nullptr);
    EXPECT_EQ(split_one_insn(insn), nullptr) << r.what;
    EXPECT_EQ(code_of(insn), r.deleted ? NOTE : INSN) << r.what;
  }
}

// The split of one add: a copy, a test of the copy and the add, so that
// the block splits at the test and a new pseudo dies in the second part.
rtx split_add_with_test(rtx pattern, rtx) {
  if (code_of(pattern) != SET || code_of(set_src(pattern)) != PLUS || !split_once()) return nullptr;
  rtx dest = set_dest(pattern), operand = rtx_op(set_src(pattern), 0);
  // Read while the blocks are still the old ones, when block 1 begins with the label emitted by
  // the test.
  rtx label = basic_block_at(1)->head;
  return sequence_of([dest, operand, label] {
    // The new pseudo is number 60, after 58 and 59 for a and b; the expected notes and live
    // registers name it so.
    rtx copy = gen_reg_rtx(SI);
    emit_insn(set(copy, operand));
    // A jump in the middle of the replacement ends its block there, which turns one block into
    // two.
    emit_jump_insn(branch_pattern(label, EQ, copy));
    emit_insn(set(dest, plus(SI, copy, operand)));
  });
}

TEST_F(Split, SplittingRebuildsBlocksAndTheirLifeLocally) {
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  emit_move(a, cint(1));
  rtx add = emit_move(b, plus(SI, a, a));
  rtx use_b = use_of(b);
  emit_new_label();
  // This use after the label keeps a live beyond the add, so a gets no death note in the new
  // block.
  use_of(a);
  build_graph();
  analyse_register_life(chain_first_insn(), nullptr, PROP_DEATH_NOTES);
  ASSERT_EQ(basic_block_count, 2);
  standin_splitter = split_add_with_test;
  split_all_insns(true);
  EXPECT_TRUE(insn_deleted_p(add));
  ASSERT_EQ(basic_block_count, 3);
  EXPECT_EQ(successor_text(),
            "entry: 0 (fallthru)\n0: 1 (fallthru) 2\n1: 2 [100.0%]  (fallthru)\n2: EXIT (fallthru)\n");
  cfg_block *second = basic_block_at(1);
  rtx new_add = insn_prev(use_b);
  EXPECT_EQ(block_for_insn(new_add), second);
  EXPECT_EQ(notes_of(new_add), "REG_DEAD (reg:SI 60)") << "the new block has its death notes";
  EXPECT_EQ(notes_of(use_b), "REG_DEAD (reg:SI 59)");
  // Both a (58) and the copy (60) are read by the add, so they must be live on entry to the block
  // made by the split.
  EXPECT_EQ(register_set_text(second->live_at_start), " 6 [bp] 7 [sp] 20 [frame] 58 60");
  verify_flow_info();
}

// After reload: a load of a constant into ax, copied into dx, becomes a
// load into dx when ax dies.
rtx copy_through_dead_register(rtx pattern, rtx insn, int *match_length) {
  rtx next = peep2_next_insn(1);
  EXPECT_EQ(peep2_next_insn(0), insn);
  if (!next || code_of(set_src(pattern)) != CONST_INT) return nullptr;
  rtx copy = insn_pattern(next);
  // Position 2 lies after the second insn. If the first register were still needed there, dropping
  // its load would lose the value.
  if (code_of(copy) != SET || !rtx_equal_p(set_src(copy), set_dest(pattern)) || !peep2_reg_dead_p(2, set_dest(pattern)))
    return nullptr;
  *match_length = 1;
  return set(set_dest(copy), set_src(pattern));
}

TEST_F(Split, PeepholesReplaceWindowsAndKeepDeathNotes) {
  reload_done = 1;
  emit_move(reg(SI, 0), cint(5));
  emit_move(reg(SI, 1), reg(SI, 0));
  rtx use = use_of(reg(SI, 1));
  build_graph();
  // The death notes and live sets must exist before the pass, because peep2_reg_dead_p answers
  // from them.
  analyse_register_life(chain_first_insn(), nullptr, PROP_DEATH_NOTES);
  standin_peephole2 = copy_through_dead_register;
  peephole2_optimize();
  rtx load = insn_prev(use);
  EXPECT_EQ(rtl_text(insn_pattern(load)), "(set (reg:SI 1 edx)\n  (const_int 5 [0x5]))");
  EXPECT_EQ(code_of(insn_prev(load)), NOTE);
  EXPECT_EQ(notes_of(use), "REG_DEAD (reg:SI 1 edx)");
  // The window ended before the last insn, so the end of the block must not have moved.
  EXPECT_EQ(basic_block_at(0)->end, use);
  verify_flow_info();
}

TEST_F(Split, TheWindowOfPeephole2) {
  reload_done = 1;
  // Only these three registers are marked as free to overwrite, which is why the fourth search
  // below finds nothing.
  for (int r : {0, 1, 2}) hard_reg_is_call_used[r] = 1;
  emit_move(reg(SI, 3), cint(1));
  emit_move(reg(SI, 0), reg(SI, 3));
  use_of(reg(SI, 0));
  build_graph();
  analyse_register_life(chain_first_insn(), nullptr, PROP_DEATH_NOTES);
  standin_peephole2 = [](rtx, rtx insn, int *) {
    // The hook runs for other insns too; only at the start of the block does the window hold the
    // three insns that the expectations describe.
    if (insn_prev(insn) && insn_p(insn_prev(insn))) return static_cast<rtx>(nullptr);
    // At the first insn of the block: three insns and the end.
    EXPECT_EQ(peep2_next_insn(3), nullptr);
    // bx, set by the first insn, is live before the second and dead after it, as nothing reads it
    // later.
    EXPECT_FALSE(peep2_regno_dead_p(1, 3));
    EXPECT_TRUE(peep2_regno_dead_p(1, 0));
    // bx is live before the second insn; ax only after it.
    uint64_t taken = 0;
    int found[4];
    for (int &regno : found) {
      // taken carries over between the calls, so that a register is not handed out twice.
      // Registers 0, 1 and 2 set bits 1, 2 and 4, giving 7. Register 0 qualifies since it is not
      // yet set before the second insn.
      rtx r = peep2_find_free_register(0, 1, "r", SI, &taken);
      regno = r ? reg_number(r) : -1;
    }
    EXPECT_EQ(std::vector<int>(found, found + 4), (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(taken, 7u);
    EXPECT_EQ(peep2_search_start, 0);
    return static_cast<rtx>(nullptr);
  };
  peephole2_optimize();
  // Index 5 lies outside the window and is an internal error, unlike index 3 above, which is the
  // end of the block and gives null.
  EXPECT_DEATH(peep2_next_insn(5), "Internal compiler error in peep2_next_insn, at recog\\.c:");

  // A match longer than the window and the slot after it can hold.
  standin_peephole2 = [](rtx, rtx insn, int *length) {
    *length = 4;
    return insn_pattern(insn);
  };
  EXPECT_DEATH(peephole2_optimize(), "Internal compiler error in peephole2_optimize, at recog\\.c:");
}

}  // namespace
