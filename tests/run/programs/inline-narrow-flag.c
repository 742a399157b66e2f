/* A comparison passed to a parameter narrower than int of an inlined
   function: the flag is made in int and converted, not stored straight
   into the narrow variable of the parameter.  */
#include <stdio.h>

int a;
static int calls;

static inline void sink(short b) { calls++; }
static inline int twice(short b) { return b * 2; }
static inline int pick(signed char c, short b) { return c ? b + 100 : -b; }

int main(void) {
  int sum = 0;
  for (a = -3; a <= 3; a++) {
    sink(+!(a & 1L));
    sum = sum * 7 + twice(+!(a & 1L)) + twice(!(a & 4));
    sum = sum * 5 + pick(!(a & 2), (short) !(a & 1));
  }
  printf("%d %d\n", sum, calls);
  return 0;
}
