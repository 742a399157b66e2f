// __LINE__ expanded in a macro's body is the line of the last token read
// from the file, also when the arguments held macros that could not expand
// again (their names are copied with a mark) or tokens that failed to paste.
// RUN: %preprocessor -P %s 2>/dev/null | FileCheck %s --match-full-lines
#define A(e) e @ __LINE__
#define Z Z[0]
#define P Q
#define Q P
#define G(x) H(x)
#define H(x) G(x)
#define C(x, y) x ## y
#define B(x) x ## -

// CHECK:      Z[0] @ 17
// CHECK:      P @ 18
// CHECK:      G(1) @ 19
A(Z)
A(P)
A(G(1))
// CHECK:      Z[0] @ 22
A(
  Z)
// CHECK:      24 @ 24
A(__LINE__)
// CHECK:      ab @ 26
A(C(a, b))
// CHECK:      + - @ 28
A(B(+))
// CHECK:      Z[0] + 30 - 27 @ 30
A(Z + __LINE__ - 27)
