// A block with an array of variable size saves the stack pointer after its
// first note, restores it at its end, and a goto out of the block restores
// it first, inside block notes of its own.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dr -dx t.c && FileCheck %s --input-file=t.c.00.rtl

int vla(int n) { { int v[n]; v[0] = 1; if (n > 4) goto out; v[1] = 2; } out: return n; }
// CHECK-LABEL: ;; Function vla
// CHECK:       NOTE_INSN_BLOCK_BEG
// CHECK:       [[INNER:0x[0-9a-f]+]] NOTE_INSN_BLOCK_BEG
// CHECK-EMPTY:
// CHECK-NEXT:  (insn {{.*}} (set (reg:SI [[SAVED:[0-9]+]])
// CHECK-NEXT:    (reg/f:SI 7 esp))
// CHECK:       (set (reg/f:SI 7 esp)
// CHECK-NEXT:    (minus:SI (reg/f:SI 7 esp)
// CHECK:       (set (reg/f:SI [[BASE:[0-9]+]])
// CHECK-NEXT:    (reg/f:SI 55 virtual-stack-dynamic))
// CHECK:       (jump_insn
// CHECK-NEXT:    (if_then_else (le (reg:CCGC 17 flags)
// CHECK:       [[FIXUP:0x[0-9a-f]+]] NOTE_INSN_BLOCK_BEG
// CHECK-EMPTY:
// CHECK-NEXT:  NOTE_INSN_DELETED
// CHECK-EMPTY:
// CHECK-NEXT:  (insn {{.*}} (set (reg/f:SI 7 esp)
// CHECK-NEXT:    (reg:SI [[SAVED]]))
// CHECK-NEXT:    (nil))
// CHECK-EMPTY:
// CHECK-NEXT:  [[FIXUP]] NOTE_INSN_BLOCK_END
// CHECK-EMPTY:
// CHECK-NEXT:  (jump_insn {{.*}} (set (pc)
// CHECK-NEXT:    (label_ref [[OUT:[0-9]+]]))
// CHECK:       (set (mem/s/j:SI (plus:SI (reg/f:SI [[BASE]])
// CHECK-NEXT:    (const_int 4 [0x4])) [0 v+4 S4 A32])
// CHECK:       (insn {{.*}} (set (reg/f:SI 7 esp)
// CHECK-NEXT:    (reg:SI [[SAVED]]))
// CHECK-NEXT:    (nil))
// CHECK-EMPTY:
// CHECK-NEXT:  [[INNER]] NOTE_INSN_BLOCK_END
// CHECK-EMPTY:
// CHECK-NEXT:  (code_label [[OUT]] {{.*}} ("out")
