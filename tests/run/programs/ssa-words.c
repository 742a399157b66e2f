/* 64-bit products are built a word at a time: the high word of the low
   product is replaced by a sum.  In SSA form that store into half of the
   register is a copy of the register followed by a store into half of the
   copy; out of SSA form the store must still reach the value that the
   following addition reads.  */
#include <stdio.h>

static const long long dividends[] = { 0, 7, -7, 1000000007, -1000000007, 4294967296LL };
static const long long divisors[] = { 1, -1, 3, -3, 10, 65536 };

int main (void)
{
  unsigned i, j, good = 0;
  long long sum = 0;
  for (i = 0; i < 6; i++)
    for (j = 0; j < 6; j++)
      {
        volatile long long a = dividends[i], b = divisors[j];
        long long q = a / b, r = a % b;
        good += q * b + r == a;
        sum += q * b;
      }
  printf ("identities %u of 36, sum %lld\n", good, sum);
  return 0;
}
