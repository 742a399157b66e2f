// Structures, unions and enumerations: members, bit-fields, flexible
// array members, tags and enumerator values, one error a line; and the
// layout that declarations give them, checked through array sizes that
// are negative when a check fails.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only errors.c 2>&1 | FileCheck %s --check-prefix=ERRORS --match-full-lines
// ERRORS:      errors.c:1: duplicate member `a'
// ERRORS-NEXT: errors.c:2: flexible array member not at end of struct
// ERRORS-NEXT: errors.c:3: flexible array member in union
// ERRORS-NEXT: errors.c:4: flexible array member in otherwise empty struct
// ERRORS-NEXT: errors.c:5: warning: width of `x' exceeds its type
// ERRORS-NEXT: errors.c:6: negative width in bit-field `y'
// ERRORS-NEXT: errors.c:7: zero width for bit-field `z'
// ERRORS-NEXT: errors.c:8: bit-field `f' has invalid type
// ERRORS-NEXT: errors.c:9: bit-field `w' width not an integer constant
// ERRORS-NEXT: errors.c:10: overflow in enumeration values
// ERRORS-NEXT: errors.c:11: enumerator value for `C' not integer constant
// ERRORS-NEXT: errors.c:12: redeclaration of `enum e3'
// ERRORS-NEXT: errors.c:13: redefinition of `struct s9'
// ERRORS-NEXT: errors.c:14: redefinition of `union u9'
// ERRORS-NEXT: errors.c:15: field `inner' has incomplete type
// ERRORS-NEXT: errors.c:16: warning: `f' is narrower than values of its type
// ERRORS-NEXT: errors.c:17: field `g' declared as a function
// ERRORS-NEXT: errors.c:18: nested redefinition of `n'
// ERRORS-NEXT: errors.c:19: unnamed fields of type other than struct or union are not allowed
// ERRORS-NEXT: errors.c:20: warning: union cannot be made transparent
// ERRORS-NEXT: errors.c:21: warning: unnamed struct/union that defines no instances
// ERRORS-NEXT: errors.c:22: warning: structure defined inside parms
// ERRORS-NEXT: errors.c:22: warning: `struct p' declared inside parameter list
// ERRORS-NEXT: errors.c:22: warning: its scope is only this definition or declaration, which is probably not what you want
// ERRORS-NEXT: errors.c:23: warning: enum defined inside parms
// ERRORS-NEXT: errors.c:23: warning: `enum q' declared inside parameter list
// ERRORS-NEXT: errors.c:24: two types specified in one empty declaration
// ERRORS-NOT:  {{.}}
//
// RUN: %compiler -quiet -fsyntax-only -pedantic pedantic.c 2>&1 | FileCheck %s --check-prefix=PEDANTIC --match-full-lines
// PEDANTIC:      pedantic.c:1: warning: struct has no members
// PEDANTIC-NEXT: pedantic.c:2: warning: union has no named members
// PEDANTIC-NEXT: pedantic.c:3: warning: bit-field `c' type invalid in ISO C
// PEDANTIC-NEXT: pedantic.c:4: warning: ISO C restricts enumerator values to range of `int'
// PEDANTIC-NOT:  {{.}}
//
// RUN: %compiler -quiet -fsyntax-only -std=c99 -pedantic layout.c 2>&1 | count 0
// RUN: %compiler -quiet -fsyntax-only -DSHORT -fshort-enums layout.c 2>&1 | count 0

//--- errors.c
struct s1 { int a; int a; };
struct s2 { int n; int d[]; int m; };
union u1 { int n; int d[]; };
struct s3 { int d[]; };
struct s4 { int x : 40; };
struct s5 { int y : -1; };
struct s6 { int z : 0; };
struct s7 { float f : 3; };
struct s8 { int w : 1.5; };
enum e1 { A = 0x7fffffff, B };
enum e2 { C = 1.0 };
enum e3 { D }; enum e3 { E };
struct s9 { int q; }; struct s9 { int r; };
union u9 { int q; }; union u9 { int r; };
struct s10 { struct s10 inner; };
struct s11 { enum e4 { F = 7 } f : 2; };
struct s12 { int g(void); };
struct n { struct n { int a; } m; };
struct s13 { int; };
union u2 { char c; int i; } __attribute__((transparent_union));
struct { int x; };
int pf(struct p { int a; } *x);
int pe(enum q { G } x);
struct s14; struct s15; struct s14 struct s15;
//--- pedantic.c
struct s1 { };
union u1 { int : 3; };
struct s2 { char c : 3; };
enum e1 { L = 0x80000000 };
//--- layout.c
#define CHECK(n, e) typedef char n[(e) ? 1 : -1]
CHECK(c1, sizeof(struct { char c; int i; }) == 8);
CHECK(c2, sizeof(struct { char c; short s; char d; }) == 6);
CHECK(c3, sizeof(union { char c[5]; int i; }) == 8);
CHECK(c4, sizeof(struct { int a : 3; int b : 5; }) == 4);
CHECK(c5, sizeof(struct { char a; int : 0; char b; }) == 5);
CHECK(c6, sizeof(struct { _Bool b : 1; char c; }) == 2);
CHECK(c7, sizeof(struct { int n; int d[]; }) == 4);
enum neg { N1 = -1, P1 = 1 };
CHECK(c9, (enum neg)-1 < 0);
enum small { S0, S200 = 200 };
enum wide { W = 0x7fffffff };
CHECK(c11, sizeof(enum wide) == 4);
#ifdef SHORT
CHECK(c10, sizeof(enum small) == 1);
CHECK(c12, sizeof(enum neg) == 1);
#else
CHECK(c10, sizeof(enum small) == 4);
#endif
struct fwd;
struct fwd *pfwd;
struct fwd { int a, b; };
CHECK(c13, sizeof *pfwd == 8);
CHECK(c14, sizeof(char [3][5]) == 15);
