// Deletion of insns and the jump pass's clean-ups: barriers, repeated line
// notes and the duplication of loop exit tests.
#include <cstdlib>
#include <map>
#include <vector>

#include "core/flags.h"
#include "core/varray.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "regalloc/regclass.h"
#include "rtl/cfgbuild.h"
#include "rtl/jump.h"
#include "tests/unit/rtl/rtl_test.h"

namespace {

using RtlDelete = RtlTest;

rtx label_ref(rtx label) { return gen_rtx_fmt_u00(LABEL_REF, VOID, label); }
rtx jump_to(rtx label) { return set(pc_expr, label_ref(label)); }
// Jumps to label if the condition holds. Otherwise the pc is set to itself, which means falling
// through to the next insn.
rtx branch(rtx_code code, rtx label) {
  rtx condition = gen_rtx_fmt_ee(code, VOID, reg(CC, 17), cint(0));
  return set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, condition, label_ref(label), pc_expr));
}
rtx move(int dest, int32_t value) { return set(reg(SI, dest), cint(value)); }
// Kinds of note are negative numbers and are passed where a line number would go, so no file name
// is needed.
rtx note(int kind) { return emit_note(nullptr, kind); }
rtx expr_list(rtx datum, rtx next = nullptr) { return gen_rtx_fmt_ee(EXPR_LIST, VOID, datum, next); }

// One word per member of the chain: i (insn), c (call), j (jump, with
// ">Ln" for its target), b (barrier), Ln (labels numbered in chain order),
// note kinds without their prefix and line notes as @line.
std::string shape(rtx first) {
  // Labels are numbered in a pass of their own, so that a forward jump can already name its
  // target. The numbers follow the present chain: once a label is deleted, the later ones move
  // down, and a label may be L2 before a deletion and L1 after it.
  std::map<rtx, int> numbers;
  for (rtx x = first; x; x = insn_next(x))
    if (code_of(x) == CODE_LABEL) numbers.emplace(x, int(numbers.size()) + 1);
  std::string s;
  for (rtx x = first; x; x = insn_next(x)) {
    if (!s.empty()) s += ' ';
    switch (code_of(x)) {
      case INSN:
        s += 'i';
        break;
      case CALL_INSN:
        s += 'c';
        break;
      case JUMP_INSN:
        s += 'j';
        // A question mark stands for a jump whose recorded target is no longer in the chain.
        if (jump_label(x)) s += ">L" + (numbers.count(jump_label(x)) ? std::to_string(numbers[jump_label(x)]) : "?");
        break;
      case BARRIER:
        s += 'b';
        break;
      case CODE_LABEL:
        s += "L" + std::to_string(numbers[x]);
        break;
      case NOTE:
        // Line numbers are zero or more and kinds of note are negative, so the sign tells the two
        // apart. Subtracting the bias turns a kind into an index into the name table.
        if (note_line(x) >= 0)
          s += "@" + std::to_string(note_line(x));
        else
          s += insn_note_names[note_line(x) - NOTE_INSN_BIAS] + 10;  // past "NOTE_INSN_"
        break;
      default:
        s += '?';
    }
  }
  return s;
}

std::string chain_shape() { return shape(chain_first_insn()); }

}  // namespace

TEST_F(RtlDelete, LabelsThatMustStayBecomeNotes) {
  rtx named = new_code_label(), preserved = new_code_label(), plain = new_code_label();
  // Two things keep a label as a note here: a user's name, and the in_struct flag set on the next
  // line. The plain label has neither and leaves the chain.
  label_name(named) = "user_label";
  set_in_struct_flag(preserved);
  emit_insn(move(60, 1));
  emit_label(named);
  emit_label(preserved);
  emit_label(plain);
  emit_insn(move(61, 2));
  // The number is read first, because the deletion turns this very node into a note, where the
  // number is reached through note_label_number.
  int number = label_number(named);

  // Deletion returns the insn that follows, even if the deleted label stays in the chain as a
  // note.
  EXPECT_EQ(delete_insn(named), preserved);
  EXPECT_EQ(code_of(named), NOTE);
  EXPECT_EQ(note_line(named), NOTE_INSN_DELETED_LABEL);
  EXPECT_STREQ(note_file(named), "user_label");
  EXPECT_EQ(note_label_number(named), number);
  EXPECT_NE(rtl_text(named).find("(\"user_label\") NOTE_INSN_DELETED_LABEL"), std::string::npos) << rtl_text(named);
  delete_insn(preserved);
  EXPECT_EQ(note_line(preserved), NOTE_INSN_DELETED_LABEL);
  EXPECT_EQ(note_file(preserved), nullptr);
  delete_insn(plain);
  EXPECT_TRUE(insn_deleted_p(plain));
  EXPECT_EQ(chain_shape(), "i DELETED_LABEL DELETED_LABEL i");
  EXPECT_DEATH(delete_insn(plain), "in delete_insn, at cfgrtl\\.c:141");

  // Labels the function or the block graph keeps, and the non-local goto
  // handlers.
  function_context function{};
  // These contexts live on the stack, so current_function must be cleared again before the test
  // ends. The same goes for label_value_list, which is global.
  expr_expansion_state expr{};
  function.expr_part = &expr;
  current_function = &function;
  rtx forced = emit_label(new_code_label()), valued = emit_label(new_code_label());
  rtx handler = emit_label(new_code_label());
  expr.forced_label_list = expr_list(forced);
  function.nested_goto_handler_labels = expr_list(handler);
  label_value_list = expr_list(valued);
  EXPECT_FALSE(label_can_be_deleted(forced));
  EXPECT_FALSE(label_can_be_deleted(valued));
  EXPECT_TRUE(label_can_be_deleted(handler));
  delete_insn(forced);
  delete_insn(valued);
  delete_insn(handler);
  EXPECT_EQ(code_of(forced), NOTE);
  EXPECT_EQ(code_of(valued), NOTE);
  // Deleting the handler also takes it off the list of handlers, which had no other entry and so
  // becomes empty.
  EXPECT_EQ(function.nested_goto_handler_labels, nullptr);
  label_value_list = nullptr;
  current_function = nullptr;
}

TEST_F(RtlDelete, DeletionTakesLabelUses) {
  rtx l1 = new_code_label(), l2 = new_code_label();
  rtx jump = emit_jump_insn(jump_to(l1));
  rtx load = emit_insn(set(reg(SI, 60), label_ref(l2)));
  // The table refers to both labels. With the jump to l1 and the load of l2, each label has two
  // uses, and deleting the table must take one from each.
  rtx table = emit_jump_insn(gen_rtx_fmt_E(ADDR_VEC, SI, make_rtvec_va(2, label_ref(l1), label_ref(l2))));
  emit_label(l1);
  emit_label(l2);
  // The use counts come from this scan of the chain, so it has to run after the last insn is
  // emitted and before the first deletion.
  rebuild_label_uses(chain_first_insn());
  ASSERT_EQ(label_uses(l1), 2);
  ASSERT_EQ(label_uses(l2), 2);
  delete_insn(jump);
  EXPECT_EQ(label_uses(l1), 1);
  delete_insn(load);
  EXPECT_EQ(label_uses(l2), 1);
  delete_insn(table);
  EXPECT_EQ(label_uses(l1), 0);
  EXPECT_EQ(label_uses(l2), 0);
}

// Deleting the only jump to a label deletes the label, and after a barrier
// the code that only that label reached.
TEST_F(RtlDelete, OnlyJumpCascades) {
  rtx x = new_code_label(), l = new_code_label(), m = new_code_label();
  emit_jump_insn(jump_to(x));
  emit_barrier();
  emit_label(l);
  note(NOTE_INSN_DELETED);
  emit_insn(move(60, 1));
  emit_insn(move(61, 2));
  emit_label(m);
  emit_insn(move(62, 3));
  rtx only = emit_jump_insn(jump_to(l));
  emit_barrier();
  emit_label(x);
  emit_jump_insn(jump_to(m));
  rebuild_label_uses(chain_first_insn());
  ASSERT_EQ(chain_shape(), "j>L3 b L1 DELETED i i L2 i j>L1 b L3 j>L2");

  // This jump is the only use of l, so l goes too, and with it the two moves that follow, as a
  // barrier in front of l means nothing falls into them. The deletion stops at m, which the last
  // jump still uses. The barrier after the deleted jump goes as well, so the code after m now
  // falls through to x. In the new shape m is L1 and x is L2.
  EXPECT_EQ(delete_insn_and_related(only), x);
  EXPECT_EQ(chain_shape(), "j>L2 b DELETED L1 i L2 j>L1");
  // A second call on the same insn must be harmless to callers that hold on to it, and again
  // returns the insn that follows.
  EXPECT_EQ(delete_insn_and_related(only), x) << "deleted already";
}

TEST_F(RtlDelete, JumpTableGoesWithItsLabel) {
  rtx table_label = new_code_label(), l1 = new_code_label(), l2 = new_code_label();
  rtx dispatch = emit_jump_insn(set(pc_expr, reg(SI, 60)));
  // The dispatch jumps through a register, so its pattern names no label. The REG_LABEL note ties
  // it to the table, and gives the table's label its single use.
  insn_reg_notes(dispatch) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LABEL), table_label, nullptr);
  emit_barrier();
  emit_label(table_label);
  emit_jump_insn(gen_rtx_fmt_E(ADDR_VEC, SI, make_rtvec_va(2, label_ref(l1), label_ref(l2))));
  emit_label(l1);
  emit_insn(move(61, 1));
  emit_label(l2);
  emit_insn(move(62, 2));
  emit_jump_insn(jump_to(l2));
  rebuild_label_uses(chain_first_insn());
  ASSERT_EQ(chain_shape(), "j>L1 b L1 j L2 i L3 i j>L3");
  ASSERT_EQ(label_uses(table_label), 1);

  // The count is cleared by hand because the dispatch, which holds that use, stays in the chain.
  label_uses(table_label) = 0;
  delete_insn_and_related(table_label);
  // The table goes with its label. That takes the last use from l1, so l1 and its move go too. The
  // label l2 had two uses, from the table and from the final jump, and stays with one. The
  // dispatch still records the deleted label, hence the question mark.
  EXPECT_EQ(chain_shape(), "j>L? b L1 i j>L1");
  EXPECT_EQ(label_uses(l2), 1);
}

TEST_F(RtlDelete, RangeKeepsScopeNotes) {
  rtx first = emit_insn(move(60, 1));
  note(NOTE_INSN_LOOP_BEG);
  emit_insn(move(61, 2));
  note(NOTE_INSN_BLOCK_BEG);
  note(NOTE_INSN_DELETED);
  emit_note("t.c", 7);
  note(NOTE_INSN_BASIC_BLOCK);
  rtx last = emit_insn(move(62, 3));
  emit_insn(move(63, 4));
  // Both ends are included. Loop, block and line notes survive, while insns, DELETED notes and
  // basic block notes go. The last insn in the expected shape is the move to 63, outside the
  // range.
  delete_insn_range(first, last);
  EXPECT_EQ(chain_shape(), "LOOP_BEG BLOCK_BEG @7 i");
}

TEST_F(RtlDelete, HoistingScopeNotes) {
  rtx a = emit_insn(move(60, 1));
  note(NOTE_INSN_BLOCK_BEG);
  emit_insn(move(61, 2));
  note(NOTE_INSN_LOOP_END);
  emit_note("t.c", 4);
  rtx c = emit_insn(move(62, 3));
  rtx first = a, last = c;
  // The block and loop notes move in front of the range and keep their order, so that the range
  // can be removed or moved without upsetting the nesting of scopes. The line note stays with the
  // insns it describes. False means that insns remain in the range.
  EXPECT_FALSE(hoist_scope_notes_out_of_range(&first, &last));
  EXPECT_EQ(chain_shape(), "BLOCK_BEG LOOP_END i i @4 i");
  EXPECT_EQ(first, a);
  EXPECT_EQ(last, c);

  // Replacing the emit state gives an empty chain, so the next expected shape starts afresh.
  free_emit_status(current_emit_status);
  init_emit_status();
  rtx leading = note(NOTE_INSN_LOOP_BEG);
  rtx only = emit_insn(move(60, 1));
  rtx trailing = note(NOTE_INSN_LOOP_VTOP);
  emit_insn(move(61, 2));
  first = leading;
  last = trailing;
  // Here both ends of the range are notes that get moved out. The ends must follow to the one insn
  // left between them, or the caller would go on to treat the hoisted notes as part of its range.
  EXPECT_FALSE(hoist_scope_notes_out_of_range(&first, &last));
  EXPECT_EQ(chain_shape(), "LOOP_BEG LOOP_VTOP i i");
  EXPECT_EQ(first, only);
  EXPECT_EQ(last, only);

  rtx n1 = note(NOTE_INSN_BLOCK_END), n2 = note(NOTE_INSN_LOOP_CONT);
  first = n1;
  last = n2;
  // With nothing but scope notes in the range there is no insn to move the ends to. The result is
  // true and both ends stay as they were.
  EXPECT_TRUE(hoist_scope_notes_out_of_range(&first, &last)) << "nothing else in the range";
  EXPECT_EQ(first, n1);
  EXPECT_EQ(last, n2);
}

TEST_F(RtlDelete, UnreachableCodeWarning) {
  struct {
    int flag;
    std::vector<int> lines;
    const char *expected;
  } cases[] = {
      {1, {5, 6}, "t.c:5: warning: will never be executed\n"},
      {1, {5, 5}, ""},
      {0, {5, 6}, ""},
  };
  for (auto &c : cases) {
    free_emit_status(current_emit_status);
    init_emit_status();
    warn_unreachable_code = c.flag;
    rtx first = nullptr;
    for (int line : c.lines) {
      force_next_line_note();
      rtx n = emit_note("t.c", line);
      if (!first) first = n;
      emit_insn(move(60, line));
    }
    emit_label(new_code_label());
    emit_note("t.c", 9);
    emit_insn(move(61, 0));
    testing::internal::CaptureStderr();
    warn_code_never_executed(first, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
  warn_unreachable_code = 0;
}

TEST_F(RtlDelete, BarriersAndLabels) {
  rtx j = emit_jump_insn(jump_to(new_code_label()));
  note(NOTE_INSN_DELETED);
  emit_barrier();
  emit_barrier();
  emit_insn(move(60, 1));
  emit_barrier();
  // The barrier moves up to stand directly after the jump, ahead of the note, and of the two in a
  // row one is dropped. The one after the plain insn stays.
  tidy_barriers();
  EXPECT_EQ(chain_shape(), "j b DELETED i b");

  rtx after = emit_insn(move(61, 2));
  // The new label starts with no uses, so a caller that makes a jump to it has to account for that
  // use.
  rtx fresh = label_after_insn_or_new(after);
  EXPECT_EQ(insn_next(after), fresh);
  EXPECT_EQ(label_uses(fresh), 0);
  note(NOTE_INSN_DELETED);
  // The first call makes a label and the second must find it again, although a barrier follows the
  // jump.
  EXPECT_EQ(label_after_insn_or_new(j), label_after_insn_or_new(j)) << "one new label after the jump";
  EXPECT_EQ(label_after_insn_or_new(after), fresh);
  // Just a barrier may be passed here, and an ordinary insn aborts.
  EXPECT_DEATH(delete_barrier(after), "in delete_barrier, at jump\\.c:1531");
}

TEST_F(RtlDelete, RepeatedLineNotes) {
  const char *file = "t.c";
  // The same text at another address. File names are compared as pointers, so a note with this
  // name counts as a change of file and is kept.
  char other[] = "t.c";
  rtx first = emit_note(file, 3);
  emit_insn(move(60, 1));
  // Emission could drop a repeated line by itself. Forcing the note leaves the repetition for the
  // purge to remove.
  force_next_line_note();
  emit_note(file, 3);  // repeated
  emit_insn(move(61, 2));
  note(NOTE_INSN_FUNCTION_BEG);
  force_next_line_note();
  emit_note(file, 3);  // kept: the function begins anew
  force_next_line_note();
  emit_note(other, 3);  // another file name
  force_next_line_note();
  emit_note(other, 4);
  purge_repeated_line_notes(first);
  EXPECT_EQ(chain_shape(), "@3 i i FUNCTION_BEG @3 @3 @4");
}

namespace {

// A loop as expansion lays it out: the loop-begin note, a jump to the exit
// test, the body, the exit test of `test_insns` insns (a pseudo that only
// the test uses, filler moves, a comparison and a conditional jump back to
// the top), the loop-end note and an insn after the loop.
class RtlLoopTest : public RtlTest {
 protected:
  rtx test_value = nullptr, test_set = nullptr, comparison = nullptr;
  // The register table holds pointers into this vector, so it must not be resized while the table
  // is in use.
  std::vector<reg_info_record> records;

  // test_insns counts the set of test_value, the comparison and the jump, so it must be at least
  // 3, and the rest is filler: 20 gives 17 filler insns. A call replaces the first filler insn and
  // therefore needs at least 4. Notes are not counted.
  void build(int test_insns, bool call = false, int extra_note = 0) {
    rtx counter = gen_reg_rtx(SI);
    test_value = gen_reg_rtx(SI);
    note(NOTE_INSN_LOOP_BEG);
    rtx top = new_code_label(), test = new_code_label();
    emit_jump_insn(jump_to(test));
    emit_barrier();
    emit_label(top);
    emit_insn(set(counter, plus(SI, counter, cint(1))));
    note(NOTE_INSN_LOOP_CONT);
    emit_label(test);
    emit_note("t.c", 12);
    test_set = emit_insn(set(test_value, plus(SI, counter, cint(-10))));
    if (extra_note) note(extra_note);
    for (int i = 0; i < test_insns - 3; i++) {
      if (call && i == 0)
        emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, mem(QI, reg(SI, 60)), cint(0)));
      else
        emit_insn(set(gen_reg_rtx(SI), counter));
    }
    comparison = emit_insn(set(reg(CC, 17), gen_rtx_fmt_ee(COMPARE, CC, test_value, cint(0))));
    emit_jump_insn(branch(LT, top));
    note(NOTE_INSN_LOOP_END);
    emit_insn(set(counter, cint(0)));
    rebuild_label_uses(chain_first_insn());

    // The register scan: the test's pseudo is first set and last used in
    // the test.
    int count = pseudo_reg_limit() + 8;
    // The count taken above leaves room for eight more registers, because copying the test creates
    // a new pseudo and its number must fit in the table.
    free_reg_info_table();
    reg_n_info = virtual_array_create(count, sizeof(reg_info_record *), "reg_n_info");
    records.assign(count, reg_info_record{});
    for (int r = 0; r < count; r++) virtual_array_at<reg_info_record *>(reg_n_info, r) = &records[r];
    // First set and last use both lie within the exit test. This tells the pass that the pseudo is
    // local to the test, so that the copy may use a fresh one.
    records[reg_number(test_value)].first_insn_uid = insn_uid(test_set);
    records[reg_number(test_value)].last_pattern_uid = insn_uid(comparison);
  }

  void TearDown() override {
    // The copy's scan has counted these records as the table's: the table
    // is dropped whole, so that the next growth starts from nothing.
    free_reg_info_table();
    // One of the tests raises this global, which would otherwise carry over into later tests.
    opt_level = 0;
    RtlTest::TearDown();
  }
};

}  // namespace

TEST_F(RtlLoopTest, ExitTestIsCopiedInFrontOfTheLoop) {
  build(3);
  ASSERT_EQ(chain_shape(), "LOOP_BEG j>L2 b L1 i LOOP_CONT L2 @12 i i j>L1 LOOP_END i");
  int old_limit = pseudo_reg_limit();
  // The copied test now runs once before the loop: it branches to a new label, L1, in front of the
  // loop, or else jumps to another, L3, behind it. The old entry jump is gone, and so is the label
  // of the test, which had no other use. LOOP_VTOP marks where the original test begins.
  duplicate_exit_tests_of_loops(chain_first_insn());
  EXPECT_EQ(chain_shape(),
            "@12 i i j>L1 j>L3 b L1 LOOP_BEG L2 i LOOP_CONT LOOP_VTOP @12 i i j>L2 LOOP_END L3 i");

  // The copy works on a pseudo of its own.
  EXPECT_TRUE(in_struct_flag(set_dest(insn_pattern(test_set))));
  rtx copy = insn_next(chain_first_insn());
  rtx renamed = set_dest(insn_pattern(copy));
  // New pseudos are numbered from the old limit upwards, so the first one made by the copy has
  // exactly that number.
  EXPECT_EQ(reg_number(renamed), old_limit);
  rtx copied_comparison = insn_next(copy);
  EXPECT_EQ(rtx_op(set_src(insn_pattern(copied_comparison)), 0), renamed);
  EXPECT_EQ(rtx_op(set_src(insn_pattern(comparison)), 0), test_value) << "the loop keeps its own";
}

TEST_F(RtlLoopTest, TwentyInsnsAreCopied) {
  // Twenty insns is the largest exit test that is still copied; the next test has one more and
  // leaves the chain as it was.
  build(20);
  duplicate_exit_tests_of_loops(chain_first_insn());
  EXPECT_NE(chain_shape().find("LOOP_VTOP"), std::string::npos);
}

TEST_F(RtlLoopTest, TwentyOneInsnsAreNot) {
  build(21);
  std::string before = chain_shape();
  duplicate_exit_tests_of_loops(chain_first_insn());
  EXPECT_EQ(chain_shape(), before);
}

TEST_F(RtlLoopTest, CallInTheTest) {
  // Four insns are well within the size limit, so it is the call alone that prevents the copy.
  build(4, true);
  std::string before = chain_shape();
  duplicate_exit_tests_of_loops(chain_first_insn());
  EXPECT_EQ(chain_shape(), before);
}

TEST_F(RtlLoopTest, BlockNotesWhenOptimisingLess) {
  // The block note lies inside the exit test. At level 1 that is enough to refuse the copy, while
  // at level 2 the same test is copied.
  build(3, false, NOTE_INSN_BLOCK_BEG);
  opt_level = 1;
  std::string before = chain_shape();
  // A refusal must leave the chain untouched, which also lets the same loop be tried again at the
  // higher level.
  EXPECT_FALSE(duplicate_loop_exit_test(chain_first_insn()));
  EXPECT_EQ(chain_shape(), before);
  opt_level = 2;
  EXPECT_TRUE(duplicate_loop_exit_test(chain_first_insn()));
}
