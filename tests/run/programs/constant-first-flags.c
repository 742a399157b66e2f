/* Double-word comparisons whose first operand is a constant only once
   expanded: the truth value of an assignment (!(s = 0), (s = 3) > 2,
   !(p = 0)) against a long long.  The flag is stored with a compare and a
   branch; the comparison puts the constant second and swaps the condition,
   and the branch must test the swapped one.  Each comparison is in its own
   function, so the stores are sequenced.  */
#include <stdio.h>

static int s;
static int *p;
static unsigned short h[4] = { 1, 1, 1, 1 };

#define COMPARISONS(NAME, LEFT, TYPE)                                       \
  static int NAME##_lt (TYPE v) { return (LEFT) < v; }                     \
  static int NAME##_le (TYPE v) { return (LEFT) <= v; }                    \
  static int NAME##_gt (TYPE v) { return (LEFT) > v; }                     \
  static int NAME##_ge (TYPE v) { return (LEFT) >= v; }                    \
  static int NAME##_eq (TYPE v) { return (LEFT) == v; }                    \
  static int NAME##_ne (TYPE v) { return (LEFT) != v; }                    \
  static void NAME (TYPE v)                                                \
  {                                                                        \
    printf (" %d%d%d%d%d%d", NAME##_lt (v), NAME##_le (v), NAME##_gt (v),  \
            NAME##_ge (v), NAME##_eq (v), NAME##_ne (v));                  \
  }

COMPARISONS (not_zero, (!(s = 0)), long long)
COMPARISONS (not_seven, (!(s = 7)), long long)
COMPARISONS (assigned_gt, ((s = 3) > 2), long long)
COMPARISONS (not_pointer, (!(p = 0)), long long)
COMPARISONS (not_zero_unsigned, (!(s = 0)), unsigned long long)

/* The shape the random program had: the flag stored into an unsigned
   short.  */
static void
store (long long v)
{
  unsigned short *q = &h[3];
  *q = (!(s = (p != 0))) >= v;
}

int
main (void)
{
  static const long long values[] = { 0x764A45AD400B5DBBLL, -5, 0, 1, 2, -0x100000000LL };
  unsigned i;
  for (i = 0; i < sizeof values / sizeof values[0]; i++)
    {
      long long v = values[i];
      not_zero (v);
      not_seven (v);
      assigned_gt (v);
      not_pointer (v);
      not_zero_unsigned ((unsigned long long) v);
      store (v);
      printf (" %u %d\n", h[3], s);
    }
  return 0;
}
