// Built-in functions at -O0: a library function called by its plain name
// stays a call; type classes and constant tests fold; the checked second
// argument of __builtin_longjmp; printf with a constant format becomes
// puts or putchar only through its built-in name.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: not %compiler -quiet -O0 -dr -dx t.c 2>&1 | FileCheck %s --check-prefix=ERR --match-full-lines
// RUN: FileCheck %s --input-file=t.c.00.rtl
// RUN: sed -n '/^void line/p' %s > u.c && %compiler -quiet -O0 u.c && FileCheck %s --check-prefix=ASM --input-file=u.s

void *memcpy(void *, const void *, unsigned);
int printf(const char *, ...);

void copy(void *d, void *s) { memcpy(d, s, 4); }
// CHECK-LABEL: ;; Function copy
// CHECK:       (call (mem:QI (symbol_ref:SI ("memcpy")) [0 S1 A8])

union u { int i; } un;
int classify(void) { return __builtin_classify_type(un); }
// CHECK-LABEL: ;; Function classify
// CHECK:       (const_int 13 [0xd]))

int constant(void) { return __builtin_constant_p("abc"); }
// CHECK-LABEL: ;; Function constant
// CHECK:       (set (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (const_int 1 [0x1]))
int variable(char *p) { return __builtin_constant_p(p); }
// CHECK-LABEL: ;; Function variable
// CHECK:       (set (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (const_int 0 [0x0]))

void jump(void *b) { __builtin_longjmp(b, 2); }
// ERR:         t.c: In function `jump':
// ERR-NEXT:    t.c:[[@LINE-2]]: __builtin_longjmp second argument must be 1
// ERR-NOT:     {{.}}
// CHECK-LABEL: ;; Function jump
// CHECK-NOT:   jump_insn
// CHECK-NOT:   call_insn
// CHECK:       NOTE_INSN_FUNCTION_END

void line(void) { __builtin_printf("hello\n"); }
// CHECK-LABEL: ;; Function line
// CHECK:       (call (mem:QI (symbol_ref:SI ("puts")) [0 S1 A8])
// The newline goes with the format.
// ASM:         LC0:
// ASM-NEXT:    .ascii "hello\0"
// ASM:         call _puts
void one(void) { __builtin_printf("x"); }
// CHECK-LABEL: ;; Function one
// CHECK:       (set (mem/f:SI (pre_dec:SI (reg/f:SI 7 esp)) [0 S4 A32])
// CHECK-NEXT:    (const_int 120 [0x78]))
// CHECK:       (call (mem:QI (symbol_ref:SI ("putchar")) [0 S1 A8])
void plain(void) { printf("hello\n"); }
// CHECK-LABEL: ;; Function plain
// CHECK:       (call (mem:QI (symbol_ref:SI ("printf")) [0 S1 A8])
