// A function definition with two storage classes is reported once and
// stays a function definition, whichever classes were given.
// RUN: not %compiler -quiet -fsyntax-only %s 2>&1 | FileCheck %s --match-full-lines
typedef static int d1(void) { return 0; }
static typedef int d2(void) { return 0; }
typedef extern int d3(void) { return 0; }
typedef register int d4(void) { return 0; }
typedef auto int d5(void) { return 0; }
int use(void) { return d1() + d2() + d3() + d4() + d5(); }
// CHECK:      {{.*}}.c:4: multiple storage classes in declaration of `d1'
// CHECK-NEXT: {{.*}}.c:5: multiple storage classes in declaration of `d2'
// CHECK-NEXT: {{.*}}.c:6: multiple storage classes in declaration of `d3'
// CHECK-NEXT: {{.*}}.c:7: multiple storage classes in declaration of `d4'
// CHECK-NEXT: {{.*}}.c:8: multiple storage classes in declaration of `d5'
// CHECK-NOT:  {{.}}
