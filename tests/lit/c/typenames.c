// A name declared by typedef reads as a type name where its declaration
// is visible, and as an identifier where a declaration hides it: in an
// inner block, as a parameter, as an enumerator.  The standard type names
// of the built-in declarations are type names too.
// A local variable named like the type makes `(*fp)(PT)' a list of
// parameter names.
// RUN: %compiler -quiet -fsyntax-only -o %t.s %s 2>&1 | FileCheck %s --check-prefix=NAMES --match-full-lines
// NAMES:      {{.*}}typenames.c: In function `k':
// NAMES-NEXT: {{.*}}typenames.c:{{[0-9]+}}: warning: parameter names (without types) in function declaration
// NAMES-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -dy -o %t.s %s 2>&1 | FileCheck %s
// CHECK: Next token is 258 (TYPENAME [CPP_NAME] `T')
// CHECK: Next token is 257 (IDENTIFIER [CPP_NAME] `T')
typedef int T;
T x;
int f(T T) { T = 1; return T; }
int g(void) {
  int T;
  T = 2;
  {
    typedef char T;
    T c;
  }
  return T;
}
T y;
enum e { T2 };
typedef int T2t;
int h(void) { enum { T }; return T; }
T z;
typedef int *PT;
int k(void) { int *PT, (*fp)(PT); PT = 0; return 0; }
int m(void) { PT p, *pp[2]; return 0; }
PT pz;
__builtin_va_list ap;
__builtin_size_t size;
__builtin_ptrdiff_t difference;
_Bool flag;
