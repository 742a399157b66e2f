/* Bit counting three ways: clearing the lowest bit, a nibble table and
   the parallel sum; the three must agree.  */
#include "kernel.h"

static const unsigned char nibble_bits[16] = { 0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4 };

static int
by_clearing (unsigned x)
{
  int n = 0;
  while (x)
    x &= x - 1, n++;
  return n;
}

static int
by_table (unsigned x)
{
  int n = 0;
  while (x)
    n += nibble_bits[x & 15], x >>= 4;
  return n;
}

static int
by_sum (unsigned x)
{
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0f0f0f0fu;
  return (int) ((x * 0x01010101u) >> 24);
}

static unsigned
kernel_run (int rounds)
{
  unsigned state = 5, sum = 0;
  int i, r;
  for (r = 0; r < rounds; r++)
    for (i = 0; i < 40000; i++)
      {
        unsigned x = kernel_random (&state) ^ (kernel_random (&state) << 12);
        int a = by_clearing (x), b = by_table (x), c = by_sum (x);
        if (a != b || b != c)
          return 0;
        sum += (unsigned) a << (i & 7);
      }
  return sum;
}
