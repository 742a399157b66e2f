// Operands that reach expansion as bare constants, which carry no mode of
// their own: the value of an assignment of a constant, a constant array
// element read at -O1.  A double word compared with 0 is split into words
// in the comparison's mode; a constant shift count too wide for the byte
// the shift instructions take is truncated to it, which keeps the count
// the hardware uses (modulo 32, or 64 for the double-word shifts); ffs
// takes its mode from the argument's type.  Each compiles at every level
// and computes what the machine would.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -w t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O1 -w t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -w t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -w -mcpu=pentiumpro t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -w -mcpu=i486 t.c && %run t.s | FileCheck %s --match-full-lines
// The front end's warnings on the counts stand.
// RUN: %compiler -quiet -O2 t.c 2>&1 | FileCheck %s --check-prefix=WARN --match-full-lines
// WARN:      t.c: In function `sar1000':
// WARN-NEXT: t.c:{{[0-9]+}}: warning: right shift count >= width of type

int printf(const char *, ...);

int stored_not(long long *p) { return !(*p = 5LL); }
int stored_ne(long long p) { return (p = 5) != 0; }
int stored_zero(long long p) { return (p = 0) != 0; }
int stored_high(long long p) { return (p = 0x100000000LL) == 0; }
int stored_negative(long long p) { return (p = -0x100000000LL) < 0; }
int stored_ge(long long p) { return (p = 0x7fffffff00000000LL) >= 0; }
long long b = 5;
int global_or(void) { return (b = 0) || 0; }
int element_ge(void) { const long long a[] = {1}; return 0 <= a[0]; }
int element_lt(void) { const long long a[] = {-1}; return a[0] < 0; }

int sar1000(int x) { return x >> 1000; }
unsigned shr1000(unsigned x) { return x >> 1000; }
int sal1000(int x) { return x << 1000; }
int sar256(int x) { return x >> 256; }
long long sal1000_di(long long x) { return x << 1000; }
long long sar1000_di(long long x) { return x >> 1000; }
unsigned long long shr1000_di(unsigned long long x) { return x >> 1000; }

int ffs_one(void) { return __builtin_ffs(1); }
int ffs_zero(void) { return __builtin_ffs(0); }
int ffs_top(void) { return __builtin_ffs(-2147483647 - 1); }
int ffs_0x50(void) { return __builtin_ffs(0x50); }
void ffs_ignored(void) { __builtin_ffs(1); }

int main(void) {
  long long v = 0;
  int not5 = stored_not(&v), or0 = global_or();
  printf("%d %d %d %d %d %d %lld\n", not5, stored_ne(0), stored_zero(1), stored_high(0), stored_negative(0),
         stored_ge(0), v);
  printf("%d %d %d %lld\n", or0, element_ge(), element_lt(), b);
  // CHECK:      0 1 0 0 1 1 5
  // CHECK-NEXT: 0 1 1 0
  printf("%d %u %d %d\n", sar1000(-0x10000), shr1000(0x80000000u), sal1000(3), sar256(-7));
  printf("%llx %llx %llx\n", sal1000_di(0x123456789LL), sar1000_di(-0x100000000000LL),
         shr1000_di(0x8000000000000000ULL));
  // CHECK-NEXT: -256 8388608 768 -7
  // CHECK-NEXT: 4567890000000000 fffffffffffffff0 800000
  ffs_ignored();
  printf("%d %d %d %d\n", ffs_one(), ffs_zero(), ffs_top(), ffs_0x50());
  // CHECK-NEXT: 1 0 32 5
  return 0;
}
