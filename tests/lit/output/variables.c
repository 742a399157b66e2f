// Variables in the forms of the assembler output: an initialised variable
// is written where it is declared, its constants while its relocation kind
// is computed; tentative and uninitialised ones at the end of the unit, as
// labelled zero-filled data.  Tabs of the output read "\t".
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet t.c -o t.s
// RUN: sed 's/\t/\\t/g' t.s | FileCheck %s --match-full-lines
// RUN: i686-w64-mingw32-as --32 t.s -o t.o
// CHECK:      \t.file\t"t.c"
// CHECK-NEXT: .globl _g
// CHECK-NEXT: \t.data
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: _g:
// CHECK-NEXT: \t.long\t5
// CHECK-NEXT: .globl _msg
// CHECK-NEXT: LC0:
// CHECK-NEXT: \t.ascii "hi\0"
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: _msg:
// CHECK-NEXT: \t.long\tLC0
// CHECK-NEXT: \t.balign 8
// CHECK-NEXT: _d:
// CHECK-NEXT: \t.long\t0
// CHECK-NEXT: \t.long\t1073217536
// CHECK-NEXT: .globl _counter
// CHECK-NEXT: \t.data
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: _counter:
// CHECK-NEXT: \t.space 4
// CHECK-NEXT: \t.data
// CHECK-NEXT: \t.balign 2
// CHECK-NEXT: _buf:
// CHECK-NEXT: \t.space 3
// CHECK-NOT:  {{.}}
//
// Without common variables a public one goes to the bss section, declared
// global twice; a variable of no bytes takes one there and none elsewhere.
// RUN: %compiler -quiet -fno-common forms.c -o forms.s
// RUN: sed 's/\t/\\t/g' forms.s | FileCheck %s --check-prefix=BSS --match-full-lines
// RUN: i686-w64-mingw32-as --32 forms.s -o forms.o
// RUN: %compiler -quiet forms.c -o common.s
// RUN: sed 's/\t/\\t/g' common.s | FileCheck %s --check-prefix=COMMON --match-full-lines
// BSS:      .globl _x
// BSS-NEXT: .globl _x
// BSS-NEXT: \t.bss
// BSS-NEXT: \t.balign 4
// BSS-NEXT: _x:
// BSS-NEXT: \t.space 4
// BSS-NEXT: \t.data
// BSS-NEXT: _none:
// BSS-NEXT: \t.space 0
// BSS-NEXT: .globl _empty
// BSS-NEXT: .globl _empty
// BSS-NEXT: \t.bss
// BSS-NEXT: \t.balign 4
// BSS-NEXT: _empty:
// BSS-NEXT: \t.space 1
// COMMON:      _none:
// COMMON-NEXT: \t.space 0
// COMMON-NEXT: .globl _empty
// COMMON-NEXT: \t.data
// COMMON-NEXT: _empty:
// COMMON-NEXT: \t.space 0
//
// Alignments: the target's 32 bytes of a large aggregate are recorded as
// the 16 an object file holds; a larger alignment asked for is reduced
// with a warning.
// RUN: %compiler -quiet align.c -o align.s 2>&1 | FileCheck %s --check-prefix=ALIGN-WARN --match-full-lines
// RUN: sed 's/\t/\\t/g' align.s | FileCheck %s --check-prefix=ALIGN --match-full-lines
// RUN: i686-w64-mingw32-as --32 align.s -o align.o
// ALIGN-WARN: align.c:2: warning: alignment of `wide' is greater than maximum object file alignment. Using 16
// ALIGN:      \t.balign 16
// ALIGN-NEXT: _big:
// ALIGN-NEXT: \t.byte\t1
// ALIGN-NEXT: \t.space 39
// ALIGN-NEXT: .globl _wide
// ALIGN-NEXT: \t.balign 16
// ALIGN-NEXT: _wide:
// ALIGN-NEXT: \t.long\t1
//
// -g0 writes no debugging text.
// RUN: %compiler -quiet -g0 t.c -o g0.s
// RUN: cmp t.s g0.s

//--- t.c
int g = 5; const char *msg = "hi"; static double d = 1.5; int counter; static char buf[3];
//--- forms.c
int x;
static int none[0];
int empty[0];
//--- align.c
static char big[40] = {1};
int wide __attribute__((aligned(32))) = 1;
