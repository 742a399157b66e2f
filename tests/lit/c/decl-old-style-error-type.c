// An old-style parameter whose type is in error, compared later with a
// prototype of the same function: the error node answers as a type of its
// own, so the comparison reads nothing beyond it.
// RUN: not %compiler -quiet -fsyntax-only %s 2>&1 | FileCheck %s --match-full-lines
g() int x[(2;})];
{}
g(void) { }
// CHECK:      {{.*}}.c: In function `g':
// CHECK-NEXT: {{.*}}.c:5: parse error before ';' token
// CHECK-NEXT: {{.*}}.c:5: parameter `x' has incomplete type
// CHECK-NEXT: {{.*}}.c:5: declaration for parameter `x' but no such parameter
// CHECK-NEXT: {{.*}}.c: At top level:
// CHECK-NEXT: {{.*}}.c:7: redefinition of `g'
// CHECK-NEXT: {{.*}}.c:6: `g' previously defined here
// CHECK-NOT:  {{.}}
