// Redundancy elimination over the edges of the flow graph.  A value
// computed in one arm of an if-else and again after the join is computed
// on the other arm's edge; the later computation becomes a copy of the
// reaching register and the arm's computation is copied into it.  A load
// of a global around a store to it keeps one load: the store passes its
// value through the register.  A volatile location or one at a varying
// address is no load-motion candidate.  A computation needed across an
// abnormal edge goes to the end of the edge's source block, before its
// jump; one that may trap is not moved there at all.  A load that may
// trap moves ahead of a const call that comes before it in its block, as
// it would ahead of any insn that leaves memory alone.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -dG t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.10.gcse
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// RUN: %compiler -quiet -O2 -fno-gcse-lm -dG t.c -o t2.s
// RUN: FileCheck %s --check-prefix=NOLM --input-file=t.c.10.gcse

int g, h;
volatile int vg;
void *targets[2];

// DUMP-LABEL: ;; Function arms
// DUMP:       PRE: redundant insn [[LATER:[0-9]+]] (expression [[E:[0-9]+]]) in bb 3, reaching reg is [[R:[0-9]+]]
// DUMP-NEXT:  PRE/HOIST: edge (2,3), copy expression [[E]]
// DUMP-NEXT:  PRE: bb 1, insn {{[0-9]+}}, copy expression [[E]] in insn {{[0-9]+}} to reg [[R]]
// DUMP-EMPTY:
// DUMP-NEXT:  PRE GCSE of arms, pass 1: {{[0-9]+}} bytes needed, 1 substs, 2 insns created
// ASM-LABEL:  _arms:
// ASM-COUNT-2: movl (%{{e[a-d]x}}), %{{e[a-d]x}}
// ASM-NOT:    (%e
int arms (int *p, int c)
{
  int x;
  if (c)
    x = *p;
  else
    x = 0;
  return x + *p;
}

// DUMP-LABEL: ;; Function reload
// DUMP:       LDST list: {{$}}
// DUMP-NEXT:  Pattern (  0): (mem/f:SI (symbol_ref:SI ("g"))
// DUMP-NEXT:  {{^	 Loads : \(insn_list [0-9]+ \(insn_list [0-9]+ \(nil\)\)\)$}}
// DUMP-NEXT:  {{^	Stores : \(insn_list [0-9]+ \(nil\)\)$}}
// DUMP:       Expression hash table
// DUMP:       PRE: redundant insn {{[0-9]+}} (expression [[G:[0-9]+]]) in bb 3, reaching reg is [[RG:[0-9]+]]
// DUMP-NEXT:  PRE/HOIST: edge (1,3), copy expression [[G]]
// DUMP-NEXT:  PRE:  store updated with reaching reg (reg:SI [[RG]]):
// DUMP-NEXT:  {{^	\(insn [0-9]+ }}
// DUMP:       PRE: bb 0, insn {{[0-9]+}}, copy expression [[G]] in insn {{[0-9]+}} to reg [[RG]]
// ASM-LABEL:  _reload:
// ASM:        movl _g, %
// ASM-NOT:    movl _g, %
// ASM:        movl %{{e[a-d]x}}, _g
// ASM-NOT:    movl _g, %
// ASM-LABEL:  _vol:
// Without load motion the store kills the load: the load is computed again
// on the storing arm's edge.
// NOLM-LABEL: ;; Function reload
// NOLM-NOT:   LDST list
// NOLM:       PRE/HOIST: edge (1,3), copy expression
// NOLM-NOT:   store updated
// NOLM:       PRE GCSE of reload, pass 1: {{[0-9]+}} bytes needed, 1 substs, 2 insns created
int reload (int c, int y)
{
  int x = g, z;
  if (c)
    g = y;
  else
    h = y;
  z = g;
  return x + z;
}

// DUMP-LABEL: ;; Function vol
// DUMP-NOT:   LDST list
// DUMP-NOT:   PRE: redundant insn
// DUMP:       PRE GCSE of vol, pass 1: {{[0-9]+}} bytes needed, 0 substs, 0 insns created
int vol (int c)
{
  int x = 0;
  if (c)
    x = vg;
  vg = 1;
  return x + vg;
}

// DUMP-LABEL: ;; Function varying
// DUMP-NOT:   LDST list
// DUMP-NOT:   PRE: redundant insn
// DUMP:       PRE GCSE of varying, pass 1: {{[0-9]+}} bytes needed, 0 substs, 0 insns created
int varying (int *p, int c)
{
  int x = 0;
  if (c)
    x = *p;
  *p = 3;
  return x + *p;
}

// DUMP-LABEL: ;; Function abnormal
// DUMP:       Successors:  3 (ab) 4 (ab)
// DUMP:       PRE: redundant insn {{[0-9]+}} (expression [[A:[0-9]+]]) in bb 3, reaching reg is [[RA:[0-9]+]]
// DUMP-NEXT:  PRE/HOIST: end of bb 2, insn {{[0-9]+}}, copying expression [[A]] to reg [[RA]]
// DUMP-NEXT:  PRE/HOIST: edge (2,3), copy expression [[A]]
// DUMP-NEXT:  PRE: bb 1, insn {{[0-9]+}}, copy expression [[A]] in insn {{[0-9]+}} to reg [[RA]]
// ASM-LABEL:  _abnormal:
// ASM:        movl _g, %
// ASM:        movl _g, %
// ASM-NOT:    _g
// ASM:        jmp *_targets
// ASM-NOT:    _g
// ASM:        _trapping:
int abnormal (int c, int i)
{
  int x = 0;
  targets[0] = &&a;
  targets[1] = &&b;
  if (c)
    {
      x = g;
      goto a;
    }
  goto *targets[i];
 a:
  return x + g;
 b:
  return x;
}

// DUMP-LABEL: ;; Function trapping
// DUMP:       Successors:  3 (ab) 4 (ab)
// DUMP-NOT:   PRE: redundant insn
// DUMP-NOT:   PRE/HOIST
// DUMP:       PRE GCSE of trapping, pass 1: {{[0-9]+}} bytes needed, 0 substs, 0 insns created
int trapping (int *p, int c, int i)
{
  int x = 0;
  targets[0] = &&a;
  targets[1] = &&b;
  if (c)
    {
      x = *p;
      goto a;
    }
  goto *targets[i];
 a:
  return x + *p;
 b:
  return x;
}

int k (void) __attribute__ ((const));

// DUMP-LABEL: ;; Function after_call
// DUMP:       PRE: redundant insn {{[0-9]+}} (expression [[K:[0-9]+]]) in bb 2, reaching reg is {{[0-9]+}}
// DUMP-NEXT:  PRE/HOIST: edge (0,2), copy expression [[K]]
// DUMP:       PRE GCSE of after_call, pass 1: {{[0-9]+}} bytes needed, 1 substs, 2 insns created
int after_call (int *p, int c)
{
  int x = 0, y;
  if (c)
    x = *p;
  y = k ();
  return x + y + *p;
}

// DUMP-LABEL: ;; Function before_call
// DUMP:       PRE: redundant insn {{[0-9]+}} (expression [[C:[0-9]+]]) in bb 2, reaching reg is {{[0-9]+}}
// DUMP-NEXT:  PRE/HOIST: edge (0,2), copy expression [[C]]
// DUMP:       PRE GCSE of before_call, pass 1: {{[0-9]+}} bytes needed, 1 substs, 2 insns created
int before_call (int *p, int c)
{
  int x = 0, y;
  if (c)
    x = *p;
  y = *p;
  return x + y + k ();
}
