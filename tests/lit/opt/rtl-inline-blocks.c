// The scopes of a body integrated at the RTL level become scopes of the
// caller: with -g each copy's variables are described inside brackets
// nested in the caller's, a register variable by its register and an
// array of the copy's own frame area by its place in the caller's frame,
// and the program still assembles and runs.
// The copy's block notes are marked integrated; the caller gets a line
// note of its own again after the copy.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -finstrument-functions -g t.c -o t.s -dr
// RUN: FileCheck %s --check-prefix=STABS --input-file=t.s
// RUN: FileCheck %s --check-prefix=RTL --input-file=t.c.00.rtl
// RUN: %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -finstrument-functions -g -ftest-coverage t.c -o cov.s
// RUN: %run cov.s | FileCheck %s --match-full-lines

int printf(const char *, ...);
void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}

static inline int nested(int x) {
  int outer_local = x * x;
  {
    int inner_local = outer_local + 1;
    if (x > 2) return inner_local;
  }
  return outer_local;
}

static inline int area(int k) {
  int table[4];
  table[0] = k;
  table[1] = k * 2;
  table[2] = k * 3;
  table[3] = k * 4;
  return table[k & 3];
}

int main(int argc, char **argv) {
  int r = nested(argc + 2) + area(argc) + area(argc + 1);
  printf("%d %d\n", r, nested(argc));
  return 0;
}

// CHECK: 18 1

// The scheduler splits the copies' scopes into fragments, each described
// with its variables.
// STABS-LABEL: "main:F
// STABS:       "outer_local:r(0,1)",64,0,21,{{[0-9]+}}
// STABS:       "inner_local:r(0,1)",64,0,23,{{[0-9]+}}
// STABS-NEXT:  .stabn 192,0,0,LBB[[INNER:[0-9]+]]-_main
// STABS-NEXT:  .stabn 224,0,0,LBE[[INNER]]-_main
// STABS-NEXT:  .stabn 224,0,0,LBE{{[0-9]+}}-_main
// STABS:       "table:{{[^"]*}}",128,0,30,-{{[0-9]+}}
// STABS-NEXT:  .stabn 192,0,0,LBB{{[0-9]+}}-_main
// STABS:       .stabs "",36,0,0,Lscope{{[0-9]+}}-_main

// RTL-LABEL: ;; Function main
// RTL:       (note/i {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} 0x{{[0-9a-f]+}} NOTE_INSN_BLOCK_BEG)
// RTL:       (note/i {{[0-9]+}} {{[0-9]+}} {{[0-9]+}} 0x{{[0-9a-f]+}} NOTE_INSN_BLOCK_END)
