// The combiner's totals for the whole unit close its dump, once, after
// every function; without optimisation there is no combine dump at all.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -dc t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.16.combine
// CHECK:     ;; Function first
// CHECK:     ;; Function second
// CHECK-NOT: Combiner totals
// CHECK:     {{^}};; Combiner totals: {{[1-9][0-9]*}} attempts, {{[0-9]+}} substitutions ({{[0-9]+}} requiring new space),
// CHECK-NEXT: {{^}};; {{[1-9][0-9]*}} successes.
// CHECK-NOT: Combiner totals
// RUN: grep -c 'Combiner totals' t.c.16.combine | FileCheck %s --check-prefix=ONCE
// ONCE: {{^1$}}
// RUN: rm -f t.c.16.combine && %compiler -quiet -O0 -dc t.c -o t0.s && not ls t.c.16.combine

int table[16];

int first(int i) { return table[i] + 4; }

int second(int a, int b) {
  int c = a + b;
  return c * 4;
}
