// When optimising, a value reloaded into a register for one insn is taken
// from that register by the next insn that needs it, while nothing has
// changed the register: no label, no store into it and no call that may
// change it.  A call changes ecx, so the third use of k loads ecx again;
// ebx survives calls, so its third use still takes ebx.  Without
// optimisation every use is loaded.  The label in front of the first use
// (reached after a call) and the calls themselves leave other values in
// ecx and edx, so a register wrongly believed to hold k shows in the run.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 t.c && FileCheck %s --check-prefix=OPT < t.s
// RUN: %run t.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: %compiler -quiet -O1 t.c && FileCheck %s --check-prefix=OPT < t.s
// RUN: %run t.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: %compiler -quiet -O0 t.c && FileCheck %s --check-prefix=O0 < t.s
// RUN: %run t.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: %compiler -quiet -O2 -fomit-frame-pointer t.c && %run t.s | FileCheck %s --check-prefix=OUT --match-full-lines

// OUT-NOT: -1
// OUT: 21 21 21 35 35 35

// OPT-LABEL: _in_ecx:
// OPT: # c1 %ecx
// OPT-NEXT: movl %ecx, _seen
// OPT-NEXT: # c2 %ecx
// OPT: call _g
// OPT-NEXT: movl {{.*}}, %ecx
// OPT-NEXT: /APP
// OPT-NEXT: # c3 %ecx
// OPT-LABEL: _in_ebx:
// OPT: # b1 %ebx
// OPT-NEXT: movl %ebx, _seen+12
// OPT-NEXT: # b2 %ebx
// OPT: call _g
// OPT-NEXT: /APP
// OPT-NEXT: # b3 %ebx

// O0-LABEL: _in_ecx:
// O0: # c1 %ecx
// O0-NEXT: movl %ecx, _seen
// O0-NEXT: /NO_APP
// O0-NEXT: movl {{.*}}, %ecx
// O0-NEXT: /APP
// O0-NEXT: # c2 %ecx
// O0-LABEL: _in_ebx:
// O0: # b2 %ebx
// O0: call _g
// O0-NEXT: movl {{.*}}, %ebx
// O0-NEXT: /APP
// O0-NEXT: # b3 %ebx

int printf(const char *, ...);

int v = 7, seen[8];

// Leaves other values in the call-clobbered registers.
void g(void) { asm volatile("movl $-1, %%ecx\n\tmovl $-2, %%edx" : : : "ecx", "edx"); }

void in_ecx(int c) {
  int k = v * 3;
  if (c) g();
  asm volatile("# c1 %1\n\tmovl %1, %0" : "=m"(seen[0]) : "c"(k));
  asm volatile("# c2 %1\n\tmovl %1, %0" : "=m"(seen[1]) : "c"(k));
  g();
  asm volatile("# c3 %1\n\tmovl %1, %0" : "=m"(seen[2]) : "c"(k));
}

void in_ebx(int c) {
  int k = v * 5;
  if (c) g();
  asm volatile("# b1 %1\n\tmovl %1, %0" : "=m"(seen[3]) : "b"(k));
  asm volatile("# b2 %1\n\tmovl %1, %0" : "=m"(seen[4]) : "b"(k));
  g();
  asm volatile("# b3 %1\n\tmovl %1, %0" : "=m"(seen[5]) : "b"(k));
}

int main(void) {
  in_ecx(1);
  in_ebx(1);
  printf("%d %d %d %d %d %d\n", seen[0], seen[1], seen[2], seen[3], seen[4], seen[5]);
  return 0;
}
