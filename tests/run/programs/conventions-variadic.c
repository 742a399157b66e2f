/* Variadic functions under the calling conventions: a variadic function
   declared regparm takes its arguments on the stack, a 6-byte structure
   read with va_arg takes two words of the argument list, and many calls in
   a loop drift when the caller pops the wrong amount.  */
#include <stdarg.h>
#include <stdio.h>

#define REGPARM(n) __attribute__ ((regparm (n)))

static int REGPARM (2) reg_variadic (int n, ...)
{
  va_list ap;
  int i, sum = 0;
  va_start (ap, n);
  for (i = 0; i < n; i++)
    sum = sum * 10 + va_arg (ap, int);
  va_end (ap);
  return sum;
}

/* A 6-byte structure takes two words of the argument list.  */
struct six { short a, b, c; };

static int six_then_int (int n, ...)
{
  va_list ap;
  struct six s;
  int k;
  va_start (ap, n);
  s = va_arg (ap, struct six);
  k = va_arg (ap, int);
  va_end (ap);
  return n + s.a + s.b * 2 + s.c * 3 + k * 1000;
}

int main (void)
{
  struct six v;
  unsigned total = 0;
  int i;

  v.a = 1;
  v.b = 2;
  v.c = 3;
  printf ("variadic %d %d\n", reg_variadic (3, 4, 5, 6), six_then_int (100, v, 7));
  for (i = 0; i < 100000; i++)
    total += reg_variadic (2, 1, i & 7) + six_then_int (i & 3, v, 1);
  printf ("loop %u\n", total);
  return 0;
}
