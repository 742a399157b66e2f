// Every "__builtin_ia32_" function expands, with only the instruction
// sets that declare it, into insns that are recognised and written: at -O0
// each call's instruction appears in order (loads and stores aside); at -O2
// the calls compile too.  The 3DNow! ones cannot run on this host: their
// assembler text is what is checked.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -mmmx -DISA_MMX t.c -o mmx.s
// RUN: %compiler -quiet -O2 -mmmx -DISA_MMX t.c -o mmx.s
// RUN: %compiler -quiet -O2 -msse -DISA_MMX -DISA_SSE -DISA_SSE_OR_3DNOW_A t.c -o sse.s
// RUN: %compiler -quiet -O2 -m3dnow -DISA_MMX -DISA_3DNOW t.c -o 3dnow.s
// RUN: %compiler -quiet -O2 -march=athlon -DISA_MMX -DISA_3DNOW -DISA_3DNOW_A -DISA_SSE_OR_3DNOW_A t.c -o athlon.s
// RUN: %compiler -quiet -O0 -msse -march=athlon -DISA_MMX -DISA_SSE -DISA_SSE_OR_3DNOW_A -DISA_3DNOW -DISA_3DNOW_A t.c -o all.s
// RUN: FileCheck %s --input-file=all.s

typedef int v2si __attribute__((mode(V2SI)));
typedef int v4hi __attribute__((mode(V4HI)));
typedef int v8qi __attribute__((mode(V8QI)));
#ifdef ISA_3DNOW
typedef float v2sf __attribute__((mode(V2SF)));
static v2sf vs, r_vs;
#endif
#ifdef ISA_SSE
typedef float v4sf __attribute__((mode(V4SF)));
typedef int v4si __attribute__((mode(V4SI)));
static v4sf vf, r_vf;
static v4si r_vi;
static float *fp;
static v2si *p2;
#endif
static v2si v2, r_v2;
static v4hi v4, r_v4;
static v8qi v8, r_v8;
static int i, r_i;
static unsigned u, r_u;
static long long ll;
static unsigned long long di, r_di, *pd;
static char *pc;
#ifdef ISA_MMX
void calls_mmx(void) {
  r_v8 = __builtin_ia32_paddb(v8, v8);
  r_v4 = __builtin_ia32_paddw(v4, v4);
  r_v2 = __builtin_ia32_paddd(v2, v2);
  r_v8 = __builtin_ia32_psubb(v8, v8);
  r_v4 = __builtin_ia32_psubw(v4, v4);
  r_v2 = __builtin_ia32_psubd(v2, v2);
  r_v8 = __builtin_ia32_paddsb(v8, v8);
  r_v4 = __builtin_ia32_paddsw(v4, v4);
  r_v8 = __builtin_ia32_psubsb(v8, v8);
  r_v4 = __builtin_ia32_psubsw(v4, v4);
  r_v8 = __builtin_ia32_paddusb(v8, v8);
  r_v4 = __builtin_ia32_paddusw(v4, v4);
  r_v8 = __builtin_ia32_psubusb(v8, v8);
  r_v4 = __builtin_ia32_psubusw(v4, v4);
  r_v4 = __builtin_ia32_pmullw(v4, v4);
  r_v4 = __builtin_ia32_pmulhw(v4, v4);
  r_di = __builtin_ia32_pand(di, di);
  r_di = __builtin_ia32_pandn(di, di);
  r_di = __builtin_ia32_por(di, di);
  r_di = __builtin_ia32_pxor(di, di);
  r_v8 = __builtin_ia32_pcmpeqb(v8, v8);
  r_v4 = __builtin_ia32_pcmpeqw(v4, v4);
  r_v2 = __builtin_ia32_pcmpeqd(v2, v2);
  r_v8 = __builtin_ia32_pcmpgtb(v8, v8);
  r_v4 = __builtin_ia32_pcmpgtw(v4, v4);
  r_v2 = __builtin_ia32_pcmpgtd(v2, v2);
  r_v8 = __builtin_ia32_punpckhbw(v8, v8);
  r_v4 = __builtin_ia32_punpckhwd(v4, v4);
  r_v2 = __builtin_ia32_punpckhdq(v2, v2);
  r_v8 = __builtin_ia32_punpcklbw(v8, v8);
  r_v4 = __builtin_ia32_punpcklwd(v4, v4);
  r_v2 = __builtin_ia32_punpckldq(v2, v2);
  r_v8 = __builtin_ia32_packsswb(v4, v4);
  r_v4 = __builtin_ia32_packssdw(v2, v2);
  r_v8 = __builtin_ia32_packuswb(v4, v4);
  r_v2 = __builtin_ia32_pmaddwd(v4, v4);
  r_v4 = __builtin_ia32_psllw(v4, ll);
  r_v2 = __builtin_ia32_pslld(v2, ll);
  r_di = __builtin_ia32_psllq(di, di);
  r_v4 = __builtin_ia32_psrlw(v4, ll);
  r_v2 = __builtin_ia32_psrld(v2, ll);
  r_di = __builtin_ia32_psrlq(di, di);
  r_v4 = __builtin_ia32_psraw(v4, ll);
  r_v2 = __builtin_ia32_psrad(v2, ll);
  r_di = __builtin_ia32_mmx_zero();
  __builtin_ia32_emms();
  __builtin_ia32_ldmxcsr(u);
  r_u = __builtin_ia32_stmxcsr();
}
#endif
#ifdef ISA_SSE
void calls_sse(void) {
  r_vf = __builtin_ia32_addps(vf, vf);
  r_vf = __builtin_ia32_subps(vf, vf);
  r_vf = __builtin_ia32_mulps(vf, vf);
  r_vf = __builtin_ia32_divps(vf, vf);
  r_vf = __builtin_ia32_addss(vf, vf);
  r_vf = __builtin_ia32_subss(vf, vf);
  r_vf = __builtin_ia32_mulss(vf, vf);
  r_vf = __builtin_ia32_divss(vf, vf);
  r_vi = __builtin_ia32_cmpeqps(vf, vf);
  r_vi = __builtin_ia32_cmpltps(vf, vf);
  r_vi = __builtin_ia32_cmpleps(vf, vf);
  r_vi = __builtin_ia32_cmpgtps(vf, vf);
  r_vi = __builtin_ia32_cmpgeps(vf, vf);
  r_vi = __builtin_ia32_cmpunordps(vf, vf);
  r_vi = __builtin_ia32_cmpneqps(vf, vf);
  r_vi = __builtin_ia32_cmpnltps(vf, vf);
  r_vi = __builtin_ia32_cmpnleps(vf, vf);
  r_vi = __builtin_ia32_cmpngtps(vf, vf);
  r_vi = __builtin_ia32_cmpngeps(vf, vf);
  r_vi = __builtin_ia32_cmpordps(vf, vf);
  r_vi = __builtin_ia32_cmpeqss(vf, vf);
  r_vi = __builtin_ia32_cmpltss(vf, vf);
  r_vi = __builtin_ia32_cmpless(vf, vf);
  r_vi = __builtin_ia32_cmpgtss(vf, vf);
  r_vi = __builtin_ia32_cmpgess(vf, vf);
  r_vi = __builtin_ia32_cmpunordss(vf, vf);
  r_vi = __builtin_ia32_cmpneqss(vf, vf);
  r_vi = __builtin_ia32_cmpnltss(vf, vf);
  r_vi = __builtin_ia32_cmpnless(vf, vf);
  r_vi = __builtin_ia32_cmpngtss(vf, vf);
  r_vi = __builtin_ia32_cmpngess(vf, vf);
  r_vi = __builtin_ia32_cmpordss(vf, vf);
  r_vf = __builtin_ia32_minps(vf, vf);
  r_vf = __builtin_ia32_maxps(vf, vf);
  r_vf = __builtin_ia32_minss(vf, vf);
  r_vf = __builtin_ia32_maxss(vf, vf);
  r_vf = __builtin_ia32_movss(vf, vf);
  r_vf = __builtin_ia32_movhlps(vf, vf);
  r_vf = __builtin_ia32_movlhps(vf, vf);
  r_vf = __builtin_ia32_unpckhps(vf, vf);
  r_vf = __builtin_ia32_unpcklps(vf, vf);
  r_i = __builtin_ia32_comieq(vf, vf);
  r_i = __builtin_ia32_comilt(vf, vf);
  r_i = __builtin_ia32_comile(vf, vf);
  r_i = __builtin_ia32_comigt(vf, vf);
  r_i = __builtin_ia32_comige(vf, vf);
  r_i = __builtin_ia32_comineq(vf, vf);
  r_i = __builtin_ia32_ucomieq(vf, vf);
  r_i = __builtin_ia32_ucomilt(vf, vf);
  r_i = __builtin_ia32_ucomile(vf, vf);
  r_i = __builtin_ia32_ucomigt(vf, vf);
  r_i = __builtin_ia32_ucomige(vf, vf);
  r_i = __builtin_ia32_ucomineq(vf, vf);
  r_vf = __builtin_ia32_cvtpi2ps(vf, v2);
  r_vf = __builtin_ia32_cvtsi2ss(vf, i);
  r_i = __builtin_ia32_movmskps(vf);
  r_vf = __builtin_ia32_sqrtps(vf);
  r_vf = __builtin_ia32_rsqrtps(vf);
  r_vf = __builtin_ia32_rcpps(vf);
  r_v2 = __builtin_ia32_cvtps2pi(vf);
  r_v2 = __builtin_ia32_cvttps2pi(vf);
  r_i = __builtin_ia32_cvtss2si(vf);
  r_i = __builtin_ia32_cvttss2si(vf);
  r_vf = __builtin_ia32_loadaps(fp);
  r_vf = __builtin_ia32_loadups(fp);
  r_vf = __builtin_ia32_loadss(fp);
  __builtin_ia32_storeaps(fp, vf);
  __builtin_ia32_storeups(fp, vf);
  __builtin_ia32_storess(fp, vf);
  __builtin_ia32_movntps(fp, vf);
  r_vf = __builtin_ia32_loadhps(vf, p2);
  r_vf = __builtin_ia32_loadlps(vf, p2);
  __builtin_ia32_storehps(p2, vf);
  __builtin_ia32_storelps(p2, vf);
  r_vf = __builtin_ia32_shufps(vf, vf, 0x1b);
  r_vf = __builtin_ia32_sqrtss(vf);
  r_vf = __builtin_ia32_rsqrtss(vf);
  r_vf = __builtin_ia32_rcpss(vf);
  r_vf = __builtin_ia32_andps(vf, vf);
  r_vf = __builtin_ia32_andnps(vf, vf);
  r_vf = __builtin_ia32_orps(vf, vf);
  r_vf = __builtin_ia32_xorps(vf, vf);
  r_vf = __builtin_ia32_setzerops();
}
#endif
#ifdef ISA_SSE_OR_3DNOW_A
void calls_sse_or_3dnow_a(void) {
  r_v4 = __builtin_ia32_pmulhuw(v4, v4);
  r_v8 = __builtin_ia32_pavgb(v8, v8);
  r_v4 = __builtin_ia32_pavgw(v4, v4);
  r_v8 = __builtin_ia32_pmaxub(v8, v8);
  r_v4 = __builtin_ia32_pmaxsw(v4, v4);
  r_v8 = __builtin_ia32_pminub(v8, v8);
  r_v4 = __builtin_ia32_pminsw(v4, v4);
  r_v4 = __builtin_ia32_psadbw(v8, v8);
  r_i = __builtin_ia32_pmovmskb(v8);
  __builtin_ia32_movntq(pd, di);
  __builtin_ia32_maskmovq(v8, v8, pc);
  r_i = __builtin_ia32_pextrw(v4, 2);
  r_v4 = __builtin_ia32_pinsrw(v4, i, 2);
  r_v4 = __builtin_ia32_pshufw(v4, 0x1b);
  __builtin_ia32_sfence();
}
#endif
#ifdef ISA_3DNOW
void calls_3dnow(void) {
  __builtin_ia32_femms();
  r_v8 = __builtin_ia32_pavgusb(v8, v8);
  r_v2 = __builtin_ia32_pf2id(vs);
  r_vs = __builtin_ia32_pfacc(vs, vs);
  r_vs = __builtin_ia32_pfadd(vs, vs);
  r_v2 = __builtin_ia32_pfcmpeq(vs, vs);
  r_v2 = __builtin_ia32_pfcmpge(vs, vs);
  r_v2 = __builtin_ia32_pfcmpgt(vs, vs);
  r_vs = __builtin_ia32_pfmax(vs, vs);
  r_vs = __builtin_ia32_pfmin(vs, vs);
  r_vs = __builtin_ia32_pfmul(vs, vs);
  r_vs = __builtin_ia32_pfrcp(vs);
  r_vs = __builtin_ia32_pfrcpit1(vs, vs);
  r_vs = __builtin_ia32_pfrcpit2(vs, vs);
  r_vs = __builtin_ia32_pfrsqrt(vs);
  r_vs = __builtin_ia32_pfrsqit1(vs, vs);
  r_vs = __builtin_ia32_pfsub(vs, vs);
  r_vs = __builtin_ia32_pfsubr(vs, vs);
  r_vs = __builtin_ia32_pi2fd(v2);
  r_v4 = __builtin_ia32_pmulhrw(v4, v4);
}
#endif
#ifdef ISA_3DNOW_A
void calls_3dnow_a(void) {
  r_v2 = __builtin_ia32_pf2iw(vs);
  r_vs = __builtin_ia32_pfnacc(vs, vs);
  r_vs = __builtin_ia32_pfpnacc(vs, vs);
  r_vs = __builtin_ia32_pi2fw(v2);
  r_v2 = __builtin_ia32_pswapdsi(v2);
  r_vs = __builtin_ia32_pswapdsf(vs);
}
#endif

// CHECK-LABEL: _calls_mmx:
// CHECK: {{^[[:space:]]}}paddb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}paddw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}paddd{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psubb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psubw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psubd{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}paddsb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}paddsw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psubsb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psubsw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}paddusb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}paddusw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psubusb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psubusw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pmullw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pmulhw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pand{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pandn{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}por{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pxor{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pcmpeqb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pcmpeqw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pcmpeqd{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pcmpgtb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pcmpgtw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pcmpgtd{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}punpckhbw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}punpckhwd{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}punpckhdq{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}punpcklbw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}punpcklwd{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}punpckldq{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}packsswb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}packssdw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}packuswb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pmaddwd{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psllw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pslld{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psllq{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psrlw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psrld{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psrlq{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psraw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psrad{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pxor{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}emms{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}ldmxcsr{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}stmxcsr{{[[:space:]]|$}}
// CHECK-LABEL: _calls_sse:
// CHECK: {{^[[:space:]]}}addps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}subps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}mulps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}divps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}addss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}subss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}mulss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}divss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpeqps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpltps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpleps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpltps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpleps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpunordps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpneqps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpnltps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpnleps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpnltps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpnleps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpordps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpeqss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpltss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpless{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpltss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpless{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpunordss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpneqss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpnltss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpnless{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpnltss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpnless{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cmpordss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}minps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}maxps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}minss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}maxss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}movhlps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}unpckhps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}unpcklps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}comiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}comiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}comiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}comiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}comiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}comiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}ucomiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}ucomiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}ucomiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}ucomiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}ucomiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}ucomiss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cvtpi2ps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cvtsi2ss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}movmskps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}sqrtps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}rsqrtps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}rcpps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cvtps2pi{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cvttps2pi{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cvtss2si{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}cvttss2si{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}movntps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}movhps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}movhps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}shufps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}sqrtss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}rsqrtss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}rcpss{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}andps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}andnps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}orps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}xorps{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}xorps{{[[:space:]]|$}}
// CHECK-LABEL: _calls_sse_or_3dnow_a:
// CHECK: {{^[[:space:]]}}pmulhuw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pavgb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pavgw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pmaxub{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pmaxsw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pminub{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pminsw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}psadbw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pmovmskb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}movntq{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}maskmovq{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pextrw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pinsrw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pshufw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}sfence{{[[:space:]]|$}}
// CHECK-LABEL: _calls_3dnow:
// CHECK: {{^[[:space:]]}}femms{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pavgusb{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pf2id{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfacc{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfadd{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfcmpeq{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfcmpge{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfcmpgt{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfmax{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfmin{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfmul{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfrcp{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfrcpit1{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfrcpit2{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfrsqrt{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfrsqit1{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfsub{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfsubr{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pi2fd{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pmulhrw{{[[:space:]]|$}}
// CHECK-LABEL: _calls_3dnow_a:
// CHECK: {{^[[:space:]]}}pf2iw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfnacc{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pfpnacc{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pi2fw{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pswapd{{[[:space:]]|$}}
// CHECK: {{^[[:space:]]}}pswapd{{[[:space:]]|$}}
