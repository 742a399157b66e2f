// A nested function that would need its containing function's frame (an
// outer variable, a size of the outer function, a jump to an outer label,
// its own address taken) is not implemented yet: each such function gets one
// "sorry" at every level, and the run ends with status 1 instead of writing
// code that reads its own frame in place of the outer one.  A nested
// function that needs nothing of the outer frame compiles and runs.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: not %compiler -quiet -O0 -DUSES t.c -o t.s 2>&1 | FileCheck %s --match-full-lines
// RUN: not %compiler -quiet -O2 -DUSES t.c -o t.s 2>&1 | FileCheck %s --match-full-lines
// CHECK:      t.c:28: sorry, not implemented: use of `base' of the containing function in nested function `add'
// CHECK-NEXT: t.c:34: sorry, not implemented: use of a variable size of the containing function in nested function `size'
// CHECK-NEXT: t.c:40: sorry, not implemented: jump to label `out' of the containing function in nested function `leave'
// CHECK-NEXT: t.c:50: sorry, not implemented: address of nested function `twice' taken in `through_pointer'
// CHECK-NOT:  {{.}}
// RUN: %compiler -quiet -O0 t.c && %run t.s | FileCheck %s --check-prefix=PLAIN --match-full-lines
// RUN: %compiler -quiet -O2 t.c && %run t.s | FileCheck %s --check-prefix=PLAIN --match-full-lines
// PLAIN: 25

int printf(const char *, ...);

int plain(int k) {
  int square(int x) { return x * x; }
  return square(k) + square(k + 1);
}

#ifdef USES
int outer(int base) {
  int add(int x) { return x + base + base; }
  return add(1);
}

int sized(int n) {
  int a[n];
  int size(void) { return sizeof a; }
  return size();
}

int jumps(void) {
  __label__ out;
  void leave(void) { goto out; }
  leave();
  return 1;
out:
  return 0;
}

int apply(int (*f)(int), int v) { return f(v); }
int through_pointer(int k) {
  int twice(int x) { return x * 2; }
  return apply(twice, k);
}
#endif

int main(void) { printf("%d\n", plain(3)); return 0; }
