// Registers are not saved around calls yet, so -fcaller-saves (on at -O2)
// has no effect: a value live across a call keeps a call-saved register or
// a stack slot, and reaches the code after the call intact (a 387 value
// kept in a call-clobbered register stopped the register-stack pass).
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -fcaller-saves t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O1 -fcaller-saves t.c && %run t.s | FileCheck %s --match-full-lines
// CHECK: 2500.5 8.25 10.75
// RUN: %compiler -quiet -O2 -fverbose-asm t.c -o - | FileCheck %s --check-prefix=LISTED
// LISTED-NOT: -fcaller-saves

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

int main(void) {
  double d = 2.5;
  int n = 1;
  adjust(&d);
  double first = across(0.75, &n);
  printf("%g %g %g\n", d, first, across(0.25, &n));
  return 0;
}
