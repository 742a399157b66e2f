// Whole functions at -O0 through expansion, allocation and the final pass.
// Tabs of the output read "\t".
// RUN: rm -rf %t && split-file %s %t && cd %t
//
// The smallest function, in both dialects; both assemble.  Allocation
// leaves a copy of the value into the return register that is the same
// register: it is deleted before output.
// RUN: %compiler -quiet -dg zero.c -o att.s
// RUN: sed 's/\t/\\t/g' att.s | FileCheck %s --check-prefix=ATT --match-full-lines
// RUN: %compiler -quiet -masm=intel zero.c -o intel.s
// RUN: sed 's/\t/\\t/g' intel.s | FileCheck %s --check-prefix=INTEL --match-full-lines
// RUN: i686-w64-mingw32-as --32 att.s -o att.o
// RUN: i686-w64-mingw32-as --32 intel.s -o intel.o
// RUN: FileCheck %s --check-prefix=GREG --input-file=zero.c.21.greg
// ATT:      _f:
// ATT-NEXT: \tpushl\t%ebp
// ATT-NEXT: \tmovl\t%esp, %ebp
// ATT-NEXT: \tmovl\t$0, %eax
// ATT-NEXT: \tpopl\t%ebp
// ATT-NEXT: \tret
// ATT-NOT:  {{.}}
// INTEL:      \t.intel_syntax
// INTEL:      _f:
// INTEL-NEXT: \tpush\tebp
// INTEL-NEXT: \tmov\tebp, esp
// INTEL-NEXT: \tmov\teax, 0
// INTEL-NEXT: \tpop\tebp
// INTEL-NEXT: \tret
// INTEL-NOT:  {{.}}
// GREG:      (set (reg/i:SI 0 eax)
// GREG-NEXT:     (reg:SI 0 eax [58])) 45 {*movsi_1}
//
// No copy of a register into itself reaches the output of a larger unit.
// RUN: %compiler -quiet copies.c -o copies.s
// RUN: not grep -E 'mov[bwl][[:space:]]+(%%[a-z]+), \1$' copies.s
// RUN: i686-w64-mingw32-as --32 copies.s -o copies.o
//
// The constant pool: the string a function uses is written with its
// constants before its text, a double as two words aligned to 8; one
// label serves 1.5 twice in a function, the next function has its own.
// RUN: %compiler -quiet pool.c -o pool.s
// RUN: sed 's/\t/\\t/g' pool.s | FileCheck %s --check-prefix=POOL --match-full-lines
// RUN: i686-w64-mingw32-as --32 pool.s -o pool.o
// POOL:      \t.data
// POOL-NEXT: LC0:
// POOL-NEXT: \t.ascii "x\0"
// POOL-NEXT: \t.balign 8
// POOL-NEXT: [[F:LC[0-9]+]]:
// POOL-NEXT: \t.long\t0
// POOL-NEXT: \t.long\t1073217536
// POOL-NEXT: \t.text
// POOL:      _f:
// POOL:      \tfldl\t[[F]]
// POOL:      \tfldl\t[[F]]
// POOL:      \t.data
// POOL-NEXT: \t.balign 8
// POOL-NEXT: [[G:LC[0-9]+]]:
// POOL-NEXT: \t.long\t0
// POOL-NEXT: \t.long\t1073217536
// POOL-NEXT: \t.text
// POOL:      _g:
// POOL-NOT:  [[F]]
// POOL:      \tfldl\t[[G]]
//
// A jump table of a switch: in the data section, one entry a label, then
// back to the text.
// RUN: %compiler -quiet switch.c -o switch.s
// RUN: sed 's/\t/\\t/g' switch.s | FileCheck %s --check-prefix=SWITCH --match-full-lines
// RUN: i686-w64-mingw32-as --32 switch.s -o switch.o
// SWITCH:      \tjmp\t*%eax
// SWITCH-NEXT: \t.data
// SWITCH-NEXT: \t.balign 4
// SWITCH-NEXT: L[[T:[0-9]+]]:
// SWITCH-NEXT: \t.long\tL{{[0-9]+}}
// SWITCH-NEXT: \t.long\tL{{[0-9]+}}
// SWITCH-NEXT: \t.long\tL{{[0-9]+}}
// SWITCH-NEXT: \t.long\tL{{[0-9]+}}
// SWITCH-NEXT: \t.long\tL{{[0-9]+}}
// SWITCH-NEXT: \t.text
//
// A profiled program links with the profiling library and runs.
// RUN: %compiler -quiet -p counted.c -o counted.s
// RUN: %run -p counted.s | FileCheck %s --check-prefix=COUNTED
// COUNTED: 55

//--- zero.c
int f (void) { return 0; }
//--- copies.c
int id (int x) { return x; }
int pick (int a, int b, int c) { return c ? a : b; }
unsigned mix (unsigned a, unsigned b) { return (a ^ b) + (a & b) * 3u; }
int call (int x) { return id (x) + pick (x, 1, 2); }
//--- pool.c
double f (double x) { const char *s = "x"; return x * 1.5 + 1.5 + *s; }
double g (double x) { return x * 1.5; }
//--- switch.c
int f (int x) { switch (x) { case 0: return 4; case 1: return 7; case 2: return 9; case 3: return 1; case 4: return 5; default: return 0; } }
//--- counted.c
int printf (const char *, ...);
static int sum (int n) { return n ? n + sum (n - 1) : 0; }
int main (void) { printf ("%d\n", sum (10)); return 0; }
