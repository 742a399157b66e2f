// A function's body is dropped once it is compiled; what later
// declarations are told about it stays: it was defined, where, and how.
// RUN: not %compiler -quiet -O0 -Wall -W -Wredundant-decls %s -o %t.s 2>&1 | FileCheck %s --match-full-lines
// RUN: not %compiler -quiet -O2 -Wall -W -Wredundant-decls %s -o %t.s 2>&1 | FileCheck %s --match-full-lines

int f(int a) { return a; }
int f(int a) { return a + 1; }
// CHECK:      {{.*}}.c:7: redefinition of `f'
// CHECK-NEXT: {{.*}}.c:6: `f' previously defined here
int g(a) int a; { return a; }
int g(long);
// CHECK-NEXT: {{.*}}.c:11: prototype for `g' follows and argument 1 doesn't match
// CHECK-NEXT: {{.*}}.c:10: non-prototype definition here
int h(void) { return 0; }
inline int h(void);
// CHECK-NEXT: {{.*}}.c:15: warning: `h' declared inline after its definition
// CHECK-NEXT: {{.*}}.c:15: warning: redundant redeclaration of `h' in same scope
// CHECK-NEXT: {{.*}}.c:14: warning: previous declaration of `h'
static int s(void) { return 1; }
static int s(void);
// CHECK-NEXT: {{.*}}.c:20: warning: redundant redeclaration of `s' in same scope
// CHECK-NEXT: {{.*}}.c:19: warning: previous declaration of `s'
extern inline int e(void) { return 1; }
int e(void) { return 2; }
static int u(void) { return 3; }
int k(void) { extern int f(int); return f(1) + s() + e(); }
// CHECK-NEXT: {{.*}}.c: In function `k':
// CHECK-NEXT: {{.*}}.c:26: warning: redundant redeclaration of `f' in same scope
// CHECK-NEXT: {{.*}}.c:7: warning: previous declaration of `f'
static inline int i(void) { return 4; }
static inline int i(void) { return 5; }
int m(void) { return i(); }
// CHECK-NEXT: {{.*}}.c: At top level:
// CHECK-NEXT: {{.*}}.c:31: redefinition of `i'
// CHECK-NEXT: {{.*}}.c:30: `i' previously defined here
// CHECK-NEXT: {{.*}}.c:25: warning: `u' defined but not used
// CHECK-NOT:  {{.}}
