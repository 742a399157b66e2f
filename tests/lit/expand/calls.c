// Pushed arguments at -O0: the padding that keeps the stack aligned at the
// call, the pushes last argument first, and the pop right after the call.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dr -dx t.c && FileCheck %s --input-file=t.c.00.rtl
// RUN: %compiler -quiet -O0 -dr -dx -mpreferred-stack-boundary=2 t.c && FileCheck %s --check-prefix=WORD --input-file=t.c.00.rtl

int printf(const char *, ...);
void three(int, int, int);
void none(void);

void hello(void) { printf("hello %d\n", 42); }
// CHECK-LABEL: ;; Function hello
// CHECK:       (set (reg/f:SI 7 esp)
// CHECK-NEXT:    (plus:SI (reg/f:SI 7 esp)
// CHECK-NEXT:      (const_int -8 [0xfffffff8])))
// CHECK:       (insn {{.*}} (set (mem/f:SI (pre_dec:SI (reg/f:SI 7 esp)) [0 S4 A32])
// CHECK-NEXT:    (const_int 42 [0x2a]))
// CHECK:       (insn {{.*}} (set (mem/f:SI (pre_dec:SI (reg/f:SI 7 esp)) [0 S4 A32])
// CHECK-NEXT:    (symbol_ref/f:SI ("*LC0")))
// CHECK-NEXT:    (nil))
// CHECK-EMPTY:
// CHECK-NEXT:  (call_insn {{.*}} (set (reg:SI 0 eax)
// CHECK-NEXT:    (call (mem:QI (symbol_ref:SI ("printf")) [0 S1 A8])
// CHECK-NEXT:      (const_int 16 [0x10]))) -1 (nil)
// CHECK-NEXT:    (nil)
// CHECK-NEXT:    (nil))
// CHECK-EMPTY:
// CHECK-NEXT:  (insn {{.*}} (parallel[
// CHECK-NEXT:    (set (reg/f:SI 7 esp)
// CHECK-NEXT:      (plus:SI (reg/f:SI 7 esp)
// CHECK-NEXT:        (const_int 16 [0x10])))
// WORD-LABEL:  ;; Function hello
// WORD-NOT:    (const_int -8
// WORD:        (call_insn
// WORD-NEXT:     (call (mem:QI (symbol_ref:SI ("printf")) [0 S1 A8])
// WORD-NEXT:       (const_int 8 [0x8])))

void three_args(void) { three(1, 2, 3); }
// CHECK-LABEL: ;; Function three_args
// CHECK:       (const_int -4 [0xfffffffc])))
// CHECK:       (const_int 3 [0x3]))
// CHECK:       (const_int 2 [0x2]))
// CHECK:       (const_int 1 [0x1]))
// CHECK:       (call_insn
// CHECK:       (const_int 16 [0x10])))
// WORD-LABEL:  ;; Function three_args
// WORD-NOT:    (const_int -4
// WORD:        (const_int 3 [0x3]))
// WORD:        (call_insn

void no_args(void) { none(); }
// CHECK-LABEL: ;; Function no_args
// CHECK-NOT:   esp
// CHECK:       (call_insn {{.*}} (call (mem:QI (symbol_ref:SI ("none")) [0 S1 A8])
// CHECK-NEXT:    (const_int 0 [0x0])) -1 (nil)
// CHECK-NOT:   esp
// CHECK:       NOTE_INSN_FUNCTION_END
