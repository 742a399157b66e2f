/* The sieve of Eratosthenes over a byte array.  */
#include "kernel.h"

/* Sieves up to a limit that varies with the round and counts the primes left. */
#define LIMIT 200000
static char composite[LIMIT + 1];

static unsigned
kernel_run (int rounds)
{
  unsigned sum = 0;
  int r;
  for (r = 0; r < rounds; r++)
    {
      int i, j, count = 0, limit = LIMIT - (r & 15);
      for (i = 0; i <= limit; i++)
        composite[i] = 0;
      /* Smaller multiples of i have a smaller prime factor and are marked already. */
      for (i = 2; i * i <= limit; i++)
        if (!composite[i])
          for (j = i * i; j <= limit; j += i)
            composite[j] = 1;
      for (i = 2; i <= limit; i++)
        count += !composite[i];
      sum += (unsigned) count;
    }
  return sum;
}
