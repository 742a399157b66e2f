// The "__builtin_ia32_" functions exist by the instruction sets enabled:
// none without MMX; with MMX alone the MMX ones, emms and ldmxcsr, but no
// SSE or 3DNow! one (pshufw, an instruction of the SSE integer
// extensions, neither); -msse2 alone does not bring the SSE ones; -m3dnow
// brings femms, and -march=athlon the 3DNow! extensions and the integer
// extensions they share with SSE.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: not %compiler -quiet t.c -o t.s 2>&1 | FileCheck %s --check-prefix=NONE --match-full-lines
// RUN: not %compiler -quiet -mmmx t.c -o t.s 2>&1 | FileCheck %s --check-prefix=MMX --match-full-lines
// RUN: not %compiler -quiet -msse2 t.c -o t.s 2>&1 | FileCheck %s --check-prefix=MMX --match-full-lines
// RUN: not %compiler -quiet -msse t.c -o t.s 2>&1 | FileCheck %s --check-prefix=SSE --match-full-lines
// RUN: not %compiler -quiet -m3dnow t.c -o t.s 2>&1 | FileCheck %s --check-prefix=3DNOW --match-full-lines
// RUN: not %compiler -quiet -march=athlon t.c -o t.s 2>&1 | FileCheck %s --check-prefix=ATHLON --match-full-lines

void f(void) {
  __builtin_ia32_emms;
  __builtin_ia32_ldmxcsr;
  __builtin_ia32_paddb;
  __builtin_ia32_addps;
  __builtin_ia32_pmulhuw;
  __builtin_ia32_pshufw;
  __builtin_ia32_femms;
  __builtin_ia32_pfnacc;
}

// NONE:      t.c: In function `f':
// NONE-NEXT: t.c:16: `__builtin_ia32_emms' undeclared (first use in this function)
// NONE-NEXT: t.c:16: (Each undeclared identifier is reported only once
// NONE-NEXT: t.c:16: for each function it appears in.)
// NONE-NEXT: t.c:17: `__builtin_ia32_ldmxcsr' undeclared (first use in this function)
// NONE-NEXT: t.c:18: `__builtin_ia32_paddb' undeclared (first use in this function)
// NONE-NEXT: t.c:19: `__builtin_ia32_addps' undeclared (first use in this function)
// NONE-NEXT: t.c:20: `__builtin_ia32_pmulhuw' undeclared (first use in this function)
// NONE-NEXT: t.c:21: `__builtin_ia32_pshufw' undeclared (first use in this function)
// NONE-NEXT: t.c:22: `__builtin_ia32_femms' undeclared (first use in this function)
// NONE-NEXT: t.c:23: `__builtin_ia32_pfnacc' undeclared (first use in this function)
// NONE-NOT:  {{.}}

// MMX:      t.c: In function `f':
// MMX-NEXT: t.c:19: `__builtin_ia32_addps' undeclared (first use in this function)
// MMX-NEXT: t.c:19: (Each undeclared identifier is reported only once
// MMX-NEXT: t.c:19: for each function it appears in.)
// MMX-NEXT: t.c:20: `__builtin_ia32_pmulhuw' undeclared (first use in this function)
// MMX-NEXT: t.c:21: `__builtin_ia32_pshufw' undeclared (first use in this function)
// MMX-NEXT: t.c:22: `__builtin_ia32_femms' undeclared (first use in this function)
// MMX-NEXT: t.c:23: `__builtin_ia32_pfnacc' undeclared (first use in this function)
// MMX-NOT:  {{.}}

// SSE:      t.c: In function `f':
// SSE-NEXT: t.c:22: `__builtin_ia32_femms' undeclared (first use in this function)
// SSE-NEXT: t.c:22: (Each undeclared identifier is reported only once
// SSE-NEXT: t.c:22: for each function it appears in.)
// SSE-NEXT: t.c:23: `__builtin_ia32_pfnacc' undeclared (first use in this function)
// SSE-NOT:  {{.}}

// 3DNOW:      t.c: In function `f':
// 3DNOW-NEXT: t.c:19: `__builtin_ia32_addps' undeclared (first use in this function)
// 3DNOW-NEXT: t.c:19: (Each undeclared identifier is reported only once
// 3DNOW-NEXT: t.c:19: for each function it appears in.)
// 3DNOW-NEXT: t.c:20: `__builtin_ia32_pmulhuw' undeclared (first use in this function)
// 3DNOW-NEXT: t.c:21: `__builtin_ia32_pshufw' undeclared (first use in this function)
// 3DNOW-NEXT: t.c:23: `__builtin_ia32_pfnacc' undeclared (first use in this function)
// 3DNOW-NOT:  {{.}}

// ATHLON:      t.c: In function `f':
// ATHLON-NEXT: t.c:19: `__builtin_ia32_addps' undeclared (first use in this function)
// ATHLON-NEXT: t.c:19: (Each undeclared identifier is reported only once
// ATHLON-NEXT: t.c:19: for each function it appears in.)
// ATHLON-NOT:  {{.}}
