// Without a frame pointer the epilogue finds the saved registers and the
// return address from the stack pointer, so the pops still deferred after
// a function's last call are emitted before its return: at the end of the
// body, before a return in the middle and in a function with no frame of
// its own.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O1 -fomit-frame-pointer t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -fomit-frame-pointer t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -Os -fomit-frame-pointer t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -fomit-frame-pointer -finline-functions t.c && %run t.s | FileCheck %s --match-full-lines
// CHECK:      cnt = 7
// CHECK-NEXT: early 3 late 4
// CHECK-NEXT: loop 10
// CHECK-NEXT: sum 60

int printf(const char *, ...);
static int cnt;
void g(int x) { cnt += x; }
void f(int a) { g(a); g(a + 1); }
int h(int a) {
  if (a > 2) {
    g(a);
    return 3;
  }
  g(a);
  g(a);
  return 4;
}
void loop(int n) {
  while (n-- > 0) g(1);
  g(0);
}
int sum(int a, int b, int c) {
  volatile int local[3] = {a, b, c};
  g(local[0]);
  return local[0] + local[1] + local[2];
}
int main(void) {
  f(3);
  printf("cnt = %d\n", cnt);
  printf("early %d late %d\n", h(5), h(1));
  cnt = 0;
  loop(10);
  printf("loop %d\n", cnt);
  printf("sum %d\n", sum(10, 20, 30));
  return 0;
}
