// Collections run between external definitions: what the parser and the
// scopes still hold survives them (the run is clean under the sanitizers).
// The file is large enough for a few collections, the first after 32 MiB.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: python3 gen.py > big.c
// RUN: %compiler -fsyntax-only big.c 2>&1 | FileCheck %s
// CHECK: {GC
// RUN: %compiler -quiet -fsyntax-only big.c 2>&1 | count 0

//--- gen.py
for i in range(8000):
    print(f'typedef struct s{i} {{ int a; char *b[2]; }} t{i};')
    print(f'static t{i} v{i} = {{ {i}, {{ "x", 0 }} }};')
    print(f'int f{i}(t{i} *p) {{ t{i} q; if (p) q = *p; return sizeof q; }}')
