// Loop discovery writes why it rejects a loop into the loop dump: a
// setjmp call rejects its loop and every enclosing loop (innermost first,
// one text each), a goto into the middle of a loop rejects that loop, and
// a computed jump rejects its loop and the loops around it.  A function
// without loops writes no loop text, and loops that nothing rejects are
// not mentioned.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fno-rerun-loop-opt -dL -isystem %S/../../include t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.11.loop --implicit-check-not="Loop at"
// CHECK-LABEL: ;; Function nest
// CHECK:       Loop at [[INNER:[0-9]+]] ignored due to setjmp.
// CHECK:       Loop at [[MIDDLE:[0-9]+]] ignored due to setjmp.
// CHECK:       Loop at [[OUTER:[0-9]+]] ignored due to setjmp.
// CHECK:       (note [[OUTER]] {{.*}} NOTE_INSN_LOOP_BEG)
// CHECK:       (note [[MIDDLE]] {{.*}} NOTE_INSN_LOOP_BEG)
// CHECK:       (note [[INNER]] {{.*}} NOTE_INSN_LOOP_BEG)
// CHECK-LABEL: ;; Function entered
// CHECK:       Loop at [[ENTERED:[0-9]+]] ignored due to multiple entry points.
// CHECK:       (note [[ENTERED]] {{.*}} NOTE_INSN_LOOP_BEG)
// CHECK-LABEL: ;; Function computed
// CHECK:       Loop at [[CINNER:[0-9]+]] ignored due to unknown exit jump.
// CHECK:       Loop at [[COUTER:[0-9]+]] ignored due to unknown exit jump.
// CHECK:       (note [[COUTER]] {{.*}} NOTE_INSN_LOOP_BEG)
// CHECK:       (note [[CINNER]] {{.*}} NOTE_INSN_LOOP_BEG)
// CHECK-LABEL: ;; Function accepted
// CHECK:       NOTE_INSN_LOOP_BEG
// CHECK-LABEL: ;; Function no_loops
// CHECK-NOT:   NOTE_INSN_LOOP_BEG
#include <setjmp.h>

extern jmp_buf env;
int h (int);

int nest (int n)
{
  int i, j, s = 0;
  for (i = 0; i < n; i++)
    for (j = 0; j < n; j++)
      for (;;)
        {
          if (_setjmp (env))
            break;
          s += h (j);
          if (s > 100)
            break;
        }
  return s;
}

int entered (int n, int k)
{
  int i = 0, s = 0;
  if (k)
    goto inside;
  for (i = 0; i < n; i++)
    {
      s += h (i);
    inside:
      s ^= i;
    }
  return s;
}

int computed (int n, void **targets)
{
  int i, j, s = 0;
  for (j = 0; j < n; j++)
    for (i = 0; i < n; i++)
      {
        s += h (i);
        if (s == 5)
          goto *targets[i];
      }
  return s;
}

int accepted (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += h (i);
  return s;
}

int no_loops (int a) { return a * 3; }
