// The multiplication expanders take their first operand in a register: two
// operands in memory (parameters, say) would give an insn that no pattern
// accepts.  (After reload the HImode multiply may be widened to SImode.)
// RUN: %compiler -quiet -O0 %s -o - | FileCheck %s
int f(int a, int b) { return a * b; }
short h(short a, short b) { return a * b; }
// CHECK-LABEL: _f:
// CHECK:       imull
// CHECK-LABEL: _h:
// CHECK:       imul{{[wl]}}
