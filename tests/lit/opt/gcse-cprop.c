// Global constant and copy propagation.  A constant set on both paths
// into a join reaches a copy of it there, and through the copy the uses in
// later blocks: the copy's record is passed through to the constant.  A
// copy made on both paths is propagated likewise; a use counted in an
// insn's pattern and again in its REG_EQUAL note is reported twice.  The
// last run (numbered one more than the passes) finds nothing left.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -dG t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.10.gcse
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s

int g, h;

// DUMP-LABEL: ;; Function chain
// DUMP:       GCSE pass 1
// DUMP:       SET hash table (11 buckets, 2 entries)
// DUMP-NEXT:  Index 0 (hash value {{[0-9]+}})
// DUMP-NEXT:    (set (reg/v:SI [[A:[0-9]+]])
// DUMP-NEXT:    (const_int 5 [0x5]))
// DUMP-NEXT:  Index 1 (hash value {{[0-9]+}})
// DUMP-NEXT:    (set (reg/v:SI [[B:[0-9]+]])
// DUMP-NEXT:    (reg/v:SI [[A]]))
// DUMP-EMPTY:
// DUMP-NEXT:  CONST-PROP: Replacing reg [[A]] in insn {{[0-9]+}} with constant (const_int 5 [0x5])
// DUMP-NEXT:  CONST-PROP: Replacing reg [[B]] in insn {{[0-9]+}} with constant (const_int 5 [0x5])
// DUMP-NEXT:  CONST-PROP: Replacing reg [[B]] in insn {{[0-9]+}} with constant (const_int 5 [0x5])
// DUMP-EMPTY:
// DUMP-NEXT:  CPROP of chain, pass 1: {{[0-9]+}} bytes needed, 3 const props, 0 copy props
// DUMP:       CPROP of chain, pass 2: {{[0-9]+}} bytes needed, 0 const props, 0 copy props
// DUMP-EMPTY:
// DUMP-NEXT:  GCSE of chain: 7 basic blocks, 1 pass, {{[0-9]+}} bytes
// ASM-LABEL:  _chain:
// ASM:        movl $5, _g
// ASM:        addl $5, %eax
int chain (int c, int d)
{
  int a, b;
  if (c) { a = 5; g = 1; } else { a = 5; h = 2; }
  b = a;
  if (d) g = b; else h = c;
  return b + d;
}

// DUMP-LABEL: ;; Function copy
// DUMP:       SET hash table (11 buckets, 1 entries)
// DUMP-NEXT:  Index 0 (hash value {{[0-9]+}})
// DUMP-NEXT:    (set (reg/v:SI [[Y:[0-9]+]])
// DUMP-NEXT:    (reg/v:SI [[X:[0-9]+]]))
// DUMP-EMPTY:
// DUMP-NEXT:  COPY-PROP: Replacing reg [[Y]] in insn [[I1:[0-9]+]] with reg [[X]]
// DUMP-NEXT:  COPY-PROP: Replacing reg [[Y]] in insn [[I1]] with reg [[X]]
// DUMP-NEXT:  COPY-PROP: Replacing reg [[Y]] in insn [[I2:[0-9]+]] with reg [[X]]
// DUMP-NEXT:  COPY-PROP: Replacing reg [[Y]] in insn [[I2]] with reg [[X]]
// DUMP-NEXT:  COPY-PROP: Replacing reg [[Y]] in insn {{[0-9]+}} with reg [[X]]
// DUMP-EMPTY:
// DUMP-NEXT:  CPROP of copy, pass 1: {{[0-9]+}} bytes needed, 0 const props, 5 copy props
// DUMP:       CPROP of copy, pass 2: {{[0-9]+}} bytes needed, 0 const props, 0 copy props
// DUMP:       (insn [[I1]] {{.*}}
// DUMP-NEXT:    (set (reg:SI {{[0-9]+}})
// DUMP-NEXT:      (ashift:SI (reg/v:SI [[X]])
int copy (int x, int c, int d)
{
  int y;
  if (c) { y = x; g = 1; } else { y = x; h = 2; }
  if (d) g = y * 7;
  return y + d;
}
