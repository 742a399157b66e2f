/* setjmp and longjmp: the values setjmp returns (0 first, 1 for
   longjmp (env, 0)), jumps out of deep recursion and big frames, volatile
   locals that keep their latest values, nested handlers, and a loop made
   of jumps.  */
#include <stdio.h>
#include <setjmp.h>

static jmp_buf outer, inner;
static int depth_reached;

static void dive (int n, int value)
{
  char frame[5000];
  frame[0] = (char) n;
  depth_reached = n;
  if (n == 10)
    longjmp (outer, value);
  dive (n + 1, value + frame[0] - n);
}

static void raise_inner (int code) { longjmp (inner, code); }

static int guarded (int code)
{
  volatile int stage = 0;
  int r = setjmp (inner);
  if (r)
    return stage * 100 + r;
  stage = 1;
  if (code < 0)
    longjmp (outer, -code);	/* past this handler to the outer one */
  stage = 2;
  raise_inner (code);
  return -1;
}

int main (void)
{
  volatile int count = 0, total = 0;
  int r;

  r = setjmp (outer);
  printf ("first %d\n", r);
  if ((r = setjmp (outer)) == 0)
    longjmp (outer, 0);
  printf ("zero gives %d\n", r);

  if ((r = setjmp (outer)) == 0)
    dive (0, 42);
  printf ("dive %d %d\n", r, depth_reached);

  if ((r = setjmp (outer)) == 0)
    {
      count = 5;
      total = 50;
      longjmp (outer, 7);
    }
  printf ("volatile %d %d %d\n", r, count, total);

  if ((r = setjmp (outer)) == 0)
    printf ("guarded %d %d\n", guarded (3), guarded (9));
  if ((r = setjmp (outer)) == 0)
    guarded (-4);
  printf ("outer %d\n", r);

  count = 0;
  r = setjmp (outer);
  total = total + r;
  if (++count < 5)
    longjmp (outer, count);
  printf ("loop %d %d\n", count, total);
  return 0;
}
