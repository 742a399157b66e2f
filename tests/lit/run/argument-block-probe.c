// A block of arguments pushed for a call is allocated as a frame is: with
// stack probing (the default), a block of 4000 bytes or more by the probing
// routine, which takes the size in ax; a smaller one, or any without
// probing, by a subtraction.  A 3999-byte structure takes 4000 bytes.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O2 sizes.c -o - | FileCheck %s --check-prefix=PROBE
// RUN: %compiler -quiet -O2 -fomit-frame-pointer sizes.c -o - | FileCheck %s --check-prefix=PROBE
// RUN: %compiler -quiet -O2 -mno-stack-arg-probe sizes.c -o - | FileCheck %s --check-prefix=PLAIN
// PROBE-LABEL: _small:
// PROBE-NOT:   __alloca
// PROBE:       subl $3984, %esp
// PROBE-LABEL: _page:
// PROBE:       movl $4000, %eax
// PROBE:       call __alloca
// PROBE-NOT:   subl $4000
// PROBE:       call _f4
// PLAIN-NOT:   __alloca
// PLAIN:       subl $3984, %esp
// PLAIN:       subl $4000, %esp
//
// At the end of the thread's stack, whose second page from the end is the
// guard page, the probe of a 64 KiB argument meets the guard page and the
// program stops with a stack overflow (status 253) instead of copying the
// argument past the stack's end; with 32 KiB of the stack left a 4 KiB
// argument is probed and passed.
// RUN: %compiler -quiet -O2 -DWORDS=1024 end.c -o small.s && %run small.s | FileCheck %s --check-prefix=SMALL
// RUN: %compiler -quiet -O2 -DWORDS=16384 end.c -o big.s && %run -x 253 big.s
// RUN: %compiler -quiet -O0 -DWORDS=16384 end.c -o big0.s && %run -x 253 big0.s
// SMALL: 5

//--- sizes.c
struct s3984 { char c[3984]; } a;
struct s3999 { char c[3999]; } b;
int f3(struct s3984);
int f4(struct s3999);
int small(void) { return f3(a); }
int page(void) { return f4(b); }

//--- end.c
int printf(const char *, ...);
struct block { int v[WORDS]; };
struct block g;
__attribute__((noinline)) int take(struct block b) { return b.v[0] + b.v[WORDS - 1]; }
// The lowest address of the thread's stack, from its information block.
static unsigned stack_end(void) {
  unsigned v;
  __asm__ volatile("movl %%fs:0xe0c, %0" : "=r"(v));
  return v;
}
int main(void) {
  char here;
  volatile char *p = __builtin_alloca((unsigned)&here - stack_end() - 0x8000);
  p[0] = 1;
  g.v[0] = 2;
  g.v[WORDS - 1] = 3;
  printf("%d\n", take(g));
  return 0;
}
