// Running a computation on a stack of its own.
//
// Nesting in the input is bounded by nothing but memory (a chain of
// 100000 operators is legal C), and the routines that take such trees
// apart recurse on them.  The compilation therefore runs on a thread
// whose stack is large enough for any input that fits in memory; the
// process stays single-threaded in effect, since the caller waits.
#ifndef QUELM_SUPPORT_LARGE_STACK_H
#define QUELM_SUPPORT_LARGE_STACK_H

#include <cstddef>

// The stack size the compilation runs with, and the least it settles for
// when the process may not map that much (an address-space limit).
constexpr size_t large_stack_bytes = size_t(1) << 30;
constexpr size_t smallest_large_stack_bytes = size_t(1) << 26;

// Calls fn (data) on a thread whose stack holds large_stack_bytes (at most
// a quarter of an address-space limit), or the largest half of that down
// to smallest_large_stack_bytes that a thread can be made with, and returns
// its result.  When no such thread can be made,
// fn runs on the caller's stack instead.
int run_on_large_stack(int (*fn)(void *), void *data);

// Calls main_fn (argc, argv) the same way: the entry of a program whose
// work recurses on its input.
int run_main_on_large_stack(int (*main_fn)(int, char **), int argc, char **argv);

#endif
