// Expressions at -O0: string elements known at compile time, addresses of
// locals, subtraction of a constant, post-increments in an address and as
// a statement, statement expressions and compound literals.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dr -dx t.c && FileCheck %s --input-file=t.c.00.rtl

int chars(void) { return "abc"[1]; }
// CHECK-LABEL: ;; Function chars
// CHECK-NOT:   (mem
// CHECK:       (set (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (const_int 98 [0x62]))
// CHECK-NOT:   (mem

int beyond(void) { return "abc"[5]; }
// CHECK-LABEL: ;; Function beyond
// CHECK:       (sign_extend:SI (mem/s/u/j:QI (const:SI (plus:SI (symbol_ref/f:SI ("*LC0"))
// CHECK-NEXT:    (const_int 5 [0x5]))) [0 S1 A8])))

int *addr(void) { int x; return &x; }
// CHECK-LABEL: ;; Function addr
// CHECK:       (set (reg/f:SI {{[0-9]+}})
// CHECK-NEXT:    (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK-NEXT:      (const_int -4 [0xfffffffc])))

int sub(int x) { return x - 3; }
// CHECK-LABEL: ;; Function sub
// CHECK:       (plus:SI (mem/f:SI (reg/f:SI 53 virtual-incoming-args) [0 x+0 S4 A32])
// CHECK-NEXT:    (const_int -3 [0xfffffffd])))

// The element is stored at the old i, and i is increased in place after.
void post(int *a, int i) { a[i++] = 0; }
// CHECK-LABEL: ;; Function post
// CHECK:       (set (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (mem/f:SI (plus:SI (reg/f:SI 53 virtual-incoming-args)
// CHECK-NEXT:      (const_int 4 [0x4])) [0 i+0 S4 A32]))
// CHECK:       (ashift:SI
// CHECK:       (set (mem:SI (plus:SI (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (reg:SI {{[0-9]+}})) [0 S4 A32])
// CHECK-NEXT:    (const_int 0 [0x0]))
// CHECK:       (set (mem/f:SI (plus:SI (reg/f:SI 53 virtual-incoming-args)
// CHECK-NEXT:      (const_int 4 [0x4])) [0 i+0 S4 A32])
// CHECK-NEXT:    (plus:SI (mem/f:SI (plus:SI (reg/f:SI 53 virtual-incoming-args)
// CHECK-NEXT:      (const_int 4 [0x4])) [0 i+0 S4 A32])
// CHECK-NEXT:    (const_int 1 [0x1])))
// CHECK:       NOTE_INSN_FUNCTION_END

// A post-increment whose value is not used is one addition to memory.
void stmt(int i) { i++; }
// CHECK-LABEL: ;; Function stmt
// CHECK-NOT:   (insn
// CHECK:       (insn {{.*}} (parallel[
// CHECK-NEXT:    (set (mem/f:SI (reg/f:SI 53 virtual-incoming-args) [0 i+0 S4 A32])
// CHECK-NEXT:      (plus:SI (mem/f:SI (reg/f:SI 53 virtual-incoming-args) [0 i+0 S4 A32])
// CHECK-NEXT:        (const_int 1 [0x1])))
// CHECK-NOT:   (insn
// CHECK:       NOTE_INSN_FUNCTION_END

int value(void) { return ({ int t = 2; t * 3; }); }
// CHECK-LABEL: ;; Function value
// CHECK:       (set (mem/f:SI (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK-NEXT:    (const_int -4 [0xfffffffc])) [0 t+0 S4 A32])
// CHECK-NEXT:  (const_int 2 [0x2]))
// CHECK:       (expr_list:REG_EQUAL (mult:SI (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (const_int 3 [0x3]))

int literal(void) { return (int){5}; }
// CHECK-LABEL: ;; Function literal
// CHECK:       (set (mem/f:SI (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK-NEXT:    (const_int -4 [0xfffffffc])) [0 <anonymous>+0 S4 A32])
// CHECK-NEXT:  (const_int 5 [0x5]))
// CHECK:       (set (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (mem/f:SI (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK-NEXT:      (const_int -4 [0xfffffffc])) [0 <anonymous>+0 S4 A32]))
