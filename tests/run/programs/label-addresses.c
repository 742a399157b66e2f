/* Addresses of labels kept in static initialisers and nowhere else: a
   table of labels, a static structure of them, offsets between labels, a
   table in an inner block, a table in an automatic array, and main's own
   table, whose last label leads to main's exit with the status the test
   expects.  Each label must survive with the code after it.  */
#include <stdio.h>

struct targets { int tag; void *low, *high; };

static int by_struct (int n)
{
  static const struct targets s = { 1, &&low, &&high };
  int r = s.tag;
  goto *(n ? s.high : s.low);
 low:
  r += 10;
  return r;
 high:
  r += 20;
  return r;
}

static int by_offset (int n)
{
  static const int offset[] = { &&x - &&x, &&y - &&x, &&z - &&x };
  goto *(&&x + offset[n]);
 x:
  return 100;
 y:
  return 200;
 z:
  return 300;
}

static int in_block (int n)
{
  int r = 0;
  {
    static void *const t[] = { &&p, &&q };
    goto *t[n];
  }
 p:
  r = 5;
  return r;
 q:
  r = 6;
  return r;
}

static int automatic (int n)
{
  void *t[] = { &&p, &&q };
  goto *t[n];
 p:
  return 7;
 q:
  return 8;
}

/* A small machine: each step's code is a label of a static table, and the
   loop runs only through computed jumps.  */
static int interpret (const unsigned char *code)
{
  static void *const op[] = { &&halt, &&inc, &&dbl, &&neg };
  int acc = 0;
  goto *op[*code++];
 inc:
  acc++;
  goto *op[*code++];
 dbl:
  acc *= 2;
  goto *op[*code++];
 neg:
  acc = -acc;
  goto *op[*code++];
 halt:
  return acc;
}

int main (void)
{
  static const unsigned char program[] = { 1, 1, 2, 1, 2, 3, 0 };
  static void *L[] = { &&one, &&two };
  int i = 0;
  printf ("struct %d %d\n", by_struct (0), by_struct (1));
  printf ("offset %d %d %d\n", by_offset (0), by_offset (1), by_offset (2));
  printf ("block %d %d\n", in_block (0), in_block (1));
  printf ("automatic %d %d\n", automatic (0), automatic (1));
  printf ("machine %d\n", interpret (program));
 one:
  goto *L[++i];
 two:
  printf ("main reached two after %d jump%s\n", i, i == 1 ? "" : "s");
  return 42;
}
