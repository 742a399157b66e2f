// The iteration count of a counting loop: a known count predicts the
// loop's closing jump as taken count - 1 times in count (by three from 0
// below 10: 4 iterations, 7500 of 10000; by two below 50: 25, 9600), and
// gives the value a counter read after the loop has there (the return of
// 50 needs no counting).  A bound or step held in a register that varies
// is reported, and a step that misses an inequality bound gives no count.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fno-rerun-loop-opt -dL t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// CHECK-LABEL: ;; Function by_three
// CHECK-NOT:   Loop iterations:
// CHECK:       NOTE_INSN_LOOP_BEG
// CHECK:       (expr_list:REG_BR_PRED (concat (const_int 5 [0x5])
// CHECK-NEXT:  (const_int 7500 [0x1d4c]))
// CHECK-NOT:   insn
// CHECK:       NOTE_INSN_LOOP_END
// CHECK-LABEL: ;; Function to_n
// CHECK:       Loop iterations: Final value not constant (reg {{[0-9]+}}).
// CHECK-LABEL: ;; Function step_n
// CHECK:       Loop iterations: Increment value not constant (reg {{[0-9]+}}).
// CHECK-LABEL: ;; Function missed
// CHECK-NOT:   Loop iterations:
// CHECK-NOT:   REG_BR_PRED (concat (const_int 5 [0x5])
// CHECK:       NOTE_INSN_LOOP_END
// CHECK-LABEL: ;; Function read_after
// CHECK:       Final biv value for {{[0-9]+}}, calculated.
// CHECK:       (expr_list:REG_BR_PRED (concat (const_int 5 [0x5])
// CHECK-NEXT:  (const_int 9600 [0x2580]))
// ASM-LABEL:   _read_after:
// ASM:         jle
// ASM-NEXT:    movl	$50, %eax

int a[100];

int by_three (void)
{
  int i, s = 0;
  for (i = 0; i < 10; i += 3)
    s += a[i];
  return s;
}

int to_n (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += a[i];
  return s;
}

int step_n (int n)
{
  int i, s = 0;
  for (i = 0; i < 90; i += n)
    s += a[i];
  return s;
}

int missed (void)
{
  int i, s = 0;
  for (i = 10; i != 0; i -= 3)
    s += i;
  return s;
}

int read_after (void)
{
  int i, s = 0;
  for (i = 0; i < 50; i += 2)
    a[i] = s++;
  return i;
}
