// The compiler as its program runs it, for the fuzz targets that run it.
#include "core/toplev.h"
#include "support/large-stack.h"
#include "tests/fuzz/child-runner.h"

int fuzz_compiler_program(int argc, char **argv) { return run_main_on_large_stack(compiler_main, argc, argv); }
