// Sequence-point warnings under -Wall (or -Wsequence-point): a variable
// modified and also used without a sequence point between, once per
// statement.
// RUN: %compiler -quiet -fsyntax-only -Wall -o %t.s %s 2>&1 | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -fsyntax-only -Wsequence-point -o %t.s %s 2>&1 | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -fsyntax-only -o %t.s %s 2>&1 | count 0
// CHECK:      {{.*}}: In function `g':
// CHECK-NEXT: {{.*}}attr-sequence-point.c:21: warning: operation on `i' may be undefined
// CHECK-NEXT: {{.*}}attr-sequence-point.c:23: warning: operation on `i' may be undefined
// CHECK-NEXT: {{.*}}attr-sequence-point.c:27: warning: operation on `i' may be undefined
// CHECK-NEXT: {{.*}}attr-sequence-point.c:29: warning: operation on `i' may be undefined
// CHECK-NEXT: {{.*}}attr-sequence-point.c:30: warning: operation on `p' may be undefined
// CHECK-NEXT: {{.*}}attr-sequence-point.c:31: warning: operation on `k' may be undefined
// CHECK-NOT:  {{.}}

int f(int, int);
int a[10], i, j, c, *p;

void g(int k)
{
  i = i++;
  i = i + 1;
  a[i] = i++;
  a[i++] = 0;
  (i++, i) + 1;
  c ? i++ : i++;
  f(i++, i);
  (f(i++, j), i);
  i++ + i++;
  *p++ = *p;
  k = --k;
  i = i;
  i++ && i;
}
