/* 64-bit arithmetic: multiplications, divisions, shifts and a 64-bit
   generator.  */
#include "kernel.h"

/* Each step feeds acc through mix, divides and rotates, so it depends on the result of the step
   before. */
static unsigned long long
mix (unsigned long long x)
{
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 29;
  x *= 0xc4ceb9fe1a85ec53ULL;
  return x ^ (x >> 32);
}

static unsigned
kernel_run (int rounds)
{
  unsigned long long acc = 1;
  long long signed_acc = -7;
  int i, r;
  for (r = 0; r < rounds; r++)
    for (i = 1; i < 20000; i++)
      {
        unsigned long long x = mix (acc + (unsigned long long) i);
        acc += x / ((unsigned long long) i * 2654435761ULL + 1) + (x % 1000003);
        signed_acc = signed_acc * 3 / 2 + (long long) (x >> 40) - (signed_acc >> 7);
        if (signed_acc > 1000000000000LL || signed_acc < -1000000000000LL)
          signed_acc /= 1000;
        /* The two shift counts add up to 64 and lie between 1 and 63, so this is a rotation
           without an undefined shift. */
        acc = (acc << (i % 15 + 1)) | (acc >> (63 - i % 15));
      }
  return (unsigned) acc ^ (unsigned) (acc >> 32) ^ (unsigned) signed_acc;
}
