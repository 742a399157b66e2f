/* Counting loops whose counters are read after the loop, loops whose
   counters wrap round, narrow counters, counters compared through a
   second register, and loops left early. */
#include <stdio.h>

int a[64];
volatile int sink;

int up_by_three(void) { int i, s = 0; for (i = 0; i < 10; i += 3) s += a[i]; return s * 100 + i; }
int down_not_multiple(void) { int i, s = 0; for (i = 10; i > 0; i -= 3) s += i; return s * 100 + i; }
/* The != test ends only because 12 is a multiple of the step; i lands exactly on 0 and the result
   is 3000. */
int down_multiple(void) { int i, s = 0; for (i = 12; i != 0; i -= 3) s += i; return s * 100 + i; }
/* Needs n of at least 1: i is 1 at the first test, so the body runs once and the result is 1. A
   smaller n would keep i rising until it overflowed. */
int rising_gt(int n) { int i = 0, s = 0; do { s += i; i++; } while (i > n); return s * 100 + i; }
unsigned wrap_unsigned(void) {
  unsigned u, s = 0;
  int guard = 0;
  /* Adding 0x10 takes u from 0xfffffff0 to 0, still below the bound, so guard ends the loop after
     40 passes with u at 624. */
  for (u = 0xfffffff0u; u < 0xffffffffu && guard < 40; u += 0x10) { s += u; guard++; }
  return s + (unsigned)guard * 7u + u;
}
int narrow_counter(void) {
  unsigned char c;
  int s = 0;
  /* c passes 255 to 0 and stops at 4: s is 1515 + 6, giving 1521004. */
  for (c = 250; c != 4; c++) s += c;
  return s * 1000 + c;
}
int signed_char_counter(void) {
  signed char c;
  int s = 0;
  /* The last step goes from 96 to 103, which still fits a signed char. */
  for (c = -100; c < 100; c += 7) s += c;
  return s * 1000 + c;
}
int giv_iterator(void) {
  int i = 6, g, s = 0;
  /* g trails i by one, so the loop ends with g = 9 and i = 10. */
  do { g = i; i++; s += g; } while (g < 9);
  return s * 100 + i * 10 + g;
}
int giv_used_after(void) {
  int i, g = 0, s = 0;
  for (i = 0; i < 20; i++) { g = i * 4 + 3; s += a[i] + g; }
  return s * 1000 + g + i;
}
int early_exit(int stop) {
  int i, s = 0;
  for (i = 0; i < 30; i++) { if (i == stop) break; s += a[i]; }
  return s * 100 + i;
}
int bound_in_register(int n) {
  int i, s = 0, m = n + 6;
  for (i = n; i < m; i++) s += i;
  return s * 100 + (i - n);
}
int two_updates(void) {
  int i, s = 0;
  /* Both updates advance i by 3 a pass, so it leaves at 42 after reading a[39]. */
  for (i = 0; i < 40; i += 2) { s += a[i]; i++; }
  return s * 100 + i;
}
int le_bound(void) { int i, s = 0; for (i = 0; i <= 9; i += 2) s += i; return s * 100 + i; }
int ge_down(void) { int i, s = 0; for (i = 10; i >= 0; i -= 4) s += i; return s * 100 + i; }
int nested(void) {
  int i, j, s = 0;
  for (i = 0; i < 5; i++)
    for (j = i; j < 8; j += 2) s += i * j;
  /* j survives from the last inner loop, 4, 6, 8, so the result is 12500 + 50 + 8. */
  return s * 100 + i * 10 + j;
}

int main(void) {
  int i;
  for (i = 0; i < 64; i++) a[i] = i * 3 + 1;
  printf("%d\n", up_by_three());
  printf("%d\n", down_not_multiple());
  printf("%d\n", down_multiple());
  printf("%d %d\n", rising_gt(10), rising_gt(5));
  printf("%u\n", wrap_unsigned());
  printf("%d\n", narrow_counter());
  printf("%d\n", signed_char_counter());
  printf("%d\n", giv_iterator());
  printf("%d\n", giv_used_after());
  printf("%d %d\n", early_exit(7), early_exit(40));
  printf("%d %d\n", bound_in_register(3), bound_in_register(-20));
  printf("%d\n", two_updates());
  printf("%d %d\n", le_bound(), ge_down());
  printf("%d\n", nested());
  return 0;
}
