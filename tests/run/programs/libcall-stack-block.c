/* A structure passed by value, after another argument pushed, to a
   function without side effects: its copy goes to the stack pointer as it
   is once both arguments' space is made.  */
#include <stdio.h>

struct big { int v[6]; };

static int __attribute__ ((noinline)) weigh (struct big x, int k) { return x.v[0] + x.v[5] * 10 + k; }

int __attribute__ ((noinline)) pass (struct big x, int k) { int r = weigh (x, k + 1); return r + 1; }

int
main (void)
{
  struct big b = { { 1, 2, 3, 4, 5, 6 } };
  printf ("%d\n", pass (b, 100));
  return 0;
}
