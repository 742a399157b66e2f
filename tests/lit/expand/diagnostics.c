// Diagnostics of statement expansion: stray break and continue, unused
// parameters, variables and values, statements without effect, mixed
// returns, aggregate values, and jumps into blocks of variable size.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -O0 -dx -W -Wunused-parameter -Wunused-value -Wunused-variable -Waggregate-return t.c 2>&1 | FileCheck %s --match-full-lines
// CHECK:      t.c:1: break statement not within loop or switch
// CHECK:      t.c:2: continue statement not within a loop
// CHECK:      t.c:3: warning: unused parameter `a'
// CHECK:      t.c:4: warning: statement with no effect
// CHECK-NEXT: t.c: In function `mixed':
// CHECK-NEXT: t.c:5: warning: this function may return with or without a value
// CHECK-NEXT: t.c: In function `comma':
// CHECK-NEXT: t.c:6: warning: value computed is not used
// CHECK-NEXT: t.c: In function `unused_var':
// CHECK-NEXT: t.c:7: warning: unused variable `y'
// CHECK-NEXT: t.c: In function `call_agg':
// CHECK-NEXT: t.c:10: warning: function call has aggregate value
// CHECK-NEXT: t.c: In function `used_before':
// CHECK-NEXT: t.c:11: label `M' used before containing binding contour
// CHECK-NEXT: t.c: In function `back':
// CHECK-NEXT: t.c:12: jump to `L' invalidly jumps into binding contour
// CHECK-NOT:  {{.}}
// RUN: %compiler -quiet -O0 -dx -Waggregate-return -Wlarger-than-32 w.c 2>&1 | FileCheck %s --check-prefix=RESULT --match-full-lines
// The aggregate warning is given once, though the front end starts the
// definition's expansion twice.
// RESULT:      w.c: In function `f':
// RESULT-NEXT: w.c:2: warning: function returns an aggregate
// RESULT-NEXT: w.c:2: warning: size of return value of `f' is 40 bytes
// RESULT-NOT: {{.}}

//--- t.c
void brk(void) { break; }
void cont(int x) { switch (x) { case 1: continue; } }
int unused_param(int a) { return 0; }
void no_effect(int x) { x; (void)x; }
int mixed(int x) { if (x) return 1; return; }
int comma(int x, int y) { x = 1, y + 1; x = 1, 0; return x; }
void unused_var(void) { int y; }
struct big { int a[10]; };
struct big agg(void);
void call_agg(void) { agg(); }
void used_before(int n) { goto M; goto M; { int v[n]; v[0] = 0; M: ; } }
void back(int n) { { int v[n]; L: v[0] = 1; } goto L; }
void out_of(int n) { { int v[n]; v[0] = 0; goto N; } N: ; }
//--- w.c
struct big { int a[10]; };
struct big f(struct big *p) { return *p; }
