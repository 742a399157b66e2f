/* x87 arithmetic and conversions: float, double and long double
   operations, values passed to and returned from functions, comparisons
   with NaN, infinities and signed zeros, and conversions between every
   floating type and the integers, 64-bit ones through the run-time
   routines.  Every result is exact or rounded once, so that the 387's
   excess precision cannot change it; assignments round to their type.  */
#include <stdio.h>
#include <float.h>

static volatile float f1 = 1.5f, f2 = -2.25f, f24 = 16777216.0f;
static volatile double d1 = 0.125, d2 = 3.0, d3 = -7.5, zero = 0.0;
static volatile double tenth = 0.1, fifth = 0.2;
static volatile double d3e9 = 3e9, d1e18 = 1e18, dneg = -4.5e15, d18e18 = 1.8e19;
static volatile long double l1 = 3.0L, l62 = 4611686018427387904.0L;
static volatile int i1 = -7;
static volatile unsigned u1 = 3000000000u;
static volatile long long ll1 = 9007199254740993LL;	/* 2^53 + 1 */
static volatile unsigned long long ull1 = 18000000000000000000ULL;

static float halve_f (float x) { return x / 2; }
static double mix (float a, double b, long double c, int d)
{
  return a + b * 2 + (double) c + d;
}
static long double third (long double x) { return x / 3; }

int main (void)
{
  volatile float fs;
  volatile double ds, nan, inf;
  int i;

  printf ("sizes %u %u %u\n", sizeof (float), sizeof (double), sizeof (long double));
  printf ("float %g %g %g %g\n", f1 + f2, f1 * f2, f2 / f1, -f1);
  printf ("double %g %g %g %.17g\n", d1 * d2, d3 / d1, d2 - d3, d2 / 7);
  printf ("mixed %g %g %g\n", i1 * 0.5, u1 / 4.0, f1 * d3);
  printf ("format %e %f %.3e %g %g\n", d2 * 1e5, d3, 12345.678, 1e-5, 123456789.0);

  fs = f24 + 1.0f;
  printf ("rounding %.1f %.9g %.17g\n", (double) fs, (double) (float) tenth,
          (double) (ds = tenth + fifth));
  printf ("calls %g %g %g\n", (double) halve_f (f2), mix (f1, d1, l1, i1),
          (double) third (l1));

  printf ("to int %d %d %d %d %d\n", (int) d3, (int) -d3, (int) (d2 - 0.001),
          (int) (f2 * 4), (int) -(d1 * 4));
  printf ("to unsigned %u %u %u\n", (unsigned) d3e9, (unsigned) d2,
          (unsigned) (float) d3e9);
  printf ("from int %g %g %.1f %g\n", (double) i1, (double) u1, (double) (float) u1,
          (double) (float) 16777217);

  printf ("to ll %lld %lld %lld %llu\n", (long long) d1e18, (long long) dneg,
          (long long) -(d2 / 2), (unsigned long long) d18e18);
  printf ("from ll %.0f %.0f %.0f %g\n", (double) ll1, (double) (ll1 - 1),
          (double) (float) ll1, (double) ull1);
  printf ("long double %g %g %.17g %g\n", (double) (l62 + 1 - l62),
          (double) ((long double) ll1 - (long double) (ll1 - 1)),
          (double) (1 / l1), (double) (long double) ull1);

  nan = zero / zero;
  inf = 1 / zero;
  printf ("nan %d %d %d %d %d\n", nan == nan, nan != nan, nan < 1, nan > 1, !(nan >= 1));
  printf ("inf %d %d %d %d\n", inf > DBL_MAX, -inf < -DBL_MAX, inf == inf + 1, inf - inf == 0);
  printf ("zero %d %d %d\n", -zero == zero, 1 / -zero < 0, 1 / zero > 0);
  printf ("limits %g %g %d %d\n", FLT_EPSILON, DBL_EPSILON, FLT_MANT_DIG, LDBL_MANT_DIG);

  ds = 0;
  for (i = 0; i < 10; i++)
    ds += 0.5;
  fs = 1;
  for (i = 0; i < 30; i++)
    fs *= 2;
  printf ("loops %g %.0f\n", ds, (double) fs);
  return 0;
}
