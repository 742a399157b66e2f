// At -O2 a self call in return position is a jump to the start and a
// call of another function a jump to it: ten million levels of each run
// in a constant stack (a normal call per level would overflow it).
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 t.c && %run -t 60 t.s | FileCheck %s --match-full-lines
// CHECK: 50000005000000 1 0
int printf(const char *, ...);

static long long sum(int n, long long acc) { return n ? sum(n - 1, acc + n) : acc; }

static int is_odd(unsigned n);
static int is_even(unsigned n) { return n == 0 ? 1 : is_odd(n - 1); }
static int is_odd(unsigned n) { return n == 0 ? 0 : is_even(n - 1); }

int main(void) {
  printf("%lld %d %d\n", sum(10000000, 0), is_even(10000000), is_odd(10000000));
  return 0;
}
