/* __builtin_constant_p in the usual idioms.  Its answer for a variable
   may be 1 or 0 depending on how much the optimiser proves, so such an
   answer only ever chooses between two computations of the same value,
   which is what is printed: a macro with a fast path for constants, tests
   in conditions, loops and __builtin_expect, a narrow result.  A literal,
   a constant expression and a string are constants at every level, also
   in static initialisers, where a variable never is.  An argument with
   side effects is not evaluated.  */
#include <stdio.h>

/* The bits set in a value: by a constant expression when the compiler
   knows the value, by a loop otherwise.  */
#define BITS_CONSTANT(x)                                                   \
  ((((x) >> 0) & 1) + (((x) >> 1) & 1) + (((x) >> 2) & 1) + (((x) >> 3) & 1) + \
   (((x) >> 4) & 1) + (((x) >> 5) & 1) + (((x) >> 6) & 1) + (((x) >> 7) & 1))
#define BITS(x) (__builtin_constant_p (x) ? BITS_CONSTANT (x) : bits_loop (x))

static int bits_loop (unsigned x)
{
  int n = 0;
  for (; x; x &= x - 1)
    n++;
  return n;
}

/* A division by a power of two as a shift when the divisor is known.  */
static unsigned divide (unsigned value, unsigned divisor)
{
  if (__builtin_constant_p (divisor) && divisor == 8)
    return value >> 3;
  return value / divisor;
}

static int calls;
static int bump (void) { return ++calls; }

static int global = 5;
static const int literal = __builtin_constant_p (42);
static int expression = __builtin_constant_p (6 * 7 + sizeof (int));
static int string = __builtin_constant_p ("text");
static int variable = __builtin_constant_p (global);
enum { ENUMERATOR = 3 };

/* Clamping as one expression or as a test; the result is the same.  */
static int clamp (int x, int limit)
{
  return __builtin_constant_p (limit) ? (x > limit ? limit : x)
                                      : (x < limit ? x : limit);
}

static char narrow (int x)
{
  return (char) (__builtin_constant_p (x) ? x + 1 : 1 + x);
}

int main (void)
{
  volatile unsigned seed = 0xb5;
  unsigned u = seed;
  int i, sum = 0, counter = 0;

  printf ("bits %d %d %d\n", BITS (0xb5u), BITS (u), BITS (u ^ 0xffu));
  printf ("divide %u %u %u\n", divide (100, 8), divide (u, 8), divide (u, (unsigned) seed & 7));
  for (i = 0; i < 10; i++)
    sum += __builtin_constant_p (i) ? i * 2 : i + i;
  printf ("loop %d\n", sum);
  if (__builtin_expect (__builtin_constant_p (u), 0) || u > 3)
    printf ("condition %d\n", u > 3);
  else
    printf ("condition %d\n", u > 3);
  printf ("clamp %d %d %d\n", clamp (7, 5), clamp ((int) u, 100), clamp ((int) u, (int) seed - 1));
  printf ("narrow %d %d\n", narrow (4), narrow ((int) seed));
  printf ("constants %d %d %d %d %d %d\n", __builtin_constant_p (3), __builtin_constant_p (2.5),
          __builtin_constant_p ("abc"), __builtin_constant_p (ENUMERATOR * 2),
          __builtin_constant_p ((char) 300), __builtin_constant_p (sizeof u));
  printf ("initialisers %d %d %d %d\n", literal, expression, string, variable);
  printf ("effects %d %d", __builtin_constant_p (counter++), __builtin_constant_p (bump ()));
  printf (" %d %d\n", counter, calls);
  return 0;
}
