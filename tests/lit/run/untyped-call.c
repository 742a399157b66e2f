// An untyped call: a function hands its own arguments on to another one
// and returns that one's value as its own.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 t.c && %run t.s | FileCheck %s --match-full-lines
// CHECK: 427 -5

int printf(const char *, ...);
int target(int a, int b, int c) { return a * 100 + b * 10 + c; }
int forward(int a, int b, int c) {
  void *args = __builtin_apply_args();
  void *result = __builtin_apply((void (*)())target, args, 12);
  __builtin_return(result);
}
int main(void) {
  printf("%d %d\n", forward(4, 2, 7), forward(0, -1, 5));
  return 0;
}
