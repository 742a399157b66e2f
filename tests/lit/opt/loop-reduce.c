// Strength reduction in the loop dump and the output: a product of the
// counter becomes a register stepped by additions, so no multiplication is
// left in the loop; a giv that gains nothing is left alone; a counter that
// only counts is turned around to run down to zero with a REG_NONNEG note,
// and its value after the loop is stored at the exit; a biv whose value
// after the loop is unknown stays; a sum stepped by an invariant becomes
// its final value after the loop; a loop of nothing but its counter and a
// product of it is turned around too; a counter counting down after a test
// for a negative start is noted non-negative.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 -dL t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s

// DUMP-LABEL: ;; Function stride
// DUMP:       giv of insn {{[0-9]+}} not worth while, {{-?[0-9]+}} vs {{[0-9]+}}.
// DUMP:       giv at {{[0-9]+}} reduced to (reg {{[0-9]+}})
// DUMP:       Can reverse loop
// DUMP-NEXT:  Reversed loop and added reg_nonneg
// DUMP:       Reg {{[0-9]+}}: biv eliminated
// ASM-LABEL:  _stride:
// ASM-NOT:    imul
// ASM:        ret

// DUMP-LABEL: ;; Function counted
// DUMP:       Can reverse loop
// DUMP-NEXT:  Reversed loop and added reg_nonneg
// DUMP:       REG_NONNEG
// ASM-LABEL:  _counted:
// ASM:        movl $99, %e[[I:[a-z]+]]
// ASM-NEXT:   .p2align
// ASM-NEXT:   [[TOP:L[0-9]+]]:
// ASM-NEXT:   decl %e[[I]]
// ASM-NEXT:   jns [[TOP]]
// ASM:        movl $100, _last
// ASM:        ret

// DUMP-LABEL: ;; Function upto
// DUMP:       Cannot eliminate biv [[BIV:[0-9]+]].
// DUMP-NEXT:  First use: insn {{[0-9]+}}, last use: insn {{[0-9]+}}.
// DUMP-NOT:   Reg [[BIV]]: biv eliminated
// DUMP-NOT:   Reversed loop
// DUMP-LABEL: ;; Function products

// A loop that holds nothing but its counter and a product of it is turned
// around although the counter is read; the product's value after the loop
// is that of the last original pass (27 * k), set after the loop.
// DUMP:       Can reverse loop
// DUMP-NEXT:  Reversed loop and added reg_nonneg
// ASM-LABEL:  _products:
// ASM:        movl $27, %e[[J:[a-z]+]]
// ASM:        [[LOOP:L[0-9]+]]:
// ASM:        subl $3, %e[[J]]
// ASM-NEXT:   jns [[LOOP]]
// ASM:        imull $27,

// A counter counting down by one after a test that skips the loop when it
// is negative gets a REG_NONNEG note on the loop's jump.
// DUMP-LABEL: ;; Function down
// DUMP:       (jump_insn
// DUMP:       REG_NONNEG
// DUMP-LABEL: ;; Function

int a[300];
int last;

int stride (void)
{
  int i, s = 0;
  for (i = 0; i < 100; i++)
    s += a[i * 3];
  return s;
}

int counted (int k)
{
  int i, s = 0;
  for (i = 0; i < 100; i++)
    s += k;
  last = i;
  return s;
}

int upto (int n)
{
  int i;
  for (i = 0; i < n; i++)
    a[i] = i;
  return i;
}

int products (int k)
{
  int i, x = 0;
  for (i = 0; i < 30; i += 3)
    x = i * k;
  return x;
}

int down (int n)
{
  int s = 0;
  if (n >= 0)
    do
      s += a[n];
    while (--n >= 0);
  return s;
}

int after (void)
{
  return 0;
}
