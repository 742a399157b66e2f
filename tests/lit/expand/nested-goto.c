// A goto from a nested function to a __label__ of a containing function
// leaves the nested frames: one level and two levels out.  A declared
// label that no nested function jumps to leaves no handler behind.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// CHECK: 1 0 5 6
// The handler's address is stored for the label that is jumped to only.
// ASM-LABEL: _jumps:
// ASM:       movl $L{{[0-9]+}}, -{{[0-9]+}}(%ebp)
// ASM-LABEL: _unused:
// ASM-NOT:   $L{{[0-9]+}},
// ASM:       ret

int printf(const char *, ...);

int jumps(int k) {
  __label__ out;
  void leave(int v) { if (v > 2) goto out; }
  leave(k);
  return 1;
out:
  return 0;
}

int deep_goto(int n) {
  __label__ done;
  int hits = 0;
  void walk(int d) {
    void visit(int e) { hits++; if (e == n) goto done; }
    visit(d);
    walk(d + 1);
  }
  walk(0);
  return -1;
done:
  return hits;
}

int unused(int k) {
  __label__ never;
  int twice(int x) { return 2 * x; }
  if (k < 0) goto never;
  return twice(k);
never:
  return -1;
}

int main(void) {
  printf("%d %d %d %d\n", jumps(1), jumps(5), deep_goto(4), unused(3));
  return 0;
}
