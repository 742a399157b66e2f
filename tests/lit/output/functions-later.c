// Function output that needs later issues: the constant pool of floating
// constants and strings used by code, jump tables.  Tabs of the output
// read "\t".
// Expected to fail until "Floating point and the 387 register stack,
// built-ins, asm statements and varargs" (issue 36) for the pool, and
// "Expansion IV" (issue 35) with "Register allocation II" (-O2, not filed
// yet) for jump tables.
// XFAIL: *
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet pool.c -o pool.s
// RUN: sed 's/\t/\\t/g' pool.s | FileCheck %s --check-prefix=POOL --match-full-lines
// RUN: i686-w64-mingw32-as --32 pool.s -o pool.o
// POOL:      \t.data
// POOL-NEXT: \t.balign 8
// POOL-NEXT: LC0:
// POOL-NEXT: \t.long\t0
// POOL-NEXT: \t.long\t1073217536
// POOL-NEXT: LC1:
// POOL-NEXT: \t.ascii "x\0"
// POOL-NEXT: \t.text
// POOL:      \t.balign 8
// POOL-NEXT: LC2:
// RUN: %compiler -quiet -O2 switch.c -o switch.s
// RUN: sed 's/\t/\\t/g' switch.s | FileCheck %s --check-prefix=SWITCH --match-full-lines
// RUN: i686-w64-mingw32-as --32 switch.s -o switch.o
// SWITCH:      \t.p2align {{.*}}
// SWITCH-NEXT: \t.data
// SWITCH-NEXT: \t.balign 4
// SWITCH-NEXT: L{{[0-9]+}}:
// SWITCH-NEXT: \t.long\tL{{[0-9]+}}
// SWITCH:      \t.text

//--- pool.c
double f (double x) { const char *s = "x"; return x * 1.5 + 1.5 + *s; }
double g (double x) { return x * 1.5; }
//--- switch.c
int f (int x) { switch (x) { case 0: return 4; case 1: return 7; case 2: return 9; case 3: return 1; case 4: return 5; default: return 0; } }
