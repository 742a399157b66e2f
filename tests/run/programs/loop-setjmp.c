/* setjmp and longjmp inside loops: the loops that hold the setjmp call
   must keep their values in memory across the jump back; the counters
   are volatile where the value after a longjmp matters.  */
#include <setjmp.h>
#include <stdio.h>

static jmp_buf env;
static int depth_reached;

static void maybe_jump (int i)
{
  depth_reached = i;
  if (i % 4 == 3)
    longjmp (env, i + 1);
}

static unsigned retry_loop (int n)
{
  volatile unsigned h = 0;
  volatile int i;
  for (i = 0; i < n; i++)
    {
      int r = setjmp (env);
      if (r != 0)
        {
          h = h * 7u + (unsigned) r;
          continue;
        }
      maybe_jump (i);
      h = h * 5u + (unsigned) i;
    }
  return h;
}

static unsigned nest_with_setjmp (int n)
{
  volatile unsigned h = 0;
  volatile int i, j;
  for (i = 0; i < n; i++)
    for (j = 0; j < n; j++)
      {
        if (setjmp (env) == 0)
          {
            if ((i + j) % 5 == 0)
              longjmp (env, 1);
            h = h * 3u + (unsigned) (i * n + j);
          }
        else
          h = h ^ (unsigned) (j << 8);
      }
  return h;
}

static int outer_counter (int n)
{
  int s = 0, i;
  for (i = 0; i < n; i++)
    s += i * i;
  return s;
}

int main (void)
{
  unsigned a = retry_loop (10);
  unsigned b = retry_loop (0);
  printf ("retry %u %u %d\n", a, b, depth_reached);
  unsigned c = nest_with_setjmp (6);
  printf ("nest %u %d\n", c, outer_counter (12));
  return 0;
}
