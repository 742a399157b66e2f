/* A 64-bit value built from a word stored into the high half of a zeroed
   double-word register: 1 << 32 times a signed 16-bit number plus an
   unsigned 32-bit one, as a record decoder reads a 6-byte integer.  The
   store of the high word must not be lost when the zeroing and the final
   addition are merged.  Also the same for other widths and a sum kept in
   64 bits across a loop.  */
#include <stdio.h>

typedef long long i64;
typedef unsigned long long u64;
typedef unsigned int u32;

#define TWO_BYTE_INT(x) (256 * (signed char) ((x)[0]) | (x)[1])
#define FOUR_BYTE_UINT(x) (((u32) (x)[0] << 24) | ((x)[1] << 16) | ((x)[2] << 8) | (x)[3])

static i64 get6 (const unsigned char *buf)
{
  return FOUR_BYTE_UINT (buf + 2) + (((i64) 1) << 32) * TWO_BYTE_INT (buf);
}

static i64 high_times (int high, u32 low)
{
  return low + (((i64) 1) << 32) * high;
}

static u64 join (u32 high, u32 low)
{
  return ((u64) high << 32) | low;
}

static void put (unsigned char *buf, u64 v, int len)
{
  int i = len;
  do
    {
      buf[--i] = (unsigned char) v;
      v >>= 8;
    }
  while (i);
}

int main (void)
{
  static const i64 values[] = { 12586269025LL, -12586269025LL, 0x7fffffffffffLL, -0x800000000000LL, 1, -1, 0 };
  unsigned char buf[8];
  i64 a = 0, b = 1;
  int i;
  for (i = 0; i < (int) (sizeof values / sizeof values[0]); i++)
    {
      put (buf, (u64) values[i], 6);
      printf ("%lld %lld\n", values[i], get6 (buf));
    }
  printf ("%lld %lld %lld\n", high_times (2, 0xEE333961u), high_times (-3, 5), high_times (0, 0xffffffffu));
  printf ("%llx %llx\n", join (2, 0xEE333961u), join (0xffffffffu, 0));
  for (i = 1; i < 92; i++)
    {
      i64 t = a + b;
      a = b;
      put (buf, (u64) t, 6);
      b = t < 0x800000000000LL ? get6 (buf) : t;
      if (i % 10 == 0 || i > 88)
        printf ("%d %lld\n", i, a);
    }
  return 0;
}
