// The address of a nested function is that of a trampoline in the frame
// of the function that contains it: code written there at run time that
// loads the static chain into %ecx and jumps to the function.  Two
// address-takings give the same trampoline, one taken in a deeper nested
// function is made in the container's frame, and calls through it read
// and write the container's locals and arguments.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// CHECK:      same 1
// CHECK-NEXT: 18 21 510
// The trampoline: mov $chain, %ecx (b9), then jmp (e9) to the function.
// ASM-LABEL: _through_pointer:
// ASM:       movb $-71, [[T:\(%e..\)]]
// ASM:       movl %e{{..}}, 1[[T]]
// ASM:       movb $-23, 5[[T]]
// ASM:       movl %e{{..}}, 6[[T]]
// ASM-NOT:   movb $-71,
// ASM:       ret

int printf(const char *, ...);
int apply(int (*f)(int), int v) { return f(v); }

int through_pointer(int k) {
  int twice(int x) { return x * 2 + k; }
  int (*p)(int) = twice, (*q)(int) = twice;
  printf("same %d\n", p == q);
  return apply(p, k) + apply(q, 1);
}

int deep_address(int k) {
  int scale = 3;
  int mul(int x) { return x * scale + k; }
  int inner(int v) {
    int via(void) { return apply(mul, v); }
    return via() + apply(mul, 1);
  }
  return inner(k) + apply(mul, 2);
}

int vla(int n) {
  int a[n], i, s = 0;
  int fill(int v) { for (i = 0; i < n; i++) a[i] = v + i; return n; }
  apply(fill, 100);
  for (i = 0; i < n; i++) s += a[i];
  return s;
}

int main(void) {
  int r = through_pointer(4);
  printf("%d %d %d\n", r, deep_address(2), vla(5));
  return 0;
}
