/* Values computed on every path into a block and reused there, values
   computed in both arms of a branch, and the cases where reuse or an
   earlier computation would be wrong: a store or a call between, a
   register set again on one path, a pointer tested before its load. */
#include <stdio.h>

int g, h, table[16];
int *volatile vp;

static int bump (void) { g++; return 0; }

int __attribute__ ((noinline)) join_two (int c, int *p)
{
  int a, b;
  if (c)
    a = p[1] + 1;
  else
    a = p[1] + 2;
  b = p[1];          /* computed in both predecessors */
  return a * 10 + b;
}

int __attribute__ ((noinline)) loop_reuse (int n, int *p)
{
  int s = p[2], i;
  for (i = 0; i < n; i++)
    s += p[2];       /* p[2] is not stored in the loop */
  return s;
}

int __attribute__ ((noinline)) store_between (int n, int *p)
{
  int s = p[3], i;
  for (i = 0; i < n; i++)
    {
      s += p[3];
      p[3] = i;      /* the load in the next round sees the store */
    }
  return s + p[3];
}

int __attribute__ ((noinline)) call_between (int c)
{
  int a = g, b;
  if (c)
    bump ();
  b = g;             /* the call changed g */
  return a * 100 + b;
}

int __attribute__ ((noinline)) arms (int c, int *p, int k)
{
  int r;
  if (c)
    r = p[k] + 3;
  else
    r = p[k] - 3;    /* p[k] in both arms */
  return r;
}

int __attribute__ ((noinline)) guarded (int *p, int c)
{
  if (!p)
    return -1;       /* the loads below must not move above the test */
  if (c)
    return *p + 1;
  return *p - 1;
}

int __attribute__ ((noinline)) guarded_call (int *p, int c)
{
  int x;
  if (c > 5)
    bump ();
  if (!p)
    return -2;
  if (c & 1)
    x = *p * 3;
  else
    x = *p * 5;
  return x + g;
}

int __attribute__ ((noinline)) reg_redefined (int c, int a, int b)
{
  int x = a + b, y;
  if (c)
    x = a - b;       /* x holds another value on this path */
  y = a + b;
  return x * 1000 + y;
}

int __attribute__ ((noinline)) several_sets (int n, int *p)
{
  int x = 0, s = 0, i;
  for (i = 0; i < n; i++)
    {
      if (i & 1)
        x = p[4];
      else
        x = p[5];
      s += x + p[4];
    }
  return s;
}

unsigned char bytes[8] = { 1, 2, 3, 250, 5, 6, 7, 8 };

int __attribute__ ((noinline)) widen (int c, int i)
{
  int r;
  if (c)
    r = bytes[i] + 1;
  else
    r = bytes[i] * 2;
  if (c > 1)
    r += bytes[i];
  return r;
}

int __attribute__ ((noinline)) divmod_users (int c, int a, int b)
{
  int q = a / b, r;
  if (c)
    q = a % b;
  r = a / b;
  return q * 100 + r;
}

static void show2 (int a, int b) { printf ("%d %d\n", a, b); }
static void show3 (int a, int b, int c) { printf ("%d %d %d\n", a, b, c); }

int main (void)
{
  int i, a, b, c;
  for (i = 0; i < 16; i++)
    table[i] = i * 7 - 20;
  a = join_two (0, table); b = join_two (1, table); show2 (a, b);
  a = loop_reuse (0, table); b = loop_reuse (5, table); show2 (a, b);
  a = store_between (1, table); b = store_between (4, table); show2 (a, b);
  g = 3;
  a = call_between (0); b = call_between (1); show2 (a, b);
  a = arms (0, table, 6); b = arms (1, table, 9); show2 (a, b);
  a = guarded (0, 1); b = guarded (table + 7, 1); c = guarded (table + 8, 0); show3 (a, b, c);
  vp = 0;
  a = guarded_call (vp, 7); b = guarded_call (table + 1, 3); c = guarded_call (table + 2, 8); show3 (a, b, c);
  a = reg_redefined (0, 9, 4); b = reg_redefined (1, 9, 4); show2 (a, b);
  a = several_sets (0, table); b = several_sets (7, table); show2 (a, b);
  a = widen (0, 3); b = widen (1, 3); c = widen (2, 5); show3 (a, b, c);
  a = divmod_users (0, 47, 5); b = divmod_users (1, 47, 5); show2 (a, b);
  return 0;
}
