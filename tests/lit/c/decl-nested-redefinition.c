// A structure redefined inside its own definition never becomes its own
// member, named or not, single or in an array: member lookup and
// initialisers then end instead of descending without end.
// RUN: not timeout 60 %compiler -quiet -fsyntax-only %s 2>&1 | FileCheck %s --match-full-lines

struct T { struct T { int x; }; };
int f(struct T v) { return v.y; }
// CHECK:      {{.*}}.c:6: nested redefinition of `T'
// CHECK-NEXT: {{.*}}.c: In function `f':
// CHECK-NEXT: {{.*}}.c:7: structure has no member named `y'

struct S { struct S { int a; }; };
struct S x = { 1 };
// CHECK-NEXT: {{.*}}.c: At top level:
// CHECK-NEXT: {{.*}}.c:12: nested redefinition of `S'
// CHECK-NEXT: {{.*}}.c:13: warning: excess elements in struct initializer
// CHECK-NEXT: {{.*}}.c:13: warning: (near initialization for `x')

struct A { struct A { int a; } b[2]; int c; } y = { 1 };
int g(struct A *p) { return p->c + sizeof (struct A); }
// CHECK-NEXT: {{.*}}.c:19: nested redefinition of `A'

union U { union U { int a; } m; int c; } z = { 1 };
// CHECK-NEXT: {{.*}}.c:23: nested redefinition of `U'
// CHECK-NOT:  {{.}}
