// Insn lengths where something reads them.  A function whose labels are
// not aligned measures no insn unless its text depends on them: the insn
// comments (-dp) show each length, and the loop branch (-Os -mcpu=k6)
// takes its two-byte form only where its target is within a byte.
// RUN: %compiler -quiet -O0 -dp %s -o - | FileCheck %s --check-prefix=NAMES
// RUN: %compiler -quiet -Os -mcpu=k6 %s -o - | FileCheck %s --check-prefix=LOOP
int a[100];

// NAMES-LABEL: _sum:
// NAMES:       pushl {{.*}}*pushsi2 [length = 1]
// NAMES:       jl L{{[0-9]+}} {{.*}}*jcc_1 [length = 2]
// NAMES:       movl _a(,%eax,4), %edx {{.*}}*movsi_1/2 [length = 7]
// LOOP-LABEL:  _sum:
// LOOP:        loop L{{[0-9]+}}
// LOOP-NOT:    dec
// LOOP:        ret
int sum (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += a[i];
  return s;
}
