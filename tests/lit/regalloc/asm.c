// Asm statements that reload cannot satisfy: the error is given once, at
// the asm, and reload goes on to the end of the function (the later
// passes do not run after an error, also when optimising, where the
// clean-up after reload would stop at the asm); an asm whose operands fit
// no alternative becomes a USE of zero.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -O0 impossible.c 2>&1 | FileCheck %s --check-prefix=IMPOSSIBLE --match-full-lines
// IMPOSSIBLE:      impossible.c: In function `output':
// IMPOSSIBLE-NEXT: impossible.c:2: impossible register constraint in `asm'
// IMPOSSIBLE-NOT:  {{.}}
// RUN: not %compiler -quiet -O2 impossible.c 2>&1 | FileCheck %s --check-prefix=IMPOSSIBLE --match-full-lines
// RUN: not %compiler -quiet -O0 impossible-input.c 2>&1 | FileCheck %s --check-prefix=INPUT --match-full-lines
// INPUT:      impossible-input.c: In function `input':
// INPUT-NEXT: impossible-input.c:2: impossible register constraint in `asm'
// INPUT-NOT:  {{.}}
// RUN: not %compiler -quiet -O2 impossible-input.c 2>&1 | FileCheck %s --check-prefix=INPUT --match-full-lines
// RUN: not %compiler -quiet -O0 -dg inconsistent.c 2>&1 | FileCheck %s --check-prefix=INCONSISTENT --match-full-lines
// INCONSISTENT:      inconsistent.c: In function `f':
// INCONSISTENT-NEXT: inconsistent.c:2: inconsistent operand constraints in an `asm'
// INCONSISTENT-NOT:  {{.}}
// RUN: FileCheck %s --check-prefix=USE --input-file=inconsistent.c.21.greg
// USE:      (insn {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} (use (const_int 0 [0x0])) -1 (nil)
// USE-NOT:  asm_operands
// RUN: not %compiler -quiet -O0 noreg.c 2>&1 | FileCheck %s --check-prefix=NOREG --match-full-lines
// NOREG:      noreg.c: In function `f':
// NOREG-NEXT: noreg.c:3: can't find a register in class `GENERAL_REGS' while reloading `asm'
// NOREG-NOT:  {{.}}

//--- impossible.c
int x;
void output(void) { asm("" : "=f"(x)); }
//--- impossible-input.c
int x;
void input(void) { asm("" : : "f"(x)); }
//--- inconsistent.c
int x, y;
void f(void) { asm("" : "=r"(x) : "y"(y)); }
//--- noreg.c
void f(void) {
  int a, b, c, d, e, g, h;
  asm("" : "=r"(a), "=r"(b), "=r"(c), "=r"(d), "=r"(e), "=r"(g), "=r"(h));
}
