// A chain of 100000 operators is legal C: reading, folding and compiling
// it must not run out of stack.
// RUN: %compiler -quiet -fsyntax-only %s -o %t.syntax.s 2>&1 | count 0
// RUN: %compiler -quiet -O2 %s -o %t.s 2>&1 | count 0
int x;
#define T1 x +
#define T10 T1 T1 T1 T1 T1 T1 T1 T1 T1 T1
#define T100 T10 T10 T10 T10 T10 T10 T10 T10 T10 T10
#define T1000 T100 T100 T100 T100 T100 T100 T100 T100 T100 T100
#define T10000 T1000 T1000 T1000 T1000 T1000 T1000 T1000 T1000 T1000 T1000
#define T100000 T10000 T10000 T10000 T10000 T10000 T10000 T10000 T10000 T10000 T10000
int f(void) { return T100000 x; }
