// Scopes and name spaces: typedef names hidden by inner declarations, the
// tag name space, labels, shadowing and the warnings on block-scope
// declarations.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -fsyntax-only -pedantic typenames.c 2>&1 | count 0
// RUN: not %compiler -quiet -fsyntax-only errors.c 2>&1 | FileCheck %s --check-prefix=ERRORS --match-full-lines
// ERRORS:      errors.c:1: `s' defined as wrong kind of tag
// ERRORS-NEXT: errors.c: In function `h1':
// ERRORS-NEXT: errors.c:2: `s2' defined as wrong kind of tag
// ERRORS-NEXT: errors.c: In function `h2':
// ERRORS-NEXT: errors.c:3: label `L' used but not defined
// ERRORS-NEXT: errors.c: In function `h3':
// ERRORS-NEXT: errors.c:4: duplicate label `L2'
// ERRORS-NEXT: errors.c: In function `h4':
// ERRORS-NEXT: errors.c:5: duplicate label declaration `d'
// ERRORS-NEXT: errors.c:5: this is a previous declaration
// ERRORS-NEXT: errors.c: In function `h5':
// ERRORS-NEXT: errors.c:6: label `q' used but not defined
// ERRORS-NEXT: errors.c: In function `h6':
// ERRORS-NEXT: errors.c:7: warning: declaration of `x' shadows a parameter
// ERRORS-NEXT: errors.c: At top level:
// ERRORS-NEXT: errors.c:8: label L referenced outside of any function
// ERRORS-NOT:  {{.}}
//
// RUN: %compiler -quiet -fsyntax-only -Wshadow -Wnested-externs -Wtraditional warnings.c 2>&1 | FileCheck %s --check-prefix=WARN --match-full-lines
// WARN:      warnings.c: In function `h1':
// WARN-NEXT: warnings.c:1: warning: declaration of `y' shadows a parameter
// WARN-NEXT: warnings.c:1: warning: shadowed declaration is here
// WARN-NEXT: warnings.c: In function `h2':
// WARN-NEXT: warnings.c:3: warning: declaration of `z' shadows a previous local
// WARN-NEXT: warnings.c:2: warning: shadowed declaration is here
// WARN-NEXT: warnings.c: In function `h3':
// WARN-NEXT: warnings.c:5: warning: declaration of `glob' shadows a global declaration
// WARN-NEXT: warnings.c:4: warning: shadowed declaration is here
// WARN-NEXT: warnings.c: In function `h4':
// WARN-NEXT: warnings.c:6: warning: nested extern declaration of `ne'
// WARN-NEXT: warnings.c: In function `h5':
// WARN-NEXT: warnings.c:7: warning: traditional C lacks a separate namespace for labels, identifier `glob' conflicts
// WARN-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only warnings.c 2>&1 | count 0
//
// The unused-variable and unused-label warnings of -Wunused, at the end
// of each scope.
// RUN: %compiler -quiet -fsyntax-only -Wunused unused.c 2>&1 | FileCheck %s --check-prefix=UNUSED --match-full-lines
// UNUSED:      unused.c: In function `f':
// UNUSED-NEXT: unused.c:3: warning: unused variable `inner'
// UNUSED-NEXT: unused.c:2: warning: unused variable `outer'
// UNUSED-NEXT: unused.c:5: warning: label `unused_label' defined but not used
// UNUSED-NOT:  {{.}}

//--- typenames.c
typedef int T; T x; int g(void){ int T; T = 1; return T; }
int k(T T) { return T; }
T y;
void m(void) { T d; { typedef char T; T c; } }
struct tag { int m; }; void n(void) { struct tag { char c; } inner; struct tag *p = &inner; }
enum e { T2 }; typedef int T2t;
//--- errors.c
struct s; union s *p;
struct s2 { int a; }; void h1(void) { union s2 *q; }
void h2(void) { goto L; }
void h3(void) { L2: L2: ; }
void h4(void) { __label__ d, d; d: ; }
void h5(void) { ({ __label__ q; goto q; 0; }); }
void h6(int x) { int x; }
void *lp = &&L;
//--- warnings.c
void h1(int y) { { int y; } }
void h2(void) { int z;
  { int z; } }
int glob;
void h3(void) { int glob; }
void h4(void) { extern int ne; }
void h5(void) { glob: goto glob; }
//--- unused.c
int f(int p) {
  int outer, used = p;
  { int inner; }
  goto used_label; used_label:
  unused_label: return used;
}
