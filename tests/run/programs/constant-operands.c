/* Operands that reach expansion as constants without a mode: the value of
   an assignment of a constant tested as a double word (against 0, in a
   negation, through || and a conditional) or switched on, constant
   elements of a local array, and ffs of constants and of variables.  */
#include <stdio.h>

static long long b = 5;
static volatile int seed = 0x50;

static int stored_not (long long *p) { return !(*p = 5LL); }
static int stored_ne (long long p) { return (p = 5) != 0; }
static int stored_eq_high (long long p) { return (p = 0x100000000LL) == 0; }
static int stored_lt (long long p) { return (p = -0x100000000LL) < 0; }
static int stored_ge (unsigned long long p) { return (long long) (p = 0x8000000000000000ULL) >= 0; }
static int global_or (void) { return (b = 0) || 0; }
static int element_ge (void) { const long long a[] = { 1 }; return 0 <= a[0]; }
static int element_lt (void) { const long long a[] = { -1, 2 }; return a[0] < 0 && a[1] > 0; }
static long long chosen (long long p) { return (p = 7) ? p + 1 : 0; }

static int
switched (long long p)
{
  switch ((p = 0x100000000LL))
    {
    case 0: return 1;
    case 5: return 2;
    case 0x100000000LL: return 3;
    default: return 4;
    }
}

static int
switched_table (unsigned long long p)
{
  switch ((p = 0x100000003ULL))
    {
    case 0: return 10; case 1: return 11; case 2: return 12; case 3: return 13;
    case 4: return 14; case 5: return 15; case 6: return 16;
    default: return 99;
    }
}

int
main (void)
{
  long long v = 0;
  int n = stored_not (&v), o = global_or ();
  printf ("%d %lld %d %d %d %d\n", n, v, stored_ne (0), stored_eq_high (0), stored_lt (0), stored_ge (0));
  printf ("%d %lld %d %d %lld\n", o, b, element_ge (), element_lt (), chosen (0));
  printf ("%d %d\n", switched (0), switched_table (0));
  printf ("%d %d %d %d %d\n", __builtin_ffs (1), __builtin_ffs (0), __builtin_ffs (-2147483647 - 1),
          __builtin_ffs (0x50), __builtin_ffs (seed));
  return 0;
}
