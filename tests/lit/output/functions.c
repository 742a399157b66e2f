// Functions after the unit's data: the constant pool (empty here), the
// text section, the alignment, the global and COFF declarations, the label,
// the frame and the body; nothing after them without -g or -fexceptions.
// Library routines and referenced external functions get their
// declarations. Tabs of the output read "\t".
// Expected to fail until "Register allocation I" (issue 34) writes
// functions.
// XFAIL: *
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
// RUN: not grep -q '\.def.*_f;' coff.s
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
// PROFILE:      \t.data
// PROFILE-NEXT: \t.balign 4
// PROFILE-NEXT: LP1:
// PROFILE-NEXT: \t.long\t0
// PROFILE-NEXT: \t.text
// PROFILE-NEXT: \tmovl\t$LP1,%edx
// PROFILE-NEXT: \tcall\t_mcount

//--- t.c
int g = 5; const char *msg = "hi"; static double d = 1.5; int counter; static char buf[3];
int f (int x) { return x + 1; }
int puts(const char *);
static void s (void) { puts (msg); }
void (*keep) (void) = s;
//--- main.c
int main (void) { return 0; }
