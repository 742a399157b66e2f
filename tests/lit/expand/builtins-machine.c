// The built-ins that reach into the machine: dynamic stack space through
// the target's allocation routine, the square root inline with or without
// the errno path, the expected-value note and the predicted jump of
// __builtin_expect, the return address below the argument pointer, the
// trap; and their diagnostics.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O0 -dr -dx -fno-math-errno t.c
// RUN: FileCheck %s --check-prefixes=CHECK,NOERRNO --input-file=t.c.00.rtl
// RUN: %compiler -quiet -O0 -dr -dx -fmath-errno t.c
// RUN: FileCheck %s --check-prefixes=CHECK,ERRNO --input-file=t.c.00.rtl
// RUN: %compiler -quiet -O0 alloca.c && FileCheck %s --check-prefix=ALLOCA --input-file=alloca.s
// RUN: %compiler -quiet -O2 alloca.c -o alloca2.s && FileCheck %s --check-prefix=ALLOCA --input-file=alloca2.s
// RUN: %compiler -quiet -O2 -mno-stack-arg-probe alloca.c -o noprobe.s
// RUN: FileCheck %s --check-prefix=NOPROBE --input-file=noprobe.s
// RUN: %compiler -quiet -O1 -fstack-check alloca.c -o check.s
// RUN: FileCheck %s --check-prefix=CHECKED --input-file=check.s
// RUN: not %compiler -quiet -O0 -I %S/../../include diag.c 2>&1 | FileCheck %s --check-prefix=DIAG --match-full-lines

//--- t.c
double sqrt(double);
double root(double x) { return __builtin_sqrt(x); }
// CHECK-LABEL:  ;; Function root
// CHECK:        (sqrt:DF (reg:DF {{[0-9]+}}))) -1 (nil)
// NOERRNO-NOT:  call_insn
// ERRNO:        (if_then_else (eq (reg:DF [[ROOT:[0-9]+]])
// ERRNO-NEXT:       (reg:DF [[ROOT]]))
// ERRNO:        (call (mem:QI (symbol_ref:SI ("sqrt"))
// CHECK:        ;; Function plain
// At -O0 the library function by its own name stays a call.
double plain(double x) { return sqrt(x); }
// CHECK-NOT:    (sqrt:DF
// CHECK:        (call (mem:QI (symbol_ref:SI ("sqrt"))

int expect(int x) { return __builtin_expect(x, 1); }
// CHECK-LABEL:  ;; Function expect
// CHECK:        (set (reg:SI [[X:[0-9]+]])
// CHECK-NEXT:     (mem/f:SI (reg/f:SI 53 virtual-incoming-args) [0 x+0 S4 A32])) -1 (nil)
// CHECK:        (note {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} (eq:SI (reg:SI [[X]])
// CHECK-NEXT:       (const_int 1 [0x1])) NOTE_INSN_EXPECTED_VALUE)
// The jump over "return 2" is taken when x is 0, as expected: the
// built-in's predictor with its hit rate.
int unlikely(int x) { if (__builtin_expect(x, 0)) return 2; return 3; }
// CHECK-LABEL:  ;; Function unlikely
// CHECK:        (jump_insn
// CHECK:          (expr_list:REG_BR_PRED (concat (const_int 6 [0x6])
// CHECK-NEXT:         (const_int 9001 [0x2329]))

void *ret(void) { return __builtin_return_address(0); }
// CHECK-LABEL:  ;; Function ret
// CHECK:        (mem:SI (plus:SI (reg/f:SI 16 argp)
// CHECK-NEXT:       (const_int -4 [0xfffffffc])) [0 S4 A8])) -1 (nil)

// Two frames up: two loads along the chain of saved frame pointers.
void *frame2(void) { return __builtin_frame_address(2); }
// CHECK-LABEL:  ;; Function frame2
// CHECK:        (set (reg:SI [[UP:[0-9]+]])
// CHECK-NEXT:     (mem:SI (reg/f:SI 6 ebp) [0 S4 A8])) -1 (nil)
// CHECK:        (set (reg:SI {{[0-9]+}})
// CHECK-NEXT:     (mem:SI (reg:SI [[UP]]) [0 S4 A8])) -1 (nil)

void trap(void) { __builtin_trap(); }
// CHECK-LABEL:  ;; Function trap
// CHECK:        (trap_if (const_int 1 [0x1])
// CHECK-NEXT:       (const_int 5 [0x5])) -1 (nil)
// CHECK-NEXT:     (nil))
// CHECK-EMPTY:
// CHECK-NEXT:   (barrier

//--- alloca.c
void *alloca(unsigned);
void use(char *);
void big(void) { use(alloca(5000)); }
void var(int n) { use(__builtin_alloca(n)); }
// ALLOCA-LABEL: _big:
// ALLOCA:       call __alloca
// ALLOCA-LABEL: _var:
// ALLOCA:       call __alloca
// The size is unsigned: 2 GiB is the routine's too, and the stack
// pointer moves by it modulo 2^32 when nothing probes.
void huge(void) { use(alloca(0x80000000u)); }
// ALLOCA-LABEL: _huge:
// ALLOCA:       movl $-2147483648,
// ALLOCA-NOT:   subl
// ALLOCA:       call __alloca
// NOPROBE-LABEL: _huge:
// NOPROBE:       subl $-2147483648, %esp
// A checked allocation of 2 GiB probes its pages in a loop.
// CHECKED-LABEL: _huge:
// CHECKED:       subl $4096, %eax
// CHECKED:       call __alloca

//--- diag.c
#include <stdarg.h>
void *frame(int n) { return __builtin_frame_address(n); }
long expect(long x, long y) { return __builtin_expect(x, y); }
void prefetch(char *p) { __builtin_prefetch(p, 1, 5); }
void *saveregs(void) { __builtin_saveregs(); return __builtin_saveregs(); }
int promoted(int n, ...) { va_list ap; char c; va_start(ap, n); c = va_arg(ap, char); va_end(ap); return c; }
double again(int n, ...) { va_list ap; float f; va_start(ap, n); f = va_arg(ap, float); va_end(ap); return f; }
int fixed(int n) { va_list ap; va_start(ap, n); va_end(ap); return n; }
int notlist(int n, ...) { int ap = 0; return __builtin_va_arg(ap, int); }
int info(int x) { return __builtin_args_info(9) + __builtin_args_info(x); }
int many(int n, ...) { va_list ap; __builtin_stdarg_start(ap, n, 1); va_end(ap); return n; }
int notlast(int a, int b, ...) { va_list ap; va_start(ap, a); va_end(ap); return b; }
// DIAG:      diag.c: In function `frame':
// DIAG-NEXT: diag.c:2: invalid arg to `__builtin_frame_address'
// DIAG-NEXT: diag.c: In function `expect':
// DIAG-NEXT: diag.c:3: second arg to `__builtin_expect' must be a constant
// DIAG-NEXT: diag.c: In function `prefetch':
// DIAG-NEXT: diag.c:4: warning: invalid third arg to __builtin_prefetch; using zero
// DIAG-NEXT: diag.c: In function `saveregs':
// DIAG-NEXT: diag.c:5: __builtin_saveregs not supported by this target
// DIAG-NEXT: diag.c: In function `promoted':
// DIAG-NEXT: diag.c:6: warning: `char' is promoted to `int' when passed through `...'
// DIAG-NEXT: diag.c:6: warning: (so you should pass `int' not `char' to `va_arg')
// DIAG-NEXT: diag.c: In function `again':
// DIAG-NEXT: diag.c:7: warning: `float' is promoted to `double' when passed through `...'
// DIAG-NEXT: diag.c: In function `fixed':
// DIAG-NEXT: diag.c:8: `va_start' used in function with fixed args
// DIAG-NEXT: diag.c: In function `notlist':
// DIAG-NEXT: diag.c:9: first argument to `va_arg' not of type `va_list'
// DIAG-NEXT: diag.c: In function `info':
// DIAG-NEXT: diag.c:10: argument of `__builtin_args_info' out of range
// DIAG-NEXT: diag.c:10: argument of `__builtin_args_info' must be constant
// DIAG-NEXT: diag.c: In function `many':
// DIAG-NEXT: diag.c:11: too many arguments to function `va_start'
// DIAG-NEXT: diag.c: In function `notlast':
// DIAG-NEXT: diag.c:12: warning: second parameter of `va_start' not last named argument
// DIAG-NOT:  {{.}}
