// The calling-convention attributes: the checks of regparm's argument,
// and the conventions as part of a function's type (a declaration that
// drops stdcall, fastcall or, under -mrtd, cdecl conflicts; regparm is not
// compared).
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only -o t.s t.c 2>&1 | FileCheck %s --match-full-lines
// CHECK:      t.c:1: warning: argument to `regparm' attribute larger than 3
// CHECK-NEXT: t.c:3: warning: `regparm' attribute requires an integer constant argument
// CHECK-NEXT: t.c:4: warning: `stdcall' attribute only applies to function types
// CHECK-NEXT: t.c:6: conflicting types for `g'
// CHECK-NEXT: t.c:5: previous declaration of `g'
// CHECK-NEXT: t.c:9: warning: initialization from incompatible pointer type
// CHECK-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -mrtd -o t.s t.c 2>&1 | FileCheck %s --check-prefix=RTD --match-full-lines
// RTD:      t.c:1: warning: argument to `regparm' attribute larger than 3
// RTD-NEXT: t.c:3: warning: `regparm' attribute requires an integer constant argument
// RTD-NEXT: t.c:4: warning: `stdcall' attribute only applies to function types
// RTD-NEXT: t.c:9: warning: initialization from incompatible pointer type
// RTD-NEXT: t.c:13: conflicting types for `c'
// RTD-NEXT: t.c:12: previous declaration of `c'
// RTD-NOT:  {{.}}

//--- t.c
int __attribute__((regparm(4))) f1(int);
int n;
int __attribute__((regparm(n))) f2(int);
int __attribute__((stdcall)) x;
void __attribute__((stdcall)) g(void);
void g(void);
void __attribute__((fastcall)) h(int);
void (__attribute__((fastcall)) *hp)(int) = h;
void (*hq)(int) = h;
int __attribute__((regparm(2))) r(int, int);
int r(int, int);
void __attribute__((cdecl)) c(void);
void c(void);
