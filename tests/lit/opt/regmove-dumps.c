// Register moves: an input that must match the output and dies there is
// renamed to the output, so no copy is needed.  -fexpensive-optimizations
// alone runs the forward pass only and ties nothing; -fregmove runs the
// forward pass, two backward passes and the final backward pass.  An
// output in a single-register class ("=a") is not tied to its input, and
// under -fnon-call-exceptions the pass does nothing.  An output that is a
// SUBREG as wide as the input of a narrower register is tied through the
// same SUBREG of the input: its reader reads the input's low part.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O1 -fregmove -dN t.c -o t.s
// RUN: FileCheck %s --check-prefix=TIE --input-file=t.c.18.regmove
// TIE-LABEL: ;; Function any_reg
// TIE:       Starting forward pass...
// TIE-NEXT:  Could fix operand 1 of insn [[N1:[0-9]+]] matching operand 0.
// TIE-NEXT:  Fixed operand 1 of insn [[N1]] matching operand 0.
// TIE-NEXT:  Starting backward pass...
// TIE-NEXT:  Starting backward pass...
// TIE-NEXT:  Starting backward pass...
// TIE-LABEL: ;; Function in_ax
// TIE:       Starting forward pass...
// TIE-NEXT:  Starting backward pass...
// TIE-NEXT:  Starting backward pass...
// TIE-NEXT:  Starting backward pass...
// TIE-LABEL: ;; Function sum
// TIE:       Starting forward pass...
// TIE-NEXT:  Could fix operand 1 of insn [[N2:[0-9]+]] matching operand 0.
// TIE-NEXT:  Fixed operand 1 of insn [[N2]] matching operand 0.
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// ASM-LABEL: _any_reg:
// ASM:       imull
// ASM-NOT:   movl {{.*}}%e
// ASM:       incl
// RUN: rm t.c.18.regmove
// RUN: %compiler -quiet -O1 -fexpensive-optimizations -dN t.c -o t.s
// RUN: FileCheck %s --check-prefix=EXP --input-file=t.c.18.regmove
// EXP:       ;; Function any_reg
// EXP:       Starting forward pass...
// EXP-NOT:   Starting backward pass...
// EXP-NOT:   fix operand
// RUN: rm t.c.18.regmove
// RUN: %compiler -quiet -O2 -fnon-call-exceptions -dN t.c -o t.s
// RUN: FileCheck %s --check-prefix=NCE --input-file=t.c.18.regmove
// NCE:       ;; Function any_reg
// NCE-NOT:   Starting
// NCE-NOT:   fix operand

// RUN: rm t.c.18.regmove
// RUN: %compiler -quiet -O2 -dN t.c -o t.s
// RUN: FileCheck %s --check-prefix=SUB --input-file=t.c.18.regmove
// SUB-LABEL: ;; Function shift_halfword
// SUB:       Starting forward pass...
// SUB-NEXT:  Could fix operand 1 of insn [[S:[0-9]+]] matching operand 0.
// SUB-NEXT:  Fixed operand 1 of insn [[S]] matching operand 0.
// SUB:       (insn [[S]] {{.*}}
// SUB-NEXT:  (set (reg:SI [[R:[0-9]+]])
// SUB-NEXT:  (ashift:SI (reg:SI [[R]])
// SUB:       (zero_extend:SI (subreg:HI (reg:SI [[R]]) 0))

int any_reg(int x, int y) {
  int t = x * y, r;
  __asm__("incl %0" : "=r"(r) : "0"(t));
  return r;
}

int in_ax(int x, int y) {
  int t = x * y, r;
  __asm__("incl %0" : "=a"(r) : "0"(t));
  return r;
}

int sum(int a, int b, int c) {
  int t = a * 3;
  int u = t + b;
  return u ^ c;
}

int shift_halfword(unsigned short left, unsigned right) {
  return (unsigned short)(left << right);
}
