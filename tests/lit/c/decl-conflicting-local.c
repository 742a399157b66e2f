// A local redeclared with a conflicting type in the same block stays what
// its uses before the redeclaration took it for: merging gave `r' the
// type and mode of the char, and expanding `r *= 2' stopped with an
// internal error behind "confused by earlier errors".
// RUN: not %compiler -quiet -O0 %s -o %t.s 2>&1 | FileCheck %s --match-full-lines
// RUN: not %compiler -quiet -O2 %s -o %t.s 2>&1 | FileCheck %s --match-full-lines
// CHECK:      {{.*}}: In function `f':
// CHECK-NEXT: {{.*}}decl-conflicting-local.c:13: conflicting types for `r'
// CHECK-NEXT: {{.*}}decl-conflicting-local.c:10: previous declaration of `r'
int f(int a) { int r = a;
  r *= 2;
  int g[] = { 1, 2 };
  char r;
  return r + g[1];
}
// CHECK-NOT:  {{.}}
