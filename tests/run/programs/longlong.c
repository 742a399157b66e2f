/* 64-bit integers through the double-word expanders and the run-time
   routines: addition, subtraction, multiplication, division and
   remainder signed and unsigned (negative operands included), shifts by
   constant and variable counts of 0, 1, 31, 32, 33 and 63, comparisons
   (high words signed, low words unsigned), tests against zero and
   conversions to and from int, unsigned and char.  Every 64-bit result
   is printed as two 32-bit halves.  */
#include <stdio.h>

static volatile long long a = 0x123456789abcdefLL, b = -0x7edcba98765LL;
static volatile unsigned long long ua = 0xfedcba9876543210ULL, ub = 0x100000003ULL;
static volatile int count;
static volatile int small = -7;
static volatile unsigned usmall = 4000000000u;
static volatile signed char ch = -100;

static void halves (unsigned long long v)
{
  printf (" %08x%08x", (unsigned) (v >> 32), (unsigned) v);
}

static void line (const char *what, unsigned long long x, unsigned long long y, unsigned long long z)
{
  printf ("%s", what);
  halves (x);
  halves (y);
  halves (z);
  printf ("\n");
}

int main (void)
{
  static const int counts[] = { 0, 1, 31, 32, 33, 63 };
  static const long long values[] = { 0, 1, -1, 0x100000000LL, -0x100000000LL, 0xffffffffLL,
                                      0x7fffffffffffffffLL, -0x7fffffffffffffffLL - 1 };
  int i, j;

  line ("add", a + b, ua + ub, a + 1);
  line ("sub", a - b, ua - ub, b - 1);
  line ("mul", a * b, ua * ub, b * 1000);
  line ("div", a / b, ua / ub, b / 7);
  line ("mod", a % b, ua % ub, b % 7);
  line ("neg", -a, -ua, -b / -3);
  line ("divneg", (-a) / 1000, (-a) % 1000, b / -1000);

  line ("const0", a << 0, a >> 0, ua >> 0);
  line ("const1", a << 1, b >> 1, ua >> 1);
  line ("const31", a << 31, b >> 31, ua >> 31);
  line ("const32", a << 32, b >> 32, ua >> 32);
  line ("const33", a << 33, b >> 33, ua >> 33);
  line ("const63", a << 63, b >> 63, ua >> 63);
  for (i = 0; i < 6; i++)
    {
      count = counts[i];
      printf ("shift %2d", count);
      halves (a << count);
      halves (b >> count);
      halves (ua >> count);
      printf ("\n");
    }

  for (i = 0; i < 8; i++)
    {
      printf ("cmp");
      for (j = 0; j < 8; j++)
        {
          long long x = values[i], y = values[j];
          unsigned long long ux = x, uy = y;
          printf (" %d%d%d%d", x < y, x >= y, ux < uy, ux >= uy);
        }
      printf (" %d %d\n", values[i] == 0, values[i] != 0);
    }

  line ("toint", (unsigned long long) (long long) small, (long long) usmall, (long long) ch);
  line ("tounsigned", (unsigned long long) small, (unsigned long long) usmall,
        (unsigned long long) (unsigned char) ch);
  printf ("fromll %d %u %d %d\n", (int) b, (unsigned) ua, (signed char) a, (int) (ua >> 40));
  return 0;
}
