/* Conditional arms whose first insns the scheduler before register
   allocation may run before the test: the clearing of the direction flag
   that inline string operations need, an asm without side effects, and
   plain arithmetic, beside arms whose stores, pushes and volatile
   accesses must stay behind the test. */
#include <stdio.h>
#include <string.h>

volatile int vg = 5;
int sink;

/* The string compare and copy expand inline in one arm only. */
static int __attribute__ ((noinline)) strings (int argc, const char *a, char *out) {
  int r = 0;
  if (argc == 2) {
    r = strcmp (a, "1") == 0;
    memcpy (out, a, 8);
  } else {
    r = argc * 3 + 1;
  }
  return r;
}

/* An asm without side effects in one arm of a loop's test. */
static unsigned __attribute__ ((noinline)) swaps (const unsigned *a, int n) {
  unsigned s = 0;
  int i;
  for (i = 0; i < n; i++) {
    unsigned x = a[i], y = x;
    if (x & 1) {
#ifdef __clang__
      y = __builtin_bswap32 (x);
#else
      __asm__ ("bswap %0" : "=r" (y) : "0" (x));
#endif
      s += y >> 3;
    } else {
      s ^= y * 7;
    }
  }
  return s;
}

/* Stores, calls and volatile accesses in one arm only. */
static int __attribute__ ((noinline)) effects (const int *a, int n, int *out) {
  int i, t = 0;
  for (i = 0; i < n; i++) {
    if (a[i] > 2) {
      out[i] = a[i] * 5;
      vg = a[i];
      t += vg;
    } else {
      t -= a[i];
    }
  }
  return t;
}

int main (void) {
  char out[16] = "";
  unsigned u[6] = { 1, 2, 0x01020304u, 0x80000001u, 7, 0xfffffffeu };
  int a[6] = { 1, 4, 2, 9, 3, 0 };
  int o[6] = { 0, 0, 0, 0, 0, 0 };
  printf ("%d %s %d\n", strings (2, "1\0abcdef", out), out, strings (3, "x", out));
  printf ("%u\n", swaps (u, 6));
  int t = effects (a, 6, o);
  printf ("%d %d %d %d %d\n", t, o[1], o[3], o[4], vg);
  return 0;
}
