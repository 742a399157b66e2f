/* A truth value compared with a long long masked to its low bit: the
   comparison becomes a truth operation in int whose operands stay long
   long, and a destination of the int value must not be lent to the long
   long operand that is worked out first.  */
#include <stdio.h>

static long long wide;
static int objects[2];
static unsigned stored;

static void differ (unsigned a, unsigned b)
{
  stored = ((a > b) & wide) != (&objects[1] != 0);
}

static void same (unsigned a, unsigned b)
{
  stored = ((a > b) & wide) == (&objects[1] != 0);
}

static int either (int p, unsigned a, unsigned b)
{
  return p || (stored = ((a > b) & wide) != (&objects[1] != 0));
}

int main (void)
{
  static const long long values[] = { 0, 1, 2, 3, -1, 0x100000000LL, 0x100000001LL };
  unsigned i, a;
  for (i = 0; i < sizeof values / sizeof values[0]; i++)
    for (a = 0; a < 3; a++)
      {
        wide = values[i];
        printf ("%u %u:", i, a);
        differ (a, 1);
        printf (" %u", stored);
        same (a, 1);
        printf (" %u", stored);
        stored = 7;
        printf (" %d", either (0, a, 1));
        printf (" %u", stored);
        stored = 7;
        printf (" %d %u\n", either (1, a, 1), stored);
      }
  return 0;
}
