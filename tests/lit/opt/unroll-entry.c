// A loop entered at its exit test (here the test calls a function, so it
// is not copied above the loop) is not unrolled completely nor by a
// factor of its count, and a count of 1 leaves it a loop: without the
// entry jump its body would run before the first test.  With
// -funroll-all-loops it gets naive copies whose induction variables are
// not split.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -funroll-loops -dL t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// RUN: %compiler -quiet -O2 -funroll-all-loops -dL t.c -o all.s
// RUN: FileCheck %s --check-prefix=ALL --input-file=t.c.11.loop

volatile int vv[64];
extern int h(int);

// DUMP-LABEL: ;; Function ten
// DUMP: Loop unrolling: 10 iterations.
// DUMP-NEXT: Unrolling loop 10 times.
// DUMP-NOT: safe to split
// DUMP-LABEL: ;; Function thirty
// DUMP: Loop unrolling: 30 iterations.
// DUMP-NEXT: Unrolling loop 10 times.
// DUMP-NOT: safe to split
// DUMP-LABEL: ;; Function one
// DUMP: Loop unrolling: 1 iterations.
// ASM-LABEL: _ten:
// ASM-COUNT-1: movl {{.*}}, _vv
// ASM-NOT: _vv
// ASM: ret
// ASM-LABEL: _one:
// ASM: [[TOP:^L[0-9]+]]:
// ASM: call _h
// ASM: j{{[a-z]+}} [[TOP]]
int ten(void) {
  int i;
  for (i = 0; h(0), i < 10; i++) vv[0] = i;
  return i;
}

int thirty(void) {
  int i;
  for (i = 0; h(0), i < 30; i++) vv[0] = i;
  return i;
}

int one(void) {
  int i;
  for (i = 0; h(i), i < 1; i++) vv[0] = i;
  return i;
}

// ALL-LABEL: ;; Function unknown
// ALL: Unrolling loop 8 times.
// ALL-NEXT: Splitting not safe, because loop not entered at top.
// ALL-NOT: safe to split
int unknown(int n) {
  int i;
  for (i = 0; h(i), i < n; i++) vv[0] = i;
  return i;
}
