/* Values known along a path of extended blocks: through conditional jumps
   into blocks reached only by them, around blocks that a jump skips (whose
   stores are forgotten), jumps that become unconditional on the way, and
   a loop whose back jump is no block to skip.  */
#include <stdio.h>

static int branches (int a, int b)
{
  int k = 0;
  if (a && b) k += 1;
  if (a || b) k += 2;
  if (!a) k += 4;
  if (a < b && !(b < a)) k += 8;
  if (a == b || a > b) k += 16;
  return k;
}

static int g;

static int skipped_store (int a, int b, int c)
{
  int x = a + b, y;
  if (c)
    a = 7;
  y = a + b;
  if (c > 1)
    g = 5;
  return x * 100 + y + g;
}

static int chain (int v)
{
  int k = v;
  if (v > 0) k += 1;
  if (v > 1) k += 2;
  if (v > 2) k += 3;
  if (v > 3) k += 4;
  if (v > 4) k += 5;
  if (v > 5) k += 6;
  if (v > 6) k += 7;
  if (v > 7) k += 8;
  if (v > 8) k += 9;
  if (v > 9) k += 10;
  if (v > 10) k += 11;
  if (v > 11) k += 12;
  return k;
}

struct item { int (*f) (struct item *); int w; };
static int twice (struct item *p) { return 2 * p->w; }

static int loop_with_choice (void)
{
  struct item items[3] = { { twice, 4 }, { 0, 5 }, { twice, 6 } };
  int i, sum = 0;
  for (i = 0; i < 3; i++)
    sum += items[i].f ? items[i].f (&items[i]) : -1;
  return sum;
}

int main (void)
{
  int i;
  printf ("branches %d %d %d %d\n", branches (0, 7), branches (7, 0), branches (0, 0), branches (3, 3));
  printf ("skipped %d", skipped_store (1, 2, 0));
  printf (" %d", skipped_store (1, 2, 1));
  printf (" %d\n", skipped_store (1, 2, 2));
  for (i = -1; i < 14; i += 3)
    printf ("chain %d %d\n", i, chain (i));
  printf ("loop %d\n", loop_with_choice ());
  return 0;
}
