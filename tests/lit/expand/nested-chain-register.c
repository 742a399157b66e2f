// The static chain arrives in %ecx: a nested function whose calling
// convention would also pass an argument there (the first of fastcall,
// the third of regparm 3) is refused; one whose arguments leave %ecx free
// compiles.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: not %compiler -quiet -O2 t.c 2>&1 | FileCheck %s --match-full-lines
// RUN: not %compiler -quiet -O0 -mregparm=3 -DGLOBAL t.c 2>&1 | FileCheck %s --match-full-lines --check-prefix=GLOBAL
// CHECK:      t.c: In function `fast':
// CHECK-NEXT: t.c:19: nested function `fast' cannot take an argument in the static chain register
// CHECK-NEXT: t.c: In function `three':
// CHECK-NEXT: t.c:20: nested function `three' cannot take an argument in the static chain register
// CHECK-NOT:  {{.}}
// GLOBAL:      t.c: In function `g3':
// GLOBAL-NEXT: t.c:27: nested function `g3' cannot take an argument in the static chain register
// GLOBAL-NOT:  {{.}}

#ifndef GLOBAL
int f(int k) {
  int __attribute__((fastcall)) fast(int x) { return x + k; }
  int __attribute__((regparm(3))) three(int x, int y, int z) { return x + y + z + k; }
  int __attribute__((regparm(2))) two(int x, int y) { return x + y + k; }
  int __attribute__((fastcall)) none(void) { return k; }
  return fast(1) + three(1, 2, 3) + two(1, 2) + none();
}
#else
int g(int k) {
  int g3(int x, int y, int z) { return x + y + z + k; }
  int g2(int x, int y) { return x + y + k; }
  return g3(1, 2, 3) + g2(1, 2);
}
#endif
