/* 64-bit values that the combiner rewrites: narrow results of 64-bit
   sums, differences, products, logical operations, negations and left
   shifts (computed in the narrow mode, where their low bits are known),
   a block clear of a 64-bit multiple of 4 bytes, the negated sign of a
   64-bit value, a value less its aligned part, and tests of values that
   are 0 or -1, over the edge values of each half.  */
#include <stdio.h>
#include <string.h>

static volatile long long edges[] = {
  0, 1, -1, 2, 7, -8, 0x7f, 0x80, 0xff, 0x7fff, 0x8000, 0xffff,
  0x7fffffffLL, 0x80000000LL, 0xffffffffLL, 0x100000000LL, -0x80000000LL,
  0x7fffffffffffffffLL, -0x7fffffffffffffffLL - 1, 0x123456789abcdef0LL,
  -0x123456789abcdef1LL
};
#define EDGES ((int) (sizeof edges / sizeof edges[0]))

static unsigned char byte_result;
static short half_result;

static int narrow_sum (long long a, long long b) { return (int) (a + b); }
static int narrow_difference (long long a, long long b) { return (int) (a - b); }
static int narrow_product (long long a, long long b) { return (int) (a * b); }
static void narrow_logical (long long a, long long b)
{
  byte_result = (a ^ b) + 3;
  half_result = (short) ((a | b) & (a + 1));
}
static int narrow_negation (long long a) { return (int) -a & 0x7f; }
static signed char narrow_shift (long long a) { return (signed char) (a << 3); }
static unsigned short narrow_not (long long a) { return (unsigned short) ~(a * 5); }
static int known_low_bit (long long a) { return ((int) (a * 8) & 4) != 0; }
static int shifted_bit (long long a) { return ((int) (a >> 8) & 4) != 0; }

static int words[8];
static void clear_words (long long n) { memset (words, 0, (unsigned) (n * 4)); }
static int words_left (void)
{
  int i, n = 0;
  for (i = 0; i < 8; i++)
    n += words[i] != 0;
  for (i = 0; i < 8; i++)
    words[i] = -1;
  return n;
}

static long long negated_sign (long long a) { return -(a >> 63); }
static long long unaligned_part (long long a) { return a - (a & -8); }
static long long unaligned_part_wide (long long a) { return a - (a & -0x80000000LL); }
static int sign_is_set (long long a)
{
  long long s = a >> 63; /* 0 or -1 */
  return s != 0 ? 5 : 9;
}
static long long sign_choice (long long a)
{
  long long s = a >> 63;
  return s ? -4 : 0;
}
static long long sign_plus_one (long long a)
{
  long long s = a >> 63;
  return (s == 0) + s;
}

int main (void)
{
  int i, j;
  for (i = 0; i <= 8; i++)
    {
      words_left ();
      clear_words (i + 0x100000000LL * i);
      printf ("%d", words_left ());
    }
  printf ("\n");
  for (i = 0; i < EDGES; i++)
    {
      long long a = edges[i];
      printf ("%llx: %d%d %x %x %d %x %llx %llx %llx %d %llx %lld\n", (unsigned long long) a,
              known_low_bit (a), shifted_bit (a),
              narrow_negation (a), narrow_shift (a) & 0xff, narrow_shift (a),
              narrow_not (a), (unsigned long long) negated_sign (a),
              (unsigned long long) unaligned_part (a),
              (unsigned long long) unaligned_part_wide (a), sign_is_set (a),
              (unsigned long long) sign_choice (a), sign_plus_one (a));
      for (j = 0; j < EDGES; j += 3)
        {
          long long b = edges[j];
          narrow_logical (a, b);
          printf ("  %llx: %x %x %x %x %x\n", (unsigned long long) b,
                  narrow_sum (a, b), narrow_difference (a, b),
                  narrow_product (a, b), byte_result, (unsigned short) half_result);
        }
    }
  return 0;
}
