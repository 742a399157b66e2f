/*
 * Adds records passed by value and calls functions through pointers.
 */
#include <string.h>
#include "shared.h"

static int negate (int x) { return -x; }
int (*const chosen) (int) = negate;

struct money add_money (struct money a, struct money b)
{
  struct money r;
  r.cents = a.cents + b.cents + 1000000000000LL;
  strcpy (r.currency, strcmp (a.currency, b.currency) ? "???" : a.currency);
  return r;
}

int apply (int (*f) (int), int x)
{
  return f (f (x));
}
