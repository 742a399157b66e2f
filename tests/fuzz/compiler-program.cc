// The compiler as its program runs it, for the fuzz targets that run it.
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

}  // namespace

int fuzz_compiler_program(int argc, char **argv) {
  command_line line = {argc, argv};
  return run_on_large_stack(run_compiler, &line);
}
