// The per-function target record and its shared stack slots, the frame
// layout, the prologue and epilogue, alignment and trampolines.
#include <gtest/gtest.h>

#include "expand/function.h"
#include "target-i386/i386.h"
#include "tests/unit/target-i386/target_fixture.h"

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
