// The rules of asm operands on the 387 stack, one fixture each: the
// error is given at the statement and the rest of the function is still
// converted (its outputs are used after it).
// RUN: not %compiler -quiet -O0 -DGROUPED %s -o %t.s 2>&1 | FileCheck %s --check-prefix=GROUPED --match-full-lines
// RUN: not %compiler -quiet -O0 -DSINGLE %s -o %t.s 2>&1 | FileCheck %s --check-prefix=SINGLE --match-full-lines
// RUN: not %compiler -quiet -O2 -DCLOBBERED %s -o %t.s 2>&1 | FileCheck %s --check-prefix=CLOBBERED --match-full-lines
// RUN: not %compiler -quiet -O0 -DPOPPED %s -o %t.s 2>&1 | FileCheck %s --check-prefix=POPPED --match-full-lines
// RUN: not %compiler -quiet -O0 -DEARLY %s -o %t.s 2>&1 | FileCheck %s --check-prefix=EARLY --match-full-lines
// RUN: not %compiler -quiet -O1 -DAFTER %s -o %t.s 2>&1 | FileCheck %s --check-prefix=AFTER --match-full-lines
// RUN: not %compiler -quiet -O2 -DAFTER %s -o %t.s 2>&1 | FileCheck %s --check-prefix=AFTER --match-full-lines
// RUN: %compiler -quiet -O0 %s -o %t.s 2>&1 | count 0
// RUN: FileCheck %s --input-file=%t.s

double f(double a, double b)
{
  double x = 0, y = 0;
#if defined GROUPED
  __asm__ ("fld1" : "=u" (x));
// GROUPED: {{.*}}reg-stack-asm.c:[[#@LINE-1]]: output regs must be grouped at top of stack
#elif defined SINGLE
  __asm__ ("fld1; fld1" : "=t" (x), "=f" (y));
// SINGLE: {{.*}}reg-stack-asm.c:[[#@LINE-1]]: output constraint 1 must specify a single register
#elif defined CLOBBERED
  __asm__ ("fld1" : "=t" (x) : : "st");
// CLOBBERED: {{.*}}reg-stack-asm.c:[[#@LINE-1]]: output constraint 0 cannot be specified together with "st" clobber
#elif defined POPPED
  __asm__ ("fstp %%st(1)" : : "t" (a), "u" (b) : "st(1)");
// POPPED: {{.*}}reg-stack-asm.c:[[#@LINE-1]]: implicitly popped regs must be grouped at top of stack
#elif defined AFTER
  // The rejected asm is taken to have popped its inputs, so the output of
  // the next one is the only value left for the return.
  __asm__ ("" : : "t" (a), "u" (b) : "st(1)");
  __asm__ ("" : "=t" (y));
  return +y;
// AFTER:      {{.*}}: In function `f':
// AFTER-NEXT: {{.*}}reg-stack-asm.c:[[#@LINE-4]]: implicitly popped regs must be grouped at top of stack
// AFTER-NOT:  {{.}}
#elif defined EARLY
  __asm__ ("fld %1" : "=t" (x) : "f" (a));
// EARLY: {{.*}}reg-stack-asm.c:[[#@LINE-1]]: output operand 0 must use `&' constraint
#else
  // Two outputs on the top two positions are pushed, st(1) first.
  __asm__ ("fld1; fld1" : "=t" (x), "=u" (y));
// CHECK: fld1; fld1
#endif
  return x + y * a;
}
