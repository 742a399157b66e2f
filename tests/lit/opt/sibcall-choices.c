// Which calls in return position become jumps at -O2: a self call turns
// into a loop and a call of another function into a jump to it; a call in
// another call's arguments, a callee popping other than the caller, a
// caller with a frame or calling setjmp keep normal calls; alloca and
// variable arguments still allow the loop but no sibling call.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 t.c && FileCheck %s --input-file=t.s
// RUN: %compiler -quiet -O2 -fno-optimize-sibling-calls t.c && FileCheck %s --input-file=t.s --check-prefix=OFF

int g(int);
void *alloca(unsigned);

int sum(int n, int acc) { return n ? sum(n - 1, acc + n) : acc; }
// CHECK-LABEL: _sum:
// CHECK-NOT:   call
// CHECK:       jmp L
// CHECK-NOT:   call
// CHECK:       ret
// OFF-LABEL:   _sum:
// OFF:         call _sum

int next(int x) { return g(x + 1); }
// CHECK-LABEL: _next:
// CHECK-NOT:   call
// CHECK:       jmp _g
// OFF-LABEL:   _next:
// OFF:         call _g

int nested(int a, int b) { return g(g(a) + b); }
// CHECK-LABEL: _nested:
// CHECK:       call _g
// CHECK:       jmp _g

int pick(int c, int x) { return c ? g(x) : next(x); }
// CHECK-LABEL: _pick:
// CHECK-NOT:   call
// CHECK:       jmp _g
// CHECK-NOT:   call
// CHECK:       jmp _next

int lowered(int n) {
  char *p = alloca(n + 16);
  p[0] = (char)n;
  return n > 0 ? lowered(n - 1) : g(p[0]);
}
// CHECK-LABEL: _lowered:
// CHECK:       call __alloca
// CHECK-NOT:   call _lowered
// CHECK:       call _g
// CHECK-NOT:   jmp _g
// CHECK:       ret

int varying(int n, ...) { return n > 0 ? varying(n - 1) : g(n); }
// CHECK-LABEL: _varying:
// CHECK-NOT:   call _varying
// CHECK:       call _g
// CHECK-NOT:   jmp _g
// CHECK:       ret

int framed(int n) { int a[4]; a[n & 3] = n; g(a[1]); return g(n); }
// CHECK-LABEL: _framed:
// CHECK:       call _g
// CHECK:       call _g
// CHECK-NOT:   jmp _g
// CHECK:       ret

typedef int jmp_buf[16];
int _setjmp(jmp_buf);
jmp_buf env;
int guarded(int n) { if (_setjmp(env)) return 0; return g(n); }
// CHECK-LABEL: _guarded:
// CHECK:       call _g
// CHECK-NOT:   jmp _g

// A stdcall or fastcall callee pops its stack arguments: a caller that
// pops as many may jump to it, others call it.
int __attribute__((stdcall)) std2(int, int);
int __attribute__((fastcall)) fast2(int, int);
int __attribute__((fastcall)) fast3(int, int, int);
int __attribute__((stdcall)) std_caller(int a, int b) { return std2(b, a); }
// CHECK-LABEL: _std_caller@8:
// CHECK-NOT:   call
// CHECK:       jmp _std2@8
int cdecl_to_std(int a, int b) { return std2(a, b); }
// CHECK-LABEL: _cdecl_to_std:
// CHECK:       call _std2@8
int to_fast_regs(int a, int b) { return fast2(b, a); }
// CHECK-LABEL: _to_fast_regs:
// CHECK-NOT:   call
// CHECK:       jmp @fast2@8
int to_fast_stack(int a, int b, int c) { return fast3(a, b, c); }
// CHECK-LABEL: _to_fast_stack:
// CHECK:       call @fast3@12
int __attribute__((stdcall)) std_to_fast(int a) { return fast3(a, a, a); }
// CHECK-LABEL: _std_to_fast@4:
// CHECK-NOT:   call
// CHECK:       jmp @fast3@12

// More argument bytes than the caller received: a normal call.
int more(int a) { return cdecl_to_std(a, a); }
// CHECK-LABEL: _more:
// CHECK:       call _cdecl_to_std
