/* Function pointers: dispatch tables, callbacks from the C library (qsort,
   bsearch), functions returning function pointers, records of operations,
   pointers to variadic functions, comparisons, and calls through pointers
   to pointers.  */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int (*binop) (int, int);

static int add (int a, int b) { return a + b; }
static int sub (int a, int b) { return a - b; }
static int mul (int a, int b) { return a * b; }
static int quo (int a, int b) { return a / b; }

/* Entries stand in the same order as the characters of ops, since lookup uses a position in one as
   the index into the other. */
static const binop table[4] = { add, sub, mul, quo };
static const char ops[] = "+-*/";

static binop lookup (char c)
{
  const char *p = strchr (ops, c);
  /* The distance from the start of ops is the table index: '*' is at 2, which selects mul. A
     character such as '%' that is not found gives a null pointer, which must not be called. */
  return p ? table[p - ops] : 0;
}

/* A function returning a pointer to a function returning a binop.  */
static binop (*pick (int which)) (char)
{
  return which ? lookup : 0;
}

static int compare_ints (const void *a, const void *b)
{
  int x = *(const int *) a, y = *(const int *) b;
  /* Yields -1, 0 or 1 without subtracting the values, which could overflow for operands far apart. */
  return (x > y) - (x < y);
}

static int compare_names (const void *a, const void *b)
{
  /* The array elements are themselves char pointers, so qsort passes pointers to those pointers. */
  return strcmp (*(const char *const *) a, *(const char *const *) b);
}

struct shape
{
  const char *name;
  int (*area) (const struct shape *);
  /* May be null, as for the triangle; test it before calling. */
  int (*perimeter) (const struct shape *);
  int w, h;
};

static int rect_area (const struct shape *s) { return s->w * s->h; }
static int rect_perimeter (const struct shape *s) { return 2 * (s->w + s->h); }
static int tri_area (const struct shape *s) { return s->w * s->h / 2; }

static void map (int *v, int n, int (*f) (int))
{
  int i;
  for (i = 0; i < n; i++)
    v[i] = f (v[i]);
}

static int square (int x) { return x * x; }
static int negate (int x) { return -x; }

/* The empty parameter list lets the function receive a pointer to itself without a type that would
   have to contain itself. n must not be negative, or the recursion misses its end at 0. */
static int countdown (int (*self) (), int n)
{
  return n == 0 ? 0 : 1 + self (self, n - 1);
}

int main (void)
{
  int values[] = { 42, -7, 19, 0, 1000, -7, 3 };
  const char *names[] = { "pear", "apple", "fig", "banana", "cherry" };
  struct shape shapes[2] = {
    { "rectangle", rect_area, rect_perimeter, 4, 5 },
    { "triangle", tri_area, 0, 6, 3 },
  };
  int (*say) (const char *, ...) = printf;
  binop op, *where = &op, **twice = &where;
  int key = 19, *found, i;

  printf ("table %d %d %d %d\n", table[0] (6, 3), table[1] (6, 3), table[2] (6, 3),
          (*table[3]) (6, 3));
  printf ("lookup %d %d %d\n", lookup ('*') (7, 6), pick (1) ('-') (1, 10),
          lookup ('%') == 0 && pick (0) == 0);

  qsort (values, 7, sizeof values[0], compare_ints);
  for (i = 0; i < 7; i++)
    printf ("%s%d", i ? " " : "sorted ", values[i]);
  /* The search relies on the sort above with the same comparison. The order is now -7 -7 0 3 19 42
     1000, so 19 is found at index 4. */
  found = bsearch (&key, values, 7, sizeof values[0], compare_ints);
  printf ("\nbsearch %d", found ? (int) (found - values) : -1);
  key = 5;
  printf (" %d\n", bsearch (&key, values, 7, sizeof values[0], compare_ints) != 0);
  qsort (names, 5, sizeof names[0], compare_names);
  printf ("names %s %s %s %s %s\n", names[0], names[1], names[2], names[3], names[4]);

  for (i = 0; i < 2; i++)
    printf ("shape %s %d %d\n", shapes[i].name, shapes[i].area (&shapes[i]),
            shapes[i].perimeter ? shapes[i].perimeter (&shapes[i]) : -1);

  map (values, 7, square);
  /* Only the first three squares, 49 49 0, change sign; the rest stay positive. */
  map (values, 3, negate);
  printf ("map %d %d %d %d\n", values[0], values[2], values[3], values[6]);

  /* where and twice lead to op itself, so they see this assignment although they were set earlier. */
  op = mul;
  say ("through pointers %d %d %d\n", (**twice) (9, 9), (*where == mul),
       add != sub);
  printf ("self %d\n", countdown ((int (*) ()) countdown, 25));
  return 0;
}
