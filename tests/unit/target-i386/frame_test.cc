// The per-function target record and its shared stack slots, the frame
// layout, the prologue and epilogue, alignment and trampolines.
#include <initializer_list>

#include <gtest/gtest.h>

#include "expand/function.h"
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
