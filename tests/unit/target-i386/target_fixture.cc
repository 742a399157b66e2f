// Set-up shared by the target tests that build RTL.
#include "tests/unit/target-i386/target_fixture.h"

#include <cstdio>

#include "expand/optabs.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "target-i386/i386.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

// Expansion reads the operation tables; they are made once.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment(init_operation_tables));

// Masks each entry with 1, so an initial value of 2 becomes 0 and 3 becomes 1. SetUp calls it
// after DriverState::SetUp and run calls it after process, so the masked values are the ones a
// test sees whatever those calls stored in the two arrays.
void keep_bit_zero_of_register_tables() {
  for (int r = 0; r < HARD_REGISTER_COUNT; r++) {
    hard_reg_is_fixed[r] = initial_fixed_register_table[r] & 1;
    hard_reg_is_call_used[r] = initial_call_used_register_table[r] & 1;
  }
}

}  // namespace

void TargetTest::SetUp() {
  DriverState::SetUp();
  reload_running = 0;
  keep_bit_zero_of_register_tables();
  init_emit_status();
}

void TargetTest::TearDown() {
  // Goes before DriverState::TearDown, the reverse of SetUp, which makes the emission state last.
  free_emit_status(current_emit_status);
  DriverState::TearDown();
}

void TargetTest::run(std::vector<std::string> words) {
  fresh();
  process(std::move(words));
  // Must follow process, or values stored while the words are processed would replace the masked
  // ones.
  keep_bit_zero_of_register_tables();
}

void TargetTest::diagnostics_to_stderr() { global_diag_buffer->stream = stderr; }

std::string rtl_text(rtx x) {
  return stream_text([x](std::FILE *f) { print_rtx_indented(f, x, 0); });
}
