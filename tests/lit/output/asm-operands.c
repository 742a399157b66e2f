// Asm statements with operands, written through their templates: a bad
// operand letter is reported at the statement, and the rest of the
// function is still written out and checked.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: not %compiler -quiet t.c -o t.s 2>&1 | FileCheck %s --match-full-lines
// CHECK:      t.c: In function `bad':
// CHECK-NEXT: t.c:[[@LINE+4]]: invalid `asm': invalid operand code `v'
// CHECK-NEXT: t.c:[[@LINE+4]]: invalid `asm': operand number out of range
// CHECK-NOT:  {{.}}

void bad (int x) { asm volatile ("# %v0" : : "r" (x));
                   asm volatile ("# %5" : : "r" (x)); }
