// Loop-invariant code motion's tables over hand-built loops: the register
// table and its reuse between loops, the invariance tests, consecutive
// sets, the survey of a loop and its mem table, and the libcall benefit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "expand/function.h"
#include "opt/loop.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }
rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
rtx global_mem(const char *name) { return gen_rtx_MEM(SI, sym(name)); }
rtx call_pattern(const char *name) {
  return gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, sym(name)), cint(0));
}

class LoopMotion : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    start({"-O2"});
  }
  void TearDown() override {
    finish_loop();
    close_function();
    DriverState::TearDown();
  }
  void start(std::vector<std::string> words) {
    fresh();
    open_function(std::move(words), 40);
  }
  // Opens a loop: its begin note and the label its body starts at.
  void open_loop() {
    loops.push_back(new cfg_loop{});
    infos.push_back(new loop_info_record{});
    loop()->info = infos.back();
    loop()->start = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
    label = emit_label(new_code_label());
  }
  // Closes it with a jump back to its label and the end note, then numbers
  // the insns and scans the registers as the driver would.
  void close_loop() {
    rtx jump = emit_jump_insn(gen_jump(label));
    jump_label(jump) = label;
    label_uses(label)++;
    emit_barrier();
    loop()->end = emit_note(nullptr, NOTE_INSN_LOOP_END);
    loop()->scan_start = label;
    number();
  }
  void number() {
    luids.assign(size_t(insn_uid_limit()) + 1, 0);
    int luid = 0;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) luids[size_t(insn_uid(insn))] = ++luid;
    uid_to_luid = luids.data();
    luid_map_size = insn_uid_limit();
    regs_before_loop = regs_scanned_limit = register_count_now();
    reg_scan_insns(chain_first_insn(), register_count_now(), 0);
  }
  void finish_loop() {
    for (size_t i = 0; i < loops.size(); i++) {
      std::free(infos[i]->mem_table);
      delete infos[i];
      delete loops[i];
    }
    loops.clear();
    infos.clear();
    uid_to_luid = nullptr;
    luid_map_size = 0;
  }
  cfg_loop *loop() { return loops.back(); }
  loop_register_entry &entry(rtx reg) { return loop_reg(loop(), reg_number(reg)); }

  std::vector<cfg_loop *> loops;
  std::vector<loop_info_record *> infos;
  std::vector<int> luids;
  rtx label = nullptr;
};

// Set counts, single users, and the registers that must stay: set in two
// blocks, set twice in one block with a use between, clobbered.
TEST_F(LoopMotion, RegisterTableCountsSetsAndUsers) {
  open_loop();
  emit_insn(set(r(0), cint(1)));          // once
  emit_insn(set(r(1), plus(r(0), r(2))));  // r0 and r2 used once here
  emit_insn(set(r(3), r(2)));             // r2 used again
  emit_insn(set(r(4), cint(2)));
  emit_insn(use(r(4)));
  emit_insn(set(r(4), cint(3)));          // set again after a use: stays
  emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, r(5)));
  emit_insn(set(r(6), cint(4)));
  emit_label(new_code_label());
  emit_insn(set(r(6), cint(5)));          // set in a second block: stays
  close_loop();
  scan_loop_registers(loop(), 16);

  EXPECT_EQ(entry(r(0)).set_in_loop, 1);
  EXPECT_EQ(entry(r(0)).times_set, 1);
  EXPECT_FALSE(entry(r(0)).not_optimisable);
  EXPECT_NE(loop_reg_single_user(loop(), reg_number(r(0))), nullptr);
  EXPECT_NE(loop_reg_single_user(loop(), reg_number(r(0))), const_int_0);
  EXPECT_EQ(loop_reg_single_user(loop(), reg_number(r(2))), const_int_0);
  EXPECT_EQ(loop_reg_single_user(loop(), reg_number(r(7))), nullptr);
  EXPECT_EQ(entry(r(4)).set_in_loop, 2);
  EXPECT_TRUE(entry(r(4)).not_optimisable);
  EXPECT_TRUE(entry(r(5)).not_optimisable);
  EXPECT_EQ(entry(r(6)).set_in_loop, 2);
  EXPECT_TRUE(entry(r(6)).not_optimisable);
  // Beyond the table: several users, never invariant.
  EXPECT_EQ(loop_reg_single_user(loop(), 100000), const_int_0);
  EXPECT_EQ(is_loop_invariant(loop(), gen_raw_REG(SI, register_count_now() + 5)), 0);
}

// A register set 130 times saturates at 127, and its consecutive sets are
// never taken as invariant, however invariant each one is.
TEST_F(LoopMotion, SaturatedSetCountIsNeverConsecutivelyInvariant) {
  open_loop();
  rtx first = nullptr;
  for (int i = 0; i < 130; i++) {
    rtx insn = emit_insn(set(r(0), cint(i)));
    if (!first) first = insn;
  }
  emit_insn(use(r(0)));
  close_loop();
  scan_loop_registers(loop(), 16);
  EXPECT_EQ(entry(r(0)).set_in_loop, 127);
  EXPECT_EQ(consecutive_sets_invariant(loop(), r(0), 127, first), 0);
  EXPECT_EQ(consecutive_sets_invariant(loop(), r(0), 3, first), 1);
}

// Consecutive sets: invariant ones in a row, one through an invariant
// register of a movable (answer 2), an insn between them, and a group
// that would run past the end of the loop.
TEST_F(LoopMotion, ConsecutiveSets) {
  open_loop();
  rtx a = emit_insn(set(r(0), cint(1)));
  emit_insn(set(r(0), plus(r(0), r(1))));  // r0 is the register being tested
  rtx b = emit_insn(set(r(2), cint(1)));
  emit_insn(set(r(3), cint(7)));
  emit_insn(set(r(2), cint(2)));
  rtx c = emit_insn(set(r(4), cint(1)));
  emit_insn(set(r(4), r(5)));
  rtx d = emit_insn(set(r(6), cint(1)));
  close_loop();
  // r6 is set again just after the loop: that set is not the loop's.
  emit_insn(set(r(6), cint(2)));
  number();
  scan_loop_registers(loop(), 16);

  EXPECT_EQ(consecutive_sets_invariant(loop(), r(0), 2, a), 1);
  EXPECT_EQ(entry(r(0)).set_in_loop, 2);  // put back
  EXPECT_EQ(consecutive_sets_invariant(loop(), r(2), 2, b), 0);
  entry(r(5)).set_in_loop = -1;           // set by a movable
  EXPECT_EQ(consecutive_sets_invariant(loop(), r(4), 2, c), 2);
  EXPECT_EQ(consecutive_sets_invariant(loop(), r(6), 2, d), 0);
}

// The invariance of each kind of operand.
TEST_F(LoopMotion, Invariance) {
  open_loop();
  emit_insn(set(r(0), cint(1)));
  emit_insn(set(global_mem("stored"), r(0)));
  close_loop();
  survey_loop_body(loop());
  scan_loop_registers(loop(), 16);
  entry(r(2)).set_in_loop = -1;

  struct {
    rtx x;
    int expected;
  } cases[] = {
      {cint(5), 1},
      {sym("s"), 1},
      {r(1), 1},
      {r(0), 0},
      {r(2), 2},
      {plus(r(1), r(2)), 2},
      {plus(r(1), r(0)), 0},
      {gen_rtx_fmt_ee(LABEL_REF, SI, label, nullptr), 1},
      {frame_pointer_reg, 1},
      {pc_expr, 0},
      {gen_rtx_fmt_Ei(UNSPEC_VOLATILE, SI, make_rtvec_va(1, r(1)), 0), 0},
      {global_mem("stored"), 0},
  };
  for (auto &c : cases) EXPECT_EQ(is_loop_invariant(loop(), c.x), c.expected) << reg_note_names[0];
  rtx vol = global_mem("v");
  set_volatile_flag(vol);
  EXPECT_EQ(is_loop_invariant(loop(), vol), 0);
  // A register address varying: one variant read; a fixed one: none.
  EXPECT_EQ(count_variant_mem_reads(loop(), plus(gen_rtx_MEM(SI, r(0)), gen_rtx_MEM(SI, r(1)))), 1);
}

TEST_F(LoopMotion, LabelsVaryWhenUnrolling) {
  flag_unroll_loops = 1;
  open_loop();
  close_loop();
  scan_loop_registers(loop(), 16);
  EXPECT_EQ(is_loop_invariant(loop(), gen_rtx_fmt_ee(LABEL_REF, SI, label, nullptr)), 0);
}

// A loop with a call: memory is all written, call-clobbered registers
// vary, and no mem table is built.
TEST_F(LoopMotion, SurveyOfALoopWithACall) {
  open_loop();
  emit_insn(set(r(0), global_mem("a")));
  emit_call_insn(call_pattern("f"));
  close_loop();
  survey_loop_body(loop());
  scan_loop_registers(loop(), 16);
  loop_info_record *info = loop()->info;
  EXPECT_TRUE(info->call_present);
  EXPECT_TRUE(info->nonconst_call_present);
  EXPECT_TRUE(info->unknown_memory_written);
  EXPECT_EQ(info->mem_count, 0);
  EXPECT_EQ(is_loop_invariant(loop(), global_mem("a")), 0);
  EXPECT_EQ(is_loop_invariant(loop(), gen_rtx_REG(SI, 0)), 0);  // eax
  EXPECT_EQ(entry(gen_rtx_REG(SI, 1)).set_in_loop, 1);           // edx
  EXPECT_TRUE(entry(gen_rtx_REG(SI, 1)).not_optimisable);
  EXPECT_EQ(loop()->inner_loop_count, 1);
}

// Without calls: one mem table entry per distinct MEM, stores counted and
// recorded, and a jump out of the loop elsewhere than its exit.
TEST_F(LoopMotion, SurveyMemTableAndExits) {
  open_loop();
  emit_insn(set(r(0), global_mem("a")));
  emit_insn(set(r(1), global_mem("a")));
  emit_insn(set(global_mem("b"), r(1)));
  emit_insn(set(r(2), gen_rtx_MEM(SI, plus(r(3), cint(4)))));
  close_loop();
  rtx after = emit_insn(use(r(0)));
  emit_label(new_code_label());
  number();
  survey_loop_body(loop());
  loop_info_record *info = loop()->info;
  EXPECT_FALSE(info->call_present);
  EXPECT_FALSE(info->several_exit_targets);
  EXPECT_EQ(info->mem_count, 3);
  EXPECT_EQ(info->mem_store_count, 1);
  ASSERT_NE(info->stored_mems, nullptr);
  EXPECT_EQ(note_next(info->stored_mems), nullptr);
  for (int i = 0; i < info->mem_count; i++) EXPECT_TRUE(info->mem_table[i].hoistable);
  (void)after;
}

TEST_F(LoopMotion, SurveyJumpOutOfTheLoop) {
  rtx outside = new_code_label();
  open_loop();
  emit_insn(set(r(0), cint(1)));
  rtx cond = gen_rtx_fmt_ee(NE, VOID, gen_rtx_REG(CCZ, 17), cint(0));
  rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond,
                                                         gen_rtx_fmt_ee(LABEL_REF, VOID, outside, nullptr),
                                                         pc_expr)));
  jump_label(jump) = outside;
  close_loop();
  emit_insn(use(r(0)));
  emit_label(outside);
  emit_insn(use(r(0)));
  number();
  survey_loop_body(loop());
  EXPECT_TRUE(loop()->info->several_exit_targets);
  EXPECT_EQ(loop()->info->mem_count, 0);
}

// Two loops one after the other share the table's array: the second sees
// nothing of the first's registers.
TEST_F(LoopMotion, TableReusedBetweenLoops) {
  open_loop();
  emit_insn(set(r(0), cint(1)));
  emit_insn(set(r(0), cint(2)));
  emit_insn(use(r(0)));
  close_loop();
  cfg_loop *first = loop();
  scan_loop_registers(first, 16);
  EXPECT_EQ(entry(r(0)).set_in_loop, 2);
  entry(r(1)).set_in_loop = -1;
  open_loop();
  emit_insn(set(r(1), r(0)));
  close_loop();
  scan_loop_registers(loop(), 16);
  EXPECT_EQ(entry(r(0)).set_in_loop, 0);
  EXPECT_EQ(entry(r(0)).times_set, 0);
  EXPECT_EQ(entry(r(1)).set_in_loop, 1);
  EXPECT_EQ(entry(r(1)).times_set, 1);
  (void)first;
}

// 10 per call and 1 per other insn that is not a USE or CLOBBER, before
// the block's last insn.
TEST_F(LoopMotion, LibcallBenefit) {
  rtx head = emit_insn(set(r(0), cint(1)));
  emit_insn(use(r(0)));
  emit_call_insn(call_pattern("__divdi3"));
  emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, r(1)));
  emit_insn(set(r(2), r(0)));
  rtx last = emit_insn(set(r(3), r(2)));
  insn_reg_notes(last) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_RETVAL), head, nullptr);
  insn_reg_notes(head) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LIBCALL), last, nullptr);
  EXPECT_EQ(libcall_benefit(last), 12);
}

// The whole pass over a hand-built loop with a call: a copy of an
// invariant register used once, by a store after the call, is not
// hoisted but substituted into the store and deleted.  Without the call,
// the copy is a movable and moves before the loop.
class LoopMotionPass : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 8);
  }
  void TearDown() override {
    close_function();
    DriverState::TearDown();
  }
  // LOOP_BEG; L: r0 = r1; [call]; a = r0; r2 = r2 + 1 (with flags);
  // if (r2 != 0) goto L; LOOP_END; use r1, r2.
  void build(bool with_call) {
    emit_insn(set(r(1), global_mem("in")));
    emit_insn(set(r(2), cint(0)));
    emit_note(nullptr, NOTE_INSN_LOOP_BEG);
    rtx top = emit_label(new_code_label());
    copy = emit_insn(set(r(0), r(1)));
    if (with_call) emit_call_insn(call_pattern("f"));
    store = emit_insn(set(global_mem("a"), r(0)));
    emit_insn(gen_rtx_fmt_E(PARALLEL, VOID,
                            make_rtvec_va(2, set(r(2), plus(r(2), cint(1))),
                                          gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17)))));
    emit_insn(set(gen_rtx_REG(CCZ, 17), gen_rtx_fmt_ee(COMPARE, CCZ, r(2), cint(0))));
    rtx cond = gen_rtx_fmt_ee(NE, VOID, gen_rtx_REG(CCZ, 17), cint(0));
    rtx jump = emit_jump_insn(
        set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, gen_rtx_fmt_ee(LABEL_REF, VOID, top, nullptr), pc_expr)));
    jump_label(jump) = top;
    label_uses(top)++;
    emit_note(nullptr, NOTE_INSN_LOOP_END);
    emit_insn(use(r(1)));
    emit_insn(use(r(2)));
  }
  std::string run() {
    std::string text = stream_text([](std::FILE *f) { loop_optimize(chain_first_insn(), f, LOOP_MAIN_RUN); });
    return text;
  }
  rtx copy = nullptr, store = nullptr;
};

TEST_F(LoopMotionPass, SingleUseInALoopWithACallIsSubstituted) {
  build(true);
  std::string dump = run();
  EXPECT_NE(dump.find("real insns."), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Insn "), std::string::npos) << dump;
  EXPECT_TRUE(insn_deleted_p(copy));
  EXPECT_EQ(set_src(insn_single_set(store)), r(1));
}

TEST_F(LoopMotionPass, InvariantCopyMovesBeforeTheLoop) {
  build(false);
  std::string dump = run();
  EXPECT_NE(dump.find("Insn " + std::to_string(insn_uid(copy)) + ": regno " + std::to_string(reg_number(r(0)))),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find(" moved to "), std::string::npos) << dump;
  EXPECT_TRUE(insn_deleted_p(copy));
  EXPECT_EQ(set_src(insn_single_set(store)), r(0));
  // The new copy lies before the loop's start note.
  bool before = false;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    if (code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_LOOP_BEG) break;
    rtx s1 = insn_p(insn) ? insn_single_set(insn) : nullptr;
    if (s1 && set_dest(s1) == r(0) && set_src(s1) == r(1)) before = true;
  }
  EXPECT_TRUE(before);
}

// A loop entered at its bottom (its first insn jumps to the exit test) is
// scanned from the test: the body may be skipped, so a division stays
// while a copy whose register lives in its block moves.
TEST_F(LoopMotionPass, LoopEnteredAtTheBottom) {
  emit_insn(set(r(1), global_mem("in")));
  emit_insn(set(r(4), global_mem("divisor")));
  emit_insn(set(r(2), cint(0)));
  emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  rtx test = new_code_label();
  rtx entry = emit_jump_insn(gen_jump(test));
  jump_label(entry) = test;
  label_uses(test)++;
  emit_barrier();
  rtx top = emit_label(new_code_label());
  copy = emit_insn(set(r(0), r(1)));
  store = emit_insn(set(global_mem("a"), r(0)));
  rtx divide = emit_insn(gen_rtx_fmt_E(
      PARALLEL, VOID,
      make_rtvec_va(2, set(r(3), gen_rtx_fmt_ee(DIV, SI, r(1), r(4))), gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17)))));
  emit_insn(set(global_mem("b"), r(3)));
  emit_label(test);
  emit_insn(gen_rtx_fmt_E(PARALLEL, VOID,
                          make_rtvec_va(2, set(r(2), plus(r(2), cint(1))),
                                        gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17)))));
  emit_insn(set(gen_rtx_REG(CCZ, 17), gen_rtx_fmt_ee(COMPARE, CCZ, r(2), cint(0))));
  rtx cond = gen_rtx_fmt_ee(NE, VOID, gen_rtx_REG(CCZ, 17), cint(0));
  rtx jump = emit_jump_insn(
      set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, gen_rtx_fmt_ee(LABEL_REF, VOID, top, nullptr), pc_expr)));
  jump_label(jump) = top;
  label_uses(top)++;
  emit_note(nullptr, NOTE_INSN_LOOP_END);
  emit_insn(use(r(1)));
  emit_insn(use(r(2)));
  std::string dump = run();
  EXPECT_NE(dump.find("Insn " + std::to_string(insn_uid(copy)) + ": "), std::string::npos) << dump;
  EXPECT_NE(dump.find(" moved to "), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Insn " + std::to_string(insn_uid(divide)) + ": "), std::string::npos) << dump;
  EXPECT_FALSE(insn_deleted_p(divide));
}

}  // namespace
