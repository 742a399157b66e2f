/* The first programs: a greeting through printf, a loop summing 1..10 and
   a recursive factorial.  */
#include <stdio.h>

static int sum (int n)
{
  int s = 0, i;
  for (i = 1; i <= n; i++)
    s += i;
  return s;
}

static int fact (int n) { return n <= 1 ? 1 : n * fact (n - 1); }

int main (void)
{
  printf ("hello %d\n", 42);
  printf ("%d %d\n", sum (10), fact (10));
  return 0;
}
