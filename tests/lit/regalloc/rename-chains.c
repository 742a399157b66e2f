// Register renaming at -O2 with -frename-registers: each block lists its
// chains with the class every entry asks, then what became of each chain.
// The 387 registers and a hard register an asm names keep their names, a
// chain live across a call goes only into a call-saved register, and a
// function that uses no call-saved register is given none.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -frename-registers -dn t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.25.rnreg
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s

int g(int);

void leaf(int *p) {
  p[2] = p[0] * 3;
  p[3] = p[1] * 5;
}
// CHECK-LABEL: ;; Function leaf
// CHECK:       Basic block 0:
// CHECK:       Closing chain {{[a-z]+}} at insn {{[0-9]+}} (terminate_dead)
// CHECK:       Register {{[a-z]+}} (1): {{[0-9]+}} [GENERAL_REGS]{{( [0-9]+ \[[A-Z_]+\])+$}}
// CHECK-NOT:   renamed as {{bx|si|di}}
// CHECK:       Register {{[a-z]+}} in insn {{[0-9]+}}, renamed as {{ax|cx|dx}}
// CHECK-NOT:   renamed as {{bx|si|di}}
// CHECK-LABEL: ;; Function fp

double fp(double a, double b) { return a * b + a; }
// CHECK:       Register st{{(\([1-7]\))?}} (1): {{[0-9]+}} [FLOAT_REGS]
// CHECK-NOT:   renamed
// CHECK:       Register st{{(\([1-7]\))?}} in insn {{[0-9]+}}; no available registers
// CHECK-NOT:   renamed
// CHECK-LABEL: ;; Function asmreg

int asmreg(int a) {
  register int v asm("ecx") = a + 1;
  asm volatile("# uses %0" : "+r"(v));
  return v;
}
// CHECK:       Discarding chain cx at insn {{[0-9]+}} (terminate_all_read)
// CHECK-NOT:   Register cx
// CHECK-LABEL: ;; Function across
// ASM-LABEL:   _asmreg:
// ASM:         # uses %ecx

int across(int a, int b) {
  int x = a * b;
  int y = g(a + b);
  int z = g(y + 2);
  return x + y + z;
}
// CHECK-NOT:   crosses a call, renamed as {{ax|cx|dx}}
// CHECK:       Register {{[a-z]+}} in insn {{[0-9]+}} crosses a call{{(; no available registers|, renamed as (bx|si|di))$}}
// CHECK-NOT:   crosses a call, renamed as {{ax|cx|dx}}
