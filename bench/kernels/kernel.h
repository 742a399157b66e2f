/* The frame that every kernel of bench/code shares.

   A kernel defines kernel_run (N), which does N rounds of its work and
   returns a checksum of what it computed.  The program runs one round
   without arguments (so that the corpus of ./check runs it quickly),
   N rounds given N, and with a second argument also prints the processor
   time of the rounds in milliseconds, measured with clock () around them.
   The checksum is the same whatever the compiler: integer arithmetic
   wraps unsigned, and the floating-point kernels use values whose sums
   and products are exact.  */

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static unsigned kernel_run (int rounds);

/* One step of a linear congruential generator, for test data that every
   build makes alike.  */
static inline unsigned
kernel_random (unsigned *state)
{
  *state = *state * 1103515245u + 12345u;
  return *state >> 8;
}

int
main (int argc, char **argv)
{
  int rounds = argc > 1 ? atoi (argv[1]) : 1;
  clock_t start = clock ();
  unsigned sum = kernel_run (rounds);
  clock_t end = clock ();
  printf ("checksum = %08x\n", sum);
  if (argc > 2)
    printf ("time = %ld\n", (long) (end - start) * 1000 / CLOCKS_PER_SEC);
  return 0;
}
