/* Short branches over minimum, maximum, absolute values, flags and
   constants, at the edges of each type.  Each function is a branch that
   the optimiser may turn into straight-line code; the values must not
   change.  */
#include <stdio.h>
#include <limits.h>

/* main feeds edge values from the tables through functions that each hold one small choice, and
   the printed output is the only verdict, since main returns 0 whatever the results are. Single
   ints get a line each, pairs of ints are folded into a checksum, and the other pairs are printed
   in full. The noinline attribute keeps each choice in a function of its own, with its operands
   arriving as parameters. side and call_arm also record their calls in count, which main prints
   last. */
#define NOINLINE __attribute__((noinline))

NOINLINE int smin (int a, int b) { return a < b ? a : b; }
NOINLINE int smax (int a, int b) { int x = b; if (a > b) x = a; return x; }
NOINLINE unsigned umin (unsigned a, unsigned b) { return a <= b ? a : b; }
NOINLINE unsigned umax (unsigned a, unsigned b) { return a >= b ? a : b; }
/* Negation in unsigned arithmetic, so that INT_MIN is defined.  */
#define NEG(v) ((int) -(unsigned) (v))
/* INT_MIN has no positive counterpart: 0x80000000 negated as unsigned is 0x80000000 again, so the
   result stays INT_MIN. */
NOINLINE int sabs (int v) { return v < 0 ? NEG (v) : v; }
NOINLINE int nabs (int v) { return v > 0 ? NEG (v) : v; }
NOINLINE int abs_ge (int v) { return v >= 0 ? v : NEG (v); }
NOINLINE int abs_gt_m1 (int v) { return v > -1 ? v : NEG (v); }
NOINLINE int nabs_lt_1 (int v) { return v < 1 ? v : NEG (v); }
/* Not an absolute value, despite the shape: 1 and 2 fail the test and give -1 and -2, while -2
   gives 2. */
NOINLINE int not_abs (int v) { return v > 2 ? v : NEG (v); }
NOINLINE int flag_lt (int a, int b) { int x; if (a < b) x = 1; else x = 0; return x; }
NOINLINE int flag_ge (int a, int b) { int x; if (a < b) x = 0; else x = 1; return x; }
NOINLINE int flag_ltu (unsigned a, unsigned b) { return a < b ? 1 : 0; }
NOINLINE int pair_5_4 (int c) { return c > 10 ? 4 : 5; }
NOINLINE int pair_0_8 (int c) { return c == 3 ? 8 : 0; }
NOINLINE int pair_3_m1 (int c) { return c < 0 ? -1 : 3; }
NOINLINE int pair_7_100 (int c) { return c != 0 ? 100 : 7; }
/* The results lie 4294967295 apart, more than an int can hold, so arithmetic that steps from one
   to the other works only modulo 2^32. */
NOINLINE int pair_min_max (int c) { return c ? INT_MAX : INT_MIN; }
NOINLINE int pair_pow2_rev (int c) { return c > 0 ? 0 : 16; }
NOINLINE int pair_m1_rev (int c) { return c >= 5 ? 9 : -1; }
/* main passes one value as both x and c, so INT_MAX is never incremented here, nor INT_MIN
   decremented in decr. */
NOINLINE int incr (int x, int c) { if (c < 7) x++; return x; }
NOINLINE int decr (int x, int c) { if (c >= 7) x--; return x; }
/* With x equal to c, as in main, this gives the smaller of the value and 0, and mask_rev the
   larger. */
NOINLINE int mask (int x, int c) { if (c > 0) x = 0; return x; }
NOINLINE int mask_rev (int x, int c) { if (c <= 0) x = 0; return x; }
NOINLINE int cmove (int c, int a, int b) { int x; if (c) x = a; else x = b; return x; }
/* Unsigned arithmetic lets both arms wrap: with a = INT_MAX - 1 the sum is 2147483649, which
   becomes -2147483647 as an int. */
NOINLINE int cmove_arith (int c, int a, int b) { int x; if (c > a) x = (int) ((unsigned) a + 3u); else x = (int) ((unsigned) b * 5u); return x; }
NOINLINE int same_arms (int c, int a) { int x; if (c) x = a + 1; else x = a + 1; return x; }
NOINLINE int uses_own (int x) { if (x > 0) x = 5; else x = 5; return x; }
NOINLINE signed char cmin (signed char a, signed char b) { return a < b ? a : b; }
NOINLINE unsigned char cmaxu (unsigned char a, unsigned char b) { return a > b ? a : b; }
/* The negation happens in int, so -32768 becomes 32768; that does not fit a short, and GCC's
   conversion wraps it back to -32768. */
NOINLINE short sabs16 (short v) { return v < 0 ? -v : v; }
NOINLINE unsigned short umin16 (unsigned short a, unsigned short b) { return a < b ? a : b; }
NOINLINE signed char cflag (signed char a) { return a < 0 ? -1 : 3; }
NOINLINE long long llmin (long long a, long long b) { return a < b ? a : b; }
NOINLINE long long llflag (long long a) { return a < 0 ? 1 : 0; }
NOINLINE long long ll_5_4 (int c) { return c > 10 ? 4 : 5; }
NOINLINE long long ll_0_8 (int c) { return c > 10 ? 8 : 0; }
NOINLINE long long ll_3_m1 (int c) { return c > 10 ? -1 : 3; }
NOINLINE long long ll_7_100 (int c) { return c > 10 ? 100 : 7; }
/* Equal operands yield b, so fmin_ (-0.0, 0.0) is 0 but the swapped call is -0; the order of the
   operands matters. */
NOINLINE float fmin_ (float a, float b) { return a < b ? a : b; }
/* -0.0 is not below zero and comes back with its sign, which %g prints as -0; clearing the sign
   bit would change that. fabs_ge agrees, as -0.0 >= 0 holds. */
NOINLINE double fabs_ (double v) { return v < 0 ? -v : v; }
NOINLINE double fabs_ge (double v) { return v >= 0 ? v : -v; }
NOINLINE float fsel (float c, float a, float b) { return c > 0 ? a : b; }
NOINLINE int ptr_guard (const int *p) { int x = 0; if (p) x = *p; return x; }
NOINLINE void store_guard (int *p, int v) { if (v > 0) *p = v; }
/* The division may trap on a zero divisor, so it has to stay behind the test. */
NOINLINE int div_guard (int a, int b) { int x = 0; if (b != 0) x = a / b; return x; }
NOINLINE int shared_cc (int a, int b) { if (a < b) return -1; if (a == b) return 0; return 1; }

static int count;
NOINLINE int side (int v) { count++; return v; }
/* The call has a side effect and must run only when c is nonzero, or count comes out too high. */
NOINLINE int call_arm (int c) { int x = 1; if (c) x = side (7); return x; }

/* Holds values on both sides of the thresholds above, such as 10 and 11 for pair_5_4, and 2 and 3
   for not_abs. */
static const int ints[] = { INT_MIN, INT_MIN + 1, -100, -2, -1, 0, 1, 2, 3, 5, 7, 10, 11, 100, INT_MAX - 1, INT_MAX };
/* 0x7fffffff and 0x80000000 swap their order if they are compared as signed. */
static const unsigned uints[] = { 0, 1, 2, 0x7fffffffu, 0x80000000u, 0xfffffffeu, UINT_MAX };
static const signed char chars[] = { -128, -127, -1, 0, 1, 126, 127 };
static const unsigned char uchars[] = { 0, 1, 127, 128, 254, 255 };
static const short shorts[] = { -32768, -32767, -1, 0, 1, 32767 };
static const unsigned short ushorts[] = { 0, 1, 32767, 32768, 65535 };
/* -4294967296 has a zero low half and 4294967295 a zero high half, so comparing one 32-bit half
   alone gives wrong answers. */
static const long long lls[] = { LLONG_MIN, -4294967296LL, -1, 0, 1, 4294967295LL, LLONG_MAX };
static const double doubles[] = { -1e300, -2.5, -0.0, 0.0, 0.5, 3.0, 1e300 };

/* The cast keeps comparisons with the int counters signed. The argument must be an array, not a
   pointer. */
#define N(a) ((int) (sizeof (a) / sizeof (a)[0]))

int main (void)
{
  /* Unsigned, so the checksum wraps without overflow; its printed value depends on the width of
     long. */
  unsigned long sum = 0;
  int i, j;
  for (i = 0; i < N (ints); i++)
    {
      int v = ints[i];
      /* The divisor i - 3 is zero for -2, where div_guard gives 0, and -1 for -100. INT_MIN meets
         -3, so INT_MIN / -1 never occurs; reordering ints could change that. Zero makes ptr_guard
         receive a null pointer. */
      printf ("%d: %d %d %d %d %d %d %d | %d %d %d %d %d %d %d | %d %d %d %d %d %d %d %d %d\n", v,
              sabs (v), nabs (v), abs_ge (v), abs_gt_m1 (v), nabs_lt_1 (v), not_abs (v), mask (v, v),
              pair_5_4 (v), pair_0_8 (v), pair_3_m1 (v), pair_7_100 (v), pair_min_max (v),
              pair_pow2_rev (v), pair_m1_rev (v),
              incr (v, v), decr (v, v), mask_rev (v, v), uses_own (v), same_arms (v, i), call_arm (v),
              ptr_guard (v ? &ints[i] : 0), div_guard (v, i - 3), cflag ((signed char) v));
      for (j = 0; j < N (ints); j++)
        {
          int w = ints[j];
          sum = sum * 31 + (unsigned) smin (v, w);
          sum = sum * 31 + (unsigned) smax (v, w);
          /* Exactly one of the flags is set, so this adds 1 when v < w and 2 otherwise. */
          sum = sum * 31 + (unsigned) flag_lt (v, w) + 2u * (unsigned) flag_ge (v, w);
          sum = sum * 31 + (unsigned) cmove (v, v, w) + (unsigned) cmove_arith (v, w, v);
          sum = sum * 31 + (unsigned) shared_cc (v, w);
          sum = sum * 31 + (unsigned) flag_ltu ((unsigned) v, (unsigned) w);
        }
    }
  printf ("ints %lu\n", sum);
  for (i = 0; i < N (uints); i++)
    for (j = 0; j < N (uints); j++)
      printf ("%u %u: %u %u %d\n", uints[i], uints[j], umin (uints[i], uints[j]), umax (uints[i], uints[j]),
              flag_ltu (uints[i], uints[j]));
  for (i = 0; i < N (chars); i++)
    for (j = 0; j < N (chars); j++)
      printf ("%d %d: %d\n", chars[i], chars[j], cmin (chars[i], chars[j]));
  for (i = 0; i < N (uchars); i++)
    for (j = 0; j < N (uchars); j++)
      printf ("%u %u: %u\n", uchars[i], uchars[j], cmaxu (uchars[i], uchars[j]));
  for (i = 0; i < N (shorts); i++)
    printf ("%d: %d\n", shorts[i], sabs16 (shorts[i]));
  for (i = 0; i < N (ushorts); i++)
    for (j = 0; j < N (ushorts); j++)
      printf ("%u %u: %u\n", ushorts[i], ushorts[j], umin16 (ushorts[i], ushorts[j]));
  for (i = 0; i < N (lls); i++)
    for (j = 0; j < N (lls); j++)
      printf ("%lld %lld: %lld %lld\n", lls[i], lls[j], llmin (lls[i], lls[j]), llflag (lls[i]));
  for (i = 0; i < N (ints); i++)
    printf ("%d: %lld %lld %lld %lld\n", ints[i], ll_5_4 (ints[i]), ll_0_8 (ints[i]), ll_3_m1 (ints[i]),
            ll_7_100 (ints[i]));
  for (i = 0; i < N (doubles); i++)
    for (j = 0; j < N (doubles); j++)
      printf ("%g %g: %g %g %g %g\n", doubles[i], doubles[j], (double) fmin_ ((float) doubles[i], (float) doubles[j]),
              fabs_ (doubles[i]), fabs_ge (doubles[i]),
              (double) fsel ((float) doubles[i], (float) doubles[j], 2.0f));
  {
    /* The first two calls leave 11 in place, and 6 is then stored. The null pointer comes with -1,
       so nothing may be written through it. count ends at 15, one for each nonzero entry of ints. */
    int cell = 11;
    store_guard (&cell, -5);
    store_guard (&cell, 0);
    printf ("cell %d\n", cell);
    store_guard (&cell, 6);
    store_guard ((int *) 0, -1);
    printf ("cell %d count %d\n", cell, count);
  }
  return 0;
}
