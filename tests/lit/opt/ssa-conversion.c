// Conversion into SSA form, in the ssa dump: the immediate dominators and
// the (iterated) dominance frontiers; a register set again in a dominated
// block takes a new pseudo and the uses below take it; where the arms of an
// if-else meet, a phi with one pair per arm, placed only when the register
// is live there; a store into part of a register becomes a SEQUENCE of a
// copy into a new register and the store into that one.  The dominance
// texts go into the ssa dump only, never into the jump dump that is open
// over the SSA steps.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fssa -de t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.04.ssa
// RUN: %compiler -quiet -O2 -fssa -dj t.c -o t2.s
// RUN: FileCheck %s --check-prefix=JUMP --input-file=t.c.03.jump
// JUMP-NOT: Dominators
// JUMP-NOT: Dominance Frontier

int g;

// CHECK-LABEL: ;; Function join
// CHECK:      ;; Immediate Dominators:
// CHECK-NEXT: ;	  0 =  -1
// CHECK-NEXT: ;	  1 =   0
// CHECK-NEXT: ;	  2 =   0
// CHECK-NEXT: ;	  3 =   0
// CHECK-NEXT: ;; Dominance Frontiers:
// CHECK-NEXT: ; Basic Block 0
// CHECK-NEXT:   0000
// CHECK-NEXT: ; Basic Block 1
// CHECK-NEXT:   0001
// CHECK-NEXT: ; Basic Block 2
// CHECK-NEXT:   0001
// CHECK-NEXT: ; Basic Block 3
// CHECK-NEXT:   0000
// CHECK-EMPTY:
// CHECK-NEXT: ;; Iterated Dominance Frontiers:
// CHECK-NEXT: ; Register 0
// CHECK-NEXT:   0000
// The flags register is set in block 0 and clobbered in the arms.
// CHECK:      ; Register 17
// CHECK-NEXT:   0001
// CHECK:      Iterated dominance frontier: {{[0-9]+}} passes on [[REGS:[0-9]+]] regs.
// The first definition of x keeps its number.
// CHECK:      (set (reg/v:SI [[A:[0-9]+]])
// CHECK-NEXT:     (mem/f:SI (reg/f:SI 16 argp) [2 a+0
// CHECK:      NOTE_INSN_FUNCTION_BEG
// CHECK:      (set (reg/v:SI [[X:[0-9]+]])
// CHECK-NEXT:     (reg/v:SI [[A]]))
// CHECK:      (set (reg:SI [[X1:[0-9]+]])
// CHECK-NEXT:   (plus:SI (reg/v:SI [[A]])
// CHECK-NEXT:     (const_int 1
// CHECK:      (set (reg:SI [[X2:[0-9]+]])
// CHECK-NEXT:   (plus:SI (reg/v:SI [[A]])
// CHECK-NEXT:     (const_int -2
// CHECK:      [bb 3] NOTE_INSN_BASIC_BLOCK)
// CHECK-EMPTY:
// CHECK-NEXT: (insn {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} (set (reg:SI [[X3:[0-9]+]])
// CHECK-NEXT:     (phi[
// CHECK-NEXT:         (reg:SI [[X2]])
// CHECK-NEXT:         (const_int 2 [0x2])
// CHECK-NEXT:         (reg:SI [[X1]])
// CHECK-NEXT:         (const_int 1 [0x1])
// CHECK-NEXT:       ] ))
// CHECK:      (set (reg:SI {{[0-9]+}})
// CHECK-NEXT:     (reg:SI [[X3]]))
int join(int a, int b) {
  int x = a;
  if (b)
    x = a + 1;
  else
    x = a - 2;
  return x * 3;
}

// x is dead where the arms meet: no phi.
// CHECK-LABEL: ;; Function dead
// CHECK-NOT:   phi
// CHECK-LABEL: ;; Function part
int dead(int a, int b) {
  int x = a;
  if (b) {
    x = a + 1;
    g = x;
  } else {
    x = a - 2;
    g = x;
  }
  return b;
}

// CHECK:      (insn {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} (sequence[
// CHECK-NEXT:       (insn {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} (set (reg:SI [[U1:[0-9]+]])
// CHECK-NEXT:           (reg/v:SI [[U0:[0-9]+]]))
// CHECK:            (insn {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} (set (strict_low_part (subreg:HI (reg:SI [[U1]]) 0))
// CHECK:      (plus:HI (subreg:HI (reg:SI [[U1]]) 0)
short part(int v, int w) {
  union { int i; short h[2]; } u;
  u.i = v;
  u.h[0] = w;
  return u.h[0] + u.i;
}
