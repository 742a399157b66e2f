// An asm whose operand fits its constraint nowhere once the frame is
// addressed ("x" names no class without SSE; a local lives in the frame):
// an error at each such asm, which becomes a USE of zero.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: not %compiler -quiet -O0 -dj t.c 2>&1 | FileCheck %s --match-full-lines
// RUN: FileCheck %s --check-prefix=USE --input-file=t.c.03.jump
// CHECK:      t.c: In function `f':
// CHECK-NEXT: t.c:16: impossible constraint in `asm'
// CHECK-NEXT: t.c:17: impossible constraint in `asm'
// CHECK-NOT:  {{.}}
// USE-COUNT-2: (use (const_int 0 [0x0])) -1 (nil)
// USE-NOT:     asm_operands

void f(void) {
  double d;
  asm("" : "=x"(d));
  asm("" : "=x"(d));
}
