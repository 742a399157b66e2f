// Conditional jumps and flag values, and the shape of loops at -O0: the
// loop notes, the exit test left at the top, do-while(0) without a loop,
// and the nop that keeps a loop's start apart from a label.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dr -dx t.c && FileCheck %s --input-file=t.c.00.rtl
// RUN: %compiler -quiet -O1 -dr -dx t.c && FileCheck %s --check-prefix=OPT --input-file=t.c.00.rtl

int bit7(int x) { if (x & 0x80) return 1; return 0; }
// CHECK-LABEL: ;; Function bit7
// CHECK:       (and:QI (reg:QI {{[0-9]+}})
// CHECK-NEXT:    (mem/f:QI (reg/f:SI 53 virtual-incoming-args) [0 x+0 S1 A32])))
// CHECK:       (compare:CCZ (reg:QI

// Both tests jump to the one false label; no label of their own.
int both(int a, int b) { if (a && b) return 1; return 0; }
// CHECK-LABEL: ;; Function both
// CHECK-NOT:   (code_label
// CHECK:       (label_ref [[FALSE:[0-9]+]])
// CHECK-NOT:   (code_label
// CHECK:       (label_ref [[FALSE]])
// CHECK-NOT:   (code_label
// CHECK:       (code_label [[FALSE]]
// CHECK-NOT:   (code_label
// CHECK:       NOTE_INSN_FUNCTION_END

int flag(int x) { return (x & 8) != 0; }
// CHECK-LABEL: ;; Function flag
// CHECK:       (lshiftrt:SI (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (const_int 3 [0x3])))
// CHECK:       (and:SI (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (const_int 1 [0x1])))
// CHECK-NOT:   compare
// CHECK:       NOTE_INSN_FUNCTION_END

int less(int x) { return x < 1; }
// CHECK-LABEL: ;; Function less
// CHECK:       (compare:CCNO (mem/f:SI (reg/f:SI 53 virtual-incoming-args) [0 x+0 S4 A32])
// CHECK-NEXT:    (const_int 0 [0x0])))
// CHECK:       (le:QI (reg:CCNO 17 flags)

int w(int n) { int s = 0; while (n) { s += n; n--; } return s; }
// CHECK-LABEL: ;; Function w
// CHECK-NOT:   (insn {{[0-9]+ [0-9]+ [0-9]+}} (const_int 0
// CHECK:       NOTE_INSN_LOOP_BEG
// CHECK-EMPTY:
// CHECK-NEXT:  NOTE_INSN_LOOP_CONT
// CHECK-EMPTY:
// CHECK-NEXT:  (code_label
// CHECK-EMPTY:
// CHECK-NEXT:  (insn {{.*}} (set (reg:CCZ 17 flags)
// CHECK:       NOTE_INSN_LOOP_END_TOP_COND
// CHECK:       (jump_insn
// CHECK-NEXT:    (label_ref
// CHECK:       NOTE_INSN_LOOP_END
// Optimising, the test moves to the bottom: the loop is entered by a jump
// to it, and the body follows the new top label.
// OPT-LABEL:   ;; Function w
// OPT:         NOTE_INSN_LOOP_BEG
// OPT-EMPTY:
// OPT-NEXT:    (jump_insn {{.*}} (set (pc)
// OPT-NEXT:      (label_ref [[TEST:[0-9]+]]))
// OPT:         (code_label [[TOP:[0-9]+]]
// OPT:         NOTE_INSN_LOOP_CONT
// OPT-EMPTY:
// OPT-NEXT:    (code_label [[TEST]]
// OPT:         NOTE_INSN_LOOP_END_TOP_COND
// OPT-EMPTY:
// OPT-NEXT:    (jump_insn {{.*}} (set (pc)
// OPT-NEXT:      (label_ref [[TOP]]))
// OPT-NEXT:    (nil))
// OPT-EMPTY:
// OPT-NEXT:    (barrier
// OPT-EMPTY:
// OPT-NEXT:    NOTE_INSN_LOOP_END

int f(int n) { int s = 0; int i; for (i = 0; i < n; i++) s += i; return s; }
// CHECK-LABEL: ;; Function f
// CHECK:       NOTE_INSN_LOOP_BEG
// CHECK:       (compare:CCGC
// CHECK:       NOTE_INSN_LOOP_END_TOP_COND
// CHECK:       NOTE_INSN_LOOP_CONT
// CHECK:       NOTE_INSN_LOOP_END

// A loop before any insn of the body, and one right after a label: a nop.
int d(int n) { do n--; while (n > 0); return n; }
// CHECK-LABEL: ;; Function d
// CHECK:       (insn {{.*}} (const_int 0 [0x0])
// CHECK:       NOTE_INSN_LOOP_BEG
// CHECK:       NOTE_INSN_LOOP_CONT
// CHECK:       (compare:CCNO
// CHECK:       NOTE_INSN_LOOP_END

int lab(int n) { n++; L: while (n) n--; return n; }
// CHECK-LABEL: ;; Function lab
// CHECK:       (code_label {{.*}} ("L")
// CHECK-EMPTY:
// CHECK-NEXT:  (insn {{.*}} (const_int 0 [0x0])
// CHECK-NEXT:    (nil))
// CHECK-EMPTY:
// CHECK-NEXT:  NOTE_INSN_LOOP_BEG
// OPT-LABEL:   ;; Function lab
// OPT:         (code_label {{.*}} ("L")
// OPT-EMPTY:
// OPT-NEXT:    NOTE_INSN_LOOP_BEG

// do-while(0) is no loop; break still leaves it.
int z(int n) { do { if (n) break; n = 2; } while (0); return n; }
// CHECK-LABEL: ;; Function z
// CHECK-NOT:   NOTE_INSN_LOOP
// CHECK:       (label_ref [[EXIT:[0-9]+]])
// CHECK-NOT:   NOTE_INSN_LOOP
// CHECK:       (code_label [[EXIT]]
// CHECK-NOT:   NOTE_INSN_LOOP
// CHECK:       NOTE_INSN_FUNCTION_END
