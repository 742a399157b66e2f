// The dump of the register stack (-dk): per block its input stack, the
// stack before each insn that uses it, the registers expected live at its
// end and its output stack, then how each edge is matched.  A function
// without 387 registers has nothing but its header and insns.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dk t.c -o t.s && FileCheck %s --input-file=t.c.28.stack
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s

int plain(int a) { return a + 1; }
// CHECK-LABEL: ;; Function plain
// CHECK-NOT:   Basic block
// CHECK:       (note

float mix(float x, float y) { float t = x * y; return t / (x - y) + t * x; }
// CHECK-LABEL: ;; Function mix
// CHECK-EMPTY:
// CHECK-EMPTY:
// CHECK-NEXT:  Basic block 0
// CHECK-NEXT:  Input stack: empty
// CHECK-NEXT:    insn {{[0-9]+}} input stack: empty
// CHECK-NEXT:    insn {{[0-9]+}} input stack: [ 8 ]
// CHECK:         insn {{[0-9]+}} input stack: [ 9 8 ]
// CHECK:       Expected live registers [ 8 ]
// CHECK-NEXT:  Output stack: [ 8 ]
// CHECK-NEXT:  Edge 0->-2: no changes needed
// CHECK-EMPTY:
// ASM-LABEL: _mix:
// ASM:       flds 8(%ebp)
// ASM-NEXT:  fmuls 12(%ebp)
// ASM-NEXT:  fstps -4(%ebp)
// ASM-NEXT:  flds 8(%ebp)
// ASM-NEXT:  fsubs 12(%ebp)
// ASM-NEXT:  flds -4(%ebp)
// ASM-NEXT:  fdivp %st, %st(1)
// ASM-NEXT:  flds -4(%ebp)
// ASM-NEXT:  fmuls 8(%ebp)
// ASM-NEXT:  faddp %st, %st(1)
// ASM-NEXT:  leave

// The value of a call that is not used is popped.
void drop(void) { mix(1.0f, 2.0f); }
// CHECK-LABEL: ;; Function drop
// CHECK:       Output stack: empty
// ASM-LABEL: _drop:
// ASM:       call _mix
// ASM-NEXT:  fstp %st(0)

// A block whose order is not chosen yet takes its predecessor's.
float pick(int c, float a) { float r = a; if (c) r = r * 2; return r; }
// CHECK-LABEL: ;; Function pick
// CHECK:       Basic block 0
// CHECK-NEXT:  Input stack: empty
// CHECK-NEXT:  Expected live registers [ ]
// CHECK-NEXT:  Output stack: empty
// CHECK-NEXT:  Edge 0->1: new block; copying stack position
// CHECK-EMPTY:
// CHECK-NEXT:  Basic block 1
// CHECK:       Edge 0->2: new block; copying stack position
// CHECK:       Basic block 2
// CHECK:       Expected live registers [ 8 ]
// CHECK-NEXT:  Output stack: [ 8 ]
// CHECK-NEXT:  Edge 2->-2: no changes needed
// CHECK-NEXT:  Edge 1->2: no changes needed
