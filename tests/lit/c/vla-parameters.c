// The sizes of variably modified parameters are computed on entry to
// their own function, a nested function's too.  So such a function is
// never kept for inlining (the sizes would be left to the next function
// expanded, where its parameters mean nothing), and a parameter list cut
// short by a syntax error, or a nested definition that one ends, takes
// the sizes it queued with it.  Nested functions with such parameters
// get only the warnings of the dialect.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O1 inline.c -o O1.s && FileCheck %s --input-file=O1.s
// RUN: %compiler -quiet -O3 inline.c -o O3.s && FileCheck %s --input-file=O3.s
// RUN: %run O3.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: not %compiler -quiet -O0 recovery.c 2>&1 | FileCheck %s --check-prefix=ERR --match-full-lines
// RUN: not %compiler -quiet -O2 recovery.c 2>&1 | FileCheck %s --check-prefix=ERR --match-full-lines
// RUN: %compiler -quiet -O1 -pedantic nested.c -o nested.s 2>&1 | FileCheck %s --check-prefix=C89 --match-full-lines
// RUN: %run nested.s | FileCheck %s --check-prefix=NESTED --match-full-lines
// RUN: %compiler -quiet -O1 -pedantic -std=c99 nested.c -o nested.s 2>&1 | FileCheck %s --check-prefix=C99 --match-full-lines
// RUN: not %compiler -quiet -O0 nested-recovery.c 2>&1 | FileCheck %s --check-prefix=NESTED-ERR --match-full-lines
// RUN: not %compiler -quiet -O2 nested-recovery.c 2>&1 | FileCheck %s --check-prefix=NESTED-ERR --match-full-lines
// RUN: not %compiler -quiet -fsyntax-only nested-recovery.c 2>&1 | FileCheck %s --check-prefix=NESTED-ERR --match-full-lines
// The checks of the pedantic runs stay out of nested.c, which must not
// hold comments that C89 does not know.
// C89:      nested.c: In function `t':
// C89-NEXT: nested.c:3: warning: ISO C89 forbids variable-size array `row'
// C89-NEXT: nested.c:4: warning: ISO C89 forbids variable-size array `b'
// C89-NEXT: nested.c:4: warning: ISO C89 forbids variable-size array `b'
// C89-NEXT: nested.c:4: warning: ISO C forbids nested functions
// C89-NOT:  {{.}}
// C99:      nested.c: In function `t':
// C99-NEXT: nested.c:4: warning: ISO C forbids nested functions
// C99-NOT:  {{.}}
// NESTED: 1208

//--- inline.c
int printf(const char *, ...);
static inline int last(int n, int (*a)[n]) { return a ? (*a)[n - 1] : n; }
int rows(int n, int a[][n]) { return a[1][n - 1]; }
int main(void) {
  int m[2][3] = {{1, 2, 3}, {4, 5, 6}};
  printf("%d %d %d\n", last(16, 0), last(3, m), rows(3, m));
  return 0;
}
// CHECK-LABEL: _main:
// CHECK-DAG:   call _rows
// CHECK-DAG:   call _last
// CHECK:       call _printf
// CHECK:       _last:
// OUT: 16 3 6

//--- recovery.c
t(int n,int()[n]n){}
int u(int n, int (*a)[n] +) { return 0; }
int v(void) { return 0; }
// ERR:      recovery.c:1: `type name' declared as function returning an array
// ERR-NEXT: recovery.c:1: parse error before "n"
// ERR-NEXT: recovery.c:2: parse error before '+' token
// ERR-NOT:  {{.}}

//--- nested.c
int printf(const char *, ...);
int t(int n) {
  typedef int row[n];
  int u(int m, int b[m][m], row *p) { return sizeof b[0] * 100 + sizeof *p; }
  return u(n + 1, 0, 0);
}
int main(void) {
  printf("%d\n", t(2));
  return 0;
}

//--- nested-recovery.c
int t(int n) {
  int u(int m, int b[m][m] +) { return 0; }
  int v(int m, int b[m][m]) { return sizeof b[0]; }
  return v(n, 0);
}
int w(int n) { int x(int m, int b[m]) { return sizeof b[0] +; } return x(n, 0); }
int y(int k, int c[k][k]) { return sizeof c[0]; }
int z(int n) { int f(int k, int c[k][k]); int g(int m, int (*p)[m]) { return sizeof *p; } return g(n, 0); }
// NESTED-ERR:      nested-recovery.c: In function `t':
// NESTED-ERR-NEXT: nested-recovery.c:2: parse error before '+' token
// NESTED-ERR-NEXT: nested-recovery.c: In function `x':
// NESTED-ERR-NEXT: nested-recovery.c:6: parse error before ';' token
// NESTED-ERR-NOT:  {{.}}
