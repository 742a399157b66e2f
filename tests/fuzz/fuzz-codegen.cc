// Fuzz target: the compiler writes assembler text for the input, without
// optimisation and with, each run in its own child.
#include "core/toplev.h"
#include "support/large-stack.h"
#include "tests/fuzz/child-runner.h"

namespace {

struct command_line {
  int argc;
  char **argv;
};

int run_compiler(void *data) {
  auto *line = static_cast<command_line *>(data);
  return compiler_main(line->argc, line->argv);
}

int compiler_program(int argc, char **argv) {
  command_line line = {argc, argv};
  return run_on_large_stack(run_compiler, &line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const char *const unoptimised[] = {"compiler", "-quiet", "-O0", "@", "-o", "/dev/null",
                                            nullptr};
  static const char *const optimised[] = {"compiler", "-quiet", "-O2", "@", "-o", "/dev/null",
                                          nullptr};
  fuzz_run_program(data, size, "input.c", compiler_program, unoptimised);
  fuzz_run_program(data, size, "input.c", compiler_program, optimised);
  return 0;
}
