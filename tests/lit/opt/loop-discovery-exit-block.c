// A block that leaves a loop by a jump from under a conditional jump (the
// rarely taken `break') moves out of the loop body, after a barrier of the
// loop around it (here the function's, after the `else' arm's jump): the
// conditional jump is inverted to reach the block at its new label, and
// the body runs straight on.  Without such a barrier nothing moves.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fno-rerun-loop-opt -dL t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.11.loop
// CHECK-LABEL: ;; Function moved
// CHECK:       (barrier {{[0-9]+}} {{[0-9]+}} [[BLOCK:[0-9]+]])
// CHECK:       (code_label [[BLOCK]]
// CHECK:       (mem/f:SI (symbol_ref:SI ("hits"))
// CHECK:       (jump_insn {{[0-9]+}} {{[0-9]+}} [[BARRIER:[0-9]+]]
// CHECK-NEXT:  (label_ref [[EXIT:[0-9]+]])
// CHECK:       (barrier [[BARRIER]]
// CHECK:       NOTE_INSN_LOOP_BEG
// CHECK-NOT:   symbol_ref:SI ("hits")
// CHECK:       (label_ref/s [[BLOCK]])
// CHECK-NOT:   symbol_ref:SI ("hits")
// CHECK:       NOTE_INSN_LOOP_END
// CHECK:       (code_label [[EXIT]]
// CHECK-LABEL: ;; Function kept
// CHECK:       NOTE_INSN_LOOP_BEG
// CHECK:       (mem/f:SI (symbol_ref:SI ("hits"))
// CHECK:       NOTE_INSN_LOOP_END
int hits;

int moved (int n, int *a, int k)
{
  int i, s;
  if (k)
    s = 3;
  else
    s = a[1];
  for (i = 0; i < n; i++)
    {
      if (a[i] == 77)
        {
          hits++;
          break;
        }
      s += a[i];
    }
  return s;
}

int kept (int n, int *a)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    {
      if (a[i] == 77)
        {
          hits++;
          break;
        }
      s += a[i];
    }
  return s;
}
