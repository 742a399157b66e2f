// Switch statements at -O0: a jump table from five cases on, entry 0 and
// the holes going to the default; a tree of comparisons below that; a
// constant index jumps straight to its case; the dispatch code stands
// where the switch began, before the first case label.  The warnings
// about enumerations and about code before the first case.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O0 -dr five.c
// RUN: FileCheck %s --check-prefix=FIVE --input-file=five.c.00.rtl
// RUN: %compiler -quiet -O0 -dr holes.c
// RUN: FileCheck %s --check-prefix=HOLES --input-file=holes.c.00.rtl
// RUN: %compiler -quiet -O0 -dr tree.c
// RUN: FileCheck %s --check-prefix=TREE --input-file=tree.c.00.rtl
// RUN: %compiler -quiet -O0 -Wswitch warn.c 2>&1 | FileCheck %s --check-prefix=WARN --match-full-lines
// RUN: %compiler -quiet -O0 warn.c 2>&1 | FileCheck %s --check-prefix=NOWARN --match-full-lines

//--- five.c
int five(int x)
{
  switch (x)
    {
    case 0: return 10;
    case 1: return 11;
    case 2: return 12;
    case 3: return 13;
    case 4: return 14;
    }
  return -1;
}
// The range test and the table jump come first, then the table; the
// labels of the cases follow.
// FIVE-LABEL: ;; Function five
// FIVE:       NOTE_INSN_FUNCTION_BEG
// FIVE-NOT:   (code_label
// FIVE:       (compare:CC (mem/f:SI (reg/f:SI 53 virtual-incoming-args) [0 x+0 S4 A32])
// FIVE-NEXT:    (const_int 4 [0x4])))
// FIVE:       (if_then_else (gtu (reg:CC 17 flags)
// FIVE-NEXT:        (const_int 0 [0x0]))
// FIVE-NEXT:      (label_ref [[DEFAULT:[0-9]+]])
// FIVE-NOT:   (code_label
// FIVE:       (mem/u:SI (plus:SI
// FIVE:       (jump_insn {{.*}} (parallel[
// FIVE-NEXT:      (set (pc)
// FIVE-NEXT:        (reg:SI [[ENTRY:[0-9]+]]))
// FIVE-NEXT:      (use (label_ref [[TABLE:[0-9]+]]))
// FIVE:       (barrier
// FIVE-EMPTY:
// FIVE-NEXT:  (code_label [[TABLE]]
// FIVE-EMPTY:
// FIVE-NEXT:  (jump_insn {{[0-9]+}} [[TABLE]] {{[0-9]+}} (addr_vec:SI[
// FIVE-NEXT:      (label_ref:SI [[C0:[0-9]+]])
// FIVE-NEXT:      (label_ref:SI [[C1:[0-9]+]])
// FIVE-NEXT:      (label_ref:SI [[C2:[0-9]+]])
// FIVE-NEXT:      (label_ref:SI [[C3:[0-9]+]])
// FIVE-NEXT:      (label_ref:SI [[C4:[0-9]+]])
// FIVE-NEXT:    ] ) -1 (nil)
// FIVE-NEXT:  (nil))
// FIVE-EMPTY:
// FIVE-NEXT:  (barrier
// FIVE:       (code_label [[C0]]
// FIVE:       (const_int 10 [0xa])
// FIVE:       (code_label [[C4]]
// FIVE:       (const_int 14 [0xe])
// FIVE:       (code_label [[DEFAULT]]
// FIVE:       (const_int -1 [0xffffffff])

//--- holes.c
int holes(int x)
{
  switch (x)
    {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 5: return 5;
    case 7: return 7;
    default: return 0;
    }
}
// The smallest case is 1: the table starts at 0 instead, with no
// subtraction, and has 8 entries.
// HOLES-LABEL: ;; Function holes
// HOLES-NOT:   (plus:SI (mem
// HOLES:       (compare:CC (mem/f:SI (reg/f:SI 53 virtual-incoming-args) [0 x+0 S4 A32])
// HOLES-NEXT:    (const_int 7 [0x7])))
// HOLES:       (label_ref [[DEFAULT:[0-9]+]])
// HOLES:       (addr_vec:SI[
// HOLES-NEXT:      (label_ref:SI [[DEFAULT]])
// HOLES-NEXT:      (label_ref:SI [[C1:[0-9]+]])
// HOLES-NEXT:      (label_ref:SI [[C2:[0-9]+]])
// HOLES-NEXT:      (label_ref:SI [[C3:[0-9]+]])
// HOLES-NEXT:      (label_ref:SI [[DEFAULT]])
// HOLES-NEXT:      (label_ref:SI [[C5:[0-9]+]])
// HOLES-NEXT:      (label_ref:SI [[DEFAULT]])
// HOLES-NEXT:      (label_ref:SI [[C7:[0-9]+]])
// HOLES-NEXT:    ] ) -1 (nil)
// HOLES:       (code_label [[C1]]
// HOLES:       (code_label [[C7]]
// HOLES:       (code_label [[DEFAULT]]

//--- tree.c
int four(int x)
{
  switch (x)
    {
    case 0: return 10;
    case 1: return 11;
    case 2: return 12;
    case 3: return 13;
    }
  return -1;
}
// Four cases: no table.  The tree tests 1 first, then the side of it.
// TREE-LABEL: ;; Function four
// TREE-NOT:   addr_vec
// TREE:       NOTE_INSN_FUNCTION_BEG
// TREE-NOT:   (code_label
// TREE:       (compare:CCZ (reg:SI [[INDEX:[0-9]+]])
// TREE-NEXT:    (const_int 1 [0x1])))
// TREE:       (compare:CCGC (reg:SI [[INDEX]])
// TREE-NEXT:    (const_int 1 [0x1])))
// TREE:       (if_then_else (gt (reg:CCGC 17 flags)
// TREE:       (compare:CCZ (reg:SI [[INDEX]])
// TREE-NEXT:    (const_int 0 [0x0])))
// TREE:       (compare:CCZ (reg:SI [[INDEX]])
// TREE-NEXT:    (const_int 2 [0x2])))
// TREE:       (compare:CCZ (reg:SI [[INDEX]])
// TREE-NEXT:    (const_int 3 [0x3])))
// TREE:       (barrier
// TREE-EMPTY:
// TREE-NEXT:  (note {{.*}} NOTE_INSN_DELETED)
// TREE-NOT:   addr_vec

// A constant index: one jump to its case, no comparison.
int constant(void)
{
  switch (7)
    {
    case 1: return 1;
    case 7: return 7;
    default: return 0;
    }
}
// TREE-LABEL: ;; Function constant
// TREE-NOT:   compare
// TREE:       NOTE_INSN_FUNCTION_BEG
// TREE-NOT:   compare
// TREE:       (jump_insn {{.*}} (set (pc)
// TREE-NEXT:    (label_ref [[SEVEN:[0-9]+]]))
// TREE-NOT:   compare
// TREE:       (code_label [[SEVEN]]
// TREE-NOT:   compare
// TREE:       NOTE_INSN_FUNCTION_END

// Character cases are balanced by how often the characters occur: the
// letters weigh most, so the tree splits at 'a'; cases of an enumeration
// split at the middle one.
int chars(char c)
{
  switch (c)
    {
    case '\t': return 1;
    case '\n': return 2;
    case ' ': return 3;
    case '!': return 4;
    case 'a': return 5;
    case 'b': return 6;
    }
  return 0;
}
// TREE-LABEL: ;; Function chars
// TREE:       (compare:CCZ (reg:SI {{[0-9]+}})
// TREE-NEXT:    (const_int 97 [0x61])))
enum e { TAB = 9, NL = 10, SP = 32, BANG = 33, A = 97, B = 98 };
int enums(enum e c)
{
  switch (c)
    {
    case TAB: return 1;
    case NL: return 2;
    case SP: return 3;
    case BANG: return 4;
    case A: return 5;
    case B: return 6;
    default: return 0;
    }
}
// TREE-LABEL: ;; Function enums
// TREE:       (compare:CCZ (reg:SI {{[0-9]+}})
// TREE-NEXT:    (const_int 32 [0x20])))

//--- warn.c
enum e { A, B, C };
int f(enum e x)
{
  switch (x)
    {
    case A: return 1;
    case B: return 2;
    case 7: return 3;
    }
  return 0;
}
int g(int x)
{
  switch (x)
    {
      x++;
    case 1: return x;
    }
  return 0;
}
// A default label, or a constant index, silence the enumeration checks.
int h(enum e x)
{
  switch (x)
    {
    case A: return 1;
    default: return 2;
    }
}
int k(void)
{
  switch ((enum e) 1)
    {
    case A: return 1;
    }
  return 0;
}
// WARN:      warn.c: In function `f':
// WARN-NEXT: warn.c:9: warning: enumeration value `C' not handled in switch
// WARN-NEXT: warn.c:9: warning: case value `7' not in enumerated type `e'
// WARN-NEXT: warn.c: In function `g':
// WARN-NEXT: warn.c:16: warning: unreachable code at beginning of switch statement
// WARN-NOT:  warning
// NOWARN:      warn.c: In function `g':
// NOWARN-NEXT: warn.c:16: warning: unreachable code at beginning of switch statement
// NOWARN-NOT:  warning
