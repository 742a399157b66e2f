/* Recursion: Fibonacci, Ackermann's function and the Tak function.  */
#include "kernel.h"

/* Runs three call-heavy functions on arguments that vary with the round; fib (20) alone makes
   21891 calls. */
static int
fib (int n)
{
  return n < 2 ? n : fib (n - 1) + fib (n - 2);
}

/* For m = 2 the result is 2n + 3, so n = 200 gives just 403. */
static int
ackermann (int m, int n)
{
  if (m == 0)
    return n + 1;
  if (n == 0)
    return ackermann (m - 1, 1);
  return ackermann (m - 1, ackermann (m, n - 1));
}

static int
tak (int x, int y, int z)
{
  return y < x ? tak (tak (x - 1, y, z), tak (y - 1, z, x), tak (z - 1, x, y)) : z;
}

static unsigned
kernel_run (int rounds)
{
  unsigned sum = 0;
  int r;
  for (r = 0; r < rounds; r++)
    sum = sum * 7 + (unsigned) fib (20 + (r & 1)) + (unsigned) ackermann (2, 200 + (r & 3))
          + (unsigned) tak (12, 8, 4 + (r & 1));
  return sum;
}
