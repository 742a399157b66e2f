// The per-function tree dumps: -fdump-tree-original writes each body as
// parsed, -fdump-tree-inlined after the calls in it were inlined, and
// -fdump-tree-optimized as it goes to expansion.  Each body is a listing
// of its own from @1 (the outermost compound statement) on, appended to
// the file of its kind, which the first dump of the run truncates.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: echo stale > t.c.original
// RUN: %compiler -quiet -O3 -fdump-tree-original -fdump-tree-inlined -fdump-tree-optimized \
// RUN:   -o t.s t.c 2>&1 | count 0
// RUN: not grep stale t.c.original
//
// twice is static and inlined into its one caller, so it is never
// expanded: it appears in the original dump alone, before use.
// RUN: grep -c '^@1 ' t.c.original | FileCheck %s --check-prefix=TWO
// RUN: grep -c '^@1 ' t.c.inlined | FileCheck %s --check-prefix=ONE
// RUN: grep -c '^@1 ' t.c.optimized | FileCheck %s --check-prefix=ONE
// TWO: 2
// ONE: 1
// RUN: FileCheck %s --check-prefix=ORIG < t.c.original
// ORIG:      @1 compound_stmt line: 1 body: @2
// ORIG-NEXT: @2 scope_stmt line: 1 begn null
// ORIG:      @3 return_stmt line: 1 expr: @4 next: @5
// ORIG-NEXT: @4 modify_expr type: @6 op 0: @7 op 1: @8
// ORIG:      @8 mult_expr type: @6 op 0: @{{[0-9]+}} op 1: @{{[0-9]+}}
// ORIG:      @1 compound_stmt line: 2 body: @2
// ORIG:      call_expr type: @6 fn : @{{[0-9]+}} args: @{{[0-9]+}}
// ORIG:      identifier_node strg: twice lngt: 5
//
// After inlining the call is a statement expression holding a copy of the
// callee's body, at the call's place.
// RUN: FileCheck %s --check-prefix=INL < t.c.inlined
// RUN: FileCheck %s --check-prefix=INL < t.c.optimized
// INL:     @1 compound_stmt line: 2 body: @2
// INL-NOT: call_expr
// INL:     expr_with_file_location type: @6 expr: @[[SE:[0-9]+]]
// INL-NOT: call_expr
// INL:     @[[SE]] stmt_expr type: @6 stmt: @{{[0-9]+}}
// INL-NOT: call_expr
// INL:     mult_expr
// INL-NOT: call_expr
//
// The columns: fields 15 characters wide from column 25, a line past
// column 55 continued at column 25.
// RUN: head -3 t.c.inlined | FileCheck %s --check-prefix=COLS --strict-whitespace --match-full-lines
// COLS:@1      compound_stmt    line: 2        body: @2      
// COLS-NEXT:@2      scope_stmt       line: 2        begn           null          
// COLS-NEXT:                         clnp           next: @3      
//
// Every index that the inlined body's records refer to has a record of
// its own, and each node has one record.
// RUN: grep -o '@[0-9]*' t.c.inlined | sort -u > referred
// RUN: grep -o '^@[0-9]*' t.c.inlined | sort > written
// RUN: diff referred written
// RUN: grep -o '^@[0-9]*' t.c.inlined | sort | uniq -d | count 0
//
// The flags of each kind are its own: slim keeps to the root's chain.
// RUN: %compiler -quiet -O3 -fdump-tree-optimized-slim -fdump-tree-inlined -o t.s t.c
// RUN: FileCheck %s --check-prefix=SLIM --match-full-lines < t.c.optimized
// SLIM:      @1 compound_stmt line: 2 body: @2
// SLIM-NEXT: @2 scope_stmt line: 2 begn null
// SLIM-NEXT: clnp
// SLIM-NOT:  {{.}}
// RUN: grep -q stmt_expr t.c.inlined

//--- t.c
static int twice (int x) { return x * 2; }
int use (int y) { return twice (y) + 1; }
