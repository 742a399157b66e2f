// Seven values live over a loop: with -fomit-frame-pointer one of them
// gets bp (6); while the frame pointer is kept, and in a function that
// calls alloca, no pseudo gets it, not even one that reload would then
// have to put on the stack (67 and 66, the pseudos bp would go to).
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -dg t.c
// RUN: FileCheck %s --check-prefixes=CHECK,KEEP --input-file=t.c.21.greg
// RUN: %compiler -quiet -O2 -fomit-frame-pointer -dg t.c
// RUN: FileCheck %s --check-prefixes=CHECK,OMIT --input-file=t.c.21.greg

void *alloca(unsigned);
int use(int *);

int pressure(int *p, int n) {
  int a = p[0], b = p[1], c = p[2], d = p[3], e = p[4], f = p[5], g = p[6], i;
  for (i = 0; i < n; i++) {
    a += b; b += c; c += d; d += e; e += f; f += g; g += a;
  }
  return a ^ b ^ c ^ d ^ e ^ f ^ g;
}
// CHECK-LABEL: ;; Function pressure
// KEEP-NOT:    Register 67 now on stack
// CHECK:       ;; Register dispositions:
// KEEP-NOT:    {{[0-9]+}} in 6{{ }}
// OMIT:        {{[0-9]+}} in 6{{ }}
// CHECK:       ;; Hard regs used:

int pressure_alloca(int *p, int n) {
  int a = p[0], b = p[1], c = p[2], d = p[3], e = p[4], f = p[5], g = p[6], i;
  int *q = alloca(n * 4);
  for (i = 0; i < n; i++) {
    a += b; b += c; c += d; d += e; e += f; f += g; g += a; q[i] = a;
  }
  return a ^ b ^ c ^ d ^ e ^ f ^ g ^ use(q);
}
// CHECK-LABEL: ;; Function pressure_alloca
// CHECK-NOT:   Register 66 now on stack
// CHECK:       ;; Register dispositions:
// CHECK-NOT:   {{[0-9]+}} in 6{{ }}
// CHECK:       ;; Hard regs used:
