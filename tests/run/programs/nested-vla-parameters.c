/* Nested functions with variably modified parameters.  The sizes of a
   nested function's own parameters are computed on its entry, from its
   parameters (also for old-style and forward parameter declarations, and
   when the sizes read a variable of the enclosing function); a size of
   the enclosing function (a typedef, a pointer to an array of variable
   size) is computed where that function declares it and read through the
   static chain, as is a size of a parameter of the function a nested
   function is nested in.  clang has no nested functions: it builds plain
   code that computes the same values, and so checks the expected
   output.  */
#include <stdio.h>

static int grid[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
#ifdef __clang__
static const int *flat = &grid[0][0];
#endif

/* The parameter's sizes are those of the entry: changing m later changes
   neither sizeof nor the stride.  */
#define CORNER_BODY                                                          \
  {                                                                          \
    int s = (int) sizeof b[0];                                               \
    m = 1;                                                                   \
    return b[2][2] * 1000 + s * 10 + (int) (sizeof *b / sizeof **b);        \
  }

#ifdef __clang__
static int corner (int m, int b[m][m]) CORNER_BODY
#endif

static int own_sizes (void)
{
#ifndef __clang__
  int corner (int m, int b[m][m]) CORNER_BODY
#endif
  int a[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  return corner (3, a) + corner (4, grid) * 100000;
}

static int enclosing_typedef (int n)
{
#ifndef __clang__
  typedef int row[n];
  int (*q)[n] = (int (*)[n]) grid;
  n += 10;
  int first (row *p)
  {
    return (int) sizeof *p * 100 + (*p)[1] * 10 + (int) ((char *) (p + 1) - (char *) p);
  }
  int stride (void) { return (int) sizeof *q * 100 + q[1][0]; }
  return first ((row *) grid[1]) * 10000 + stride ();
#else
  return (n * 4 * 100 + grid[1][1] * 10 + n * 4) * 10000 + n * 4 * 100 + flat[n];
#endif
}

static int outer_bound (int n)
{
#ifndef __clang__
  int pick (int b[][n]) { return (int) sizeof b[0] * 100 + b[1][0]; }
  int scratch (int k)
  {
    int v[n + k];
    typedef int part[n];
    v[0] = k;
    return (int) sizeof v * 100 + (int) sizeof (part) + v[0];
  }
  int before = pick ((int (*)[n]) grid);
  n = 4;
  return before * 1000000 + pick (grid) * 1000 + scratch (2);
#else
  int before = n * 4 * 100 + flat[n];
  n = 4;
  return before * 1000000 + (16 * 100 + 5) * 1000 + (6 * 4 * 100 + 16 + 2);
#endif
}

static int chained (int m)
{
#ifndef __clang__
  int outer (int k, int b[k][k])
  {
    int inner (void) { return (int) sizeof b[0] * 100 + b[1][0]; }
    k = 0;
    return inner ();
  }
  return outer (m, (int (*)[m]) grid);
#else
  return m * 4 * 100 + flat[m];
#endif
}

static int old_style_and_forward (int m)
{
#ifndef __clang__
  int old (k, b)
    int k;
    int b[k][k];
  {
    return (int) sizeof b[0] * 100 + b[k - 1][k - 1];
  }
  int forward (int k; int b[k][k], int k) { return (int) sizeof *b * 100 + b[1][0]; }
  return old (m, (int (*)[m]) grid) * 10000 + forward ((int (*)[m]) grid, m);
#else
  return (m * 4 * 100 + flat[m * m - 1]) * 10000 + m * 4 * 100 + flat[m];
#endif
}

#ifndef __clang__
static int diagonal (int k, int c[k][k]) { return c[k - 1][k - 1]; }
#endif

static int prototypes_first (void)
{
#ifndef __clang__
  int elsewhere (int k, int c[k][k]);
  int call (int m, int b[m][m], int (*fp) (int k, int c[k][k]))
  {
    return fp (m, b) * 100 + (int) sizeof b[0];
  }
  return call (3, (int (*)[3]) grid, diagonal);
#else
  return grid[2][0] * 100 + 12;
#endif
}

int main (void)
{
  printf ("own %d\n", own_sizes ());
  printf ("typedef %d\n", enclosing_typedef (3));
  printf ("outer %d\n", outer_bound (2));
  printf ("chained %d %d\n", chained (2), chained (3));
  printf ("old-style %d\n", old_style_and_forward (3));
  printf ("prototypes %d\n", prototypes_first ());
  return 0;
}
