// The frame at -O0: locals on the virtual stack-variables register,
// parameters read where they arrive, the value returned through the
// function-value register after the exit label; the start of main.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dr -dx t.c && FileCheck %s --input-file=t.c.00.rtl
// RUN: %compiler -quiet -O0 -dr -dx -mpreferred-stack-boundary=2 t.c && FileCheck %s --check-prefix=BOUNDARY2 --input-file=t.c.00.rtl

int f(int a) { int x = a + 1; return x; }
// CHECK-LABEL: ;; Function f
// CHECK:      (set (reg:SI [[SUM:[0-9]+]])
// CHECK-NEXT:   (plus:SI (mem/f:SI (reg/f:SI 53 virtual-incoming-args) [0 a+0 S4 A32])
// CHECK:      (set (mem/f:SI (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK-NEXT:   (const_int -4 [0xfffffffc])) [0 x+0 S4 A32])
// CHECK-NEXT: (reg:SI [[SUM]]))
// CHECK:      (jump_insn
// CHECK:      NOTE_INSN_FUNCTION_END
// CHECK-EMPTY:
// CHECK-NEXT: (insn {{.*}} (clobber (reg/i:SI 0 eax))
// CHECK-NEXT: (nil))
// CHECK-EMPTY:
// CHECK-NEXT: (insn {{.*}} (clobber (reg:SI [[RESULT:[0-9]+]]))
// CHECK:      (code_label
// CHECK-EMPTY:
// CHECK-NEXT: (insn {{.*}} (set (reg/i:SI 0 eax)
// CHECK-NEXT:     (reg:SI [[RESULT]]))
// CHECK:      (insn {{.*}} (use (reg/i:SI 0 eax))
// CHECK-NOT:  (insn

void g(void) { }
// CHECK-LABEL: ;; Function g
// CHECK-NOT:  eax
// CHECK:      (code_label
// CHECK-NOT:  (insn

int main(void) { return 0; }
// CHECK-LABEL: ;; Function main
// CHECK:      NOTE_INSN_FUNCTION_BEG
// CHECK-EMPTY:
// CHECK-NEXT: (insn {{.*}} (parallel[
// CHECK-NEXT:   (set (reg/f:SI 7 esp)
// CHECK-NEXT:     (and:SI (reg/f:SI 7 esp)
// CHECK-NEXT:       (const_int -16 [0xfffffff0])))
// CHECK:      (call_insn {{.*}} (call (mem:QI (symbol_ref:SI ("__main")) [0 S1 A8])
// CHECK-NEXT:     (const_int 0 [0x0])) -1 (nil)
// CHECK-NOT:  (call_insn
// BOUNDARY2-LABEL: ;; Function main
// BOUNDARY2-NOT: and:SI
// BOUNDARY2:     (call_insn {{.*}} (call (mem:QI (symbol_ref:SI ("__main"))
