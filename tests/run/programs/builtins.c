/* Built-in functions that reach into the machine: __builtin_setjmp and
   __builtin_longjmp, return and frame addresses, blocks on the stack from
   alloca of constant and variable sizes, __builtin_expect in values and in
   conditions, and prefetches, which change nothing.  */
#include <stdio.h>

void *alloca (unsigned int);

static void *buffer[5];
static int jumps;

static void leave (void)
{
  jumps++;
  __builtin_longjmp (buffer, 1);
}

static int fill (char *p, int n)
{
  int i, sum = 0;
  for (i = 0; i < n; i++)
    p[i] = (char) (i & 63);
  for (i = 0; i < n; i++)
    sum += p[i];
  return sum;
}

/* Two blocks of the stack at once, each usable to its end.  */
static int blocks (int n)
{
  char *small = __builtin_alloca (n);
  char *big = alloca (5000);
  int a = fill (small, n);
  int b = fill (big, 5000);
  if (big[4999] != (4999 & 63) || small[n - 1] != ((n - 1) & 63))
    return -1;
  return a + b;
}

static int caller_check (void)
{
  if (__builtin_return_address (0) == 0)
    return 0;
  if (__builtin_frame_address (0) == 0)
    return 0;
  return 1;
}

int main (void)
{
  volatile int rounds = 0;
  int r, i, likely = 0;

  r = __builtin_setjmp (buffer);
  printf ("setjmp gave %d\n", r);
  rounds++;
  if (r == 0)
    leave ();
  printf ("after %d jump(s), %d round(s)\n", jumps, rounds);

  printf ("blocks: %d %d\n", blocks (10), blocks (300));
  printf ("caller: %d\n", caller_check ());

  for (i = 0; i < 10; i++)
    {
      if (__builtin_expect (i < 9, 1))
        likely++;
      __builtin_prefetch (&buffer[i & 3], 0, 3);
    }
  printf ("expect: %ld %d\n", __builtin_expect (42L, 1), likely);
  return 0;
}
