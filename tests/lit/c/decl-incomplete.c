// Arrays whose size is missing: sized by their initializer, assumed to
// have one element at the end of the file, or errors.  A static array
// that never gets a size is given one element and allocated like the
// others rather than left as a reference to a symbol no one defines.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -o t.s tentative.c 2>&1 | FileCheck %s --check-prefix=END --match-full-lines
// END:      tentative.c:1: warning: array `sa' assumed to have one element
// END-NEXT: tentative.c:2: warning: array `pa' assumed to have one element
// END-NOT:  {{.}}
// Nothing is assumed before the end of the file.
// RUN: %compiler -quiet -fsyntax-only tentative.c 2>&1 | count 0
// RUN: not %compiler -quiet -fsyntax-only -pedantic tentative.c 2>&1 | FileCheck %s --check-prefix=PEDANTIC --match-full-lines
// PEDANTIC:      tentative.c:1: array size missing in `sa'
// PEDANTIC-NEXT: tentative.c:4: array size missing in `sb'
// PEDANTIC-NEXT: tentative.c:5: conflicting types for `sb'
// PEDANTIC-NEXT: tentative.c:4: previous declaration of `sb'
// PEDANTIC-NOT:  {{.}}
//
// RUN: not %compiler -quiet -fsyntax-only errors.c 2>&1 | FileCheck %s --check-prefix=ERRORS --match-full-lines
// ERRORS:      errors.c: In function `f':
// ERRORS-NEXT: errors.c:1: array size missing in `b'
// ERRORS-NEXT: errors.c:2: storage size of `c' isn't known
// ERRORS-NEXT: errors.c:3: variable-sized object may not be initialized
// sizes.c also has declarations of incomplete structures that are
// completed by their own definitions, among them a typedef that none
// completes.
// RUN: %compiler -quiet -fsyntax-only -std=c99 sizes.c 2>&1 | count 0
// RUN: %compiler -quiet -o t.s -std=c99 sizes.c 2>&1 | count 0
// A compound literal at file scope is a static object with a name of its
// own.
// RUN: %compiler -quiet -std=c99 -fdump-translation-unit -o t.s sizes.c
// RUN: grep -o 'strg: __compound_literal[.0-9]*' sizes.c.tu | sort | FileCheck %s --check-prefix=LITERAL --match-full-lines
// LITERAL:      strg: __compound_literal.0
// LITERAL-NEXT: strg: __compound_literal.1
// LITERAL-NOT:  {{.}}

//--- tentative.c
static int sa[];
int pa[];
extern int ea[];
static int sb[];
static int sb[4];
int use(void) { return sizeof sb; }
//--- errors.c
void f(void) { int b[];
  extern struct never c; struct never c;
  int n = 2; int v[n] = { 1 }; }
//--- sizes.c
#define CHECK(n, e) typedef char n[(e) ? 1 : -1]
char s[] = "abc";
CHECK(c1, sizeof s == 4);
typedef char A[];
A a1 = "abc", a2 = "x";
CHECK(c2, sizeof a1 == 4 && sizeof a2 == 2);
int a[] = { 1, [5] = 2, 3 };
CHECK(c3, sizeof a == 7 * sizeof (int));
int r[] = { [2 ... 4] = 1 };
CHECK(c4, sizeof r == 5 * sizeof (int));
struct { int n; } sa[] = { {1}, {2} };
CHECK(c5, sizeof sa == 2 * sizeof sa[0]);
CHECK(c6, sizeof ((int []){ 1, 2, 3 }) == 3 * sizeof (int));
int *p = (int []){ 1, 2 };
void f(void) { int *q = (int []){ 4, 5 }; char t[] = { 'a', 'b', 0 }; CHECK(c7, sizeof t == 3); }
extern struct pa pa1;
typedef struct pnever PN;
struct pb pb1[2];
typedef struct pb PB3[3];
extern struct pa pa2[4];
struct pb { int x[3]; };
struct pa { char c[5]; };
CHECK(c8, sizeof pa1 == 5 && sizeof pa2 == 20 && sizeof pb1 == 24 && sizeof (PB3) == 36);
void g(void) { extern struct pc pc1; struct pc { short s; }; CHECK(c9, sizeof pc1 == 2); }
