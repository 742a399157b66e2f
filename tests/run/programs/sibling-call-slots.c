/* Sibling calls whose arguments read the caller's incoming ones: through
   an index the compiler cannot know (a structure argument indexed by
   another argument) and into a register argument of a regparm callee,
   where a store over an incoming slot must not come before the read of
   it: those stay normal calls, as do calls through an import pointer.  A
   sibling call of a nested function that needs nothing of its container.  clang has no nested functions: it
   builds the same function at file scope.  */
#include <stdio.h>

struct arr { int v[4]; };

static int __attribute__ ((noinline)) take (int i, int x, int y, int z, int w)
{
  return i * 10000 + x * 1000 + y * 100 + z * 10 + w;
}
static int __attribute__ ((noinline, regparm (2))) rp (int a, int b, int c, int d)
{
  return a * 1000 + b * 100 + c * 10 + d;
}
static int __attribute__ ((noinline, fastcall)) fc (int a, int b, int c) { return a * 100 + b * 10 + c; }

/* Stack arguments read from an incoming structure at an unknown index.  */
int __attribute__ ((noinline)) pick (struct arr s, int i) { return take (i, s.v[i], s.v[0], s.v[1], s.v[2]); }
int __attribute__ ((noinline)) pick2 (struct arr s, int i, int j) { return take (j, i, s.v[i], s.v[j], 1); }

/* Register arguments read from incoming slots that stack arguments
   overwrite.  */
int __attribute__ ((noinline)) regs_from_slots (struct arr s) { return rp (s.v[1], s.v[0], s.v[3], s.v[2]); }
int __attribute__ ((noinline)) regs_swapped (int a, int b, int c, int d) { return rp (a, b, d, c); }
int __attribute__ ((noinline)) fast_indexed (struct arr s, int i) { return fc (s.v[i], s.v[0], i); }

/* Nested callees.  */
#ifdef __clang__
static int __attribute__ ((noinline)) triple (int x) { return x * 3; }
#endif
int __attribute__ ((noinline)) container (int a, int b)
{
#ifndef __clang__
  int __attribute__ ((noinline)) triple (int x) { return x * 3; }
#endif
  return triple (b + a);
}

/* Calls of imported functions, through their import pointers (defined
   here by the program itself).  The address is loaded into a register,
   which at -Os may be one the epilogue restores before a sibling call
   would jump: they stay normal calls.  */
__attribute__ ((dllimport, regparm (3))) int imported3 (int, int, int);
static int __attribute__ ((noinline, regparm (3))) real3 (int a, int b, int c) { return a * 100 + b * 10 + c; }
int (__attribute__ ((regparm (3))) *_imp__imported3) (int, int, int) = real3;
int __attribute__ ((noinline)) either_import (int a, int b, int c)
{
  if (a > b)
    return imported3 (a, b, c);
  return imported3 (c, b, a);
}
int __attribute__ ((noinline)) import_after_import (int a, int b, int c)
{
  int t = imported3 (a, b, c);
  if (t > 200)
    return imported3 (t, b, a);
  return imported3 (b, t, c);
}

int
main (void)
{
  struct arr s = { { 1, 2, 3, 4 } };
  printf ("%d %d %d %d\n", pick (s, 0), pick (s, 2), pick (s, 3), pick2 (s, 1, 0));
  printf ("%d %d %d %d\n", regs_from_slots (s), regs_swapped (1, 2, 3, 4), fast_indexed (s, 0),
          fast_indexed (s, 2));
  printf ("%d\n", container (4, 5));
  printf ("%d %d %d %d\n", either_import (1, 2, 3), either_import (3, 2, 1), import_after_import (1, 2, 3),
          import_after_import (5, 1, 0));
  return 0;
}
