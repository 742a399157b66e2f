/* Values that move between variables around loops and joins: swaps and
   rotations in loops (the copies on the back edge form cycles), chains of
   copies, values live across whole loops, switch statements, gotos, and
   64-bit values built in halves.  */
#include <stdio.h>

/* Folds one value into the hash. The xor comes before the multiplication, so the order of the
   calls in main affects the result; the product wraps modulo 2 to the 32nd. */
static unsigned mix (unsigned h, unsigned v)
{
  return (h ^ v) * 16777619u;
}

static int swaps (int a, int b, int n)
{
  int i, t;
  for (i = 0; i < n; i++)
    {
      t = a;
      a = b;
      /* t holds the old a, which the line above has just overwritten. Adding i keeps pairs of
         swaps from cancelling out: (3, 4) becomes (4, 3), then (3, 5). */
      b = t + i;
    }
  return a * 3 - b;
}

static unsigned rotate (unsigned a, unsigned b, unsigned c, int n)
{
  unsigned t;
  while (n-- > 0)
    {
      t = a;
      a = b;
      b = c;
      c = t;
      /* The loop test has already decremented n, so this sees the number of rounds left. From (1,
         2, 3) with n = 5, the extra swap happens at n = 3 and n = 1, and the result is 231. */
      if (n & 1)
        {
          t = b;
          b = c;
          c = t;
        }
    }
  return a * 100 + b * 10 + c;
}

/* Slides a four-value window over v, which must hold at least n elements. With n below 4, some of
   the starting values 1 to 4 remain in the result. */
static int chain (int *v, int n)
{
  int a = 1, b = 2, c = 3, d = 4, i;
  for (i = 0; i < n; i++)
    {
      a = b;
      b = c;
      c = d;
      d = v[i];
    }
  return ((a * 7 + b) * 7 + c) * 7 + d;
}

static int across (int x, int n)
{
  int keep = x * 5, sum = 0, i, j;
  for (i = 0; i < n; i++)
    for (j = 0; j < i; j++)
      sum += (i ^ j) + keep;
  return sum - keep;
}

static int cases (int n)
{
  int a = 0, b = 1, i;
  for (i = 0; i < n; i++)
    switch (i % 5)
      {
      case 0:
        a = b + 1;
        break;
      case 1:
        b = a;
        a = i;
        break;
      case 2:
        {
          int t = a;
          a = b;
          b = t;
        }
        break;
      case 3:
        a += b;
        /* fall through */
      default:
        /* Reached for i % 5 == 4 directly and for 3 after its addition. */
        b -= 3;
      }
  return a * 1000 + b;
}

static int jumps (int n)
{
  /* Ends for every n: an even positive a halves to at least 1, and an odd one drops by 3, so 1
     becomes -2 and leaves the loop. */
  int a = n, b = 0, c = 1;
again:
  if (a <= 0)
    goto done;
  if (a & 1)
    {
      int t = b;
      b = c;
      c = t + c;
      a -= 3;
      goto again;
    }
  a /= 2;
  c = b - c;
  goto again;
done:
  return b * 31 + c;
}

static unsigned long long halves (unsigned long long x, unsigned long long y, int n)
{
  unsigned long long q, r;
  int i;
  for (i = 0; i < n; i++)
    {
      /* Arithmetic is modulo 2 to the 64th, so a negative argument such as -678 takes part as its
         wrapped unsigned value. */
      q = x * y + i;
      r = q + (x >> 3);
      x = y;
      y = r ^ (q << 7);
    }
  return x + y;
}

int main (void)
{
  static int v[9] = { 5, -3, 8, 13, -21, 34, 2, 0, 7 };
  unsigned h = 2166136261u;
  int k;
  for (k = 0; k < 9; k++)
    {
      h = mix (h, swaps (k, 10 - k, k));
      h = mix (h, rotate (1, 2, 3, k));
      h = mix (h, chain (v, k));
      h = mix (h, across (k, k + 2));
      h = mix (h, cases (k * 3));
      h = mix (h, jumps (k * 7 + 1));
      h = mix (h, (unsigned) halves (k, 3 - k, k));
    }
  printf ("swaps %d rotate %u chain %d across %d\n", swaps (3, 4, 7), rotate (1, 2, 3, 5),
          chain (v, 9), across (2, 6));
  printf ("cases %d jumps %d halves %llu\n", cases (23), jumps (100), halves (12345, -678, 6));
  printf ("hash %08x\n", h);
  return 0;
}
