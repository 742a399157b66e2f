// The loop optimiser's positions over hand-built insn chains: how insns
// and notes are numbered, the order test that steps past notes and new
// insns, label searches by position, loop discovery's notes and exits,
// and where the emission helpers put insns.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opt/loop.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

class LoopDriver : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 4);
  }
  void TearDown() override {
    std::free(uid_to_luid);
    std::free(uid_to_loop);
    uid_to_luid = nullptr;
    uid_to_loop = nullptr;
    luid_map_size = 0;
    close_function();
    DriverState::TearDown();
  }
  // The position maps for the insns made so far, with `spare` uids more,
  // and the chain numbered.
  int number(int spare = 0) {
    luid_map_size = insn_uid_limit() + spare;
    uid_to_luid = static_cast<int *>(xcalloc(luid_map_size, sizeof(int)));
    uid_to_loop = static_cast<cfg_loop **>(xcalloc(luid_map_size, sizeof(cfg_loop *)));
    return number_insns_for_loop(chain_first_insn(), nullptr, 0);
  }
  rtx move(int to, int from) { return emit_insn(gen_rtx_fmt_ee(SET, VOID, r(to), r(from))); }
  rtx note(int kind) { return emit_note(nullptr, kind); }
};

TEST_F(LoopDriver, NotesShareTheLuidOfTheInsnBeforeButLineNotesAndLoopStartsTakeTheirOwn) {
  rtx a = move(0, 1);
  rtx deleted = note(NOTE_INSN_DELETED);
  rtx block = note(NOTE_INSN_BLOCK_BEG);
  rtx b = move(1, 2);
  rtx line = emit_note("t.c", 7);
  rtx c = move(2, 3);
  rtx begin = note(NOTE_INSN_LOOP_BEG);
  rtx d = move(3, 0);
  rtx end = note(NOTE_INSN_LOOP_END);
  EXPECT_EQ(number(), 7);
  struct {
    rtx insn;
    int luid;
  } cases[] = {{a, 1}, {deleted, 1}, {block, 1}, {b, 2}, {line, 3}, {c, 4}, {begin, 5}, {d, 6}, {end, 6}};
  for (auto &k : cases) EXPECT_EQ(insn_luid(k.insn), k.luid) << insn_uid(k.insn);
  // The insn before a loop lies below its start, the body above it.
  EXPECT_LT(insn_luid(c), insn_luid(begin));
  EXPECT_GT(insn_luid(d), insn_luid(begin));
  // Numbering a part of the chain starts after the given luid and stops
  // before `to`.
  EXPECT_EQ(number_insns_for_loop(b, begin, 10), 14);
  EXPECT_EQ(insn_luid(c), 13);
  EXPECT_EQ(insn_luid(begin), 5);
}

TEST_F(LoopDriver, InsnsMadeAfterNumberingHaveNoPosition) {
  rtx a = move(0, 1);
  rtx b = move(1, 2);
  number();
  rtx fresh_insn = emit_insn_after(gen_rtx_fmt_ee(SET, VOID, r(2), r(3)), a);
  EXPECT_TRUE(insn_has_luid(a));
  EXPECT_FALSE(insn_has_luid(fresh_insn));
  EXPECT_EQ(insn_loop(fresh_insn), nullptr);
  // Registers made during the pass have no life information.
  regs_before_loop = first_expansion_pseudo;
  EXPECT_EQ(reg_first_luid(reg_number(r(0))), 0);
  EXPECT_EQ(reg_last_luid(reg_number(r(0))), 0);
  (void)b;
}

TEST_F(LoopDriver, OrderStepsPastNotesAndNewInsns) {
  rtx a = move(0, 1);
  rtx n1 = note(NOTE_INSN_DELETED);
  rtx b = move(1, 2);
  rtx n2 = note(NOTE_INSN_LOOP_CONT);
  rtx c = move(2, 3);
  number();
  rtx fresh_insn = emit_insn_after(gen_rtx_fmt_ee(SET, VOID, r(3), r(0)), b);
  struct {
    rtx first, second;
    bool precedes;
  } cases[] = {
      {a, b, true},          {b, a, false},         {a, a, false},       {a, n1, true},
      {n1, a, false},        {n1, b, true},         {b, n2, true},       {n2, b, false},
      {fresh_insn, c, true}, {b, fresh_insn, true}, {c, fresh_insn, false}, {fresh_insn, b, false},
      {n2, c, true},
  };
  for (auto &k : cases)
    EXPECT_EQ(insn_precedes_in_loop(k.first, k.second), k.precedes)
        << insn_uid(k.first) << " before " << insn_uid(k.second);
}

TEST_F(LoopDriver, LabelsInRangeStopAtTheLuid) {
  rtx a = move(0, 1);
  rtx label = emit_label(new_code_label());
  rtx b = move(1, 2);
  number();
  EXPECT_FALSE(labels_in_range_p(a, insn_luid(a)));
  EXPECT_TRUE(labels_in_range_p(a, insn_luid(label)));
  EXPECT_FALSE(labels_in_range_p(b, insn_luid(b) + 5));
  // An insn made since has no position: it might be a label.
  emit_insn_after(gen_rtx_fmt_ee(SET, VOID, r(2), r(3)), a);
  EXPECT_TRUE(labels_in_range_p(a, insn_luid(a) + 1));
}

TEST_F(LoopDriver, DiscoveryNotesNestsAndExits) {
  // loop 0 { x; loop 1 { jump out of both } } label
  rtx start0 = note(NOTE_INSN_LOOP_BEG);
  move(0, 1);
  rtx start1 = note(NOTE_INSN_LOOP_BEG);
  rtx cont1 = note(NOTE_INSN_LOOP_CONT);
  rtx out = new_code_label();
  rtx ref = gen_rtx(LABEL_REF, VOID, out);
  rtx jump = emit_jump_insn(gen_rtx_fmt_ee(SET, VOID, pc_expr,
                                           gen_rtx(IF_THEN_ELSE, VOID,
                                                           gen_rtx_fmt_ee(EQ, VOID, r(0), const_int_0), ref, pc_expr)));
  jump_label(jump) = out;
  label_uses(out) = 1;
  rtx end1 = note(NOTE_INSN_LOOP_END);
  rtx end0 = note(NOTE_INSN_LOOP_END);
  emit_label(out);
  move(1, 2);

  luid_map_size = insn_uid_limit() + 64;
  uid_to_luid = static_cast<int *>(xcalloc(luid_map_size, sizeof(int)));
  uid_to_loop = static_cast<cfg_loop **>(xcalloc(luid_map_size, sizeof(cfg_loop *)));
  cfg_loop array[2] = {};
  cfg_loop_set loops{};
  loops.num = 2;
  loops.array = array;
  find_and_verify_loops(chain_first_insn(), &loops);

  EXPECT_EQ(array[0].start, start0);
  EXPECT_EQ(array[0].end, end0);
  EXPECT_EQ(array[0].outer, nullptr);
  EXPECT_EQ(array[1].start, start1);
  EXPECT_EQ(array[1].end, end1);
  EXPECT_EQ(array[1].outer, &array[0]);
  EXPECT_EQ(array[1].continue_note, cont1);
  // The begin note belongs to its own loop, the end note to the one around.
  EXPECT_EQ(insn_loop(start1), &array[1]);
  EXPECT_EQ(insn_loop(end1), &array[0]);
  EXPECT_EQ(insn_loop(out), nullptr);
  // The jump leaves both loops; only the inner one lists it.
  EXPECT_EQ(array[1].exit_count, 1);
  EXPECT_EQ(array[0].exit_count, 1);
  EXPECT_EQ(array[1].exit_labels, ref);
  EXPECT_EQ(loop_exit_label_next(ref), nullptr);
  EXPECT_TRUE(in_struct_flag(ref));
  EXPECT_EQ(array[0].exit_labels, nullptr);
  EXPECT_FALSE(array[0].invalid || array[1].invalid);
}

TEST_F(LoopDriver, EmissionAroundALoopAtTheEndOfTheFunction) {
  rtx before = move(0, 1);
  rtx start = note(NOTE_INSN_LOOP_BEG);
  rtx body = move(1, 2);
  rtx end = note(NOTE_INSN_LOOP_END);
  cfg_loop loop{};
  loop.start = start;
  loop.end = end;

  // The end note is the last insn: the sink is a new deleted note after it.
  rtx exit_insn = emit_at_loop_exit(&loop, gen_rtx_fmt_ee(SET, VOID, r(2), r(3)));
  ASSERT_NE(loop.sink, nullptr);
  EXPECT_EQ(code_of(loop.sink), NOTE);
  EXPECT_EQ(note_line(loop.sink), NOTE_INSN_DELETED);
  EXPECT_EQ(insn_prev(exit_insn), end);
  EXPECT_EQ(insn_next(exit_insn), loop.sink);

  // A sequence becomes its insns; the helper answers the first.
  push_insn_sequence();
  rtx s1 = emit_insn(gen_rtx_fmt_ee(SET, VOID, r(3), r(0)));
  rtx s2 = emit_insn(gen_rtx_fmt_ee(SET, VOID, r(3), r(1)));
  rtx sequence = pending_insns_as_sequence();
  pop_insn_sequence();
  EXPECT_EQ(emit_in_preheader(&loop, sequence), s1);
  EXPECT_EQ(insn_next(before), s1);
  EXPECT_EQ(insn_next(s1), s2);
  EXPECT_EQ(insn_next(s2), start);

  rtx after = loop_emit_after(&loop, body, gen_rtx_fmt_ee(SET, VOID, r(0), r(0)));
  EXPECT_EQ(insn_prev(after), body);
  // Before a null insn means in the pre-header.
  rtx pre = loop_emit_before(&loop, nullptr, gen_rtx_fmt_ee(SET, VOID, r(1), r(1)));
  EXPECT_EQ(insn_next(pre), start);
  // With exits, what must run after the loop goes before it.
  loop.exit_count = 1;
  rtx either = emit_after_or_before_loop(&loop, gen_rtx_fmt_ee(SET, VOID, r(2), r(2)));
  EXPECT_EQ(insn_next(either), start);
  loop.exit_count = 0;
  either = emit_after_or_before_loop(&loop, gen_rtx_fmt_ee(SET, VOID, r(2), r(1)));
  EXPECT_EQ(insn_next(either), loop.sink);
}

}  // namespace
