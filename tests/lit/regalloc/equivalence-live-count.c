// A pseudo that gets an equivalence has its live-insn count doubled at each
// equivalent setting when optimising.  A register set to the same constant
// at many returns keeps the largest count instead of overflowing (the
// checking build stopped on a signed overflow).  The last two returns,
// which give the same value, lose their branch to if-conversion.  At -O2
// global CSE is off: propagation would feed every return's constant
// straight into the return register.
// Inputs/local-alloc-equiv-overflow.c is the random program that showed it.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %S/../../fuzz/regressions/equivalent-setting-live-count.c t.c
// RUN: %compiler -quiet -O1 -dl t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.20.lreg
// RUN: %compiler -quiet -O2 -fno-gcse -dl t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.20.lreg
// CHECK: Register 58 used 32 times across 2147483647 insns; set 31 times; pref AREG, else GENERAL_REGS.
// RUN: %compiler -quiet -O1 %S/../Inputs/local-alloc-equiv-overflow.c -o fault.s 2>/dev/null
// RUN: %compiler -quiet -O2 %S/../Inputs/local-alloc-equiv-overflow.c -o fault.s 2>/dev/null
