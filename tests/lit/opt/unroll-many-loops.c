// A function of 1,000 unrollable loops (unknown counts, small known
// counts, counting down) is unrolled at -O2 -funroll-all-loops within a
// memory bound: each loop's copy tables are sized by the function but
// freed with the loop, and what a copy resets is found from the loop
// alone.  About 95 MB here; the bound allows for the sanitizer build,
// which needs about 570 MB.
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: python3 -c "print('int g[64], a[64];\nint f(int n, int *p) {\n  int i, s = 0;'); print('\n'.join(('  for (i = 0; i < n; i++) s += a[i] * %%d;' %% (k %% 17 + 1)) if k %% 3 == 0 else ('  for (i = 0; i < %%d; i++) g[i] += s ^ %%d;' %% (k %% 7 + 2, k)) if k %% 3 == 1 else ('  for (i = n; i > 0; i -= 2) p[i] = s + %%d;' %% k) for k in range(1000))); print('  return s;\n}')" > big.c
// RUN: timeout 300 %S/../Inputs/max-rss.py 1000 %compiler -quiet -O2 -funroll-all-loops big.c -o big.s
// RUN: FileCheck %s --input-file=big.s
// CHECK: _f:
// CHECK: ret
