// The call placeholders in the rtl dump: a normal and a sibling alternative
// for a call in return position, a tail recursion and its label as well for
// a self call, none for a call inside another call's arguments.  After the
// sibling pass no placeholder is left, and where a sibling call was allowed
// no REG_EQUIV note either (the incoming argument slots may change); a
// function with a frame keeps its notes.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -dr -di t.c
// RUN: FileCheck %s --input-file=t.c.00.rtl --check-prefix=RTL
// RUN: FileCheck %s --input-file=t.c.01.sibling --check-prefix=SIB

int g(int);

int sum(int n, int acc) { return n ? sum(n - 1, acc + n) : acc; }
// RTL-LABEL: ;; Function sum
// RTL:       (call_placeholder {{[1-9][0-9]*}} {{[1-9][0-9]*}} {{[1-9][0-9]*}} {{[1-9][0-9]*}} (call_insn
// RTL-NEXT:  (call (mem:QI (symbol_ref:SI ("sum"))
// SIB-LABEL: ;; Function sum
// SIB-NOT:   REG_EQUIV
// SIB-NOT:   call_placeholder

int next(int x, int y) { return g(x + y); }
// RTL-LABEL: ;; Function next
// RTL:       (call_placeholder {{[1-9][0-9]*}} {{[1-9][0-9]*}} 0 0 (call_insn
// SIB-LABEL: ;; Function next
// SIB-NOT:   REG_EQUIV
// SIB-NOT:   call_placeholder
// SIB:       (call_insn/j

int nested(int a, int b) { return g(g(a) + b); }
// RTL-LABEL: ;; Function nested
// RTL:       (call_placeholder {{[1-9][0-9]*}} {{[1-9][0-9]*}} 0 0
// RTL-NOT:   call_placeholder
// SIB-LABEL: ;; Function nested
// SIB-NOT:   call_placeholder
// SIB:       (call_insn {{[0-9]+ [0-9]+ [0-9]+}} (set (reg:SI 0 eax)
// SIB-NEXT:  (call (mem:QI (symbol_ref:SI ("g"))
// SIB-NOT:   call_placeholder
// SIB:       (call_insn/j {{[0-9]+ [0-9]+ [0-9]+}} (set (reg:SI 0 eax)
// SIB-NEXT:  (call (mem:QI (symbol_ref:SI ("g"))

int framed(int n) { int a[4]; a[n & 3] = n; return g(a[1] + n); }
// RTL-LABEL: ;; Function framed
// RTL:       (call_placeholder
// SIB-LABEL: ;; Function framed
// SIB:       REG_EQUIV
// SIB-NOT:   call_placeholder
// SIB-NOT:   (call_insn/j
