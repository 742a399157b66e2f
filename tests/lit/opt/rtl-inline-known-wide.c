// Jumps of an integrated body that values of wider kinds decide: a double
// word's halves compared, and the address of a global compared with
// another address of it.  The copy drops the jumps as it makes them (tree
// inlining is off under -finstrument-functions), so the first RTL dump
// has none left, and its notes are simplified with the constants of the
// arguments.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -finstrument-functions -dr t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.00.rtl
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}
int g(int);

static inline int big(long long a) {
  long long b = a + 0x100000000LL;
  if (b > 0x200000000LL) return g(1);
  return g(2);
}
int use_big(void) { return big(0x180000000LL); }
// CHECK-LABEL: ;; Function use_big
// CHECK-NOT:   if_then_else
// CHECK:       ;; Function
// ASM-LABEL: _use_big:
// ASM:       movl $1,
// ASM-NOT:   movl $2,
// ASM:       ret

extern int arr[];
static inline int same(int i) {
  int *p = arr + 1, *q = arr + i;
  if (p == q) return g(3);
  return g(4);
}
int use_same(void) { return same(1); }
// The equivalence note of the index's scaling names the argument's
// constant, folded.
// CHECK-LABEL: ;; Function use_same
// CHECK-NOT:   if_then_else
// CHECK:       REG_EQUAL (const_int 4 [0x4])
// CHECK-NOT:   if_then_else
// CHECK:       ;; Function
// ASM-LABEL: _use_same:
// ASM:       movl $3,
// ASM:       ret

static inline int halves(long long a, int k) {
  int hi = (int) (a >> 32);
  if (hi == k) return g(5);
  return g(6);
}
int use_halves(void) { return halves(0x700000001LL, 7); }
// CHECK-LABEL: ;; Function use_halves
// CHECK-NOT:   if_then_else
// CHECK:       ;; Function
// ASM-LABEL: _use_halves:
// ASM:       movl $5,
// ASM:       ret

int end_of_checks(void) { return 0; }
