// Local allocation over small blocks of hand-built insns: which pseudos
// become quantities, ties and suggestions from copies, registers across
// calls, a quantity whose block ends while it is live, and a chain of
// single-use copies substituted back to its start.
#include "regalloc/local-alloc.h"

#include "core/flags.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/recog.h"
#include "tests/unit/regalloc/regalloc_fixture.h"

namespace {

class LocalAllocation : public RegallocTest {
 protected:
  rtx load(rtx reg) { return emit_recognised(set(reg, frame_word())); }
  rtx store(rtx reg) { return emit_recognised(set(frame_word(), reg)); }
  rtx add(rtx dest, rtx a, rtx b) {
    return emit_recognised(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(dest, plus(a, b)), flags_clobber())));
  }
  rtx call() {
    rtx insn = emit_call_insn(
        gen_rtx_fmt_ee(CALL, VOID, mem(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0)));
    EXPECT_GE(recognize_insn_cached(insn), 0);
    return insn;
  }
};

int hard(rtx reg) { return pseudo_hard_reg[reg_number(reg)]; }

TEST_F(LocalAllocation, APseudoOfTwoBlocksIsLeftToGlobalAllocation) {
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  load(a);
  emit_label(new_code_label());
  add(b, a, a);
  store(b);
  prepare_allocation();
  local_register_alloc();
  EXPECT_EQ(hard(a), -1);
  EXPECT_EQ(hard(b), 0);
  EXPECT_EQ(stream_text([](FILE *f) { dump_local_allocation(f); }), ";; Register 59 in 0.\n");
}

// w takes eax first (it is referenced most); without a tie x is placed
// apart from y and can reuse eax after w, while the tie puts x in y's
// register.
TEST_F(LocalAllocation, AnOutputTiesToTheInputThatDiesWhenOptimising) {
  for (const char *level : {"-O0", "-O1"}) {
    start({level});
    rtx w = gen_reg_rtx(SI), x = gen_reg_rtx(SI), y = gen_reg_rtx(SI), z = gen_reg_rtx(SI);
    load(w);
    load(y);
    store(w);
    load(z);
    add(x, y, z);
    store(x);
    prepare_allocation();
    reg_info_of(reg_number(w))->ref_count = 64;
    local_register_alloc();
    EXPECT_EQ(hard(w), 0) << level;
    if (opt_level) {
      EXPECT_EQ(hard(x), hard(y)) << "one quantity";
    } else {
      EXPECT_EQ(hard(x), 0);
      EXPECT_NE(hard(y), 0);
    }
  }
}

TEST_F(LocalAllocation, AHardInputThatDiesIsOnlyASuggestion) {
  for (const char *level : {"-O0", "-O1"}) {
    start({level});
    rtx x = gen_reg_rtx(SI);
    load(hreg(SI, 2));
    add(x, hreg(SI, 2), frame_word());
    store(x);
    prepare_allocation();
    local_register_alloc();
    EXPECT_EQ(hard(x), opt_level ? 2 : 0) << level;
  }
}

// One call crossed, no call-saved register left: the quantity may take a
// call-clobbered register only when caller saves pay (4 x calls < refs).
// The general registers are likely spilled and never take such a value, so
// the value is a double for the 387 stack.
TEST_F(LocalAllocation, CallerSavesNeedMoreReferencesThanFourPerCall) {
  static const struct {
    bool caller_saves;
    int refs;
    int expected;
  } rows[] = {{true, 5, 8}, {true, 4, -1}, {false, 5, -1}};
  for (const auto &row : rows) {
    std::vector<std::string> words{"-ffixed-bx", "-ffixed-si", "-ffixed-di"};
    if (row.caller_saves) words.push_back("-fcaller-saves");
    start(words);
    rtx p = gen_reg_rtx(DF);
    emit_recognised(set(p, mem(DF, hard_frame_pointer_reg)));
    call();
    emit_recognised(set(mem(DF, hard_frame_pointer_reg), p));
    prepare_allocation();
    ASSERT_EQ(reg_info_of(reg_number(p))->calls_across, 1);
    reg_info_of(reg_number(p))->ref_count = row.refs;
    local_register_alloc();
    EXPECT_EQ(hard(p), row.expected) << row.caller_saves << " " << row.refs;
    EXPECT_EQ(caller_saves_needed, row.expected >= 0);
  }
}

// p's death note is gone, so its quantity is still live at the block's
// end: it keeps its register to the end and q must take another.
TEST_F(LocalAllocation, AQuantityLiveAtTheBlockEndKeepsItsRegisterToTheEnd) {
  rtx p = gen_reg_rtx(SI), q = gen_reg_rtx(SI);
  load(p);
  rtx use = store(p);
  load(q);
  store(q);
  prepare_allocation();
  rtx death = lookup_regno_note(use, REG_DEAD, reg_number(p));
  ASSERT_NE(death, nullptr);
  remove_note(use, death);
  local_register_alloc();
  EXPECT_GE(hard(p), 0);
  EXPECT_GE(hard(q), 0);
  EXPECT_NE(hard(p), hard(q));
}

// q copies p, the address of a frame slot, and is read once after a call
// in the next block.  The read takes p in q's place, and then the address
// in p's: p must not stay behind, living across the call and into the
// next block with the counts of its old life in the first block.
TEST_F(LocalAllocation, AChainOfSingleUseCopiesIsFollowedToItsStart) {
  start({"-O1"});
  rtx p = gen_reg_rtx(SI), q = gen_reg_rtx(SI), t = gen_reg_rtx(SI);
  rtx address = plus(frame_pointer_reg, cint(-8));
  emit_recognised(set(p, address));
  add_note(emit_recognised(set(q, p)), REG_EQUAL, plus(frame_pointer_reg, cint(-8)));
  call();
  emit_label(new_code_label());
  rtx use = emit_recognised(set(t, mem(SI, q)));
  store(t);
  prepare_allocation();
  ASSERT_EQ(insn_reg_notes(use) ? note_next(insn_reg_notes(use)) : nullptr, nullptr) << "q's death is the last note";
  local_register_alloc();
  EXPECT_EQ(flat(insn_pattern(use)), "(set (reg:SI 60) (mem:SI (plus:SI (reg/f:SI 20 frame) (const_int -8 [0xfffffff8])) [0 S4 A8]))");
}

}  // namespace
