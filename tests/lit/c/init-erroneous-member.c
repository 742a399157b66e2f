// A member whose type is in error takes no place in the structure; the
// initialisers of the members after it are still checked, without a crash.
// RUN: not %compiler -quiet -fsyntax-only -W %s 2>&1 | FileCheck %s --match-full-lines
// CHECK:      {{.*}}init-erroneous-member.c:7: field `x' has incomplete type
// CHECK-NEXT: {{.*}}init-erroneous-member.c:8: field `type name' has incomplete type
// CHECK-NOT:  {{.}}
struct r { struct q x; int w; } r1 = { 1, 2 }, r2 = { .w = 2 }, r3 = { {1}, 2, };
struct s { int a; union v; int w; } s1 = { 1, 2, 3 };
