// The Windows PE side of functions: imported variables are reached
// through their import slots, stdcall and fastcall names carry their
// argument bytes in definitions and calls, exported functions and
// variables become -export directives newest first, and dll marks that
// cannot hold are reported.  Tabs of the output read "\t".
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet ok.c -o ok.s 2>&1 | count 0
// RUN: sed 's/\t/\\t/g' ok.s | FileCheck %s --match-full-lines
// RUN: i686-w64-mingw32-as --32 ok.s -o ok.o
// CHECK:      _get:
// CHECK-NEXT: \tpushl\t%ebp
// CHECK-NEXT: \tmovl\t%esp, %ebp
// CHECK-NEXT: \tmovl\t__imp__v, %eax
// CHECK-NEXT: \tmovl\t(%eax), %eax
// CHECK:      _set:
// CHECK:      \tmovl\t__imp__v, %[[SLOT:e[a-d]x]]
// CHECK:      \tmovl\t%{{e[a-d]x}}, (%[[SLOT]])
// CHECK:      .globl _f@16
// CHECK-NEXT: \t.def\t_f@16;\t.scl\t2;\t.type\t32;\t.endef
// CHECK-NEXT: _f@16:
// CHECK:      \tret\t$16
// CHECK:      .globl _g@0
// CHECK:      .globl @h@8
// CHECK-NEXT: \t.def\t@h@8;\t.scl\t2;\t.type\t32;\t.endef
// CHECK-NEXT: @h@8:
// CHECK:      _call:
// CHECK:      \tcall\t_f@16
// CHECK:      \tcall\t_g@0
// CHECK:      \tcall\t_u@0
// CHECK:      \tcall\t@h@8
// CHECK:      _plain_var:
// CHECK-NEXT: \t.long\t3
// CHECK:      _plain:
// CHECK:      \t.section .drectve
// CHECK-EMPTY:
// CHECK-NEXT: \t.ascii " -export:ef"
// CHECK-NEXT: \t.ascii " -export:d,data"
// CHECK-NEXT: \t.ascii " -export:@h@8"
// CHECK-NOT:  {{.}}
// A variable that a use imported is defined under its own name by a
// definition without the mark; one declared dllimport without extern is
// not defined here at all.
// RUN: not grep -e '__imp__plain_var:' -e '_p:' ok.s
//
// RUN: %compiler -quiet both.c -o both.s 2>&1 | FileCheck %s --check-prefix=BOTH --match-full-lines
// RUN: sed 's/\t/\\t/g' both.s | FileCheck %s --check-prefix=BOTH-S --match-full-lines
// BOTH:      both.c:3: warning: inconsistent dll linkage for `both'. dllexport assumed.
// BOTH-NEXT: both.c:4: warning: `dllimport' attribute ignored
// BOTH-S:      .globl _both
// BOTH-S:      _both:
// BOTH-S:      \t.ascii " -export:both,data"
//
// RUN: not %compiler -quiet bad.c -o bad.s 2>&1 | FileCheck %s --check-prefix=BAD --match-full-lines
// BAD:      bad.c: In function `defined':
// BAD-NEXT: bad.c:1: function `defined' definition is marked dllimport
// BAD-NEXT: bad.c: In function `use':
// BAD-NEXT: bad.c:2: static symbol `hidden' is marked dllimport
// BAD-NOT:  {{.}}
//
// Named sections for functions.
// RUN: %compiler -quiet -ffunction-sections sections.c -o sections.s
// RUN: sed 's/\t/\\t/g' sections.s | FileCheck %s --check-prefix=SECTIONS --match-full-lines
// RUN: i686-w64-mingw32-as --32 sections.s -o sections.o
// SECTIONS:      \t.section\t.text$f,"x"
// SECTIONS-NEXT: \t.balign 2
// SECTIONS-NEXT: .globl _f
// SECTIONS:      \t.section\t.text$s,"x"
// SECTIONS-NEXT: \t.balign 2
// SECTIONS-NEXT: \t.def\t_s;\t.scl\t3;\t.type\t32;\t.endef
//
// A function with a calling-convention attribute is never inlined, even
// when declared inline and optimising; it is still written (at the end of
// the unit, being static inline and called).
// RUN: %compiler -quiet -O2 inline.c -o inline.s
// RUN: sed 's/\t/\\t/g' inline.s | FileCheck %s --check-prefix=INLINE --match-full-lines
// INLINE:      _call:
// INLINE:      \tcall\t_s@4
// INLINE:      _s@4:

//--- ok.c
extern int v __attribute__((dllimport));
int get (void) { return v; }
void set (int x) { v = x; }
int __attribute__((stdcall)) f (char a, double b, short c) { return a + c + (int) b; }
int __attribute__((stdcall)) g (void) { return 1; }
int __attribute__((stdcall)) u ();
int __attribute__((fastcall)) __attribute__((dllexport)) h (int a, int b) { return a + b; }
int d __attribute__((dllexport)) = 4;
int __attribute__((dllimport)) *p;
__attribute__((dllexport)) int ef (void) { return 2; }
int call (void) { return f (1, 2.0, 3) + g () + u (5) + h (1, 2); }
extern int plain_var __attribute__((dllimport));
int use_plain (void) { return plain_var; }
int plain_var = 3;
int plain (void) { return plain_var; }
//--- both.c
extern int both __attribute__((dllimport));
int use (void) { return both; }
int both __attribute__((dllexport)) = 1;
enum e { A } __attribute__((dllimport));
//--- bad.c
__attribute__((dllimport)) int defined (int x) { return x + 1; }
static int hidden __attribute__((dllimport));
int use (void) { return hidden; }
//--- sections.c
int f (void) { return 0; }
static int s (void) { return 1; }
int (*keep) (void) = s;
//--- inline.c
static inline int __attribute__((stdcall)) s (int x) { return x + 1; }
int call (int y) { return s (y); }
