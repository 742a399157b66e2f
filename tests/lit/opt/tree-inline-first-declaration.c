// Bodies compiled before the unit's first inline declaration have nothing
// inlined; calls after it still are, whether the first inline declaration
// is a definition or a prototype of a function defined without the word.
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: %compiler -quiet -O2 %s -o t.s
// RUN: FileCheck %s --input-file=t.s
// RUN: %compiler -quiet -O2 -DPROTOTYPE %s -o p.s
// RUN: FileCheck %s --input-file=p.s

int plain(int x) { return x * 5; }

// CHECK-LABEL: _first:
// CHECK:       call _plain
// CHECK:       ret
int first(int a) { return plain(a) + 1; }

#ifdef PROTOTYPE
inline int twice(int);
int twice(int x) { return 2 * x; }
#else
static inline int twice(int x) { return 2 * x; }
#endif

// CHECK-LABEL: _later:
// CHECK-NOT:   call
// CHECK:       movl $42, %eax
// CHECK:       ret
int later(void) { return twice(21); }

// CHECK-LABEL: _plain_again:
// CHECK:       call _plain
int plain_again(int a) { return plain(a) + 2; }
