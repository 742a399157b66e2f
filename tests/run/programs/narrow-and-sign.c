/* A short or signed char made by an and whose constant sets the narrow
   sign bit, then tested for its sign: the and may be done in 32 bits only
   where just the zero flag is used, since the wide result's sign bit is
   always clear.  Both the and that keeps its result and the test alone,
   in the shapes that the conditional expressions of checked arithmetic
   leave (x < 0 ? x : 0 is a test of x <= 0).  */
#include <stdio.h>

volatile int inputs[] = {0x415D8A66, 0x1234F0A5, -1, 0, 0x7F7F, 0x8000, 0x80};

static int hi_kept(int a) { short s = a & -7; return s < 0 ? s : 0; }
static int hi_test(int a) { short s = a & -7; return s < 0; }
static int hi_positive(int a) { short s = a & 0x8001; return s > 0; }
static int qi_kept(int a) { signed char c = a & -64; return c <= 0 ? c : 1; }
static int qi_test(int a) { signed char c = a & 0x81; return c >= 0; }

/* The same test reached through an inlined helper, as a random program
   had it: the branch condition came out 0 in place of 32.  */
static short neg_or_zero(short left) { return left < 0 ? left : 0; }

static int through_helper(int a)
{
  int *keep = &a;   /* a lives in memory, so the and reads it there */
  short t = neg_or_zero(4294967289UL & *keep);
  char c = t;
  return c ? 32 : 0;
}

/* Bytes tested and anded with such constants while many values are live,
   so that some bytes lie in registers without a byte part: the test or
   the and of the whole register must leave the byte's sign to the
   flags.  */
volatile int v[12] = {0x80, 0x81, 3, 4, 5, 6, 7, 8, 0x90, 0xa0, 0x7f, 0xff};

static int bytes_tested(void)
{
  int a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], g = v[5];
  signed char s1 = v[8], s2 = v[9], s3 = v[10], s4 = v[11];
  int r = 0;
  if ((signed char) (s1 & -16) > 0) r += a;
  if ((signed char) (s2 & -127) <= 0) r += b * 3;
  if ((signed char) (s3 & -127) > 0) r += c * 5;
  if ((signed char) (s4 & -127) > 0) r += d * 7;
  return r + a * b + c * d + e * g + s1 + s2 + s3 + s4;
}

static int bytes_anded(void)
{
  int a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], g = v[5];
  signed char s1 = v[8], s2 = v[9], s3 = v[10], s4 = v[11];
  int r = 0;
  s1 &= -16; if (s1 > 0) r += a;
  s2 &= -127; if (s2 <= 0) r += b * 3;
  s3 &= -127; if (s3 > 0) r += c * 5;
  s4 &= -127; if (s4 > 0) r += d * 7;
  return r + a * b + c * d + e * g + s1 + s2 + s3 + s4;
}

int main(void)
{
  unsigned i;
  printf("%d %d\n", bytes_tested(), bytes_anded());
  for (i = 0; i < sizeof inputs / sizeof inputs[0]; i++)
    printf("%d %d %d %d %d %d\n", hi_kept(inputs[i]), hi_test(inputs[i]), hi_positive(inputs[i]),
           qi_kept(inputs[i]), qi_test(inputs[i]), through_helper(inputs[i]));
  return 0;
}
