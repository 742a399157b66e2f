// With -fstack-check a frame of more than 4092 bytes, counting 16 bytes
// for the checking and the call-used registers in use, is too large; the
// advice comes once per compilation.  1019 ints make 4092, 1020 one more
// word.
// RUN: %compiler -quiet -fstack-check %s -o %t.s 2>&1 | count 0
// RUN: %compiler -quiet -fstack-check -DBIG %s -o %t.s 2>&1 | FileCheck %s --match-full-lines
// CHECK:      {{.*}}: In function `big':
// CHECK-NEXT: {{.*}}stack-check.c:[[@LINE+12]]: warning: frame size too large for reliable stack checking
// CHECK-NEXT: {{.*}}stack-check.c:[[@LINE+11]]: warning: try reducing the number of local variables
// CHECK-NEXT: {{.*}}: In function `bigger':
// CHECK-NEXT: {{.*}}stack-check.c:[[@LINE+10]]: warning: frame size too large for reliable stack checking
// CHECK-NOT:  warning
#define I(n) int v##n;
#define I8(n) I(n##0) I(n##1) I(n##2) I(n##3) I(n##4) I(n##5) I(n##6) I(n##7)
#define I64(n) I8(n##0) I8(n##1) I8(n##2) I8(n##3) I8(n##4) I8(n##5) I8(n##6) I8(n##7)
#define I1016 I64(1) I64(2) I64(3) I64(4) I64(5) I64(6) I64(7) I64(8) I64(9) I64(10) I64(11) I64(12) \
  I64(13) I64(14) I64(15) I8(160) I8(161) I8(162) I8(163) I8(164) I8(165) I8(166)
void fits(void) { I1016 I(a) I(b) I(c) }
#ifdef BIG
void big(void) { I1016 I(a) I(b) I(c) I(d) }
void bigger(void) { I1016 I(a) I(b) I(c) I(d) I(e) }
#endif
