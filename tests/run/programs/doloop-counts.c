/* Counted loops of many shapes, with counts known at compile time and
   computed at run time (0, 1, small, large and wrapping), counting up and
   down, signed and unsigned, while and do-while loops, narrow counters and
   pointers.  Every loop body is free of calls so that it may be turned
   into a decrement-and-branch loop; each result is printed after the
   loop.  */
#include <stdio.h>

/* Volatile, so its value is not known at compile time: the bounds that main builds from it stay
   run-time values even when a function is expanded inline. */
volatile int vzero = 0;
int buf[300];
unsigned trace;

static void mix(unsigned x) { trace = trace * 31u + x; }

unsigned up_lt(int lo, int hi) { unsigned n = 0; int i; for (i = lo; i < hi; i++) n += i; return n; }
unsigned up_le(int lo, int hi) { unsigned n = 0; int i; for (i = lo; i <= hi; i++) n += i ^ 5; return n; }
unsigned down_gt(int hi, int lo) { unsigned n = 0; int i; for (i = hi; i > lo; i--) n += i * 3; return n; }
unsigned down_ge0(int hi) { unsigned n = 0; int i; for (i = hi; i >= 0; i--) n += i + 1; return n; }
unsigned by2(int lo, int hi) { unsigned n = 0; int i; for (i = lo; i < hi; i += 2) n += i; return n; }
/* Multiplying n before each addition makes the result depend on the order of the passes, not just
   on their sum. The count rounds up: from 1 to 6 the body sees 1 and 5. */
unsigned by4(int lo, int hi) { unsigned n = 0; int i; for (i = lo; i < hi; i += 4) n = n * 3 + i; return n; }
/* The bound is included, so the count is (hi - lo) / 8 rounded down, plus one: from -40 to -25 the
   body sees -40 and -32. */
unsigned by8_le(int lo, int hi) { unsigned n = 0; int i; for (i = lo; i <= hi; i += 8) n = n * 5 + i; return n; }
unsigned down4(int hi, int lo) { unsigned n = 0; int i; for (i = hi; i > lo; i -= 4) n = n * 7 + i; return n; }
unsigned down2_ge(int hi, int lo) { unsigned n = 0; int i; for (i = hi; i >= lo; i -= 2) n = n * 7 + i; return n; }
/* Needs lo <= hi: equal bounds give no pass, but a larger lo would step i past the greatest int
   before it could meet hi. */
unsigned ne_up(int lo, int hi) { unsigned n = 0; int i; for (i = lo; i != hi; i++) n = n * 3 + i; return n; }
unsigned ne_down(int hi, int lo) { unsigned n = 0; int i; for (i = hi; i != lo; i--) n = n * 3 + i; return n; }
unsigned big_step(int lo, int hi) { unsigned n = 0; int i; for (i = lo; i < hi; i += 1 << 20) n++; return n; }
/* Returns the counter itself, which must be right even if the loop counts with another register:
   from 0 to 15 it ends at 16, and with no pass it is lo. The mask keeps the index inside buf. */
int last_value(int lo, int hi) { int i; for (i = lo; i < hi; i += 4) buf[(i & 255)] += 1; return i; }

unsigned u_lt(unsigned lo, unsigned hi) { unsigned n = 0, u; for (u = lo; u < hi; u++) n = n * 3 + u; return n; }
unsigned u_by2(unsigned lo, unsigned hi) { unsigned n = 0, u; for (u = lo; u < hi; u += 2) n = n * 3 + u; return n; }
unsigned u_le(unsigned lo, unsigned hi) { unsigned n = 0, u; for (u = lo; u <= hi; u++) n = n * 5 + u; return n; }
unsigned u_down(unsigned hi, unsigned lo) { unsigned n = 0, u; for (u = hi; u > lo; u--) n = n * 5 + u; return n; }
/* From a multiple of the step, hi may be at most 0xff000000; above that u would wrap to 0 and the
   loop would not end. */
unsigned u_huge(unsigned lo, unsigned hi) { unsigned n = 0, u; for (u = lo; u < hi; u += 1u << 24) n = n * 3 + (u >> 20); return n; }
/* With lo equal to 0 the loop test cannot fail, so the break ends the loop before the subtraction
   wraps. From 4 down to 0 the body sees 4 and 0. */
unsigned u_ge(unsigned hi, unsigned lo) { unsigned n = 0, u; for (u = hi; u >= lo; u -= 4) { n = n * 5 + u; if (u < 4) break; } return n; }

unsigned dw_lt(int i, int n) { unsigned s = 0; do { s = s * 3 + i; i++; } while (i < n); return s; }
unsigned dw_le(int i, int n) { unsigned s = 0; do { s = s * 3 + i; i += 2; } while (i <= n); return s; }
unsigned dw_ne(int i, int n) { unsigned s = 0; do { s = s * 3 + i; } while (++i != n); return s; }
unsigned dw_down(int i, int n) { unsigned s = 0; do { s = s * 3 + i; i--; } while (i > n); return s; }
/* A start above n does not always mean one pass: from 5 with n = 0 there is one, but from
   0xffffffff with n = 3 the counter wraps and the body sees 0xffffffff, 0, 1 and 2. */
unsigned dw_u(unsigned i, unsigned n) { unsigned s = 0; do { s = s * 3 + i; i++; } while (i < n); return s; }
unsigned dw_u4(unsigned i, unsigned n) { unsigned s = 0; do { s = s * 3 + i; i += 4; } while (i < n); return s; }

/* Do-while loops whose test fails at once, with constant bounds.  */
unsigned dw_past(void) { unsigned s = 0; int i = 10; do { s = s * 3 + buf[i] + 1; i++; } while (i < 5); return s; }
unsigned dw_past4(void) { unsigned s = 0; int i = 10; do { s = s * 3 + buf[i] + 1; i += 4; } while (i < 5); return s; }
/* One pass, reading buf[62]: u becomes 0xffffffff, which is still not below 5 as an unsigned
   value. */
unsigned dw_wrap(void) { unsigned s = 0, u = 0xfffffffeu; do { s = s * 3 + buf[u & 63] + 1; u++; } while (u < 5); return s; }

unsigned sh_lt(short lo, short hi) { unsigned n = 0; short i; for (i = lo; i < hi; i++) n = n * 3 + i; return n; }
/* The counter wraps at 256, so b may be below a: 250 and 257, which is passed as 1, give the seven
   passes 250 to 255 and 0. */
unsigned uc_ne(unsigned char a, unsigned char b) { unsigned n = 0; unsigned char c; for (c = a; c != b; c++) n = n * 3 + c; return n; }
/* Equal arguments give 256 passes here, since the first test comes after the increment, where
   uc_ne gives none. */
unsigned uc_dw(unsigned char a, unsigned char b) { unsigned n = 0; unsigned char c = a; do { n = n * 3 + c; } while (++c != b); return n; }
/* Starting from -128, hi may be at most 124; with 125 the counter would go from 124 back to -128
   and never stop. */
unsigned sc_by4(signed char lo, signed char hi) { unsigned n = 0; signed char c; for (c = lo; c < hi; c += 4) n = n * 3 + c; return n; }

unsigned ptr_sum(int *p, int count) { unsigned s = 0; int *q; for (q = p; q < p + count; q++) s = s * 3 + *q; return s; }
/* q stays one element above the one read, so it ends at p and no pointer before the array is
   formed. */
unsigned ptr_down(int *p, int count) { unsigned s = 0; int *q; for (q = p + count; q > p; q--) s = s * 3 + q[-1]; return s; }
unsigned idx_scaled(int n) { unsigned s = 0; int i; for (i = 0; i * 4 < n; i++) s = s * 3 + buf[i]; return s; }

unsigned known3(void) { unsigned n = 0; int i; for (i = 0; i < 3; i++) n = n * 7 + buf[i * 5]; return n; }
unsigned known12(void) { unsigned n = 0; int i; for (i = 0; i < 12; i++) n = n * 7 + buf[i]; return n; }
unsigned known100(void) { unsigned n = 0; int i; for (i = 100; i > 0; i--) n = n * 7 + buf[i]; return n; }
unsigned known_by4(void) { unsigned n = 0; int i; for (i = 1; i < 50; i += 4) n = n * 7 + buf[i]; return n; }
unsigned known_dw(void) { unsigned n = 0; int i = 0; do { n = n * 7 + buf[i]; i += 2; } while (i < 21); return n; }

/* The inner loop may have no pass while the outer one runs: for c = 17 main passes 5 - 8 = -3
   columns and the result is 0. */
unsigned nested(int rows, int cols) {
  unsigned s = 0; int r, c;
  for (r = 0; r < rows; r++)
    for (c = 0; c < cols; c++) s = s * 3 + r * c;
  return s;
}

/* Bodies that want %ecx themselves: shifts by a variable count and block
   copies.  */
unsigned shifts(unsigned x, int n, int sh) {
  unsigned s = 0; int i;
  /* The masks keep both counts below 32, as a shift by the width of the type or more is undefined. */
  for (i = 0; i < n; i++) s += (x << ((sh + i) & 31)) >> ((i + sh) & 7);
  return s;
}
struct big { int v[40]; };
struct big bsrc[8], bdst[8];
/* n may be at most 8, the size of bdst. The source index takes the order 0, 3, 6, 1, 4, 7, 2, 5,
   so eight passes read each element once. */
unsigned copies(int n) {
  unsigned s = 0; int i;
  for (i = 0; i < n; i++) { bdst[i] = bsrc[(i * 3) & 7]; s = s * 3 + bdst[i].v[i]; }
  return s;
}
/* Nine values are needed from one pass to the next, more than the eight general registers of
   32-bit x86, so a register taken for the loop count pushes another value into memory. */
unsigned many_live(int n, unsigned a0, unsigned a1, unsigned a2, unsigned a3) {
  unsigned s = 0, t = 1, u = 2; int i;
  for (i = 0; i < n; i++) { s += a0 ^ i; t = t * a1 + s; u += (a2 << (i & 7)) ^ t; a3 = a3 * 5 + u; }
  return s ^ t ^ u ^ a3;
}

/* The second exit means that hi - lo is only an upper limit on the passes. With lo = 0 and stop =
   2 the body adds 0 and 1, whatever larger hi is given. */
unsigned with_break(int lo, int hi, int stop) {
  unsigned s = 0; int i;
  for (i = lo; i < hi; i++) {
    if (i == stop) break;
    s = s * 3 + i;
  }
  return s;
}

unsigned with_continue(int lo, int hi) {
  unsigned s = 0; int i;
  for (i = lo; i < hi; i++) {
    if (i & 1) continue;
    s = s * 3 + i;
  }
  return s;
}

int main(void) {
  int z = vzero, k;
  static const int small[] = {0, 1, 2, 3, 4, 5, 7, 17};
  for (k = 0; k < 300; k++) buf[k] = k * 7 + 1;
  for (k = 0; k < 8; k++) {
    int c = small[k] + z;
    int lv = last_value(z, c * 3); /* writes buf: not among the arguments below */
    printf("%u: %u %u %u %u %u %u %u %u\n", c, up_lt(z - 3, c - 3), up_le(z + 10, 9 + c), down_gt(c + 5, 5 + z),
           down_ge0(c - 1), by2(z, c), by4(z + 1, c + 1), by8_le(z - 40, c * 3 - 40), down4(c * 2, z));
    printf("   %u %u %u %u %u %u %u %u\n", down2_ge(c + 1, z), ne_up(z + 7, c + 7), ne_down(c - 8, z - 8),
           lv, idx_scaled(c * 9), u_lt(z + 4000000000u, 4000000000u + c), u_by2(z, c * 3),
           u_le(z + 1, c));
    printf("   %u %u %u %u %u %u %u %u %u\n", u_down(c + 2u, z + 2u), u_ge(c * 4u, z), u_huge(z, c << 26),
           dw_lt(z, c), dw_le(z + 1, c), dw_down(c, z), dw_ne(z, c + 1), dw_u(z + 5, c), dw_u4(z, c * 5));
    printf("   %u %u %u %u %u %u %u %u %u\n", sh_lt(z - 2, c - 2), uc_ne(z + 250, c + 250), uc_dw(z + 3, c + 4),
           sc_by4(z - 128, c * 4 - 128), ptr_sum(buf + 3, c), ptr_down(buf, c), nested(c, 5 - c / 2),
           with_break(z, c + 3, 2 + z), with_continue(z, c * 2));
  }
  for (k = 0; k < 8 * 40; k++) bsrc[k / 40].v[k % 40] = k * 13;
  printf("ecx: %u %u %u %u %u %u\n", shifts(0x12345u + z, 37 + z, 3), shifts(7u, z, 9), copies(8 + z), copies(z),
         many_live(z + 100, 1, 3, 5, 7), many_live(z + 3, 2, 4, 6, 8));
  printf("wrap: %u %u\n", uc_ne(7 + z, 7 + z), uc_dw(9 + z, 9 + z));
  printf("known: %u %u %u %u %u\n", known3(), known12(), known100(), known_by4(), known_dw());
  /* The first range is wider than the greatest int, so its 4095 passes must be computed unsigned.
     In each call the last step still fits: the second ends at -5 + 2048 * 1048576 = 2147483643. */
  printf("huge: %u %u %u\n", big_step(z - 2147483647 - 1, 2147483647 - 1048576 + z),
         big_step(z - 5, 2147483600 + z), big_step(z + 2147483000 - 2097152, 2147483000 + z));
  printf("huge u: %u %u %u\n", u_huge(z, 0xff000000u + z), u_huge(z + 0x80000000u, 0xfeffffffu + z),
         u_lt(z + 0xfffffff0u, 0xffffffffu));
  /* Counters that end at the edge of their range: the first call makes seven passes and leaves i
     at 2147483647 without overflow. */
  printf("ends: %u %u %u %u %u\n", up_lt(z + 2147483640, 2147483647), down_ge0(z - 5), ne_down(z + 2, z - 6),
         dw_u(z + 0xffffffffu, z + 3), u_down(z + 0xffffffffu, 0xfffffff8u + z));
  printf("past: %u %u %u\n", dw_past(), dw_past4(), dw_wrap());
  mix(known3());
  mix(dw_lt(z + 5, z + 2));
  printf("trace %u\n", trace);
  return 0;
}
