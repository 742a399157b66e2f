// The end of a loop's exit test knows what the test's own register holds;
// CSE carries it into the loop's start: the loop's top, which reads the
// same memory before anything in the loop may change it, reads that
// register, and the copy of the test before the loop sets the register
// too.  A store at the loop's top keeps the read there.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O1 -ds t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.08.cse
// CHECK-LABEL: ;; Function carried
// CHECK:       (insn [[LOAD:[0-9]+]] {{[0-9]+}} {{[0-9]+}} (set (reg:SI [[BEFORE:[0-9]+]])
// CHECK-NEXT:  (sign_extend:SI (mem/f:QI (symbol_ref:SI ("level"))
// CHECK:       (insn {{[0-9]+}} [[LOAD]] {{[0-9]+}} (set (reg/s:SI [[TEST:[0-9]+]])
// CHECK-NEXT:  (reg:SI [[BEFORE]]))
// CHECK:       NOTE_INSN_LOOP_BEG
// CHECK-NOT:   (mem
// CHECK:       (set (reg:SI {{[0-9]+}})
// CHECK-NEXT:  (reg/s:SI [[TEST]]))
// CHECK:       NOTE_INSN_LOOP_CONT
// CHECK:       (set (reg/s:SI [[TEST]])
// CHECK-NEXT:  (sign_extend:SI (mem/f:QI (symbol_ref:SI ("level"))
// CHECK:       NOTE_INSN_LOOP_END
// CHECK-LABEL: ;; Function kept
// CHECK:       NOTE_INSN_LOOP_BEG
// CHECK-NOT:   (reg/s
// CHECK:       (sign_extend:SI (mem/f:QI (symbol_ref:SI ("level"))
// CHECK:       NOTE_INSN_LOOP_CONT

signed char level;

int carried (int n, signed char *q)
{
  int s = 0;
  while (level < n)
    {
      s += level;
      *q = 0;
      n--;
    }
  return s;
}

int kept (int n, signed char *q)
{
  int s = 0;
  while (level < n)
    {
      *q = 0;
      s += level;
      n--;
    }
  return s;
}
