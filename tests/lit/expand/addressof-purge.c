// When optimising, a local whose address is taken is a memory reference
// at an ADDRESSOF of its register until the addressof pass decides each
// use: full-width accesses keep the register, narrower ones become
// extracts and inserts on it, and a volatile access moves it to the stack.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O1 -dF t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.09.addressof
// RUN: not grep addressof t.c.09.addressof
// RUN: %run t.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: %compiler -quiet -O0 t.c -o O0.s && %run O0.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: %compiler -quiet -O2 t.c -o O2.s && %run O2.s | FileCheck %s --check-prefix=OUT --match-full-lines
int printf(const char *, ...);

int full(int a) { int x = a; *(int *)&x += 1; return *(int *)&x * 2; }
// CHECK-LABEL: ;; Function full
// CHECK:       argp) [0 a+0 S4 A32]))
// CHECK-NOT:   frame
// CHECK:       (set (reg/v:SI [[X:[0-9]+]])
// CHECK-NEXT:      (reg/v:SI {{[0-9]+}}))
// CHECK-NOT:   frame
// CHECK:       (set (reg/v:SI [[X]])
// CHECK-NEXT:      (reg:SI {{[0-9]+}}))
// CHECK-NOT:   frame

int narrow(int a) { int x = a; *(unsigned char *)&x = 7; return x + *(signed char *)&x; }
// CHECK-LABEL: ;; Function narrow
// CHECK-NOT:   frame
// CHECK:       (set (strict_low_part (subreg:QI (reg/v:SI [[N:[0-9]+]]) 0))
// CHECK-NOT:   frame
// CHECK:       (sign_extend:SI (subreg:QI (reg/v:SI [[N]]) 0))
// CHECK-NOT:   frame

int vol(int a) { int x = a; *(volatile int *)&x = 3; return x; }
// CHECK-LABEL: ;; Function vol
// CHECK:       (set (mem/v:SI (plus:SI (reg/f:SI 20 frame)
// CHECK-NEXT:          (const_int -4 [0xfffffffc])) [0 S4 A32])
// CHECK-NEXT:      (const_int 3 [0x3]))

// The divisor moved to the stack stands twice in the division, which gives
// quotient and remainder: both copies take the frame slot at once.
void bump(int *p) { *p += 100; }
int divide(int p, int q) { int a = q; p = p / a; bump(&a); return p + a; }
// CHECK-LABEL: ;; Function divide
// CHECK:       (div:SI (reg/v:SI {{[0-9]+}})
// CHECK-NEXT:      (mem/f:SI (plus:SI (reg/f:SI 20 frame)
// CHECK:       (mod:SI (reg/v:SI {{[0-9]+}})
// CHECK-NEXT:      (mem/f:SI (plus:SI (reg/f:SI 20 frame)
unsigned udivide(unsigned p, unsigned q) { unsigned a = q; p = p / a; bump((int *)&a); return p + a; }
// CHECK-LABEL: ;; Function udivide
// CHECK:       (udiv:SI (reg/v:SI {{[0-9]+}})
// CHECK-NEXT:      (mem/f:SI (plus:SI (reg/f:SI 20 frame)

int main(void) {
  printf("%d %d %d\n", full(20), narrow(0x1234), vol(5));
  printf("%d %u\n", divide(-47, 5), udivide(47, 5));
  return 0;
}
// OUT: 42 4622 3
// OUT-NEXT: 96 114
