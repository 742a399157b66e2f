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
