// A global that a loop reads and writes is kept in a register: loaded once
// before the loop, stored once after a new label that follows the loop, to
// which the loop's jumps to the old exit label now go, and not touched
// between the loop's head and its back branch.  A loop that also jumps to
// a second label outside keeps its memory; known constants at loop entry
// initialise the register; -ffloat-store keeps float variables in memory.
// Global CSE is off, since it would already keep the counter in a register.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fno-gcse -dL t.c -o t.s
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.11.loop
// RUN: %compiler -quiet -O2 -fno-gcse -ffloat-store -dL t.c -o t2.s
// RUN: FileCheck %s --check-prefix=FLOAT --input-file=t.c.11.loop

// ASM-LABEL: _count:
// ASM:       movl _counter, %[[R:e[a-d]x]]
// ASM-NEXT:  .p2align
// ASM-NEXT:  [[HEAD:L[0-9]+]]:
// ASM-NOT:   _counter
// ASM:       j{{[a-z]+}} [[HEAD]]
// ASM-NEXT:  movl %[[R]], _counter
// ASM-NOT:   _counter
// ASM:       ret
// DUMP-LABEL: ;; Function count
// DUMP:       Hoisted regno {{[0-9]+}} r/w from (mem/f:SI (symbol_ref:SI ("counter"))
int counter;
void count (int n)
{
  int i;
  for (i = 0; i < n; i++)
    counter++;
}

// The break jumps to the store after the loop, not past it.
// ASM-LABEL: _count_until:
// ASM:       movl _counter, %[[R2:e[a-d]x]]
// ASM:       [[HEAD2:L[0-9]+]]:
// ASM-NOT:   _counter
// ASM:       je [[NEW:L[0-9]+]]
// ASM-NOT:   _counter
// ASM:       j{{[a-z]+}} [[HEAD2]]
// ASM-NEXT:  [[NEW]]:
// ASM-NEXT:  movl %[[R2]], _counter
// ASM-NEXT:  L{{[0-9]+}}:
int count_until (int n, int stop)
{
  int i;
  for (i = 0; i < n; i++)
    {
      if (counter == stop)
        break;
      counter++;
    }
  return i;
}

// Known to hold 7 when the loop starts: no load.
// ASM-LABEL: _from_constant:
// ASM:       movl $7, _counter
// ASM-NOT:   movl _counter,
// ASM:       movl $7, %[[R3:e[a-d]x]]
// ASM-NEXT:  .p2align
// ASM-NEXT:  [[HEAD3:L[0-9]+]]:
// ASM-NOT:   _counter
// ASM:       j{{[a-z]+}} [[HEAD3]]
// ASM-NEXT:  movl %[[R3]], _counter
int from_constant (int n)
{
  int i;
  counter = 7;
  for (i = 0; i < n; i++)
    counter = counter * 3 + 1;
  return counter;
}

// The early return leaves for a second label outside the loop: other is
// stored in every iteration (the return value's move, hoisted above the
// test, may keep the increment from being done in memory).
// DUMP-LABEL: ;; Function find
// DUMP-NOT:   Hoisted
// DUMP-LABEL: ;; Function accumulate
// ASM-LABEL: _find:
// ASM:       [[HEAD4:L[0-9]+]]:
// ASM:       {{incl _other|movl %e[a-d]x, _other}}
// ASM:       j{{[a-z]+}} [[HEAD4]]
int other;
int find (int *t, int n)
{
  int i;
  for (i = 0; i < n; i++)
    {
      if (t[i] == 5)
        return i;
      other++;
    }
  return -1;
}

// DUMP:       Hoisted regno {{[0-9]+}} r/w from (mem/f:SF (symbol_ref:SI ("total"))
// FLOAT-LABEL: ;; Function accumulate
// FLOAT-NOT:   Hoisted regno {{[0-9]+}} r/w
// FLOAT:       Hoisted regno {{[0-9]+}} r/o from (mem/u:SF
// FLOAT-NOT:   Hoisted regno {{[0-9]+}} r/w
float total;
void accumulate (int n)
{
  int i;
  for (i = 0; i < n; i++)
    total += 1.0f;
}
