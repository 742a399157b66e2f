// The MMX built-ins compute what the instructions do (wrapping and
// saturating arithmetic, compares, unpacking, packing, shifts by a
// constant and by a variable count, the 64-bit logic), under -mmmx and
// under -msse2, which brings MMX, at -O0 and -O2.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -mmmx t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -mmmx t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O0 -msse2 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -msse2 t.c && %run t.s | FileCheck %s --match-full-lines
// CHECK:      paddb 11 22 33 44 -126 -121 127 -2
// CHECK-NEXT: paddsb 11 22 33 44 127 127 -128 -2
// CHECK-NEXT: psubusb 0 0 0 0 110 115 0 0
// CHECK-NEXT: pcmpgtb 0 0 0 0 -1 -1 0 0
// CHECK-NEXT: punpcklbw 1 10 2 20 3 30 4 40
// CHECK-NEXT: packsswb 127 -2 127 7 3 4 127 -7
// CHECK-NEXT: pmullw 3000 -8 -11904 -49
// CHECK-NEXT: pmulhw 0 -1 2288 -1
// CHECK-NEXT: paddsw 1003 2 32767 0
// CHECK-NEXT: psllw 2 4000 -8 -11072 28
// CHECK-NEXT: psraw 3 125 -1 3750 0
// CHECK-NEXT: pmaddwd 2992 149999951
// CHECK-NEXT: psubd 99997 -14
// CHECK-NEXT: punpckhdq -5 9
// CHECK-NEXT: pandn 230067090b0d0f
// CHECK-NEXT: pxor fe23ba67795b3d1f
// CHECK-NEXT: psrlq ff00ff00f0f0f
// CHECK-NEXT: zero 0
// CHECK-NOT:  {{.}}

typedef int v2si __attribute__((mode(V2SI)));
typedef int v4hi __attribute__((mode(V4HI)));
typedef int v8qi __attribute__((mode(V8QI)));
int printf(const char *, ...);
static union { v8qi v; signed char e[8]; } b1 = {.e = {1, 2, 3, 4, 120, 125, -128, -1}}, b2 = {.e = {10, 20, 30, 40, 10, 10, -1, -1}}, br;
static union { v4hi v; short e[4]; } w1 = {.e = {1000, -2, 30000, 7}}, w2 = {.e = {3, 4, 5000, -7}}, wr;
static union { v2si v; int e[2]; } d1 = {.e = {100000, -5}}, d2 = {.e = {3, 9}}, dr;
static unsigned long long q1 = 0xff00ff00f0f0f0f0ULL, q2 = 0x0123456789abcdefULL, qr;
static void bytes(const char *s) { printf("%s", s); int i; for (i = 0; i < 8; i++) printf(" %d", br.e[i]); printf("\n"); }
static void words(const char *s) { printf("%s", s); int i; for (i = 0; i < 4; i++) printf(" %d", wr.e[i]); printf("\n"); }
static void dwords(const char *s) { printf("%s %d %d\n", s, dr.e[0], dr.e[1]); }
int main(void) {
  br.v = __builtin_ia32_paddb(b1.v, b2.v); bytes("paddb");
  br.v = __builtin_ia32_paddsb(b1.v, b2.v); bytes("paddsb");
  br.v = __builtin_ia32_psubusb(b1.v, b2.v); bytes("psubusb");
  br.v = __builtin_ia32_pcmpgtb(b1.v, b2.v); bytes("pcmpgtb");
  br.v = __builtin_ia32_punpcklbw(b1.v, b2.v); bytes("punpcklbw");
  br.v = __builtin_ia32_packsswb(w1.v, w2.v); bytes("packsswb");
  wr.v = __builtin_ia32_pmullw(w1.v, w2.v); words("pmullw");
  wr.v = __builtin_ia32_pmulhw(w1.v, w2.v); words("pmulhw");
  wr.v = __builtin_ia32_paddsw(w1.v, w2.v); words("paddsw");
  wr.v = __builtin_ia32_psllw(w1.v, 2); words("psllw 2");
  wr.v = __builtin_ia32_psraw(w1.v, (long long)d2.e[0]); words("psraw 3");
  dr.v = __builtin_ia32_pmaddwd(w1.v, w2.v); dwords("pmaddwd");
  dr.v = __builtin_ia32_psubd(d1.v, d2.v); dwords("psubd");
  dr.v = __builtin_ia32_punpckhdq(d1.v, d2.v); dwords("punpckhdq");
  qr = __builtin_ia32_pandn(q1, q2); printf("pandn %llx\n", qr);
  qr = __builtin_ia32_pxor(q1, q2); printf("pxor %llx\n", qr);
  qr = __builtin_ia32_psrlq(q1, 12); printf("psrlq %llx\n", qr);
  qr = __builtin_ia32_mmx_zero(); printf("zero %llx\n", qr);
  __builtin_ia32_emms();
  return 0;
}
