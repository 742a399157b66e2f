// A value for an array of size zero is excess once, whatever its element
// type, and the values after it go on in order.
// RUN: %compiler -quiet -fsyntax-only %s 2>&1 | FileCheck %s --match-full-lines
// CHECK:      {{.*}}init-empty-levels.c:13: warning: excess elements in array initializer
// CHECK-NEXT: {{.*}}init-empty-levels.c:13: warning: (near initialization for `y[0]')
// CHECK-NEXT: {{.*}}init-empty-levels.c:13: warning: excess elements in array initializer
// CHECK-NEXT: {{.*}}init-empty-levels.c:13: warning: (near initialization for `y[1]')
// CHECK-NEXT: {{.*}}init-empty-levels.c:15: warning: excess elements in array initializer
// CHECK-NEXT: {{.*}}init-empty-levels.c:15: warning: (near initialization for `t.s')
// CHECK-NOT:  {{.}}
struct s { int a; };
struct t { struct s s[0]; int b; };
struct s y[3][0] = { 2, 3 };
typedef char chk[sizeof y == 0 ? 1 : -1];
struct t t = { 1, 2 };
