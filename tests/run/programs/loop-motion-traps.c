/* Invariant values that may trap stay in the loop unless every iteration
   computes them: a division under a condition that never holds, a loop
   that runs no times, a load through a null pointer under a guard, and a
   division after a call that leaves the program first.  */
#include <stdio.h>
#include <stdlib.h>

int zero = 0, one = 1, five = 5;
int *null_pointer;

int divide_when(int n, int a, int b, int *p) {
  int i, s = 0;
  for (i = 0; i < n; i++)
    if (p[i] > 100)
      s += a / b;
  return s;
}

int divide_each(int n, int a, int b) {
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += a / b + i;
  return s;
}

int load_when(int n, int *q, int *p) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    if (p[i] > 100)
      s += *q;
    s += p[i];
  }
  return s;
}

long long divide_long_when(int n, long long a, long long b, int *p) {
  int i;
  long long s = 0;
  for (i = 0; i < n; i++)
    if (p[i] > 100)
      s += a / b;
  return s;
}

void leave_if(int b) {
  if (b == 0) {
    printf("left before dividing\n");
    exit(0);
  }
}

int divide_after_call(int n, int a, int b) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    leave_if(b);
    s += a / b;
  }
  return s;
}

int main(void) {
  int p[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  printf("%d\n", divide_when(8, five, zero, p));
  printf("%d\n", divide_each(0, five, zero));
  printf("%d\n", divide_each(4, 17, five));
  printf("%d\n", load_when(8, null_pointer, p));
  printf("%lld\n", divide_long_when(8, 1234567890123LL, (long long)zero, p));
  p[3] = 200;
  printf("%lld\n", divide_long_when(8, 1234567890123LL, 1000LL + one, p));
  printf("%d\n", divide_after_call(3, 9, one));
  printf("%d\n", divide_after_call(3, 9, zero));
  printf("not reached\n");
  return 0;
}
