/* Asm statements: an addition through a matching input, in-out operands,
   named operands, an early-clobbered output, a "memory" clobber that makes
   a store visible to the asm, and a basic asm.  */
#include <stdio.h>

static int add (int x, int y)
{
  __asm__ ("addl %2,%0" : "=r" (x) : "0" (x), "g" (y));
  return x;
}

static int twice (int x)
{
  __asm__ ("addl %0,%0" : "+r" (x));
  return x;
}

static int sum3 (int a, int b, int c)
{
  int out;
  __asm__ ("movl %[a], %[out]\n\taddl %[b], %[out]\n\taddl %[c], %[out]"
           : [out] "=&r" (out)
           : [a] "r" (a), [b] "r" (b), [c] "g" (c));
  return out;
}

static int cell;

/* The asm reads cell through its address: the store before it must be
   done by then.  */
static int through_memory (int v)
{
  int *p = &cell;
  int r;
  cell = v;
  __asm__ volatile ("movl (%1), %0" : "=r" (r) : "r" (p) : "memory");
  return r;
}

int main (void)
{
  int i, total = 0;
  printf ("add: %d %d\n", add (40, 2), add (-5, 3));
  printf ("twice: %d\n", twice (21));
  printf ("sum3: %d\n", sum3 (1, 20, 300));
  for (i = 0; i < 5; i++)
    total += through_memory (i * 10);
  printf ("memory: %d\n", total);
  __asm__ ("nop");
  printf ("done\n");
  return 0;
}
