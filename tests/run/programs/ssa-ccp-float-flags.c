/* Comparisons of doubles whose flags come from the status word (stored
   and loaded into the flags register by two insns) and are read in
   another mode of the flags register: the store of the flags has no use
   of its own mode, but must stay.  */
#include <stdio.h>

struct value { int tag; double n; long long i; };

static volatile int seed = 1;

static int nonzero (const struct value *v)
{
  switch (v->tag)
    {
    case 1: return v->n != 0;
    case 2: return (double) v->i != 0;
    default: return 1;
    }
}

static int ordered_less (double a, double b) { return a < b; }

int main (void)
{
  struct value v[4] = { { 1, 0.0, 0 }, { 1, 2.5, 0 }, { 2, 0.0, 0 }, { 2, 0.0, 7 } };
  int i;
  for (i = 0; i < 4; i++)
    printf ("%d", nonzero (&v[i]));
  printf (" %d %d\n", ordered_less (seed, 2.0), ordered_less (2.0, seed));
  return 0;
}
