// -fcaller-saves is on at -O2: a 387 or SSE value that allocation keeps
// in a call-clobbered register across calls is stored to its frame slot
// before the first call, once for calls in a row, and loaded back after
// the last one, before its next use.  The register-stack pass takes the
// saves and restores (stores that pop the value, loads that push it).
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 -fcaller-saves t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O1 -fno-schedule-insns2 -fcaller-saves t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 -msse2 -mfpmath=sse t.c && %run t.s | FileCheck %s --match-full-lines
// CHECK: 2500.5 8.25 10.75
// CHECK-NEXT: 3.125 3.125
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 -fverbose-asm t.c -o - | FileCheck %s --check-prefix=LISTED
// LISTED: {{ -fcaller-saves( |$)}}
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 t.c -o - | FileCheck %s --check-prefix=X87
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 -msse2 -mfpmath=sse t.c -o - | FileCheck %s --check-prefix=SSE
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 -fno-caller-saves t.c -o - | FileCheck %s --check-prefix=OFF

int printf(const char *, ...);

void clear(double *p) { *p = 0; }
int bump(int *p) { return ++*p; }

void adjust(double *p) {
  double r = *p * 1000.0;
  clear(p);
  *p = r + 0.5;
}

double across(double a, int *n) {
  double s = a * 2, t = a + 1;
  int k = bump(n) + bump(n);
  return s + t + k;
}

int calls;
void note(int k) { calls += k; }

// x is used often enough after the calls to be worth a register.
double twice(double a, double b) {
  double x = a * b;
  note(1);
  note(2);
  return x * (x + (x * (x + (x * (x + (x * (x + x)))))));
}
// X87-LABEL: _twice:
// X87:       fmull 8(%ebp)
// X87-NOT:   {{fld|call}}
// X87:       fstpl [[SLOT:-?[0-9]+]](%ebp)
// X87-NEXT:  call _note
// X87-NOT:   {{fst|fld}}
// X87:       call _note
// X87-NEXT:  fldl [[SLOT]](%ebp)
// X87-NEXT:  fld %st(0)
// SSE-LABEL: _twice:
// SSE:       mulsd 8(%ebp), [[X:%xmm[0-7]]]
// SSE-NOT:   call
// SSE:       movsd [[X]], [[SLOT:-?[0-9]+]](%ebp)
// SSE-NEXT:  call _note
// SSE-NOT:   movsd
// SSE:       call _note
// SSE-NEXT:  movsd [[SLOT]](%ebp), %xmm{{[0-7]}}
// Without saves the value lives in a stack slot of its own and every use
// reads it there.
// OFF-LABEL: _twice:
// OFF:       call _note
// OFF:       call _note
// OFF-NEXT:  fldl [[HOME:-?[0-9]+]](%ebp)
// OFF-NEXT:  fadd %st(0), %st
// OFF-NEXT:  fmull [[HOME]](%ebp)

int main(void) {
  double d = 2.5;
  int n = 1;
  adjust(&d);
  double first = across(0.75, &n);
  printf("%g %g %g\n", d, first, across(0.25, &n));
  double x = 0.5 * 1.0 * 1.0;
  x = twice(0.5, 1.0) - x * (x + (x * (x + (x * (x + (x * (x + x))))))) + 3.125;
  printf("%g %g\n", x, twice(0.25, 2.0) - twice(1.0, 0.5) + 3.125);
  return 0;
}
