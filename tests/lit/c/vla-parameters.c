// The sizes of variably modified parameters are computed on entry to
// their own function.  So such a function is never kept for inlining
// (the sizes would be left to the next function expanded, where its
// parameters mean nothing), and a parameter list cut short by a syntax
// error takes the sizes it queued with it.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O1 inline.c -o O1.s && FileCheck %s --input-file=O1.s
// RUN: %compiler -quiet -O3 inline.c -o O3.s && FileCheck %s --input-file=O3.s
// RUN: %run O3.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: not %compiler -quiet -O0 recovery.c 2>&1 | FileCheck %s --check-prefix=ERR --match-full-lines
// RUN: not %compiler -quiet -O2 recovery.c 2>&1 | FileCheck %s --check-prefix=ERR --match-full-lines

//--- inline.c
int printf(const char *, ...);
static inline int last(int n, int (*a)[n]) { return a ? (*a)[n - 1] : n; }
int rows(int n, int a[][n]) { return a[1][n - 1]; }
int main(void) {
  int m[2][3] = {{1, 2, 3}, {4, 5, 6}};
  printf("%d %d %d\n", last(16, 0), last(3, m), rows(3, m));
  return 0;
}
// CHECK-LABEL: _main:
// CHECK-DAG:   call _rows
// CHECK-DAG:   call _last
// CHECK:       call _printf
// CHECK:       _last:
// OUT: 16 3 6

//--- recovery.c
t(int n,int()[n]n){}
int u(int n, int (*a)[n] +) { return 0; }
int v(void) { return 0; }
// ERR:      recovery.c:1: `type name' declared as function returning an array
// ERR-NEXT: recovery.c:1: parse error before "n"
// ERR-NEXT: recovery.c:2: parse error before '+' token
// ERR-NOT:  {{.}}
