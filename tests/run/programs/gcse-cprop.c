/* Constants and copies set on every path into a join and used in later
   blocks, while the copied register or the copy's source changes on the
   way: a use must see the value its register holds, not the value of the
   register it was copied from.  Inputs are volatile, so that the values
   are known only at run time.  */
#include <stdio.h>

static volatile int in0 = 0, in1 = 1, in3 = 3, in9 = 9;
static int g, h, k;
static int table[4] = { 11, 22, 33, 44 };

/* a = 5 on both paths, b = a at the join; a changes later, b must not.  */
static int chain (int c, int d)
{
  int a, b;
  if (c) { a = 5; g = 1; } else { a = 5; h = 2; }
  b = a;
  if (d) g = b; else h = c;
  a = c + d;
  if (d > 1) k = a;
  return b * 100 + a;
}

/* y = x on both paths; x changes in the block of the use.  */
static int copy (int x, int c)
{
  int y;
  if (c) { y = x; g = 3; } else { y = x; h = 4; }
  x = x * 3 + c;
  return y * 1000 + x;
}

/* A constant set on one path only.  */
static int one_path (int c, int v)
{
  int a = v;
  if (c) { a = 7; g = 5; }
  return a;
}

/* A value set before a loop and changed inside it.  */
static int loop (int n)
{
  int i = 0, s = 0, step = 2;
  if (n > 100) step = 2; else k = n;
  while (i < n) {
    s += i * step;
    i++;
    if (s > 1000) step = 1;
  }
  return s + step;
}

/* An address constant on both paths, then a load and a store through it.  */
static int address (int c)
{
  int *p;
  if (c) { p = &table[2]; g = 6; } else { p = &table[2]; h = 7; }
  *p += c;
  return *p + table[2];
}

/* Narrow modes and a chain through two copies.  */
static int narrow (int c)
{
  short s, t;
  unsigned char u, w;
  if (c) { s = -3; u = 200; g = 8; } else { s = -3; u = 200; h = 9; }
  t = s;
  w = u;
  if (c > 5) { s = 1; u = 1; }
  return t * 1000 + w + s + u;
}

/* Calls in sequence: they change the globals, and the order in which the
   arguments of one call are evaluated is unspecified.  */
int main (void)
{
  int r1, r2, r3;
  r1 = chain (in1, in0);
  r2 = chain (in0, in3);
  r3 = chain (in1, in9);
  printf ("chain %d %d %d\n", r1, r2, r3);
  r1 = copy (in3, in1);
  r2 = copy (in9, in0);
  printf ("copy %d %d\n", r1, r2);
  r1 = one_path (in0, in9);
  r2 = one_path (in1, in9);
  printf ("one_path %d %d\n", r1, r2);
  r1 = loop (in0);
  r2 = loop (in9);
  r3 = loop (in9 * 11);
  printf ("loop %d %d %d\n", r1, r2, r3);
  r1 = address (in1);
  r2 = address (in0);
  printf ("address %d %d\n", r1, r2);
  r1 = narrow (in1);
  r2 = narrow (in9);
  printf ("narrow %d %d\n", r1, r2);
  printf ("globals %d %d %d\n", g, h, k);
  return 0;
}
