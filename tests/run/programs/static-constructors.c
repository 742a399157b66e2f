/* Functions with the constructor attribute run before main, static or
   not, and those with the destructor attribute after main returns.  */
#include <stdio.h>

static int ran;

static void __attribute__ ((constructor)) first_ctor (void) { ran |= 1; }
void __attribute__ ((constructor)) second_ctor (void) { ran |= 2; }
static void __attribute__ ((destructor)) goodbye (void) { printf ("after main: %d\n", ran); }

int main (void)
{
  printf ("before main: %d\n", ran);
  ran = 4;
  return 0;
}
