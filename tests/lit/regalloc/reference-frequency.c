// A register's reference frequency sums the block weights of its
// references over every life analysis: a register referenced over a million
// times keeps the largest frequency instead of overflowing (the checking
// build stopped on a signed overflow in life analysis), and local
// allocation still gives it a register.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O1 -dl t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.20.lreg
// CHECK: Register 58 used 1200001 times across 40001 insns in block 0; set 1 time; user var; pref AREG, else GENERAL_REGS.
// CHECK: ;; Register 58 in 0.

#define G "g" (x)
#define A __asm__ ("" : : G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G);
#define A10 A A A A A A A A A A
#define A100 A10 A10 A10 A10 A10 A10 A10 A10 A10 A10
#define A1000 A100 A100 A100 A100 A100 A100 A100 A100 A100 A100
#define A10000 A1000 A1000 A1000 A1000 A1000 A1000 A1000 A1000 A1000 A1000
int g(void);
void f(void) { int x = g(); A10000 A10000 A10000 A10000 }
