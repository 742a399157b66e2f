// The operands of unary operators, subscripts, conditionals and the
// targets of assignments: one error for each faulty construct.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only unary.c 2>&1 | FileCheck %s --check-prefix=UNARY --match-full-lines
// UNARY:      unary.c: In function `f':
// UNARY-NEXT: unary.c:3: invalid lvalue in assignment
// UNARY-NEXT: unary.c:4: invalid lvalue in increment
// UNARY-NEXT: unary.c:5: invalid lvalue in decrement
// UNARY-NEXT: unary.c:6: invalid lvalue in assignment
// UNARY-NEXT: unary.c:7: invalid lvalue in unary `&'
// UNARY-NEXT: unary.c:8: wrong type argument to unary minus
// UNARY-NEXT: unary.c:9: wrong type argument to bit-complement
// UNARY-NEXT: unary.c:10: wrong type argument to unary plus
// UNARY-NEXT: unary.c:11: invalid type argument of `unary *'
// UNARY-NEXT: unary.c:12: subscripted value is neither array nor pointer
// UNARY-NEXT: unary.c:13: array subscript is not an integer
// UNARY-NEXT: unary.c:14: type mismatch in conditional expression
// UNARY-NEXT: unary.c:15: warning: pointer/integer type mismatch in conditional expression
// UNARY-NOT:  {{.}}

// Comma and conditional expressions as lvalues are accepted; -pedantic
// warns, for the address of a conditional twice.
// RUN: %compiler -quiet -fsyntax-only lvalues.c 2>&1 | count 0
// RUN: %compiler -quiet -fsyntax-only -pedantic lvalues.c 2>&1 | FileCheck %s --check-prefix=LVALUES --match-full-lines
// LVALUES:      lvalues.c: In function `f':
// LVALUES-NEXT: lvalues.c:3: warning: ISO C forbids use of compound expressions as lvalues
// LVALUES-NEXT: lvalues.c:4: warning: ISO C forbids use of conditional expressions as lvalues
// LVALUES-NEXT: lvalues.c:5: warning: ISO C forbids use of conditional expressions as lvalues
// LVALUES-NEXT: lvalues.c:5: warning: ISO C forbids use of compound expressions as lvalues
// LVALUES-NEXT: lvalues.c:6: warning: ISO C forbids use of compound expressions as lvalues
// LVALUES-NEXT: lvalues.c:7: warning: ISO C forbids use of compound expressions as lvalues
// LVALUES-NEXT: lvalues.c:8: warning: ISO C forbids use of conditional expressions as lvalues
// LVALUES-NOT:  {{.}}

// Members, indirection, subscripts and addresses.
// RUN: not %compiler -quiet -fsyntax-only -Wchar-subscripts members.c 2>&1 | FileCheck %s --check-prefix=MEMBERS --match-full-lines
// MEMBERS:      members.c: In function `f':
// MEMBERS-NEXT: members.c:14: structure has no member named `b'
// MEMBERS-NEXT: members.c:15: union has no member named `b'
// MEMBERS-NEXT: members.c:16: request for member `a' in something not a structure or union
// MEMBERS-NEXT: members.c:17: request for member `a' in something not a structure or union
// MEMBERS-NEXT: members.c:18: invalid type argument of `->'
// MEMBERS-NEXT: members.c:19: dereferencing pointer to incomplete type
// MEMBERS-NEXT: members.c:20: warning: dereferencing `void *' pointer
// MEMBERS-NEXT: members.c:22: warning: array subscript has type `char'
// MEMBERS-NEXT: members.c:24: warning: assignment of read-only variable `ci'
// MEMBERS-NEXT: members.c:25: warning: increment of read-only variable `ci'
// MEMBERS-NEXT: members.c:26: warning: decrement of read-only member `c'
// MEMBERS-NEXT: members.c:27: warning: assignment of read-only member `c'
// MEMBERS-NEXT: members.c:28: warning: assignment of read-only variable `c1'
// MEMBERS-NEXT: members.c:29: cannot take address of bit-field `bf'
// MEMBERS-NEXT: members.c:30: warning: address of register variable `r' requested
// MEMBERS-NEXT: members.c:31: cannot put object with volatile field into register
// MEMBERS-NEXT: members.c:32: increment of pointer to unknown structure
// MEMBERS-NEXT: members.c:32: arithmetic on pointer to an incomplete type
// MEMBERS-NEXT: members.c:33: invalid use of flexible array member
// MEMBERS-NEXT: members.c:34: invalid use of array with unspecified bounds
// MEMBERS-NEXT: members.c:35: `ua' has an incomplete type
// MEMBERS-NEXT: members.c:36: sizeof applied to an incomplete type
// MEMBERS-NEXT: members.c:37: __alignof__ applied to an incomplete type
// MEMBERS-NEXT: members.c:38: `sizeof' applied to a bit-field
// MEMBERS-NEXT: members.c:39: `__alignof' applied to a bit-field
// MEMBERS-NOT:  {{.}}

// A member of a returned structure is no lvalue: the array decays only
// in C99.
// RUN: not %compiler -quiet -fsyntax-only rvalue.c 2>&1 | FileCheck %s --check-prefix=C89 --match-full-lines
// C89:      rvalue.c: In function `f':
// C89-NEXT: rvalue.c:4: incompatible types in assignment
// C89-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -std=c99 rvalue.c 2>&1 | count 0
// RUN: not %compiler -quiet -fsyntax-only -pedantic rvalue.c 2>&1 | FileCheck %s --check-prefix=SUBSCRIPT --match-full-lines
// SUBSCRIPT: rvalue.c:5: warning: ISO C89 forbids subscripting non-lvalue array

// Casts: the types no cast may name, unions, pointers and integers of
// other sizes, qualifiers under -Wcast-qual; casts as lvalues.
// RUN: not %compiler -quiet -fsyntax-only -Wcast-qual casts.c 2>&1 | FileCheck %s --check-prefix=CASTS --match-full-lines
// CASTS:      casts.c: In function `f':
// CASTS-NEXT: casts.c:8: warning: cast discards qualifiers from pointer target type
// CASTS-NEXT: casts.c:9: warning: cast discards qualifiers from pointer target type
// CASTS-NEXT: casts.c:10: warning: cast adds new qualifiers to function type
// CASTS-NEXT: casts.c:14: cast specifies array type
// CASTS-NEXT: casts.c:15: cast specifies function type
// CASTS-NEXT: casts.c:16: cast to union type from type not present in union
// CASTS-NEXT: casts.c:18: warning: cast from pointer to integer of different size
// CASTS-NEXT: casts.c:20: warning: cast to pointer from integer of different size
// CASTS-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -pedantic casts.c 2>&1 | FileCheck %s --check-prefix=PEDANTIC-CASTS --match-full-lines
// PEDANTIC-CASTS:      casts.c:17: warning: ISO C forbids casts to union type
// PEDANTIC-CASTS-NEXT: casts.c:18: warning: cast from pointer to integer of different size
// PEDANTIC-CASTS:      casts.c:23: warning: ISO C forbids casting nonscalar to the same type
// PEDANTIC-CASTS-NEXT: casts.c:24: warning: ISO C forbids use of cast expressions as lvalues
// PEDANTIC-CASTS-NEXT: casts.c:24: warning: ISO C forbids use of cast expressions as lvalues
// PEDANTIC-CASTS-NEXT: casts.c:25: warning: ISO C forbids use of cast expressions as lvalues
// PEDANTIC-CASTS-NEXT: casts.c:26: warning: ISO C forbids use of cast expressions as lvalues
// PEDANTIC-CASTS-NOT:  {{.}}

//--- casts.c
const char *cs; char *cp; const char **csp; char **cpp;
typedef int fn(void);
volatile fn *vf; fn *pf;
union u { int a; double d; } uv;
struct q { int a; } qv;
int x, *p;
void f(void) {
  cp = (char *) cs;
  cpp = (char **) csp;
  vf = (volatile fn *) pf;
  pf = (fn *) vf;
  cs = (const char *) cp;
  x = (int) x + (int) p + (char) 300 + (unsigned char) -1 + (short) 0;
  x = (int[2]) x;
  x = (int (void)) x;
  uv = (union u) p;
  uv = (union u) 2.0;
  x = (short) p;
  p = (int *) 0;
  p = (int *) (char) x;
  p = (int *) (long long) 0;
  p = (int *) x;
  qv = (struct q) qv;
  ++(char) x;
  (char) x = 1;
  (long) x += 1;
}
//--- members.c
struct s { int a; int bf : 3; const int c; } sv, *sp;
union u { int a; } uv;
struct inc *ip;
struct fam { int n; int a[]; } *fp;
int (*pa)[];
extern int ua[];
const int ci = 1;
struct cs { const int c; } c1, c2;
int x, arr[4];
char ch;
void *vp;
int f(void) {
  register int r;
  x = sv.b;
  x = uv.b;
  x = x.a;
  x = sp.a;
  x = sv->a;
  x = ip->a;
  *vp;
  x = sizeof *vp + ch[arr] + 2[arr] + sp->a + (&sv)->a + uv.a;
  x = arr[ch];
  x = *&x;
  ci = 2;
  ci++;
  sp->c--;
  sv.c = 4;
  c1 = c2;
  &sv.bf;
  &r;
  { register struct { volatile int a; } rs; }
  ip++;
  fp->a = 0;
  *pa = 0;
  ua = 0;
  x = sizeof ua;
  x = __alignof__ (struct inc);
  x = sizeof sv.bf;
  x = __alignof__ (sv.bf);
  return 0;
}
//--- rvalue.c
struct r { int a[2]; } fr(void);
int *q, x;
void f(void) {
  q = fr().a;
  x = fr().a[1];
}
//--- lvalues.c
int x, y;
int f(void) {
  (x, y) = 1;
  (x ? x : y) = 1;
  &(x ? x : y);
  &(x, y);
  (x, y)++;
  (x ? x : y) += 2;
  x = (x, y);
  return -x;
}
//--- unary.c
int x;
int f(void) {
  1 = 2;
  ++1;
  --x++;
  x++ = 1;
  &1;
  -"a";
  ~1.0;
  +"a";
  *1;
  1[2];
  "a"[1.0];
  x = 1 ? "a" : 1.0;
  x ? "a" : 1;
  x = "ab"[1] + 1["ab"] + !"a";
  x ? "a" : 0;
  return 0;
}
