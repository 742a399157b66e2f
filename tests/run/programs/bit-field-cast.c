/* A cast of a bit-field narrower than int to the member's own declared
   type gives a value of the full type, which no longer promotes to int:
   (unsigned) v.f compares with -1 as unsigned, and so do the results of
   arithmetic on it; sizeof applies to the cast.  Casts to another type,
   and the member itself, behave as before.  The same holds for every
   value that folding or conversion gives back as the member: x + 0u,
   ~~x, the chosen operand of a conditional, c ? x : x and x ? x : 0u,
   also as the operand of a compound assignment.  */
#include <stdio.h>

struct s { unsigned f : 3; unsigned g : 31; int h : 3; unsigned long l : 5; };

static struct s v = { 5, 7, -2, 9 };
static volatile int minus = -1, one = 1;

int main (void)
{
  int m = minus, c = one, i;
  printf ("%d %d %d %d\n", (unsigned) v.f < m, (unsigned) v.g < m, (int) v.h < 0, v.f < m);
  printf ("%d %d %d\n", (unsigned) v.f - 6 > 0, (int) ((unsigned) v.f - 6), v.f - 6 > 0);
  printf ("%d %d %d\n", (int) sizeof ((unsigned) v.f), (unsigned) v.f * m > 0, (unsigned) (v.f = 6) < m);
  printf ("%u %u %d\n", v.f, v.g, v.h);
  v.f = 5;
  printf ("%d %d %d %d %d\n", (v.f + 0u) < m, (v.f * 1u) < m, ~~(unsigned) v.f < m,
          ((unsigned) v.f | 0) < m, (v.l + 0ul) - 10 > 0);
  printf ("%d %d %d %d\n", (1 ? v.f : 0u) < m, (c ? (unsigned) v.f : v.f) < m,
          (c ? (unsigned) v.f : (unsigned) v.f) < m, (v.f ? v.f : 0u) - 6 > 0);
  i = -20;
  i /= v.f * 1u;
  printf ("%d %d %d\n", i, m / (v.f + 0u) > 0, (int) sizeof (1 ? v.f : 0u));
  return 0;
}
