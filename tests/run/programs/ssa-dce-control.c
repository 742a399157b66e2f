/* Dead code around live control: branches and switches whose arms compute
   only dead values, a switch whose index is live through its table, loops
   whose results are dead but whose counters decide when they end, values
   merged at a join from a branch that computes nothing else, and dead
   values beside stores, calls and volatile accesses that must stay.  */
#include <stdio.h>

static volatile int seed = 7;
static int sink, calls;

static int noted (int x)
{
  calls++;
  return x * 2;
}

/* The arms compute only dead values: the branch may go, the store stays.  */
static int dead_arms (int a, int b)
{
  int x = 0, y = 1;
  if (a > 5)
    x = b * 7 + a;
  else
    y = b - a;
  sink = a + b;
  (void) x, (void) y;
  return a;
}

/* The switch picks the value returned: its index must stay.  */
static int table (int k, int m)
{
  int r, unused = m * 3;
  switch (k)
    {
    case 0: r = m + 1; unused += 2; break;
    case 1: r = m * 2; break;
    case 2: r = m - 4; unused = r * r; break;
    case 3: r = 11; break;
    case 4: r = m ^ 5; break;
    case 5: r = m << 1; break;
    case 6: r = -m; break;
    default: r = 99; break;
    }
  (void) unused;
  return r;
}

/* A switch whose arms compute dead values but one, which counts.  */
static int seen;
static void dead_switch (int k, int m)
{
  int r = 0;
  switch (k)
    {
    case 0: r = m + 1; break;
    case 1: r = m * 2; break;
    case 2: r = m - 4; break;
    case 3: r = 11; break;
    case 4: r = m ^ 5; break;
    case 5: r = m << 1; seen++; break;
    default: r = 3; break;
    }
  sink += k;
  (void) r;
}

/* Loops whose results are dead: each ends, and the work after them runs.  */
static int dead_loops (int n)
{
  int i, j, acc = 0;
  for (i = 0; i < n; i++)
    acc += i * i;
  i = 0;
  do
    j = i++ * 3;
  while (i < n);
  while (n > 0)
    n -= 3;
  sink += 1;
  (void) j, (void) acc;
  return n;
}

/* The loop's counter feeds the store after it.  */
static int live_loop (int n)
{
  int i, last = 0, dead = 0;
  for (i = 1; i <= n; i++)
    {
      dead += i * 5;
      if (i % 3 == 0)
        last = i;
    }
  (void) dead;
  return last;
}

/* The join takes a value from a branch that computes nothing else.  */
static int merge (int a, int b)
{
  int x = a;
  if (b > 3)
    {
      int t = a * b;
      x = b;
      t += x;
      (void) t;
    }
  return x + 1;
}

/* Nested: the inner branch is dead, the outer one guards a call.  */
static int nested (int a)
{
  int r = 0, t = 0;
  if (a & 1)
    {
      if (a & 2)
        t = a * 9;
      else
        t = a - 9;
      r = noted (a);
    }
  (void) t;
  return r;
}

/* A dead product of a volatile load: the load stays, once per call.  */
static int volatile_reads (void)
{
  int x = seed * 13;
  int y = seed;
  (void) x;
  return y;
}

/* Goto loops: the backward jump decides the count.  */
static int goto_loop (int n)
{
  int i = 0, waste = 0;
top:
  waste += i;
  i++;
  if (i < n)
    goto top;
  (void) waste;
  return i;
}

int main (void)
{
  int i, total = 0;
  for (i = 0; i < 10; i++)
    total += dead_arms (i, seed);
  printf ("dead_arms %d sink %d\n", total, sink);
  for (i = -1; i < 9; i++)
    printf ("table %d %d\n", i, table (i, seed + i));
  sink = 0;
  for (i = 0; i < 8; i++)
    dead_switch (i, seed);
  printf ("dead_switch sink %d seen %d\n", sink, seen);
  sink = 0;
  printf ("dead_loops %d %d %d", dead_loops (0), dead_loops (5), dead_loops (seed));
  printf (" sink %d\n", sink);
  printf ("live_loop %d %d %d\n", live_loop (0), live_loop (8), live_loop (seed * 3));
  printf ("merge %d %d %d\n", merge (10, 2), merge (10, 4), merge (-3, seed));
  for (i = 0; i < 8; i++)
    total += nested (i);
  printf ("nested %d calls %d\n", total, calls);
  printf ("volatile %d\n", volatile_reads ());
  printf ("goto_loop %d %d %d\n", goto_loop (1), goto_loop (4), goto_loop (seed));
  return 0;
}
