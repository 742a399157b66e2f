// The unroller's choice of kind and factor.  Each loop body is a run of
// volatile stores of the counter, one insn each; with the increment, the
// compare and the jump a loop of m stores has m + 3 insns.  A known count
// of 10 unrolls completely at 9 insns (90 copied) and by 5 at 10 insns
// (the factor 2 more would make 100); a count of 11 has no usable factor;
// a count of 2 cannot double 50 insns, and 51 insns are never unrolled.
// A count of 1 leaves the body once, without the loop.  Without
// -funroll-all-loops a loop of unknown count is unrolled only when it can
// be preconditioned; with it, the naive factor is 8, 4 or 2 by size
// (12, 13 and 25 insns).
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -funroll-loops -dL t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// RUN: %compiler -quiet -O2 -funroll-all-loops -dL t.c -o all.s
// RUN: FileCheck %s --check-prefix=ALL --input-file=t.c.11.loop
// At plain -O2 only loops that unrolling makes no bigger are unrolled:
// here the loop of one iteration.
// RUN: %compiler -quiet -O2 -dL t.c -o o2.s
// RUN: FileCheck %s --check-prefix=O2 --input-file=t.c.11.loop
// O2-NOT: Unrolling loop
// O2-LABEL: ;; Function once
// O2: Loop unrolling: 1 iterations.
// O2-NOT: Unrolling loop

volatile int vv[64];

#define S1(k) vv[k] = i;
#define S2(k) S1(k) S1(k + 1)
#define S4(k) S2(k) S2(k + 2)
#define S8(k) S4(k) S4(k + 4)
#define S16(k) S8(k) S8(k + 8)
#define S32(k) S16(k) S16(k + 16)

// DUMP-LABEL: ;; Function complete10
// DUMP: Loop unrolling: 10 iterations.
// DUMP-NEXT: Unrolling loop 10 times.
// ASM-LABEL: _complete10:
// ASM-NOT: {{^L[0-9]+:}}
// ASM-COUNT-60: movl {{.*}}, _vv
// ASM-NOT: _vv
// ASM: ret
int complete10(void) {
  int i;
  for (i = 0; i < 10; i++) { S4(0) S2(4) }
  return i;
}

// DUMP-LABEL: ;; Function modulo10
// DUMP: Loop unrolling: 10 iterations.
// DUMP-NEXT: Unrolling loop 5 times.
// ASM-LABEL: _modulo10:
// ASM-COUNT-35: movl {{.*}}, _vv
// ASM-NOT: _vv
// ASM: ret
int modulo10(void) {
  int i;
  for (i = 0; i < 10; i++) { S4(0) S2(4) S1(6) }
  return i;
}

// DUMP-LABEL: ;; Function prime11
// DUMP: Loop unrolling: 11 iterations.
// DUMP-NEXT: Loop unrolling: No factors found.
// DUMP-NEXT: Unrolling loop 8 times.
int prime11(void) {
  int i;
  for (i = 0; i < 11; i++) { S4(0) S2(4) S1(6) }
  return i;
}

// DUMP-LABEL: ;; Function once
// DUMP: Loop unrolling: 1 iterations.
// DUMP-NOT: Unrolling loop
// ASM-LABEL: _once:
// ASM-NOT: {{^L[0-9]+:}}
// ASM-COUNT-3: movl {{.*}}, _vv
// ASM-NOT: _vv
// ASM: ret
int once(void) {
  int i;
  for (i = 0; i < 1; i++) { S2(0) S1(2) }
  return i;
}

// DUMP-LABEL: ;; Function twice50
// DUMP: Loop unrolling: 2 iterations.
// DUMP-NEXT: Loop unrolling: No factors found.
// DUMP-NEXT: Unrolling loop 2 times.
int twice50(void) {
  int i;
  for (i = 0; i < 2; i++) { S32(0) S8(32) S4(40) S2(44) S1(46) }
  return i;
}

// DUMP-LABEL: ;; Function twice51
// DUMP: Unrolling failure: Loop too big.
// DUMP-NOT: Unrolling loop
int twice51(void) {
  int i;
  for (i = 0; i < 2; i++) { S32(0) S16(32) }
  return i;
}

// Unknown counts.  Without -funroll-all-loops a loop whose count can be
// computed before it runs is preconditioned (by 4 at most); one whose
// exit test reads memory is not unrolled.
// DUMP-LABEL: ;; Function naive12
// DUMP: Unrolling loop 8 times.
// DUMP: Preconditioning: Successful.
// DUMP-NOT: Unrolling failure
// DUMP-LABEL: ;; Function volatile_test
// DUMP: Unrolling loop 8 times.
// DUMP: Preconditioning: Could not find iteration variable.
// DUMP-NEXT: Unrolling failure: Naive unrolling not being done.
// ALL-LABEL: ;; Function naive12
// ALL: Unrolling loop 8 times.
// ALL-NOT: Unrolling failure
// ALL-LABEL: ;; Function volatile_test
// ALL: Unrolling loop 8 times.
// ALL-NOT: Unrolling failure
// ALL-LABEL: ;; Function naive13
// ALL: Unrolling loop 4 times.
// ALL-LABEL: ;; Function naive25
// ALL: Unrolling loop 2 times.
int naive12(int n) {
  int i;
  for (i = 0; i < n; i++) { S8(0) S1(8) }
  return i;
}

int volatile_test(int n) {
  int i;
  for (i = 0; vv[63] < n; i++) { S4(0) S1(4) }
  return i;
}

int naive13(int n) {
  int i;
  for (i = 0; i < n; i++) { S8(0) S2(8) }
  return i;
}

int naive25(int n) {
  int i;
  for (i = 0; i < n; i++) { S16(0) S4(16) S2(20) }
  return i;
}
