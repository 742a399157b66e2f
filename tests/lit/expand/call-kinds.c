// What a callee's declaration makes of a call: a library-call block for a
// const function, setjmp marks, the no-alias value of strdup, the barrier
// after a noreturn call, the popping pattern of stdcall, and the hidden
// address of a structure result.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dr -dx -mpreferred-stack-boundary=2 -Waggregate-return t.c 2>&1 | FileCheck %s --check-prefix=WARN
// RUN: FileCheck %s --input-file=t.c.00.rtl

int square(int) __attribute__((const));
int _setjmp(void *);
int __setjmp(void *);
char *strdup(const char *);
void die(void) __attribute__((noreturn));
void __attribute__((stdcall)) callee_pops(int);
struct big { int a[10]; };
struct big make(void);

int use_const(int x) { return square(x); }
// CHECK-LABEL: ;; Function use_const
// CHECK:       (insn {{[0-9]+}} {{.*}} (set (mem/f:SI (pre_dec:SI (reg/f:SI 7 esp)) [0 S4 A32])
// CHECK-NEXT:    (mem/f:SI (reg/f:SI 53 virtual-incoming-args) [0 x+0 S4 A32])) -1 (nil)
// CHECK-NEXT:    (insn_list:REG_LIBCALL [[LAST:[0-9]+]] (nil)))
// CHECK:       (call_insn/u
// CHECK:       (insn [[LAST]] {{.*}} (set (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (reg:SI 0 eax)) -1 (nil)
// CHECK-NEXT:    (insn_list:REG_RETVAL {{[0-9]+}} (expr_list:REG_EQUAL (expr_list (symbol_ref:SI ("square"))
// CHECK-NEXT:      (expr_list (mem/f:SI (reg/f:SI 53 virtual-incoming-args) [0 x+0 S4 A32])

int jumps(void *b) { return _setjmp(b) + __setjmp(b); }
// CHECK-LABEL: ;; Function jumps
// CHECK:       (symbol_ref:SI ("_setjmp"))
// CHECK-NEXT:    (const_int 4 [0x4]))) -1 (nil)
// CHECK-NEXT:    (expr_list:REG_SETJMP (const_int 0 [0x0])
// CHECK:       (symbol_ref:SI ("__setjmp"))
// CHECK-NEXT:    (const_int 4 [0x4]))) -1 (nil)
// CHECK-NEXT:    (expr_list:REG_SETJMP (const_int 0 [0x0])

char *copy(const char *s) { return strdup(s); }
// CHECK-LABEL: ;; Function copy
// CHECK:       (symbol_ref:SI ("strdup"))
// CHECK:       (set (reg/f:SI [[VALUE:[0-9]+]])
// CHECK-NEXT:    (reg:SI 0 eax)) -1 (nil)
// CHECK-NEXT:    (expr_list:REG_NOALIAS (reg/f:SI [[VALUE]])

void stop(void) { die(); }
// CHECK-LABEL: ;; Function stop
// CHECK:       (call_insn
// CHECK:       (expr_list:REG_NORETURN
// CHECK-NEXT:    (nil))
// CHECK-NEXT:    (nil))
// CHECK-EMPTY:
// CHECK-NEXT:  (barrier

void pops(void) { callee_pops(1); }
// CHECK-LABEL: ;; Function pops
// CHECK:       (call_insn {{.*}} (parallel[
// CHECK-NEXT:    (call (mem:QI (symbol_ref:SI ("callee_pops@4")) [0 S1 A8])
// CHECK-NEXT:      (const_int 4 [0x4]))
// CHECK-NEXT:    (set (reg/f:SI 7 esp)
// CHECK-NEXT:      (plus:SI (reg/f:SI 7 esp)
// CHECK-NEXT:        (const_int 4 [0x4])))
// CHECK-NOT:   esp
// CHECK:       NOTE_INSN_FUNCTION_END

void aggregate(void) { make(); }
// WARN: t.c:[[@LINE-1]]: warning: function call has aggregate value
// CHECK-LABEL: ;; Function aggregate
// CHECK:       (set (reg:SI [[ADDRESS:[0-9]+]])
// CHECK-NEXT:    (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK:       (set (mem/f:SI (pre_dec:SI (reg/f:SI 7 esp)) [0 S4 A32])
// CHECK-NEXT:    (reg:SI [[ADDRESS]]))
// CHECK:       (call (mem:QI (symbol_ref:SI ("make")) [0 S1 A8])

// A function of the unit named setjmp is no setjmp.
static int setjmp(void *b) { return b != 0; }
int local(void *b) { return setjmp(b); }
// CHECK-LABEL: ;; Function local
// CHECK:       (symbol_ref:SI ("setjmp"))
// CHECK-NOT:   REG_SETJMP
// CHECK:       NOTE_INSN_FUNCTION_END
