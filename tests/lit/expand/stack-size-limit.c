// Arguments, parameters and frames are limited to 512 MiB each, so that
// the stack pointer addresses all of them with one signed 32-bit
// displacement.  A structure of 2^31 - 1 bytes as a parameter, one of
// 2^31 - 2 bytes as an argument and a local array of 2^31 - 1 bytes are
// each one error at every level, in bounded time and memory (the
// parameter overflowed the word count of the argument scan, and the call
// took gigabytes); just below the limits all compile, the large argument
// by one block copy into a probed block.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not timeout 60 %S/../Inputs/max-rss.py 200 %compiler -quiet -O0 over.c -o over.s 2>&1 | FileCheck %s --match-full-lines
// RUN: not timeout 60 %S/../Inputs/max-rss.py 200 %compiler -quiet -O1 over.c -o over.s 2>&1 | FileCheck %s --match-full-lines
// RUN: not timeout 60 %S/../Inputs/max-rss.py 200 %compiler -quiet -O2 over.c -o over.s 2>&1 | FileCheck %s --match-full-lines
// CHECK:      over.c: In function `param':
// CHECK-NEXT: over.c:2: total size of parameters is too large
// CHECK-NEXT: over.c: In function `param_after':
// CHECK-NEXT: over.c:4: total size of parameters is too large
// CHECK-NEXT: over.c: In function `call':
// CHECK-NEXT: over.c:8: total size of arguments is too large
// CHECK-NEXT: over.c: In function `call_after':
// CHECK-NEXT: over.c:9: total size of arguments is too large
// CHECK-NEXT: over.c: In function `local':
// CHECK-NEXT: over.c:11: total size of local objects is too large
// CHECK-NEXT: over.c: In function `locals':
// CHECK-NEXT: over.c:12: total size of local objects is too large
// CHECK-NEXT: over.c: In function `result':
// CHECK-NEXT: over.c:14: total size of local objects is too large
// CHECK-NOT:  {{.}}
// RUN: timeout 60 %S/../Inputs/max-rss.py 200 %compiler -quiet -O0 under.c -o under0.s
// RUN: timeout 60 %S/../Inputs/max-rss.py 200 %compiler -quiet -O2 under.c -o under2.s
// RUN: FileCheck %s --check-prefix=UNDER < under2.s
// UNDER-LABEL: _call:
// UNDER:       movl $536870908, %eax
// UNDER:       call __alloca
// UNDER:       call _memcpy
// UNDER:       call _h

//--- over.c
struct S { char a[2147483647]; };
void param(struct S s, int x) { }
struct M { char a[400000000]; };
void param_after(struct M a, struct M b) { }
struct T { char a[2147483646]; };
struct T g;
void h(struct T);
void call(void) { h(g); }
void call_after(struct M a) { void k(struct M, struct M); k(a, a); }
void use(char *);
void local(void) { char a[2147483647]; use(a); }
void locals(void) { char a[400000000], b[400000000]; use(a); use(b); }
struct S r(void);
void result(void) { r(); }

//--- under.c
struct L { char a[536870908]; };
struct L g;
void h(struct L, int);
void call(void) { h(g, 1); }
void param(struct L s, int x) { }
void use(char *);
void local(void) { char a[536870000]; use(a); }
