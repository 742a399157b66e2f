/* Integer arithmetic over the edge values: + - * where the result fits
   (and its unsigned wrap-around everywhere), division and remainder by the
   constant divisors that take the shift, multiply and plain paths and by a
   variable, unsigned division by a power of two, an odd number and the top
   bit, and shifts by constant and variable counts.  INT_MIN / -1 traps and
   is never computed.  */
#include <limits.h>
#include <stdio.h>

static volatile int edges[] = { INT_MIN, -7, 7, INT_MAX };
#define EDGES ((int) (sizeof edges / sizeof edges[0]))

static int fits (long long v) { return v >= INT_MIN && v <= INT_MAX; }

static void sums (int a, int b)
{
  unsigned ua = a, ub = b;
  printf ("%d %d:", a, b);
  if (fits ((long long) a + b)) printf (" %d", a + b); else printf (" -");
  if (fits ((long long) a - b)) printf (" %d", a - b); else printf (" -");
  if (fits ((long long) a * b)) printf (" %d", a * b); else printf (" -");
  printf (" | %u %u %u\n", ua + ub, ua - ub, ua * ub);
}

static void quotients (int x, int v)
{
  printf ("%d: %d %d", x, x / 1, x % 1);
  if (x != INT_MIN)
    printf (" %d %d", x / -1, x % -1);
  else
    printf (" - -");
  printf (" %d %d %d %d %d %d %d %d %d %d", x / 2, x % 2, x / -4, x % -4,
          x / 7, x % 7, x / 10, x % 10, x / INT_MIN, x % INT_MIN);
  printf (" %d %d\n", x / v, x % v);
}

static void unsigned_quotients (unsigned x)
{
  printf ("%u: %u %u %u %u %u %u\n", x, x / 8u, x % 8u, x / 7u, x % 7u,
          x / 2147483648u, x % 2147483648u);
}

static void shifts (int x, int n)
{
  unsigned u = x;
  printf ("%d by %d: %d %d %d %d | %u %u %u %u | %d %u\n", x, n, x >> 1, x >> 4,
          x >> 31, x >> n, u << 1, u << 31, u >> 31, u >> n, x >> (n & 31),
          u << (n & 31));
}

int main (void)
{
  volatile int divisor = -3;
  int i, j;
  static const int counts[] = { 0, 1, 5, 31 };

  for (i = 0; i < EDGES; i++)
    for (j = 0; j < EDGES; j++)
      sums (edges[i], edges[j]);
  for (i = 0; i < EDGES; i++)
    quotients (edges[i], divisor);
  quotients (1000003, 1000);
  quotients (-1000003, -1000);
  for (i = 0; i < EDGES; i++)
    unsigned_quotients (edges[i]);
  unsigned_quotients (UINT_MAX);
  unsigned_quotients (2147483648u);
  for (i = 0; i < EDGES; i++)
    for (j = 0; j < 4; j++)
      shifts (edges[i], counts[j]);
  return 0;
}
