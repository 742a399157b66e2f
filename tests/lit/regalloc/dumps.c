// The dumps of register allocation at -O0.  The lreg dump prices every
// pseudo in every class, names the classes chosen when they change, and
// lists the pseudos local allocation placed; a pseudo set in two blocks is
// left to reload.  The greg dump shows the reloads of each insn that needs
// them and the dispositions.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -dl -dg t.c
// RUN: FileCheck %s --check-prefix=LREG --input-file=t.c.20.lreg
// RUN: FileCheck %s --check-prefix=GREG --input-file=t.c.21.greg

int local(int a, int b) { return a + b; }
// LREG-LABEL: ;; Function local
// LREG:       Pass 0
// LREG-EMPTY:
// LREG-NEXT:  Register 58 costs: AREG:{{-?[0-9]+}} DREG:{{.*}} GENERAL_REGS:{{-?[0-9]+}} {{.*}} ALL_REGS:{{[0-9]+}} MEM:{{[0-9]+}}
// LREG:       Register 58 pref AREG, else GENERAL_REGS
// LREG-NEXT:  Register 59 pref GENERAL_REGS or none
// LREG:       ;; Register 58 in 0.
// LREG-NEXT:  ;; Register 59 in 0.
// LREG-NEXT:  ;; Register 60 in 0.

int cond(int a, int b) { return a ? b : 3; }
// LREG-LABEL: ;; Function cond
// LREG:       Register 59 used 3 times across 4 insns; set 2 times; GENERAL_REGS or none.
// LREG:       ;; Register 58 in 0.
// LREG-NOT:   ;; Register 59 in
// LREG:       ;; Function byte
// GREG-LABEL: ;; Function cond
// GREG:       ;; Register dispositions:
// GREG-NEXT:  58 in 0  {{$}}
// GREG-EMPTY:
// GREG-NEXT:  ;; Hard regs used: 0 6 16 17 20

char byte(char *p) { return *p + 1; }
// GREG-LABEL: ;; Function byte
// GREG:       Reloads for insn # {{[0-9]+}}
// GREG-NEXT:  Reload 0: reload_in (QI) = (mem:QI (reg/f:SI 0 eax [60]) [0 S1 A8])
// GREG-NEXT:  {{^}}	reload_out (QI) = (reg:QI 0 al [61])
// GREG-NEXT:  {{^}}	Q_REGS, RELOAD_OTHER (opnum = 0)
// GREG-NEXT:  {{^}}	reload_in_reg: (mem:QI (reg/f:SI 0 eax [60]) [0 S1 A8])
// GREG-NEXT:  {{^}}	reload_out_reg: (reg:QI 0 al [61])
// GREG-NEXT:  {{^}}	reload_reg_rtx: (reg:QI 0 al [61])
// GREG-NEXT:  ;; Register dispositions:
