// Fuzz target: the preprocessor program on the input.
#include "tests/fuzz/child-runner.h"

// The program's main, built into this target under another name.
int quelm_preprocessor_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const char *const args[] = {"preprocessor", "-Wall", "@", "/dev/null", nullptr};
  fuzz_run_program(data, size, "input.c", quelm_preprocessor_main, args);
  return 0;
}
