// Bit-field stores at -O0: the value of an assignment to a 3-bit signed
// field is the stored value shifted left and arithmetically right by 29,
// that of a volatile field is read back from memory; storing all ones
// needs no AND and storing zero no IOR.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dr t.c && FileCheck %s --input-file=t.c.00.rtl

struct s { int f : 3; unsigned g : 5; };
struct v { volatile int f : 3; };

int value(struct s *p, int x) { return p->f = x; }
// The word that holds the field is loaded, changed and stored back.
// CHECK-LABEL: ;; Function value
// CHECK:       (set (reg:SI [[UNIT:[0-9]+]])
// CHECK-NEXT:    (mem/s:SI (reg/f:SI [[P:[0-9]+]]) [0 S4 A32]))
// CHECK:       (and:SI (mem/f:SI (plus:SI (reg/f:SI 53 virtual-incoming-args)
// CHECK-NEXT:         (const_int 4 [0x4])) [0 x+0 S4 A32])
// CHECK-NEXT:       (const_int 7 [0x7])))
// CHECK:       (and:SI (reg:SI [[UNIT]])
// CHECK-NEXT:       (const_int -8 [0xfffffff8])))
// CHECK:       (ior:SI (reg:SI [[UNIT]])
// CHECK:       (set (mem/s:SI (reg/f:SI [[P]]) [0 S4 A32])
// CHECK-NEXT:    (reg:SI [[UNIT]]))
// CHECK:       (ashift:SI (reg:SI {{[0-9]+}})
// CHECK-NEXT:      (const_int 29 [0x1d])))
// CHECK:       (ashiftrt:SI (reg:SI {{[0-9]+}})
// CHECK-NEXT:      (const_int 29 [0x1d])))
// CHECK-NOT:   (mem/s
// CHECK:       NOTE_INSN_FUNCTION_END

int value_volatile(struct v *p, int x) { return p->f = x; }
// CHECK-LABEL: ;; Function value_volatile
// CHECK:       (set (mem/s/v:SI (reg/f:SI [[P:[0-9]+]]) [0 S4 A32])
// CHECK:       (set (reg:QI {{[0-9]+}})
// CHECK-NEXT:    (mem/s/v/j:QI (reg/f:SI [[P]]) [0 S1 A32]))
// CHECK:       (ashift:QI
// CHECK:       (ashiftrt:QI
// CHECK:       NOTE_INSN_FUNCTION_END

void ones(struct s *p) { p->g = -1; }
// CHECK-LABEL: ;; Function ones
// CHECK-NOT:   (and:
// CHECK:       (ior:SI (reg:SI {{[0-9]+}})
// CHECK-NEXT:      (const_int 248 [0xf8])))
// CHECK-NOT:   (and:
// CHECK:       NOTE_INSN_FUNCTION_END

void zero(struct s *p) { p->g = 0; }
// CHECK-LABEL: ;; Function zero
// CHECK-NOT:   (ior:
// CHECK:       (and:SI (reg:SI {{[0-9]+}})
// CHECK-NEXT:      (const_int -249 [0xffffff07])))
// CHECK-NOT:   (ior:
// CHECK:       NOTE_INSN_FUNCTION_END
