// Register moves where the input lives on past the insn that must match
// it, and the forward pass's rewrites of extended loads.
//  - a shift of a live source: its next user, a shift by more, takes the
//    difference (a >> 3, then that >> 4 for a >> 7), with no copy;
//  - an expression of the live source alone moves to just before the use
//    of its result, past the source's last reader;
//  - a narrow load extended later in the block loads the wide value;
//  - an addition of a live source is undone after the one use of its
//    result (backward passes only), but not where the flags are live there
//    (the use is a comparison);
//  - next user an addition of a larger constant: that constant shrinks.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 -dN t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.18.regmove
// DUMP-LABEL: ;; Function lsr_c2
// DUMP:       Starting forward pass...
// DUMP-NEXT:  Could fix operand 1 of insn [[S:[0-9]+]] matching operand 0.
// DUMP-NEXT:  Fixed operand 1 of insn [[S]] matching operand 0.
// DUMP-LABEL: ;; Function not_moved
// DUMP:       Starting forward pass...
// DUMP-NEXT:  Could fix operand 1 of insn [[N:[0-9]+]] matching operand 0.
// DUMP-NEXT:  Fixed operand 1 of insn [[N]] matching operand 0.
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// ASM-LABEL: _lsr_c2:
// ASM:       imull [[B:%e[a-d]x]], [[A:%e[a-d]x]]
// ASM-NEXT:  shrl $3, [[A]]
// ASM-NEXT:  imull [[A]], [[B]]
// ASM-NEXT:  shrl $4, [[A]]
// ASM-NOT:   movl %e
// ASM:       ret
// ASM-LABEL: _not_moved:
// ASM:       imull [[Y:%e[a-d]x]], [[X:%e[a-d]x]]
// ASM-NEXT:  imull [[X]], [[Y]]
// ASM-NEXT:  xorl $-1, [[X]]
// ASM-NEXT:  imull [[Y]], [[X]]
// ASM-LABEL: _widened:
// ASM:       movsbl _chars(%eax),%eax
// ASM-NOT:   movsbl %
// ASM:       ret
// RUN: rm t.c.18.regmove
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 -march=pentiumpro -dN t.c -o p.s
// RUN: FileCheck %s --check-prefix=PPRO --input-file=t.c.18.regmove
// PPRO-LABEL: ;; Function qi_minus
// PPRO:       Starting backward pass...
// PPRO-NEXT:  Could fix operand 1 of insn [[ADD:[0-9]+]] matching operand 0.
// PPRO-NEXT:  Fixed operand 1 of insn [[ADD]] matching operand 0.
// PPRO:       (insn [[ADD]] {{.*}}
// PPRO-NEXT:  (set (reg/v:QI [[R:[0-9]+]])
// PPRO-NEXT:  (plus:QI (reg/v:QI [[R]])
// PPRO-NEXT:  (const_int 7 [0x7])))
// PPRO:       (set (mem:QI
// PPRO-NEXT:  (reg/v:QI [[R]]))
// PPRO:       (set (reg/v:QI [[R]])
// PPRO-NEXT:  (plus:QI (reg/v:QI [[R]])
// PPRO-NEXT:  (const_int -7 [0xfffffff9])))
// PPRO-LABEL: ;; Function qi_flags
// PPRO:       Starting backward pass...
// PPRO-NEXT:  Could fix operand 1 of insn [[ADD2:[0-9]+]] matching operand 0.
// PPRO-NEXT:  Starting backward pass...
// PPRO-NEXT:  Could fix operand 1 of insn [[ADD2]] matching operand 0.
// PPRO-NEXT:  Starting backward pass...
// RUN: FileCheck %s --check-prefix=PASM --input-file=p.s
// PASM-LABEL: _qi_minus:
// PASM:       addb $7, [[Q:%[a-d]l]]
// PASM-NEXT:  movl 16(%ebp), [[P:%e[a-d]x]]
// PASM-NEXT:  movb [[Q]], ([[P]])
// PASM-NEXT:  subb $7, [[Q]]
// PASM-LABEL: _qi_flags:
// PASM-NOT:   subb
// PASM:       ret
// PASM-LABEL: _qi_c2:
// PASM:       addb $7, [[Q2:%[a-d]l]]
// PASM:       movb [[Q2]], (
// PASM-NEXT:  addb $13, [[Q2]]

unsigned lsr_c2(unsigned x, unsigned b) {
  unsigned a = x * b;
  unsigned s = a >> 3;
  unsigned t = s * b;
  unsigned u = a >> 7;
  return t + u;
}

int not_moved(int x, int b) {
  int a = x * b;
  int s = ~a;
  int y = a * b;
  return s * y;
}

signed char chars[8];
int widened(int i, unsigned char *out) {
  signed char c = chars[i & 7];
  out[0] = c + 1;
  return c * 3;
}

unsigned char qi_minus(unsigned char x, unsigned char b, unsigned char *out) {
  unsigned char a = x * b;
  unsigned char s = a + 7;
  *out = s;
  return a | b;
}

unsigned char qi_flags(unsigned char x, unsigned char b, unsigned char *out) {
  unsigned char a = x * b;
  unsigned char s = a + 7;
  if (s == b) *out = a;
  return a | b;
}

unsigned char qi_c2(unsigned char x, unsigned char b, unsigned char *out) {
  unsigned char a = x * b;
  unsigned char s = a + 7;
  *out = s;
  unsigned char u = a + 20;
  return u | b;
}
