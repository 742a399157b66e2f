/* Double-word constants through joins, copies, extensions and
   comparisons, with floating-point values computed from them; loops that
   compute nothing and are known to end (counting up to a bound, down to
   zero, nested), next to loops whose results are used and a loop whose
   counter steps by two.  Each result is printed.  */
#include <stdio.h>

static volatile int seed = 1;
static int g;

static long long join_wide (int c)
{
  long long x;
  if (c)
    x = 0x7fffffffLL;
  else {
    g++;
    x = 0x7fffffffLL;
  }
  return x + 1;
}

static long long extended (void)
{
  int a = -3;
  long long w = a;
  unsigned u = 4000000000u;
  unsigned long long z = u;
  if (w < 0 && z > 3000000000ULL)
    return w * 2 + (long long) (z >> 1);
  return 0;
}

static long long copies (int c)
{
  long long big = 1LL << 40;
  long long y = c ? big : big;
  long long k = 5;
  long long m = k;
  if (m == 5)
    return y + m;
  return -1;
}

static double with_float (int c)
{
  long long k = 3;
  double d = 1.5;
  float f = 0.25f;
  if (c)
    k = 3;
  return d * k + f * (double) k;
}

static int dead_loops (int n)
{
  int i, j, s = 0;
  unsigned k = (unsigned) n;
  for (i = 0; i < n; i++)
    s += i * i;
  while (k != 0)
    k--;
  for (i = n; i > 0; i--)
    for (j = 0; j < n; j++)
      s ^= j;
  (void) s;
  return n + 1;
}

static int live_loops (int n)
{
  int i, s = 0, t = 0;
  unsigned k = (unsigned) n;
  for (i = 0; i < n; i++)
    s += i * i;
  while (k != 0) {
    k--;
    t += 2;
  }
  for (i = 0; i != 2 * n; i += 2)
    t++;
  return s + t;
}

static long long wide_loop (long long n)
{
  long long i, s = 0;
  for (i = 0; i < n; i++)
    s += i;
  return s;
}

int main (void)
{
  int n = seed * 1000;
  printf ("%lld %lld %lld\n", join_wide (seed), extended (), copies (seed));
  printf ("%.3f\n", with_float (seed));
  printf ("%d %d %d\n", dead_loops (n), live_loops (n), g);
  printf ("%lld\n", wide_loop (n * 100LL));
  return 0;
}
