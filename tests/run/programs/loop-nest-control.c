/* Loops the loop optimiser must leave computing the same values: nested
   loops over a matrix, break and continue at several depths, loops that
   count down to zero and below, a counter used after its loop, early
   returns from inside a nest, do-while loops, a loop entered at its exit
   test, and a rarely taken break block.  Each part prints a checksum.  */
#include <stdio.h>

static int matrix[12][9];

static unsigned mix (unsigned h, unsigned v) { return h * 31u + v; }

static unsigned nested (void)
{
  unsigned h = 0;
  int i, j, k;
  for (i = 0; i < 12; i++)
    for (j = 0; j < 9; j++)
      matrix[i][j] = i * 9 + j - 40;
  for (i = 0; i < 12; i++)
    for (j = 0; j < 9; j++)
      for (k = 0; k <= j; k++)
        h = mix (h, (unsigned) (matrix[i][k] * (j - k)));
  return h;
}

static unsigned break_continue (int n)
{
  unsigned h = 0;
  int i, j;
  for (i = 0; i < n; i++)
    {
      if (i % 3 == 0)
        continue;
      for (j = 0; j < n; j++)
        {
          if (j == i)
            break;
          if ((i ^ j) & 1)
            continue;
          h = mix (h, (unsigned) (i * 100 + j));
        }
      if (i > 3 * n / 4)
        break;
      h = mix (h, (unsigned) i);
    }
  return mix (h, (unsigned) i);
}

static unsigned count_down (int n)
{
  unsigned h = 0;
  int i;
  for (i = n; i > 0; i--)
    h = mix (h, (unsigned) i);
  for (i = n; i >= -n; i -= 3)
    h = mix (h, (unsigned) i);
  h = mix (h, (unsigned) i);
  unsigned u = (unsigned) n;
  while (u-- != 0)
    h = mix (h, u);
  return mix (h, u);
}

/* The counter's value after the loop.  */
static int first_over (const int *a, int n, int limit)
{
  int i;
  for (i = 0; i < n; i++)
    if (a[i] > limit)
      break;
  return i;
}

static int last_index (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i += 7)
    s += i;
  return i * 1000 + s;
}

/* Early returns from a nest.  */
static int find_pair (int n, int target)
{
  int i, j;
  for (i = 0; i < n; i++)
    for (j = i; j < n; j++)
      if (i * j == target)
        return i * 100 + j;
  return -1;
}

static unsigned do_while (int n)
{
  unsigned h = 0;
  int i = 0;
  do
    {
      h = mix (h, (unsigned) (i * i));
      i += 2;
    }
  while (i < n);
  return mix (h, (unsigned) i);
}

/* The break block is taken once in many iterations.  */
static volatile int rare_hits;
static unsigned rare_break (int n)
{
  unsigned h = 0;
  int i;
  for (i = 0; i < n; i++)
    {
      if (i == n - 5)
        {
          rare_hits++;
          h = mix (h, 999u);
          break;
        }
      h = mix (h, (unsigned) (i * 3));
    }
  return mix (h, (unsigned) i);
}

static unsigned goto_loop (int n)
{
  unsigned h = 0;
  int i = 0;
  goto test;
body:
  h = mix (h, (unsigned) i);
  i += 3;
test:
  if (i < n)
    goto body;
  return mix (h, (unsigned) i);
}

int main (void)
{
  static const int values[] = { 3, 9, 2, 14, 7, 30, 1 };
  printf ("nested %u\n", nested ());
  printf ("break-continue %u %u %u\n", break_continue (0), break_continue (7), break_continue (20));
  printf ("count-down %u %u %u\n", count_down (0), count_down (1), count_down (17));
  printf ("first-over %d %d %d\n", first_over (values, 7, 10), first_over (values, 7, 100),
          first_over (values, 0, 0));
  printf ("last-index %d %d %d\n", last_index (0), last_index (1), last_index (50));
  printf ("find-pair %d %d %d\n", find_pair (10, 12), find_pair (10, 81), find_pair (10, 83));
  printf ("do-while %u %u\n", do_while (0), do_while (11));
  unsigned r1 = rare_break (3);
  unsigned r2 = rare_break (40);
  printf ("rare-break %u %u %d\n", r1, r2, rare_hits);
  printf ("goto-loop %u %u\n", goto_loop (0), goto_loop (20));
  return 0;
}
