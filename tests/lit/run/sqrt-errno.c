// The square root inline: with -fmath-errno a NaN result calls the
// library routine, which sets errno; with -fno-math-errno nothing does.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -fmath-errno -isystem %S/../../include t.c && %run t.s | FileCheck %s --check-prefixes=CHECK,ERRNO --match-full-lines
// RUN: %compiler -quiet -O0 -fno-math-errno -isystem %S/../../include t.c && %run t.s | FileCheck %s --check-prefixes=CHECK,NOERRNO --match-full-lines
// CHECK:   1.414 0
// ERRNO:   nan 1
// NOERRNO: nan 0

#include <errno.h>
#include <stdio.h>
int main(void) {
  volatile double minus = -1.0, two = 2.0;
  double r;
  errno = 0;
  r = __builtin_sqrt(two);
  printf("%.3f %d\n", r, errno);
  r = __builtin_sqrt(minus);
  printf("%s %d\n", r != r ? "nan" : "number", errno != 0);
  return 0;
}
