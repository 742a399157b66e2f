// The string and memory built-ins: lengths and compares of constant
// strings computed at compile time, constant stores by pieces, compares
// through memcmp with a known length, and fputs turned into fputc or
// fwrite or nothing when its value is unused.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dr -dx t.c 2>&1 | FileCheck %s --check-prefix=WARN --match-full-lines
// RUN: FileCheck %s --input-file=t.c.00.rtl

typedef struct FILE FILE;

unsigned five(void) { return __builtin_strlen("hello"); }
// CHECK-LABEL: ;; Function five
// CHECK:       (set (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (const_int 5 [0x5])) -1 (nil)
unsigned three(void) { return __builtin_strlen("hello" + 2); }
// CHECK-LABEL: ;; Function three
// CHECK:       (const_int 3 [0x3])) -1 (nil)
unsigned beyond(void) { return __builtin_strlen("hello" + 7); }
// WARN:        t.c: In function `beyond':
// WARN-NEXT:   t.c:[[@LINE-2]]: warning: offset outside bounds of constant string
// WARN-NOT:    {{.}}
// CHECK-LABEL: ;; Function beyond
// CHECK-NOT:   (const_int 7 [0x7])) -1 (nil)
// CHECK:       (symbol_ref/f:SI ("*LC{{[0-9]+}}"))
// CHECK-NEXT:    (const_int 7 [0x7]))))

// Three bytes of "ab": a halfword and the terminating zero.
void copy(char *d) { __builtin_memcpy(d, "ab", 3); }
// CHECK-LABEL: ;; Function copy
// CHECK:       (set (mem:HI (reg/f:SI [[D:[0-9]+]]) [0 S2 A8])
// CHECK-NEXT:    (const_int 25185 [0x6261])) -1 (nil)
// CHECK:       (set (mem:QI (plus:SI (reg/f:SI [[D]])
// CHECK-NEXT:          (const_int 2 [0x2])) [0 S1 A8])
// CHECK-NEXT:    (const_int 0 [0x0])) -1 (nil)
// CHECK-NOT:   call_insn
// Eight bytes from it are a block move: the length exceeds the string.
void longer(char *d) { __builtin_memcpy(d, "ab", 8); }
// CHECK-LABEL: ;; Function longer
// CHECK-NOT:   (const_int 25185
// CHECK:       (set (mem:SI (plus:SI (reg/f:SI {{[0-9]+}})
// CHECK-NEXT:      (const_int 4 [0x4])) [0 S4 A8])

void fill(char *p) { __builtin_memset(p, 'x', 16); }
// CHECK-LABEL: ;; Function fill
// CHECK-COUNT-4: (const_int 2021161080 [0x78787878])) -1 (nil)
// CHECK-NOT:   call_insn

int less(void) { return __builtin_strcmp("ab", "ac"); }
// CHECK-LABEL: ;; Function less
// CHECK:       (set (reg:SI {{[0-9]+}})
// CHECK-NEXT:    (const_int -1 [0xffffffff])) -1 (nil)

// Against the empty string: the difference of the first bytes.
int empty(char *s) { return __builtin_strcmp(s, ""); }
// CHECK-LABEL: ;; Function empty
// CHECK:       (zero_extend:SI (mem:QI
// CHECK-NOT:   call_insn
// CHECK:       ;; Function bounded

// The literal's length and its terminator bound the compare.
int bounded(char *s) { return __builtin_strncmp(s, "abc", 10); }
// CHECK:       (const_int 4 [0x4])) -1 (nil)
// CHECK-NOT:   call_insn
// CHECK:       ;; Function one

void one(FILE *f) { __builtin_fputs("x", f); }
// CHECK:       (const_int 120 [0x78])) -1 (nil)
// CHECK:       (call (mem:QI (symbol_ref:SI ("fputc")) [0 S1 A8])
void none(FILE *f) { __builtin_fputs("", f); }
// CHECK-LABEL: ;; Function none
// CHECK-NOT:   call_insn
// CHECK:       ;; Function many
void many(FILE *f) { __builtin_fputs("hello", f); }
// CHECK:       (call (mem:QI (symbol_ref:SI ("fwrite")) [0 S1 A8])
int used(FILE *f) { return __builtin_fputs("x", f); }
// CHECK-LABEL: ;; Function used
// CHECK:       (call (mem:QI (symbol_ref:SI ("fputs")) [0 S1 A8])
