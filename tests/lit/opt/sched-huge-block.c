// A function of one block of about 100,000 insns is scheduled after
// reload within a memory bound.  The dependence cache of such a block
// once held three bit matrices of one bit per pair of insns (3.7 GB
// here); it now keeps one entry per dependence.  The bound allows for
// the sanitizer build (about 620 MB; 210 MB without it).
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: python3 -c "import random; random.seed(7); print('int g[64];\nint f(int *p, int *q) {\n  int a = p[0], b = q[1], c = 3, d = 4;'); ks = [random.randrange(64) for i in range(8400)]; print('\n'.join('  a += p[%%d] ^ b; g[%%d] = a + c; b = q[%%d] - d; c ^= a + b; d += c;' %% (k, k * 7 %% 64, k * 3 %% 64) for k in ks)); print('  return a + b + c + d;\n}')" > big.c
// RUN: timeout 300 %S/../Inputs/max-rss.py 1000 %compiler -quiet -O2 big.c -o big.s
// RUN: FileCheck %s --input-file=big.s
// CHECK: _f:
// CHECK: ret
