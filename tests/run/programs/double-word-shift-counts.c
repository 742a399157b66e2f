/* Double-word shifts by counts from 0 to 63 that the tree level does not
   see as constants: the value of an assignment of a constant, a local
   propagated into the shift, an element stored and shifted at once.  The
   shifted value is at times the same constant as the count, so that the
   count register and the double-word operand are loaded from one value.  */
#include <stdio.h>

static long long g, g2;

#define FAMILY(name, T, OP, V, C, X)                                       \
  static T global_##name (void) { return (T) (g = V) OP (g2 = C); }         \
  static T param_##name (T p, T p2) { return (p = V) OP (p2 = C); }         \
  static T element_##name (T *a)                                            \
  {                                                                         \
    return a[0] + ((a[1] = V) OP (a[2] = C));                               \
  }                                                                         \
  static T local_##name (T *a)                                              \
  {                                                                         \
    int n = C;                                                              \
    T v = V;                                                                \
    return a[0] + (v OP n);                                                 \
  }                                                                         \
  static T stored_##name (T x, int p2) { return x OP (p2 = C); }            \
  static void show_##name (void)                                            \
  {                                                                         \
    T a[3] = { 1, 0, 0 };                                                   \
    T e = element_##name (a), l = local_##name (a);                         \
    printf ("%-7s %016llx %016llx %016llx %016llx %016llx %lld %lld\n",     \
            #name, (unsigned long long) global_##name (),                   \
            (unsigned long long) param_##name (0, 0),                       \
            (unsigned long long) e, (unsigned long long) l,                 \
            (unsigned long long) stored_##name (X, 0),                      \
            (long long) a[1], (long long) a[2]);                            \
  }

/* A signed left shift keeps its value in range; the others shift the
   count itself, a negative value or a pattern of all the bits.  */
#define LEFT(op, T, X)                                  \
  FAMILY (op##_0, T, <<, 0, 0, X)                       \
  FAMILY (op##_1, T, <<, 1, 1, X)                       \
  FAMILY (op##_7, T, <<, 7, 7, X)                       \
  FAMILY (op##_31, T, <<, 31, 31, X)                    \
  FAMILY (op##_32, T, <<, 32, 32, X)                    \
  FAMILY (op##_33, T, <<, 33, 33, X)                    \
  FAMILY (op##_40, T, <<, 40, 40, X)                    \
  FAMILY (op##_62, T, <<, 1, 62, (T) 1)                 \
  FAMILY (op##_63, T, <<, 0, 63, (T) 0)
#define RIGHT(op, T, X)                                 \
  FAMILY (op##_0, T, >>, 0, 0, X)                       \
  FAMILY (op##_1, T, >>, 1, 1, X)                       \
  FAMILY (op##_7, T, >>, -7, 7, X)                      \
  FAMILY (op##_31, T, >>, 31, 31, X)                    \
  FAMILY (op##_32, T, >>, -32, 32, X)                   \
  FAMILY (op##_33, T, >>, -33, 33, X)                   \
  FAMILY (op##_40, T, >>, 0x123456789abLL, 40, X)       \
  FAMILY (op##_62, T, >>, -1, 62, X)                    \
  FAMILY (op##_63, T, >>, 63, 63, X)

LEFT (sal, long long, 0x12345LL)
LEFT (shl, unsigned long long, 0x8123456789abcdefULL)
RIGHT (sar, long long, (long long) -0x7edcba9876543211LL)
RIGHT (shr, unsigned long long, 0x8123456789abcdefULL)

#define SHOW(op)                                                        \
  show_##op##_0 (); show_##op##_1 (); show_##op##_7 (); show_##op##_31 (); \
  show_##op##_32 (); show_##op##_33 (); show_##op##_40 (); show_##op##_62 (); \
  show_##op##_63 ();

int
main (void)
{
  SHOW (sal) SHOW (shl) SHOW (sar) SHOW (shr)
  return 0;
}
