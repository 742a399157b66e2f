// Subscripts of an array of 64000 dimensions, each by a variable (and by
// a variable at every other level): every subscript made the array under it
// addressable again, walking the whole chain of references down to the
// variable, so the time grew with the square of the depth (39 s for these,
// now 0.7 s, at -fsyntax-only).  The register array is still reported once.
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: python3 -c "n = 64000; print('int f(int i) { register int a' + '[1]' * n + '; return a' + '[i]' * n + '; }'); print('int b' + '[1]' * n + ';'); print('int g(int i) { return b' + '[i][0]' * (n // 2) + '; }')" > deep.c
// RUN: timeout 60 %compiler -quiet -fsyntax-only -pedantic deep.c 2>&1 | FileCheck %s --check-prefix=DEEP --match-full-lines
// DEEP:      deep.c: In function `f':
// DEEP-NEXT: deep.c:1: warning: address of register variable `a' requested
// DEEP-NEXT: deep.c:1: warning: ISO C forbids subscripting `register' array
// DEEP-NOT:  {{.}}
//
// Subscripts below members and mixed with constant ones: each register
// object is reported once, and where it is subscripted directly.
// RUN: %compiler -quiet -fsyntax-only -pedantic %s 2>&1 | FileCheck %s --match-full-lines
// CHECK:      {{.*}}: In function `f':
// CHECK-NEXT: {{.*}}:30: warning: ISO C forbids subscripting `register' array
// CHECK-NEXT: {{.*}}:30: warning: address of register variable `a' requested
// CHECK-NEXT: {{.*}}:30: warning: ISO C forbids subscripting `register' array
// CHECK-NEXT: {{.*}}: In function `k':
// CHECK-NEXT: {{.*}}:33: warning: address of register variable `r' requested
// CHECK-NEXT: {{.*}}:33: warning: ISO C forbids subscripting `register' array
// CHECK-NEXT: {{.*}}:33: warning: ISO C forbids subscripting `register' array
// CHECK-NEXT: {{.*}}: In function `m':
// CHECK-NEXT: {{.*}}:34: warning: address of register variable `q' requested
// CHECK-NEXT: {{.*}}:34: warning: ISO C forbids subscripting `register' array
// CHECK-NEXT: {{.*}}:34: warning: ISO C forbids subscripting `register' array
// CHECK-NOT:  {{.}}
int f(int i) { register int a[1][1][1][1][1]; a[0][0][0][0][0] = 0; return a[i][0][i][0][i]; }
struct s { int b[2]; struct s2 { int c[2]; } t[2]; } g;
int h(int i) { return g.t[i].c[i] + g.t[0].c[i] + g.b[i]; }
int k(int i) { register struct { int v[3]; } r; return r.v[i] + r.v[i]; }
int m(int i) { register int q[2][2]; int *p = &q[i][0]; return q[i][i] + *p; }
