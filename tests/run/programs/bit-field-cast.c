/* A cast of a bit-field narrower than int to the member's own declared
   type gives a value of the full type, which no longer promotes to int:
   (unsigned) v.f compares with -1 as unsigned, and so do the results of
   arithmetic on it; sizeof applies to the cast.  Casts to another type,
   and the member itself, behave as before.  */
#include <stdio.h>

struct s { unsigned f : 3; unsigned g : 31; int h : 3; };

static struct s v = { 5, 7, -2 };
static volatile int minus = -1;

int main (void)
{
  int m = minus;
  printf ("%d %d %d %d\n", (unsigned) v.f < m, (unsigned) v.g < m, (int) v.h < 0, v.f < m);
  printf ("%d %d %d\n", (unsigned) v.f - 6 > 0, (int) ((unsigned) v.f - 6), v.f - 6 > 0);
  printf ("%d %d %d\n", (int) sizeof ((unsigned) v.f), (unsigned) v.f * m > 0, (unsigned) (v.f = 6) < m);
  printf ("%u %u %d\n", v.f, v.g, v.h);
  return 0;
}
