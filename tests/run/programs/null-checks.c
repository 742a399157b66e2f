/* Tests of pointers against zero after loads and stores through them.
   Where the pointer was reloaded (even from its own target), replaced by
   another pointer, or dereferenced on one path only, the test must stay:
   each such function is called with a null pointer reaching the test.
   Where every path dereferenced the pointer, the test may go, and the
   functions are only ever called with valid pointers.  */
#include <stdio.h>

struct node { struct node *next; int value; };

static int volatile calls;
static int note (int v) { calls++; return v; }

/* The load's destination is the pointer itself.  */
static int walk (struct node *n)
{
  int steps = 0;
  for (;;) {
    n = n->next;
    if (n == 0)
      return note (steps);
    steps++;
  }
}

/* q is another pointer by the time of the test.  */
static int swapped (int *p, int *q)
{
  int v = *p;
  p = q;
  if (p == 0)
    return note (v + 100);
  return v + *p;
}

/* Only one path into the test dereferences q.  */
static int one_path (int *q, int c)
{
  int v = 0;
  if (c)
    v = *q;
  if (q == 0)
    return note (-1);
  return v + *q;
}

/* Both paths dereference q, and so does a store before a test of q != 0.  */
static int both_paths (int *q, int c)
{
  int v;
  if (c)
    v = *q * 2;
  else
    v = *q + 3;
  if (q == 0)
    return note (-2);
  return v;
}

static int stored (int *q, int v)
{
  *q = v;
  if (q != 0)
    v += note (1);
  return v;
}

/* A pointer loaded from the structure it points to, tested in a loop.  */
static int length (struct node *n)
{
  int count = 0;
  while (n != 0) {
    count += n->value;
    n = n->next;
  }
  return count;
}

int main (void)
{
  struct node c = { 0, 30 }, b = { &c, 20 }, a = { &b, 10 };
  int x = 5, y = 7;
  printf ("walk %d %d\n", walk (&a), walk (&c));
  printf ("swapped %d %d\n", swapped (&x, &y), swapped (&x, 0));
  printf ("one_path %d %d %d\n", one_path (&x, 1), one_path (&y, 0), one_path (0, 0));
  printf ("both_paths %d %d\n", both_paths (&x, 1), both_paths (&y, 0));
  y = stored (&x, 9);
  printf ("stored %d %d\n", y, x);
  printf ("length %d %d\n", length (&a), length (0));
  printf ("calls %d\n", calls);
  return 0;
}
