// The combiner's pass driver, undo buffer, recognition of combined
// patterns and combination attempts, over hand-built insn chains whose
// log links and notes come from life analysis.
#include <ctime>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/combine.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

class CombineAttempts : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    start({"-O2"});
  }
  void TearDown() override {
    close_function();
    DriverState::TearDown();
  }
  void start(std::vector<std::string> words) {
    fresh();
    open_function(std::move(words), 40);
  }
  // The flow graph, the register statistics, and the log links and death
  // notes given by hand (as life analysis would give them).
  void analyse() {
    rtx first = chain_first_insn();
    reg_scan_insns(first, register_count_now(), 0);
    build_cfg(first);
  }
  static void link(rtx insn, rtx setter) { insn_log_links(insn) = cached_insn_list_node(setter, insn_log_links(insn)); }
  static void dies(rtx insn, rtx reg) {
    insn_reg_notes(insn) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_DEAD), reg, insn_reg_notes(insn));
  }
  int run_combine() { return combine_pass(chain_first_insn(), register_count_now()); }
  // The function's counters as the statistics line prints them.
  std::string statistics() {
    return stream_text([](std::FILE *f) { print_combine_statistics(f); });
  }
  std::string chain_text() {
    std::string text;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
      text += stream_text([insn](std::FILE *f) { print_rtx_indented(f, insn, 0); });
    return text;
  }
};

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }
rtx clobber_flags() { return gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17)); }
rtx with_flags(rtx s) { return gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, s, clobber_flags())); }
rtx global_mem(const char *name) { return gen_rtx_MEM(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, name)); }

std::string flat(rtx x) {
  std::string text = stream_text([x](std::FILE *f) { print_rtx_indented(f, x, 0); });
  return std::regex_replace(std::regex_replace(text, std::regex("\\s+"), " "), std::regex("^ | $"), "");
}

std::string counts(int attempts, int substitutions, int new_space, int successes) {
  char text[200];
  std::snprintf(text, sizeof text,
                ";; Combiner statistics: %d attempts, %d substitutions (%d requiring new space),\n;; %d successes.\n\n",
                attempts, substitutions, new_space, successes);
  return text;
}

bool deleted_note_p(rtx insn) { return code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_DELETED; }

// Insns that read no register stored in the block have no log links:
// nothing is attempted and the pass asks for no jump clean-up.
TEST_F(CombineAttempts, ChainWithoutLinksMakesNoAttempts) {
  emit_insn(set(global_mem("a"), cint(1)));
  emit_insn(set(r(0), global_mem("b")));
  emit_insn(set(global_mem("c"), cint(2)));
  emit_insn(set(global_mem("d"), r(0)));
  analyse();
  std::string before = chain_text();
  EXPECT_EQ(run_combine(), 0);
  EXPECT_EQ(statistics(), counts(0, 0, 0, 0));
  EXPECT_EQ(chain_text(), before);
}

// A load feeding an addition becomes one insn in the addition's place;
// the load is a deleted note and the scan tries the new insn again.
TEST_F(CombineAttempts, LoadMergesIntoItsUser) {
  rtx load = emit_insn(set(r(0), global_mem("a")));
  rtx sum = emit_insn(with_flags(set(r(1), plus(r(0), cint(4)))));
  rtx store = emit_insn(set(global_mem("b"), r(1)));
  analyse();
  link(sum, load);
  dies(sum, r(0));
  link(store, sum);
  dies(store, r(1));
  EXPECT_EQ(run_combine(), 0);
  EXPECT_TRUE(deleted_note_p(load));
  EXPECT_EQ(flat(insn_pattern(sum)), flat(with_flags(set(r(1), plus(global_mem("a"), cint(4))))));
  EXPECT_GE(insn_icode(sum), 0);
  // The sum into the store is tried at once (and refused: memory to memory).
  std::string stats = statistics();
  EXPECT_NE(stats.find("1 successes"), std::string::npos) << stats;
}

// A combination that is not recognised leaves every insn as it was, down
// to the rtx of its pattern, and the statistics count the attempt only.
TEST_F(CombineAttempts, FailedAttemptLeavesChainAsItWas) {
  rtx quotient = emit_insn(gen_rtx_fmt_E(
      PARALLEL, VOID,
      make_rtvec_va(3, set(r(0), gen_rtx_fmt_ee(DIV, SI, r(1), r(2))),
                    set(r(3), gen_rtx_fmt_ee(MOD, SI, r(1), r(2))), clobber_flags())));
  rtx product = emit_insn(with_flags(set(r(4), gen_rtx_fmt_ee(MULT, SI, r(0), r(3)))));
  emit_insn(use(r(4)));
  analyse();
  link(product, quotient);
  dies(product, r(0));
  dies(product, r(3));
  rtx pattern = insn_pattern(product);
  rtx source = set_src(rtx_vec_elt(pattern, 0, 0));
  std::string before = chain_text();
  run_combine();
  EXPECT_EQ(chain_text(), before);
  EXPECT_EQ(insn_pattern(product), pattern);
  EXPECT_EQ(set_src(rtx_vec_elt(pattern, 0, 0)), source);
  EXPECT_EQ(rtx_op(source, 0), r(0));
  EXPECT_EQ(code_of(quotient), INSN);
  std::string stats = statistics();
  EXPECT_NE(stats.find(" 0 successes"), std::string::npos) << stats;
  EXPECT_EQ(stats.find(" 0 attempts"), std::string::npos) << stats;
}

// Two-insn special cases: a double-word constant whose word is then
// replaced becomes one constant store; a copy of a dying result of the
// PARALLEL right before it stores that result directly.
TEST_F(CombineAttempts, ConstantWordAndParallelSource) {
  rtx wide = gen_reg_rtx(DI);
  rtx whole = emit_insn(set(wide, cint(5)));
  rtx word = emit_insn(set(gen_rtx_SUBREG(SI, wide, 4), cint(7)));
  emit_insn(set(gen_rtx_MEM(DI, gen_rtx_fmt_s(SYMBOL_REF, SI, "w")), wide));
  rtx quotient = emit_insn(gen_rtx_fmt_E(
      PARALLEL, VOID,
      make_rtvec_va(3, set(r(0), gen_rtx_fmt_ee(DIV, SI, r(1), r(2))),
                    set(r(3), gen_rtx_fmt_ee(MOD, SI, r(1), r(2))), clobber_flags())));
  rtx copy = emit_insn(set(r(4), r(0)));
  emit_insn(set(global_mem("q"), r(4)));
  emit_insn(set(global_mem("m"), r(3)));
  analyse();
  link(word, whole);
  link(copy, quotient);
  dies(copy, r(0));
  run_combine();
  EXPECT_TRUE(deleted_note_p(whole));
  EXPECT_EQ(flat(insn_pattern(word)), flat(set(wide, immed_double_const(5, 7, DI))));
  EXPECT_TRUE(deleted_note_p(quotient));
  ASSERT_EQ(code_of(insn_pattern(copy)), PARALLEL);
  EXPECT_EQ(flat(rtx_vec_elt(insn_pattern(copy), 0, 0)), flat(set(r(4), gen_rtx_fmt_ee(DIV, SI, r(1), r(2)))));
}

// A read of the fed register in another mode (the flags set as CC, read
// as CCFPU) is not replaced by substitution: the store that feeds it must
// stay, so nothing is combined.
TEST_F(CombineAttempts, ReadInAnotherModeKeepsItsStore) {
  rtx status = emit_insn(set(r(0), global_mem("a")));
  rtx flags_set = emit_insn(set(gen_rtx_REG(CC, 17), gen_rtx_fmt_Ei(UNSPEC, CC, make_rtvec_va(1, r(0)), 10)));
  rtx truth = gen_reg_rtx(QI);
  rtx test = emit_insn(set(truth, gen_rtx_fmt_ee(GT, QI, gen_rtx_REG(CCFPU, 17), cint(0))));
  emit_insn(set(gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "b")), truth));
  analyse();
  link(flags_set, status);
  link(test, flags_set);
  dies(test, gen_rtx_REG(CCFPU, 17));
  std::string before = chain_text();
  run_combine();
  EXPECT_EQ(code_of(flags_set), INSN);
  EXPECT_EQ(chain_text(), before);
}

// A copy into the register it came from is a no-op move: recognised with
// the no-op code and deleted at the end of the pass.
TEST_F(CombineAttempts, CopyBackIsDeletedAsNoopMove) {
  // r1 comes from outside the block: nothing is known of its value.
  rtx copy = emit_insn(set(r(0), r(1)));
  rtx back = emit_insn(set(r(1), r(0)));
  emit_insn(set(global_mem("b"), r(1)));
  analyse();
  link(back, copy);
  dies(back, r(0));
  run_combine();
  EXPECT_TRUE(deleted_note_p(copy));
  EXPECT_TRUE(deleted_note_p(back));
}

// An indirect jump through a register loaded with a label becomes a
// direct jump: it gets a barrier (one, even when one follows already) and
// the pass asks for the jump clean-up.
TEST_F(CombineAttempts, JumpThatBecomesUnconditionalGetsBarrier) {
  for (bool barrier_follows : {false, true}) {
    SCOPED_TRACE(barrier_follows ? "barrier follows" : "no barrier");
    close_function();
    start({"-O2"});
    rtx label = new_code_label();
    emit_insn(set(global_mem("a"), cint(1)));
    emit_label(label);
    label_uses(label)++;
    emit_insn(set(global_mem("b"), cint(2)));
    rtx load = emit_insn(set(r(0), gen_rtx_fmt_u00(LABEL_REF, SI, label)));
    rtx jump = emit_jump_insn(set(pc_expr, r(0)));
    if (barrier_follows) emit_barrier();
    analyse();
    link(jump, load);
    dies(jump, r(0));
    EXPECT_EQ(run_combine(), 1);
    EXPECT_TRUE(is_unconditional_jump(jump));
    rtx next = insn_next(jump);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(code_of(next), BARRIER);
    EXPECT_TRUE(!insn_next(next) || code_of(insn_next(next)) != BARRIER);
  }
}

// Recognition of a combined pattern: the failure marker refuses, a
// superfluous CLOBBER is dropped (through the undo buffer), a no-op set
// gets the no-op code, and a pattern that needs a clobber of a register
// live at the insn is refused.
TEST_F(CombineAttempts, RecognitionOfCombinedPatterns) {
  rtx insn = emit_insn(set(r(0), cint(0)));
  emit_insn(use(r(0)));
  rtx notes = nullptr;

  rtx marked = gen_rtx_fmt_E(PARALLEL, VOID,
                             make_rtvec_va(2, set(r(0), r(1)), gen_rtx_fmt_e(CLOBBER, VOID, const_int_0)));
  EXPECT_EQ(recognize_combined(&marked, insn, &notes), -1);

  rtx copy = set(r(0), r(1));
  rtx extra = gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, copy, clobber_flags()));
  rtx slot = extra;
  EXPECT_GE(recognize_combined(&slot, insn, &notes), 0);
  EXPECT_EQ(slot, copy);
  EXPECT_EQ(rtx_vec_len(extra, 0), 1);
  revert_substitutions();
  EXPECT_EQ(rtx_vec_len(extra, 0), 2);

  // A self copy that no pattern takes is a no-op move.
  rtx same = set(gen_rtx_MEM(BLK, r(2)), gen_rtx_MEM(BLK, r(2)));
  EXPECT_EQ(recognize_combined(&same, insn, &notes), noop_move_icode);
  EXPECT_EQ(notes, nullptr);

  // The negation needs the flags clobbered, and the flags are live here.
  rtx negation = set(r(0), gen_rtx_fmt_e(NEG, SI, r(1)));
  EXPECT_EQ(recognize_combined(&negation, insn, &notes), -1);
  rtx with_clobber = with_flags(set(r(0), gen_rtx_fmt_e(NEG, SI, r(1))));
  EXPECT_GE(recognize_combined(&with_clobber, insn, &notes), 0);
  EXPECT_EQ(notes, nullptr);
}

// The undo buffer puts back rtx and integer slots newest first; accepted
// changes stay.
TEST_F(CombineAttempts, UndoBufferRevertsAndAccepts) {
  rtx pattern = set(r(0), plus(r(1), cint(4)));
  rtx sum = set_src(pattern);
  rtvec v = make_rtvec_va(2, r(0), r(1));
  do_SUBST(&rtx_op(sum, 0), r(2));
  do_SUBST(&rtx_op(sum, 0), r(3));
  record_int_change(&v->num_elem, 1);
  do_SUBST(&set_src(pattern), r(5));
  EXPECT_EQ(set_src(pattern), r(5));
  revert_substitutions();
  EXPECT_EQ(set_src(pattern), sum);
  EXPECT_EQ(rtx_op(sum, 0), r(1));
  EXPECT_EQ(rtvec_len(v), 2);
  do_SUBST(&rtx_op(sum, 0), r(2));
  accept_substitutions();
  revert_substitutions();
  EXPECT_EQ(rtx_op(sum, 0), r(2));
}

TEST_F(CombineAttempts, FeasibilityOfCopiesAndMultiplies) {
  rtx hard = gen_rtx_REG(SI, 0);
  rtx to_hard = emit_insn(set(hard, r(0)));
  rtx from_sp = emit_insn(set(r(1), stack_pointer_reg));
  rtx pseudo_copy = emit_insn(set(r(2), r(1)));
  EXPECT_TRUE(hard_reg_copy_p(to_hard));
  EXPECT_FALSE(hard_reg_copy_p(from_sp));  // the stack pointer is fixed
  EXPECT_FALSE(hard_reg_copy_p(pseudo_copy));
  EXPECT_TRUE(hard_reg_copy_p(emit_barrier()));

  struct {
    rtx x;
    bool expected;
  } cases[] = {
      {gen_rtx_fmt_ee(MULT, SI, r(0), cint(8)), false},
      {gen_rtx_fmt_ee(MULT, SI, r(0), cint(6)), true},
      {gen_rtx_fmt_ee(MULT, SI, r(0), r(1)), true},
      {plus(r(0), gen_rtx_fmt_ee(UDIV, SI, r(1), r(2))), true},
      {gen_rtx_fmt_e(NEG, SI, gen_rtx_fmt_ee(MOD, SI, r(1), r(2))), true},
      {plus(r(0), cint(3)), false},
      {global_mem("a"), false},
  };
  for (auto &c : cases) EXPECT_EQ(has_mult_or_div(c.x), c.expected) << flat(c.x);
}

// One insn read by 20,000 loads: every attempt on it must fail (its
// pattern is wider than any the recogniser knows), and they are counted
// without being made.  The counts are those of the attempts made on a
// narrower insn of the same shape.  The bounds are on processor time,
// which other work on the machine does not inflate.
TEST_F(CombineAttempts, ManyFeedersOfOneInsnStayLinear) {
  struct {
    int feeders;
    double seconds;
  } cases[] = {{20, 5.0}, {40, 5.0}, {20000, 20.0}};
  for (auto &c : cases) {
    SCOPED_TRACE(c.feeders);
    close_function();
    start({"-O2"});
    std::vector<rtx> uses, loads;
    for (int i = 0; i < c.feeders; i++) {
      rtx reg = gen_reg_rtx(SI);
      loads.push_back(emit_insn(set(reg, gen_rtx_MEM(SI, plus(gen_rtx_fmt_s(SYMBOL_REF, SI, "table"), cint(4 * i))))));
      uses.push_back(use(reg));
    }
    rtx user = emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_from_array(int(uses.size()), uses.data())));
    analyse();
    for (rtx load : loads) link(user, load);
    std::clock_t begin = std::clock();
    run_combine();
    double seconds = double(std::clock() - begin) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, c.seconds);
    long long n = c.feeders;
    std::string stats = statistics();
    std::string expected = ";; Combiner statistics: " + std::to_string(n + n * (n - 1) / 2) + " attempts, ";
    EXPECT_EQ(stats.substr(0, expected.size()), expected) << stats;
    EXPECT_NE(stats.find(" 0 successes"), std::string::npos) << stats;
    std::printf("%d feeders: %.3f s\n", c.feeders, seconds);
  }
}

}  // namespace
