/* Pointers to a local whose address is taken, each copied once into
   another pointer that is read only after calls and a join.  The copies'
   single uses are replaced by what initialised them, along the whole chain
   back to the address: the first pointer then lives up to the last use,
   across the calls, while other values are kept in registers there.  */
#include <stdio.h>

static int v, v1, v2, v3;

__attribute__((noinline)) static void bump(int k) { v += k; }

__attribute__((noinline)) static int one_copy(int c)
{
  int y = c;
  int *p = &y;
  int *q;
  int w1, w2, w3;
  bump(0);
  q = p;
  bump(1);
  if (c > 3)
    bump(2);
  w1 = v * 7;
  w2 = v * 11;
  w3 = v * 13;
  bump(3);
  v1 = w1;
  v2 = w2;
  v3 = w3;
  return *q;
}

__attribute__((noinline)) static int two_copies(int c)
{
  int y = c * 3;
  int *p = &y;
  int *q, *r;
  int w1, w2, w3;
  bump(0);
  q = p;
  bump(1);
  r = q;
  if (c & 1)
    bump(2);
  w1 = v * 5;
  w2 = v * 9;
  w3 = v * 17;
  bump(3);
  v1 += w1;
  v2 += w2;
  v3 += w3;
  return *r;
}

int main(void)
{
  int a = one_copy(1);
  int b = one_copy(5);
  printf("%d %d %d %d %d\n", a, b, v1, v2, v3);
  a = two_copies(2);
  b = two_copies(7);
  printf("%d %d %d %d %d %d\n", a, b, v, v1, v2, v3);
  return 0;
}
