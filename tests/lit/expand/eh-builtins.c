// The exception built-ins and -fexceptions on C.  The data-register
// numbers are the call-frame numbers of eax and edx (0 and 2), other
// registers give -1, and the argument must be a constant.  The
// return-address adjusters give their argument unchanged; unwind-init
// makes the function save every register.  C opens no exception region:
// under -fexceptions the code is the same, every function that calls gets
// its frame description in .eh_frame, and no exception table or call-site
// label is written; without -fexceptions there is no call-frame data.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: not %compiler -quiet -DBAD t.c -o bad.s 2>&1 | FileCheck %s --check-prefix=BAD --match-full-lines
// BAD: t.c:{{[0-9]+}}: argument of `__builtin_eh_return_regno' must be constant
// RUN: %compiler -quiet -O2 -fexceptions t.c -o eh.s
// RUN: FileCheck %s --check-prefix=EH --input-file=eh.s
// RUN: %compiler -quiet -O2 t.c -o plain.s
// RUN: FileCheck %s --check-prefix=PLAIN --input-file=plain.s
// RUN: %run eh.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: %run plain.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: %compiler -quiet -O0 -fexceptions t.c -o eh0.s && %run eh0.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: %compiler -quiet -O0 -DEHRET t.c -o ehret0.s
// RUN: %compiler -quiet -O2 -DEHRET t.c -o ehret.s
// RUN: FileCheck %s --check-prefix=EHRET --input-file=ehret.s
// EH-NOT: LLSDA
// EH-NOT: LEHB
// EH: .section .eh_frame
// EH: LSFDE{{[0-9]+}}:
// EH: .long LFB{{[0-9]+}}
// EH-NOT: LLSDA
// EH-NOT: LEHB
// PLAIN-NOT: eh_frame
// PLAIN-NOT: LFB
// PLAIN-NOT: LCFI
// The exception return: the handler goes into the return-address slot
// moved by the adjustment (in ecx), which then becomes the stack pointer.
// EHRET-LABEL: _to_constant:
// EHRET: movl $8, %ecx
// EHRET: movl %ecx, %esp
// EHRET-NEXT: ret
// OUT: 0 2 -1 -1
// OUT: 1 1
// OUT: 21
int printf(const char *, ...);

#ifdef BAD
int regno(int n) { return __builtin_eh_return_data_regno(n); }
#endif

#ifdef EHRET
void to_handler(long adjustment, void *handler) { __builtin_eh_return(adjustment, handler); }
void to_constant(void) { __builtin_eh_return(8, (void *)0); }
#endif

int leaf(int x) { return x * 3; }

int __attribute__((noinline)) saves_all(int x) {
  __builtin_unwind_init();
  return leaf(x) + 1;
}

int main(void) {
  int local;
  void *p = &local;
  printf("%d %d %d %d\n", __builtin_eh_return_data_regno(0), __builtin_eh_return_data_regno(1),
         __builtin_eh_return_data_regno(2), __builtin_eh_return_data_regno(7));
  printf("%d %d\n", __builtin_extract_return_addr(p) == p, __builtin_frob_return_addr(p) == p);
  printf("%d\n", saves_all(6) + leaf(1) - 1);
  return 0;
}
