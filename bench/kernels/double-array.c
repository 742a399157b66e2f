/* Double array loops: y = a*x + y and an element-wise product, on values
   that stay exact (small multiples of a power of two).  */
#include "kernel.h"

#define SIZE 10000
static double x[SIZE], y[SIZE], z[SIZE];

static unsigned
kernel_run (int rounds)
{
  unsigned sum = 0;
  int i, r;
  for (r = 0; r < rounds; r++)
    {
      double acc = 0;
      for (i = 0; i < SIZE; i++)
        {
          x[i] = (i & 255) * 0.25;
          y[i] = (i & 63) * 0.5 + r % 5;
        }
      for (i = 0; i < SIZE; i++)
        y[i] = 2.0 * x[i] + y[i];
      for (i = 0; i < SIZE; i++)
        z[i] = x[i] * y[i] - x[i];
      for (i = 0; i < SIZE; i++)
        acc += z[i];
      sum = sum * 31 + (unsigned) (long long) acc;
    }
  return sum;
}
