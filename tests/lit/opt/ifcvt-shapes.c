// If-conversion in the jump pass: each test block with a one-insn arm is
// reported as an IF-THEN or IF-THEN-ELSE with its block numbers, and the
// pass closes with its three counts.  A store-flag value converts on every
// processor; minimum, maximum and absolute values need conditional moves
// (-march=pentiumpro), and without them the branch stays.  An arm that
// calls, loads through a pointer the test checks, stores to memory or
// divides keeps its branch everywhere.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -dj t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.03.jump
// RUN: FileCheck %s --check-prefix=PLAIN --input-file=t.s
// RUN: %compiler -quiet -O2 -march=pentiumpro t.c -o cmov.s
// RUN: FileCheck %s --check-prefix=CMOV --input-file=cmov.s
// RUN: %compiler -quiet -O1 -march=pentiumpro t.c -o cmov1.s
// RUN: FileCheck %s --check-prefix=CMOV --input-file=cmov1.s

int side(int);

int smin(int a, int b) { return a < b ? a : b; }
// DUMP-LABEL: ;; Function smin
// DUMP:       IF-THEN block found, start 0, then 1, join 2
// DUMP-NOT:   Conversion succeeded.
// DUMP:       1 possible IF blocks searched.
// DUMP-NEXT:  0 IF blocks converted.
// DUMP-NEXT:  0 basic blocks deleted.
// PLAIN-LABEL: _smin:
// PLAIN:       j{{[a-z]+}} L
// CMOV-LABEL:  _smin:
// CMOV-NOT:    j{{[a-z]+}} L
// CMOV:        cmovg
// CMOV:        ret

unsigned umin(unsigned a, unsigned b) { return a <= b ? a : b; }
// CMOV-LABEL:  _umin:
// CMOV-NOT:    j{{[a-z]+}} L
// CMOV:        cmova
// CMOV:        ret

unsigned umax(unsigned a, unsigned b) { return a >= b ? a : b; }
// CMOV-LABEL:  _umax:
// CMOV-NOT:    j{{[a-z]+}} L
// CMOV:        cmovb
// CMOV:        ret

int sabs(int v) { return v < 0 ? -v : v; }
// CMOV-LABEL:  _sabs:
// CMOV-NOT:    j{{[a-z]+}} L
// CMOV:        negl
// CMOV:        cmovg
// CMOV:        ret

int flag_lt(int a, int b) { int x; if (a < b) x = 1; else x = 0; return x; }
// DUMP-LABEL: ;; Function flag_lt
// DUMP:       IF-THEN-ELSE block found, start 0, then 1, else 2, join 3
// DUMP-NEXT:  Conversion succeeded.
// DUMP:       1 possible IF blocks searched.
// DUMP-NEXT:  1 IF blocks converted.
// DUMP-NEXT:  3 basic blocks deleted.
// PLAIN-LABEL: _flag_lt:
// PLAIN-NOT:   j{{[a-z]+}} L
// PLAIN:       setl
// PLAIN:       ret

int call_arm(int c) { int x = 1; if (c) x = side(7); return x; }
// DUMP-LABEL: ;; Function call_arm
// DUMP-NOT:   Conversion succeeded.
// DUMP:       0 IF blocks converted.
// CMOV-LABEL:  _call_arm:
// CMOV:        j{{[a-z]+}} L
// CMOV:        call _side

int load_arm(int *p) { int x = 0; if (p) x = *p; return x; }
// CMOV-LABEL:  _load_arm:
// CMOV:        j{{[a-z]+}} L
// CMOV-NEXT:   movl (%e{{[a-z]+}}), %eax
// CMOV-NOT:    cmov

void store_arm(int *p, int v) { if (v > 0) *p = v; }
// CMOV-LABEL:  _store_arm:
// CMOV:        j{{[a-z]+}} L
// CMOV:        movl %e{{[a-z]+}}, (%e{{[a-z]+}})
// CMOV-NOT:    cmov

int div_arm(int a, int b) { int x = 0; if (b) x = a / b; return x; }
// CMOV-LABEL:  _div_arm:
// CMOV:        j{{[a-z]+}} L
// CMOV:        idivl

// Both arms store the same value: the else insn goes above the test and
// the branch disappears without any conditional code.
int same(int c, int a) { int x; if (c) x = a; else x = a; return x; }
// DUMP-LABEL: ;; Function same
// DUMP:       IF-THEN-ELSE block found, start 0, then 1, else 2, join 3
// DUMP-NEXT:  Conversion succeeded.
// PLAIN-LABEL: _same:
// PLAIN-NOT:   j{{[a-z]+}} L
// PLAIN-NOT:   set
// PLAIN:       ret
