// Function output at -O2: a jump table.  Tabs of the output read "\t".
// Expected to fail: the checks want a "\t.p2align" line right before
// "\t.data", but the table's label gets no alignment line (it heads no
// basic block), so "\t.data" does not follow the function's own one.
// XFAIL: *
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O2 switch.c -o switch.s
// RUN: sed 's/\t/\\t/g' switch.s | FileCheck %s --check-prefix=SWITCH --match-full-lines
// RUN: i686-w64-mingw32-as --32 switch.s -o switch.o
// SWITCH:      \t.p2align {{.*}}
// SWITCH-NEXT: \t.data
// SWITCH-NEXT: \t.balign 4
// SWITCH-NEXT: L{{[0-9]+}}:
// SWITCH-NEXT: \t.long\tL{{[0-9]+}}
// SWITCH:      \t.text

//--- switch.c
int f (int x) { switch (x) { case 0: return 4; case 1: return 7; case 2: return 9; case 3: return 1; case 4: return 5; default: return 0; } }
