// __builtin_constant_p at every level: a constant argument folds to 1 and
// one with side effects to 0 (unevaluated) in the front end; when
// optimising, a variable's answer waits in the insns for CSE, which
// answers 0 for a value it cannot prove constant (none is left in the
// last CSE pass's dump), in a value, a sum, a narrower mode and a
// condition, whose other arm goes.  An asm memory input gets a temporary,
// not a pool constant, and an asm constraint that takes no integer is
// refused as at -O0.  (The node reached the output and stopped it.)  The
// optimised runs leave out peephole2, which rewrites the moves of 0.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 t.c -o - | FileCheck %s --check-prefixes=CHECK,O0
// RUN: %compiler -quiet -O1 -fno-schedule-insns2 -fno-peephole2 t.c -o - | FileCheck %s --check-prefixes=CHECK,OPT
// RUN: %compiler -quiet -Os -fno-schedule-insns2 -fno-peephole2 t.c -o - | FileCheck %s --check-prefixes=CHECK,OPT
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 -fno-peephole2 -dt -df t.c -o - | FileCheck %s --check-prefixes=CHECK,OPT
// RUN: FileCheck %s --check-prefix=CSE2 --input-file=t.c.12.cse2
// RUN: FileCheck %s --check-prefix=CFG --input-file=t.c.13.cfg
// RUN: echo 'int f(int x){int r; asm("# %%1" : "=r"(r) : "s"(__builtin_constant_p(x))); return r;}' > s.c
// RUN: not %compiler -quiet -O2 -fno-schedule-insns2 s.c 2>&1 | FileCheck %s --check-prefix=ERR --match-full-lines
// RUN: not %compiler -quiet -O0 s.c 2>&1 | FileCheck %s --check-prefix=ERR --match-full-lines

// CSE2-NOT: constant_p_rtx
// CFG-NOT: constant_p_rtx

int variable(int x) { return __builtin_constant_p(x); }
// CHECK-LABEL: _variable:
// CHECK:       movl $0, %eax
// CHECK-NEXT:  popl %ebp

int literal(void) { return __builtin_constant_p(3 * 4); }
// CHECK-LABEL: _literal:
// CHECK:       movl $1, %eax
int string(void) { return __builtin_constant_p("abc"); }
// CHECK-LABEL: _string:
// CHECK:       movl $1, %eax

int effects(int x) { return __builtin_constant_p(x++) + x; }
// CHECK-LABEL: _effects:
// CHECK:       movl 8(%ebp), %eax
// CHECK-NEXT:  popl %ebp

char narrow(int x) { return __builtin_constant_p(x); }
// CHECK-LABEL: _narrow:
// O0:          movl $0, %eax
// OPT:         movl $0, %eax
// OPT-NEXT:    popl %ebp

int sum(int x, int y) { return y + __builtin_constant_p(x); }
// CHECK-LABEL: _sum:
// CHECK:       movl 12(%ebp), %eax
// CHECK-NEXT:  popl %ebp

int choose(int x) { return __builtin_constant_p(x) ? 7 : x * 3; }
// CHECK-LABEL: _choose:
// CHECK-NOT:   $7

int memory(int x) {
  int r;
  asm("movl %1, %0" : "=r"(r) : "m"(__builtin_constant_p(x)));
  return r;
}
// CHECK-LABEL: _memory:
// O0:          movl LC0, %eax
// OPT:         movl $0, [[T:-?[0-9]+]](%ebp)
// OPT-NEXT:    /APP
// OPT-NEXT:    movl [[T]](%ebp), %eax

// ERR:      s.c: In function `f':
// ERR:      s.c:1: inconsistent operand constraints in an `asm'
// ERR-NOT:  {{.}}
