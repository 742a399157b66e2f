/* Compound assignments whose right operand becomes 0 or 1 only during
   expansion (the value of an assignment of a constant, __builtin_expect,
   a remainder by one, a shift of zero, a statement expression, a
   conversion of 0.0), applied to locals, parameters, globals, members,
   elements and objects reached through pointers, in every integer type;
   and steps of size zero.  Each keeps its value, and ordinary steps after
   them still count.  */
#include <stdio.h>

/* Runs every identity on X and leaves p at 2 and q at 0, whatever they held before. X is expanded
   once per step, so it must be an lvalue without side effects, and it must not be p or q, which
   the steps overwrite. The enclosing function must declare a double named d for the 0.0 step. In
   the q % (p = 1) steps q may hold any value, as the remainder by 1 is 0. The last line has no
   semicolon, so that the macro is used like a statement. */
#define IDENTITIES(X, p, q)                     \
  X += (p = 0);                                 \
  X -= (p = 0);                                 \
  X |= (p = 0);                                 \
  X ^= (p = 0);                                 \
  X <<= (p = 0);                                \
  X >>= (p = 0);                                \
  X *= (p = 1);                                 \
  X /= (p = 1);                                 \
  X += __builtin_expect ((p = 0), 0);           \
  X -= __builtin_expect ((p = 0), 0);           \
  X += q % (p = 1);                             \
  X -= q % (p = 1);                             \
  X += (p = 0) << (q = 0);                      \
  X |= (p = 0) >> (q = 0);                      \
  X += ({ p = 7; 0; });                         \
  X -= (int) (d = 0.0);                         \
  X ^= !(p = 1);                                \
  X += (p = 2) - 2

/* After the identities, steps that change the value: 5 becomes 16.  */
#define STEPS(X, p, q)                          \
  IDENTITIES (X, p, q);                         \
  X += (p = 1);                                 \
  X *= (p = 3);                                 \
  X -= (p = 2)

/* Defines the globals and functions for one type T, with N pasted onto each name. Every function
   starts its objects at 5 and STEPS takes each to 16, by 5 + 1 = 6, 6 * 3 = 18, 18 - 2 = 16. The
   global function changes lasting objects, so it gives 3 * 16 = 48 on its first call only. The
   member function gives 1 * 100 + 16 = 116, and the element function 1 + 16 + 16 + 4 = 37; its i
   must not be 2, or a[2] would be stepped twice. The values are widened to long long so that one
   format serves all types. */
#define FAMILY(T, N)                                                    \
  T global_##N = 5;                                                     \
  struct pair_##N { T a, b; } gpair_##N = { 1, 5 };                     \
  T garray_##N[4] = { 1, 2, 5, 4 };                                     \
                                                                        \
  static T local_##N (T p, T q)                                         \
  {                                                                     \
    double d; T r = 5;                                                  \
    STEPS (r, p, q);                                                    \
    return r + p * 0;                                                   \
  }                                                                     \
                                                                        \
  static T param_##N (T p, T q, T r)                                    \
  {                                                                     \
    double d;                                                           \
    STEPS (r, p, q);                                                    \
    return r;                                                           \
  }                                                                     \
                                                                        \
  static T global_of_##N (T p, T q)                                     \
  {                                                                     \
    double d;                                                           \
    STEPS (global_##N, p, q);                                           \
    STEPS (gpair_##N.b, p, q);                                          \
    STEPS (garray_##N[2], p, q);                                        \
    return global_##N + gpair_##N.b + garray_##N[2];                    \
  }                                                                     \
                                                                        \
  static T member_##N (T p, T q)                                        \
  {                                                                     \
    double d; struct pair_##N l = { 1, 5 };                             \
    STEPS (l.b, p, q);                                                  \
    return l.a * 100 + l.b;                                             \
  }                                                                     \
                                                                        \
  static T element_##N (T p, T q, int i)                                \
  {                                                                     \
    double d; T a[4] = { 1, 5, 5, 4 };                                  \
    STEPS (a[2], p, q);                                                 \
    STEPS (a[i], p, q);                                                 \
    return a[0] + a[1] + a[2] + a[3];                                   \
  }                                                                     \
                                                                        \
  static T pointer_##N (T p, T q, T *x)                                 \
  {                                                                     \
    double d;                                                           \
    STEPS (*x, p, q);                                                   \
    STEPS (x[1], p, q);                                                 \
    return x[0] * 100 + x[1];                                           \
  }                                                                     \
                                                                        \
  static T volatile_##N (T p, T q)                                      \
  {                                                                     \
    double d; volatile T r = 5;                                         \
    STEPS (r, p, q);                                                    \
    return r;                                                           \
  }                                                                     \
                                                                        \
  static void report_##N (const char *name)                             \
  {                                                                     \
    T x[2] = { 5, 5 };                                                  \
    long long values[7];                                                \
    values[0] = local_##N (9, 9);                                       \
    values[1] = param_##N (9, 9, 5);                                    \
    values[2] = global_of_##N (9, 9);                                   \
    values[3] = member_##N (9, 9);                                      \
    values[4] = element_##N (9, 9, 1);                                  \
    values[5] = pointer_##N (9, 9, x);                                  \
    values[6] = volatile_##N (9, 9);                                    \
    printf ("%s %lld %lld %lld %lld %lld %lld %lld\n", name, values[0], \
            values[1], values[2], values[3], values[4], values[5],      \
            values[6]);                                                 \
  }

/* N is separate from T because a type such as signed char is two words and cannot be pasted into a
   name. The pointer function computes 16 * 100 + 16 = 1616, which the return type narrows to 80 in
   both char families; the wider types keep 1616. The other results fit in a signed char. */
FAMILY (signed char, schar)
FAMILY (unsigned char, uchar)
FAMILY (short, short)
FAMILY (int, int)
FAMILY (unsigned, unsigned)
FAMILY (long long, llong)

/* Steps over objects of size zero.  */
struct empty { };
/* A struct without members has size 0 in GNU C, so every element of this array has the same
   address. */
static struct empty cells[3];

/* Sets one bit for each pointer that still equals cells. Steps of size zero leave all five equal,
   which gives 1 + 2 + 4 + 8 + 16 = 31. With elements of one byte, u and v would point two elements
   on and the result would be 25. */
static int
zero_steps (struct empty *s)
{
  /* Each initializer is complete before the next begins, so the four changes to s happen in the
     order written. The two steps up and two down cancel for any element size, so it is u and v
     that show whether a step moved. */
  struct empty *t = s++, *u = ++s, *v = s--, *w = --s;
  return (t == cells) + (u == cells) * 2 + (v == cells) * 4 + (w == cells) * 8
         + (s == cells) * 16;
}

int
main (void)
{
  /* Each report runs once: a second call for the same type would find its globals at 16 rather
     than 5 and print another third value. */
  report_schar ("schar");
  report_uchar ("uchar");
  report_short ("short");
  report_int ("int");
  report_unsigned ("unsigned");
  report_llong ("llong");
  printf ("zero steps %d\n", zero_steps (cells));
  return 0;
}
