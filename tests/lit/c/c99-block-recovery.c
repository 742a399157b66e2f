// In C99 each selection and iteration statement and each of their bodies
// is a block.  A syntax error recovered outside such a block (after the
// if's condition, at the ';' of the statement in error, at the '}' of a
// compound statement) closes the blocks it left open, so that the scope
// statements nest: the function is still expanded, with block notes that
// nest, and no internal error hides behind the errors.  What follows the
// statement in error is in the compound statement's own scope again (the
// redeclaration of `q').
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -O0 -std=zeb99 -Wall fuzz.c -o fuzz.s 2>&1 | FileCheck %s --check-prefix=FUZZ --match-full-lines
// FUZZ:      fuzz.c:1: warning: return type defaults to `int'
// FUZZ-NEXT: fuzz.c: In function `n':
// FUZZ-NEXT: fuzz.c:1: warning: implicit declaration of function `I'
// FUZZ-NEXT: fuzz.c:1:20: empty character constant
// FUZZ-NEXT: fuzz.c:1:23: empty character constant
// FUZZ-NEXT: fuzz.c:1:25: empty character constant
// FUZZ-NEXT: fuzz.c:1: parse error before '\x0'
// FUZZ-NEXT: fuzz.c:1: warning: statement with no effect
// FUZZ-NOT:  {{.}}
// RUN: not %compiler -quiet -O0 -g -std=zeb99 scopes.c -o scopes.s 2>&1 | FileCheck %s --check-prefix=SCOPES --match-full-lines
// RUN: not %compiler -quiet -O2 -g -std=zeb99 scopes.c -o scopes.s 2>&1 | FileCheck %s --check-prefix=SCOPES --match-full-lines
// SCOPES:      scopes.c: In function `f':
// SCOPES-NEXT: scopes.c:5: parse error before numeric constant
// SCOPES-NEXT: scopes.c:7: parse error before numeric constant
// SCOPES-NEXT: scopes.c:8: redeclaration of `q'
// SCOPES-NEXT: scopes.c:3: `q' previously declared here
// SCOPES-NEXT: scopes.c: In function `g':
// SCOPES-NEXT: scopes.c:14: parse error before numeric constant
// SCOPES-NEXT: scopes.c:15: `s' undeclared (first use in this function)
// SCOPES-NEXT: scopes.c:15: (Each undeclared identifier is reported only once
// SCOPES-NEXT: scopes.c:15: for each function it appears in.)
// SCOPES-NEXT: scopes.c:14: warning: unreachable code at beginning of switch statement
// SCOPES-NEXT: scopes.c: In function `h':
// SCOPES-NEXT: scopes.c:18: parse error before numeric constant
// SCOPES-NEXT: scopes.c:19: parse error before numeric constant
// SCOPES-NOT:  {{.}}

//--- fuzz.c
n(){while((I()))if('')'''';}
//--- scopes.c
int I(void);
int f(void) {
  int q = 0;
  while (I())
    if (q) 2 3;
  for (int i = 0; i < I(); i++)
    2 3;
  int q = 1;
  return q;
}
int g(void) {
  int r = 0;
  switch (I())
    if (r) { while (I()) 4 5; }
  return s;
}
int h(void) {
  int u = ({ int t = 8; while (I()) if (t) 9 10; t; });
  while (I()) { if (u) 11 12 }
  return u;
}
