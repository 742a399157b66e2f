// The increment queue, the pending stack adjustment, the address and
// stack helpers, moves and pushes.
#include "expand/expr.h"

#include "core/flags.h"
#include "core/toplev.h"
#include "expand/explow.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "regalloc/reload1.h"
#include "target-i386/i386.h"
#include "tree/tree.h"
#include "tests/unit/expand/expand_test.h"

namespace {

using IncrementQueue = ExpandTest;
using StackHelpers = ExpandTest;
using Moves = ExpandTest;

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// The search resumes one character past each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int count_of(const std::string &text, const std::string &part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

// i++ as a queued increment of i.
rtx queued_increment(rtx i) {
  // Nothing is emitted here. The returned rtx stands for the value of i before the increment, and
  // the SET itself reaches the insn stream only when flush_increment_queue runs.
  return enqueue_increment(i, gen_rtx_fmt_ee(SET, VOID, i, gen_rtx_fmt_ee(PLUS, SI, i, cint(1))));
}

// Pseudos are numbered from r58 in order of creation, so a is r58, i is r59 and r60 is the copy of
// the old index made while the store is expanded. The address must use r60: had it named r59
// directly, its value would depend on where the increment lands.
TEST_F(IncrementQueue, AStoreThroughAPostIncrementedIndexUsesTheOldValue) {
  enable({"movsi"});
  rtx a = pseudo(SI), i = pseudo(SI);
  rtx q = queued_increment(i);
  // a[i++] = 0
  emit_move_insn(gen_rtx_MEM(SI, gen_rtx_fmt_ee(PLUS, SI, a, gen_rtx_fmt_ee(MULT, SI, q, cint(4)))), cint(0));
  flush_increment_queue();
  EXPECT_EQ(insns(),
            "(set r60 r59)\n"
            "(set (mem:SI (plus:SI r58 (mult:SI r60 4))) 0)\n"
            "(set r59 (plus:SI r59 1))");
  // This passes only because the flush above emptied the queue; a non-empty one is fatal here.
  finish_expr_for_function();
}

TEST_F(IncrementQueue, AReadThroughAPointerAfterTheFlushUsesACopyMadeBeforeTheIncrement) {
  enable({"movsi"});
  rtx p = pseudo(SI);
  rtx q = queued_increment(p);
  flush_increment_queue();
  // The increment of r58 is already in the stream, so the load cannot simply be appended. It is
  // inserted ahead of the increment, where r58 still holds the old pointer, and r59 carries the
  // loaded value from then on.
  rtx value = queue_protected_rtx(gen_rtx_MEM(SI, q), 0);
  EXPECT_EQ(insns(), "(set r59 (mem:SI r58))\n(set r58 (plus:SI r58 1))");
  EXPECT_EQ(text(value), "r59");
  // A copy of the variable itself is made once.
  EXPECT_EQ(queue_protected_rtx(q, 0), queue_protected_rtx(q, 0));
}

TEST_F(IncrementQueue, AMinusIsLeftAloneButCountsAsQueued) {
  enable({"movsi"});
  rtx q = queued_increment(pseudo(SI));
  rtx minus = gen_rtx_fmt_ee(MINUS, SI, q, cint(1));
  // The same rtx comes back with the queued value still inside it, so a caller cannot take the
  // result of queue_protected_rtx as free of queued parts for every code.
  EXPECT_EQ(queue_protected_rtx(minus, 0), minus);
  EXPECT_TRUE(queued_subexpression_p(minus));
  EXPECT_TRUE(queued_subexpression_p(gen_rtx_MEM(SI, gen_rtx_fmt_ee(PLUS, SI, pseudo(SI), q))));
  EXPECT_FALSE(queued_subexpression_p(pseudo(SI)));
  // Such an operand must not reach an insn.
  diagnostics_to_stderr();
  // The pattern is matched against stderr, which is why diagnostics are sent there first. The
  // statement runs in a child process, so the abort does not end the test and leaves no insns
  // behind in the parent.
  EXPECT_DEATH(emit_move_insn(pseudo(SI), minus), "in protect_from_queue, at expr.c:450");
}

TEST_F(IncrementQueue, AQueueLeftAtTheEndIsAnInternalError) {
  queued_increment(pseudo(SI));
  diagnostics_to_stderr();
  EXPECT_DEATH(finish_expr_for_function(), "in finish_expr_for_function, at expr.c:371");
}

TEST_F(StackHelpers, PendingAdjustmentsWaitWhileInhibited) {
  enable({"addsi3", "movsi"});
  expr_expansion_state *state = current_expr_state();
  // Both counters are set by hand to the same 8 bytes, as if a call had pushed 8 and its pop had
  // been put off. The real flush has to lower both together.
  state->deferred_stack_adjust = 8;
  state->stack_push_total = 8;
  state->defer_pop_inhibit = 1;
  flush_pending_stack_adjust();
  EXPECT_EQ(state->deferred_stack_adjust, 8);
  EXPECT_EQ(insns(), "");
  state->defer_pop_inhibit = 0;
  flush_pending_stack_adjust();
  // The stack grows downwards, so popping 8 bytes is an addition to r7, the stack pointer.
  EXPECT_EQ(insns(), "(set r7 (plus:SI r7 8))");
  EXPECT_EQ(state->deferred_stack_adjust, 0);
  EXPECT_EQ(state->stack_push_total, 0);
}

TEST_F(StackHelpers, DroppingAPendingAdjustmentNeedsAFramePointer) {
  expr_expansion_state *state = current_expr_state();
  struct {
    // The fields are opt_level, the omit-frame-pointer flag, the alloca flag and what remains of a
    // pending 8. The adjustment is dropped when optimizing with a frame pointer kept, or with
    // alloca present even though omission was asked for. It stays without a frame pointer, or at
    // level 0.
    int level, omit, alloca, kept;
  } cases[] = {{1, 0, 0, 0}, {1, 1, 0, 8}, {1, 1, 1, 0}, {0, 0, 0, 8}};
  for (auto c : cases) {
    opt_level = c.level;
    omit_frame_pointer_flag = c.omit;
    current_function->has_alloca_call = uint8_t(c.alloca);
    state->deferred_stack_adjust = 8;
    drop_pending_stack_adjust();
    // The three inputs are streamed as digits to identify a failing row; "110" is the second one.
    EXPECT_EQ(state->deferred_stack_adjust, c.kept) << c.level << c.omit << c.alloca;
  }
}

TEST_F(StackHelpers, ConstantsAddedToAddresses) {
  rtx s = gen_rtx_fmt_s(SYMBOL_REF, SI, "s");
  rtx r = pseudo(SI);
  struct {
    rtx x;
    int32_t c;
    const char *sum;
  } cases[] = {
      {s, 0, "'s'"},
      {s, 4, "(const:SI (plus:SI 's' 4))"},
      {gen_rtx_fmt_e(CONST, SI, gen_rtx_fmt_ee(PLUS, SI, s, cint(4))), 4, "(const:SI (plus:SI 's' 8))"},
      {cint(5), -5, "0"},
      {r, 3, "(plus:SI r58 3)"},
      {gen_rtx_fmt_ee(PLUS, SI, r, cint(3)), -3, "r58"},
      {gen_rtx_fmt_ee(PLUS, SI, r, s), 2, "(plus:SI r58 (const:SI (plus:SI 's' 2)))"},
  };
  // Constants are folded rather than nested: 's'+4 plus 4 gives one CONST with 8, and r58+3 plus
  // -3 collapses to r58 alone. When a register is added to a symbol, the 2 joins the symbol, so
  // the sum stays one register plus one constant term.
  for (auto c : cases) EXPECT_EQ(text(rtx_add_constant(c.x, c.c)), c.sum);
  // The low eight bits of 0x1ff are 0xff, which sign-extends to -1. BI is the exception: 3 keeps
  // its low bit and gives 1, not -1.
  EXPECT_EQ(truncate_to_mode_width(0x1ff, QI), -1);
  EXPECT_EQ(truncate_to_mode_width(3, BI), 1);
  EXPECT_EQ(tree_code_for_rtx_code(UDIV), 147);
  EXPECT_EQ(tree_code_for_rtx_code(DIV), RDIV_EXPR);
}

TEST_F(StackHelpers, StackSizesAreRoundedToTheBoundary) {
  // The sizes below hold only for a 128-bit boundary, that is 16 bytes, so the test stops at once
  // if it differs. 17 rounds up to 32, while 32 is already a multiple and comes back as the same
  // rtx.
  ASSERT_EQ(preferred_stack_boundary, 128);
  rtx thirty_two = cint(32);
  EXPECT_EQ(text(align_stack_size(cint(17))), "32");
  EXPECT_EQ(align_stack_size(thirty_two), thirty_two);
}

TEST_F(StackHelpers, NoDynamicSpaceEmitsNothing) {
  // A zero size returns before the function is marked as calling alloca. That mark matters
  // elsewhere, as it also decides whether a pending stack adjustment may be dropped.
  EXPECT_EQ(allocate_dynamic_stack_space(const_int_0, nullptr, 8), virtual_stack_dynamic_reg);
  EXPECT_EQ(insns(), "");
  EXPECT_FALSE(current_function->has_alloca_call);
}

TEST_F(StackHelpers, ProbesAreStraightLineBelowTenPages) {
  enable({"movsi", "addsi3", "cmpsi", "bgtu"});
  probe_stack_range(4392, cint(40959));
  std::string straight = insns();
  EXPECT_FALSE(contains(straight, "NOTE_INSN_LOOP_BEG"));
  // Each probe prints as a store of zero ending in ") 0)", so counting that text counts probes.
  // The loop's comparison prints "r17:CC 0)" and does not match.
  EXPECT_EQ(count_of(straight, ") 0)"), 9) << straight;
  // The straight-line probes are removed first, or they would be counted again with the loop form.
  // 40960 is exactly ten times 4096, the first size that takes the loop.
  delete_insns_since(nullptr);
  probe_stack_range(4392, cint(40960));
  std::string loop = insns();
  EXPECT_TRUE(contains(loop, "note NOTE_INSN_LOOP_BEG")) << loop;
  EXPECT_TRUE(contains(loop, "(gtu r17:CC 0)")) << loop;
  EXPECT_EQ(count_of(loop, ") 0)"), 2) << loop;
}

TEST_F(StackHelpers, ValuesGoIntoRegistersWithEquivalences) {
  enable({"movsi"});
  rtx r = pseudo(SI);
  EXPECT_EQ(put_value_in_reg(SI, r), r);
  put_value_in_reg(SI, cint(42));
  // Only the constant produced an insn; r was already a register and came back unchanged. The
  // EQUAL note keeps the known value 42 attached to r59.
  EXPECT_EQ(insns(), "(set r59 42) {EQUAL 42}");
  diagnostics_to_stderr();
  EXPECT_DEATH(copy_to_mode_reg(SI, pseudo(HI)), "in copy_to_mode_reg, at explow.c:736");
}

TEST_F(StackHelpers, StackSavesOfNonLocalGotosLiveInTheFrame) {
  enable({"movsi"});
  rtx area = nullptr;
  // The area starts null and the save allocates it, so the save must come before any restore. A
  // nonlocal goto arrives from another function, where a pseudo's register could not be relied on,
  // hence the frame slot. The block save below is content with pseudo r58.
  emit_stack_save(SAVE_NONLOCAL, &area, nullptr);
  EXPECT_EQ(text(area), "(mem:SI (plus:SI r54 -4))");
  rtx block = nullptr;
  emit_stack_save(SAVE_BLOCK, &block, nullptr);
  restore_stack_level(SAVE_BLOCK, block, nullptr);
  EXPECT_EQ(insns(), "(set (mem:SI (plus:SI r54 -4)) r7)\n(set r58 r7)\n(set r7 r58)");
}

TEST_F(Moves, WordMovesClobberAWideRegisterFirst) {
  enable({"movsi"});
  rtx x = pseudo(DI), y = pseudo(DI);
  // With only movsi enabled the DI move is split into words at byte offsets 0 and 4. The clobber
  // first marks all of r58 as dead; without it, setting one subreg would look like a partial
  // update that keeps the old other half.
  emit_move_insn(x, y);
  EXPECT_EQ(insns(),
            "(clobber r58:DI)\n"
            "(set (subreg:SI r58:DI 0) (subreg:SI r59:DI 0))\n"
            "(set (subreg:SI r58:DI 4) (subreg:SI r59:DI 4))");
  // Not while reload runs.
  delete_insns_since(nullptr);
  reload_running = 1;
  emit_move_insn(x, y);
  reload_running = 0;
  EXPECT_FALSE(contains(insns(), "clobber"));
}

TEST_F(Moves, AConstantWithoutWordsMovesFromThePool) {
  enable({"movsi"});
  rtx dest = gen_rtx_MEM(DI, pseudo(SI));
  // A constant without a mode has no subword of its own.
  emit_move_insn(dest, gen_rtx_fmt_s(SYMBOL_REF, VOID, "far"));
  EXPECT_EQ(insns(),
            "(set (mem:SI r58) (mem:SI '*.LC0'))\n"
            "(set (mem:SI (plus:SI r58 4)) (mem:SI (const:SI (plus:SI '*.LC0' 4))))");
}

TEST_F(Moves, AByteComplexPushLowersTheStackByTwo) {
  enable({"movqi", "addsi3", "subsi3", "movsi"});
  rtx push = gen_rtx_MEM(CQI, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg));
  // A single QI push lowers the stack by 2, so pushing the parts one by one would use 4 bytes for
  // a 2-byte value. The stack is therefore lowered once by 2 and the parts, r58 and r59, are
  // stored at offsets 0 and 1.
  emit_move_insn(push, pseudo(CQI));
  EXPECT_EQ(insns(),
            "(set r7 (plus:SI r7 -2))\n"
            "(set (mem:QI (plus:SI r7 0)) r58:QI)\n"
            "(set (mem:QI (plus:SI r7 1)) r59:QI)");
}

TEST_F(Moves, AShortComplexGoesThroughMemoryIntoAHardRegister) {
  enable({"movsi", "movhi"});
  // Both 16-bit halves share one 32-bit hard register, so they are joined in memory and loaded
  // back as a single SI word.
  emit_move_insn(hard(CHI, 0), pseudo(CHI));
  EXPECT_STREQ(current_function->inline_veto, "function using short complex types cannot be inline");
  EXPECT_TRUE(contains(insns(), "(set (subreg:SI r0:CHI 0) (mem:SI")) << insns();
}

TEST_F(Moves, ForcedAddressesLoadConstantAddressesFirst) {
  enable({"movsi"});
  flag_force_addr = 1;
  cse_finished = 0;
  emit_move_insn(gen_rtx_MEM(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "g")), pseudo(SI));
  flag_force_addr = 0;
  EXPECT_EQ(insns(), "(set r59 'g') {EQUAL 'g'}\n(set (mem:SI r59) r58)");
}

TEST_F(Moves, ABlockMoveOrAMismatchedSourceIsAnInternalError) {
  enable({"movsi"});
  diagnostics_to_stderr();
  EXPECT_DEATH(emit_move_insn(pseudo(SI), pseudo(HI)), "in emit_move_insn, at expr.c:2720");
  // The modes agree here, so the first check passes, and the failure comes from the inner
  // function, which finds no HI move pattern.
  EXPECT_DEATH(emit_move_insn(pseudo(HI), pseudo(HI)), "in emit_move_insn_1, at expr.c:2906");
}

TEST_F(Moves, PushesOfScalarsAndWordsOfWiderValues) {
  enable({"movsi", "movqi"});
  emit_push_insn(pseudo(SI), SI, nullptr, nullptr, 32, 0, nullptr, 0, nullptr, cint(0), 0, nullptr);
  emit_push_insn(pseudo(QI), QI, nullptr, nullptr, 8, 0, nullptr, 0, nullptr, cint(0), 0, nullptr);
  EXPECT_EQ(insns(),
            "(set (mem:SI (pre_dec:SI r7)) r58)\n"
            "(set (mem:QI (pre_modify:SI r7 (plus:SI r7 -2))) r59:QI)");
  // The SI push accounts for 4 bytes and the QI push for 2, its rounded size rather than its mode
  // size of 1.
  EXPECT_EQ(current_expr_state()->stack_push_total, 6);
}

}  // namespace
