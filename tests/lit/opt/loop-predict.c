// Branch prediction reads the conditions of jumps as they were really
// compared: a null test of a pointer, a sign test against zero and an
// expected value each give their heuristic (-df writes the predictions
// into the life dump).  The arms return products, not constants, so that
// if-conversion keeps the branches.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -df t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.15.life
// CHECK:      ;; Function f
// CHECK:      Predictions for insn {{[0-9]+}} bb 0
// CHECK-NEXT: DS theory heuristics
// CHECK-NEXT: first match heuristics
// CHECK-NEXT: combined heuristics
// CHECK-NEXT: {{^}}  pointer heuristics: {{[0-9.]+}}%
// CHECK:      Predictions for insn
// CHECK:      {{^}}  opcode values positive heuristics: {{[0-9.]+}}%
// CHECK:      Predictions for insn
// CHECK:      {{^}}  __builtin_expect heuristics: {{[0-9.]+}}%

int f (int *p, int x)
{
  if (p == 0)
    return x * 5;
  if (x > 0)
    return x * 6;
  if (__builtin_expect (x, 0))
    return x * 9;
  return x * 7;
}
