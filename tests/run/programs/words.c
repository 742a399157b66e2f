/* The operations that become several instructions after register
   allocation: 64-bit addition, subtraction, negation, shifts by constants
   and by variable counts, comparisons and extensions; byte and halfword
   values widened and narrowed; division with its sign extension; floating
   values converted to integers under the truncating control word, negated
   and compared.  The operands are volatile so that the work happens at run
   time.  */
#include <stdio.h>

static volatile long long a = 0x123456789abcdefLL, b = -987654321012LL;
static volatile unsigned long long ua = 0xfedcba9876543210ULL;
static volatile int n = 37, m = 5, neg = -1234567;
static volatile unsigned un = 4000000000u;
static volatile signed char sc = -100;
static volatile unsigned char uc = 200;
static volatile short ss = -30000;
static volatile unsigned short us = 60000;
static volatile double d = -12345.75, dp = 1e9;
static volatile float f = 100.5f;
static volatile long double ld = -77.25L;

int main (void)
{
  long long s = a + b, t = a - b, u = -a;
  printf ("add %lld %lld %lld\n", s, t, u);
  printf ("shift %llu %llu %lld %lld\n", (unsigned long long) a << 40, (unsigned long long) a << 32, a >> 33,
          b >> n);
  printf ("ushift %llu %llu %llu\n", ua >> 32, ua >> n, ua << m);
  printf ("compare %d %d %d %d\n", a < b, a != b, ua > (unsigned long long) a, b <= -1);
  printf ("extend %lld %llu %lld %lld\n", (long long) neg, (unsigned long long) un, (long long) sc,
          (long long) us);
  printf ("narrow %d %d %d %d %u\n", sc, uc, ss, us, (unsigned) uc + us);
  printf ("wrap %d %d %d\n", (signed char) (uc + 100), (short) (us + 10000), (unsigned char) sc);
  printf ("divide %d %d %u %u\n", neg / m, neg % m, un / 7, un % 7);
  printf ("truncate %d %d %d %d\n", (int) d, (short) d, (signed char) f, (int) ld);
  printf ("sign %g %g %g %g\n", -d, (double) -f, (double) -ld, d < 0 ? -d : d);
  printf ("branch %d %d %d\n", d < dp, d > dp, d == -12345.75);
  return 0;
}
