// Constant expressions as the compiler folds them, seen through array
// sizes: T(e) declares chk with a size that is negative exactly when e is
// false, then again when e is true, so that every line reports one
// negative size, and only when e folds to a constant.
// RUN: not %compiler -quiet -fsyntax-only -o %t.s %s 2>&1 | FileCheck %s --match-full-lines --implicit-check-not=warning --implicit-check-not=error
#define T(e) { typedef char chk[(e) ? 1 : -1]; } { typedef char chk[(e) ? -1 : 1]; }
extern int x, a, b;
extern double d;
struct empty {} none[2];
void f(void) {
// CHECK: {{.*}}: In function `f':
// The usual arithmetic conversions.
T(!(-1 < 1u)) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(!(-1L < 1u)) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(0u + -1L > 0) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(sizeof (1u + 1LL) == 8) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T((char) 300 == 44) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T((unsigned char) -1 == 255) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T((unsigned short) -1 == 65535) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T('\377' < 0) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T((int) 2.9 == 2) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(1.0 + 2.0 == 3.0) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
// Arithmetic and logic.
T(-5 / 2 == -2 && -5 % 2 == -1) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(7u >> 1 == 3 && -8 >> 1 == -4) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(~0 == -1 && (5 & 3) == 1 && (5 | 3) == 7 && (5 ^ 3) == 6) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(!!5 == 1 && (3 > 2 > 1) == 0) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T((0, 1) && (1 ? 2 : 1 / 0) == 2) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
// Sizes and alignments.
T(sizeof (int[10]) == 40) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(sizeof (void) == 1 && sizeof (int (void)) == 1) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(__alignof__ (int (void)) == 2 && __alignof__ (double) == 8) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(sizeof (struct { char c; int i; }) == 8) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
// Folds of expressions of variables.
T((x + 3) + 5 == x + 8) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(x - x == 0) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(x <= 2147483647) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T(a * 12 + b * 4 == (a * 3 + b) * 4) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T((x * 8 + 16) / 4 == x * 2 + 4) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
// Pointers: a difference counts elements, and bytes for objects of size 0.
T(&none[1] - &none[0] == 0) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
T((char *) 0 == 0) // CHECK-NEXT: {{.*}}:[[@LINE]]: size of array `chk' is negative
}
