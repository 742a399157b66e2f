// A function of 8000 joins over 40 variables leaves SSA form in time in
// proportion to its size: the conflict graph of each coalescing sweep is
// built at the cost of the registers live at each definition, not of a
// pass over every register per insn, and each edge's phi alternatives are
// found through one table instead of a search of every phi.
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: python3 -c "import random; random.seed(11); n = 40; print('int f(int *p) {\n  int ' + ', '.join('v%%d = p[%%d]' %% (i, i) for i in range(n)) + ';'); ks = [random.sample(range(n), 3) for k in range(8000)]; print('\n'.join('  if (p[%%d] > v%%d) { v%%d = v%%d + %%d; v%%d = v%%d; } else { int t = v%%d; v%%d = v%%d; v%%d = t; }' %% (k %% 64, a, a, b, k, b, c, a, a, b, b) for k, (a, b, c) in enumerate(ks))); print('  return ' + ' + '.join('v%%d' %% i for i in range(n)) + ';\n}')" > big.c
// RUN: timeout 120 %compiler -quiet -O1 -fssa big.c -o big.s
// RUN: FileCheck %s --input-file=big.s
// CHECK: _f:
// CHECK: ret
