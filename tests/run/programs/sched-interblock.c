/* Loops whose bodies branch, so that the scheduler before register
   allocation may move insns from a conditional block into the block that
   tests the condition: values that stay live on the other arm, divisions
   and loads that may trap guarded by the test, volatile loads, and loads
   of globals that cannot trap. */
#include <stdio.h>

int g = 7;
int table[64];
volatile int vg = 3;
int *null_pointer;

/* The arms set different registers; the value of each arm is live after
   the join, so a speculative set must not clobber the other's. */
static int arms(const int *a, int n, int k) {
  int i, s = 0, t = 1;
  for (i = 0; i < n; i++) {
    int x = a[i];
    if (x > k) {
      s += x * 3 + 1;
      t ^= x << 2;
    } else {
      s -= x;
      t += x & 5;
    }
  }
  return s * 31 + t;
}

/* A division guarded by a test of its divisor must not run before the
   test. */
static int guarded_division(const int *a, const int *d, int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    int q = 0;
    if (d[i] != 0) q = a[i] / d[i];
    s += q + (a[i] % 3 == 0);
  }
  return s;
}

/* A load through a pointer that is null on some iterations. */
static int guarded_load(int **p, int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    int *q = p[i];
    if (q) s += *q * 2;
    else s += 5;
  }
  return s;
}

/* A global that cannot be hoisted (the loop stores through a pointer
   that may alias it) loaded only on one arm, and a volatile one. */
static int global_loads(int *c, int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    c[i] = c[i] + 1;
    if (c[i] & 1) s += g;
    else s += vg;
  }
  return s;
}

/* A value set in the conditional block and used after the loop. */
static int last_match(const int *a, int n, int k) {
  int i, last = -1, count = 0;
  for (i = 0; i < n; i++) {
    if (a[i] == k) {
      last = i * 2 + 1;
      count++;
    }
    if (a[i] < 0) break;
  }
  return last * 100 + count;
}

/* A load of a global on one arm (it may move above the test with
   -fsched-spec-load), and one in the latch that every path reaches. */
static int arm_load(int *c, const int *a, int n, int k) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    int x = a[i];
    if (x * x > k)
      c[i] = g;
    else
      s -= x;
  }
  return s;
}

static int latch_load(int *c, const int *a, int n, int k) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    int x = a[i];
    if (x * x > k) s += x;
    c[i] = g + i;
  }
  return s;
}

/* A function without loops: the blocks leading to the return form one
   region. */
static int straight(int a, int b, int c) {
  int r;
  if (a > b) r = a * 5 + c;
  else if (b > c) r = b - c * 3;
  else r = (a ^ b) + (c << 1);
  return r + a;
}

int main(void) {
  int a[40], d[40], c[40];
  int *p[40];
  int i, r;
  for (i = 0; i < 40; i++) {
    a[i] = (i * 37 + 11) % 23 - 7;
    d[i] = i % 4 == 0 ? 0 : (i % 5) - 2;
    c[i] = i * 3;
    table[i] = i * i;
    p[i] = i % 3 == 0 ? null_pointer : &table[i];
  }
  printf("arms %d %d\n", arms(a, 40, 0), arms(a, 40, 5));
  printf("division %d\n", guarded_division(a, d, 40));
  printf("load %d\n", guarded_load(p, 40));
  printf("globals %d\n", global_loads(c, 40));
  printf("globals again %d\n", global_loads(c, 40));
  printf("last %d %d\n", last_match(a, 40, 4), last_match(a, 40, 100));
  r = arm_load(c, a, 40, 20);
  printf("arm load %d %d %d\n", r, c[3], c[4]);
  g = 2;
  r = latch_load(c, a, 40, 20);
  printf("latch load %d %d %d\n", r, c[0], c[39]);
  printf("straight %d %d %d\n", straight(9, 2, 1), straight(1, 8, 2), straight(1, 2, 3));
  return 0;
}
