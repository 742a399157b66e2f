// At -O2 a variable or parameter whose address is taken lives in memory:
// a call through the address may change it, so it is read back from its
// home after the call (it was read from a register copy made before), and
// an array of 8 bytes indexed by a variable is stored through its address
// (its register home stopped the expansion with an internal error): the
// array, given a register and moved to the stack by the addressof pass,
// is stored into the slot whose address is passed (the address is
// computed once before the loop and kept in a register for the call).
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 %s -o - | FileCheck %s
int f(int *);
void g(unsigned char *);

int local(void) { int x = 1; f(&x); return x; }
// CHECK-LABEL: _local:
// CHECK:      movl $1, [[X:-?[0-9]+]](%ebp)
// CHECK:      leal [[X]](%ebp), %eax
// CHECK:      call _f
// CHECK-NEXT: movl [[X]](%ebp), %eax

int parameter(int a) { f(&a); return a; }
// CHECK-LABEL: _parameter:
// CHECK:      leal 8(%ebp), %eax
// CHECK:      call _f
// CHECK-NEXT: movl 8(%ebp), %eax

void bytes(unsigned low) {
  unsigned char b[8];
  int i;
  for (i = 0; i < 4; i++) { b[i] = low & 255; low = low >> 8; }
  g(b);
}
// CHECK-LABEL: _bytes:
// CHECK:      leal [[B:-?[0-9]+]](%ebp), %e[[BASE:..]]
// CHECK:      movb %{{.l}}, (%e{{..}},%e[[BASE]])
// CHECK:      pushl %e[[BASE]]
// CHECK-NEXT: call _g
