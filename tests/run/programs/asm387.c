/* Asm statements on the 387 register stack: an output on the top of the
   stack from an input there, and two inputs on the top two positions of
   which the asm pops one.  */
#include <stdio.h>

static double root (double x)
{
  double r;
  __asm__ ("fsqrt" : "=t" (r) : "0" (x));
  return r;
}

/* y * log2 (x): fyl2x pops st(1) and leaves the result on top.  */
static double scaled_log2 (double x, double y)
{
  double r;
  __asm__ ("fyl2x" : "=t" (r) : "0" (x), "u" (y) : "st(1)");
  return r;
}

int main (void)
{
  printf ("%.3f %.3f\n", root (2.0), root (144.0));
  printf ("%.3f %.3f\n", scaled_log2 (8.0, 1.0), scaled_log2 (1024.0, 0.5));
  return 0;
}
