// Declaration specifiers and declarators: the combinations of type words
// and storage classes, and the levels of array, function and pointer
// declarators, one error a line.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only errors.c 2>&1 | FileCheck %s --check-prefix=ERRORS --match-full-lines
// ERRORS:      errors.c:1: `long long long' is too long for VRAX
// ERRORS-NEXT: errors.c:2: both long and short specified for `b'
// ERRORS-NEXT: errors.c:3: two or more data types in declaration of `c'
// ERRORS-NEXT: errors.c: In function `f':
// ERRORS-NEXT: errors.c:4: variable or field `v' declared void
// ERRORS-NEXT: errors.c: At top level:
// ERRORS-NEXT: errors.c:5: variable or field `sv' declared void
// ERRORS-NEXT: errors.c:6: long, short, signed or unsigned invalid for `uf'
// ERRORS-NEXT: errors.c:7: long or short specified with char for `lc'
// ERRORS-NEXT: errors.c:8: long or short specified with floating type for `lf'
// ERRORS-NEXT: errors.c:8: the only valid combination is `long double'
// ERRORS-NEXT: errors.c:9: long or short specified with floating type for `sd'
// ERRORS-NEXT: errors.c:10: both signed and unsigned specified for `su'
// ERRORS-NEXT: errors.c:11: complex invalid for `cs'
// ERRORS-NEXT: errors.c:12: warning: `ei' initialized and declared `extern'
// ERRORS-NEXT: errors.c: In function `g':
// ERRORS-NEXT: errors.c:13: `e2' has both `extern' and initializer
// ERRORS-NEXT: errors.c: At top level:
// ERRORS-NEXT: errors.c:14: top-level declaration of `ta' specifies `auto'
// ERRORS-NEXT: errors.c:15: multiple storage classes in declaration of `mc'
// ERRORS-NEXT: errors.c:16: storage class specified for parameter `p'
// ERRORS-NEXT: errors.c:17: declaration of `va' as array of voids
// ERRORS-NEXT: errors.c:18: declaration of `fa' as array of functions
// ERRORS-NEXT: errors.c:19: `rf' declared as function returning a function
// ERRORS-NEXT: errors.c:20: `ra' declared as function returning an array
// ERRORS-NEXT: errors.c:21: invalid type modifier within pointer declarator
// ERRORS-NEXT: errors.c:22: static or type qualifiers in non-parameter array declarator
// ERRORS-NEXT: errors.c:23: invalid type modifier within array declarator
// ERRORS-NEXT: errors.c:24: static or type qualifiers in abstract declarator
// ERRORS-NEXT: errors.c:25: function definition declared `register'
// ERRORS-NEXT: errors.c:26: function definition declared `typedef'
// ERRORS-NEXT: errors.c:27: invalid storage class for function `rg'
// ERRORS-NEXT: errors.c: In function `h':
// ERRORS-NEXT: errors.c:28: nested function `n' declared `extern'
// ERRORS-NEXT: errors.c: At top level:
// ERRORS-NEXT: errors.c:29: function `fi' is initialized like a variable
// ERRORS-NEXT: errors.c:30: typedef `ti' is initialized
// ERRORS-NEXT: errors.c: In function `k':
// ERRORS-NEXT: errors.c:31: array size missing in `x'
// ERRORS-NEXT: errors.c:32: storage size of `y' isn't known
// ERRORS-NEXT: errors.c:33: variable `z' has initializer but incomplete type
// ERRORS-NEXT: errors.c:33: storage size of `z' isn't known
// ERRORS-NEXT: errors.c:34: elements of array `w' have incomplete type
// ERRORS-NEXT: errors.c:34: array size missing in `w'
// ERRORS-NEXT: errors.c:34: storage size of `w' isn't known
// ERRORS-NEXT: errors.c: At top level:
// ERRORS-NEXT: errors.c:35: size of array `n' is negative
// ERRORS-NEXT: errors.c:36: size of array `nf' has non-integer type
// ERRORS-NEXT: errors.c:37: size of array `big' is too large
// ERRORS-NEXT: errors.c:38: size of array `huge' is too large
// ERRORS-NEXT: errors.c: In function `vl':
// ERRORS-NEXT: errors.c:39: storage size of `s' isn't constant
// ERRORS-NOT:  {{.}}
//
// The pedantic warnings, and the duplicate qualifiers that C99 allows.
// RUN: %compiler -quiet -fsyntax-only -pedantic -W pedantic.c 2>&1 | FileCheck %s --check-prefix=PEDANTIC --match-full-lines
// PEDANTIC:      pedantic.c:1: warning: ISO C89 does not support `long long'
// PEDANTIC-NEXT: pedantic.c:2: warning: long, short, signed or unsigned used invalidly for `ut'
// PEDANTIC-NEXT: pedantic.c:3: warning: ISO C89 does not support complex types
// PEDANTIC-NEXT: pedantic.c:3: warning: ISO C does not support plain `complex' meaning `double complex'
// PEDANTIC-NEXT: pedantic.c:4: warning: ISO C89 does not support complex types
// PEDANTIC-NEXT: pedantic.c:4: warning: ISO C does not support complex integer types
// PEDANTIC-NEXT: pedantic.c:5: warning: duplicate `const'
// PEDANTIC-NEXT: pedantic.c:6: warning: duplicate `volatile'
// PEDANTIC-NEXT: pedantic.c:7: warning: duplicate `static'
// PEDANTIC-NEXT: pedantic.c:8: warning: ISO C forbids zero-size array `z'
// PEDANTIC-NEXT: pedantic.c:9: warning: ISO C forbids qualified void function return type
// PEDANTIC-NEXT: pedantic.c:10: warning: type qualifiers ignored on function return type
// PEDANTIC-NEXT: pedantic.c:11: warning: variable `iv' declared `inline'
// PEDANTIC-NEXT: pedantic.c:12: warning: ISO C89 does not support flexible array members
// PEDANTIC-NEXT: pedantic.c:13: warning: array type has incomplete element type
// PEDANTIC-NEXT: pedantic.c:14: warning: ISO C89 does not support `static' or type qualifiers in parameter array declarators
// PEDANTIC-NEXT: pedantic.c:15: warning: ISO C forbids qualified function types
// PEDANTIC-NEXT: pedantic.c:15: warning: `noreturn' function returns non-void value
// PEDANTIC-NEXT: pedantic.c: In function `vl':
// PEDANTIC-NEXT: pedantic.c:16: warning: ISO C89 forbids variable-size array `v'
// PEDANTIC-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -std=c99 -pedantic pedantic.c 2>&1 | FileCheck %s --check-prefix=C99
// C99-NOT: duplicate `const'
// C99-NOT: duplicate `volatile'
// C99:     pedantic.c:7: warning: duplicate `static'
// C99-NOT: variable-size
//
// What is accepted quietly: `long double', typedef names redeclared as
// variables, arrays sized by a typedef name copied for each declaration.
// RUN: %compiler -quiet -fsyntax-only -pedantic ok.c 2>&1 | count 0

//--- errors.c
long long long a;
short long b;
int float c;
void f(void) { void v; }
static void sv;
unsigned float uf;
long char lc;
long float lf;
short double sd;
signed unsigned su;
__complex__ struct s *cs;
extern int ei = 1;
void g(void) { extern int e2 = 1; }
auto int ta;
static extern int mc;
void fp(static int p);
void va[3];
int fa[2](void);
int rf(void)(void);
int ra(void)[3];
int * __bounded ptr;
int nq[static 3];
void fq(int c[__bounded 2]);
int (*pa)(int [static 2]);
register int rd(void) { return 0; }
typedef int td(void) { return 0; }
register int rg(void);
void h(void) { extern int n(void) { return 0; } }
int fi(void) = 0;
typedef int ti = 0, tj;
void k(void) { int x[];
  struct never y;
  struct never z = 0;
  struct never w[] = 0; }
int n[-1];
int nf[1.5];
char big[0x80000000];
int huge[0x40000000][4];
void vl(int k) { int v[k]; static int s[k]; }
//--- pedantic.c
long long ll;
typedef int T; T unsigned ut;
__complex__ cd;
__complex__ int ci;
typedef const int C; const C cc;
volatile volatile int vv;
static static int ss;
int z[0];
volatile void vf(void);
const int ci2(void);
inline int iv;
struct fl { int n; int d[]; };
struct incomplete xs[2];
void fs(int a[static 3]);
typedef int F(void); volatile F nf;
void vl(int k) { int v[k]; }
//--- ok.c
long double ld;
typedef int T;
void f(void) { int T; T = 0; }
typedef int A[];
A a1 = {1, 2}, a2 = {1};
