/* Induction variables that strength reduction rewrites: products of the
   counter kept in registers of their own, counters replaced by pointers
   in the exit test, counters that only count and are turned around, and
   what must survive all of it: counters and products used after the loop,
   loops left early, counters that wrap, pointer steps, strides and
   nested loops.  */
#include <stdio.h>

struct rec { int a, b, c; };

int tab[600];
struct rec recs[100];
short shorts[300];
unsigned hash = 2166136261u;

/* Each value is folded into the running hash, so the final number depends on the order of the
   calls in main as well as on their results. */
static void mix (unsigned v) { hash = (hash ^ v) * 16777619u; }

static void fill (void)
{
  int i;
  for (i = 0; i < 600; i++)
    tab[i] = i * 7 - 300;
  for (i = 0; i < 100; i++)
    {
      recs[i].a = i;
      recs[i].b = i * 3;
      recs[i].c = -i;
    }
  for (i = 0; i < 300; i++)
    shorts[i] = (short) (i * 101);
}

static int stride3 (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += tab[i * 3];
  return s;
}

static int stride3_const (void)
{
  int i, s = 0;
  for (i = 0; i < 100; i++)
    s += tab[i * 3] + tab[i * 3 + 2];
  return s;
}

static int only_counts (void)
{
  int i, s = 0;
  for (i = 0; i < 100; i++)
    s += 7;
  return s;
}

static int counts_then_used (void)
{
  int i, s = 0;
  for (i = 0; i < 100; i++)
    s += 3;
  return s * 1000 + i;
}

static int counts_by_three (int *out)
{
  int i, s = 0;
  /* The distance of 96 is an exact multiple of 3: the loop makes 32 passes and i leaves as 101,
     the bound itself. */
  for (i = 5; i < 101; i += 3)
    s++;
  *out = i;
  return s;
}

static int counts_to_n (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += 2;
  /* A negative n skips the loop with i still 0, so n = -5 gives 0; n = 37 gives 74 + 37 = 111. */
  return s + i;
}

static int counts_le_n (int n)
{
  int i, s = 0;
  for (i = 1; i <= n; i++)
    s += 5;
  /* i ends one past n: n = 12 gives 60 * 10 + 13 = 613, and n = 0 gives 1. */
  return s * 10 + i;
}

static int biv_after (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += recs[i].b;
  return s * 100 + i;
}

static int giv_after (int n)
{
  /* j needs its start value for a loop that makes no passes; with n = 33 it leaves as 32 * 12 + 5
     = 389. */
  int i, j = 0, s = 0;
  for (i = 0; i < n; i++)
    {
      j = i * 12 + 5;
      s += tab[j % 600];
    }
  return s + j;
}

static int early_exit (int stop)
{
  int i, s = 0;
  for (i = 0; i < 100; i++)
    {
      /* tab[i * 4] holds 28 * i - 300, so stop = 500 breaks at i = 29 (value 512) before that pass
         adds to s; stop = 100000 is never exceeded and i reaches 100. */
      if (tab[i * 4] > stop)
        break;
      s += recs[i].c * 2;
    }
  return s * 1000 + i;
}

static int pointer_walk (void)
{
  int *p, s = 0, n = 0;
  /* 600 is a multiple of 5, so p takes 120 steps and ends exactly one past the array. */
  for (p = tab; p < tab + 600; p += 5)
    {
      s += *p;
      n++;
    }
  return s + n;
}

static int pointer_giv (int *base, int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += base[2 * i] - base[2 * i + 1];
  return s;
}

static unsigned wrapping (void)
{
  unsigned u, s = 0;
  int n = 0;
  /* The test is != because u starts above 10: six passes wrap it to 0 and ten more reach 10, so n
     ends as 16. */
  for (u = 4294967290u; u != 10; u++)
    {
      s += u * 5;
      n++;
    }
  return s + (unsigned) n;
}

static int narrow (void)
{
  short k;
  int s = 0;
  for (k = 0; k < 300; k++)
    s += shorts[k] * 3;
  return s;
}

static int down (void)
{
  int i, s = 0;
  for (i = 99; i >= 0; i--)
    s += recs[i].a * 5 + tab[i * 2];
  return s;
}

static int down_by_two (void)
{
  int i, s = 0;
  /* The step must land on 0 exactly; from 10 it takes five passes, for a sum of 30 and a result of
     3000. */
  for (i = 10; i != 0; i -= 2)
    s += i;
  return s * 100 + i;
}

static int nested (void)
{
  int i, j, s = 0;
  for (i = 0; i < 20; i++)
    for (j = 0; j < 30; j++)
      s += tab[i * 30 + j] ^ (i * 7 + j * 3);
  return s;
}

static void store_stride (int n)
{
  int i;
  for (i = 0; i < n; i++)
    {
      recs[i].b = i * 9;
      recs[i].c = recs[i].a + 1;
    }
}

static int twice_per_iteration (int n)
{
  int i, s = 0;
  for (i = 0; i < n;)
    {
      /* With n = 90 the last pass reads tab[528] here and tab[534] after the first increment. */
      s += tab[i * 6];
      i++;
      s += tab[i * 6] * 2;
      i++;
    }
  return s + i;
}

static int zero_trip (int n)
{
  int i, s = 0;
  for (i = 10; i < n; i++)
    s += tab[i * 5];
  return s * 10 + i;
}

int main (void)
{
  int out = 0;
  fill ();
  mix ((unsigned) stride3 (150));
  mix ((unsigned) stride3 (0));
  mix ((unsigned) stride3_const ());
  mix ((unsigned) only_counts ());
  mix ((unsigned) counts_then_used ());
  mix ((unsigned) counts_by_three (&out));
  mix ((unsigned) out);
  mix ((unsigned) counts_to_n (37));
  mix ((unsigned) counts_to_n (0));
  mix ((unsigned) counts_to_n (-5));
  mix ((unsigned) counts_le_n (12));
  mix ((unsigned) counts_le_n (0));
  mix ((unsigned) biv_after (77));
  mix ((unsigned) biv_after (-1));
  mix ((unsigned) giv_after (33));
  mix ((unsigned) giv_after (0));
  mix ((unsigned) early_exit (500));
  mix ((unsigned) early_exit (100000));
  mix ((unsigned) pointer_walk ());
  mix ((unsigned) pointer_giv (tab + 10, 200));
  mix (wrapping ());
  mix ((unsigned) narrow ());
  mix ((unsigned) down ());
  mix ((unsigned) down_by_two ());
  mix ((unsigned) nested ());
  store_stride (100);
  mix ((unsigned) (recs[50].b + recs[99].c));
  mix ((unsigned) twice_per_iteration (90));
  mix ((unsigned) zero_trip (5));
  mix ((unsigned) zero_trip (50));
  printf ("%u\n", hash);
  printf ("%d %d %d %d\n", only_counts (), counts_then_used (), counts_to_n (37), counts_le_n (12));
  /* store_stride has rewritten b and c since these calls were hashed: biv_after (77) now gives
     2633477, not 877877, and early_exit (500) gives 870029, not -811971. */
  printf ("%d %d %d\n", biv_after (77), giv_after (33), early_exit (500));
  /* out already holds 101 from the earlier call, so the order in which the arguments are evaluated
     does not matter. */
  printf ("%d %d %d\n", counts_by_three (&out), out, down_by_two ());
  return 0;
}
