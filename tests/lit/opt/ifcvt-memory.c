// If-conversion of memory.  A conditional store to a writable variable at
// a known address becomes a conditional move and an unconditional store;
// a store through a pointer, into a constant or into a volatile variable
// keeps its branch, since done on the other path it could fault or be
// seen.  With a branch cost above 4 two loads become a conditional move
// of their addresses and one load; at the default cost the branch stays.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -march=pentiumpro t.c -o t.s
// RUN: FileCheck %s --check-prefixes=CHECK,COST1 --input-file=t.s
// RUN: %compiler -quiet -O2 -march=pentiumpro -mbranch-cost=5 t.c -o cost5.s
// RUN: FileCheck %s --check-prefixes=CHECK,COST5 --input-file=cost5.s

static int g;
int h(int c) { if (c) g = 5; return g; }
// CHECK-LABEL: _h:
// CHECK-NOT:   j{{[a-z]+}} L
// CHECK:       cmove _g, %e[[R:[a-z]+]]
// CHECK-NEXT:  movl %e[[R]], _g
// CHECK:       ret

struct pair { int a, b; };
struct pair s;
void field(int c, int v) { if (c > 3) s.b = v; }
// CHECK-LABEL: _field:
// CHECK-NOT:   j{{[a-z]+}} L
// CHECK:       cmov
// CHECK:       , _s+4
// CHECK:       ret

void k(int *p) { if (p) *p = 1; }
// CHECK-LABEL: _k:
// CHECK:       j{{[a-z]+}} L
// CHECK:       movl $1, (%e{{[a-z]+}})

const int ro = 1;
void to_const(int c) { if (c) *(int *)&ro = 2; }
// CHECK-LABEL: _to_const:
// CHECK:       j{{[a-z]+}} L
// CHECK:       , _ro

volatile int vg;
void to_volatile(int c) { if (c) vg = 3; }
// CHECK-LABEL: _to_volatile:
// CHECK:       j{{[a-z]+}} L
// CHECK:       , _vg

int pick(int c, int *p, int *q) { int x; if (c) x = *p; else x = *q; return x; }
// CHECK-LABEL: _pick:
// COST1:       j{{[a-z]+}} L
// COST5-NOT:   j{{[a-z]+}} L
// COST5:       cmov{{[a-z]+}} {{[0-9]+}}(%ebp), %e[[A:[a-z]+]]
// COST5:       movl (%e[[A]]), %eax
// CHECK:       ret
