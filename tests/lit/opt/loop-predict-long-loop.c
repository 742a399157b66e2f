// A loop of 20,000 known iterations is left once in 20,000 times, not
// never: the blocks after it keep a frequency, and the hot loop among them
// stands out for allocation (its jump's exit probability used to round to
// 0, leaving every later block at frequency 0).
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -df t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.15.life
// CHECK:      ;; Function f
// CHECK:      Basic block 0: first insn {{[0-9]+}}, last {{[0-9]+}}, loop_depth 0, count 0, freq 1.
// CHECK:      Basic block 1: first insn {{[0-9]+}}, last {{[0-9]+}}, loop_depth 1, count 0, freq 10000.
// CHECK:      Basic block 2: first insn {{[0-9]+}}, last {{[0-9]+}}, loop_depth 0, count 0, freq 1.
// CHECK:      Basic block 3: first insn {{[0-9]+}}, last {{[0-9]+}}, loop_depth 0, count 0, freq 1.
// CHECK:      Basic block 4: first insn {{[0-9]+}}, last {{[0-9]+}}, loop_depth 1, count 0, freq 520.
// CHECK:      Basic block 5: first insn {{[0-9]+}}, last {{[0-9]+}}, loop_depth 0, count 0, freq 1.

int a[100], b[100];

void f (int n)
{
  int i, j;
  for (i = 0; i < 20000; i++)
    a[i % 100] += i;
  if (n)
    for (j = 0; j < 1000; j++)
      b[j % 100] += a[j % 100] * n;
}
