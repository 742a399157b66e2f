// Attributes that change a type leave a type in error alone, and a mode
// cannot replace a function's type.
// RUN: not %compiler -quiet -fsyntax-only %s 2>&1 | FileCheck %s --match-full-lines
// CHECK:      {{.*}}attr-error-types.c:11: declaration of `s' as array of functions
// CHECK-NEXT: {{.*}}attr-error-types.c:12: declaration of `v' as array of voids
// CHECK-NEXT: {{.*}}attr-error-types.c:13: declaration of `p' as array of voids
// CHECK-NEXT: {{.*}}attr-error-types.c:14: warning: `mode' attribute ignored
// CHECK-NEXT: {{.*}}attr-error-types.c:15: warning: `mode' attribute ignored
// CHECK-NEXT: {{.*}}attr-error-types.c:16: warning: `mode' attribute ignored
// CHECK-NOT:  {{.}}
typedef int __attribute__((aligned(16))) s[3](void);
typedef void __attribute__((aligned(16))) v[2];
typedef void __attribute__((packed)) p[2];
int a(); int __attribute__((mode(QI))) a();
int __attribute__((mode(QI))) b() { return 0; }
int (__attribute__((mode(HI))) *c)(void);
int __attribute__((mode(QI))) d;
typedef char chk[sizeof d == 1 ? 1 : -1];
