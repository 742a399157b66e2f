/* A load needed on both paths below a null test must not be computed above
   the test when the null path leaves the function through a tail call: the
   path out computes nothing. */
#include <stdio.h>

int __attribute__ ((pure, noinline)) fallback (int v) { return v + 100; }

int __attribute__ ((noinline)) pick (int *p, int c)
{
  if (!p)
    return fallback (c);
  if (c)
    return *p + 1;
  return *p * 3;
}

int main (void)
{
  int v = 5;
  printf ("%d %d %d\n", pick (&v, 1), pick (&v, 0), pick (0, 7));
  return 0;
}
