// A variable first made addressable while expanding an asm with a memory
// operand is moved to the stack then, and the insns already made for it
// are repaired: a short kept promoted to a word register (pentiumpro
// tuning) is loaded, sign-extended, into a new pseudo before each insn
// that cannot take the memory operand, and stored back in its own mode.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O1 -mcpu=pentiumpro -dr t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.00.rtl
// RUN: %run t.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: %compiler -quiet -O0 t.c -o O0.s && %run O0.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: %compiler -quiet -O1 t.c -o O1.s && %run O1.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: %compiler -quiet -O2 t.c -o O2.s && %run O2.s | FileCheck %s --check-prefix=OUT --match-full-lines
int printf(const char *, ...);
int g(int a) { return a + 1; }

int promoted(short a) {
  short s = a;
  s = g(s) + s;
  __asm__("incw %0" : "+m"(s));
  return s * 3;
}
// CHECK-LABEL: ;; Function promoted
// CHECK:       (set (mem/f:HI (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK-NEXT:          (const_int -2 [0xfffffffe])) [0 S2 A8])
// CHECK-NEXT:      (subreg:HI (reg:SI {{[0-9]+}}) 0))
// CHECK:       (set (reg:SI [[LOAD:[0-9]+]])
// CHECK-NEXT:      (sign_extend:SI (mem/f:HI (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK-NEXT:            (const_int -2 [0xfffffffe])) [0 S2 A8])))
// CHECK:       (set (mem/f:SI (reg/f:SI 56 virtual-outgoing-args) [0 S4 A32])
// CHECK-NEXT:      (reg:SI [[LOAD]]))
// CHECK:       (asm_operands:HI ("incw %0") ("=m") 0[
// CHECK-NEXT:      (mem/f:HI (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK-NEXT:          (const_int -2 [0xfffffffe])) [0 S2 A8])

int plain(int a) {
  int x = g(a);
  x += a;
  __asm__("incl %0" : "+m"(x));
  return x;
}

int main(void) {
  printf("%d %d\n", promoted(10), plain(40));
  return 0;
}
// OUT: 66 82
