// The compiler program: everything happens in compiler_main, on a stack
// large enough for deeply nested input.
#include "core/toplev.h"
#include "support/large-stack.h"

namespace {

struct command_line {
  int argc;
  char **argv;
};

int run_compiler(void *data) {
  command_line *line = static_cast<command_line *>(data);
  return compiler_main(line->argc, line->argv);
}

}  // namespace

int main(int argc, char **argv) {
  command_line line = {argc, argv};
  return run_on_large_stack(run_compiler, &line);
}
