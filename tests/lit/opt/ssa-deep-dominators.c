// Conversion into SSA form of a function of 10,000 ifs one after another:
// each join is dominated by the test before it, so the dominator tree is
// 10,000 blocks deep, and the frontiers, the renaming and the phi
// placement walk it without recursing.  The program prints what it
// prints without the SSA passes.
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: python3 -c "print('int printf(const char *, ...);\nint f(int *p) {\n  int x = 0;'); print('\n'.join('  if (p[%%d]) x = x * 3 + %%d;' %% (i %% 61, i) for i in range(10000))); print('  return x;\n}\nint main(void) {\n  int a[64], i;\n  for (i = 0; i < 64; i++) a[i] = i %% 3;\n  printf(\"%%d\\\\n\", f(a));\n  return 0;\n}')" > deep.c
// RUN: timeout 120 %compiler -quiet -O1 -fssa deep.c -o ssa.s
// RUN: %compiler -quiet -O1 deep.c -o plain.s
// RUN: %run ssa.s > ssa.out
// RUN: %run plain.s > plain.out
// RUN: diff ssa.out plain.out
// RUN: FileCheck %s --input-file=ssa.out
// CHECK: {{^-?[0-9]+$}}
