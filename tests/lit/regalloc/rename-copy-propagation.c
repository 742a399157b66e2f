// Copy propagation of hard registers, on at -O1: after a copy of the
// register variable in ebx, the store reads ebx itself and the copy, now
// dead, goes.  Without -fcprop-registers the copy stays.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O1 -dn t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.25.rnreg
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// RUN: %compiler -quiet -O1 -fno-cprop-registers t.c -o off.s
// RUN: FileCheck %s --check-prefix=OFF --input-file=off.s

void copy(int *p, int a) {
  register int b asm("ebx") = a * 5;
  int c = b;
  asm volatile("" :: "r"(b));
  *p = c;
}
// CHECK-LABEL: ;; Function copy
// CHECK:       insn {{[0-9]+}}: replaced reg {{[0-9]+}} with 3
// ASM-LABEL:   _copy:
// ASM-NOT:     movl %ebx, %e{{[a-z]+}}
// ASM:         movl %ebx, (%e{{[a-z]+}})
// ASM-NEXT:    popl %ebx
// OFF-LABEL:   _copy:
// OFF:         movl %ebx, %e[[C:[a-z]+]]
// OFF:         movl %e[[C]], (%e{{[a-z]+}})
