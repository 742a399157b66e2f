/* Values computed on one path and again after the join, loads of globals
   around stores to them and through pointers that may alias them,
   divisions that happen on one path only, and expressions inside loops. */
#include <stdio.h>

int g, h;
int table[16];
volatile int vol;
static void *targets[3];

static int __attribute__((noinline)) arms(int a, int b, int c)
{
  int x = 0, y;
  if (c)
    x = a + b;
  else
    x = a - b;
  y = a + b;
  return x * 3 + y;
}

static int __attribute__((noinline)) arms_load(int *p, int c)
{
  int x = 0;
  if (c > 0)
    x = *p;
  else if (c < 0)
    x = -1;
  return x + *p;
}

/* x = g; g = y; z = g: the second load sees the store. */
static int __attribute__((noinline)) store_between(int c, int y)
{
  int x = g, z;
  if (c)
    g = y;
  else
    h = y;
  z = g;
  return x * 100 + z;
}

/* A store through a pointer that may point at g must kill the load. */
static int __attribute__((noinline)) may_alias(int *p, int c)
{
  int x = 0, z;
  if (c)
    x = g;
  *p = 77;
  z = g;
  return x + z;
}

/* Division on one path only: it must not run where b may be zero. */
static int __attribute__((noinline)) divide_one_path(int a, int b)
{
  int q = 0;
  if (b != 0)
    q = a / b;
  if (b != 0)
    q += a / b;
  return q;
}

static int __attribute__((noinline)) loop_sum(int *v, int n, int k, int m)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    {
      if (v[i] & 1)
        s += k * m;
      s += k * m + v[i];
    }
  return s;
}

static int __attribute__((noinline)) loop_global(int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    {
      if (i & 1)
        g = i;
      s += g;
    }
  return s;
}

static int __attribute__((noinline)) loop_alias(int *p, int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    {
      s += table[3];
      p[i & 7] = s;
      s += table[3];
    }
  return s;
}

static int __attribute__((noinline)) volatile_reads(int c)
{
  int x = 0;
  if (c)
    x = vol;
  return x + vol;
}

static int __attribute__((noinline)) computed(int c, int a, int b)
{
  int r = 0;
  targets[0] = &&one;
  targets[1] = &&two;
  targets[2] = &&three;
  if (c > 2)
    c = 2;
  if (c == 0)
    r = a + b;
  goto *targets[c];
one:
  r += a + b;
  return r;
two:
  r += a * b;
  goto three;
three:
  return r + a + b;
}

/* A jump table between the computations. */
static int __attribute__((noinline)) switched(int k, int *p)
{
  int x = 0;
  switch (k)
    {
    case 0: x = g + 1; break;
    case 1: x = *p; break;
    case 2: x = g * 2; break;
    case 3: g = 9; break;
    case 4: x = h; break;
    case 5: x = g - h; break;
    case 6: *p = 4; break;
    default: x = -g;
    }
  return x + g + *p;
}

/* A loop from the first block on, with a load that one path repeats. */
static int __attribute__((noinline)) head_loop(int n)
{
  int s = 0;
  do
    {
      if (n & 2)
        s += g;
      s += g;
      if (n == 3)
        g++;
      n--;
    }
  while (n > 0);
  return s;
}

int main(void)
{
  int v[10], i, local = 5;
  for (i = 0; i < 10; i++)
    v[i] = i * 7 - 20;
  printf("%d %d\n", arms(5, 3, 1), arms(5, 3, 0));
  printf("%d %d %d\n", arms_load(&local, 1), arms_load(&local, 0), arms_load(&local, -1));
  g = 4;
  h = 0;
  printf("%d", store_between(1, 9));
  i = store_between(0, 11);
  printf(" %d %d %d\n", i, g, h);
  g = 6;
  printf("%d", may_alias(&g, 1));
  g = 6;
  printf(" %d", may_alias(&h, 1));
  printf(" %d\n", may_alias(&g, 0));
  printf("%d %d %d\n", divide_one_path(17, 5), divide_one_path(17, 0), divide_one_path(-9, 2));
  printf("%d %d\n", loop_sum(v, 10, 3, 4), loop_sum(v, 0, 3, 4));
  g = 100;
  printf("%d\n", loop_global(9));
  table[3] = 2;
  printf("%d", loop_alias(table, 10));
  table[3] = 2;
  printf(" %d\n", loop_alias(v, 10));
  vol = 3;
  printf("%d %d\n", volatile_reads(1), volatile_reads(0));
  printf("%d %d %d\n", computed(0, 2, 3), computed(1, 2, 3), computed(5, 2, 3));
  for (i = -1; i < 8; i++)
    {
      g = 5;
      h = 2;
      local = 7;
      printf("%d ", switched(i, i == 6 ? &g : &local));
    }
  g = 3;
  printf("%d", head_loop(6));
  printf(" %d\n", head_loop(1));
  return 0;
}
