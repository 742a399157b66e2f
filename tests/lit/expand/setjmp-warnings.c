// After life analysis: a variable or argument kept in a register that is
// live across a setjmp call and set again (or live on entry) may be
// clobbered by longjmp (-W); a scalar kept in a register that may be used
// before it is set may be used uninitialised (-Wuninitialized, also given
// by -W).  Volatile, initialised, aggregate and always-set variables get
// nothing, and without the options there is no warning.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -W t.c 2>&1 | FileCheck %s --match-full-lines --check-prefixes=BOTH,EXTRA
// RUN: %compiler -quiet -O2 -Wuninitialized t.c 2>&1 | FileCheck %s --match-full-lines --check-prefix=BOTH
// RUN: %compiler -quiet -O2 t.c 2>&1 | count 0
// EXTRA:      t.c: In function `clobber':
// EXTRA-NEXT: t.c:33: warning: variable `x' might be clobbered by `longjmp' or `vfork'
// EXTRA-NEXT: t.c:32: warning: argument `a' might be clobbered by `longjmp' or `vfork'
// BOTH:       t.c: In function `maybe':
// BOTH-NEXT:  t.c:42: warning: `x' might be used uninitialized in this function
// BOTH-NOT:   {{.}}

typedef int jmp_buf[16];
int _setjmp(jmp_buf);
void longjmp(jmp_buf, int);
jmp_buf env;
int use(int);

int kept(int a) {
  volatile int v = use(1);
  int y = use(2);
  if (_setjmp(env)) return v + y + a;
  v = use(v);
  longjmp(env, 1);
}

int clobber(int a) {
  int x = use(1);
  if (_setjmp(env)) return x + a;
  x = use(x);
  a = use(a);
  longjmp(env, x + a);
}

struct s { int f; };
int maybe(int c) {
  int x, y = 0, z;
  struct s agg;
  if (c) x = use(c), y = use(y), agg.f = 1;
  z = use(3);
  return x + y + z + agg.f;
}
