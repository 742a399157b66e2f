// The variable offset of an array of 8000 dimensions indexed by a variable
// at every level, and a pointer plus 8000 variables: the sum was folded
// again as each term was added, and the product by the element size walked
// the whole sum so far each time, converting the size anew at every term;
// both levels took memory in the square of the depth (4.4 GB and 100 s at
// -O0 for the array).  The offset is still one sum scaled by the element
// size.  (The quarantine of the address checker, which would hide the
// difference, is off.)
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: python3 -c "n = 8000; print('int a' + '[1]' * n + ';'); print('int f(int i) { return a' + '[i]' * n + '; }'); print('int *g(int *p, int i) { return p' + ' + i' * n + '; }')" > deep.c
// RUN: env ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0 timeout 60 %S/../Inputs/max-rss.py 150 %compiler -quiet -O0 deep.c -o deep0.s
// RUN: FileCheck %s --input-file=deep0.s
// RUN: grep -c addl deep0.s | FileCheck %s --check-prefix=ADDS
// RUN: env ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0 timeout 60 %S/../Inputs/max-rss.py 150 %compiler -quiet -O2 deep.c -o deep2.s
// RUN: FileCheck %s --input-file=deep2.s
// CHECK-LABEL: _f:
// CHECK: movl _a(,%eax,4), %eax
// CHECK-LABEL: _g:
// CHECK: sall $2, %eax
// ADDS: 15999
