/* Every operation on every arithmetic type, from char to long double,
   signed and unsigned: the values are volatile so that the work happens at
   run time, and each result is stored in its type (in memory) before it is
   printed.
   Integer types: + - * / % & | ^ ~, unary minus, !, shifts by constant and
   variable counts, the comparisons, increments and decrements, and
   conversions to and from double.  Floating types: + - * /, unary minus,
   comparisons, conversions to and from the integer types, and arithmetic
   mixed with integers.  */
#include <stdio.h>

/* Holds the variable shift count. At 5 it is below the width of each operand type, so r[13] and
   r[14] are defined shifts and can be compared with the constant shifts by 3 beside them. */
static volatile int count = 5;

/* Each use defines the volatile inputs and a function NAME_ops that prints one line. Storing into
   r[] narrows the result to T: for unsigned char 200, ~a is -201 as an int but is kept as 55.
   r[16] to r[19] check that x++ and x-- yield the old value and ++x the new one: from 122 they
   hold 122, 124, 123, 122, so A needs room for two increments. The test (T) -1 < 0 is true just
   for signed types and picks the printf conversion, which also lets plain char follow the target's
   signedness. */
#define INTEGER(T, NAME, A, B, C, D)                                          \
  static volatile T NAME##_a = A, NAME##_b = B, NAME##_c = C;                 \
  static volatile double NAME##_d = D;                                        \
  static void NAME##_ops (void)                                               \
  {                                                                           \
    T a = NAME##_a, b = NAME##_b, c = NAME##_c, x;                            \
    volatile T r[20];                                                         \
    double back;                                                              \
    int i;                                                                    \
    r[0] = a + b; r[1] = a - b; r[2] = c * b; r[3] = a / b; r[4] = a % b;     \
    r[5] = a & b; r[6] = a | b; r[7] = a ^ b; r[8] = ~a; r[9] = -b;           \
    r[10] = !a; r[11] = a >> 3; r[12] = b << 3; r[13] = a >> count;           \
    r[14] = b << count; r[15] = (T) NAME##_d;                                 \
    x = a; r[16] = x++; r[17] = ++x; x--; r[18] = x--; r[19] = x;             \
    back = a;                                                                 \
    printf ("%s", #NAME);                                                     \
    for (i = 0; i < 20; i++)                                                  \
      {                                                                       \
        if ((T) -1 < 0)                                                       \
          printf (" %lld", (long long) r[i]);                                 \
        else                                                                  \
          printf (" %llu", (unsigned long long) r[i]);                        \
      }                                                                       \
    printf (" | %d%d%d%d%d%d | %.0f\n", a < b, a <= b, a > b, a >= b,         \
            a == b, a != b, back);                                            \
  }

/* The arguments are picked per type. B must not be zero, as it divides. The product uses C because
   A * B would overflow: for int, -2000000000 * 12345 does not fit, while -123456 * 12345 is
   -1524064320 and does. D must still fit T once its fraction is dropped, since an out-of-range
   conversion from floating to integer is undefined; 200.5 becomes 200 in unsigned char. */
INTEGER (char, plain, 'z', 3, -9, 65.5)
INTEGER (signed char, schar, -100, 7, -11, -100.75)
INTEGER (unsigned char, uchar, 200, 7, 30, 200.5)
INTEGER (short, short, -30000, 123, -201, -29999.9)
INTEGER (unsigned short, ushort, 60000, 123, 400, 65535.25)
INTEGER (int, int, -2000000000, 12345, -123456, -2147483000.5)
INTEGER (unsigned, uint, 4000000000u, 12345, 300000, 4294967295.0)
INTEGER (long, long, -2000000000L, 54321, -23456, 2147483647.75)
INTEGER (unsigned long, ulong, 3000000000UL, 54321, 65000, 3000000000.5)
INTEGER (long long, llong, -9000000000000000000LL, 1234567, -123456789012LL,
         -9.0e18)
INTEGER (unsigned long long, ullong, 18000000000000000000ULL, 1234567,
         9876543210ULL, 1.8e19)

#define FLOATING(T, NAME, A, B)                                               \
  static volatile T NAME##_a = A, NAME##_b = B;                               \
  static void NAME##_ops (void)                                               \
  {                                                                           \
    T a = NAME##_a, b = NAME##_b;                                             \
    volatile T r[10];                                                         \
    int i;                                                                    \
    r[0] = a + b; r[1] = a - b; r[2] = a * b; r[3] = a / b; r[4] = -a;        \
    r[5] = a * 2 + 1; r[6] = b - 3u; r[7] = (T) -7; r[8] = (T) 4000000000u;   \
    r[9] = (T) -123456789012LL;                                               \
    printf ("%s", #NAME);                                                     \
    for (i = 0; i < 10; i++)                                                  \
      printf (" %.17g", (double) r[i]);                                       \
    printf (" | %d%d%d%d%d%d | %d %u %lld %llu %d %d\n", a < b, a <= b,       \
            a > b, a >= b, a == b, a != b, (int) b, (unsigned) (a * 1e3),     \
            (long long) (b * 1e12), (unsigned long long) (a * 1e18),          \
            (signed char) (b / 100), (unsigned short) (a * 100));             \
  }

FLOATING (float, float, 1.5f, -2.25f)
FLOATING (double, double, 3.25, -1234.5)
FLOATING (long double, ldouble, 17.0L / 4, -0.125L)

int main (void)
{
  /* One line of output comes from each call, so this order is the order of the expected output. */
  plain_ops (); schar_ops (); uchar_ops (); short_ops (); ushort_ops ();
  int_ops (); uint_ops (); long_ops (); ulong_ops (); llong_ops ();
  ullong_ops ();
  /* The floating operands are scaled to land inside each integer type: a * 1e18 is at most
     4.25e18, and b / 100 for double is -12.345, which truncates to -12. Storing to float also
     rounds: -123456789012 is printed as -123456790528, while 4000000000 survives exactly. */
  float_ops (); double_ops (); ldouble_ops ();
  return 0;
}
