/* Computed gotos give every block that ends in one an abnormal edge to
   each label whose address is taken: values that live across them cannot
   be copied on those edges and keep one register on both sides.  */
#include <stdio.h>
static int run (const unsigned char *code, int n)
{
  static void *ops[] = { &&op_add, &&op_swap, &&op_dup, &&op_end };
  int a = n, b = 1, c = 0, pc = 0;
  goto *ops[code[pc++]];
op_add:
  a = a + b;
  c += a;
  goto *ops[code[pc++]];
op_swap:
  {
    int t = a;
    a = b;
    b = t;
  }
  goto *ops[code[pc++]];
op_dup:
  b = a + c;
  goto *ops[code[pc++]];
op_end:
  return a * 1000 + b * 10 + c;
}
int main (void)
{
  static const unsigned char prog[] = { 0, 1, 0, 2, 1, 0, 0, 1, 2, 0, 3 };
  int k, s = 0;
  for (k = 0; k < 5; k++)
    s += run (prog, k);
  printf ("%d %d\n", run (prog, 3), s);
  return 0;
}
