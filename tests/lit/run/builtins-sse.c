// The SSE built-ins compute what the instructions do: arithmetic on all
// elements and on the first, shuffles, unaligned and scalar loads and
// stores, logic, conversions, the masks of the compares (cmpgtps swaps its
// operands), the 0 or 1 of comi and ucomi, the integer extensions and the
// control word.  The vectors live in static storage (a Windows caller
// aligns the stack to 4 bytes only).
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -msse t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -msse t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O0 -msse -msse2 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -msse -msse2 t.c && %run t.s | FileCheck %s --match-full-lines
// CHECK:      addps 5 -4 12 16.25
// CHECK-NEXT: subss -3 -2 9 16
// CHECK-NEXT: mulps 4 4 27 4
// CHECK-NEXT: divps 0.25 1 3 64
// CHECK-NEXT: minps 1 -2 3 0.25
// CHECK-NEXT: maxss 4 -2 9 16
// CHECK-NEXT: sqrtps 1 -1.#IND 3 4
// CHECK-NEXT: sqrtss 2 -2 3 0.25
// CHECK-NEXT: shufps 16 9 -2 4
// CHECK-NEXT: unpcklps 1 4 -2 -2
// CHECK-NEXT: movhlps 3 0.25 9 16
// CHECK-NEXT: movss 4 -2 9 16
// CHECK-NEXT: loadups 5 6 7 8
// CHECK-NEXT: loadss 6 0 0 0
// CHECK-NEXT: andnps 1 -2 9 16
// CHECK-NEXT: xorps 0 0 0 0
// CHECK-NEXT: cvtsi2ss 3 -2 9 16
// CHECK-NEXT: cvtpi2ps 7 -3 9 16
// CHECK-NEXT: cmpgtps 0 0 -1 -1
// CHECK-NEXT: cmpleps -1 -1 0 0
// CHECK-NEXT: cmpngess -1 -1073741824 1077936128 1048576000
// CHECK-NEXT: cmpeqps 0 -1 0 0
// CHECK-NEXT: comi 0 1 1 1 0 1
// CHECK-NEXT: ucomi 1 0 1 0 1 0
// CHECK-NEXT: movmskps 2 cvtss2si 4 cvttss2si 16
// CHECK-NEXT: cvttps2pi 9 16
// CHECK-NEXT: pshufw 40 30 20 10
// CHECK-NEXT: pinsrw 10 20 -1 40
// CHECK-NEXT: pextrw 40 pmovmskb 0
// CHECK-NEXT: stores 4 1 -2 9 16
// CHECK-NEXT: mxcsr 1f81 7f81
// CHECK-NOT:  {{.}}

typedef float v4sf __attribute__((mode(V4SF)));
typedef int v4si __attribute__((mode(V4SI)));
typedef int v2si __attribute__((mode(V2SI)));
typedef int v4hi __attribute__((mode(V4HI)));
int printf(const char *, ...);
/* The vectors live in static storage: the stack of a Windows caller is
   aligned to 4 bytes only, and aligned SSE moves of stack slots could
   fault. */
static float fa[4] __attribute__((aligned(16))) = {1, -2, 9, 16};
static float fb[4] __attribute__((aligned(16))) = {4, -2, 3, 0.25f};
static float fu[5] __attribute__((aligned(16))) = {0, 5, 6, 7, 8};
static union { v4sf v; float e[4]; int i[4]; } a, b, r;
static union { v4si v; int e[4]; } m;
static union { v2si v; int e[2]; } d = {.e = {7, -3}};
static union { v4hi v; short e[4]; } w = {.e = {10, 20, 30, 40}}, wr;
static int n = 3;
/* MMX registers share the x87 stack: emms comes before floating code. */
static void show(const char *s) { printf("%s %g %g %g %g\n", s, r.e[0], r.e[1], r.e[2], r.e[3]); }
static void mask(const char *s) { printf("%s %d %d %d %d\n", s, m.e[0], m.e[1], m.e[2], m.e[3]); }
int main(void) {
  a.v = __builtin_ia32_loadaps(fa);
  b.v = __builtin_ia32_loadaps(fb);
  r.v = __builtin_ia32_addps(a.v, b.v); show("addps");
  r.v = __builtin_ia32_subss(a.v, b.v); show("subss");
  r.v = __builtin_ia32_mulps(a.v, b.v); show("mulps");
  r.v = __builtin_ia32_divps(a.v, b.v); show("divps");
  r.v = __builtin_ia32_minps(a.v, b.v); show("minps");
  r.v = __builtin_ia32_maxss(a.v, b.v); show("maxss");
  r.v = __builtin_ia32_sqrtps(a.v); show("sqrtps");
  r.v = __builtin_ia32_sqrtss(b.v); show("sqrtss");
  r.v = __builtin_ia32_shufps(a.v, b.v, 0x1b); show("shufps");
  r.v = __builtin_ia32_unpcklps(a.v, b.v); show("unpcklps");
  r.v = __builtin_ia32_movhlps(a.v, b.v); show("movhlps");
  r.v = __builtin_ia32_movss(a.v, b.v); show("movss");
  r.v = __builtin_ia32_loadups(fu + 1); show("loadups");
  r.v = __builtin_ia32_loadss(fu + 2); show("loadss");
  r.v = __builtin_ia32_andnps(__builtin_ia32_setzerops(), a.v); show("andnps");
  r.v = __builtin_ia32_xorps(a.v, a.v); show("xorps");
  r.v = __builtin_ia32_cvtsi2ss(a.v, n); show("cvtsi2ss");
  r.v = __builtin_ia32_cvtpi2ps(a.v, d.v); __builtin_ia32_emms(); show("cvtpi2ps");
  m.v = __builtin_ia32_cmpgtps(a.v, b.v); mask("cmpgtps");
  m.v = __builtin_ia32_cmpleps(a.v, b.v); mask("cmpleps");
  m.v = __builtin_ia32_cmpngess(a.v, b.v); mask("cmpngess");
  m.v = __builtin_ia32_cmpeqps(a.v, b.v); mask("cmpeqps");
  printf("comi %d %d %d %d %d %d\n", __builtin_ia32_comieq(a.v, b.v), __builtin_ia32_comilt(a.v, b.v),
         __builtin_ia32_comile(a.v, a.v), __builtin_ia32_comigt(b.v, a.v), __builtin_ia32_comige(a.v, b.v),
         __builtin_ia32_comineq(a.v, b.v));
  printf("ucomi %d %d %d %d %d %d\n", __builtin_ia32_ucomieq(a.v, a.v), __builtin_ia32_ucomilt(b.v, a.v),
         __builtin_ia32_ucomile(a.v, b.v), __builtin_ia32_ucomigt(a.v, b.v), __builtin_ia32_ucomige(b.v, a.v),
         __builtin_ia32_ucomineq(a.v, a.v));
  printf("movmskps %d cvtss2si %d cvttss2si %d\n", __builtin_ia32_movmskps(a.v), __builtin_ia32_cvtss2si(b.v),
         __builtin_ia32_cvttss2si(__builtin_ia32_mulss(b.v, b.v)));
  d.v = __builtin_ia32_cvttps2pi(__builtin_ia32_movhlps(a.v, a.v)); __builtin_ia32_emms(); printf("cvttps2pi %d %d\n", d.e[0], d.e[1]);
  wr.v = __builtin_ia32_pshufw(w.v, 0x1b); printf("pshufw %d %d %d %d\n", wr.e[0], wr.e[1], wr.e[2], wr.e[3]);
  wr.v = __builtin_ia32_pinsrw(w.v, -1, 2); printf("pinsrw %d %d %d %d\n", wr.e[0], wr.e[1], wr.e[2], wr.e[3]);
  printf("pextrw %d pmovmskb %d\n", __builtin_ia32_pextrw(w.v, 3), __builtin_ia32_pmovmskb(__builtin_ia32_packsswb(w.v, w.v)));
  __builtin_ia32_emms();
  __builtin_ia32_storeups(fu + 1, a.v);
  __builtin_ia32_storess(fu, b.v);
  printf("stores %g %g %g %g %g\n", fu[0], fu[1], fu[2], fu[3], fu[4]);
  unsigned csr = __builtin_ia32_stmxcsr();
  __builtin_ia32_ldmxcsr(csr | 0x6000);
  printf("mxcsr %x %x\n", csr, __builtin_ia32_stmxcsr());
  __builtin_ia32_ldmxcsr(csr);
  __builtin_ia32_emms();
  return 0;
}
