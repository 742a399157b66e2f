// The peephole2 rules at -O2: tuned for pentiumpro, a store of 0 to a
// long address goes through a cleared register; -fno-peephole2 and
// athlon keep the store of the immediate.  Tabs of the output read "\t".
// RUN: %compiler -quiet -O2 -fomit-frame-pointer -mcpu=pentiumpro %s -o - | sed 's/\t/\\t/g' | FileCheck %s --check-prefix=PEEP --match-full-lines
// RUN: %compiler -quiet -O2 -fomit-frame-pointer -mcpu=pentiumpro -fno-peephole2 %s -o - | sed 's/\t/\\t/g' | FileCheck %s --check-prefix=KEEP --match-full-lines
// RUN: %compiler -quiet -O2 -fomit-frame-pointer -mcpu=athlon %s -o - | sed 's/\t/\\t/g' | FileCheck %s --check-prefix=KEEP --match-full-lines
struct big { int a[100]; } g;

// PEEP:      _clear:
// PEEP-NEXT: \txorl\t%eax, %eax
// PEEP-NEXT: \tmovl\t%eax, _g+200
// PEEP-NEXT: \tret
// KEEP:      _clear:
// KEEP-NEXT: \tmovl\t$0, _g+200
// KEEP-NEXT: \tret
void clear (void) { g.a[50] = 0; }
