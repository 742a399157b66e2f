// Double-word shifts by constant counts outside 0 to 63 that the tree
// level does not see: the count is the value of an assignment of a
// constant, or a variable's constant propagated into the shift.  When the
// shifted value is the same constant, reload must still load the count
// into the count register apart from the double-word operand, never into
// a part of it.  Each form compiles at every level without a message, and
// the count is taken modulo 64 as the double-word shifts take it.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -w t.c 2>&1 | count 0
// RUN: %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O1 -w t.c 2>&1 | count 0
// RUN: %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -w t.c 2>&1 | count 0
// RUN: %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -w -mcpu=pentiumpro t.c 2>&1 | count 0
// RUN: %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -w -march=pentiumpro t.c 2>&1 | count 0
// RUN: %run t.s | FileCheck %s --match-full-lines

int printf(const char *, ...);

#define FAMILY(name, T, OP, C)                                                            \
  T global_##name(void) {                                                                 \
    static T p, p2;                                                                       \
    return (p = C) OP(p2 = C);                                                            \
  }                                                                                       \
  T local_##name(void) {                                                                  \
    T p, p2;                                                                              \
    return (p = C) OP(p2 = C);                                                            \
  }                                                                                       \
  T param_##name(T p, T p2) { return (p = C) OP(p2 = C); }                                \
  T element_##name(T *a) { return a[0] + ((a[1] = C) OP(a[2] = C)); }                     \
  T stored_##name(T x, T p2) { return x OP(p2 = C); }                                     \
  T variable_##name(T *a) {                                                               \
    int n = C;                                                                            \
    T v = C;                                                                              \
    return a[0] + (v OP n);                                                               \
  }                                                                                       \
  T plain_##name(T x) { return x OP C; }                                                  \
  void show_##name(void) {                                                                \
    T a[3] = {0, 0, 0};                                                                   \
    T e = element_##name(a), v = variable_##name(a);                                      \
    printf("%s %llx %llx %llx %llx %llx %llx %llx\n", #name, (unsigned long long)global_##name(), \
           (unsigned long long)local_##name(), (unsigned long long)param_##name(0, 0),    \
           (unsigned long long)e, (unsigned long long)stored_##name(C, 0), (unsigned long long)v, \
           (unsigned long long)plain_##name(C));                                          \
  }

#define COUNTS(op, T, OP)      \
  FAMILY(op##_m1, T, OP, -1)   \
  FAMILY(op##_64, T, OP, 64)   \
  FAMILY(op##_65, T, OP, 65)   \
  FAMILY(op##_100, T, OP, 100) \
  FAMILY(op##_255, T, OP, 255) \
  FAMILY(op##_256, T, OP, 256) \
  FAMILY(op##_1000, T, OP, 1000)

COUNTS(sal, long long, <<)
COUNTS(shl, unsigned long long, <<)
COUNTS(sar, long long, >>)
COUNTS(shr, unsigned long long, >>)

#define SHOW(op)       \
  show_##op##_m1();    \
  show_##op##_64();    \
  show_##op##_65();    \
  show_##op##_100();   \
  show_##op##_255();   \
  show_##op##_256();   \
  show_##op##_1000();

int main(void) {
  SHOW(sal) SHOW(shl) SHOW(sar) SHOW(shr)
  return 0;
}
// CHECK:      sal_m1 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000
// CHECK-NEXT: sal_64 40 40 40 40 40 40 40
// CHECK-NEXT: sal_65 82 82 82 82 82 82 82
// CHECK-NEXT: sal_100 64000000000 64000000000 64000000000 64000000000 64000000000 64000000000 64000000000
// CHECK-NEXT: sal_255 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000
// CHECK-NEXT: sal_256 100 100 100 100 100 100 100
// CHECK-NEXT: sal_1000 3e80000000000 3e80000000000 3e80000000000 3e80000000000 3e80000000000 3e80000000000 3e80000000000
// CHECK-NEXT: shl_m1 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000
// CHECK-NEXT: shl_64 40 40 40 40 40 40 40
// CHECK-NEXT: shl_65 82 82 82 82 82 82 82
// CHECK-NEXT: shl_100 64000000000 64000000000 64000000000 64000000000 64000000000 64000000000 64000000000
// CHECK-NEXT: shl_255 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000 8000000000000000
// CHECK-NEXT: shl_256 100 100 100 100 100 100 100
// CHECK-NEXT: shl_1000 3e80000000000 3e80000000000 3e80000000000 3e80000000000 3e80000000000 3e80000000000 3e80000000000
// CHECK-NEXT: sar_m1 ffffffffffffffff ffffffffffffffff ffffffffffffffff ffffffffffffffff ffffffffffffffff ffffffffffffffff ffffffffffffffff
// CHECK-NEXT: sar_64 40 40 40 40 40 40 40
// CHECK-NEXT: sar_65 20 20 20 20 20 20 20
// CHECK-NEXT: sar_100 0 0 0 0 0 0 0
// CHECK-NEXT: sar_255 0 0 0 0 0 0 0
// CHECK-NEXT: sar_256 100 100 100 100 100 100 100
// CHECK-NEXT: sar_1000 0 0 0 0 0 0 0
// CHECK-NEXT: shr_m1 1 1 1 1 1 1 1
// CHECK-NEXT: shr_64 40 40 40 40 40 40 40
// CHECK-NEXT: shr_65 20 20 20 20 20 20 20
// CHECK-NEXT: shr_100 0 0 0 0 0 0 0
// CHECK-NEXT: shr_255 0 0 0 0 0 0 0
// CHECK-NEXT: shr_256 100 100 100 100 100 100 100
// CHECK-NEXT: shr_1000 0 0 0 0 0 0 0
