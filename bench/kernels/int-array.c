/* Integer array loops: a scaled sum, a prefix sum and a reversal.  */
#include "kernel.h"

/* Each round derives b from the fixed array a and samples every seventh element after the
   reversal. */
#define SIZE 20000
static int a[SIZE], b[SIZE];

static unsigned
kernel_run (int rounds)
{
  unsigned state = 1, sum = 0;
  int i, r;
  for (i = 0; i < SIZE; i++)
    a[i] = (int) (kernel_random (&state) & 0xffff) - 0x8000;
  for (r = 0; r < rounds; r++)
    {
      for (i = 0; i < SIZE; i++)
        b[i] = a[i] * 3 + (r & 7);
      /* No int overflow: an element is at most 98308 in magnitude, and 20000 of them stay below
         2^31. */
      for (i = 1; i < SIZE; i++)
        b[i] += b[i - 1];
      for (i = 0; i < SIZE / 2; i++)
        {
          int t = b[i];
          b[i] = b[SIZE - 1 - i];
          b[SIZE - 1 - i] = t;
        }
      for (i = 0; i < SIZE; i += 7)
        sum += (unsigned) b[i];
    }
  return sum;
}
