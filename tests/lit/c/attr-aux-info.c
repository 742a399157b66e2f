// The prototype file of -aux-info: a header line, then one line per
// function declaration, implicit declaration and definition, in source
// order.  A run with an error leaves no file.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -fsyntax-only -o t.s -aux-info t.X t.c
// RUN: FileCheck %s --match-full-lines < t.X
// CHECK:      /* compiled from: . */
// CHECK-NEXT: /* t.c:2:NC */ extern int printf (const char *, ...);
// CHECK-NEXT: /* t.c:3:OC */ extern int h (/* ??? */);
// CHECK-NEXT: /* t.c:4:NC */ extern int h (void);
// CHECK-NEXT: /* t.c:5:NC */ extern void take (int (*) (void), char *, volatile const int *);
// CHECK-NEXT: /* t.c:6:NF */ extern int f (int a, char *b); /* (a, b) int a; char *b; */
// CHECK-NEXT: /* t.c:7:NF */ static T s (int (*fp) (void)); /* (fp) int (*fp)(); */
// CHECK-NEXT: /* t.c:8:OF */ extern int old (int x, long int y); /* (x, y) int x; long int y; */
// CHECK-NEXT: /* t.c:8:IC */ extern int g (/* ??? */);
// CHECK-NEXT: /* t.c:9:NC */ extern struct { int i; } anon (enum { red, blue }, struct tag *);
// CHECK-NOT:  {{.}}
//
// RUN: not %compiler -quiet -fsyntax-only -o bad.s -aux-info bad.X bad.c
// RUN: not test -e bad.X

//--- t.c
typedef long T;
int printf(const char *, ...);
int h();
int h(void);
void take(int (*)(void), char[10], const volatile int *);
int f(int a, char *b) { return a; }
static T s(int (*fp)(void)) { return fp(); }
int old(x, y) int x; long y; { return x + g(y); }
struct { int i; } anon(enum { red, blue }, struct tag *);
//--- bad.c
int f(void) { return 0; }
int x = ;
