// A goto from a nested function to a __label__ of a containing function
// leaves the nested frames: one level and two levels out, and out of a
// block of the container that holds a variable-length array, whose own
// handler restores the frame and then the stack.  The handlers of such a
// block stay reachable after the function's own are made, and so does a
// __builtin_setjmp receiver of the same function.  A declared label that
// no nested function jumps to leaves no handler behind.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// CHECK: 1 0 5 6
// CHECK-NEXT: 3 0 101 -1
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

int vla_block(int n) {
  __label__ out;
  int res = 0, i;
  void go(int i) { if (i == 3) goto out; res += i; }
  for (i = 0; i < n; i++) {
    char buf[n + i];
    buf[0] = (char) i;
    go(buf[0]);
  }
  return -1;
out:
  return res;
}

void *buf[5];
void thrower(int v) { if (v) __builtin_longjmp(buf, 1); }
int with_setjmp(int k) {
  __label__ out;
  volatile int stage = 0;
  void leave(int v) { if (v > 5) goto out; }
  if (__builtin_setjmp(buf)) return 100 + stage;
  stage = 1;
  leave(k);
  thrower(k > 2);
  return 0;
out:
  return -1;
}

int main(void) {
  printf("%d %d %d %d\n", jumps(1), jumps(5), deep_goto(4), unused(3));
  printf("%d %d %d %d\n", vla_block(6), with_setjmp(1), with_setjmp(3), with_setjmp(7));
  return 0;
}
