// Interblock motion before register allocation.  Each loop body is a
// region: the header that tests the condition, the conditional block(s)
// and the latch.  The probabilities of the blocks are traced; a load of a
// global that cannot trap moves from the conditional block into the
// header only with -fsched-spec-load (it runs on the path that skips the
// block), a volatile one never; a load from the latch, which every path
// through the header reaches, moves without speculation, and is the only
// motion left with -fno-sched-spec.  The moved insns still compute what
// they did.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fschedule-insns -fsched-verbose=2 -dS t.c -o t.s 2>/dev/null
// RUN: FileCheck %s --check-prefixes=CHECK,DEFAULT --input-file=t.c.19.sched
// RUN: %compiler -quiet -O2 -fschedule-insns -fsched-spec-load -fsched-verbose=2 -dS t.c -o t.s 2>/dev/null
// RUN: FileCheck %s --check-prefixes=CHECK,LOAD --input-file=t.c.19.sched
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// RUN: %compiler -quiet -O2 -fschedule-insns -fsched-spec-load -fno-sched-spec -fsched-verbose=2 -dS t.c -o t.s 2>/dev/null
// RUN: FileCheck %s --check-prefixes=CHECK,NOSPEC --input-file=t.c.19.sched
// RUN: %compiler -quiet -O2 -fschedule-insns -fsched-spec-load t.c -o t.s && %run t.s | FileCheck %s --check-prefix=OUT
// The corpus program of these motions, under the scheduler's options.
// RUN: %compiler -quiet -O2 -fschedule-insns -I%S/../../include %S/../../run/programs/sched-interblock.c -o p.s
// RUN: %run p.s | diff - %S/../../run/programs/sched-interblock.out
// RUN: %compiler -quiet -O2 -fschedule-insns -fsched-spec-load -fsched-spec-load-dangerous -I%S/../../include %S/../../run/programs/sched-interblock.c -o p.s
// RUN: %run p.s | diff - %S/../../run/programs/sched-interblock.out
// RUN: %compiler -quiet -O2 -fschedule-insns -fno-sched-interblock -fsched-verbose=1 -dS t.c -o t.s 2>/dev/null
// RUN: FileCheck %s --check-prefix=NOINTER --input-file=t.c.19.sched

int printf(const char *, ...);

int g = 5;
volatile int vg = 6;

// CHECK-LABEL: ;; Function spec_load
// CHECK:       ;;  bb_prob(0, 1) = 100
// CHECK-NEXT:  ;;  bb_prob(1, 2) =  50
// CHECK-NEXT:  ;;  bb_prob(2, 3) =  50
// CHECK-NEXT:  ;;  bb_prob(3, 4) = 100
// LOAD:        ;;	Ready list (t =  0): {{.*}}/b1
// DEFAULT:     ;; Procedure interblock/speculative motions == 0/0
// LOAD:        ;; Procedure interblock/speculative motions == 1/1
// NOSPEC:      ;; Procedure interblock/speculative motions == 0/0
// The load of g is above the test of the header.
// ASM-LABEL:   _spec_load:
// ASM:         movl _g, %e{{..}}
// ASM:         imull
// ASM:         jle
int spec_load(int *c, const int *a, int n, int k) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    int x = a[i];
    if (x * x > k)
      c[i] = g;
    else
      s -= x;
  }
  return s;
}

// CHECK-LABEL: ;; Function spec_volatile
// CHECK:       ;; Procedure interblock/speculative motions == 0/0
// ASM-LABEL:   _spec_volatile:
// ASM:         jle
// ASM:         movl _vg, %e{{..}}
int spec_volatile(int *c, const int *a, int n, int k) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    int x = a[i];
    if (x * x > k)
      c[i] = vg;
    else
      s -= x;
  }
  return s;
}

// CHECK-LABEL: ;; Function useful_load
// CHECK:       ;;  bb_prob(2, 3) = 100
// CHECK:       ;; Procedure interblock/speculative motions == 1/0
int useful_load(int *c, const int *a, int n, int k) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    int x = a[i];
    if (x * x > k)
      s += x;
    c[i] = g;
  }
  return s;
}

// NOINTER-NOT: bb_prob
// NOINTER-NOT: Procedure interblock
// OUT:         1 5 2 5 5 2 5 5 -5 / 0 6 0 6 6 0 6 6 / 1 1 1 1 1 1 1 1 / -1
int main(void) {
  int a[8] = {1, -3, 2, -3, 4, 2, -4, 5}, c[8] = {0}, i;
  int s = spec_load(c, a, 8, 4);
  for (i = 0; i < 8; i++) printf("%d ", c[i] ? c[i] : a[i]);
  printf("%d / ", s);
  s = spec_volatile(c, a, 8, 4);
  for (i = 0; i < 8; i++) printf("%d ", c[i] == 5 ? a[i] : c[i]);
  printf("/ ");
  g = 1;
  s = useful_load(c, a, 8, 4);
  for (i = 0; i < 8; i++) printf("%d ", c[i]);
  printf("/ %d\n", s);
  return 0;
}
