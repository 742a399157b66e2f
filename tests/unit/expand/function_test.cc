// The function record, its outer-function chain, frame slots and the
// temporary stack slots.
#include "expand/function.h"

#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/expr.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

using FunctionRecord = ExpandTest;
using TempSlots = ExpandTest;

// Drives the function records, frame slots and temporary slots directly through their globals,
// with no source being compiled. The record tests push, begin, release and pop records by hand and
// watch current_function and the outer chain. The slot tests request stack space, release it and
// request again, then compare the frame offsets in the returned memory references to tell a reused
// slot from a new one. Both suite names are aliases of one fixture, and a test that replaces the
// current record or switches a global flag does so for the code it calls, so the order of its
// steps matters.
tree function_decl(const char *name) {
  return build_decl_node(FUNCTION_DECL, identifier_from_string(name), function_type_returning(std_int_type, nullptr));
}

TEST_F(FunctionRecord, AChainBeginsWithADeletedNoteAfterALineNoteOnlyAbove0) {
  struct {
    int line;
    const char *chain;
  } cases[] = {{5, "note line 5\nnote NOTE_INSN_DELETED"}, {0, "note NOTE_INSN_DELETED"}, {-1, "note NOTE_INSN_DELETED"}};
  for (auto c : cases) {
    // The previous round leaves its record current, so each case releases it and clears the global
    // before begin_function_expansion sets up another.
    free_function_compile_state(current_function);
    current_function = nullptr;
    begin_function_expansion(function_decl("f"), "f.c", c.line);
    EXPECT_EQ(insns(), c.chain) << c.line;
    EXPECT_STREQ(current_function->display_name, "f");
    EXPECT_EQ(current_function->needed_stack_alignment, 32);
    EXPECT_EQ(current_function->parm_home_count, 58);
  }
}

TEST_F(FunctionRecord, PushingWithoutACurrentRecordMakesADummyOne) {
  free_function_compile_state(current_function);
  // With the global cleared, the push has no record to put on the chain and must make one; the pop
  // below then makes that record current.
  current_function = nullptr;
  push_function_context_for(nullptr);
  ASSERT_NE(outer_record_chain, nullptr);
  EXPECT_EQ(current_function, nullptr);
  pop_outer_function_context();
  EXPECT_NE(current_function, nullptr);
  EXPECT_EQ(outer_record_chain, nullptr);
}

TEST_F(FunctionRecord, NestedFunctionsMarkTheirOuterRecordAndFindItByDeclaration) {
  tree outer = function_decl("outer"), inner = function_decl("inner");
  current_function->function_tree = outer;
  // The record and the global both name outer: the lookup needs the record's declaration, and the
  // check after the pop needs the global to have changed to inner in between.
  current_function_tree = outer;
  function_context *outer_record = current_function;
  push_current_function_context();
  EXPECT_TRUE(outer_record->has_nested_functions);
  begin_function_expansion(inner, "f.c", 2);
  current_function_tree = inner;
  // A function nested in the inner one, declared while the outer one is
  // still on the chain.
  EXPECT_EQ(find_function_data(outer), outer_record);
  // No local variable holds the inner record, so it is released while current_function still
  // points to it; the pop then overwrites that pointer.
  free_function_compile_state(current_function);
  current_function = nullptr;
  pop_outer_function_context();
  EXPECT_EQ(current_function, outer_record);
  EXPECT_EQ(current_function_tree, outer);
  current_function_tree = nullptr;
}

TEST_F(FunctionRecord, APopTakesThePendingFixups) {
  rtx a = pseudo(SI), b = pseudo(SI);
  push_current_function_context();
  outer_fixup_record *first = static_cast<outer_fixup_record *>(gc_alloc_cleared(sizeof(outer_fixup_record)));
  outer_fixup_record *second = static_cast<outer_fixup_record *>(gc_alloc_cleared(sizeof(outer_fixup_record)));
  *first = {a, SI, 0, second};
  *second = {b, SI, 0, nullptr};
  // After the push, the head of the outer chain is the record that was current before. Two linked
  // fixups hang on it, so the pop has a list to work through and not just a single entry.
  outer_record_chain->outer_fixups = first;
  pop_outer_function_context();
  EXPECT_EQ(current_function->outer_fixups, nullptr);
}

TEST_F(FunctionRecord, AMissingOuterRecordIsAnInternalError) {
  diagnostics_to_stderr();
  // The death test matches its pattern against what the dying child process writes to stderr,
  // which is why diagnostics are sent there first. The pattern holds the function name and the
  // reported source position, so a change of either one fails the test.
  EXPECT_DEATH(find_function_data(function_decl("nowhere")), "in find_function_data, at function.c:317");
}

TEST_F(FunctionRecord, CompileStateIsReleased) {
  function_context *f = current_function;
  // The label and the slot list are filled in first; otherwise the null checks below could pass
  // without anything having been released.
  f->exit_label = new_code_label();
  f->frame_slot_refs = allocate_frame_slot(SI, 4, 0);
  free_function_compile_state(f);
  EXPECT_EQ(f->emit_part, nullptr);
  EXPECT_EQ(f->expr_part, nullptr);
  EXPECT_EQ(f->parm_home_slots, nullptr);
  EXPECT_EQ(f->exit_label, nullptr);
  EXPECT_EQ(f->frame_slot_refs, nullptr);
  current_function = nullptr;
}

// ---------------------------------------------------------------------
// Frame slots.

TEST_F(FunctionRecord, FrameSlotsGrowDownAlignedFromTheStackVariables) {
  // Each offset is the negated frame size after the request: 4, then 4 + 1 = 5, then 5 + 8 = 13
  // rounded up to 16, then 16 + 32 = 48, where 32 is 20 rounded up to a multiple of 16.
  EXPECT_EQ(text(allocate_frame_slot(SI, 4, 0)), "(mem:SI (plus:SI r54 -4))");
  EXPECT_EQ(text(allocate_frame_slot(QI, 1, 0)), "(mem:QI (plus:SI r54 -5))");
  // Doubles are aligned to 8 bytes as locals.
  EXPECT_EQ(text(allocate_frame_slot(DF, 8, 0)), "(mem:DF (plus:SI r54 -16))");
  // -1: 16 bytes, the size rounded up.
  EXPECT_EQ(text(allocate_frame_slot(BLK, 20, -1)), "(mem:BLK (plus:SI r54 -48))");
  EXPECT_EQ(current_frame_size(), 48);
  // This alignment is counted in bits: 16 bytes for the block request give 128.
  EXPECT_EQ(current_function->needed_stack_alignment, 128);
  virtual_regs_replaced = 1;
  // Only the base register changes once the virtual registers are replaced; the offset carries on
  // from the same frame, 48 + 4 = 52.
  EXPECT_EQ(text(allocate_frame_slot(SI, 4, 0)), "(mem:SI (plus:SI r20 -52))");
  virtual_regs_replaced = 0;
}

TEST_F(FunctionRecord, AnOuterFunctionsSlotUsesItsStackVariablesEvenAfterInstantiation) {
  function_context *outer = current_function;
  push_current_function_context();
  // A second record becomes current, so the one passed to the request is not the current one. Its
  // frame is still empty, hence the offset of -4.
  allocate_function_context();
  virtual_regs_replaced = 1;
  EXPECT_EQ(text(allocate_frame_slot_in(SI, 4, 0, outer)), "(mem:SI (plus:SI r54 -4))");
  free_function_compile_state(current_function);
  current_function = nullptr;
}

// ---------------------------------------------------------------------
// Temporary slots.

tree structure_type() {
  tree t = make_node(RECORD_TYPE);
  set_type_mode(t, BLK);
  return t;
}

// The frame offset of a slot's reference.
int32_t offset_of(rtx mem) { return int_value(rtx_op(mem_address(mem), 1)); }

TEST_F(TempSlots, BlockRequestsSplitALargerFreeSlot) {
  tree s = structure_type();
  rtx big = assign_stack_temp_for_type(BLK, 32, 0, s);
  release_level_temp_slots();
  // The size is kept to show that the split below takes its space from the released slot and not
  // from a larger frame.
  int32_t frame = current_frame_size();
  // 8 bytes take 16 of the free 32 (the slot's alignment) and leave 16.
  rtx first = assign_stack_temp_for_type(BLK, 8, 0, s);
  EXPECT_EQ(offset_of(first), offset_of(big));
  temp_slot *rest = current_function->temp_slot_chain;
  ASSERT_NE(rest, nullptr);
  EXPECT_FALSE(rest->taken);
  EXPECT_EQ(rest->usable_size, 16);
  EXPECT_EQ(rest->frame_start, offset_of(big) + 16);
  EXPECT_EQ(current_frame_size(), frame);
  // 24 bytes fit nowhere now: a new slot.
  rtx second = assign_stack_temp_for_type(BLK, 24, 0, s);
  // The free rest holds only 16 bytes. The frame grows down, so a slot added to it lies at a lower
  // offset than the earlier ones.
  EXPECT_LT(offset_of(second), offset_of(big));
  EXPECT_GT(current_frame_size(), frame);
}

TEST_F(TempSlots, ReuseFollowsTheTypesOfTheSlots) {
  tree s = structure_type();
  struct {
    tree last_type;
    tree request;
    bool reused;
  } cases[] = {
      {nullptr, nullptr, false},        // two missing types never conflict
      {s, nullptr, false},              // an aggregate against no type
      {std_int_type, nullptr, true},    // a scalar slot serves an untyped request
      {std_int_type, std_int_type, true},
  };
  for (auto c : cases) {
    // Without the reset, a slot released in an earlier case could serve this one. Size and mode
    // are the same throughout, which leaves the types to decide on reuse.
    reset_temp_slots();
    rtx slot = assign_stack_temp_for_type(SI, 4, 0, c.last_type);
    release_level_temp_slots();
    rtx again = assign_stack_temp_for_type(SI, 4, 0, c.request);
    EXPECT_EQ(offset_of(again) == offset_of(slot), c.reused);
  }
}

TEST_F(TempSlots, AnExactFitTakesTheNewestSlotWhole) {
  tree s = structure_type();
  rtx older = assign_stack_temp_for_type(BLK, 16, 0, s);
  rtx newer = assign_stack_temp_for_type(BLK, 16, 0, s);
  release_level_temp_slots();
  // If the two offsets were equal, the next check could not tell which slot was taken.
  EXPECT_NE(offset_of(older), offset_of(newer));
  EXPECT_EQ(offset_of(assign_stack_temp_for_type(BLK, 16, 0, s)), offset_of(newer));
  EXPECT_EQ(current_function->temp_slot_chain->usable_size, 16);
}

TEST_F(TempSlots, AdjacentFreeBlocksMergeOnlyWithoutStrictAliasing) {
  for (int strict = 0; strict < 2; strict++) {
    for (int newest_first = 0; newest_first < 2; newest_first++) {
      reset_temp_slots();
      flag_strict_aliasing = strict;
      rtx a = assign_stack_temp_slot(BLK, 16, 1);
      rtx b = assign_stack_temp_slot(BLK, 16, 1);
      (void)a;
      (void)b;
      // Free them one at a time, in either order.
      temp_slot *newest = current_function->temp_slot_chain, *oldest = newest->chain;
      (newest_first ? newest : oldest)->taken = 0;
      // One block is still taken here, so there is no free pair to join and both pointers still
      // name slots on the chain. The second call finds both free and, without strict aliasing,
      // makes one slot of 16 + 16 = 32 bytes.
      merge_free_temp_slots();
      (newest_first ? oldest : newest)->taken = 0;
      merge_free_temp_slots();
      int count = 0;
      for (temp_slot *p = current_function->temp_slot_chain; p; p = p->chain) count++;
      EXPECT_EQ(count, strict ? 2 : 1) << strict << newest_first;
      if (!strict) EXPECT_EQ(current_function->temp_slot_chain->usable_size, 32);
    }
  }
  flag_strict_aliasing = 0;
}

TEST_F(TempSlots, KeptSlotsMoveOutALevelAndExpressionSlotsStay) {
  enter_temp_slot_level();
  rtx escaped = assign_stack_temp_slot(SI, 4, 0);
  rtx other = assign_stack_temp_slot(SI, 4, 0);
  mark_temp_slot_address_taken(escaped);
  // A value in no slot: only the address-taken slots of the level move.
  keep_temp_slot_for_value(cint(3));
  // The slot pointers are fetched before the level is left, because a lookup by address does not
  // find a released slot.
  temp_slot *p_other = temp_slot_for_address(mem_address(other));
  temp_slot *p_escaped = temp_slot_for_address(mem_address(escaped));
  EXPECT_EQ(p_escaped->life_level, 0);
  EXPECT_EQ(p_other->life_level, 1);
  leave_temp_slot_level();
  EXPECT_TRUE(p_escaped->taken);
  EXPECT_FALSE(p_other->taken);

  // A slot of an rtl_expr whose level was left loses only its owner.
  tree owner = make_node(RTL_EXPR);
  p_escaped->owner_expr = owner;
  enter_temp_slot_level();
  // The slot now belongs to level 0 while level 1 is current, so the release clears its owner but
  // does not free it.
  release_rtl_expr_temp_slots(owner);
  EXPECT_TRUE(p_escaped->taken);
  EXPECT_EQ(p_escaped->owner_expr, nullptr);
  leave_temp_slot_level();
}

TEST_F(TempSlots, ASlotIsFoundFromItsOtherAddresses) {
  rtx slot = assign_stack_temp_slot(SI, 4, 0);
  rtx reg = pseudo(SI);
  note_temp_slot_address_change(mem_address(slot), reg);
  EXPECT_EQ(temp_slot_for_address(reg), temp_slot_for_address(mem_address(slot)));
  // An address inside the slot's extent finds it too.
  rtx inside = gen_rtx_fmt_ee(PLUS, SI, virtual_stack_vars_reg, cint(offset_of(slot) + 2));
  // Offset 2 falls within the slot's 4 bytes, so the lookup succeeds although this address was
  // never noted for the slot.
  EXPECT_EQ(temp_slot_for_address(inside), temp_slot_for_address(reg));
}

TEST_F(TempSlots, AnAddressFindsTheNewestSlotInUseThatHasIt) {
  rtx older = assign_stack_temp_for_type(SI, 4, 0, std_int_type);
  rtx newer = assign_stack_temp_for_type(SI, 4, 0, std_int_type);
  rtx reg = pseudo(SI);
  note_temp_slot_address_change(mem_address(older), reg);
  // The same register is now recorded for both slots, so the lookup has to choose between them.
  note_temp_slot_address_change(mem_address(newer), reg);
  temp_slot *p_older = temp_slot_for_address(mem_address(older));
  temp_slot *p_newer = temp_slot_for_address(mem_address(newer));
  EXPECT_EQ(temp_slot_for_address(reg), p_newer);
  // Released, the newer one gives way; taken again, it is found again.
  release_level_temp_slots();
  EXPECT_EQ(temp_slot_for_address(reg), nullptr);
  EXPECT_EQ(temp_slot_for_address(mem_address(older)), nullptr);
  rtx again = assign_stack_temp_for_type(SI, 4, 1, std_int_type);
  EXPECT_EQ(temp_slot_for_address(mem_address(again)), p_newer);
  // The register was not noted again after the release: the slot kept its recorded addresses and
  // answers to them once it is back in use.
  EXPECT_EQ(temp_slot_for_address(reg), p_newer);
  (void)p_older;

  // A block split in two: an offset in the free part finds nothing, one
  // in the taken part its slot.
  reset_temp_slots();
  tree s = structure_type();
  rtx big = assign_stack_temp_for_type(BLK, 32, 0, s);
  release_level_temp_slots();
  rtx part = assign_stack_temp_for_type(BLK, 8, 1, s);
  auto at = [](int32_t offset) {
    return temp_slot_for_address(gen_rtx_fmt_ee(PLUS, SI, virtual_stack_vars_reg, cint(offset)));
  };
  // The null check comes first because two failed lookups would compare equal below. The 8-byte
  // request holds 16 bytes of the block, so byte 15 is the last one that belongs to it.
  ASSERT_NE(at(offset_of(part) + 15), nullptr);
  EXPECT_EQ(at(offset_of(part) + 15), temp_slot_for_address(mem_address(part)));
  // Bytes 16 to 31 of the old block form the free rest; the first and last of them are tried.
  EXPECT_EQ(at(offset_of(big) + 16), nullptr);
  EXPECT_EQ(at(offset_of(big) + 31), nullptr);
}

TEST_F(TempSlots, ARequestOfUnknownSizeIsAnInternalError) {
  diagnostics_to_stderr();
  // The -1 is the size here, unlike in allocate_frame_slot, where a -1 in the last place asks for
  // an alignment. The error names assign_stack_temp_for_type, which the shorter call goes through.
  EXPECT_DEATH(assign_stack_temp_slot(SI, -1, 0), "in assign_stack_temp_for_type, at function.c:651");
}

}  // namespace
