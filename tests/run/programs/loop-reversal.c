/* Loops whose counter runs up to a bound and may be turned around to run
   down to zero: counters that only count (constant and variable bounds,
   starts and bounds near the ends of the int range, steps that do not
   divide the distance), counters also read by values computed from them
   in the loop (products that are kept and ones that are reduced, used
   after the loop or not), counters counting down that stay non-negative,
   and do-while loops whose test fails at once.  Each result is printed
   with the counter's value after the loop.  */
#include <limits.h>
#include <stdio.h>

int buf[64];
volatile int vk = 7;

/* The counter only counts.  */
int count_const(int k) { int i, s = 0; for (i = 0; i < 100; i++) s += k; printf("count_const %d %d\n", s, i); return i; }
int count_step(int k) { int i, s = 0; for (i = 5; i < 17; i += 5) s += k; printf("count_step %d %d\n", s, i); return i; }
int count_high(int k) { int i, s = 0; for (i = INT_MAX - 13; i < INT_MAX - 1; i += 4) s += k; printf("count_high %d %d\n", s, i); return i; }
int count_low(int k) { int i, s = 0; for (i = INT_MIN; i < INT_MIN + 9; i += 3) s += k; printf("count_low %d %d\n", s, i); return i; }
int count_var(int n, int k) { int i, s = 0; for (i = 0; i < n; i++) s += k; printf("count_var %d %d %d\n", n, s, i); return i; }
int count_var_le(int n, int k) { int i, s = 0; for (i = 3; i <= n; i++) s += k; printf("count_var_le %d %d %d\n", n, s, i); return i; }
int count_from_min(int n, int k) { int i, s = 0; for (i = INT_MIN; i < INT_MIN + n; i++) s += k; printf("count_from_min %d %d %d\n", n, s, i - INT_MIN); return i; }
int count_range(int lo, int hi, int k) { int i, s = 0; for (i = lo; i < hi; i++) s += k; printf("count_range %d %d %d %d\n", lo, hi, s, i); return i; }
int count_to_max(int lo, int k) { int i, s = 0; for (i = lo; i < INT_MAX; i++) s += k; printf("count_to_max %d %d %d\n", lo, s, i); return i; }

/* The counter is also read by values computed from it.  */
int giv_mult(int k) { int i, x = 0; for (i = 0; i < 30; i += 3) x = i * k; printf("giv_mult %d %d\n", x, i); return x; }
int giv_cheap(int k) { int i, x = 0; for (i = 0; i < 100; i++) x = i * 4 + k; printf("giv_cheap %d %d\n", x, i); return x; }
int giv_two(int k) { int i, x = 0, y = 0; for (i = 0; i < 40; i += 4) { x = i * 3; y = i * k + 1; } printf("giv_two %d %d %d\n", x, y, i); return x; }
int giv_odd(int k) { int i, x = 0; for (i = 0; i < 10; i += 3) x = i * k; printf("giv_odd %d %d\n", x, i); return x; }
int giv_big(int k) { int i, x = 0; for (i = 0; i < 0x70000000; i += 1 << 28) x = i + k; printf("giv_big %d %d\n", x, i); return x; }

/* Counting down, staying non-negative.  */
int down_tested(int n) { int s = 0, i; for (i = n; i >= 0; i--) s = s * 3 + i; printf("down_tested %d %d %d\n", n, s, i); return s; }
int down_do(int n) { int s = 0; if (n >= 0) do s += buf[n & 63] + n; while (--n >= 0); printf("down_do %d %d\n", s, n); return s; }
int down_ne(int k) { int s = 0, i = 10; do s = s * 5 + i + k; while ((i -= 2) != 0); printf("down_ne %d %d\n", s, i); return s; }
int down_odd(int k) { int s = 0, i = 9; do s = s * 5 + i + k; while ((i -= 2) > 0); printf("down_odd %d %d\n", s, i); return s; }

/* Do-while loops whose test fails on the first pass.  */
int dw_neg(int k) { int i = 0, s = 0; do s += k; while (++i < -5); printf("dw_neg %d %d\n", s, i); return i; }
int dw_min(int k) { int i = INT_MIN + 4, s = 0; do s += k; while (++i < INT_MIN + 2); printf("dw_min %d %d\n", s, i - INT_MIN); return i; }
int dw_zero(int k) { int i = 0, s = 0; do s += k; while ((i += 4) < 0); printf("dw_zero %d %d\n", s, i); return i; }

int main(void) {
  int k = vk, j;
  count_const(k);
  count_step(k);
  count_high(k);
  count_low(k);
  count_var(0, k);
  count_var(1, k);
  count_var(37, k);
  count_var(-4, k);
  count_var_le(2, k);
  count_var_le(3, k);
  count_var_le(40, k);
  count_from_min(0, k);
  count_from_min(12, k);
  count_range(-20, 5, k);
  count_range(INT_MAX - 3, INT_MAX, k);
  count_range(INT_MIN, INT_MIN + 2, k);
  count_range(4, 4, k);
  count_to_max(INT_MAX - 5, k);
  giv_mult(k);
  giv_cheap(k);
  giv_two(k);
  giv_odd(k);
  giv_big(k);
  for (j = 0; j < 64; j++) buf[j] = j * j;
  down_tested(-1);
  down_tested(0);
  down_tested(12);
  down_do(-3);
  down_do(0);
  down_do(20);
  down_ne(k);
  down_odd(k);
  dw_neg(k);
  dw_min(k);
  dw_zero(k);
  return 0;
}
