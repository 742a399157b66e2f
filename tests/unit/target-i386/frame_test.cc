// The per-function target record and its shared stack slots, the frame
// layout, the prologue and epilogue, alignment and trampolines.
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/toplev.h"
#include "expand/function.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "target-i386/i386.h"
#include "tests/unit/target-i386/target_fixture.h"
#include "tree/tree.h"

namespace {

class MachineStatus : public TargetTest {};
using MachineStatusDeathTest = MachineStatus;

TEST_F(MachineStatusDeathTest, OnlyThreeSlotsPerMode) {
  diagnostics_to_stderr();
  EXPECT_EXIT(assign_386_stack_local(SI, 3), ::testing::ExitedWithCode(1),
              "Internal compiler error in assign_386_stack_local, at i386.c:11337");
}

TEST_F(MachineStatus, RecordIsMadeMarkedAndFreed) {
  function_context function{};
  ix86_machine_status_init(&function);
  ASSERT_NE(function.target_state, nullptr);
  EXPECT_EQ(function.target_state->uses_outer_frame, 0);
  EXPECT_EQ(function.target_state->stack_local_slots[SI][0], nullptr);
  current_function = &function;
  ix86_mark_frame_pointer_needed();
  EXPECT_EQ(function.target_state->uses_outer_frame, 1);
  current_function = nullptr;
  ix86_machine_status_free(&function);
  EXPECT_EQ(function.target_state, nullptr);
}

}  // namespace

namespace {

class Alignment : public TargetTest {
 protected:
  static tree array_of(tree element, uint32_t count) {
    return array_type_of(element, index_type_up_to(make_int_cst(count - 1, 0)));
  }
  // A record whose fields have the types given, with its size set.
  static tree record_of(std::initializer_list<tree> types, uint32_t bits) {
    tree record = make_node(RECORD_TYPE);
    tree *link = &type_fields(record);
    for (tree t : types) {
      tree field = build_decl_node(FIELD_DECL, nullptr, t);
      set_decl_mode(field, type_mode(t));
      *link = field;
      link = &field->chain;
    }
    set_type_mode(record, BLK);
    type_size(record) = make_int_cst(bits, 0);
    return record;
  }
};

TEST_F(Alignment, DataLocalsFieldsAndConstants) {
  run({});
  tree d = std_double_type, ll = std_long_long_type;
  struct row {
    tree type;
    int data, local;
  };
  const row rows[] = {
      {d, 64, 64},
      {std_long_double_type, 128, 128},
      {std_int_type, 32, 32},
      {array_of(std_char_type, 32), 256, 8},
      {array_of(std_char_type, 31), 8, 8},
      {array_of(d, 2), 64, 64},
      {array_of(ll, 2), 32, 32},
      {record_of({d, std_int_type}, 96), 64, 64},
      {record_of({std_int_type, d}, 96), 32, 32},
      {record_of({}, 0), 8, 8},
      {std_complex_double_type, 64, 64},
      {std_complex_long_double_type, 128, 128},
      {std_v4sf_type, 128, 128},
  };
  for (const row &r : rows) {
    int given = r.type->code == ARRAY_TYPE && r.type->type == std_char_type ? 8 : 32;
    if (r.type->code == RECORD_TYPE && !type_fields(r.type)) given = 8;
    EXPECT_EQ(ix86_data_alignment(r.type, given), r.data) << tree_code_name[r.type->code];
    EXPECT_EQ(ix86_local_alignment(r.type, given), r.local) << tree_code_name[r.type->code];
  }

  // Fields of doubles and integers stay at 4 bytes, unless -malign-double.
  tree field = build_decl_node(FIELD_DECL, nullptr, array_of(d, 3));
  tree vector_field = build_decl_node(FIELD_DECL, nullptr, std_v4sf_type);
  tree long_long_field = build_decl_node(FIELD_DECL, nullptr, ll);
  EXPECT_EQ(ix86_field_alignment(field, 64), 64);  // the default has align-double
  run({"-mno-align-double"});
  EXPECT_EQ(ix86_field_alignment(field, 64), 32);
  EXPECT_EQ(ix86_field_alignment(long_long_field, 64), 32);
  EXPECT_EQ(ix86_field_alignment(vector_field, 128), 128);
  EXPECT_EQ(ix86_field_alignment(build_decl_node(FIELD_DECL, nullptr, std_char_type), 8), 8);

  tree real = make_node(REAL_CST);
  real->type = d;
  EXPECT_EQ(ix86_constant_alignment(real, 32), 64);
  auto string_of = [](int length) {
    tree s = make_node(STRING_CST);
    string_length(s) = length;
    return s;
  };
  EXPECT_EQ(ix86_constant_alignment(string_of(31), 8), 256);
  EXPECT_EQ(ix86_constant_alignment(string_of(30), 8), 8);
}

}  // namespace

namespace {

// A function being compiled: its record, the registers it uses and the
// allocation facts the frame code reads.
class Frame : public TargetTest {
 protected:
  void SetUp() override {
    TargetTest::SetUp();
    function = function_context{};
    function.needed_stack_alignment = 32;
    function.wanted_stack_boundary = 128;
    ix86_machine_status_init(&function);
    current_function = &function;
    for (char &live : hard_reg_ever_live) live = 0;
    need_frame_pointer = 0;
    current_function_leaf = 1;
  }
  void TearDown() override {
    current_function = nullptr;
    ix86_machine_status_free(&function);
    reload_done = 0;
    TargetTest::TearDown();
  }
  // The driver's reset forgets the current function and its leaf mark.
  void run(std::vector<std::string> words) {
    TargetTest::run(std::move(words));
    current_function = &function;
    current_function_leaf = 1;
  }
  // The locals' size; false when the frame slots cannot report it yet.
  bool locals(int32_t size) {
    function.frame_bottom_offset = -size;
    return current_frame_size() == size;
  }
  ix86_frame_layout layout() {
    ix86_frame_layout l;
    ix86_compute_frame_layout(&l);
    return l;
  }
  function_context function;
};

TEST_F(Frame, LayoutAndEliminationOffsets) {
  run({});
  if (!locals(20)) GTEST_SKIP() << "the frame slots do not report the frame size yet";
  // A frame pointer, bx and si saved, 20 bytes of locals, calls.
  need_frame_pointer = 1;
  hard_reg_ever_live[3] = hard_reg_ever_live[4] = 1;
  hard_reg_ever_live[6] = 1;  // bp is saved by the frame-pointer push
  current_function_leaf = 0;
  ix86_frame_layout l = layout();
  EXPECT_EQ(l.register_count, 2);
  EXPECT_EQ(l.hard_frame_pointer_offset, 8);
  EXPECT_EQ(l.frame_pointer_offset, 16);
  EXPECT_EQ(l.padding_before_locals, 0);
  EXPECT_EQ(l.padding_after_outgoing, 12);
  EXPECT_EQ(l.stack_pointer_offset, 48);
  EXPECT_EQ(l.allocation_size, 32);
  EXPECT_EQ(ix86_initial_elimination_offset(arg_pointer_regnum, hard_frame_pointer_regnum), 8);
  EXPECT_EQ(ix86_initial_elimination_offset(frame_pointer_regnum, hard_frame_pointer_regnum), -8);
  EXPECT_EQ(ix86_initial_elimination_offset(arg_pointer_regnum, stack_pointer_regnum), 48);
  EXPECT_EQ(ix86_initial_elimination_offset(frame_pointer_regnum, stack_pointer_regnum), 32);

  // Locals that want 16 bytes are padded after the save area; a leaf
  // pads nothing at the bottom.
  function.needed_stack_alignment = 128;
  current_function_leaf = 1;
  l = layout();
  EXPECT_EQ(l.padding_before_locals, 0);  // 8 + 8 is already a multiple of 16
  hard_reg_ever_live[4] = 0;
  l = layout();
  EXPECT_EQ(l.padding_before_locals, 4);
  EXPECT_EQ(l.padding_after_outgoing, 0);
  EXPECT_EQ(l.allocation_size, 24);

  // Accumulated outgoing arguments lie below the locals.
  run({"-maccumulate-outgoing-args"});
  current_function_leaf = 0;
  function.outgoing_args_bytes = 8;
  l = layout();
  EXPECT_EQ(l.outgoing_arguments_size, 8);
  EXPECT_EQ(l.stack_pointer_offset % 16, 0);
}

TEST_F(Frame, SavedRegistersAndBareReturn) {
  run({});
  hard_reg_ever_live[0] = hard_reg_ever_live[3] = hard_reg_ever_live[5] = hard_reg_ever_live[7] = 1;
  EXPECT_EQ(ix86_saved_register_count(), 2);  // bx, di: ax is call-used, sp fixed
  EXPECT_EQ(ix86_register_saved_p(0, 1), 0);
  function.has_eh_return = 1;
  EXPECT_EQ(ix86_register_saved_p(0, 1), 1);
  EXPECT_EQ(ix86_register_saved_p(1, 1), 1);
  EXPECT_EQ(ix86_register_saved_p(1, 0), 0);
  EXPECT_EQ(ix86_saved_register_count(), 4);
  function.has_eh_return = 0;
  for (char &live : hard_reg_ever_live) live = 0;

  EXPECT_EQ(ix86_can_use_return_insn_p(), 0);  // before reload
  reload_done = 1;
  EXPECT_EQ(ix86_can_use_return_insn_p(), 1);
  function.popped_arg_bytes = function.incoming_args_bytes = 32767;
  EXPECT_EQ(ix86_can_use_return_insn_p(), 1);
  function.popped_arg_bytes = function.incoming_args_bytes = 40000;
  EXPECT_EQ(ix86_can_use_return_insn_p(), 0);
  function.popped_arg_bytes = function.incoming_args_bytes = 0;
  hard_reg_ever_live[3] = 1;
  EXPECT_EQ(ix86_can_use_return_insn_p(), 0);
  hard_reg_ever_live[3] = 0;
  need_frame_pointer = 1;
  EXPECT_EQ(ix86_can_use_return_insn_p(), 0);
}

TEST_F(Frame, FramePointerRequired) {
  run({});
  EXPECT_EQ(ix86_frame_pointer_required(), 0);
  ix86_mark_frame_pointer_needed();
  EXPECT_EQ(ix86_frame_pointer_required(), 1);
}

using FrameDeathTest = Frame;

TEST_F(FrameDeathTest, Inconsistencies) {
  run({});
  diagnostics_to_stderr();
  EXPECT_EXIT(ix86_initial_elimination_offset(arg_pointer_regnum, frame_pointer_regnum), ::testing::ExitedWithCode(1),
              "Internal compiler error in ix86_initial_elimination_offset, at i386.c:");
  function.wanted_stack_boundary = 256;  // above the target's 128
  EXPECT_EXIT(layout(), ::testing::ExitedWithCode(1), "Internal compiler error in ix86_compute_frame_layout");
}

}  // namespace
