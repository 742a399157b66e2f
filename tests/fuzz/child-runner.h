// The fuzz targets run each input in a child process: the compiler and the
// preprocessor are programs that start once per process, keep global state
// and may end the process themselves.  The child's coverage counters are
// handed back to the fuzzer's process, so the search stays guided.
#ifndef QUELM_TESTS_FUZZ_CHILD_RUNNER_H
#define QUELM_TESTS_FUZZ_CHILD_RUNNER_H

#include <cstddef>
#include <cstdint>

// Writes the input to a file, runs program(argc, argv) on it in a child
// (every argument "@" stands for the file's name) and aborts, so that the
// fuzzer keeps the input, when the child crashed, a sanitizer reported an
// error or a leak, or the program reported an internal error (also the one
// hidden behind "confused by earlier errors").  name is the file's name in
// the temporary directory (its suffix matters to the programs).
void fuzz_run_program(const uint8_t *data, size_t size, const char *name,
                      int (*program)(int argc, char **argv), const char *const *args);

// The compiler's entry as its program runs it: on its large stack
// (compiler-program.cc).
int fuzz_compiler_program(int argc, char **argv);

#endif
