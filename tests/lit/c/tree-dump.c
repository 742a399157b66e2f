// -fdump-translation-unit writes the file-scope declarations to the dump
// base with ".tu", every node numbered from @1 and listed once, with no
// host address in it.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: echo stale > t.c.tu
// RUN: %compiler -quiet -fdump-translation-unit -o t.s t.c 2>&1 | count 0
// RUN: FileCheck %s --check-prefix=TU --match-full-lines < t.c.tu
// TU:      @1 var_decl name: @2 type: @3 srcp: t.c:3
// TU:      @2 identifier_node strg: last lngt: 4
// RUN: not grep -e stale -e addr: t.c.tu
//
// Every index that a record refers to has a record of its own, and each
// node has one record.
// RUN: grep -o '@[0-9]*' t.c.tu | sort -u > referred
// RUN: grep -o '^@[0-9]*' t.c.tu | sort > written
// RUN: diff referred written
// RUN: grep -o '^@[0-9]*' t.c.tu | sort | uniq -d | count 0
//
// The identities that "address" writes are the same from run to run; the
// dump base names the file.
// RUN: %compiler -quiet -fdump-translation-unit-address -dumpbase a1.c -o t.s t.c
// RUN: %compiler -quiet -fdump-translation-unit-address -dumpbase a2.c -o t.s t.c
// RUN: grep -c 'addr: ' a1.c.tu | FileCheck %s --check-prefix=ADDR
// ADDR: {{[1-9][0-9]*}}
// RUN: cmp a1.c.tu a2.c.tu
//
// An unknown word is warned about and the dump is still written; the
// function dumps write nothing for a unit without functions, and the class
// hierarchy dump is accepted and writes nothing.
// RUN: rm t.c.tu
// RUN: %compiler -quiet -fdump-translation-unit-slim-foo -fdump-tree-original \
// RUN:   -fdump-tree-optimized-all -fdump-tree-inlined -fdump-class-hierarchy -o t.s t.c 2>&1 \
// RUN:   | FileCheck %s --check-prefix=WARN --match-full-lines
// WARN: compiler: warning: ignoring unknown option `foo' in `-fdump-translation-unit'
// WARN-NOT: {{.}}
// RUN: test -s t.c.tu
// RUN: test ! -e t.c.original && test ! -e t.c.optimized && test ! -e t.c.inlined
// RUN: test ! -e t.c.class
//
// A dump file that cannot be made is an error.
// RUN: not %compiler -quiet -fdump-translation-unit -dumpbase %t/none/t.c -o t.s t.c 2>&1 \
// RUN:   | FileCheck %s --check-prefix=OPEN
// OPEN: t.c:3: could not open dump file `{{.*}}/none/t.c.tu'
// OPEN-NOT: {{.}}

//--- t.c
struct point { int x, y; };
static struct point origin;
int last;
