// Exception regions: their tree as expansion opens them, the per-insn
// notes, renumbering for integration, the action table of a try with
// typed catches, the LEB128 encodings and the data-register built-in.
#include "expand/except.h"

#include <cstdlib>
#include <vector>

#include "core/flags.h"
#include "core/varray.h"
#include "expand/function.h"
#include "support/xmalloc.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/tree.h"

namespace {

class ExceptTest : public ExpandTest {
 protected:
  void SetUp() override {
    ExpandTest::SetUp();
    flag_exceptions = 1;
  }
  void TearDown() override {
    flag_exceptions = 0;
    ExpandTest::TearDown();
  }
  static eh_status *status() { return current_function->eh_part; }
  static rtx emit_test_call() {
    return emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0)));
  }
  static int eh_note(rtx insn) {
    rtx note = lookup_reg_note(insn, REG_EH_REGION, nullptr);
    return note ? int(int_value(note_datum(note))) : -100;
  }
  static std::vector<int> bytes(virtual_array *a) {
    std::vector<int> out;
    for (int i = 0; a && i < a->elements_used; i++) out.push_back(virtual_array_at<unsigned char>(a, i));
    return out;
  }
};

TEST_F(ExceptTest, Leb128Encodings) {
  struct {
    bool is_signed;
    int32_t value;
    std::vector<int> expected;
  } cases[] = {
      {true, -1, {0x7F}},         {true, 64, {0xC0, 0x00}},  {true, 63, {0x3F}},
      {true, -64, {0x40}},        {true, -65, {0xBF, 0x7F}}, {true, INT32_MIN, {0x80, 0x80, 0x80, 0x80, 0x78}},
      {false, 128, {0x80, 0x01}}, {false, 0, {0x00}},        {false, -1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
  };
  for (const auto &c : cases) {
    virtual_array *a = nullptr;
    if (c.is_signed)
      append_sleb128(&a, c.value);
    else
      append_uleb128(&a, uint32_t(c.value));
    EXPECT_EQ(bytes(a), c.expected) << c.value << (c.is_signed ? " signed" : " unsigned");
    std::free(a);
  }
}

TEST_F(ExceptTest, NestedRegionsLinkAsFirstInnerAndNothingWithoutExceptions) {
  open_eh_region();
  eh_region_record *outer = status()->open_region;
  open_eh_region();
  eh_region_record *first = status()->open_region;
  close_eh_region_as_throw(nullptr);
  open_eh_region();
  eh_region_record *second = status()->open_region;
  close_eh_region_as_throw(nullptr);
  close_eh_region_as_throw(nullptr);
  EXPECT_EQ(status()->outermost_regions, outer);
  EXPECT_EQ(outer->first_inner, second);
  EXPECT_EQ(second->next_sibling, first);
  EXPECT_EQ(first->outer_region, outer);
  EXPECT_EQ(second->number, 3);
  EXPECT_EQ(status()->open_region, nullptr);

  flag_exceptions = 0;
  rtx last = chain_last_insn();
  open_eh_region();
  close_eh_region_as_cleanup(nullptr);
  EXPECT_EQ(status()->region_count, 3);
  EXPECT_EQ(chain_last_insn(), last);
}

TEST_F(ExceptTest, IntegratedRegionsAreNumberedAfterTheFunctionsOwn) {
  for (int i = 0; i < 5; i++) {
    open_eh_region();
    close_eh_region_as_throw(nullptr);
  }
  // The saved function: region 1 encloses 2, region 3 stands beside 1.
  auto *saved = static_cast<eh_status *>(xcalloc(1, sizeof(eh_status)));
  eh_region_record r[3] = {};
  for (int i = 0; i < 3; i++) {
    r[i].number = i + 1;
    r[i].region_kind = ERK_THROW;
  }
  r[1].outer_region = &r[0];
  r[0].first_inner = &r[1];
  r[0].next_sibling = &r[2];
  saved->outermost_regions = &r[0];
  saved->region_count = 3;
  auto *inlined = static_cast<function_context *>(xcalloc(1, sizeof(function_context)));
  inlined->eh_part = saved;

  EXPECT_EQ(copy_eh_regions_for_inlining(inlined, nullptr), 5);
  EXPECT_EQ(status()->region_count, 8);
  eh_region_record *last = status()->outermost_regions;
  while (last->next_sibling && last->next_sibling->number <= 5) last = last->next_sibling;
  eh_region_record *copy1 = last->next_sibling;
  ASSERT_NE(copy1, nullptr);
  EXPECT_EQ(copy1->number, 6);
  ASSERT_NE(copy1->first_inner, nullptr);
  EXPECT_EQ(copy1->first_inner->number, 7);
  EXPECT_EQ(copy1->first_inner->outer_region, copy1);
  ASSERT_NE(copy1->next_sibling, nullptr);
  EXPECT_EQ(copy1->next_sibling->number, 8);
  EXPECT_EQ(copy1->next_sibling->next_sibling, nullptr);
  std::free(saved);
  std::free(inlined);
}

// try { f(); } catch (A) { f(); } catch (B) {}
TEST_F(ExceptTest, TryWithTwoTypedCatchesBuildsItsActionChain) {
  tree type_a = make_node(RECORD_TYPE), type_b = make_node(RECORD_TYPE);
  open_eh_region();
  rtx in_try = emit_test_call();
  begin_catch_clauses();
  begin_catch_clause(type_a);
  rtx in_catch = emit_test_call();
  end_catch_clause();
  begin_catch_clause(type_b);
  end_catch_clause();
  end_catch_clauses();
  rtx outside = emit_test_call();

  attach_eh_regions_to_insns();
  EXPECT_EQ(eh_note(in_try), 1);
  EXPECT_EQ(eh_note(in_catch), -100);
  EXPECT_EQ(eh_note(outside), -100);
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    EXPECT_FALSE(code_of(insn) == NOTE &&
                 (note_line(insn) == NOTE_INSN_EH_REGION_BEG || note_line(insn) == NOTE_INSN_EH_REGION_END));
  eh_region_record *try_region = status()->regions_by_number[1];
  ASSERT_EQ(try_region->region_kind, ERK_TRY);

  assign_eh_filter_values();
  // B (numbered after A) gets filter 1, A filter 2; B's record comes
  // first, then A's pointing back at it.
  EXPECT_EQ(collect_one_action_chain(try_region), 3);
  EXPECT_EQ(bytes(status()->action_record_data), (std::vector<int>{0x01, 0x00, 0x02, 0x7D}));

  insert_call_site_region_notes();
  EXPECT_TRUE(current_function->needs_eh_table);
  ASSERT_GE(status()->call_sites_used, 1);
  EXPECT_EQ(status()->call_sites[0].action, 3);
  EXPECT_EQ(bytes(status()->action_record_data), (std::vector<int>{0x01, 0x00, 0x02, 0x7D}));
}

TEST_F(ExceptTest, CallsOutsideRegionsNeedNoTable) {
  open_eh_region();
  close_eh_region_as_throw(nullptr);
  emit_test_call();
  emit_test_call();
  attach_eh_regions_to_insns();
  insert_call_site_region_notes();
  EXPECT_FALSE(current_function->needs_eh_table);
  EXPECT_EQ(status()->call_sites_used, 0);
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) EXPECT_NE(code_of(insn), NOTE);
  EXPECT_FALSE(function_cannot_throw_p());
  flag_exceptions = 0;
  EXPECT_TRUE(function_cannot_throw_p());
}

TEST_F(ExceptTest, DataRegisterNumbers) {
  struct {
    uint32_t which;
    int32_t regno;
  } cases[] = {{0, 0}, {1, 2}, {2, -1}};
  for (auto c : cases) {
    rtx value = expand_eh_return_regno_builtin(make_tree_list(nullptr, make_int_cst(c.which, 0)));
    EXPECT_EQ(int_value(value), c.regno) << c.which;
  }
  EXPECT_EQ(int_value(expand_eh_return_regno_builtin(make_tree_list(nullptr, make_node(VAR_DECL)))), -1);
  EXPECT_NE(messages().find("argument of `__builtin_eh_return_regno' must be constant"), std::string::npos);
}

}  // namespace

namespace {

// A cleanup around a call: the "eh" pass gives it a landing pad that
// takes the exception pointer and filter from eax and edx and falls into
// the cleanup, whose end resumes unwinding through the library; the call
// site then names the pad with action 0 (cleanup only, no action record).
TEST_F(ExceptTest, CleanupGetsLandingPadAndResumes) {
  diagnostics_to_stderr();
  enable({"movsi"});
  open_eh_region();
  rtx call = emit_test_call();
  close_eh_region_as_cleanup(make_int_cst(0, 0));
  emit_test_call();
  attach_eh_regions_to_insns();
  EXPECT_EQ(eh_note(call), 1);
  finish_eh_landing_pads();
  eh_region_record *cleanup = status()->regions_by_number[1];
  ASSERT_NE(cleanup, nullptr);
  ASSERT_NE(cleanup->pad_label, nullptr);
  EXPECT_EQ(cleanup->post_pad_label, cleanup->handler_label);
  EXPECT_EQ(library_calls(), "_Unwind_Resume");
  bool pad_in_chain = false;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    if (insn == cleanup->pad_label) pad_in_chain = true;
    EXPECT_FALSE(code_of(insn) == JUMP_INSN && code_of(insn_pattern(insn)) == RESX) << insn_text(insn);
  }
  EXPECT_TRUE(pad_in_chain);
  EXPECT_EQ(text(reachable_handler_labels(call)), text(gen_rtx_fmt_ue(INSN_LIST, VOID, cleanup->pad_label, nullptr)));
  EXPECT_TRUE(insn_may_throw_internally(call));

  insert_call_site_region_notes();
  EXPECT_TRUE(current_function->needs_eh_table);
  ASSERT_EQ(status()->call_sites_used, 2);  // the call in the region, then the one after
  EXPECT_EQ(status()->call_sites[0].landing_pad, cleanup->pad_label);
  EXPECT_EQ(status()->call_sites[0].action, 0);
  EXPECT_EQ(status()->call_sites[1].landing_pad, nullptr);
  EXPECT_EQ(bytes(status()->action_record_data), std::vector<int>{});
}

}  // namespace

namespace {

// Deleting the handler label of an inner cleanup removes its region: the
// notes that name it now resolve to the enclosing region, whose handler
// is the one reached.
TEST_F(ExceptTest, RemovedRegionResolvesToItsEnclosingRegion) {
  enable({"movsi"});
  open_eh_region();
  open_eh_region();
  rtx call = emit_test_call();
  close_eh_region_as_cleanup(make_int_cst(1, 0));
  close_eh_region_as_cleanup(make_int_cst(2, 0));
  attach_eh_regions_to_insns();
  collect_exception_handler_labels();
  EXPECT_EQ(eh_note(call), 2);
  eh_region_record *outer = status()->regions_by_number[1];
  eh_region_record *inner = status()->regions_by_number[2];
  ASSERT_EQ(inner->outer_region, outer);
  // Both cleanups may run, the inner first.
  EXPECT_EQ(text(reachable_handler_labels(call)),
            text(gen_rtx_fmt_ue(INSN_LIST, VOID, outer->handler_label,
                                gen_rtx_fmt_ue(INSN_LIST, VOID, inner->handler_label, nullptr))));

  remove_eh_handler_for_label(inner->handler_label);
  EXPECT_EQ(status()->regions_by_number[2], outer);
  EXPECT_EQ(outer->first_inner, nullptr);
  EXPECT_EQ(text(reachable_handler_labels(call)), text(gen_rtx_fmt_ue(INSN_LIST, VOID, outer->handler_label, nullptr)));
  EXPECT_TRUE(insn_may_throw_internally(call));
  EXPECT_TRUE(function_has_eh_handlers_p());
}

}  // namespace

namespace {

// The post-landing pad of a try tests the filter register once per typed
// catch, in catch order, and hands anything else to the unwinder again.
TEST_F(ExceptTest, TryPostLandingPadTestsFiltersInCatchOrder) {
  enable({"movsi", "cmpsi", "beq"});
  tree type_a = make_node(RECORD_TYPE), type_b = make_node(RECORD_TYPE);
  open_eh_region();
  emit_test_call();
  begin_catch_clauses();
  begin_catch_clause(type_a);
  emit_test_call();
  end_catch_clause();
  begin_catch_clause(type_b);
  emit_test_call();
  end_catch_clause();
  end_catch_clauses();
  attach_eh_regions_to_insns();
  eh_region_record *try_region = status()->regions_by_number[1];
  eh_region_record *catch_a = try_region->first_catch, *catch_b = try_region->last_catch;
  finish_eh_landing_pads();
  ASSERT_NE(try_region->post_pad_label, nullptr);
  ASSERT_NE(try_region->pad_label, nullptr);

  // The jumps from the post-landing pad up to the first catch's label.
  std::vector<rtx> targets;
  rtx insn = try_region->post_pad_label;
  for (; insn && insn != catch_a->handler_label; insn = insn_next(insn))
    if (code_of(insn) == JUMP_INSN && jump_label(insn)) targets.push_back(jump_label(insn));
  EXPECT_EQ(insn, catch_a->handler_label);
  EXPECT_EQ(targets, (std::vector<rtx>{catch_a->handler_label, catch_b->handler_label}));
  EXPECT_EQ(library_calls(), "_Unwind_Resume");
  // B was numbered last, so it has filter 1 and A filter 2.
  EXPECT_EQ(int_cst_low(list_value(catch_a->filter_list)), 2u);
  EXPECT_EQ(int_cst_low(list_value(catch_b->filter_list)), 1u);
}

}  // namespace
