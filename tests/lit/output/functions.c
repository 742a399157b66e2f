// Functions after the unit's data: the constant pool (empty here), the
// text section, the alignment, the global and COFF declarations, the label,
// the frame and the body; nothing after them without -g or -fexceptions.
// Library routines and referenced external functions get their
// declarations; asm statements are bracketed by /APP and /NO_APP, an empty
// one writes nothing. Tabs of the output read "\t".
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet t.c -o t.s
// RUN: sed 's/\t/\\t/g' t.s | FileCheck %s --match-full-lines
// RUN: i686-w64-mingw32-as --32 t.s -o t.o
// CHECK:      \t.long\t1073217536
// CHECK-NEXT: \t.text
// CHECK-NEXT: \t.balign 2
// CHECK-NEXT: .globl _f
// CHECK-NEXT: \t.def\t_f;\t.scl\t2;\t.type\t32;\t.endef
// CHECK-NEXT: _f:
// CHECK-NEXT: \tpushl\t%ebp
// CHECK-NEXT: \tmovl\t%esp, %ebp
// CHECK:      \tpopl\t%ebp
// CHECK-NEXT: \tret
// CHECK-NEXT: \t.balign 2
// CHECK-NEXT: \t.def\t_s;\t.scl\t3;\t.type\t32;\t.endef
// CHECK-NEXT: _s:
// CHECK:      \tcall\t_puts
// CHECK:      .globl _counter
// CHECK-NEXT: \t.data
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: _counter:
// CHECK-NEXT: \t.space 4
// CHECK-NEXT: \t.data
// CHECK-NEXT: \t.balign 2
// CHECK-NEXT: _buf:
// CHECK-NEXT: \t.space 3
// CHECK-NEXT: \t.def\t_puts;\t.scl\t2;\t.type\t32;\t.endef
// CHECK-NOT:  {{.}}
// RUN: %compiler -quiet -gcoff t.c -o coff.s
// RUN: not grep -q '_f;.*\.type.32;' coff.s
//
// A library call writes its declaration while it is expanded, before the
// caller's header.
// RUN: %compiler -quiet main.c -o main.s
// RUN: sed 's/\t/\\t/g' main.s | FileCheck %s --check-prefix=MAIN --match-full-lines
// MAIN:      \t.def\t___main;\t.scl\t2;\t.type\t32;\t.endef
// MAIN-NEXT: \t.text
// MAIN-NEXT: \t.balign 2
// MAIN-NEXT: .globl _main
//
// -p counts the calls of each function.
// RUN: %compiler -quiet -p t.c -o p.s
// RUN: sed 's/\t/\\t/g' p.s | FileCheck %s --check-prefix=PROFILE --match-full-lines
// RUN: i686-w64-mingw32-as --32 p.s -o p.o
// PROFILE:      \tmovl\t%esp, %ebp
// PROFILE-NEXT: \t.data
// PROFILE-NEXT: \t.balign 4
// PROFILE-NEXT: LP0:
// PROFILE-NEXT: \t.long\t0
// PROFILE-NEXT: \t.text
// PROFILE-NEXT: \tmovl\t$LP0,%edx
// PROFILE-NEXT: \tcall\t_mcount
//
// RUN: %compiler -quiet asm.c -o asm.s
// RUN: sed 's/\t/\\t/g' asm.s | FileCheck %s --check-prefix=ASM --match-full-lines
// RUN: i686-w64-mingw32-as --32 asm.s -o asm.o
// ASM:      \tmovl\t%esp, %ebp
// ASM-NEXT: /APP
// ASM-NEXT: \tnop
// ASM-NEXT: /NO_APP
// ASM-NEXT: \tpopl\t%ebp

//--- t.c
int g = 5; const char *msg = "hi"; static double d = 1.5; int counter; static char buf[3];
int f (int x) { return x + 1; }
int puts(const char *);
static void s (void) { puts (msg); }
void (*keep) (void) = s;
//--- main.c
int main (void) { return 0; }
//--- asm.c
void f (void) { asm ("nop"); asm (""); }
