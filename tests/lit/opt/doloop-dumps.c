// Decrement-and-branch loops on a processor that has the loop instruction
// (-mcpu=k6).  A known count of 2 is too few; 3 in an innermost loop is
// loaded into the count register unchanged (the branch tests against 1,
// so no decrement); a call or an NE test stepping by 2 refuses the loop;
// a loop holding another loop is declined by the target.  An unknown
// count with step 4 is (diff >> 2) + 1 when diff & 3 is not 0; an LTU
// loop stepping by 2 may never end, which is noted and not held against
// it; a do-while loop gets the count 1 when its test fails on entry.
// Other processors never convert.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -mcpu=k6 -fno-rerun-loop-opt -dL t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// RUN: %compiler -quiet -O2 -fno-rerun-loop-opt -dL t.c -o other.s
// RUN: FileCheck %s --check-prefix=OTHER --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=OTHERASM --input-file=other.s
// RUN: %compiler -quiet -O2 -mcpu=pentiumpro -dL t.c -o other.s
// RUN: FileCheck %s --check-prefix=OTHER --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=OTHERASM --input-file=other.s
// RUN: %compiler -quiet -O2 -mcpu=k6 -fno-branch-count-reg -dL t.c -o other.s
// RUN: FileCheck %s --check-prefix=OTHER --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=OTHERASM --input-file=other.s
// OTHER:        ;; Function two
// OTHER-NOT:    Doloop:
// OTHERASM:     _two:
// OTHERASM-NOT: {{[[:space:]]}}loop{{[[:space:]]}}

int a[100];
void f (int);

// CHECK-LABEL: ;; Function two
// CHECK:       Doloop: Processing loop 0, enclosed levels 1.
// CHECK-NEXT:  Preconditioning: Success, number of iterations known, 2.
// CHECK-NEXT:  Doloop: Too few iterations (2) to be profitable.
// ASM-LABEL:   _two:
// ASM-NOT:     loop
// ASM:         jle
int two (void)
{
  int i, s = 0;
  for (i = 0; i < 2; i++)
    s += a[i * 3];
  return s;
}

// CHECK-LABEL: ;; Function three
// CHECK:       Preconditioning: Success, number of iterations known, 3.
// CHECK-NEXT:  Doloop: Inserting doloop pattern (3 iterations).
// ASM-LABEL:   _three:
// ASM:         movl $3, %ecx
// ASM:         [[TOP:L[0-9]+]]:
// ASM:         loop [[TOP]]
// ASM-NEXT:    leave
int three (void)
{
  int i, s = 0;
  for (i = 0; i < 3; i++)
    s += a[i * 5];
  return s;
}

// CHECK-LABEL: ;; Function calls
// CHECK:       Doloop: Processing loop 0, enclosed levels 1.
// CHECK-NEXT:  Doloop: Function call in loop.
void calls (int n)
{
  int i;
  for (i = 0; i < n; i++)
    f (i);
}

// CHECK-LABEL: ;; Function ne_by_two
// CHECK:       Doloop: NE loop with non-unity increment.
int ne_by_two (int n)
{
  int i, s = 0;
  for (i = 0; i != n; i += 2)
    s += a[i];
  return s;
}

// CHECK-LABEL: ;; Function outer
// CHECK:       Doloop: Processing loop 1, enclosed levels 1.
// CHECK-NEXT:  Doloop: NE loop with non-unity increment.
// CHECK:       Doloop: Processing loop 0, enclosed levels 2.
// CHECK-NEXT:  Preconditioning: Successful.
// CHECK-NEXT:  Doloop: Target unwilling to use doloop pattern!
// ASM-LABEL:   _outer:
// ASM-NOT:     loop
// ASM:         ret
void outer (int n)
{
  int i, j;
  for (j = 0; j < n; j++)
    for (i = 0; i != j; i += 3)
      a[i] += j;
}

// CHECK-LABEL: ;; Function by_four
// CHECK:       Preconditioning: Successful.
// CHECK-NEXT:  Doloop: Inserting doloop pattern (runtime iterations).
// ASM-LABEL:   _by_four:
// ASM:         movl [[N:%e[a-z]+]], %ecx
// ASM:         shrl $2, %ecx
// ASM-NEXT:    andl $3, [[N]]
// ASM-NEXT:    je [[TOP:L[0-9]+]]
// ASM-NEXT:    incl %ecx
// ASM:         [[TOP]]:
// ASM:         loop [[TOP]]
int by_four (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i += 4)
    s += a[i];
  return s;
}

// CHECK-LABEL: ;; Function ltu_by_two
// CHECK:       Doloop: Possible infinite iteration case ignored.
// CHECK-NEXT:  Preconditioning: Successful.
// CHECK-NEXT:  Doloop: Inserting doloop pattern (runtime iterations).
unsigned ltu_by_two (unsigned n)
{
  unsigned u, s = 0;
  for (u = 0; u < n; u += 2)
    s += a[u];
  return s;
}

// CHECK-LABEL: ;; Function do_while
// CHECK:       Doloop: Do-while loop.
// CHECK-NEXT:  Doloop: Inserting doloop pattern (runtime iterations).
// ASM-LABEL:   _do_while:
// ASM:         subl {{%e[a-z]+}}, %ecx
// ASM:         jl [[TOP:L[0-9]+]]
// ASM-NEXT:    movl $1, %ecx
// ASM:         [[TOP]]:
// ASM:         loop [[TOP]]
int do_while (int i, int n)
{
  int s = 0;
  do
    s += a[i++];
  while (i < n);
  return s;
}

// A body that shifts by a variable count needs %cl itself: the counter
// lives elsewhere and the branch becomes a decrement and a jump.
// CHECK-LABEL: ;; Function shifts
// CHECK:       Doloop: Inserting doloop pattern (runtime iterations).
// ASM-LABEL:   _shifts:
// ASM:         [[TOP:L[0-9]+]]:
// ASM:         sall %cl,
// ASM:         decl [[COUNTER:%e[abdsi][xi]]]
// ASM-NEXT:    jne [[TOP]]
unsigned shifts (unsigned x, int n)
{
  unsigned s = 0;
  int i;
  for (i = 0; i < n; i++)
    s += x << (i & 31);
  return s;
}
