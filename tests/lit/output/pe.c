// The Windows PE side of variables: exported variables become -export
// directives of the .drectve section, newest first, and dll marks that
// cannot hold are errors; section flags, with one report of a conflict.
// Tabs of the output read "\t".
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet ok.c -o ok.s
// RUN: sed 's/\t/\\t/g' ok.s | FileCheck %s --match-full-lines
// RUN: i686-w64-mingw32-as --32 ok.s -o ok.o
// CHECK:      _d:
// CHECK:      \t.section\t.shr,"ws"
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: _sh:
// CHECK:      \t.section .drectve
// CHECK-EMPTY:
// CHECK-NEXT: \t.ascii " -export:e,data"
// CHECK-NEXT: \t.ascii " -export:d,data"
// CHECK-NOT:  {{.}}
// RUN: not %compiler -quiet bad.c -o bad.s 2>&1 | FileCheck %s --check-prefix=BAD --match-full-lines
// BAD:      bad.c:2: initialized variable `w' is marked dllimport
// BAD-NEXT: bad.c:5: b causes a section type conflict
// BAD-NEXT: bad.c:7: initializer element is not constant
// BAD-NEXT: bad.c:7: (near initialization for `pv')
// BAD-NEXT: bad.c:8: warning: `shared' attribute only applies to variables
// BAD-NEXT: bad.c:1: static symbol `s' is marked dllexport
// BAD-NOT:  {{.}}

//--- ok.c
int d __attribute__((dllexport)) = 1;
int sh __attribute__((shared, section(".shr"))) = 1;
int e __attribute__((dllexport));
extern int v __attribute__((dllimport));
struct imported { int x; } __attribute__((dllimport));

//--- bad.c
static int s __attribute__((dllexport));
int w __attribute__((dllimport)) = 3;
extern int v __attribute__((dllimport));
const int a __attribute__((section(".foo"))) = 1;
int b __attribute__((section(".foo"))) = 2;
int u;
int *pv = &v;
int f(void) __attribute__((shared));
