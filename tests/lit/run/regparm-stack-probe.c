// Frames of 4000 bytes and more are allocated by a call to the stack probe
// routine, which takes the size in ax.  An argument that arrives in ax is
// pushed as the allocation's top word and loaded back after the call; when
// the body no longer reads that ax (here only the second word of a
// structure passed in ax:dx is used), life analysis after reload drops the
// load instead of stopping at it as a prologue insn it may not delete.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O2 -fomit-frame-pointer -mregparm=3 unread.c -o - | FileCheck %s --check-prefix=UNREAD
// RUN: %compiler -quiet -O2 -mregparm=3 unread.c -o - | FileCheck %s --check-prefix=UNREAD
// UNREAD:      _param:
// UNREAD:      pushl %eax
// UNREAD-NEXT: movl $[[SIZE:[0-9]+]], %eax
// UNREAD-NEXT: call __alloca
// UNREAD-NOT:  [[SIZE]](%esp)
// UNREAD:      ret
//
// Arguments in ax, dx and cx, or in cx and dx for fastcall, read after the
// probe of frames above 4 KB and above 8 KB, with alloca, with a structure
// returned through the address in ax, with the stdcall pop, with 64-bit and
// floating arguments, and in an unprototyped definition.
// RUN: %compiler -quiet -O2 -fomit-frame-pointer -mregparm=3 probe.c -o o2fp3.s && %run o2fp3.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -mregparm=3 probe.c -o o2r3.s && %run o2r3.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O0 -mregparm=3 probe.c -o o0r3.s && %run o0r3.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -fomit-frame-pointer -mregparm=2 probe.c -o o2fp2.s && %run o2fp2.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -fomit-frame-pointer -mregparm=1 probe.c -o o2fp1.s && %run o2fp1.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -Os -mregparm=3 probe.c -o osr3.s && %run osr3.s | FileCheck %s --match-full-lines
// CHECK:      17 24
// CHECK-NEXT: 47 355 1234
// CHECK-NEXT: 3000000000003
// CHECK-NEXT: 6 9 15
// CHECK-NEXT: 123 456 1234
// CHECK-NEXT: 5028 141
// CHECK-NEXT: 857292
// CHECK-NEXT: 124 11

//--- unread.c
struct L { char a[8]; };
int param(struct L s, int x) { char big[4000]; big[3] = 2; return s.a[4] + x + big[3]; }

//--- probe.c
int printf(const char *, ...);
struct L { char a[8]; };
struct P { int x, y, z; };
#define N __attribute__((noinline))
N int param(struct L s, int x) { char big[4000]; big[3] = 2; return s.a[4] + x + big[3]; }
N int param0(struct L s, int x) { char big[4000]; big[3] = 2; return s.a[0] * 7 + s.a[4] + x + big[3]; }
N int one(int a) { volatile char big[5000]; big[4999] = a; big[0] = 3; return a * 10 + big[4999] + big[0]; }
N int two(int a, int b) { volatile char big[9000]; big[8999] = b; return a * 100 + b * 10 + big[8999]; }
N int three(int a, int b, int c) {
  volatile int big[3000];
  big[2999] = c;
  big[0] = a;
  return a * 1000 + b * 100 + c * 10 + big[2999] + big[0];
}
N long long wide(long long v, int k) { volatile char big[8200]; big[0] = k; return v * k + big[0]; }
N struct P ret(int a, int b) {
  volatile char big[4100];
  struct P p;
  big[5] = a;
  p.x = a;
  p.y = b;
  p.z = big[5] + b;
  return p;
}
__attribute__((stdcall)) N int std3(int a, int b, int c) { volatile char big[4096]; big[1] = c; return a * 100 + b * 10 + big[1]; }
__attribute__((fastcall)) N int fast3(int a, int b, int c) {
  volatile char big[12000];
  big[11999] = a;
  return big[11999] * 100 + b * 10 + c;
}
__attribute__((regparm(3), stdcall)) N int rstd(int a, int b, int c, int d) {
  volatile char big[4000];
  big[0] = d;
  return a * 1000 + b * 100 + c * 10 + big[0];
}
N int dyn(int a, int n, int b) {
  char *p = __builtin_alloca(n);
  volatile char big[4000];
  p[n - 1] = a;
  big[0] = b;
  return p[n - 1] * 10 + big[0] + a + b + n;
}
N int saved(int a, int b, int c) {
  volatile int big[2000];
  int i, s = 0;
  for (i = 0; i < 2000; i++) big[i] = i * a + b;
  for (i = 0; i < 2000; i += 7) s += big[i] ^ c;
  return s + a + b + c;
}
N int knr(a, b, c) int a, b, c; { volatile char big[4000]; big[0] = 1; return a * 100 + b * 10 + c + big[0]; }
N int dbl(double d, int k) { volatile char big[4000]; big[0] = 1; return (int)(d * k) + big[0]; }
int main(void) {
  struct L s = {{1, 2, 3, 4, 5, 6, 7, 8}};
  struct P p;
  printf("%d %d\n", param(s, 10), param0(s, 10));
  printf("%d %d %d\n", one(4), two(3, 5), three(1, 2, 3));
  printf("%lld\n", wide(1000000000000LL, 3));
  p = ret(6, 9);
  printf("%d %d %d\n", p.x, p.y, p.z);
  printf("%d %d %d\n", std3(1, 2, 3), fast3(4, 5, 6), rstd(1, 2, 3, 4));
  printf("%d %d\n", dyn(2, 5000, 3), dyn(3, 100, 4));
  printf("%d\n", saved(3, 5, 7));
  printf("%d %d\n", knr(1, 2, 3), dbl(2.5, 4));
  return 0;
}
