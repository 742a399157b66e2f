// Fuzz target: the compiler writes assembler text for the input, without
// optimisation and with, each run in its own child.
#include "tests/fuzz/child-runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const char *const unoptimised[] = {"compiler", "-quiet", "-O0", "@", "-o", "/dev/null",
                                            nullptr};
  static const char *const optimised[] = {"compiler", "-quiet", "-O2", "@", "-o", "/dev/null",
                                          nullptr};
  fuzz_run_program(data, size, "input.c", fuzz_compiler_program, unoptimised);
  fuzz_run_program(data, size, "input.c", fuzz_compiler_program, optimised);
  return 0;
}
