/* The sizes of a variably modified type are fixed where it is declared:
   a typedef of a variable-size array and a pointer to one keep the size
   they had there when the variable that sized them changes later, also
   when the first use is in a branch that is not taken.  Parameters whose
   types are prototypes with variable-size parameters of their own, such
   a prototype in a function's result type and such prototypes declared
   in a body leave nothing to the function or the functions that
   follow.  */
#include <stdio.h>

static int buffer[64];

static int typedef_sizes (int n)
{
  typedef int row[n];
  row *p = (row *) buffer;
  n += 5;
  return (int) sizeof (row) * 100 + (int) (sizeof *p / sizeof (int)) * 10
         + (int) ((char *) (p + 1) - (char *) p) + p[1][0];
}

static int grid_sizes (int n, int m)
{
  typedef int grid[n][m];
  n = m = 1;
  return (int) sizeof (grid) * 100 + (int) sizeof ((grid *) 0)[0][0] + n + m;
}

static int pointer_sizes (int n)
{
  int (*p)[n] = (int (*)[n]) buffer;
  n *= 2;
  return (int) sizeof *p * 100 + p[2][1];
}

static int branch_first (int n, int early)
{
  int (*p)[n] = 0;
  int r = 0;
  if (early)
    r = (int) sizeof *p;
  n++;
  return r * 1000 + (int) sizeof *p;
}

static int square (int k, int c[k][k]) { return c[k - 1][k - 1] + (int) sizeof c[0]; }

static int apply (int m, int b[m], int (*fp) (int k, int c[k][k]))
{
  return fp (2, (int (*)[2]) b) * 100 + b[m - 1];
}

static int (*chooser (int n, int a[n][n])) (int k, int c[k][k])
{
  return a[n - 1][n - 1] == (int) sizeof a[0] ? square : 0;
}

static int later (int m, int b[m][m]) { return (int) sizeof b[0] * 10 + b[1][1]; }

int main (void)
{
  int i;
  for (i = 0; i < 64; i++)
    buffer[i] = i;
  printf ("typedef %d %d\n", typedef_sizes (3), typedef_sizes (5));
  printf ("grid %d\n", grid_sizes (2, 3));
  printf ("pointer %d\n", pointer_sizes (4));
  printf ("branch %d %d\n", branch_first (2, 1), branch_first (3, 0));
  {
    int proto (int k, int c[k][k]);
    int a[2][2] = {{1, 2}, {3, 4}};
    printf ("apply %d\n", apply (4, a[0], square));
    int b[2][2] = {{1, 2}, {3, 8}};
    printf ("chooser %d\n", chooser (2, b) (2, b));
    printf ("later %d\n", later (2, a));
  }
  return 0;
}
