// At -Os global CSE replaces a load that is available at its block's start
// by the register of the one computation that reaches it.  A load before a
// loop serves its repeat in the body: through a fresh copy when the
// register also takes other values, directly when it is set once; a load
// already turned into a copy lends its source to the next loop.  A load
// computed in two predecessors of a join and again at the join is left
// alone, and so is one whose location a block on the way may store.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -Os -dG t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.10.gcse
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s

// DUMP-LABEL: ;; Function loop_copy
// DUMP:       reaching def computation: {{[1-9][0-9]*}} passes
// DUMP:       GCSE: Creating insn [[COPY:[0-9]+]] to copy value of reg [[S:[0-9]+]], computed in insn [[C:[0-9]+]],
// DUMP-NEXT:        into newly allocated reg [[NEW:[0-9]+]]
// DUMP-NEXT:  GCSE: Replacing the source in insn {{[0-9]+}} with reg [[NEW]] set in insn [[C]]
// DUMP:       GCSE of loop_copy, pass 1: {{[0-9]+}} bytes needed, 1 substs,1 insns created
// ASM-LABEL:  _loop_copy:
// ASM:        movl 8(%e{{[a-d]}}x), %[[R:e[a-d]x]]
// ASM:        [[HEAD:L[0-9]+]]:
// ASM-NOT:    8(%
// ASM:        j{{[a-z]+}} [[HEAD]]
int loop_copy (int n, int *p)
{
  int s = p[2], i;
  for (i = 0; i < n; i++)
    s += p[2];
  return s;
}

// DUMP-LABEL: ;; Function loops_chained
// DUMP:       GCSE: Replacing the source in insn [[FIRST:[0-9]+]] with reg [[A:[0-9]+]] set in insn {{[0-9]+}}
// DUMP-NEXT:  GCSE: Replacing the source in insn {{[0-9]+}} with reg [[A]] from insn [[FIRST]]
// DUMP:       GCSE of loops_chained, pass 1: {{[0-9]+}} bytes needed, 2 substs,0 insns created
// ASM-LABEL:  _loops_chained:
// ASM-COUNT-1: 12(%e{{[a-d]}}x)
// ASM-NOT:    12(%
// ASM:        ret
int loops_chained (int *p, int n, int m)
{
  int a = p[3], s = 0;
  do
    s += p[3];
  while (--n);
  do
    s += p[3];
  while (--m);
  return s + a;
}

// DUMP-LABEL: ;; Function join_two
// DUMP-NOT:   GCSE: Replacing
// DUMP:       GCSE of join_two, pass 1: {{[0-9]+}} bytes needed, 0 substs,0 insns created
int join_two (int c, int *p)
{
  int a, b;
  if (c)
    a = p[1] + 1;
  else
    a = p[1] + 2;
  b = p[1];
  return a * 10 + b;
}

// DUMP-LABEL: ;; Function stored_in_loop
// DUMP-NOT:   GCSE: Replacing
// DUMP:       GCSE of stored_in_loop, pass 1: {{[0-9]+}} bytes needed, 0 substs,0 insns created
int stored_in_loop (int *p, int *q, int n)
{
  int s = p[3];
  do
    {
      s += p[3];
      *q = s;
    }
  while (--n);
  return s;
}
