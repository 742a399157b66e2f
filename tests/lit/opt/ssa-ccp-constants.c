// Constant propagation on SSA form: a phi whose alternatives are the same
// constant is that constant, and the product of it is folded into the
// return value; a phi of two different constants stays a register; a
// char sum wraps in its mode; a register set on one path only takes the
// value it has there; a double-word phi of one constant is that constant
// in its use.  Without -fssa the pass does not run.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fssa -fssa-ccp -dW t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.05.ssaccp
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// RUN: %compiler -quiet -O1 -fssa -fssa-ccp -dW t.c -o t1.s
// RUN: FileCheck %s --check-prefix=ASM --input-file=t1.s
// RUN: rm t.c.05.ssaccp && %compiler -quiet -O2 -fssa-ccp -dW t.c -o t2.s
// RUN: not ls t.c.05.ssaccp

int g;

// DUMP-LABEL: ;; Function join
// DUMP:       Register [[X:[0-9]+]] is now set to a constant
// DUMP:       Register {{[0-9]+}} in insn {{[0-9]+}} replaced with constant
// DUMP-NOT:   Removing
// ASM-LABEL:  _join:
// ASM:        movl $15, %eax
int join(int c) {
  int x;
  if (c)
    x = 3;
  else {
    g = 1;
    x = 3;
  }
  return x * 5;
}

// DUMP-LABEL: ;; Function differ
// DUMP-NOT:   Register
// ASM-LABEL:  _differ:
// ASM-NOT:    ret
// ASM:        setne
// ASM:        ret
int differ(int c) {
  int x = 1;
  if (c)
    x = 2;
  return x;
}

// DUMP-LABEL: ;; Function narrow
// DUMP:       Register {{[0-9]+}} in insn {{[0-9]+}} replaced with constant
// ASM-LABEL:  _narrow:
// ASM:        movl $-128, %eax
short narrow(void) {
  signed char q = 127;
  q = q + 1;
  return q;
}

// DUMP-LABEL: ;; Function unknown
// DUMP:       Register {{[0-9]+}} in insn {{[0-9]+}} replaced with constant
// ASM-LABEL:  _unknown:
// ASM:        movl $5, %eax
int unknown(int c) {
  int u;
  if (c)
    u = 4;
  return u + 1;
}

// DUMP-LABEL: ;; Function wide
// DUMP:       Register {{[0-9]+}} in insn {{[0-9]+}} replaced with constant
// DUMP:       (plus:DI (reg:DI {{[0-9]+}})
// DUMP-NEXT:  (const_int 1 [0x1])))
// ASM-LABEL:  _wide:
// ASM:        addl $1, %eax
// ASM-NEXT:   adcl $0, %edx
long long wide (int c)
{
  long long x;
  if (c)
    x = 1;
  else {
    g = 1;
    x = 1;
  }
  return x + g;
}
