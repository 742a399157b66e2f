/* Computations moved or reused across blocks where the paths hold calls:
   loads through a pointer reused or computed once across calls that leave
   memory alone, a sum computed once above a test whose other path leaves
   for good, and addresses built on the stack pointer of variable-length
   arrays and alloca, with argument pushes and calls in between. */
#include <setjmp.h>
#include <stdio.h>
#include <string.h>

static jmp_buf env;

int __attribute__ ((const, noinline)) twice (int v) { return v * 2; }

void __attribute__ ((noreturn, noinline)) bail (int v)
{
  printf ("bail %d\n", v);
  longjmp (env, 1);
}

/* The load after the call is partially redundant. */
int __attribute__ ((noinline)) load_after_call (int *p, int c)
{
  int r = 0;
  if (c)
    r = *p;
  r += twice (c);
  return r + *p;
}

/* The load is computed in both arms, after a call in one of them. */
int __attribute__ ((noinline)) load_in_arms (int *p, int c)
{
  int r;
  if (c)
    {
      r = twice (c);
      r += *p;
    }
  else
    r = *p - 1;
  return r;
}

/* The sum is computed on both arms below a test that may leave. */
int __attribute__ ((noinline)) past_bail (int a, int b, int c)
{
  int r;
  if (a < 0)
    bail (a);
  if (c)
    r = (a + b) * c;
  else
    r = (a + b) - 5;
  return r;
}

int __attribute__ ((noinline)) weigh (const int *a, int n)
{
  int s = 0, i;
  for (i = 0; i < n; i++)
    s += a[i] * (i + 1);
  return s;
}

int __attribute__ ((noinline)) vla_arms (int n, int c)
{
  int a[n];
  int i, r;
  for (i = 0; i < n; i++)
    a[i] = i * 3 + c;
  if (c > 1)
    r = weigh (a, n) + a[n - 1];
  else
    r = weigh (a, n - 1) - a[n - 1];
  return r + weigh (a, n);
}

int __attribute__ ((noinline)) alloca_rounds (int n)
{
  int total = 0, k;
  for (k = 1; k <= 3; k++)
    {
      char *buf = __builtin_alloca (n + k);
      memset (buf, 'a' + k, n + k);
      buf[n + k - 1] = 0;
      total += (int) strlen (buf) * k + buf[0];
      if (k == 2)
        total += weigh ((int *) 0, 0) + buf[1];
    }
  return total;
}

int __attribute__ ((noinline)) nested_vla (int n)
{
  int r = 0, i, j;
  for (i = 1; i <= n; i++)
    {
      int a[i];
      for (j = 0; j < i; j++)
        a[j] = j - i;
      if (i & 1)
        r += weigh (a, i) + a[0];
      else
        r -= weigh (a, i) + a[i - 1];
    }
  return r;
}

static void try_bail (int a)
{
  if (setjmp (env))
    return;
  printf ("past_bail %d\n", past_bail (a, 3, 0));
}

int main (void)
{
  int v = 7;
  printf ("%d %d\n", load_after_call (&v, 1), load_after_call (&v, 0));
  printf ("%d %d\n", load_in_arms (&v, 3), load_in_arms (&v, 0));
  printf ("%d %d\n", past_bail (2, 3, 4), past_bail (2, 3, 0));
  try_bail (1);
  try_bail (-4);
  printf ("%d %d %d\n", vla_arms (5, 2), vla_arms (6, 0), vla_arms (1, 1));
  printf ("%d\n", alloca_rounds (4));
  printf ("%d\n", nested_vla (6));
  return 0;
}
