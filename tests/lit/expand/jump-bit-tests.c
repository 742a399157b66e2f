// A jump on bits of a mask tests a narrower mode only where one holds
// exactly the bits up to the mask's highest: x & 1 is one testl, not a
// byte move, an and and a testb; x & 0x80 and x & 0x8000 test the sign
// of a byte and of a half word; x & 0x40 stays a word test.
// RUN: %compiler -quiet -O2 %s -o - | FileCheck %s
// RUN: %compiler -quiet -O0 %s -o - | FileCheck %s --check-prefix=O0

extern void g(void);

void low(int x) { if (x & 1) g(); }
// CHECK-LABEL: _low:
// CHECK-NOT:   movb
// CHECK:       testl $1, 8(%ebp)
// CHECK-NEXT:  jne
// O0-LABEL:    _low:
// O0:          movl 8(%ebp), %eax
// O0-NEXT:     andl $1, %eax
// O0-NEXT:     testl %eax, %eax
// O0-NEXT:     je

void seventh(int x) { if (x & 0x40) g(); }
// CHECK-LABEL: _seventh:
// CHECK:       testl $64, 8(%ebp)
// O0-LABEL:    _seventh:
// O0:          andl $64, %eax
// O0-NEXT:     testl %eax, %eax

void byte_sign(int x) { if (x & 0x80) g(); }
// CHECK-LABEL: _byte_sign:
// CHECK:       cmpb $0, 8(%ebp)
// CHECK-NEXT:  js
// O0-LABEL:    _byte_sign:
// O0:          testb %al, %al

void half_sign(int x) { if (x & 0x8000) g(); }
// CHECK-LABEL: _half_sign:
// CHECK:       cmpw $0, 8(%ebp)
// CHECK-NEXT:  js
// O0-LABEL:    _half_sign:
// O0:          testw %ax, %ax
