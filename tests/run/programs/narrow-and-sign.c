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

int main(void)
{
  unsigned i;
  for (i = 0; i < sizeof inputs / sizeof inputs[0]; i++)
    printf("%d %d %d %d %d %d\n", hi_kept(inputs[i]), hi_test(inputs[i]), hi_positive(inputs[i]),
           qi_kept(inputs[i]), qi_test(inputs[i]), through_helper(inputs[i]));
  return 0;
}
