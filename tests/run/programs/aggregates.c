/* Copies, clears and initialisers of aggregates: a string into a larger
   array, structure assignments of 6 and 1000 bytes, automatic structures
   and arrays partly initialised (the rest zero), ranges of a variable
   value, structures of 3, 6, 8 and 40 bytes passed and returned by value,
   and a function that returns a structure it reads through a pointer.  */
#include <stdio.h>

struct s3 { char a, b, c; };
struct s6 { short a, b, c; };
struct s8 { int a, b; };
struct s40 { int v[10]; };
struct s1000 { char c[1000]; };
struct three { int a, b, c; };

static volatile int seed = 3;
static struct s1000 big1, big2;

static struct s3 twice3 (struct s3 x) { x.a *= 2; x.b *= 2; x.c *= 2; return x; }
static struct s6 twice6 (struct s6 x) { x.a *= 2; x.b *= 2; x.c *= 2; return x; }
static struct s8 twice8 (struct s8 x) { x.a *= 2; x.b *= 2; return x; }

static struct s40 twice40 (struct s40 x)
{
  int i;
  for (i = 0; i < 10; i++)
    x.v[i] *= 2;
  return x;
}

static struct s40 fetch (const struct s40 *p)
{
  return *p;
}

static int sum (const int *v, int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += v[i] * (i + 1);
  return s;
}

static void strings (void)
{
  char a[10] = "abc";
  int i;
  printf ("string");
  for (i = 0; i < 10; i++)
    printf (" %d", a[i]);
  printf ("\n");
}

static void partial (void)
{
  struct three s = { seed };
  int a[100] = { [5] = 1 };
  int b[100] = { [5] = seed, [90] = seed * 2 };
  int nonzero = 0, i;
  for (i = 0; i < 100; i++)
    nonzero += (a[i] != 0) + (b[i] != 0);
  printf ("partial %d %d %d %d %d %d %d\n", s.a, s.b, s.c, a[5], b[5], b[90], nonzero);
}

static void ranges (int x)
{
  int a[10] = { [0 ... 9] = x };
  int b[11] = { [0 ... 10] = x + 1 };
  int c[20] = { 1, [2 ... 17] = x + 2, 3 };
  printf ("ranges %d %d %d %d %d %d\n", sum (a, 10), sum (b, 11), sum (c, 20), c[1], c[18], c[19]);
}

int main (void)
{
  struct s6 p6 = { 1, 2, 3 }, q6;
  struct s3 p3 = { 1, 2, 3 }, q3;
  struct s8 p8 = { 4, 5 }, q8;
  struct s40 p40, q40;
  int i;

  strings ();
  q6 = p6;
  q6.b = 7;
  printf ("copy6 %d %d %d %d\n", q6.a, q6.b, q6.c, p6.b);
  for (i = 0; i < 1000; i++)
    big1.c[i] = (char) (i * 7);
  big2 = big1;
  big1.c[999] = 0;
  printf ("copy1000 %d %d %d\n", big2.c[0], big2.c[500], big2.c[999]);
  partial ();
  ranges (seed);

  q3 = twice3 (p3);
  q6 = twice6 (p6);
  q8 = twice8 (p8);
  for (i = 0; i < 10; i++)
    p40.v[i] = i + seed;
  q40 = twice40 (p40);
  printf ("byvalue %d %d %d %d %d %d %d %d %d %d\n", q3.a, q3.c, q6.a, q6.c, q8.a, q8.b,
          q40.v[0], q40.v[9], p3.a, p40.v[9]);
  q40 = fetch (&p40);
  printf ("fetch %d %d\n", q40.v[0], q40.v[9]);
  return 0;
}
