// Redeclarations: what may be merged with an earlier declaration of the
// same name, and the redeclaration diagnostics, one case a line.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only errors.c 2>&1 | FileCheck %s --check-prefix=ERRORS --match-full-lines
// ERRORS:      errors.c:1: conflicting types for `f1'
// ERRORS-NEXT: errors.c:1: a parameter list with an ellipsis can't match an empty parameter name list declaration
// ERRORS-NEXT: errors.c:1: previous declaration of `f1'
// ERRORS-NEXT: errors.c:2: conflicting types for `f2'
// ERRORS-NEXT: errors.c:2: an argument type that has a default promotion can't match an empty parameter name list declaration
// ERRORS-NEXT: errors.c:2: previous declaration of `f2'
// ERRORS-NEXT: errors.c:4: prototype for `f3' follows and argument 1 doesn't match
// ERRORS-NEXT: errors.c:3: non-prototype definition here
// ERRORS-NEXT: errors.c:6: prototype for `f4' follows and number of arguments doesn't match
// ERRORS-NEXT: errors.c:5: non-prototype definition here
// ERRORS-NEXT: errors.c:8: warning: prototype for `f5' follows
// ERRORS-NEXT: errors.c:7: warning: non-prototype definition here
// ERRORS-NEXT: errors.c:11: redefinition of `t'
// ERRORS-NEXT: errors.c:11: `t' previously declared here
// ERRORS-NEXT: errors.c:12: redefinition of `x1'
// ERRORS-NEXT: errors.c:12: `x1' previously defined here
// ERRORS-NEXT: errors.c:13: conflicting declarations of `x2'
// ERRORS-NEXT: errors.c:13: `x2' previously declared here
// ERRORS-NEXT: errors.c:13: warning: `x2' was declared `extern' and later `static'
// ERRORS-NEXT: errors.c:14: `x3' redeclared as different kind of symbol
// ERRORS-NEXT: errors.c:14: previous declaration of `x3'
// ERRORS-NEXT: errors.c: In function `h1':
// ERRORS-NEXT: errors.c:15: redeclaration of `a'
// ERRORS-NEXT: errors.c:15: `a' previously declared here
// ERRORS-NEXT: errors.c: At top level:
// ERRORS-NEXT: errors.c:16: warning: built-in function `printf' declared as non-function
// ERRORS-NEXT: errors.c:18: warning: conflicting types for built-in function `abs'
// ERRORS-NEXT: errors.c:19: warning: static declaration for `f6' follows non-static
// ERRORS-NEXT: errors.c:20: conflicting types for `x4'
// ERRORS-NEXT: errors.c:20: previous declaration of `x4'
// ERRORS-NEXT: errors.c:21: redefinition of `f7'
// ERRORS-NEXT: errors.c:21: `f7' previously defined here
// ERRORS-NEXT: errors.c: In function `h2':
// ERRORS-NEXT: errors.c:22: conflicting types for `v'
// ERRORS-NEXT: errors.c:22: previous declaration of `v'
// ERRORS-NEXT: errors.c:22: warning: type mismatch with previous external decl
// ERRORS-NEXT: errors.c:22: warning: previous external decl of `v'
// ERRORS-NEXT: errors.c: At top level:
// ERRORS-NEXT: errors.c:23: warning: `q' was declared `extern' and later `static'
// ERRORS-NOT:  {{.}}
//
// The warnings that options ask for.
// RUN: %compiler -quiet -fsyntax-only -Wredundant-decls warnings.c 2>&1 | FileCheck %s --check-prefix=REDUNDANT --match-full-lines
// REDUNDANT:      warnings.c:2: warning: redundant redeclaration of `r' in same scope
// REDUNDANT-NEXT: warnings.c:1: warning: previous declaration of `r'
// REDUNDANT-NEXT: warnings.c:6: warning: redundant redeclaration of `s' in same scope
// REDUNDANT-NEXT: warnings.c:5: warning: previous declaration of `s'
// REDUNDANT-NEXT: warnings.c:8: warning: `id' declared inline after its definition
// REDUNDANT-NEXT: warnings.c:8: warning: redundant redeclaration of `id' in same scope
// REDUNDANT-NEXT: warnings.c:7: warning: previous declaration of `id'
// REDUNDANT-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wshadow -Wtraditional warnings.c 2>&1 | FileCheck %s --check-prefix=WARN --match-full-lines
// WARN:      warnings.c:4: warning: shadowing built-in function `strlen'
// WARN-NEXT: warnings.c:6: warning: non-static declaration for `s' follows static
// WARN-NEXT: warnings.c:8: warning: `id' declared inline after its definition
// WARN-NOT:  {{.}}

//--- errors.c
int f1(); int f1(int, ...);
int f2(); int f2(char);
int f3(a) int a; { return a; }
int f3(long);
int f4(a, b) int a, b; { return a; }
int f4(int);
int f5(a) int a; { return a; }
int f5(int);
extern inline int g(void) { return 0; }
int g(void) { return 1; }
typedef int t; typedef int t;
int x1 = 1; int x1 = 2;
int x2; static int x2;
int x3; int x3(void);
int h1(void) { int a; int a; return 0; }
int printf;
static int strlen;
int abs(double);
int f6(void); static int f6(void);
const int x4; int x4;
int f7(void) { return 0; } int f7(void) { return 1; }
void h2(void) { { extern int v; } { extern char v; } }
void h3(void) { extern int q; } static int q;
//--- warnings.c
extern int r;
extern int r;
int r;
static int strlen;
static int s(void);
int s(void);
int id(void) { return 0; }
inline int id(void);
