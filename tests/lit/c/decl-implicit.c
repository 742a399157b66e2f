// Calls of undeclared functions declare them implicitly, with a warning
// or an error as -Wimplicit-function-declaration and the dialect ask;
// later declarations are checked against the implicit one.
// RUN: rm -rf %t && split-file %s %t && cd %t
// The default mode of C89 says nothing; that of C99 warns.
// RUN: %compiler -quiet -fsyntax-only call.c 2>&1 | count 0
// RUN: %compiler -quiet -fsyntax-only -std=c99 call.c 2>&1 | FileCheck %s --check-prefix=WARN --match-full-lines
// RUN: %compiler -quiet -fsyntax-only -Wimplicit-function-declaration call.c 2>&1 | FileCheck %s --check-prefix=WARN --match-full-lines
// RUN: %compiler -quiet -fsyntax-only -Wall call.c 2>&1 | FileCheck %s --check-prefix=WARN --match-full-lines
// WARN:      call.c: In function `f':
// WARN-NEXT: call.c:1: warning: implicit declaration of function `g'
// WARN-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -Werror-implicit-function-declaration call.c 2>&1 | FileCheck %s --check-prefix=ERROR --match-full-lines
// RUN: not %compiler -quiet -fsyntax-only -std=c99 -pedantic-errors call.c 2>&1 | FileCheck %s --check-prefix=ERROR --match-full-lines
// ERROR:      call.c: In function `f':
// ERROR-NEXT: call.c:1: implicit declaration of function `g'
// ERROR-NOT:  {{.}}
//
// RUN: %compiler -quiet -fsyntax-only later.c 2>&1 | FileCheck %s --check-prefix=LATER --match-full-lines
// LATER:      later.c:3: warning: `g' was declared implicitly `extern' and later `static'
// LATER-NEXT: later.c:1: warning: previous declaration of `g'
// LATER-NEXT: later.c:3: warning: type mismatch with previous implicit declaration
// LATER-NEXT: later.c:1: warning: previous implicit declaration of `g'
// LATER-NEXT: later.c:3: warning: `g' was previously implicitly declared to return `int'
// LATER-NEXT: later.c: In function `k':
// LATER-NEXT: later.c:5: warning: type mismatch with previous implicit declaration
// LATER-NEXT: later.c:4: warning: previous implicit declaration of `h'
// LATER-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wtraditional block.c 2>&1 | FileCheck %s --check-prefix=BLOCK --match-full-lines
// BLOCK:      block.c: In function `f3':
// BLOCK-NEXT: block.c:3: warning: function `e' was previously declared within a block
// BLOCK-NOT:  {{.}}

//--- call.c
int f(void) { return g(1) + g(2); }
//--- later.c
int f(void) { return g(1); }
int k0;
static double g(int x) { return x; }
int m(void) { return h(); }
void k(void) { extern char h(void); }
//--- block.c
void f1(void) { extern int e(void); }
void f2(void) { e(); }
void f3(void) { e(); }
