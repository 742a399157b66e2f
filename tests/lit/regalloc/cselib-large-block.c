// A block of 20000 stores to stack slots: each store made the value tables
// of the clean-up after reload test every memory location they held, so
// the block took time in the square of its stores (over a minute); the
// index of the locations by base and offset keeps it to about a second
// (some thirty under the sanitizers, so the bound leaves room for a loaded
// machine).
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: python3 -c "n = 20000; print('void g(int *);\nvoid f(void) {\n  int a[%%d];' %% n); print('\n'.join('  a[%%d] = %%d;' %% (k, k) for k in range(n))); print('  g(a);\n}')" > many.c
// RUN: timeout 180 %compiler -quiet -O2 many.c -o many.s 2>&1 | count 0
// RUN: FileCheck %s --input-file=many.s
// CHECK-LABEL: _f:
// CHECK:       movl $0,
// CHECK:       movl $19999,
// CHECK:       call _g
