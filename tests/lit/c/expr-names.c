// Names in expressions: an undeclared identifier is reported once in each
// function it appears in, with the notice about it once in a run; outside
// a function it is undeclared "here"; an undeclared name that is called is
// declared implicitly (warned about once).
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only t.c 2>&1 | FileCheck %s --check-prefix=ONE --match-full-lines
// ONE:      t.c: In function `f':
// ONE-NEXT: t.c:1: `y' undeclared (first use in this function)
// ONE-NEXT: t.c:1: (Each undeclared identifier is reported only once
// ONE-NEXT: t.c:1: for each function it appears in.)
// ONE-NOT:  {{.}}

// RUN: not %compiler -quiet -fsyntax-only -Wimplicit-function-declaration names.c 2>&1 | FileCheck %s --check-prefix=NAMES --match-full-lines
// NAMES:      names.c: In function `f':
// NAMES-NEXT: names.c:1: `y' undeclared (first use in this function)
// NAMES-NEXT: names.c:1: (Each undeclared identifier is reported only once
// NAMES-NEXT: names.c:1: for each function it appears in.)
// NAMES-NEXT: names.c: In function `g':
// NAMES-NEXT: names.c:2: `y' undeclared (first use in this function)
// NAMES-NEXT: names.c:2: `z' undeclared (first use in this function)
// NAMES-NEXT: names.c: In function `h':
// NAMES-NEXT: names.c:3: warning: implicit declaration of function `w'
// NAMES-NEXT: names.c: At top level:
// NAMES-NEXT: names.c:4: `q' undeclared here (not in a function)
// NAMES-NEXT: names.c: In function `k':
// NAMES-NEXT: names.c:5: `u' undeclared (first use in this function)
// NAMES-NOT:  {{.}}

//--- t.c
int f(void){return y;}
//--- names.c
int f(void) { return y + y; }
int g(void) { return y + z; }
int h(void) { return w(1) + w(2); }
int v = q;
int k(void) { return sizeof (u); }
