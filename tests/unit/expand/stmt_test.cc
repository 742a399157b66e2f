// The statement expanders' nesting records, the unused-value test,
// cleanups protected by exception regions and the checked case labels.
#include "expand/stmt.h"

#include "c-family/c-convert.h"
#include "core/flags.h"
#include "expand/except.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/fold-const.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

class Constructs : public ExpandTest {
 protected:
  void SetUp() override {
    ExpandTest::SetUp();
    init_stmt_obstack_once();
  }
};
using UnusedValue = ExpandTest;

TEST_F(Constructs, EndingALoopPopsTheConstructsOpenInsideIt) {
  begin_loop(1);
  begin_conditional(make_int_cst(0, 0), 1);
  begin_loop(0);
  EXPECT_TRUE(in_control_construct_p());
  expand_end_loop();  // the inner loop
  EXPECT_FALSE(no_loop_open_p());
  expand_end_loop();  // the outer one, with the conditional still open
  EXPECT_TRUE(no_loop_open_p());
  EXPECT_FALSE(in_control_construct_p());
  EXPECT_EQ(exit_innermost_construct(), 0);
}

// A save_expr is judged by the expression it saves; its operand 1 (the
// function it belongs to) is never looked at, and a null operand ends the
// walk.
TEST_F(UnusedValue, SaveExprIsJudgedByTheSavedExpression) {
  warn_unused_value_flag = 1;
  record_stmt_file_and_line("t.c", 7);
  tree fn = build_decl_node(FUNCTION_DECL, identifier_from_string("f"), function_type_returning(std_int_type, nullptr));
  tree var = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
  tree sum = build(PLUS_EXPR, std_int_type, var, make_int_cst(1, 0));
  tree store = build(MODIFY_EXPR, std_int_type, var, make_int_cst(1, 0));
  store->side_effects_flag = 1;
  struct {
    tree saved;
    int warns;
  } cases[] = {{sum, 1}, {store, 0}, {nullptr, 0}};
  for (auto c : cases) {
    tree node = build(SAVE_EXPR, std_int_type, c.saved, fn, nullptr);
    node->side_effects_flag = 1;
    EXPECT_EQ(warn_unused_value(node), c.warns) << (c.saved ? int(c.saved->code) : -1);
  }
  EXPECT_EQ(messages(), "t.c:7: warning: value computed is not used\n");
}

// Cleanups of blocks with exceptions used for cleanups: each cleanup's
// region opens where it is registered and closes, as a cleanup region
// whose handler runs the cleanup and resumes, where the block ends.
class EhCleanups : public Constructs {
 protected:
  void SetUp() override {
    Constructs::SetUp();
    flag_exceptions = 1;
    eh_for_cleanups = 1;
    enable({"movsi"});
    diagnostics_to_stderr();
  }
  void TearDown() override {
    eh_for_cleanups = 0;
    flag_exceptions = 0;
    Constructs::TearDown();
  }
  // A cleanup that stores 7 into a variable held in a register.
  static tree cleanup_of(tree *var) {
    *var = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
    decl_rtl(*var) = pseudo(SI);
    (*var)->used_flag = 1;
    tree store = build(MODIFY_EXPR, std_int_type, *var, make_int_cst(7, 0));
    store->side_effects_flag = 1;
    return store;
  }
  static eh_region_record *outermost() { return current_function->eh_part->outermost_regions; }
};

TEST_F(EhCleanups, ABlockCleanupRunsInItsHandlerAndOnTheNormalPath) {
  expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
  tree var;
  ASSERT_EQ(register_decl_cleanup(nullptr, cleanup_of(&var)), 1);
  EXPECT_EQ(innermost_block_cleanups()->addressable_flag, 0);
  emit_move_insn(pseudo(SI), cint(1));  // the protected body
  close_binding_contour(nullptr, 0, 0);
  eh_region_record *r = outermost();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->region_kind, ERK_CLEANUP);
  EXPECT_EQ(r->next_sibling, nullptr);
  // The jump around the handler goes to the label made after it.
  std::string handler = text(r->handler_label);
  std::string around = "L" + std::to_string(label_number(r->handler_label) + 1);
  EXPECT_EQ(insns(),
            "note NOTE_INSN_DELETED\n"
            "note NOTE_INSN_DELETED\n"
            "note NOTE_INSN_EH_REGION_BEG\n"
            "note NOTE_INSN_DELETED\n"
            "(set r59 1)\n"
            "note NOTE_INSN_EH_REGION_END\n"
            "jump (set (pc) " +
                around + ")\nbarrier\n" + handler +
                "\n"
                "(set r58 7)\n"
                "jump (resx 1)\n"
                "barrier\n" +
                around +
                ":\n"
                "(set r58 7)");
}

// Without exceptions for cleanups the element is marked instead and no
// region is made.
TEST_F(EhCleanups, WithoutExceptionsForCleanupsNoRegionIsOpened) {
  eh_for_cleanups = 0;
  expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
  tree var;
  register_decl_cleanup(nullptr, cleanup_of(&var));
  EXPECT_EQ(innermost_block_cleanups()->addressable_flag, 1);
  close_binding_contour(nullptr, 0, 0);
  EXPECT_EQ(outermost(), nullptr);
  EXPECT_EQ(insns().find("EH_REGION"), std::string::npos) << insns();
}

// A cleanup registered in a conditional context: its flag is cleared and
// its region begins at the block's cleanup insertion point, the flag is
// set where the cleanup was registered.
TEST_F(EhCleanups, AConditionalCleanupsRegionBeginsWhereItsFlagIsCleared) {
  expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
  emit_move_insn(pseudo(SI), cint(1));
  defer_cleanups();
  tree var;
  register_decl_cleanup(nullptr, cleanup_of(&var));
  undefer_cleanups();
  EXPECT_EQ(insns(),
            "note NOTE_INSN_DELETED\n"
            "(set r60 0)\n"
            "note NOTE_INSN_EH_REGION_BEG\n"
            "note NOTE_INSN_DELETED\n"
            "(set r58 1)\n"
            "(set r60 1)");
  // A second one nests inside the first: its region begins after it.
  defer_cleanups();
  tree other;
  register_decl_cleanup(nullptr, cleanup_of(&other));
  undefer_cleanups();
  EXPECT_NE(insns().find("(set r60 0)\nnote NOTE_INSN_EH_REGION_BEG\n(set r62 0)\nnote NOTE_INSN_EH_REGION_BEG\n"),
            std::string::npos)
      << insns();
  ASSERT_NE(outermost(), nullptr);
  EXPECT_NE(outermost()->first_inner, nullptr);
  // The regions are closed when the block is left.
  while (current_function->eh_part->open_region) close_eh_region();
}

// A jump out of the block runs the cleanup on its own path, in a fixup
// region; the block's own region stays open until the block ends.
TEST_F(EhCleanups, AJumpOutOfTheBlockRunsTheCleanupInAFixupRegion) {
  emit_note(nullptr, NOTE_INSN_DELETED);
  rtx target = new_code_label();
  emit_label(target);
  expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
  tree var;
  register_decl_cleanup(nullptr, cleanup_of(&var));
  expand_goto_internal(nullptr, target, nullptr);
  std::string text_after = insns();
  size_t region = text_after.rfind("note NOTE_INSN_EH_REGION_BEG");
  ASSERT_NE(region, std::string::npos) << text_after;
  EXPECT_EQ(text_after.substr(region),
            "note NOTE_INSN_EH_REGION_BEG\n"
            "(set r58 7)\n"
            "note NOTE_INSN_EH_REGION_END\n"
            "jump (set (pc) L" +
                std::to_string(label_number(target)) + ")\nbarrier")
      << text_after;
  eh_region_record *block_region = outermost();
  ASSERT_NE(block_region, nullptr);
  ASSERT_NE(block_region->first_inner, nullptr);
  EXPECT_EQ(block_region->first_inner->region_kind, ERK_FIXUP);
  EXPECT_EQ(current_function->eh_part->open_region, block_region);
  close_binding_contour(nullptr, 0, 0);
  EXPECT_EQ(block_region->region_kind, ERK_CLEANUP);
}

// Case labels checked against the innermost switch.
class CaseLabels : public Constructs {
 protected:
  static tree to_type(tree type, tree value) { return fold(convert_to_type(type, value)); }
  static tree label() { return build_decl_node(LABEL_DECL, nullptr, nullptr); }
  static tree value(int32_t v) { return make_int_cst(uint32_t(v), v < 0 ? -1 : 0); }
};

TEST_F(CaseLabels, ValuesAndRangesAreCheckedAgainstTheIndexType) {
  tree duplicate = nullptr;
  EXPECT_EQ(add_case_value(value(1), to_type, label(), &duplicate), 1);  // no switch
  EXPECT_EQ(switch_index_type(), nullptr);
  expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
  // The index is a constant of type unsigned char; cases compare as int.
  tree index = size_constant_in_type(5, std_unsigned_char_type);
  begin_switch_statement(0, index, std_int_type, "switch statement");
  EXPECT_EQ(switch_index_type(), std_unsigned_char_type);
  tree three = label();
  tree range = label();
  struct {
    bool is_range;
    int32_t low, high;
    tree label;
    int result;
  } cases[] = {
      {false, 3, 3, three, 0},      {true, 5, 7, range, 0},      {false, 3, 3, label(), 2},
      {true, 6, 9, label(), 2},     {false, 300, 300, label(), 3}, {true, 250, 256, label(), 3},
      {true, 9, 8, label(), 4},     {false, -1, -1, label(), 3},
  };
  for (auto c : cases) {
    duplicate = nullptr;
    int result = c.is_range ? add_case_range(value(c.low), value(c.high), to_type, c.label, &duplicate)
                            : add_case_value(value(c.low), to_type, c.label, &duplicate);
    EXPECT_EQ(result, c.result) << c.low << ".." << c.high;
    if (result == 2) EXPECT_EQ(duplicate, c.low == 3 ? three : range) << c.low;
  }
  // The default label: a null value.
  EXPECT_EQ(add_case_value(nullptr, to_type, label(), &duplicate), 0);
  EXPECT_EQ(add_case_value(nullptr, to_type, label(), &duplicate), 2);

  // A block with a saved stack level (here: with a cleanup) inside the
  // switch stands between it and a label.
  expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
  register_decl_cleanup(nullptr, zero_cst);
  EXPECT_EQ(add_case_value(value(20), to_type, label(), &duplicate), 5);
  close_binding_contour(nullptr, 0, 0);
  EXPECT_EQ(add_case_value(value(20), to_type, label(), &duplicate), 0);
  expand_end_case_type(index, nullptr);
  close_binding_contour(nullptr, 0, 0);
}

// A dummy switch has no index and no dispatch code: no case label goes
// into it, and cleanups are deferred inside it.
TEST_F(CaseLabels, ADummySwitchTakesNoLabelsAndDefersCleanups) {
  expand_start_bindings_and_block(BINDINGS_NO_NOTE, nullptr);
  EXPECT_EQ(in_deferred_cleanup_context(), 0);
  begin_dummy_switch();
  EXPECT_EQ(in_deferred_cleanup_context(), 1);
  EXPECT_EQ(switch_index_type(), nullptr);
  tree duplicate = nullptr;
  EXPECT_EQ(add_case_value(value(1), to_type, label(), &duplicate), 1);
  EXPECT_EQ(add_case_range(value(1), value(2), to_type, label(), &duplicate), 1);
  end_dummy_switch();
  EXPECT_EQ(in_deferred_cleanup_context(), 0);
  EXPECT_EQ(insns(), "note NOTE_INSN_DELETED\nnote NOTE_INSN_DELETED");
  close_binding_contour(nullptr, 0, 0);
}

}  // namespace
