// Inlining at the RTL level (tree inlining is off under
// -finstrument-functions).  Functions that cannot be inline say why when
// they are defined and again, as calls that cannot be inlined, at each
// call; a call that the integration refuses (too few arguments) says so
// at the call.  An inline function whose calls were all
// integrated is still written when its address is taken, as here by the
// instrumentation; the static one that is never called is not written.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -finstrument-functions -Winline --param max-inline-insns=10 t.c -o t.s 2>&1 \
// RUN:   | FileCheck %s --check-prefix=WARN
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// RUN: %compiler -quiet -O2 -finstrument-functions -dr t.c -o t2.s
// RUN: FileCheck %s --check-prefix=RTL --input-file=t.c.00.rtl

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}
extern int use(void *);
inline int va(int n, ...) { return n; }
inline int al(int n) { return use(__builtin_alloca(n)); }
inline int nest(int n) { int inner(int k) { return k + n; } return inner(1); }
inline int big(int *p) {
  p[0] = p[1] + p[2]; p[3] = p[4] + p[5]; p[6] = p[7] + p[8]; p[9] = p[10] + p[11];
  p[12] = p[13] + p[14]; p[15] = p[16] + p[17]; p[18] = p[19] + p[20]; p[21] = p[22] + p[23];
  return p[0];
}
struct s { int a[4]; };
inline int f(struct s x) { return x.a[0]; }
static inline int twice(int x) { return x + x; }
static inline int unused(int x) { return x - 1; }
int caller(struct s *q, int *p) { return va(1, 2) + al(3) + nest(4) + big(p) + f(*q); }
int integrated(int x) { return twice(x) + twice(3); }
static inline int choose(int a, int b) { if (a > 3) return a * b; return b - a; }
int folded(int x) { return choose(5, x); }
inline int two(a, b) int a, b; { return a + b; }
int too_few(void) { return two(1); }
static inline int area(int k) { int v[4]; int i; for (i = 0; i < 4; i++) v[i] = i * k; return v[k & 3]; }
int two_areas(int a, int b) { return area(a) + area(b); }
static inline int sva(int n, ...) { return n; }
int static_varargs(void) { return sva(1, 2); }

// WARN: t.c:18: warning: varargs function cannot be inline
// WARN: t.c:19: warning: function using alloca cannot be inline
// WARN: t.c:20: warning: function with nested functions cannot be inline
// WARN: t.c:21: warning: function too large to be inline
// WARN: t.c:18: warning: can't inline call to `va'
// WARN-NEXT: t.c:30: warning: called from here
// WARN: t.c:34: warning: inlining failed in call to `two'
// WARN-NEXT: t.c:35: warning: called from here
// WARN: t.c:38: warning: varargs function cannot be inline
// WARN: t.c:38: warning: can't inline call to `sva'
// WARN-NEXT: t.c:39: warning: called from here
// WARN-NOT: twice

// ASM-LABEL: _integrated:
// ASM-NOT: call{{.*}}_twice
// ASM: ret
// The constant argument decides the copy's conditional jump.
// ASM-LABEL: _folded:
// ASM-NOT: cmp
// ASM: imull
// ASM-NOT: cmp
// ASM: ret
// ASM-LABEL: _too_few:
// ASM: call{{.*}}_two
// A static inline function that cannot be inline is kept until the end
// of the unit, yet its calls stay calls.
// ASM-LABEL: _static_varargs:
// ASM: call{{.*}}_sva
// ASM: _twice:
// ASM-NOT: _unused:

// Two integrations of one function in one caller: each copy gets its own
// frame area (the second 16 bytes below the first) and its own labels.
// RTL-LABEL: ;; Function two_areas
// RTL:      (set (reg/f:SI {{[0-9]+}})
// RTL-NEXT:   (reg/f:SI 54 virtual-stack-vars))
// RTL:      (code_label/i {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} [[FIRST:[0-9]+]] ""
// RTL:      (set (reg/f:SI {{[0-9]+}})
// RTL-NEXT:   (plus:SI (reg/f:SI 54 virtual-stack-vars)
// RTL-NEXT:     (const_int -16
// RTL-NOT:  (code_label/i {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} [[FIRST]] ""
// RTL:      (code_label/i
// RTL-NOT:  (code_label/i {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} [[FIRST]] ""
