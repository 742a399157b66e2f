/* Several objects: variables and functions defined in one file and used
   in another, static names repeated in each file, records by value and
   function pointers across files.  */
#include <stdio.h>
#include "shared.h"

static int helper (int x) { return x + 1000; }	/* another one is in counter.c */
static int state = 1;

static int triple (int x) { return 3 * x; }

int main (void)
{
  struct money a = { 150, "EUR" }, b = { 275, "EUR" }, c;
  int i;

  for (i = 0; i < 3; i++)
    bump (i + 1);
  printf ("counter %d %d\n", shared_counter, bump (0));
  printf ("names %s %s\n", names[0], names[2]);
  c = add_money (a, b);
  printf ("money %lld %s\n", c.cents, c.currency);
  printf ("helpers %d %s %d\n", helper (1), describe (), state);
  printf ("pointers %d %d\n", apply (triple, 7), chosen (7));
  return 0;
}
