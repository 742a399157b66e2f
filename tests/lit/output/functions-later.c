// Function output at -O2: a jump table.  Tabs of the output read "\t".
// The table's label heads no basic block (it follows the table jump's
// barrier and no jump reaches it), so it gets no alignment line: the
// data section follows the table jump at once.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O2 switch.c -o switch.s
// RUN: sed 's/\t/\\t/g' switch.s | FileCheck %s --check-prefix=SWITCH --match-full-lines
// RUN: i686-w64-mingw32-as --32 switch.s -o switch.o
// SWITCH:      \tjmp\t*L[[TABLE:[0-9]+]](,%{{[a-z]+}},4)
// SWITCH-NEXT: \t.data
// SWITCH-NEXT: \t.balign 4
// SWITCH-NEXT: L[[TABLE]]:
// SWITCH-NEXT: \t.long\tL{{[0-9]+}}
// SWITCH:      \t.text

//--- switch.c
int f (int x) { switch (x) { case 0: return 4; case 1: return 7; case 2: return 9; case 3: return 1; case 4: return 5; default: return 0; } }
