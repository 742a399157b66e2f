// The expansion passes before allocation: virtual registers are gone by the
// jump pass, the dynamic area sits above the outgoing arguments when they
// are accumulated, and the prologue and epilogue are threaded in with their
// notes.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dr -dj -dw t.c
// RUN: FileCheck %s --check-prefix=RTL --input-file=t.c.00.rtl
// RUN: FileCheck %s --check-prefix=JUMP --input-file=t.c.03.jump
// RUN: FileCheck %s --check-prefix=FLOW2 --input-file=t.c.23.flow2
// RUN: %compiler -quiet -O0 -dj -maccumulate-outgoing-args t.c
// RUN: FileCheck %s --check-prefix=ACCUMULATE --input-file=t.c.03.jump

void use(char *);

int f(int a) { int x = a + 1; return x; }
// RTL-LABEL:   ;; Function f
// RTL:         virtual-incoming-args
// RTL:         virtual-stack-vars
// JUMP-NOT:    virtual-
// FLOW2-LABEL: ;; Function f
// FLOW2:       (insn/f {{.*}} (set (mem:SI (pre_dec:SI (reg/f:SI 7 esp)) [0 S4 A8])
// FLOW2-NEXT:    (reg/f:SI 6 ebp))
// FLOW2:       NOTE_INSN_PROLOGUE_END
// FLOW2-EMPTY:
// FLOW2-NEXT:  (insn {{.*}} (set (reg:SI 0 eax
// FLOW2-NEXT:    (mem/f:SI (plus:SI (reg/f:SI 6 ebp)
// FLOW2-NEXT:      (const_int 8 [0x8])) [0 a+0 S4 A32]))
// FLOW2:       (use (reg/i:SI 0 eax))
// FLOW2:       NOTE_INSN_EPILOGUE_BEG
// FLOW2-EMPTY:
// FLOW2-NEXT:  (insn {{.*}} (parallel[
// FLOW2-NEXT:    (set (reg/f:SI 7 esp)
// FLOW2-NEXT:      (plus:SI (reg/f:SI 6 ebp)
// FLOW2:       (jump_insn {{.*}} (return)

void dynamic(int n) { char v[n]; use(v); }
// RTL-LABEL:   ;; Function dynamic
// RTL:         (set (reg/f:SI [[AREA:[0-9]+]])
// RTL-NEXT:      (reg/f:SI 55 virtual-stack-dynamic))
// JUMP-LABEL:  ;; Function dynamic
// JUMP:        (set (mem/f:SI (pre_dec:SI (reg/f:SI 7 esp)) [0 S4 A32])
// JUMP-NEXT:     (reg/f:SI {{[0-9]+}})) -1 (nil)
// JUMP-NEXT:     (nil))
// JUMP-EMPTY:
// JUMP-NEXT:   (call_insn
// ACCUMULATE-LABEL: ;; Function dynamic
// ACCUMULATE:      (plus:SI (reg/f:SI 7 esp)
// ACCUMULATE-NEXT:   (const_int 4 [0x4]))) 192 {*lea_1}
// ACCUMULATE:  (set (mem/f:SI (reg/f:SI 7 esp) [0 S4 A32])
// ACCUMULATE-NEXT: (reg/f:SI {{[0-9]+}}))
// ACCUMULATE-NEXT: (nil))
// ACCUMULATE-EMPTY:
// ACCUMULATE-NEXT: (call_insn
