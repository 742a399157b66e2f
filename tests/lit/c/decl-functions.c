// Function definitions: parameters of prototypes and of old-style
// definitions matched against earlier prototypes, and the warnings about
// definitions, `main' and for-loop declarations.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only errors.c 2>&1 | FileCheck %s --check-prefix=ERRORS --match-full-lines
// ERRORS:      errors.c: In function `f3':
// ERRORS-NEXT: errors.c:3: multiple parameters named `x'
// ERRORS-NEXT: errors.c:3: redeclaration of `x'
// ERRORS-NEXT: errors.c:3: `x' previously declared here
// ERRORS-NEXT: errors.c: In function `f4':
// ERRORS-NEXT: errors.c:4: declaration for parameter `b' but no such parameter
// ERRORS-NEXT: errors.c: In function `f5':
// ERRORS-NEXT: errors.c:5: parameter name omitted
// ERRORS-NEXT: errors.c: At top level:
// ERRORS-NEXT: errors.c:6: parameter `v' has incomplete type
// ERRORS-NEXT: errors.c: In function `f7':
// ERRORS-NEXT: errors.c:7: parm types given both in parmlist and separately
// ERRORS-NEXT: errors.c: In function `f8':
// ERRORS-NEXT: errors.c:8: parameter `x' declared void
// ERRORS-NEXT: errors.c: At top level:
// ERRORS-NEXT: errors.c:9: return type is an incomplete type
// ERRORS-NEXT: errors.c: In function `f11':
// ERRORS-NEXT: errors.c:11: number of arguments doesn't match prototype
// ERRORS-NEXT: errors.c:10: prototype declaration
// ERRORS-NEXT: errors.c: In function `f13':
// ERRORS-NEXT: errors.c:13: argument `x' doesn't match prototype
// ERRORS-NEXT: errors.c:12: prototype declaration
// ERRORS-NEXT: errors.c: In function `f14':
// ERRORS-NEXT: errors.c:14: parameter `x' has incomplete type
// ERRORS-NEXT: errors.c: In function `f15':
// ERRORS-NEXT: errors.c:15: `for' loop initial declaration used outside C99 mode
// ERRORS-NOT:  {{.}}
//
// RUN: not %compiler -quiet -fsyntax-only -std=c99 loops.c 2>&1 | FileCheck %s --check-prefix=LOOPS --match-full-lines
// LOOPS:      loops.c: In function `f':
// LOOPS-NEXT: loops.c:2: `struct s' declared in `for' loop initial declaration
// LOOPS-NEXT: loops.c:3: declaration of static variable `j' in `for' loop initial declaration
// LOOPS-NEXT: loops.c:4: declaration of `extern' variable `k' in `for' loop initial declaration
// LOOPS-NEXT: loops.c:5: declaration of non-variable `t' in `for' loop initial declaration
// LOOPS-NOT:  {{.}}
//
// RUN: %compiler -quiet -fsyntax-only -pedantic -W -Wreturn-type warnings.c 2>&1 | FileCheck %s --check-prefix=WARN --match-full-lines
// WARN:      warnings.c: In function `f1':
// WARN-NEXT: warnings.c:2: warning: promoted argument `x' doesn't match prototype
// WARN-NEXT: warnings.c:1: warning: prototype declaration
// WARN-NEXT: warnings.c: In function `f2':
// WARN-NEXT: warnings.c:3: warning: type of `a' defaults to `int'
// WARN-NEXT: warnings.c: In function `f4':
// WARN-NEXT: warnings.c:5: warning: no return statement in function returning non-void
// WARN-NEXT: warnings.c: At top level:
// WARN-NEXT: warnings.c:7: warning: return type defaults to `int'
// WARN-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -std=c99 -pedantic warnings.c 2>&1 | FileCheck %s --check-prefix=C99 --match-full-lines
// C99:      warnings.c: In function `f1':
// C99-NEXT: warnings.c:2: warning: promoted argument `x' doesn't match prototype
// C99-NEXT: warnings.c:1: warning: prototype declaration
// C99-NEXT: warnings.c: In function `f2':
// C99-NEXT: warnings.c:3: warning: type of `a' defaults to `int'
// C99-NEXT: warnings.c: At top level:
// C99-NEXT: warnings.c:7: warning: return type defaults to `int'
// C99-NOT:  {{.}}
//
// The prototype warnings.
// RUN: %compiler -quiet -fsyntax-only -Wstrict-prototypes prototypes.c 2>&1 | FileCheck %s --check-prefix=STRICT --match-full-lines
// STRICT:      prototypes.c:1: warning: function declaration isn't a prototype
// STRICT-NEXT: prototypes.c:3: warning: function declaration isn't a prototype
// STRICT-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wmissing-prototypes prototypes.c 2>&1 | FileCheck %s --check-prefix=MISSING --match-full-lines
// MISSING:      prototypes.c:3: warning: no previous prototype for `old'
// MISSING-NEXT: prototypes.c:4: warning: no previous prototype for `fresh'
// MISSING-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wmissing-declarations prototypes.c 2>&1 | FileCheck %s --check-prefix=MISSDECL --match-full-lines
// MISSDECL:      prototypes.c:3: warning: no previous declaration for `old'
// MISSDECL-NEXT: prototypes.c:4: warning: no previous declaration for `fresh'
// MISSDECL-NOT:  {{.}}
// A function used before its definition, with no declaration or with
// one that is no prototype.
// RUN: %compiler -quiet -fsyntax-only -Wmissing-declarations used.c 2>&1 | FileCheck %s --check-prefix=USEDDECL --match-full-lines
// USEDDECL:      used.c:4: warning: `h' was used with no declaration before its definition
// USEDDECL-NEXT: used.c:4: warning: `h' was declared implicitly `extern' and later `static'
// USEDDECL-NEXT: used.c:2: warning: previous declaration of `h'
// USEDDECL-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wmissing-prototypes used.c 2>&1 | FileCheck %s --check-prefix=USEDPROTO --match-full-lines
// USEDPROTO:      used.c:3: warning: `g' was used with no prototype before its definition
// USEDPROTO-NEXT: used.c:4: warning: `h' was used with no prototype before its definition
// USEDPROTO-NEXT: used.c:4: warning: `h' was declared implicitly `extern' and later `static'
// USEDPROTO-NEXT: used.c:2: warning: previous declaration of `h'
// USEDPROTO-NOT:  {{.}}
//
// -Wmain checks the type of main.
// RUN: %compiler -quiet -fsyntax-only -Wmain main.c 2>&1 | FileCheck %s --check-prefix=MAIN --match-full-lines
// MAIN:      main.c:1: warning: return type of `main' is not `int'
// MAIN-NEXT: main.c:1: warning: first argument of `main' should be `int'
// MAIN-NEXT: main.c:1: warning: second argument of `main' should be `char **'
// MAIN-NEXT: main.c:1: warning: third argument of `main' should probably be `char **'
// MAIN-NEXT: main.c:1: warning: `main' takes only zero or two arguments
// MAIN-NEXT: main.c:1: warning: `main' is normally a non-static function
// MAIN-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wmain main1.c 2>&1 | FileCheck %s --check-prefix=MAIN1 --match-full-lines
// MAIN1:      main1.c:1: warning: return type of `main' is not `int'
// MAIN1-NEXT: main1.c:1: warning: `main' takes only zero or two arguments
// MAIN1-NOT:  {{.}}
// Without -Wmain only the return type is checked, at the end.
// RUN: %compiler -quiet -fsyntax-only main1.c 2>&1 | FileCheck %s --check-prefix=NOMAIN --match-full-lines
// NOMAIN:      main1.c: In function `main':
// NOMAIN-NEXT: main1.c:1: warning: return type of `main' is not `int'
// NOMAIN-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wall ok.c 2>&1 | count 0

//--- errors.c
int f1();
int f1(x) int x; { return x; }
int f3(x, x) int x; { return x; }
int f4(a) int b; { return 0; }
int f5(int a, int) { return a; }
int f6(void v) { return 0; }
int f7(int a) int b; { return a; }
int f8(x) void x; { return 0; }
struct inc; struct inc f9(void) { }
int f11(int, int);
int f11(x) int x; { return x; }
int f13(char *);
int f13(x) int x; { return x; }
int f14(x) struct inc x; { return 0; }
int f15(void) { for (int i = 0; i < 1; i++) ; return 0; }
//--- loops.c
void f(void) {
  for (struct s { int m; } s1 = { 0 };;) ;
  for (static int j;;) ;
  for (extern int k;;) ;
  for (typedef int t;;) ;
}
//--- warnings.c
int f1(short);
int f1(x) short x; { return x; }
int f2(a) { return a; }
inline int f3(void) { return 0; }
inline int f4(void) { }
int f5(void) { }
f6(void) { return 0; }
//--- prototypes.c
int decl();
int proto(int);
int old() { return 0; }
int fresh(void) { return 0; }
int proto(int a) { return a; }
int main(void) { return 0; }
static int internal(void) { return 0; }
//--- used.c
static int g();
static int f(void) { return g() + h(); }
static int g() { return f(); }
static int h(void) { return 1; }
//--- main.c
static char main(long a, char b, int c, int d) { return 0; }
//--- main1.c
long main(int c) { return 0; }
//--- ok.c
int main(int argc, char **argv) { return argc && argv; }
