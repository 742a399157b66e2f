// Set-up shared by the output tests.
#include "tests/unit/i386-output/output_test.h"
#include "tests/unit/i386-output/capture.h"

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/optabs.h"
#include "output/varasm.h"
#include "rtl/emit-rtl.h"
#include "target-i386/i386-output.h"
#include "target-i386/i386.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment(init_operation_tables));

}  // namespace

void OutputTest::SetUp() {
  diag_initialize_global_context();
  opt_level = 0;
  opt_size = 0;
  target_flags = TARGET_DEFAULT_FLAGS;
  tune_processor = PROCESSOR_PENTIUM;
  asm_dialect = ASM_ATT;
  standin_operand_errors.clear();
  standin_templates.clear();
  standin_forward_branch = 1;
  current_output_insn = nullptr;
  // No section is in force: the first switch of a test writes its
  // directive.
  varasm_reset();
  init_emit_status();
}

// The length tables are by insn uid, which the next test numbers afresh.
void OutputTest::TearDown() {
  free_insn_length_tables();
  free_emit_status(current_emit_status);
  asm_dialect = ASM_ATT;
}

std::string OutputTest::written(int dialect, const std::function<void(FILE *)> &fn) {
  int saved_dialect = asm_dialect;
  asm_dialect = dialect;
  std::string text = captured_output(fn);
  asm_dialect = saved_dialect;
  return text;
}

std::string OutputTest::both(rtx x, int code) {
  auto print = [&](FILE *f) { print_operand(f, x, code); };
  return written(ASM_ATT, print) + "|" + written(ASM_INTEL, print);
}
