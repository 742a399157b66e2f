// -Wmissing-noreturn: a function that cannot return and is not declared
// noreturn is a candidate for the attribute, at any optimisation level; a
// function that returns is not, nor is main of a hosted program (it is
// under -ffreestanding).
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O0 -Wmissing-noreturn -o t.s t.c 2>&1 | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -Wmissing-noreturn -o t.s t.c 2>&1 | FileCheck %s --match-full-lines
// CHECK:      t.c: In function `f':
// CHECK-NEXT: t.c:1: warning: function might be possible candidate for attribute `noreturn'
// CHECK-NEXT: t.c: In function `h':
// CHECK-NEXT: t.c:4: warning: function might be possible candidate for attribute `noreturn'
// CHECK-NOT:  {{.}}
// RUN: %compiler -quiet -O2 -ffreestanding -Wmissing-noreturn -o t.s t.c 2>&1 \
// RUN:   | FileCheck %s --check-prefix=FREE --match-full-lines
// FREE:      t.c: In function `main':
// FREE-NEXT: t.c:6: warning: function might be possible candidate for attribute `noreturn'
// RUN: %compiler -quiet -O2 -o t.s t.c 2>&1 | count 0

//--- t.c
void f (void) { for (;;); }
int g (int x) { return x; }
void die (void) __attribute__ ((noreturn));
void h (int x) { if (x) die (); for (;;); }
void k (void) __attribute__ ((noreturn)); void k (void) { for (;;); }
int main (void) { for (;;); }
