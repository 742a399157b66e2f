// The compiler program: everything happens in compiler_main, on a stack
// large enough for deeply nested input.
#include "core/toplev.h"
#include "support/large-stack.h"

int main(int argc, char **argv) { return run_main_on_large_stack(compiler_main, argc, argv); }
