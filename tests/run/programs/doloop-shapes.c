/* Loops of the shapes around decrement-and-branch loops: loops left in
   the middle, loops whose step does not divide the distance (unrolled
   with exit tests in the copies when they cannot be preconditioned),
   a second jump back to the top, a continue, unsigned tests that may
   never fail with volatile accesses, steps near the ends of the range and
   counts of 0, 1 and 2 computed at run time.  Each result is printed.  */
#include <limits.h>
#include <stdio.h>

volatile int vol;
volatile int vz;
int buf[100];

unsigned mid_exit(int n) { unsigned s = 0; int i = 0; while (i < n && buf[i] >= 0) { s = s * 3 + buf[i]; i++; } return s + i; }
unsigned sum_bound(int n, int m) { unsigned s = 0; int i; for (i = 0; i < n + m * 2; i++) s = s * 3 + i; return s; }
unsigned goto_test(int n) { unsigned s = 0; int i = 0; goto test; top: s = s * 3 + i; i++; test: if (i < n) goto top; return s + i; }
unsigned skip_odd(int n) { unsigned s = 0; int i; for (i = 0; i < n; i++) { if (buf[i] & 1) continue; s = s * 3 + i; } return s; }
unsigned to_all(unsigned lo, unsigned n) { unsigned u; for (u = lo; u <= n; u++) vol = u; return u; }
unsigned again(int n) { unsigned s = 0; int i = 0; do { back: s = s * 3 + i; i++; if (s == 5) goto back; } while (i < n); return s; }
unsigned by_var(int n, int step) { unsigned s = 0; int i; for (i = 0; i < n; i += step) s = s * 3 + i; return s; }
unsigned by3(int lo, int n) { unsigned s = 0; int i; for (i = lo; i < n; i += 3) s = s * 3 + i; return s + i; }
unsigned by5_le(int lo, int n) { unsigned s = 0; int i; for (i = lo; i <= n; i += 5) s = s * 3 + i; return s + i; }
unsigned down3(int hi, int lo) { unsigned s = 0; int i; for (i = hi; i > lo; i -= 3) s = s * 3 + i; return s + i; }
unsigned dw_by3(int i, int n) { unsigned s = 0; do { s = s * 3 + i; i += 3; } while (i < n); return s + i; }
int store_between(int n, int *p) { int s = p[3], i; for (i = 0; i < n; i++) { s += p[3]; p[3] = i; } return s + p[3]; }
int store_known(int *p) { int s = p[3], i; for (i = 0; i < 10; i++) { s += p[3]; p[3] = i; } return s + p[3]; }
int store_down(int n, int *p) { int s = p[3], i; for (i = n; i > 0; i -= 2) { s += p[3]; p[3] = i; } return s + p[3]; }
unsigned big_step(int lo, int hi) { unsigned s = 0; int i; for (i = lo; i < hi; i += 1 << 25) s = s * 3 + (i >> 20); return s; }
unsigned u_by3(unsigned lo, unsigned n) { unsigned s = 0, u; for (u = lo; u < n; u += 3) { s = s * 3 + u; if (u > 0xfffffff0u) break; } return s; }

int main(void) {
  int z = vz, k;
  static const int counts[] = {0, 1, 2, 3, 7, 8, 9, 17, 31};
  for (k = 0; k < 100; k++) buf[k] = (k * 37) % 11;
  buf[50] = -1;
  for (k = 0; k < 9; k++) {
    int c = counts[k] + z;
    printf("%d: %u %u %u %u %u %u %u\n", c, mid_exit(c), mid_exit(c + 60), sum_bound(c, z + 1), goto_test(c), skip_odd(c),
           again(c), by_var(c, z + 2));
    printf("   %u %u %u %u %u %u\n", by3(z, c), by3(z - 1, c), by5_le(z + 1, c), down3(c, z), down3(c, z - 2),
           dw_by3(z + 1, c));
    printf("   %u %u %u %u\n", by3(INT_MAX - 40, INT_MAX - 40 + c), down3(INT_MIN + 20 + c, INT_MIN + 20),
           dw_by3(INT_MAX - 40, INT_MAX - 40 + c), u_by3(0xffffffe0u + z, 0xffffffe0u + c));
  }
  for (k = 0; k < 9; k++)
    printf("%d %d %d ", store_between(counts[k] + z, buf + k), store_known(buf + k + 1), store_down(counts[k] + z, buf + k + 2));
  for (k = 0; k < 12; k++) printf("%u %u ", big_step(z, z + k * (1 << 24)), big_step(z - 7, z + k * (1 << 25) + 5));
  printf("\n%u %u %u\n", to_all(z + 5, z + 9), to_all(z + 0xfffffff0u, z + 0xfffffff8u), to_all(z + 3, z + 2));
  return 0;
}
