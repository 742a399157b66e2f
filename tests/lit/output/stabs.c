// Stabs under -g: the source file and the compiler marker, the standard
// types first, one numbering of types per source file, lines relative to
// their function, block ranges, functions, parameters and variables, and
// the end of the text.  Tabs of the output read "\t".
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -g t.c -o t.s
// RUN: sed 's/\t/\\t/g' t.s | FileCheck %s --match-full-lines
// RUN: i686-w64-mingw32-as --32 t.s -o t.o
// CHECK:      \t.file\t"t.c"
// CHECK-NEXT: \t.stabs\t"t.c",100,0,0,Ltext0
// CHECK-NEXT: \t.text
// CHECK-NEXT: Ltext0:
// CHECK-NEXT: \t.stabs\t"vrax2_compiled.",60,0,0,0
// CHECK-NEXT: \t.stabs\t"int:t(0,1)=r(0,1);-2147483648;2147483647;",128,0,0,0
// CHECK-NEXT: \t.stabs\t"char:t(0,2)=r(0,2);0;127;",128,0,0,0
// CHECK-NEXT: \t.stabs\t"long int:t(0,3)=r(0,3);-2147483648;2147483647;",128,0,0,0
// CHECK-NEXT: \t.stabs\t"unsigned int:t(0,4)=r(0,4);0000000000000;0037777777777;",128,0,0,0
// CHECK:      \t.stabs\t"long long unsigned int:t(0,7)=@s64;r(0,7);0000000000000;01777777777777777777777;",128,0,0,0
// CHECK:      \t.stabs\t"t.c",130,0,0,0
//
// A typedef names a copy of its type.  A pointer to a struct not yet
// defined refers to it by a cross reference; its definition comes later
// under the same number, and refers to itself.  A typedef of a typedef
// refers to the typedef.
// CHECK-NEXT: \t.stabs\t"fp_t:t(1,1)=(1,2)=*(1,3)=xsfwd:",128,0,1,0
// CHECK-NEXT: \t.stabs\t"fwd:T(1,3)=s8v:(0,1),0,32;next:(1,2),32,32;;",128,0,0,0
// CHECK-NEXT: \t.stabs\t"N:t(1,4)=(1,3)",128,0,3,0
// CHECK-NEXT: \t.stabs\t"M:t(1,5)=(1,4)",128,0,4,0
// CHECK-NEXT: \t.stabs\t"e:T(1,6)=eA:0,B:-1,;",128,0,0,0
//
// An included file has numbers of its own, from 1; the lines of its
// function follow an N_SOL record, and the next function's lines another.
// CHECK-NEXT: \t.stabs\t"h.h",130,0,0,0
// CHECK-NEXT: \t.stabs\t"hs:T(2,1)=s4q:(0,1),0,32;;",128,0,0,0
// CHECK:      \t.stabs\t"from_header:f(0,1)",36,0,2,_from_header
// CHECK-NEXT: \t.stabs\t"v:p(0,1)",160,0,2,8
// CHECK:      _from_header:
// CHECK-NEXT: \t.stabs\t"h.h",132,0,0,Ltext1
// CHECK-NEXT: Ltext1:
// CHECK-NEXT: .stabn 68,0,2,LM1-_from_header
// CHECK-NEXT: LM1:
// CHECK:      Lscope0:
// CHECK-NEXT: \t.stabs\t"",36,0,0,Lscope0-_from_header
// CHECK-NEXT: \t.stabn\t162,0,0,0
// CHECK:      \t.stabs\t"f:F(0,1)",36,0,9,_f
// CHECK-NEXT: \t.stabs\t"x:p(0,1)",160,0,9,8
// CHECK:      _f:
// CHECK-NEXT: \t.stabs\t"t.c",132,0,0,Ltext2
// CHECK-NEXT: Ltext2:
// CHECK-NEXT: .stabn 68,0,9,LM3-_f
// CHECK-NEXT: LM3:
// CHECK-NEXT: LBB2:
// CHECK:      .stabn 68,0,10,LM4-_f
// CHECK-NEXT: LM4:
//
// After the body: a stack variable at -8 from the frame pointer, a
// register variable with the debugger's number of bx (3), the block
// ranges relative to the function's symbol.
// CHECK:      \t.stabs\t"y:(0,1)",128,0,10,-8
// CHECK-NEXT: \t.stabn\t192,0,0,LBB2-_f
// CHECK-NEXT: \t.stabs\t"z:r(0,1)",64,0,12,3
// CHECK-NEXT: \t.stabn\t192,0,0,LBB3-_f
// CHECK-NEXT: \t.stabn\t224,0,0,LBE3-_f
// CHECK-NEXT: \t.stabn\t224,0,0,LBE2-_f
// CHECK-NEXT: Lscope1:
// CHECK-NEXT: \t.stabs\t"",36,0,0,Lscope1-_f
//
// The variables at the end: public G with code 32, an initialised static
// S with 38, an uninitialised one with 40.
// CHECK:      \t.stabs\t"g:G(0,1)",32,0,17,0
// CHECK-NEXT: \t.stabs\t"s:S(0,1)",38,0,18,_s
// CHECK-NEXT: \t.stabs\t"p:S(1,7)=*(0,2)",40,0,19,_p
// CHECK-NEXT: \t.stabs\t"ev:G(1,6)",32,0,20,0
// CHECK-NEXT: \t.stabs\t"u:G(0,4)",32,0,21,0
// CHECK-NEXT: \t.text
// CHECK-NEXT: \t.stabs "",100,0,0,Letext
// CHECK-NEXT: Letext:
// CHECK-NOT:  {{.}}
//
// The object holds the records.
// RUN: i686-w64-mingw32-objdump -G t.o | FileCheck %s --check-prefix=OBJ
// OBJ: SO     0      0      00000000 {{[0-9]+}} t.c
// OBJ: OPT    0      0      00000000 {{[0-9]+}} vrax2_compiled.
// OBJ: BINCL  0      0      00000000 {{[0-9]+}} h.h
// OBJ: SOL    0      0      {{[0-9a-f]+}} {{[0-9]+}} h.h
// OBJ: SLINE  0      2
// OBJ: FUN    0      9      {{[0-9a-f]+}} {{[0-9]+}} f:F(0,1)
// OBJ: LBRAC
// OBJ: RBRAC
//
// -gstabs: no description lines and no octal bounds.
// RUN: %compiler -quiet -gstabs t.c -o plain.s
// RUN: sed 's/\t/\\t/g' plain.s | FileCheck %s --check-prefix=PLAIN --match-full-lines
// RUN: i686-w64-mingw32-as --32 plain.s -o plain.o
// PLAIN: \t.stabs\t"unsigned int:t(0,4)=r(0,4);0;-1;",128,0,0,0
// PLAIN: \t.stabs\t"x:p(0,1)",160,0,0,8
// PLAIN: \t.stabs\t"g:G(0,1)",32,0,0,0
//
// -g1: no block variables and no ranges of nested blocks.
// RUN: %compiler -quiet -g1 t.c -o terse.s
// RUN: not grep -q '192\|224\|"y:\|"z:' terse.s
// RUN: i686-w64-mingw32-as --32 terse.s -o terse.o
//
// With call-frame information the ranges refer to the function's begin
// label.
// RUN: %compiler -quiet -g -fexceptions t.c -o eh.s
// RUN: sed 's/\t/\\t/g' eh.s | FileCheck %s --check-prefix=EH --match-full-lines
// RUN: i686-w64-mingw32-as --32 eh.s -o eh.o
// EH: \t.stabn\t192,0,0,LBB2-LFB2
// EH: \t.stabn\t224,0,0,LBE2-LFB2
//
// At -O2 the locals of inlined bodies are described in the ranges of the
// inlined blocks: one whose address is taken, in the stack slot that the
// addressof pass gave it, and one kept in a register.  A local of the
// function itself whose address is taken is in its slot too.
// RUN: %compiler -quiet -O2 -g inline.c -o inline.s
// RUN: sed 's/\t/\\t/g' inline.s | FileCheck %s --check-prefix=INLINE --match-full-lines
// RUN: i686-w64-mingw32-as --32 inline.s -o inline.o
// INLINE:      \t.stabs\t"a:r(0,1)",64,0,12,3
// INLINE-NEXT: \t.stabs\t"x:(0,1)",128,0,4,-12
// INLINE-NEXT: \t.stabn\t192,0,0,LBB3-_caller
// INLINE-NEXT: \t.stabn\t224,0,0,LBE3-_caller
// INLINE-NEXT: \t.stabs\t"t:r(0,1)",64,0,9,3
// INLINE-NEXT: \t.stabn\t192,0,0,LBB5-_caller
// INLINE-NEXT: \t.stabn\t224,0,0,LBE5-_caller
// INLINE:      \t.stabs\t"y:(0,1)",128,0,14,-4
// INLINE-NEXT: \t.stabn\t192,0,0,LBB6-_direct

//--- t.c
typedef struct fwd *fp_t;
struct fwd { int v; struct fwd *next; };
typedef struct fwd N;
typedef N M;
enum e { A = 0, B = -1 };
#include "h.h"
int f(int x);

int f(int x) {
  int y = x + 1;
  {
    register int z = y * 2;
    y = z + from_header(z);
  }
  return y;
}
int g = 5;
static int s = 1;
static char *p;
enum e ev;
unsigned int u;
//--- h.h
struct hs { int q; };
static int from_header(int v) { return v + 1; }
//--- inline.c
void use(int *);
int keep(int);
static inline int scaled(int a) {
  int x = a * 3;
  use(&x);
  return x;
}
static inline int twice(int a) {
  int t = keep(a);
  return keep(t) + t;
}
int caller(int a) { return scaled(a) + twice(a); }
int direct(int a) {
  int y = a * 5;
  use(&y);
  return y;
}
