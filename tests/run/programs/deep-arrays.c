/* References through arrays of 20 dimensions indexed by variables at
   every level: reads and stores checked against the row-major position,
   indices with constant offsets, a pointer to an array of 19 dimensions,
   a chain of structures whose members are arrays, and a pointer plus
   many variables.  */
#include <stdio.h>

/* The sizes 2 1 3 1 1 2 1 1 1 2 1 1 3 1 1 1 2 1 1 2: 288 elements.  */
typedef int deep[2][1][3][1][1][2][1][1][1][2][1][1][3][1][1][1][2][1][1][2];
static const int sizes[20] = {2, 1, 3, 1, 1, 2, 1, 1, 1, 2, 1, 1, 3, 1, 1, 1, 2, 1, 1, 2};

static deep a;
static volatile int zero = 0, one = 1;

struct inner { short pad; int v[3]; };
struct middle { char tag; struct inner in[2]; };
struct outer { int head; struct middle mid[3]; int tail; };
static struct outer chain[2];

static int position (const int *x)
{
  int k, p = 0;
  for (k = 0; k < 20; k++)
    p = p * sizes[k] + x[k];
  return p;
}

#define REF(A, x) (A)[x[0]][x[1]][x[2]][x[3]][x[4]][x[5]][x[6]][x[7]][x[8]][x[9]] \
  [x[10]][x[11]][x[12]][x[13]][x[14]][x[15]][x[16]][x[17]][x[18]][x[19]]

static int get (deep *p, const int *x) { return REF (*p, x); }
static void put (int (*p)[1][3][1][1][2][1][1][1][2][1][1][3][1][1][1][2][1][1][2],
                 const int *x, int value)
{
  REF (p, x) = value;
}

/* x[0] to x[19] from a number, the last index varying fastest.  */
static void indices (int n, int *x)
{
  int k;
  for (k = 19; k >= 0; k--) {
    x[k] = n % sizes[k];
    n /= sizes[k];
  }
}

int main (void)
{
  int x[20], n, errors = 0, sum = 0;
  int *flat = &a[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0];
  int i = zero, j = one;

  for (n = 0; n < 288; n++) {
    indices (n, x);
    put (a, x, n * 7 + 1);
  }
  for (n = 0; n < 288; n++) {
    indices (n, x);
    if (flat[position (x)] != n * 7 + 1 || get (&a, x) != n * 7 + 1)
      errors++;
    sum += REF (a, x);
  }
  printf ("stores %d errors %d sum %d\n", 288, errors, sum);

  /* The same variable at every level, and constant offsets on it.  */
  printf ("a[i]...[i] %d\n", a[i][i][i][i][i][i][i][i][i][i][i][i][i][i][i][i][i][i][i][i]);
  printf ("a[j]..[i] %d\n", a[j][i][j + 1][i][i][j][i][i][i][j][i][i][2 * j][i][i][i][j][i][i][j]);
  printf ("a[j-1].. %d\n", a[j][j - 1][j + 1][i][j - 1][j][i][i][i][j][i][i][j - 1][i][i][i][j][i][i][2 - j]);
  a[j][i][j][i][i][i][i][i][i][j][i][i][j + 1][i][i][i][i][i][i][j] = -5;
  indices (0, x);
  x[0] = 1, x[2] = 1, x[9] = 1, x[12] = 2, x[19] = 1;
  printf ("stored %d at %d\n", flat[position (x)], position (x));

  /* Members and indices in turn.  */
  for (n = 0; n < 2 * 3 * 2 * 3; n++)
    chain[n / 18].mid[n / 6 % 3].in[n / 3 % 2].v[n % 3] = n * n;
  sum = 0;
  for (n = 0; n < 2 * 3 * 2 * 3; n++) {
    int p = n / 18, q = n / 6 % 3, r = n / 3 % 2, s = n % 3;
    sum += chain[p].mid[q].in[r].v[s] * (n + 1);
  }
  printf ("chain %d %d %d\n", sum, chain[j].mid[j + 1].in[i].v[j + j],
          (&chain[j].mid[j].in[j].v[j])[-1]);

  /* A pointer plus many variables.  */
  {
    int *p = flat;
    printf ("sum of variables %d\n", *(p + j + j + j + j + j + j + j + j + j + j + j + j + j
                                        + j + j + j + j + j + j + j + i + i + j - i));
  }
  return errors != 0;
}
