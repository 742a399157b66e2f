// Dead-code elimination on SSA form: a chain of arithmetic that feeds
// nothing goes; stores, calls and asm stay with what they read.  A branch
// over dead code becomes a jump to the join; a branch guarding a store
// stays.  A loop that computes nothing goes when it is known to end (a
// counter stepping by one towards an invariant bound); otherwise it keeps
// its test and its counter (it might never end), and an endless loop
// keeps its jump.  A volatile load stays though its value is dead.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fssa -fssa-dce -dX t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.06.ssadce
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s

int g, h;
extern int f (int);

// DUMP-LABEL: ;; Function chain
// DUMP-NOT:   ashift
// DUMP-NOT:   mult
// DUMP:       (set (mem/f:SI (symbol_ref:SI ("g"))
// DUMP-LABEL: ;; Function effects
int chain (int a, int b)
{
  int x = a * 3 + b;
  int y = x << 2;
  g = a;
  return b;
}

// The call's result is dead, but the call, the asm and the store stay.
// DUMP-NOT:   ;; Function
// DUMP:       (call_insn
// DUMP:       (asm_input
// DUMP:       (set (mem/f:SI (symbol_ref:SI ("h"))
// ASM-LABEL:  _effects:
// ASM:        call _f
// ASM:        /APP
// ASM:        movl {{.*}}, _h
int effects (int a)
{
  int r = f (a + 1) * 5;
  __asm__ ("nop");
  h = a;
  return 0;
}

// DUMP-LABEL: ;; Function dead_arm
// DUMP-NOT:   if_then_else
// DUMP-NOT:   mult
// DUMP:       (jump_insn {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} (set (pc)
// DUMP-NEXT:  (label_ref [[JOIN:[0-9]+]]))
// DUMP-NEXT:  (nil))
// DUMP-NEXT:  ;; End of basic block
// DUMP:       (barrier
// DUMP:       (code_label [[JOIN]] {{.*}}[1 uses])
// DUMP-NOT:   if_then_else
// DUMP-LABEL: ;; Function live_arm
// ASM-LABEL:  _dead_arm:
// ASM-NOT:    imull
// ASM-NOT:    cmpl
// ASM:        ret
int dead_arm (int a, int b)
{
  int x = 0;
  if (a > 5)
    x = b * 7;
  g = b;
  return a;
}

// DUMP:       if_then_else
// DUMP-LABEL: ;; Function spin
int live_arm (int a, int b)
{
  if (a > 5)
    g = b;
  return a;
}

// The loop computes nothing, but may never end (n odd): its test stays.
// DUMP:       (plus:SI
// DUMP:       if_then_else (ne
// DUMP-LABEL: ;; Function volatile_read
// ASM-LABEL:  _spin:
// ASM:        addl $2,
// ASM:        jne
void spin (int n)
{
  int i = 0;
  while (i != n)
    i += 2;
}

// DUMP:       (mem/v
// DUMP-LABEL: ;; Function forever
// ASM-LABEL:  _volatile_read:
// ASM:        movl _v, %e{{[a-d]}}x
volatile int v;
int volatile_read (int a)
{
  int dead = v * 3;
  return a;
}

// DUMP:       (code_label [[TOP:[0-9]+]]
// DUMP:       (jump_insn {{.*}} (set (pc)
// DUMP-NEXT:  (label_ref [[TOP]]))
// DUMP-NOT:   if_then_else
// ASM-LABEL:  _forever:
// ASM:        [[L:L[0-9]+]]:
// ASM-NEXT:   jmp [[L]]
void forever (int n)
{
  int k = n * 3;
  for (;;)
    k++;
}

// Loops known to end go whole, with what they compute: counting up to a
// bound, down to zero, an inner loop with its outer one.
// DUMP-LABEL: ;; Function count_up
// DUMP-NOT:   if_then_else
// DUMP-NOT:   (plus:SI
// DUMP-LABEL: ;; Function count_down
// DUMP-NOT:   if_then_else
// DUMP-LABEL: ;; Function count_nested
// DUMP-NOT:   if_then_else
// DUMP-LABEL: ;; Function at_most
// ASM-LABEL:  _count_up:
// ASM-NEXT:   pushl %ebp
// ASM-NEXT:   movl %esp, %ebp
// ASM-NEXT:   movl 8(%ebp), %eax
// ASM-NEXT:   popl %ebp
// ASM-NEXT:   ret
int count_up (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += i * 3;
  return n;
}

// The sum that is returned clobbers the flags, which reads none of the
// comparisons made before it.
unsigned count_down (unsigned n)
{
  unsigned k = n;
  while (k != 0)
    k--;
  return n + 1;
}

void count_nested (int n, int m)
{
  int i, j;
  for (i = 0; i < n; i++)
    for (j = m; j > 0; j--)
      ;
}

// Loops not known to end keep their tests: a bound the counter may never
// pass (i <= n), a counter stepping the wrong way, a test of something
// else than a counter; an inner loop that may not end keeps its outer
// loop.
// DUMP:       if_then_else
// DUMP-LABEL: ;; Function wrong_way
// DUMP:       if_then_else
// DUMP-LABEL: ;; Function wait_flag
// DUMP:       if_then_else
// DUMP-LABEL: ;; Function outer_of_unknown
// DUMP:       if_then_else
// DUMP:       if_then_else
void at_most (int n)
{
  int i;
  for (i = 0; i <= n; i++)
    ;
}

void wrong_way (int n)
{
  int i;
  for (i = 0; i > n; i++)
    ;
}

void wait_flag (int x)
{
  for (;;)
    if (x)
      break;
}

void outer_of_unknown (int n, int m)
{
  int i, j;
  for (i = 0; i < n; i++)
    for (j = 0; j <= m; j++)
      ;
}
