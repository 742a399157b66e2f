// Register life analysis and the propagation of life through blocks:
// live sets, dead code and dead stores, death notes, log links and the
// per-register counts, and the checks of local updates.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/function.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/cfgrtl.h"
#include "tests/unit/rtl/cfg_test.h"

namespace {

class Life : public CfgTest {
 protected:
  // These two globals describe which registers calls destroy. Tests fill them in as they need, so
  // they are cleared here to keep one test's calls from changing the liveness seen by the next.
  void TearDown() override {
    call_clobbered_set = 0;
    for (unsigned char &used : hard_reg_is_call_used) used = 0;
    CfgTest::TearDown();
  }
  // Builds the graph and analyses it with every property.
  void analyse(int flags = PROP_FINAL) {
    build_graph();
    analyse_register_life(chain_first_insn(), nullptr, flags);
  }
};

rtx call_pattern() { return gen_rtx_fmt_ee(CALL, VOID, mem(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0)); }

TEST_F(Life, DeadInsnsGoAndLiveOnesGetTheirNotes) {
  // The pseudos are numbered from 58 in order of creation, so a to d are 58 to 61 in the expected
  // texts.
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI), c = gen_reg_rtx(SI), d = gen_reg_rtx(SI);
  rtx dead = emit_insn(parallel({set(a, b), gen_rtx_fmt_e(CLOBBER, VOID, reg(CC, 17))}));
  rtx partly = emit_insn(parallel({set(c, cint(1)), set(d, b)}));
  rtx user = use_of(c);
  analyse();
  EXPECT_TRUE(insn_deleted_p(dead)) << "a parallel whose every set is dead goes whole";
  EXPECT_FALSE(insn_deleted_p(partly));
  // The insn holds the last use of 59 and sets 61, which nothing reads. Because its other set, of
  // 60, is needed, the dead half is just marked REG_UNUSED.
  EXPECT_EQ(notes_of(partly), "REG_DEAD (reg:SI 59) REG_UNUSED (reg:SI 61)");
  EXPECT_EQ(notes_of(user), "REG_DEAD (reg:SI 60)");
  cfg_block *block = basic_block_at(0);
  EXPECT_EQ(register_set_text(block->live_at_start), " 6 [bp] 7 [sp] 20 [frame] 59");
  EXPECT_EQ(register_set_text(block->live_at_end), " 6 [bp] 7 [sp] 20 [frame]");
  // Pseudo 59 is used before any set: it belongs to no one block.
  EXPECT_EQ(reg_info_of(59)->only_block, -2);
  EXPECT_EQ(reg_info_of(60)->only_block, 0);
  EXPECT_EQ(reg_info_of(60)->set_count, 1);
  // One set in the parallel and one use after it.
  EXPECT_EQ(reg_info_of(60)->ref_count, 2);
  EXPECT_EQ(reg_info_of(60)->death_count, 1);
  EXPECT_EQ(reg_info_of(61)->death_count, 1) << "an unused set counts as a death";
  EXPECT_TRUE(reg_maybe_uninitialized(59));
  EXPECT_FALSE(reg_maybe_uninitialized(60));
  // Three notes exist, but the count takes in the two REG_DEAD ones only. With true the REG_UNUSED
  // note is removed too, as the empty text below shows.
  EXPECT_EQ(count_or_drop_death_notes(nullptr, true), 2);
  EXPECT_EQ(notes_of(partly), "");
}

TEST_F(Life, OnlyTheDeadWordsOfAHardRegisterPairAreUnused) {
  // A DI value in register 0 occupies registers 0 and 1. Register 1 is read afterwards, so the
  // move must stay and the note names the single word in 0, not the pair.
  rtx pair = emit_move(reg(DI, 0), cint(5));
  use_of(reg(SI, 1));
  analyse();
  EXPECT_EQ(notes_of(pair), "REG_UNUSED (reg:SI 0 eax)");
}

TEST_F(Life, CallsKillTheRegistersTheyClobber) {
  // One bit for each register: calls destroy register 0 and leave register 1 alone, which decides
  // the different fates of the two moves below.
  call_clobbered_set = uint64_t(1) << 0;
  rtx before = emit_move(reg(SI, 0), cint(1));
  rtx call = emit_call_insn(call_pattern());
  use_of(reg(SI, 0));
  rtx kept = emit_move(reg(SI, 1), cint(2));
  emit_call_insn(call_pattern());
  use_of(reg(SI, 1));
  analyse();
  EXPECT_TRUE(insn_deleted_p(before)) << "the value does not survive the call";
  EXPECT_FALSE(insn_deleted_p(kept));
  EXPECT_EQ(notes_of(call), "") << "no REG_UNUSED note for what the call clobbers";
  // Register 0 is read after the first call without being set in between. The call ends its life
  // going backwards, so the block does not need it on entry.
  EXPECT_EQ(register_set_text(basic_block_at(0)->live_at_start), " 6 [bp] 7 [sp] 20 [frame]");
}

TEST_F(Life, CallClobberedRegistersDieAcrossExceptionEdges) {
  hard_reg_is_call_used[0] = 1;
  rtx handler = new_code_label();
  emit_call_insn(call_pattern());
  emit_jump_to(handler);
  emit_label(handler);
  use_of(reg(SI, 0));
  use_of(reg(SI, 3));
  build_graph();
  ASSERT_TRUE(single_successor_p(basic_block_at(0)));
  // The edge is made exceptional by hand after the graph is built. Calling analyse would build the
  // graph again and lose the flags, so its steps are done singly: counters, live sets, then a
  // global update.
  basic_block_at(0)->succ->flags |= EDGE_EH | EDGE_ABNORMAL;
  reset_reg_life_counters();
  allocate_block_live_sets();
  update_life_info(nullptr, LIFE_UPDATE_GLOBAL, 0);
  EXPECT_EQ(register_set_text(basic_block_at(1)->live_at_start), " 0 [ax] 3 [bx] 7 [sp] 20 [frame]");
  // The handler wants both 0 and 3. Register 0 is call-used and its value cannot be relied on
  // across an exception edge, so it is dropped there, while 3 passes through.
  EXPECT_EQ(register_set_text(basic_block_at(0)->live_at_end), " 3 [bx] 7 [sp] 20 [frame]");
}

TEST_F(Life, EachRegisterCountsTheInsnsItLivesAcross) {
  call_clobbered_set = uint64_t(1) << 0;
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  rtx next = new_code_label();
  emit_move(a, cint(1));
  emit_move(b, cint(2));
  emit_call_insn(call_pattern());
  emit_move(b, plus(SI, b, a));
  emit_label(next);
  use_of(a);
  use_of(b);
  analyse();
  ASSERT_EQ(basic_block_count, 2);
  // Each insn above which a register is live counts once, and each set
  // once more; both live across the end of the first block.
  auto expect_counts = [&](const char *when) {
    // a is live above the second move, the call, the addition and its own use: four insns, and one
    // set makes 5. b is live above the call, the addition and both uses: four again, and its two
    // sets make 6.
    EXPECT_EQ(reg_info_of(reg_number(a))->live_insns, 5) << when;
    EXPECT_EQ(reg_info_of(reg_number(b))->live_insns, 6) << when;
    EXPECT_EQ(reg_info_of(reg_number(a))->calls_across, 1) << when;
    EXPECT_EQ(reg_info_of(reg_number(b))->calls_across, 1) << when;
  };
  expect_counts("after the analysis");
  // The recount must arrive at the same figures again instead of adding to the existing ones.
  recount_register_usage();
  expect_counts("after a recount");
}

// The recount before local allocation, when the analysis's counts may be
// taken again, gives what walking the insns once more gives: the same
// counts, each frequency doubled, the hard registers seen still marked.
// After a change of the insns between, it walks them.
TEST_F(Life, ARecountGivesTheCountsOfAFullWalk) {
  // What happens between the analysis and the recount. The last three cover separate ways for the
  // old counts to go stale: an added insn, a pattern exchanged inside an existing insn, and a
  // register's record altered directly.
  enum between { nothing, new_insn, pattern_replaced, record_changed };
  for (between change : {nothing, new_insn, pattern_replaced, record_changed}) {
    SCOPED_TRACE(int(change));
    call_clobbered_set = uint64_t(1) << 0;
    rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI), c = gen_reg_rtx(SI);
    rtx top = new_code_label();
    emit_move(a, cint(1));
    emit_label(top);
    emit_move(b, plus(SI, a, cint(2)));
    emit_call_insn(call_pattern());
    rtx setter = emit_move(c, b);
    emit_move(reg(SI, 3), c);
    use_of(reg(SI, 3));
    emit_move(a, plus(SI, a, b));
    emit_jump_to(top);
    analyse();
    ASSERT_EQ(basic_block_count, 2);
    // The changes below edit this insn or its destination, so it must have survived the dead code
    // pass.
    ASSERT_FALSE(insn_deleted_p(setter));
    if (change == new_insn) emit_insn_after(set(reg(SI, 1), c), setter);
    if (change == pattern_replaced) insn_pattern(setter) = set(c, a);
    if (change == record_changed) reg_info_of(reg_number(c))->set_count = 7;
    int regs = max_regno;
    // The records as the analysis left them, or as the last case altered them. They are compared
    // with the recount and put back later, so that the plain walk starts from the same state.
    std::vector<reg_info_record> before;
    for (int r = 0; r < regs; r++) before.push_back(reg_info_of(r) ? *reg_info_of(r) : reg_info_record{});
    std::vector<char> ever_live(hard_reg_ever_live, hard_reg_ever_live + first_pseudo_register);

    recount_register_usage();
    std::vector<reg_info_record> recounted;
    for (int r = 0; r < regs; r++) recounted.push_back(reg_info_of(r) ? *reg_info_of(r) : reg_info_record{});
    std::vector<char> recounted_live(hard_reg_ever_live, hard_reg_ever_live + first_pseudo_register);

    // The walk itself, from the same records.
    for (int r = 0; r < regs; r++)
      if (reg_info_of(r)) *reg_info_of(r) = before[size_t(r)];
    // The walk marks hard registers as it meets them. Putting the earlier marks back keeps it from
    // inheriting those of the recount.
    std::copy(ever_live.begin(), ever_live.end(), hard_reg_ever_live);
    reset_reg_life_counters();
    update_life_info(nullptr, LIFE_UPDATE_LOCAL, PROP_REG_INFO);
    for (int r = 0; r < regs; r++) {
      SCOPED_TRACE(r);
      if (!reg_info_of(r)) continue;
      // Comparing the whole record covers fields that are not named in this test as well.
      EXPECT_EQ(std::memcmp(reg_info_of(r), &recounted[size_t(r)], sizeof(reg_info_record)), 0);
    }
    EXPECT_EQ(std::memcmp(hard_reg_ever_live, recounted_live.data(), first_pseudo_register), 0);
    if (change == nothing) {
      // Frequencies add up over both passes and so come to twice the first value, whereas the set
      // count starts afresh: a is set before the loop and once in it, giving 2.
      EXPECT_EQ(recounted[size_t(reg_number(a))].ref_frequency, 2 * before[size_t(reg_number(a))].ref_frequency);
      EXPECT_EQ(recounted[size_t(reg_number(a))].set_count, 2);
      EXPECT_TRUE(recounted_live[3]);
    }
    // The next case needs an empty chain and no blocks. Its pseudos are new ones, which is why the
    // register limit is read again in the loop.
    release_basic_blocks(false);
    delete_insns_since(nullptr);
  }
}

TEST_F(Life, TheStackAndFramePointersStayLiveInEndlessLoops) {
  rtx counter = gen_reg_rtx(SI);
  rtx top = emit_new_label();
  emit_move(counter, plus(SI, counter, cint(1)));
  use_of(counter);
  emit_jump_to(top);
  analyse();
  ASSERT_EQ(basic_block_count, 1);
  // No path leads from the loop to the exit, so nothing flows back from there. The stack and frame
  // pointers are live nevertheless, beside the counter that the next round reads.
  EXPECT_EQ(register_set_text(basic_block_at(0)->live_at_end), " 7 [sp] 20 [frame] 58");
  // Once reload is done, register 20 is no longer kept live for its own sake; the stack pointer
  // still is.
  reload_done = 1;
  analyse();
  EXPECT_EQ(register_set_text(basic_block_at(0)->live_at_end), " 7 [sp] 58");
}

TEST_F(Life, NoOpMovesBecomeDeletedNotes) {
  rtx r = gen_reg_rtx(SI);
  rtx noop = emit_move(r, r);
  use_of(r);
  analyse();
  // The insn is turned into a note in place, so pointers to it such as noop remain usable.
  EXPECT_EQ(code_of(noop), NOTE);
  EXPECT_EQ(note_line(noop), NOTE_INSN_DELETED);
  EXPECT_EQ(insn_next(insn_prev(noop)), noop) << "the note stays in the chain";
}

TEST_F(Life, ADeadLibcallGoesFromItsFirstInsnToItsResult) {
  rtx arg = gen_reg_rtx(SI), result = gen_reg_rtx(SI);
  rtx load = emit_move(reg(SI, 0), arg);
  rtx call = emit_call_insn(set(reg(SI, 0), call_pattern()));
  rtx copy = emit_move(result, reg(SI, 0));
  rtx after = use_of(arg);
  // The two ends of a libcall block refer to each other: the first insn has a REG_LIBCALL note
  // naming the last, the last a REG_RETVAL note naming the first. The node is made first and its
  // kind filled in afterwards.
  insn_reg_notes(load) = cached_insn_list_node(copy, nullptr);
  put_note_kind(insn_reg_notes(load), REG_LIBCALL);
  insn_reg_notes(copy) = cached_insn_list_node(load, nullptr);
  put_note_kind(insn_reg_notes(copy), REG_RETVAL);
  analyse();
  // result is never read, so the copy is dead, and its REG_RETVAL note leads back to the start.
  // The call in between goes as well, which an unused value alone would not bring about.
  EXPECT_TRUE(insn_deleted_p(load));
  EXPECT_TRUE(insn_deleted_p(call));
  EXPECT_TRUE(insn_deleted_p(copy));
  EXPECT_FALSE(insn_deleted_p(after));
}

// A libcall block whose first insn is dead while its result lives on loses
// its notes at both ends; the result, dead later, then goes alone.
TEST_F(Life, ALibcallThatLosesItsFirstInsnLosesItsNotes) {
  rtx part = gen_reg_rtx(SI), result = gen_reg_rtx(SI);
  rtx first = emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, part));
  rtx body = emit_move(part, cint(0));
  rtx copy = emit_move(result, cint(0));
  // Overwrites part before it is read, which makes body dead and the clobber with it. The copy
  // stays, because result is used below.
  emit_move(part, cint(0));
  use_of(part);
  rtx user = use_of(result);
  insn_reg_notes(first) = cached_insn_list_node(copy, nullptr);
  put_note_kind(insn_reg_notes(first), REG_LIBCALL);
  insn_reg_notes(copy) = cached_insn_list_node(first, nullptr);
  put_note_kind(insn_reg_notes(copy), REG_RETVAL);
  analyse();
  EXPECT_TRUE(insn_deleted_p(first));
  EXPECT_TRUE(insn_deleted_p(body));
  ASSERT_FALSE(insn_deleted_p(copy));
  // The note named the first insn, now deleted. Left in place, it would send a later removal of
  // the copy to an insn that is no longer in the chain.
  EXPECT_EQ(lookup_reg_note(copy, REG_RETVAL, nullptr), nullptr);
  delete_insn(user);
  // Called directly because the graph from analyse is still there. With its use gone, result is
  // dead and the copy is removed like an ordinary insn.
  analyse_register_life(chain_first_insn(), nullptr, PROP_FINAL);
  EXPECT_TRUE(insn_deleted_p(copy));
}

TEST_F(Life, DeadStoresToTheFrame) {
  opt_level = 1;
  rtx value = gen_reg_rtx(SI), pointer = gen_reg_rtx(SI);
  // Builds a new expression on each call, so the stores can be matched only by comparing
  // addresses, not by finding the same node.
  auto slot = [] { return mem(SI, plus(SI, reg(SI, frame_pointer_regnum), cint(-4))); };
  rtx overwritten = emit_move(slot(), value);
  rtx read_below = emit_move(slot(), value);
  // The pointer's target is unknown and may be the slot. Going backwards, this read makes the
  // slot's contents needed again, so the store just above it must stay while the one before that
  // is overwritten and goes.
  use_of(mem(SI, pointer));
  rtx last = emit_move(slot(), value);
  analyse();
  EXPECT_TRUE(insn_deleted_p(overwritten)) << "overwritten before anything reads it";
  EXPECT_FALSE(insn_deleted_p(read_below)) << "a read through a pointer may see it";
  EXPECT_TRUE(insn_deleted_p(last)) << "the function ends without reading it";
}

TEST_F(Life, LogLinksJoinUsesToTheirSetters) {
  opt_level = 1;
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  rtx setter = emit_move(a, cint(1));
  rtx user = emit_move(b, plus(SI, a, cint(2)));
  use_of(b);
  analyse();
  ASSERT_NE(insn_log_links(user), nullptr);
  // The link goes from the use back to the insn that set a in the same block. The constant operand
  // adds nothing, so the list has one entry.
  EXPECT_EQ(note_datum(insn_log_links(user)), setter);
  EXPECT_EQ(note_next(insn_log_links(user)), nullptr);
}

TEST_F(Life, DeadCodeThatEmptiesABlockCleansTheGraph) {
  opt_level = 1;
  rtx r = gen_reg_rtx(SI), unused = gen_reg_rtx(SI);
  rtx over = new_code_label();
  emit_move(r, cint(0));
  emit_branch(over, EQ, r);
  // The only insn of the middle block, and a dead one. Deleting it leaves a block with nothing to
  // do, between a branch and the branch's own target.
  emit_move(unused, cint(1));
  emit_label(over);
  use_of(r);
  build_graph();
  ASSERT_EQ(basic_block_count, 3);
  start_dump();
  analyse_register_life(chain_first_insn(), nullptr, PROP_FINAL);
  // The cleanup's own dump line shows that it ran as part of the analysis; the lower block count
  // then shows that it had an effect.
  EXPECT_NE(dump_text().find("try_optimize_cfg iteration 1"), std::string::npos) << dump_text();
  EXPECT_LT(basic_block_count, 3);
  verify_flow_info();
}

TEST_F(Life, ADeadJumpTableIsRemovedAfterTheAnalysis) {
  // Nothing refers to table_label, and the jump goes past the table, so neither control nor an
  // address can reach it.
  rtx table_label = new_code_label(), target = new_code_label();
  use_of(reg(SI, 60));
  emit_jump_to(target);
  emit_label(table_label);
  emit_jump_insn(gen_rtx_fmt_E(ADDR_VEC, SI, make_rtvec_va(1, label_ref(target))));
  emit_barrier();
  emit_label(target);
  use_of(reg(SI, 61));
  build_graph();
  start_dump();
  analyse_register_life(chain_first_insn(), nullptr, PROP_FINAL);
  EXPECT_EQ(dump_text(), "Dead jumptable " + std::to_string(insn_uid(table_label)) + " removed\n");
  // The jump and the table entry both used the target. Removing the table must take its use off
  // the count, or the label would seem to have a user that is gone.
  EXPECT_EQ(label_uses(target), 1);
}

TEST_F(Life, ADeadInsnTakesTheJumpTableOfItsLabelAlong) {
  rtx table_label = new_code_label(), target = new_code_label();
  rtx dead = emit_move(gen_reg_rtx(SI), label_ref(table_label));
  emit_jump_to(target);
  emit_label(table_label);
  rtx table = emit_jump_insn(gen_rtx_fmt_E(ADDR_VEC, SI, make_rtvec_va(1, label_ref(target))));
  emit_barrier();
  emit_label(target);
  use_of(reg(SI, 60));
  build_graph();
  // The graph is built here as well so that the counts can be read before the analysis: the dead
  // move is the sole user of the table's label, and the target is used by the jump and by the
  // table.
  ASSERT_EQ(label_uses(table_label), 1);
  ASSERT_EQ(label_uses(target), 2);
  analyse();
  EXPECT_TRUE(insn_deleted_p(dead));
  EXPECT_TRUE(insn_deleted_p(table));
  EXPECT_EQ(label_uses(target), 1) << "the table's use goes once; the jump's stays";
}

// A block whose start set changes behind the analysis' back.
TEST_F(Life, ALocalUpdateChecksTheBlockStart) {
  struct {
    machine_mode mode;
    bool partial_set;  // the set becomes one of the low word
    bool dies;
  } cases[] = {{DI, true, false}, {SI, false, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(mode_name(c.mode));
    rtx r = gen_reg_rtx(c.mode);
    rtx setter = emit_move(r, cint(0));
    use_of(r);
    analyse();
    // The full set of r precedes its use, so r does not start out live. Both edits below make it
    // live at the start without updating the recorded set.
    ASSERT_FALSE(bitmap_test_bit(basic_block_at(0)->live_at_start, reg_number(r)));
    // A store to the low word leaves the other word of a DI register needed from above, and the
    // check accepts this. In the SI case the set vanishes altogether, so r becomes live where the
    // record denies it, and that is fatal.
    if (c.partial_set)
      set_dest(insn_pattern(setter)) = gen_rtx_SUBREG(SI, r, 0);
    else
      insn_pattern(setter) = gen_rtx_fmt_e(USE, VOID, cint(0));
    fixed_bitset *blocks = fixed_bitset_alloc(1);
    fixed_bitset_set(blocks, 0);
    if (c.dies) {
      // Death tests match what the child process writes to standard error, so the dump is sent
      // there for the message about the register to be seen.
      EXPECT_DEATH(
          {
            pass_dump_stream = stderr;
            update_life_info(blocks, LIFE_UPDATE_LOCAL, PROP_DEATH_NOTES);
          },
          "Register " + std::to_string(reg_number(r)) +
              " died unexpectedly\\.(.|\n)*Internal compiler error in verify_wide_reg, at flow\\.c:559");
    } else {
      update_life_info(blocks, LIFE_UPDATE_LOCAL, PROP_DEATH_NOTES);
    }
    std::free(blocks);
    release_basic_blocks(false);
    emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, cint(0)));
    delete_insns_since(nullptr);
  }
}

TEST_F(Life, PartlySetRegistersLiveOnEntryStartAtZero) {
  // Two words, of which the first insn sets one. The use reads both, so the other word is needed
  // from before the function begins and d is live on entry.
  rtx d = gen_reg_rtx(DI);
  rtx first = emit_move(gen_rtx_SUBREG(SI, d, 0), cint(1));
  use_of(d);
  analyse();
  ASSERT_TRUE(bitmap_test_bit(basic_block_at(0)->live_at_start, reg_number(d)));
  // Filled in by hand: it names the insn that the clearing move has to precede.
  reg_info_of(reg_number(d))->first_insn_uid = insn_uid(first);
  EXPECT_TRUE(zero_init_entry_live_subregs());
  rtx zero = first_insn_after_basic_block_note(basic_block_at(0));
  // The whole DI register is cleared, not just the missing word, so the move must come before the
  // partial set; placed after it, it would wipe out the value 1.
  EXPECT_EQ(rtl_text(insn_pattern(zero)), "(set (reg:DI 58)\n  (const_int 0 [0x0]))");
  EXPECT_EQ(insn_next(zero), first);
}

TEST_F(Life, ChangingTheGraphNeedsAGlobalUpdateOfEveryBlock) {
  build_graph();
  fixed_bitset *blocks = fixed_bitset_alloc(1);
  // Changing the graph requires both a global update and a null block set. The first call breaks
  // the second condition, the other call the first.
  EXPECT_DEATH(update_life_info(blocks, LIFE_UPDATE_GLOBAL, PROP_ALLOW_CFG_CHANGES),
               "Internal compiler error in update_life_info, at flow\\.c:652");
  EXPECT_DEATH(update_life_info(nullptr, LIFE_UPDATE_LOCAL, PROP_ALLOW_CFG_CHANGES), "at flow\\.c:652");
  std::free(blocks);
}

TEST_F(Life, FallingOffTheEndOfAValueFunction) {
  // A local object stands in as the current function, so the global pointer is reset below before
  // the object goes out of scope.
  function_context fn{};
  current_function = &fn;
  warn_return_type = 1;
  emit_move(reg(SI, 60), cint(1));
  // Marks the clobber of the return register as the end of the return sequence. Control gets there
  // from the first insn without a return statement, which is what the one warning is about.
  fn.return_clobbers_end = emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, reg(SI, 0)));
  build_graph();
  emit_function_end_warnings();
  warn_return_type = 0;
  current_function = nullptr;
  EXPECT_EQ(diag_warning_count(), 1);
}

}  // namespace

// Without optimisation the final walk takes each pattern's uses from the
// solver's walks; with optimisation and no dead code to find (so that no
// store is tracked either) it walks every pattern.  Both give the same
// notes and counts, through a loop the solver walks more than once, a
// pair of hard registers, a parallel, a subreg and a call.
TEST_F(Life, RecordedUsesGiveTheNotesAndCountsOfAFullWalk) {
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI), c = gen_reg_rtx(SI), d = gen_reg_rtx(DI);
  emit_move(a, cint(0));
  rtx top = emit_new_label();
  emit_insn(parallel({set(b, plus(SI, a, c)), gen_rtx_fmt_e(CLOBBER, VOID, reg(CC, 17))}));
  emit_move(reg(DI, 0), d);
  use_of(reg(SI, 0));
  emit_call_insn(call_pattern());
  emit_move(a, plus(SI, b, gen_rtx_SUBREG(SI, d, 4)));
  emit_branch(top, EQ, a);
  use_of(b);
  auto snapshot = [] {
    std::string text;
    // One line for each insn, blank where it has no notes, so that a note moved to a neighbouring
    // insn changes the text even if the set of notes is the same.
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
      if (insn_p(insn)) text += notes_of(insn) + "\n";
    for (int r = first_pseudo_register; r < max_regno; r++)
      if (reg_info_record *info = reg_info_of(r))
        text += std::to_string(r) + ": " + std::to_string(info->set_count) + " " + std::to_string(info->ref_count) +
                " " + std::to_string(info->death_count) + " " + std::to_string(info->live_insns) + " " +
                std::to_string(info->calls_across) + " " + std::to_string(info->only_block) + "\n";
    return text;
  };
  // Dead code removal is not requested in either run, so both see the same insns and the texts can
  // be compared directly.
  analyse(PROP_DEATH_NOTES | PROP_REG_INFO);
  std::string recorded = snapshot();
  // Guards against two texts that agree merely because neither run produced a note.
  EXPECT_NE(recorded.find("REG_DEAD"), std::string::npos) << recorded;
  // Removes the notes of the first run, so that those in the second text can only come from the
  // second walk.
  count_or_drop_death_notes(nullptr, true);
  opt_level = 1;
  // Works on the graph already built; the insns and blocks are the same and just opt_level
  // differs, which selects the full walk.
  analyse_register_life(chain_first_insn(), nullptr, PROP_DEATH_NOTES | PROP_REG_INFO);
  EXPECT_EQ(snapshot(), recorded);
}
