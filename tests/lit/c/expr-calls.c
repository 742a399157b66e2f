// Calls, assignments and returns: the arguments against the prototype,
// the conversion as if by assignment with its context in the messages,
// the notes of -Wconversion and -Wtraditional, the built-ins that are
// comparisons, and the checks of returned values.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only calls.c 2>&1 | FileCheck %s --check-prefix=CALLS --match-full-lines
// CALLS:      calls.c: In function `calls':
// CALLS-NEXT: calls.c:10: too few arguments to function `f'
// CALLS-NEXT: calls.c:11: too many arguments to function `f'
// CALLS-NEXT: calls.c:12: warning: passing arg 2 of `f' makes pointer from integer without a cast
// CALLS-NEXT: calls.c:15: warning: passing arg 2 of `f' discards qualifiers from pointer target type
// CALLS-NEXT: calls.c:16: warning: passing arg 2 of `f' from incompatible pointer type
// CALLS-NEXT: calls.c:17: incompatible type for argument 2 of `f'
// CALLS-NEXT: calls.c:18: warning: passing arg 1 of pointer to function makes pointer from integer without a cast
// CALLS-NEXT: calls.c:20: called object is not a function
// CALLS-NEXT: calls.c:21: void value not ignored as it ought to be
// CALLS-NEXT: calls.c:23: too many arguments to function `__builtin_isless'
// CALLS-NEXT: calls.c:24: too few arguments to function `__builtin_isless'
// CALLS-NEXT: calls.c:26: warning: assignment discards qualifiers from pointer target type
// CALLS-NEXT: calls.c:27: warning: assignment from incompatible pointer type
// CALLS-NEXT: calls.c:28: warning: assignment makes integer from pointer without a cast
// CALLS-NEXT: calls.c:29: warning: assignment makes pointer from integer without a cast
// CALLS-NEXT: calls.c:30: incompatible types in assignment
// CALLS-NOT:  {{.}}

// The pedantic conversions between pointers.
// RUN: %compiler -quiet -fsyntax-only -pedantic pointers.c 2>&1 | FileCheck %s --check-prefix=POINTERS --match-full-lines
// POINTERS:      pointers.c: In function `f':
// POINTERS-NEXT: pointers.c:5: warning: ISO C forbids assignment between function pointer and `void *'
// POINTERS-NEXT: pointers.c:6: warning: ISO C forbids assignment between function pointer and `void *'
// POINTERS-NEXT: pointers.c:9: warning: pointer targets in assignment differ in signedness
// POINTERS-NEXT: pointers.c:10: warning: assignment discards qualifiers from pointer target type
// POINTERS-NEXT: pointers.c:12: warning: assignment makes qualified function pointer from unqualified
// POINTERS-NEXT: pointers.c:16: warning: assignment makes pointer from integer without a cast
// POINTERS-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only pointers.c 2>&1 | FileCheck %s --check-prefix=QUIET --match-full-lines
// QUIET:      pointers.c: In function `f':
// QUIET-NEXT: pointers.c:10: warning: assignment discards qualifiers from pointer target type
// QUIET-NEXT: pointers.c:12: warning: assignment makes qualified function pointer from unqualified
// QUIET-NOT:  {{.}}

// Arguments converted otherwise than without a prototype.
// RUN: %compiler -quiet -fsyntax-only -Wconversion conversions.c 2>&1 | FileCheck %s --check-prefix=CONVERSION --match-full-lines
// CONVERSION:      conversions.c: In function `calls':
// CONVERSION-NEXT: conversions.c:6: warning: passing arg 1 of `fi' as integer rather than floating due to prototype
// CONVERSION-NEXT: conversions.c:7: warning: passing arg 1 of `fd' as floating rather than integer due to prototype
// CONVERSION-NEXT: conversions.c:8: warning: passing arg 1 of `ff' as `float' rather than `double' due to prototype
// CONVERSION-NEXT: conversions.c:9: warning: passing arg 1 of `fu' as unsigned due to prototype
// CONVERSION-NEXT: conversions.c:10: warning: passing arg 1 of `fi' as signed due to prototype
// CONVERSION-NEXT: conversions.c:11: warning: passing arg 1 of `fc' with different width due to prototype
// CONVERSION-NEXT: conversions.c:13: warning: passing arg 1 of `fu' as unsigned due to prototype
// CONVERSION-NEXT: conversions.c:13: warning: negative integer implicitly converted to unsigned type
// CONVERSION-NEXT: conversions.c:16: warning: passing arg 1 of `fs' with different width due to prototype
// CONVERSION-NEXT: conversions.c:18: warning: passing arg 1 of pointer to function as floating rather than integer due to prototype
// CONVERSION-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wtraditional conversions.c 2>&1 | FileCheck %s --check-prefix=TRADITIONAL --match-full-lines
// TRADITIONAL:      conversions.c: In function `calls':
// TRADITIONAL-NEXT: conversions.c:6: warning: passing arg 1 of `fi' as integer rather than floating due to prototype
// TRADITIONAL-NEXT: conversions.c:7: warning: passing arg 1 of `fd' as floating rather than integer due to prototype
// TRADITIONAL-NEXT: conversions.c:8: warning: passing arg 1 of `ff' as `float' rather than `double' due to prototype
// TRADITIONAL-NEXT: conversions.c:18: warning: passing arg 1 of pointer to function as floating rather than integer due to prototype
// TRADITIONAL-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only conversions.c 2>&1 | count 0

// Returns.  A return without a value in a function returning a value
// warns under -Wreturn-type or C99 only.
// RUN: not %compiler -quiet -fsyntax-only returns.c 2>&1 | FileCheck %s --check-prefix=RETURNS --match-full-lines
// RETURNS:      returns.c: In function `local':
// RETURNS-NEXT: returns.c:1: warning: function returns address of local variable
// RETURNS-NEXT: returns.c: In function `local2':
// RETURNS-NEXT: returns.c:2: warning: function returns address of local variable
// RETURNS-NEXT: returns.c: In function `local3':
// RETURNS-NEXT: returns.c:3: warning: function returns address of local variable
// RETURNS-NEXT: returns.c: In function `rv':
// RETURNS-NEXT: returns.c:6: warning: `return' with a value, in function returning void
// RETURNS-NEXT: returns.c: In function `pv':
// RETURNS-NEXT: returns.c:10: warning: return makes pointer from integer without a cast
// RETURNS-NEXT: returns.c: In function `sv':
// RETURNS-NEXT: returns.c:11: incompatible types in return
// RETURNS-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -Wreturn-type -pedantic returns.c 2>&1 | FileCheck %s --check-prefix=STRICT
// STRICT: returns.c:7: warning: `return' with no value, in function returning non-void
// STRICT: returns.c:8: warning: `return' with a value, in function returning void
// RUN: not %compiler -quiet -fsyntax-only -std=c99 returns.c 2>&1 | FileCheck %s --check-prefix=C99
// C99: returns.c:7: warning: `return' with no value, in function returning non-void
// RUN: not %compiler -quiet -fsyntax-only -std=c99 -pedantic-errors returns.c 2>&1 | FileCheck %s --check-prefix=C99-ERRORS
// C99-ERRORS: returns.c:7: `return' with no value, in function returning non-void

//--- calls.c
int f(int, char *);
int g();
void v(void);
int (*fp)(int *);
const char *cs;
struct t { int a; } st;
int x, *ip;
char *cp;
void calls(void) {
  f(1);
  f(1, "a", 2);
  f(1, 1);
  f(1, 0);
  f(1, (int) 0);
  f(1, cs);
  f(1, &x);
  f(1, st);
  fp(1);
  fp(&x);
  x();
  x = v();
  g(1.0f, 'c', st);
  __builtin_isless(1.0, 2.0, 3.0);
  __builtin_isless(1.0);
  x = __builtin_isgreater(1.0, 2.0f) + __builtin_abs(-3) + __builtin_isunordered(1.0, 2.0);
  cp = cs;
  cp = &x;
  x = cp;
  cp = 5;
  st = 1;
  ip = 0;
  ip = (char) 0;
}
//--- pointers.c
int (*fp)(void); void *vp; char *cp; unsigned char *ucp; const char *cs; int x;
typedef int fn(void);
volatile fn *vfp;
void f(void) {
  fp = vp;
  vp = fp;
  fp = 0;
  vp = (void *) 0;
  cp = ucp;
  cp = cs;
  fp = vfp;
  vfp = fp;
  cp = (char *) 0;
  x = (1 - 1);
  cp = (1 - 1);
  cp = (0, 0);
}
//--- conversions.c
int fi(int); int ff(float); int fd(double); int fu(unsigned); int fc(char); int fs(short);
enum e { E0 } ev;
int fe(enum e); int (*pfd)(double);
unsigned u; int x; short s; double d; float fl; unsigned char uc;
void calls(void) {
  fi(1.5);
  fd(1);
  ff(1.0);
  fu(x);
  fi(u);
  fc(x);
  fu(1);
  fu(-1);
  fe(ev);
  fi(uc);
  fs(s);
  fi(s);
  pfd(1);
}
//--- returns.c
int *local(void) { int a[3]; return &a[1]; }
int *local2(void) { int a; return &a; }
int *local3(void) { int a[3]; return a + 1; }
int local4(void) { int a[3]; return &a[2] - &a[0]; }
int *okstatic(void) { static int sa; return &sa; }
void rv(void) { return 1; }
int nv(void) { return; }
void rv2(void) { return rv(); }
double cv(void) { return 1; }
char *pv(void) { return 1; }
struct t { int a; } sv(void) { return 1; }
