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
