// Vector constants (an integer constant converted to a vector type, zero
// and not) and stores of constructors with constant and variable elements
// give the values of their elements, in MMX and SSE registers, at -O0 and
// -O2.  The vectors live in static storage (a Windows caller aligns the
// stack to 4 bytes only).
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -mmmx t.c && %run t.s | FileCheck %s --check-prefix=MMX --match-full-lines
// RUN: %compiler -quiet -O2 -mmmx t.c && %run t.s | FileCheck %s --check-prefix=MMX --match-full-lines
// RUN: %compiler -quiet -O0 -msse -DWITH_SSE t.c && %run t.s | FileCheck %s --check-prefixes=MMX,SSE --match-full-lines
// RUN: %compiler -quiet -O2 -msse -DWITH_SSE t.c && %run t.s | FileCheck %s --check-prefixes=MMX,SSE --match-full-lines
// RUN: %compiler -quiet -O0 -msse -msse2 -DWITH_SSE t.c && %run t.s | FileCheck %s --check-prefixes=MMX,SSE --match-full-lines
// RUN: %compiler -quiet -O2 -msse -msse2 -DWITH_SSE t.c && %run t.s | FileCheck %s --check-prefixes=MMX,SSE --match-full-lines
// MMX:      v2si 0 0
// MMX-NEXT: v2si 2 1
// MMX-NEXT: v2si 5 -6
// MMX-NEXT: v2si 9 7
// MMX-NEXT: v4hi 0 0 0 0
// MMX-NEXT: v4hi 1 2 3 -1
// MMX-NEXT: v4hi 1 -2 3 4
// MMX-NEXT: v4hi 9 0 0 4
// MMX-NEXT: v8qi 0 0 0 0 0 0 0 0
// MMX-NEXT: v8qi 1 2 3 4 5 6 7 -128
// MMX-NEXT: v8qi 1 -2 3 4 5 6 7 8
// MMX-NEXT: v8qi 1 9 0 0 0 0 0 0
// SSE-NEXT: v4sf 0 0 0 0
// SSE-NEXT: v4sf 1 2.5 -3 4
// SSE-NEXT: v4sf 0.5 2 3 4
// SSE-NEXT: v4si 0 0 0 0
// SSE-NEXT: v4si 1 -2 3 4
// SSE-NEXT: v4si 1 9 3 4
// MMX-NEXT: end
int printf(const char *, ...);
typedef int v2si __attribute__((vector_size(8)));
typedef short v4hi __attribute__((vector_size(8)));
typedef char v8qi __attribute__((vector_size(8)));
static union { v2si v; int e[2]; } d = {.e = {-1, -1}};
static union { v4hi v; short e[4]; } w = {.e = {-1, -1, -1, -1}};
static union { v8qi v; signed char e[8]; } b = {.e = {-1, -1, -1, -1, -1, -1, -1, -1}};
static volatile int nine = 9;
static void dwords(void) { printf("v2si %d %d\n", d.e[0], d.e[1]); }
static void words(void) { printf("v4hi %d %d %d %d\n", w.e[0], w.e[1], w.e[2], w.e[3]); }
static void bytes(void) { printf("v8qi"); int i; for (i = 0; i < 8; i++) printf(" %d", b.e[i]); printf("\n"); }
#ifdef WITH_SSE
typedef float v4sf __attribute__((vector_size(16)));
typedef int v4si __attribute__((vector_size(16)));
static union { v4sf v; float e[4]; } f = {.e = {-1, -1, -1, -1}};
static union { v4si v; int e[4]; } s = {.e = {-1, -1, -1, -1}};
static volatile float half = 0.5f;
static void floats(void) { printf("v4sf %g %g %g %g\n", f.e[0], f.e[1], f.e[2], f.e[3]); }
static void ints(void) { printf("v4si %d %d %d %d\n", s.e[0], s.e[1], s.e[2], s.e[3]); }
#endif
int main(void) {
  d.v = (v2si)0LL; dwords();
  d.v = (v2si)0x100000002LL; dwords();
  d.v = (v2si){5, -6}; dwords();
  d.v = (v2si){nine, 7}; dwords();
  w.v = (v4hi)0LL; words();
  w.v = (v4hi)(long long)0xffff000300020001ULL; words();
  w.v = (v4hi){1, -2, 3, 4}; words();
  w.v = (v4hi){nine, 0, 0, 4}; words();
  b.v = (v8qi)0LL; bytes();
  b.v = (v8qi)(long long)0x8007060504030201ULL; bytes();
  b.v = (v8qi){1, -2, 3, 4, 5, 6, 7, 8}; bytes();
  b.v = (v8qi){1, nine}; bytes();
  __builtin_ia32_emms();
#ifdef WITH_SSE
  f.v = (v4sf){0, 0, 0, 0}; floats();
  f.v = (v4sf){1, 2.5, -3, 4}; floats();
  f.v = (v4sf){half, 2, 3, 4}; floats();
  s.v = (v4si){0, 0, 0, 0}; ints();
  s.v = (v4si){1, -2, 3, 4}; ints();
  s.v = (v4si){1, nine, 3, 4}; ints();
#endif
  printf("end\n");
  return 0;
}
