// Initialisers: single values, braces, designators, ranges, and the trail
// that names the element in every message.
// RUN: rm -rf %t && split-file %s %t && cd %t

// RUN: not %compiler -quiet -fsyntax-only -std=c99 -pedantic values.c 2>&1 | FileCheck %s --check-prefix=VALUES --match-full-lines
// VALUES:      values.c:3: warning: excess elements in array initializer
// VALUES-NEXT: values.c:3: warning: (near initialization for `a')
// VALUES-NEXT: values.c:4: warning: initializer-string for array of chars is too long
// VALUES-NEXT: values.c:4: warning: (near initialization for `s')
// VALUES-NEXT: values.c:5: initializer element is not constant
// VALUES-NEXT: values.c:5: (near initialization for `x.a[2].b')
// VALUES-NEXT: values.c:6: char-array initialized from wide string
// VALUES-NEXT: values.c:6: (near initialization for `w')
// VALUES-NEXT: values.c:7: int-array initialized from non-wide string
// VALUES-NEXT: values.c:7: (near initialization for `n')
// VALUES-NEXT: values.c:8: invalid initializer
// VALUES-NEXT: values.c:8: (near initialization for `bad')
// VALUES-NEXT: values.c:9: initializer element is not computable at load time
// VALUES-NEXT: values.c:9: (near initialization for `narrow')
// VALUES-NEXT: values.c:10: initializer element is not constant
// VALUES-NEXT: values.c:10: (near initialization for `x2.a[2].b')
// VALUES-NEXT: values.c:11: warning: excess elements in struct initializer
// VALUES-NEXT: values.c:11: warning: (near initialization for `p3')
// VALUES-NEXT: values.c:12: warning: excess elements in union initializer
// VALUES-NEXT: values.c:12: warning: (near initialization for `u2')
// VALUES-NEXT: values.c:13: extra brace group at end of initializer
// VALUES-NEXT: values.c:13: (near initialization for `p4')
// VALUES-NEXT: values.c:13: warning: excess elements in struct initializer
// VALUES-NEXT: values.c:13: warning: (near initialization for `p4')
// VALUES-NEXT: values.c:14: warning: braces around scalar initializer
// VALUES-NEXT: values.c:14: warning: (near initialization for `i')
// VALUES-NEXT: values.c:15: warning: ISO C forbids empty initializer braces
// VALUES-NEXT: values.c:15: empty scalar initializer
// VALUES-NEXT: values.c:15: (near initialization for `e')
// VALUES-NEXT: values.c:16: excess elements in char array initializer
// VALUES-NEXT: values.c:16: (near initialization for `c2')
// VALUES-NEXT: values.c: In function `f':
// VALUES-NEXT: values.c:19: initializer element is not constant
// VALUES-NEXT: values.c:19: (near initialization for `p')
// VALUES-NEXT: values.c:20: array initialized from non-constant array expression
// VALUES-NEXT: values.c:20: (near initialization for `copy')
// VALUES-NOT:  {{.}}

// Only the terminator may be dropped without a word.
// RUN: printf 'char s[3] = "abc";\nchar t[4] = "abc";\nchar u[] = "abc";\n' > fits.c
// RUN: %compiler -quiet -fsyntax-only -pedantic fits.c 2>&1 | count 0

// RUN: not %compiler -quiet -fsyntax-only designators.c 2>&1 | FileCheck %s --check-prefix=DESIGNATORS --match-full-lines
// DESIGNATORS:      designators.c:3: unknown field `z' specified in initializer
// DESIGNATORS-NEXT: designators.c:4: field name not in record or union initializer
// DESIGNATORS-NEXT: designators.c:4: (near initialization for `i')
// DESIGNATORS-NEXT: designators.c:5: array index in non-array initializer
// DESIGNATORS-NEXT: designators.c:5: (near initialization for `q')
// DESIGNATORS-NEXT: designators.c:6: nonconstant array index in initializer
// DESIGNATORS-NEXT: designators.c:6: (near initialization for `v1')
// DESIGNATORS-NEXT: designators.c:7: array index in initializer exceeds array bounds
// DESIGNATORS-NEXT: designators.c:7: (near initialization for `v2')
// DESIGNATORS-NEXT: designators.c:8: empty index range in initializer
// DESIGNATORS-NEXT: designators.c:8: (near initialization for `v3')
// DESIGNATORS-NEXT: designators.c:9: array index range in initializer exceeds array bounds
// DESIGNATORS-NEXT: designators.c:9: (near initialization for `v4')
// DESIGNATORS-NEXT: designators.c:10: array index in non-array initializer
// DESIGNATORS-NEXT: designators.c:10: (near initialization for `v5')
// DESIGNATORS-NOT:  {{.}}

// Sizes from designators and ranges, in and out of order.
// RUN: %compiler -quiet -fsyntax-only -Wall sizes.c 2>&1 | count 0

// Missing braces warn once per initialiser; -W warns about members left
// out unless designators name the members.
// RUN: %compiler -quiet -fsyntax-only -Wmissing-braces -W braces.c 2>&1 | FileCheck %s --check-prefix=BRACES --match-full-lines
// BRACES:      braces.c:2: warning: missing braces around initializer
// BRACES-NEXT: braces.c:2: warning: (near initialization for `m[0]')
// BRACES-NEXT: braces.c:3: warning: missing braces around initializer
// BRACES-NEXT: braces.c:3: warning: (near initialization for `l[0]')
// BRACES-NEXT: braces.c:3: warning: missing initializer
// BRACES-NEXT: braces.c:3: warning: (near initialization for `l[1].y')
// BRACES-NEXT: braces.c:4: warning: missing initializer
// BRACES-NEXT: braces.c:4: warning: (near initialization for `p.y')
// BRACES-NOT:  {{.}}

// Flexible array members.
// RUN: not %compiler -quiet -fsyntax-only -std=c99 -pedantic flexible.c 2>&1 | FileCheck %s --check-prefix=FLEXIBLE --match-full-lines
// FLEXIBLE:      flexible.c:3: warning: initialization of a flexible array member
// FLEXIBLE-NEXT: flexible.c:3: warning: (near initialization for `g.d')
// FLEXIBLE-NEXT: flexible.c:4: initialization of flexible array member in a nested context
// FLEXIBLE-NEXT: flexible.c:4: (near initialization for `w.f.d')
// FLEXIBLE-NEXT: flexible.c: In function `k':
// FLEXIBLE-NEXT: flexible.c:6: warning: initialization of a flexible array member
// FLEXIBLE-NEXT: flexible.c:6: warning: (near initialization for `v.d')
// FLEXIBLE-NEXT: flexible.c:6: non-static initialization of a flexible array member
// FLEXIBLE-NEXT: flexible.c:6: (near initialization for `v')
// FLEXIBLE-NOT:  {{.}}

// A value replaced while it has side effects.
// RUN: %compiler -quiet -fsyntax-only -std=c99 overwrite.c 2>&1 | FileCheck %s --check-prefix=OVERWRITE --match-full-lines
// OVERWRITE:      overwrite.c: In function `g':
// OVERWRITE-NEXT: overwrite.c:4: warning: initialized field with side-effects overwritten
// OVERWRITE-NEXT: overwrite.c:4: warning: (near initialization for `z[0]')
// OVERWRITE-NOT:  {{.}}

// Traditionally a bare scalar initialises the first member, in depth.
// RUN: not %compiler -quiet -fsyntax-only -traditional traditional.c 2>&1 | FileCheck %s --check-prefix=TRADITIONAL --match-full-lines
// RUN: not %compiler -quiet -fsyntax-only traditional.c 2>&1 | FileCheck %s --check-prefix=ISO --match-full-lines
// TRADITIONAL:      compiler: warning: -traditional is deprecated and may be removed
// TRADITIONAL-NEXT: traditional.c:4: invalid initializer
// TRADITIONAL-NEXT: traditional.c:4: (near initialization for `e')
// TRADITIONAL-NOT:  {{.}}
// ISO:      traditional.c:2: invalid initializer
// ISO-NEXT: traditional.c:2: (near initialization for `t')
// ISO-NEXT: traditional.c:3: invalid initializer
// ISO-NEXT: traditional.c:3: (near initialization for `a')
// ISO-NEXT: traditional.c:4: invalid initializer
// ISO-NEXT: traditional.c:4: (near initialization for `e')

// -Wtraditional: unions (not for zero or through designators), automatic
// aggregates, and a long switch expression.
// RUN: %compiler -quiet -fsyntax-only -Wtraditional wtraditional.c 2>&1 | FileCheck %s --check-prefix=WTRADITIONAL --match-full-lines
// WTRADITIONAL:      wtraditional.c:1: warning: traditional C rejects initialization of unions
// WTRADITIONAL-NEXT: wtraditional.c: In function `f':
// WTRADITIONAL-NEXT: wtraditional.c:5: warning: traditional C rejects automatic aggregate initialization
// WTRADITIONAL-NEXT: wtraditional.c:7: warning: `long' switch expression not converted to `int' in ISO C
// WTRADITIONAL-NOT:  {{.}}

// A range that loses its value to a syntax error is dropped; what follows
// is read as usual.
// RUN: not %compiler -quiet -fsyntax-only lost.c 2>&1 | FileCheck %s --check-prefix=LOST --match-full-lines
// LOST:      lost.c:1: parse error before '}' token
// LOST-NEXT: lost.c:2: warning: excess elements in array initializer
// LOST-NEXT: lost.c:2: warning: (near initialization for `after')
// LOST-NOT:  {{.}}

// A range over a large array takes no longer than a small one.
// RUN: %compiler -quiet -fsyntax-only large.c 2>&1 | count 0

//--- values.c
int y;
struct inner { int c, b; };
int a[2] = {1, 2, 3};
char s[2] = "abc";
struct outer { struct inner a[3]; } x = { .a[2].b = y };
char w[4] = L"ab";
unsigned short n[4] = "ab";
int bad[2] = 5;
short narrow = (long) &y;
struct outer x2 = { .a[2].b = y };
struct inner p3 = { 1, 2, 3 };
union { int i; char c; } u2 = { 1, 2 };
struct inner p4 = { 1, 2, { 3 } };
int i = { { 1 } };
int e = { };
char c2[] = { "a", "b" };
void f(void) {
  int local;
  static int *p = &local;
  int copy[2] = a;
}
//--- designators.c
struct point { int x, y; };
int y;
struct point p = { .z = 1 };
int i = { .x = 1 };
struct point q = { [0] = 1 };
int v1[3] = { [y] = 1 };
int v2[3] = { [3] = 1 };
int v3[3] = { [2 ... 1] = 1 };
int v4[3] = { [1 ... 5] = 1 };
int v5[3] = { [0][1] = 1 };
//--- sizes.c
int a[] = { 1, [5] = 2, 3 };
int check_a[sizeof a == 28 ? 1 : -1];
int r[] = { [3] = 1, [1] = 2, [5 ... 7] = 3 };
int check_r[sizeof r == 32 ? 1 : -1];
char s[] = { "abc" };
int check_s[sizeof s == 4 ? 1 : -1];
struct point { int x, y; } points[] = { [2].y = 1, [0 ... 3].x = 2 };
int check_points[sizeof points == 32 ? 1 : -1];
//--- braces.c
struct point { int x, y; };
int m[2][2] = { 1, 2, 3, 4 };
struct point l[2] = { 1, 2, 3 };
struct point p = { 1 };
struct point q = { .x = 1 };
//--- flexible.c
struct fl { int n; int d[]; };
struct wrap { struct fl f; };
struct fl g = { 1, { 2 } };
struct wrap w = { { 1, { 2 } } };
void k(void) {
  struct fl v = { 1, { 2 } };
}
//--- overwrite.c
int f(void);
void g(void) {
  int z[2] = { [0] = f(),
               [0] = 1 };
}
//--- traditional.c
struct P { int x, y; };
struct { struct P p[2]; } t = 5;
int a[2] = 3;
struct E {} e = 1;
//--- wtraditional.c
union U { int i; char c; } u1 = { 1 };
union U u2 = { 0 };
union U u3 = { .c = 1 };
void f(long l) {
  int a[2] = { 1, 2 };
  static int b[2] = { 1, 2 };
  switch (l) { default: ; }
}
//--- lost.c
int x[] = { 1, [2 ... 3] };
int after[1] = { [0 ... 0] = 2, 3 };
//--- large.c
char big[100000000] = { [0 ... 99999999] = 1 };
int checked[sizeof big == 100000000 ? 1 : -1];
