/* Stores under a condition that must stay under it: done on the other
   path, a store through a null pointer or into a constant in read-only
   memory would crash the program.  */
#include <stdio.h>

#define NOINLINE __attribute__((noinline))

NOINLINE void set_if_there (int *p) { if (p) *p = 1; }
NOINLINE void set_if_positive (int *p, int v) { if (v > 0) *p = v; }

const int limit = 5;
NOINLINE void set_const (int c) { if (c) *(int *) &limit = 6; }

int main (void)
{
  int x = 0;
  set_if_there (0);
  set_if_there (&x);
  printf ("x = %d\n", x);
  set_if_positive (0, -1);
  set_if_positive (&x, 9);
  printf ("x = %d\n", x);
  set_const (0);
  printf ("limit = %d\n", limit);
  return 0;
}
