// The greg dump at -O2: the allocnos to allocate in priority order, each
// allocno's conflicts (allocnos, then hard registers) and its hard-register
// preferences (p arrives in dx, the sum and the
// result share ax), then the dispositions.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -dg t.c
// RUN: FileCheck %s --input-file=t.c.21.greg

__attribute__((regparm(2))) int sum(int n, int *p) {
  int s = 0, i;
  for (i = 0; i < n; i++) s += p[i];
  return s;
}
// CHECK-LABEL: ;; Function sum
// CHECK-EMPTY:
// CHECK-NEXT:  ;; 4 regs to allocate: 62 61 59 60
// CHECK-NEXT:  ;; 59 conflicts: 59 60 61 62 1 7
// CHECK-NEXT:  ;; 59 preferences: 0
// CHECK-NEXT:  ;; 60 conflicts: 59 60 61 62 7
// CHECK-NEXT:  ;; 60 preferences: 1
// CHECK-NEXT:  ;; 61 conflicts: 59 60 61 62 7
// CHECK-NEXT:  ;; 61 preferences: 0
// CHECK-NEXT:  ;; 62 conflicts: 59 60 61 62 7
// CHECK-EMPTY:
// CHECK:       ;; Register dispositions:
// CHECK-NEXT:  59 in 3  60 in 1  61 in 0  62 in 2  {{$}}
