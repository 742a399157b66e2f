// A constant set once in a loop is moved into its only user, and into that
// user's register notes, where the register appears as a ZERO_EXTEND of
// its SUBREG: the folded SUBREG is narrower than the register, and the
// ZERO_EXTEND must fold in that narrower mode (it stopped the compiler).
// RUN: %compiler -quiet -O2 %s -o - | FileCheck %s
// CHECK: _g:
// CHECK: call _k
int a, b, e;
long long c, d;
void f(unsigned short);
int j();
int k();
int g() {
  for (; d < 5;) {
    unsigned h = 1;
    for (; b;)
      e = 0;
    long long i = 0;
    for (; 0;)
      ;
    f(i);
    j((c = h < 2) & a);
    k(9);
  }
}
