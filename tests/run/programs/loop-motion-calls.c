/* Loops with calls: a global the call changes is read again each time,
   an invariant argument and an invariant callee, a value used once by the
   call, and library calls for 64-bit division with invariant operands.  */
#include <stdio.h>

int counter;
void bump(void) { counter += 3; }
int twice(int x) { return 2 * x; }
int add(int x, int y) { return x + y; }

int reads_global(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    bump();
    s += counter;
  }
  return s;
}

int through_pointer(int n, int (*f)(int), int a, int b) {
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += f(a * b + i);
  return s;
}

int invariant_argument(int n, int a, int b) {
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += add(a + b, i) + twice(a - b);
  return s;
}

long long long_division(int n, long long a, long long b) {
  int i;
  long long s = 0;
  for (i = 0; i < n; i++)
    s += a / b + a % b + i;
  return s;
}

unsigned long long unsigned_shift(int n, unsigned long long a, int k) {
  int i;
  unsigned long long s = 0;
  for (i = 0; i < n; i++) {
    s ^= (a >> k) + i;
    bump();
  }
  return s;
}

int main(void) {
  printf("%d\n", reads_global(5));
  printf("%d\n", through_pointer(6, twice, 3, 4));
  printf("%d\n", invariant_argument(7, 10, 4));
  printf("%lld\n", long_division(5, 98765432101LL, 12345LL));
  unsigned long long shifted = unsigned_shift(4, 0xfedcba9876543210ULL, 9);
  printf("%llu %d\n", shifted, counter);
  return 0;
}
