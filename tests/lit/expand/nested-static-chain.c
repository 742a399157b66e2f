// Nested functions reach the frames of their containing functions through
// the static chain: the container's frame arrives in %ecx and is kept in
// the nested function's first frame word, so a function two levels in
// finds its grandparent's frame through the word at -4 of its parent's.
// The containers' locals are read and written, their parameters are found
// through the incoming-argument pointer they keep for their nested
// functions, and a nested function calls itself and a sibling.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// CHECK:      25 7 20
// CHECK-NEXT: 2206
// CHECK-NEXT: 19 510
// CHECK-NEXT: 17 3
// ASM-LABEL: _deeper.{{[0-9]+}}:
// ASM:       movl %ecx, [[SLOT:-[0-9]+]](%ebp)
// ASM:       movl -4(%ecx), %e{{..}}
// ASM:       ret

int printf(const char *, ...);

int plain(int k) {
  int square(int x) { return x * x; }
  return square(k) + square(k + 1);
}

int outer(int base) {
  int add(int x) { return x + base + base; }
  return add(1);
}

int sized(int n) {
  int a[n];
  int size(void) { return sizeof a; }
  return size();
}

int counter(int start) {
  int total = start, calls = 0, i;
  void step(int by) {
    void deeper(void) { total += by; calls++; }
    deeper();
    deeper();
  }
  for (i = 1; i <= 3; i++) step(i);
  return total * 100 + calls;
}

int grand(int a, int b) {
  int sum(int n) { return n ? n + sum(n - 1) : a; }
  int other(int n) {
    int leaf(void) { return a * 10 + b + sum(n); }
    return leaf();
  }
  return other(3);
}

int vla(int n) {
  int a[n], i, s = 0;
  void fill(int v) { for (i = 0; i < n; i++) a[i] = v + i; }
  fill(100);
  for (i = 0; i < n; i++) s += a[i];
  return s;
}

struct pair { int x, y; };
struct pair make(int k) {
  int bias = 7;
  struct pair build(int v) { struct pair p = { v + bias, v - bias }; return p; }
  return build(k);
}

int main(void) {
  struct pair p = make(10);
  printf("%d %d %d\n", plain(3), outer(3), sized(5));
  printf("%d\n", counter(10));
  printf("%d %d\n", grand(1, 2), vla(5));
  printf("%d %d\n", p.x, p.y);
  return 0;
}
