// The cse dump names every range CSE processes, with its first and last
// insn and its count of sets; the cse2 dump does the same after the loop
// optimiser, and no dump line is written for a function without insns to
// process.  A variable that CSE proves constant is a constant to
// __builtin_constant_p from -O1 on; one it cannot decide answers 0.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O1 -ds t.c -o t.s
// RUN: FileCheck %s --check-prefix=CSE --input-file=t.c.08.cse
// CSE:      ;; Function known
// CSE:      ;; Processing block from {{[0-9]+}} to 0, {{[1-9][0-9]*}} sets.
// CSE:      ;; Function unknown
// CSE:      ;; Processing block from {{[0-9]+}} to 0, {{[1-9][0-9]*}} sets.
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// ASM:      _known:
// ASM:      movl	$1, %eax
// ASM:      _unknown:
// ASM-NOT:  movl	$1, %eax
// ASM:      ret
// RUN: %compiler -quiet -O2 -dt t.c -o t2.s
// RUN: FileCheck %s --check-prefix=CSE2 --input-file=t.c.12.cse2
// CSE2:     ;; Function known
// CSE2:     ;; Processing block from {{[0-9]+}} to {{[0-9]+}}, {{[0-9]+}} sets.

int known (void)
{
  int y = 3;
  return __builtin_constant_p (y);
}

int unknown (int x)
{
  return __builtin_constant_p (x);
}
