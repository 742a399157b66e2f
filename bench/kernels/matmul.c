/* Matrix multiply of doubles holding small integers (exact products and
   sums).  */
#include "kernel.h"

/* Each round multiplies a by b, adds one diagonal of the product to the checksum, shifted by the
   round number, and changes one element of a for the next round. */
#define N 96
static double a[N][N], b[N][N], c[N][N];

static unsigned
kernel_run (int rounds)
{
  unsigned sum = 0;
  int i, j, k, r;
  for (i = 0; i < N; i++)
    for (j = 0; j < N; j++)
      {
        a[i][j] = (i + j) % 7 - 3;
        b[i][j] = (i * j) % 5 - 2;
      }
  for (r = 0; r < rounds; r++)
    {
      for (i = 0; i < N; i++)
        for (j = 0; j < N; j++)
          {
            double s = 0;
            for (k = 0; k < N; k++)
              s += a[i][k] * b[k][j];
            c[i][j] = s;
          }
      for (i = 0; i < N; i++)
        sum = sum * 7 + (unsigned) (int) c[i][(i + r) % N];
      a[r % N][(r * 3) % N] += 1;
    }
  return sum;
}
