// The warnings of the binary operators: shift counts, division by zero
// (not in operands that are not evaluated), the nesting that -Wall asks
// parentheses for, chained comparisons under -W, comma operands without
// effect, overflow of constants, and operands that no operator takes.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only -Wall -W ops.c 2>&1 | FileCheck %s --check-prefix=OPS --match-full-lines
// OPS:      ops.c: In function `f':
// OPS-NEXT: ops.c:3: warning: left shift count >= width of type
// OPS-NEXT: ops.c:4: warning: right shift count >= width of type
// OPS-NEXT: ops.c:5: warning: left shift count is negative
// OPS-NEXT: ops.c:6: warning: right shift count is negative
// OPS-NEXT: ops.c:8: warning: division by zero
// OPS-NEXT: ops.c:9: warning: division by zero
// OPS-NEXT: ops.c:12: warning: suggest parentheses around + or - inside shift
// OPS-NEXT: ops.c:14: warning: suggest parentheses around && within ||
// OPS-NEXT: ops.c:15: warning: suggest parentheses around comparison in operand of &
// OPS-NEXT: ops.c:16: warning: suggest parentheses around + or - in operand of &
// OPS-NEXT: ops.c:17: warning: suggest parentheses around arithmetic in operand of |
// OPS-NEXT: ops.c:18: warning: suggest parentheses around comparison in operand of |
// OPS-NEXT: ops.c:19: warning: suggest parentheses around arithmetic in operand of ^
// OPS-NEXT: ops.c:20: warning: suggest parentheses around comparison in operand of ^
// OPS-NEXT: ops.c:22: warning: suggest parentheses around assignment used as truth value
// OPS-NEXT: ops.c:24: warning: comparisons like X<=Y<=Z do not have their mathematical meaning
// OPS-NEXT: ops.c:26: warning: left-hand operand of comma expression has no effect
// OPS-NEXT: ops.c:27: warning: left-hand operand of comma expression has no effect
// OPS-NEXT: ops.c:29: warning: integer overflow in expression
// OPS-NEXT: ops.c:30: invalid operands to binary +
// OPS-NEXT: ops.c:31: invalid operands to binary *
// OPS-NOT:  {{.}}

// Without -Wall and -W only the shift, division and overflow warnings
// stay.
// RUN: not %compiler -quiet -fsyntax-only ops.c 2>&1 | grep -c warning: | FileCheck %s --check-prefix=PLAIN
// PLAIN: 7

// Comparisons: always true or false by the range of a narrow operand,
// unsigned against zero and signed against unsigned (-W or
// -Wsign-compare), promoted complements, pointers; pointer arithmetic.
// RUN: not %compiler -quiet -fsyntax-only -W -Wpointer-arith -Wfloat-equal cmp.c 2>&1 | FileCheck %s --check-prefix=CMP --match-full-lines
// CMP:      cmp.c: In function `f':
// CMP-NEXT: cmp.c:5: warning: comparison of unsigned expression < 0 is always false
// CMP-NEXT: cmp.c:6: warning: comparison of unsigned expression >= 0 is always true
// CMP-NEXT: cmp.c:8: warning: comparison is always false due to limited range of data type
// CMP-NEXT: cmp.c:11: warning: comparison is always true due to limited range of data type
// CMP-NEXT: cmp.c:12: warning: comparison between signed and unsigned
// CMP-NEXT: cmp.c:14: warning: comparison between signed and unsigned
// CMP-NEXT: cmp.c:19: warning: comparison of promoted ~unsigned with constant
// CMP-NEXT: cmp.c:20: warning: comparison of promoted ~unsigned with unsigned
// CMP-NEXT: cmp.c:22: warning: comparison of distinct pointer types lacks a cast
// CMP-NEXT: cmp.c:23: warning: comparison between pointer and integer
// CMP-NEXT: cmp.c:24: warning: ordered comparison of pointer with integer zero
// CMP-NEXT: cmp.c:27: warning: comparison of distinct pointer types lacks a cast
// CMP-NEXT: cmp.c:28: invalid operands to binary +
// CMP-NEXT: cmp.c:29: invalid operands to binary -
// CMP-NEXT: cmp.c:30: warning: pointer of type `void *' used in subtraction
// CMP-NEXT: cmp.c:31: warning: pointer of type `void *' used in arithmetic
// CMP-NEXT: cmp.c:31: warning: dereferencing `void *' pointer
// CMP-NEXT: cmp.c:31: void value not ignored as it ought to be
// CMP-NEXT: cmp.c:32: warning: pointer to a function used in arithmetic
// CMP-NEXT: cmp.c:33: warning: signed and unsigned type in conditional expression
// CMP-NEXT: cmp.c:35: warning: comparing floating point with == or != is unsafe
// CMP-NEXT: cmp.c:36: warning: sizeof applied to a void type
// CMP-NEXT: cmp.c:36: warning: sizeof applied to a function type
// CMP-NEXT: cmp.c:36: sizeof applied to an incomplete type
// CMP-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only cmp.c 2>&1 | FileCheck %s --check-prefix=DEFAULT --match-full-lines
// DEFAULT:      cmp.c: In function `f':
// DEFAULT-NEXT: cmp.c:8: warning: comparison is always false due to limited range of data type
// DEFAULT-NEXT: cmp.c:11: warning: comparison is always true due to limited range of data type
// DEFAULT-NEXT: cmp.c:22: warning: comparison of distinct pointer types lacks a cast
// DEFAULT-NEXT: cmp.c:23: warning: comparison between pointer and integer
// DEFAULT-NEXT: cmp.c:27: warning: comparison of distinct pointer types lacks a cast
// DEFAULT-NEXT: cmp.c:28: invalid operands to binary +
// DEFAULT-NEXT: cmp.c:29: invalid operands to binary -
// DEFAULT-NEXT: cmp.c:31: warning: dereferencing `void *' pointer
// DEFAULT-NEXT: cmp.c:31: void value not ignored as it ought to be
// DEFAULT-NEXT: cmp.c:36: sizeof applied to an incomplete type
// DEFAULT-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -Wsign-compare cmp.c 2>&1 | grep -c 'signed and unsigned' | FileCheck %s --check-prefix=SIGN
// SIGN: 3
// RUN: not %compiler -quiet -fsyntax-only -W -Wno-sign-compare cmp.c 2>&1 | FileCheck %s --check-prefix=NOSIGN
// NOSIGN:     cmp.c:5: warning: comparison of unsigned expression < 0 is always false
// NOSIGN-NOT: signed and unsigned

// Overflow of constants: in the operation, in the conversion as if by
// assignment (unless pedantic, only where the unsigned variant does not
// hold the value either), and under -pedantic in a constant expression;
// none in operands that are not evaluated.
// RUN: %compiler -quiet -fsyntax-only overflow.c 2>&1 | FileCheck %s --check-prefix=OVERFLOW --match-full-lines
// OVERFLOW:      overflow.c: In function `f':
// OVERFLOW-NEXT: overflow.c:3: warning: integer overflow in expression
// OVERFLOW-NEXT: overflow.c:4: warning: integer overflow in expression
// OVERFLOW-NEXT: overflow.c:5: warning: integer overflow in expression
// OVERFLOW-NEXT: overflow.c:6: warning: overflow in implicit constant conversion
// OVERFLOW-NEXT: overflow.c:8: warning: large integer implicitly truncated to unsigned type
// OVERFLOW-NEXT: overflow.c: At top level:
// OVERFLOW-NEXT: overflow.c:16: warning: integer overflow in expression
// OVERFLOW-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -pedantic -Wconversion overflow.c 2>&1 | FileCheck %s --check-prefix=PEDANTIC --match-full-lines
// PEDANTIC:      overflow.c: In function `f':
// PEDANTIC-NEXT: overflow.c:3: warning: integer overflow in expression
// PEDANTIC-NEXT: overflow.c:4: warning: integer overflow in expression
// PEDANTIC-NEXT: overflow.c:5: warning: integer overflow in expression
// PEDANTIC-NEXT: overflow.c:6: warning: overflow in implicit constant conversion
// PEDANTIC-NEXT: overflow.c:7: warning: overflow in implicit constant conversion
// PEDANTIC-NEXT: overflow.c:8: warning: large integer implicitly truncated to unsigned type
// PEDANTIC-NEXT: overflow.c:9: warning: negative integer implicitly converted to unsigned type
// PEDANTIC-NEXT: overflow.c:10: warning: negative integer implicitly converted to unsigned type
// PEDANTIC-NEXT: overflow.c:12: warning: negative integer implicitly converted to unsigned type
// PEDANTIC-NEXT: overflow.c:13: warning: overflow in constant expression
// PEDANTIC-NEXT: overflow.c: At top level:
// PEDANTIC-NEXT: overflow.c:16: warning: integer overflow in expression
// PEDANTIC-NOT:  {{.}}

// What -pedantic adds: pointers to functions against `void *' and in
// ordered comparisons, conditionals with one void side, complex values
// under ~ and ++, register arrays, label addresses.
// RUN: not %compiler -quiet -fsyntax-only -pedantic pedantic.c 2>&1 | FileCheck %s --check-prefix=PEDANTIC-OPS --match-full-lines
// PEDANTIC-OPS:      pedantic.c: In function `f':
// PEDANTIC-OPS-NEXT: pedantic.c:6: warning: ISO C forbids comparison of `void *' with function pointer
// PEDANTIC-OPS-NEXT: pedantic.c:8: warning: ISO C forbids ordered comparisons of pointers to functions
// PEDANTIC-OPS-NEXT: pedantic.c:10: warning: ISO C forbids conditional expr with only one void side
// PEDANTIC-OPS-NEXT: pedantic.c:10: void value not ignored as it ought to be
// PEDANTIC-OPS-NEXT: pedantic.c:11: warning: ISO C forbids conditional expr with only one void side
// PEDANTIC-OPS-NEXT: pedantic.c:12: warning: ISO C forbids conditional expr between `void *' and function pointer
// PEDANTIC-OPS-NEXT: pedantic.c:13: warning: ISO C does not support `~' for complex conjugation
// PEDANTIC-OPS-NEXT: pedantic.c:14: warning: ISO C does not support `++' and `--' on complex types
// PEDANTIC-OPS-NEXT: pedantic.c:15: warning: ISO C forbids subscripting `register' array
// PEDANTIC-OPS-NEXT: pedantic.c:16: warning: ISO C forbids taking the address of a label
// PEDANTIC-OPS-NEXT: pedantic.c:17: warning: ordered comparison of pointer with integer zero
// PEDANTIC-OPS-NEXT: pedantic.c:18: warning: ordered comparison of pointer with integer zero
// PEDANTIC-OPS-NEXT: pedantic.c:19: warning: comparison of complete and incomplete pointers
// PEDANTIC-OPS-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only pedantic.c 2>&1 | FileCheck %s --check-prefix=NOT-PEDANTIC --match-full-lines
// NOT-PEDANTIC:      pedantic.c: In function `f':
// NOT-PEDANTIC-NEXT: pedantic.c:10: void value not ignored as it ought to be
// NOT-PEDANTIC-NEXT: pedantic.c:19: warning: comparison of complete and incomplete pointers
// NOT-PEDANTIC-NOT:  {{.}}

//--- pedantic.c
int (*fp)(void), (*fq)(void); void *vp; int x, *p; struct inc *ip; struct s { int a; } *sp;
__complex__ double z; int (*pa)[], (*pb)[3];
void v(void);
void f(void) {
  register int ra[2];
  x = fp == vp;
  x = fp == (void *) 0;
  x = fp < fq;
  x = ip < (struct inc *) sp;
  x = x ? v() : 1;
  x ? v() : 1;
  vp = x ? vp : fp;
  z = ~z;
  z++;
  x = ra[1];
 l: vp = &&l;
  x = fp > 0;
  x = 0 > p;
  x = pa < pb;
}
//--- overflow.c
char c; unsigned char uc; int x; unsigned u;
void f(void) {
  x = 2147483647 + 1;
  x = -2147483647 - 2;
  x = 2147483647 * 2;
  c = 300;
  c = 200;
  uc = 256;
  uc = -1;
  u = -1;
  x = 4294967295u;
  x = u + -1;
  x = sizeof (char[((2147483647 + 1) >> 31) + 2]);
  x = 1 ? 0 : 2147483647 + 1;
}
int a[2147483647 + 1 > 0 ? 1 : 2];
//--- cmp.c
int x; unsigned u; char ch; signed char sc; unsigned char uc; int *p, arr[2]; void *vp;
int (*fp)(void); struct inc *ip; struct s { int a; } *sp;
enum big { B = 1 } ev;
void f(void) {
  x = u < 0;
  x = u >= 0;
  x = 0u >= 0;
  x = ch == 300;
  x = sc == -200;
  x = uc < 256;
  x = uc > -1;
  x = x < u;
  x = x == 1u;
  x = u == -1;
  x = u < 2;
  x = (unsigned) x == 3;
  x = u > ev;
  x = u == B;
  x = ~uc == 255;
  x = ~uc == (unsigned char) x;
  x = p == vp;
  x = p == sp;
  x = p == 1;
  x = p < 0;
  x = 0 < p;
  x = p < arr;
  x = p < vp;
  x = p + p;
  x = p - sp;
  x = vp - vp;
  x = *(vp + 1);
  x = fp + 1 != 0;
  x = x ? u : x;
  x = x ? u : 1;
  x = 1.0 == 2.0;
  x = sizeof (void) + sizeof (int (void)) + sizeof (struct inc);
}
//--- ops.c
int x, y;
int f(void) {
  x = x << 32;
  x = x >> 32;
  x = x << -1;
  x = x >> -1;
  x = x << 31;
  x = x / 0;
  x = x % 0;
  x = 1 ? 1 : x / 0;
  x = sizeof (x / 0);
  x = x + y << 2;
  x = (x + y) << 2;
  x = x && y || x;
  x = x & y == 2;
  x = x & y - 2;
  x = x | y + 1;
  x = x | y < 1;
  x = x ^ y & 1;
  x = x ^ y < 1;
  x = x & (y == 2);
  if (x = y) return 1;
  if ((x = y)) return 1;
  x = 1 < x < 3;
  x = (1 < x) < 3;
  x = (1, 2);
  x = (x, 2);
  x = (x++, 2);
  x = 2147483647 + 1;
  x = "a" + "b";
  x = "a" * 2;
  return 0;
}
