// The global CSE dump: a function that calls setjmp is left before any
// text, one of a single block after the flow graph; others get one
// section per pass and a summary.  With no pass allowed the summary
// counts none; a function too large for the bit vectors (by the memory
// parameter, or by more than 1000 blocks of 20 edges each on average) is
// refused, with a warning under -Wdisabled-optimization.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O2 -dG t.c -o t.s
// RUN: FileCheck %s --check-prefix=DRV --input-file=t.c.10.gcse
// DRV:      ;; Function with_setjmp
// DRV-NOT:  basic blocks
// DRV:      ;; Function one_block
// DRV:      1 basic blocks,
// DRV-NOT:  GCSE
// DRV:      ;; Function branches
// DRV:      basic blocks,
// DRV:      GCSE pass 1
// DRV-EMPTY:
// DRV-NOT:  GCSE pass 2
// DRV:      GCSE of branches: {{[0-9]+}} basic blocks, 1 pass, {{[1-9][0-9]*}} bytes
// DRV-EMPTY:
//
// RUN: %compiler -quiet -O2 -dG --param max-gcse-passes=0 t.c -o t0.s
// RUN: FileCheck %s --check-prefix=NONE --input-file=t.c.10.gcse
// NONE:     ;; Function branches
// NONE-NOT: GCSE pass
// NONE:     CPROP of branches, pass 1: {{[0-9]+}} bytes needed,
// NONE:     GCSE of branches: {{[0-9]+}} basic blocks, 0 pass, 0 bytes
//
// RUN: %compiler -quiet -O2 -dG -Wdisabled-optimization --param max-gcse-memory=1 t.c -o t1.s 2>&1 \
// RUN:   | FileCheck %s --check-prefix=MEM
// MEM:      warning: GCSE disabled: {{[0-9]+}} basic blocks and {{[0-9]+}} registers
// RUN: FileCheck %s --check-prefix=MEMDUMP --input-file=t.c.10.gcse
// MEMDUMP:     ;; Function branches
// MEMDUMP-NOT: GCSE
// RUN: %compiler -quiet -O2 --param max-gcse-memory=1 t.c -o t2.s 2>&1 | count 0
//
// RUN: python3 gen.py > big.c
// RUN: %compiler -quiet -O2 -dG -Wdisabled-optimization big.c -o big.s 2>&1 | FileCheck %s --check-prefix=BIG
// BIG:      warning: GCSE disabled: {{[0-9]+}} > 1000 basic blocks and {{[0-9]+}} >= 20 edges/basic block
// RUN: FileCheck %s --check-prefix=BIGDUMP --input-file=big.c.10.gcse
// BIGDUMP:     ;; Function big
// BIGDUMP-NOT: GCSE

//--- t.c
int setjmp(int *);
int buf[16];
int g;

int with_setjmp(int a) {
  if (setjmp(buf))
    return a + 1;
  return a * g;
}

int one_block(int a, int b) { return a * b + g; }

int branches(int a, int b, int *p) {
  int x;
  if (a > 0)
    x = *p + b;
  else
    x = *p - b;
  g = x;
  return x + *p;
}

//--- gen.py
# 1001 labels whose addresses are taken; every 25th block jumps through
# the table, so each of those has an edge to every label.
n = 1001
print('int big(int x) {')
print('  static void *tab[] = {' + ','.join('&&L%d' % i for i in range(n)) + '};')
print('  goto *tab[x & 511];')
for i in range(n):
    if i % 25 == 0:
        print('L%d: x = x * 3 + %d; goto *tab[x & 511];' % (i, i))
    else:
        print('L%d: x += %d; if (x > 100000) return x;' % (i, i))
print('  return x;')
print('}')
