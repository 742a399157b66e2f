/* Every integer width: promotions, conversions, wrap-around of unsigned
   arithmetic, division and remainder with every sign, shifts by variable
   counts, and 64-bit arithmetic, which calls the run-time routines.  The
   operands are volatile so that the work happens at run time.  */
#include <stdio.h>
#include <limits.h>

/* main prints the results of arithmetic on these operands one width at a time, from char up to
   long long, then shifts, then division over two tables. The division loop counts the pairs that
   satisfy the identities and prints that count beside the total. main returns 0 in any case, so a
   wrong result shows only in the output. */
static volatile signed char sc = -100;
static volatile unsigned char uc = 200;
static volatile short ss = -30000;
static volatile unsigned short us = 60000;
static volatile int si = -2000000000;
static volatile unsigned int ui = 4000000000u;
static volatile long sl = -123456789L;
static volatile unsigned long ul = 3000000000UL;
static volatile long long sll = -1234567890123456789LL;
static volatile unsigned long long ull = 17000000000000000000ULL;

/* Ends at LLONG_MIN + 1 because LLONG_MIN / -1 would overflow, and -1 is among the divisors. */
static const long long dividends[] = {
  0, 7, -7, 1000000007, -1000000007, 4294967296LL, -4294967297LL,
  1234567890123456789LL, -1234567890123456789LL, LLONG_MAX, LLONG_MIN + 1,
};
static const long long divisors[] = {
  1, -1, 3, -3, 10, 65536, -4294967295LL, 4294967296LL, 3000000000LL,
  -987654321012LL, LLONG_MAX,
};

int main (void)
{
  volatile int n;
  unsigned i, j, good;

  printf ("sizes %u %u %u %u %u %u\n", sizeof (char), sizeof (short),
          sizeof (int), sizeof (long), sizeof (long long), sizeof (void *));

  /* Operands are promoted to int first: -100 + 200 is 100, while the casts cut -200 to 56 and 300
     to 44. */
  printf ("char %d %d %d %d %d %d %d\n", sc + uc, (signed char) (sc - 100),
          (unsigned char) (uc + 100), uc * 2, sc / 7, sc % 7, sc < uc);
  printf ("short %d %d %d %d %d %d\n", ss + ss, (short) (ss * 2), us + 1,
          (unsigned short) (us * 2), ss / -7, ss % -7);
  /* si < ui compares as unsigned, 2294967296 against 4000000000, and gives 1; -1 < 0u gives 0, as
     -1 becomes UINT_MAX. */
  printf ("int %u %d %d %u %d %u %u %d %d\n", ui + ui, si / 3, si % 3,
          (unsigned) si, si >> 4, ui >> 4, ui << 3, si < ui, -1 < 0u);
  printf ("long %ld %lu %ld %lu\n", sl * 10, ul + ul, LONG_MAX, ul / 7);
  printf ("limits %d %d %u %lld %llu\n", INT_MIN, SHRT_MIN, UINT_MAX,
          LLONG_MIN, ULLONG_MAX);

  printf ("ll %lld %lld %llu %llu\n", sll / 1000000007, sll % 1000000007,
          ull / 12345, ull % 12345);
  /* The cast has to come before the multiplication: si * si is 4000000000000000000, far beyond
     int. */
  printf ("ll %lld %llu %lld %lld\n", (long long) si * si,
          (unsigned long long) ui * ui, sll * 3, sll + ull);
  printf ("ll %d %u %lld %lld %llu\n", (int) sll, (unsigned) ull,
          (long long) ui, (long long) si, (unsigned long long) si);
  /* In sll < ull the negative operand converts to 17212176183586094827, which is above ull, so the
     result is 0. */
  printf ("ll %d %d %d %d\n", sll < 0, sll < ull, -1LL < 0ULL, si == (long long) si);

  /* Counts run from 0 to 63 and must stay below 64, the width of the type. The left shift works on
     an unsigned value, since shifting a negative one left is undefined. */
  for (n = 0; n < 64; n += 7)
    printf ("shift %2d %016llx %016llx %016llx\n", n,
            (unsigned long long) sll << n, sll >> n, ull >> n);
  n = 63;
  printf ("shift 63 %016llx %016llx %016llx\n", 1ULL << n, sll >> n, ull >> n);
  n = 32;
  /* Prints the high and then the low 32 bits of ull. */
  printf ("shift 32 %x %x\n", (unsigned) (ull >> n), (unsigned) ((ull << n) >> n));

  /* Quotients round toward zero and a == (a / b) * b + a % b.  */
  good = 0;
  for (i = 0; i < sizeof dividends / sizeof dividends[0]; i++)
    for (j = 0; j < sizeof divisors / sizeof divisors[0]; j++)
      {
        volatile long long a = dividends[i], b = divisors[j];
        long long q = a / b, r = a % b;
        unsigned long long ua = a, ub = b;
        /* Adds 1 only if every test holds. For -7 and 3, q is -2 and r is -1: -6 - 1 is -7, r has
           the sign of a, and 1 < 3. The last two tests repeat the check on the same bits as
           unsigned. */
        good += q * b + r == a && (r == 0 || (r < 0) == (a < 0))
                && (r < 0 ? -r : r) < (b < 0 ? -b : b)
                && (ua / ub) * ub + ua % ub == ua && ua % ub < ub;
      }
  printf ("division identities %u of %u\n", good,
          (unsigned) (sizeof dividends / sizeof dividends[0]
                      * (sizeof divisors / sizeof divisors[0])));
  printf ("division %lld %lld %lld %lld\n", dividends[7] / divisors[5],
          dividends[8] % divisors[8], dividends[9] / divisors[9],
          dividends[10] % divisors[6]);
  return 0;
}
