/* Floating-point reductions: sums, a dot product, a maximum and a
   float sum, on values whose partial results are exact.  */
#include "kernel.h"

#define SIZE 10000
static double u[SIZE], v[SIZE];
static float f[SIZE];

static unsigned
kernel_run (int rounds)
{
  unsigned sum = 0;
  int i, r;
  for (i = 0; i < SIZE; i++)
    {
      u[i] = (i % 101) * 0.125;
      v[i] = (i % 37) - 18;
      f[i] = (float) ((i % 13) * 0.5);
    }
  for (r = 0; r < rounds; r++)
    {
      double total = 0, dot = 0, high = -1e300;
      float ftotal = 0;
      for (i = 0; i < SIZE; i++)
        total += u[i];
      for (i = 0; i < SIZE; i++)
        dot += u[i] * v[i];
      for (i = 0; i < SIZE; i++)
        if (u[i] * v[i] > high)
          high = u[i] * v[i];
      for (i = 0; i < SIZE; i++)
        ftotal += f[i];
      u[r % SIZE] += 0.5;
      sum = sum * 31 + (unsigned) (long long) (total * 8) + (unsigned) (long long) (dot * 8)
            + (unsigned) (long long) (high * 8) + (unsigned) (long long) (ftotal * 2);
    }
  return sum;
}
