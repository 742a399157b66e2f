/* Address givs combined with an address giv: the volatile members keep
   their own addresses, and the other accesses of each element are
   reduced through the register of one of them.  Unrolled by 2 (with
   -mcpu=k6 -funroll-loops), the split copies were never moved on, so
   the second copy read the first element again.  */
#include <stdio.h>
struct s { volatile int f0; int f1 : 16; volatile unsigned char f2; volatile signed char f3; };
static struct s g[4][6];
static unsigned long long sum;
int print_hash_value;
static void __attribute__ ((noinline))
crc (unsigned long long v, const char *name)
{
  sum = sum * 31 + v + (unsigned char) name[0];
}
int main (void)
{
  int i, k;
  for (i = 0; i < 4; i++)
    for (k = 0; k < 6; k++)
      { g[i][k].f0 = i * 100 + k; g[i][k].f1 = i * 10 - k * 7; g[i][k].f2 = k - 3; g[i][k].f3 = i - k * 11; }
  for (i = 0; i < 4; i++)
    for (k = 0; k < 6; k++)
      {
        crc (g[i][k].f0, "g.f0");
        crc (g[i][k].f1, "g.f1");
        crc (g[i][k].f2, "g.f2");
        crc (g[i][k].f3, "g.f3");
        if (print_hash_value)
          printf ("index = [%d][%d]\n", i, k);
      }
  printf ("%llu\n", sum);
  return 0;
}
