// Expansion of the vector built-ins.  A selector or mask that is not an
// immediate is reported and compilation goes on (the zero that pshufw and
// pinsrw then yield is stored like any value).  cmpgtps (a, b) is the lt
// comparison of a copy of b with a.  stmxcsr and ldmxcsr in one function
// go through one stack slot.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -O0 -msse masks.c -o masks.s 2>&1 | FileCheck %s --check-prefix=MASK --match-full-lines
// RUN: not %compiler -quiet -O2 -msse masks.c -o masks.s 2>&1 | FileCheck %s --check-prefix=MASK --match-full-lines
// MASK:      masks.c: In function `masks':
// MASK-NEXT: masks.c:7: mask must be an immediate
// MASK-NEXT: masks.c:8: mask must be an immediate
// MASK-NEXT: masks.c:9: selector must be an immediate
// MASK-NEXT: masks.c:10: selector must be an immediate
// MASK-NOT:  {{.}}
// RUN: %compiler -quiet -O0 -msse -dr t.c -o t.s
// RUN: FileCheck %s --check-prefix=RTL --input-file=t.c.00.rtl
// RTL-LABEL: ;; Function gt
// RTL:       (set (reg:V4SF [[B:[0-9]+]])
// RTL-NEXT:      (mem/f:V4SF (symbol_ref:SI ("b"))
// RTL:       (set (reg:V4SF [[A:[0-9]+]])
// RTL-NEXT:      (mem/f:V4SF (symbol_ref:SI ("a"))
// RTL:       (set (reg:V4SI {{[0-9]+}})
// RTL-NEXT:      (lt:V4SI (reg:V4SF [[B]])
// RTL-NEXT:        (reg:V4SF [[A]])))
// RUN: FileCheck %s --check-prefix=CSR --input-file=t.s
// CSR-LABEL: _csr:
// CSR:       stmxcsr [[SLOT:-?[0-9]+\(%ebp\)]]
// CSR:       ldmxcsr [[SLOT]]

//--- masks.c
typedef float v4sf __attribute__((mode(V4SF)));
typedef int v4hi __attribute__((mode(V4HI)));
v4sf a, b, c;
v4hi x, y;
int n, r;
void masks(void) {
  y = __builtin_ia32_pshufw(x, n);
  c = __builtin_ia32_shufps(a, b, n);
  r = __builtin_ia32_pextrw(x, n);
  y = __builtin_ia32_pinsrw(x, r, n);
}
//--- t.c
typedef float v4sf __attribute__((mode(V4SF)));
v4sf a, b, c;
void gt(void) { c = (v4sf)__builtin_ia32_cmpgtps(a, b); }
void csr(void) { unsigned s = __builtin_ia32_stmxcsr(); __builtin_ia32_ldmxcsr(s | 0x8000); }
