// Asm statements: the operands and constraints of the asm_operands insn,
// in-out outputs and their matching inputs, named operands, the target's
// clobbers before the statement's own, and the volatile mark of an asm
// without outputs.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dr t.c 2>&1 | FileCheck %s --check-prefix=WARN --match-full-lines
// RUN: FileCheck %s --input-file=t.c.00.rtl

int x, y;

void add(void) { asm("addl %2,%0" : "=r"(x) : "0"(x), "g"(y)); }
// CHECK-LABEL: ;; Function add
// CHECK:       (parallel[
// CHECK-NEXT:    (set (reg:SI [[OUT:[0-9]+]])
// CHECK-NEXT:    (asm_operands:SI ("addl %2,%0") ("=r") 0[
// CHECK-NEXT:      (reg:SI {{[0-9]+}})
// CHECK-NEXT:      (mem/f:SI (symbol_ref:SI ("y")) [0 y+0 S4 A32])
// CHECK-NEXT:    ]
// CHECK-NEXT:    [
// CHECK-NEXT:      (asm_input:SI ("0"))
// CHECK-NEXT:      (asm_input:SI ("g"))
// CHECK-NEXT:    ]  ("t.c") [[@LINE-11]]))
// CHECK-NEXT:  (clobber (reg:QI 19 dirflag))
// CHECK-NEXT:  (clobber (reg:QI 18 fpsr))
// CHECK-NEXT:  (clobber (reg:QI 17 flags))
// CHECK-NEXT: ] ) -1 (nil)
// The temporary output is stored into x.
// CHECK:       (reg:SI [[OUT]])) -1 (nil)
// CHECK:       (set (mem/f:SI (symbol_ref:SI ("x"))

// "+r" is "=r" with an input of its own that matches it.
void inout(void) { asm("incl %0" : "+r"(x)); }
// CHECK-LABEL: ;; Function inout
// CHECK:       (set (reg:SI [[R:[0-9]+]])
// CHECK-NEXT:    (mem/f:SI (symbol_ref:SI ("x"))
// CHECK:       (parallel[
// CHECK-NEXT:    (set (reg:SI [[R]])
// CHECK-NEXT:    (asm_operands:SI ("incl %0") ("=r") 0[
// CHECK-NEXT:      (reg:SI [[R]])
// CHECK-NEXT:    ]
// CHECK-NEXT:    [
// CHECK-NEXT:      (asm_input:SI ("0"))
// CHECK-NEXT:    ]
// CHECK:       (set (mem/f:SI (symbol_ref:SI ("x")) [0 x+0 S4 A32])
// CHECK-NEXT:    (reg:SI [[R]]))

void late(void) { asm("movl $1, %0" : "r="(x)); }
// WARN:        t.c: In function `late':
// WARN-NEXT:   t.c:[[@LINE-2]]: warning: output constraint `=' for operand 0 is not at the beginning
// WARN-NOT:    {{.}}
// CHECK-LABEL: ;; Function late
// CHECK:       (asm_operands:SI ("movl $1, %0") ("=r") 0[ ]

void named(void) { asm("movl %[in], %[out]" : [out] "=r"(x) : [in] "r"(y)); }
// CHECK-LABEL: ;; Function named
// CHECK:       (asm_operands:SI ("movl %1, %0") ("=r") 0[

// "cc" adds nothing, "memory" a clobber of all memory.
void clobbers(void) { asm("" : : : "memory", "cc", "eax"); }
// CHECK-LABEL: ;; Function clobbers
// CHECK:       (parallel[
// CHECK-NEXT:    (asm_operands/v ("") ("") 0[ ]
// CHECK-NEXT:      [
// CHECK-NEXT:      ]  ("t.c") [[@LINE-5]])
// CHECK-NEXT:    (clobber (reg:QI 19 dirflag))
// CHECK-NEXT:    (clobber (reg:QI 18 fpsr))
// CHECK-NEXT:    (clobber (reg:QI 17 flags))
// CHECK-NEXT:    (clobber (reg:QI 0 al))
// CHECK-NEXT:    (clobber (mem:BLK (scratch) [0 A8]))
// CHECK-NEXT:  ] ) -1 (nil)

void basic(void) { asm("nop"); }
// CHECK-LABEL: ;; Function basic
// CHECK:       (insn {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} (asm_input ("nop")) -1 (nil)
