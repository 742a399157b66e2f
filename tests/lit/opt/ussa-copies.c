// Conversion out of SSA form, seen in the ussa dump.  Each edge that gets
// copies for the phis of its destination is named.  Two variables swapped
// in a loop become phis that swap two registers on the back edge: one of
// them is saved in a fresh register first.  A chain a <- b, b <- c reads b
// before overwriting it.  The flags register, renamed to pseudos in SSA
// form, is register 17 again.  A copy whose source lives on (x after
// y = x) keeps two registers; one whose source dies there is coalesced
// into a copy of a register to itself.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fssa -de t.c -o t.s
// RUN: FileCheck %s --check-prefix=SSA --input-file=t.c.04.ssa
// RUN: FileCheck %s --input-file=t.c.07.ussa

// SSA-LABEL: ;; Function swap
// SSA:       (set (reg:CCGC {{[6-9][0-9]|[1-9][0-9][0-9]+}})
// CHECK-LABEL: ;; Function swap
// CHECK:       Emitting copy on edge (0,1)
// CHECK-NEXT:  Emitting copy on edge (1,1)
// CHECK-NOT:   (reg:CC{{[A-Z]*}} {{[0-9]+}})
// CHECK:       (set (reg:CCGC 17 flags)
// CHECK:       ;; Start of basic block 2,
// CHECK:       (set (reg:SI [[U:[0-9]+]])
// CHECK-NEXT:      (reg:SI [[X:[0-9]+]])) -1 (nil)
// CHECK:       (set (reg:SI [[X]])
// CHECK-NEXT:      (reg:SI [[Y:[0-9]+]])) -1 (nil)
// CHECK:       (set (reg:SI [[Y]])
// CHECK-NEXT:      (reg:SI [[U]])) -1 (nil)
// CHECK:       ;; Start of basic block 3,
int swap (int a, int b, int n)
{
  int i, t;
  for (i = 0; i < n; i++)
    {
      t = a;
      a = b;
      b = t;
    }
  return a - b;
}

// CHECK-LABEL: ;; Function chain
// CHECK:       Emitting copy on edge (1,1)
// CHECK:       ;; Start of basic block 2,
// CHECK:       (set (reg:SI [[A:[0-9]+]])
// CHECK-NEXT:      (reg:SI [[B:[0-9]+]])) -1 (nil)
// CHECK:       (set (reg:SI [[B]])
// CHECK-NEXT:      (reg:SI [[C:[0-9]+]])) -1 (nil)
// CHECK:       ;; Start of basic block 3,
int chain (int *v, int n)
{
  int a = 1, b = 2, c = 3, i;
  for (i = 0; i < n; i++)
    {
      a = b;
      b = c;
      c = v[i];
    }
  return a * 9 + b * 3 + c;
}

// CHECK-LABEL: ;; Function keep
// CHECK-NOT:   Emitting copy
// CHECK:       NOTE_INSN_FUNCTION_BEG
// CHECK:       (set (reg/v:SI [[Y:[0-9]+]])
// CHECK-NEXT:      (reg/v:SI [[X:[0-9]+]])) -1 (nil)
// CHECK:       (plus:SI (reg/v:SI [[X]])
// CHECK:       (expr_list:REG_EQUAL (mult:SI (reg/v:SI [[X]])
// CHECK:       (set (reg:SI [[R:[0-9]+]])
// CHECK-NEXT:      (reg:SI [[R]])) -1 (nil)
// CHECK:       (reg/v:SI [[Y]])) -1 (nil)
int keep (int x, int *p)
{
  int y = x;
  p[0] = x + 1;
  x = x * 3;
  p[1] = y;
  return x;
}
