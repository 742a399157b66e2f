// Block copies and constructor stores at -O0: a copy of 1000 bytes goes
// through the target's block-move pattern (no library call), one of
// char-aligned bytes that the pattern declines calls "memcpy"; a
// structure with fewer elements than fields is cleared first; a range of
// a variable value is unrolled up to 40 bytes and stored by a loop beyond.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dr t.c && FileCheck %s --input-file=t.c.00.rtl

struct words { int v[250]; };
struct bytes { char c[1000]; };
extern void use(int *);

void copy(struct words *p, struct words *q) { *p = *q; }
// CHECK-LABEL: ;; Function copy
// CHECK-NOT:   memcpy
// CHECK:       (set (mem/s:BLK (reg:SI [[TO:[0-9]+]]) [0 S1000 A32])
// CHECK-NEXT:    (mem/s:BLK (reg:SI [[FROM:[0-9]+]]) [0 S1000 A32]))
// CHECK-NOT:   memcpy
// CHECK:       NOTE_INSN_FUNCTION_END

void copy_bytes(struct bytes *p, struct bytes *q) { *p = *q; }
// CHECK-LABEL: ;; Function copy_bytes
// CHECK:       (const_int 1000 [0x3e8]))
// CHECK:       (call (mem:QI (symbol_ref:SI ("memcpy"))

void cleared(void) { struct { int a, b, c; } s = { 1 }; use(&s.a); }
// CHECK-LABEL: ;; Function cleared
// CHECK:       (set (mem/s:SI (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK-NEXT:         (const_int -16 [0xfffffff0])) [0 s+0 S4 A128])
// CHECK-NEXT:    (const_int 0 [0x0]))
// CHECK:       (const_int -12 [0xfffffff4])) [0 s+4 S4 A32])
// CHECK-NEXT:    (const_int 0 [0x0]))
// CHECK:       (const_int -8 [0xfffffff8])) [0 s+8 S4 A64])
// CHECK-NEXT:    (const_int 0 [0x0]))
// CHECK:       (const_int -16 [0xfffffff0])) [0 s+0 S4 A128])
// CHECK-NEXT:    (const_int 1 [0x1]))

// The front end gives the first index of a range as an element of its own:
// [0 ... 10] stores index 0 and the range 1 .. 10 (40 bytes, unrolled);
// [0 ... 11] leaves a range of 44 bytes, stored by a loop.
void unrolled(int x) { int a[11] = { [0 ... 10] = x }; use(a); }
// CHECK-LABEL: ;; Function unrolled
// CHECK-NOT:   NOTE_INSN_LOOP_BEG
// CHECK-COUNT-11: (set (mem/s:SI (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK-NOT:   NOTE_INSN_LOOP_BEG
// CHECK:       NOTE_INSN_FUNCTION_END

void looped(int x) { int b[12] = { [0 ... 11] = x }; use(b); }
// CHECK-LABEL: ;; Function looped
// CHECK:       NOTE_INSN_LOOP_BEG
// CHECK:       (set (mem/s:SI (plus:SI (plus:SI (reg/f:SI 54 virtual-stack-vars)
// CHECK-NEXT:          (reg:SI {{[0-9]+}}))
// CHECK:       (compare:CCGC (reg:SI [[INDEX:[0-9]+]])
// CHECK-NEXT:      (const_int 11 [0xb])))
// CHECK:       (set (reg:SI [[INDEX]])
// CHECK-NEXT:        (plus:SI (reg:SI [[INDEX]])
// CHECK-NEXT:          (const_int 1 [0x1])))
// CHECK:       NOTE_INSN_LOOP_END
