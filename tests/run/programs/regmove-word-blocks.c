/* Double-word operations expand to blocks of word insns that end in a
   copy of the whole result; register moves tie a later two-address insn
   to that result, so the block comes to deliver its value into the later
   insn's register.  Overflow-checked subtractions and additions in the
   style of generated tests, and divisions by library routines whose
   operands stay live across them. */
#include <stdio.h>

typedef long long i64;

static i64 __attribute__ ((noinline)) checked_sub (i64 a, i64 b)
{
  return (((a ^ b) & (((a ^ ((a ^ b) & (~9223372036854775807LL))) - b) ^ b)) < 0) ? a : a - b;
}

static i64 __attribute__ ((noinline)) checked_add (i64 a, i64 b)
{
  return ((a > 0 && b > 0 && a > 9223372036854775807LL - b) || (a < 0 && b < 0 && a < -9223372036854775807LL - 1 - b))
             ? a
             : a + b;
}

static i64 __attribute__ ((noinline)) mixed (i64 a, i64 b, int k)
{
  i64 x = (a ^ b) - a;
  i64 q = x / (k | 1);
  i64 r = (a | b) % (k + 7);
  return (x & 0xffff0000ffffLL) + q - r + ((a ^ q) - b);
}

static unsigned long long __attribute__ ((noinline)) chain (unsigned long long a, int n)
{
  unsigned long long s = a;
  int i;
  for (i = 0; i < n; i++)
    s = ((s ^ (a + i)) - (s >> 3)) + ((unsigned long long) i << 33);
  return s;
}

int main (void)
{
  printf ("%lld %lld %lld\n", checked_sub (5, 9), checked_sub (-9223372036854775807LL - 1, 1),
          checked_sub (1234567890123LL, -98765432109LL));
  printf ("%lld %lld\n", checked_add (9223372036854775807LL, 1), checked_add (-77, 1000000000000LL));
  printf ("%lld %lld\n", mixed (123456789012345LL, -987654321LL, 10), mixed (-5, 3, 0));
  printf ("%llu\n", chain (0x123456789abcdefULL, 20));
  return 0;
}
