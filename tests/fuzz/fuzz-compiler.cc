// Fuzz target: the compiler checks the input as a translation unit
// (-fsyntax-only), on its large stack as the program runs.
#include "tests/fuzz/child-runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const char *const args[] = {"compiler", "-quiet", "-fsyntax-only", "-Wall", "-W",
                                     "@", "-o", "/dev/null", nullptr};
  fuzz_run_program(data, size, "input.c", fuzz_compiler_program, args);
  return 0;
}
