// The traces of -mdebug-arg (the argument scan of each parameter list and
// call: f's parameters, g's none, then the arguments of g's call of f) and
// -mdebug-addr (address tests and legitimisation) on the error stream.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -mdebug-arg -o args.s args.c 2>&1 | FileCheck %s --check-prefix=ARG
// ARG:      {{^}}init_cumulative_args (fntype code = function_type, ret code = integer_type, nregs=2 )
// ARG:      function_arg (size=1, wds= 0, nregs=2, mode=  SI, named=1, reg=%ecx )
// ARG:      function_adv (sz=1, wds= 0, nregs=2, mode=SI, named=1)
// ARG:      function_arg (size=1, wds= 1, nregs=1, mode=  SI, named=1, reg=%edx )
// ARG:      function_arg (size=1, wds= 2, nregs=0, mode=  SI, named=1, stack )
// ARG:      {{^}}init_cumulative_args (fntype code = function_type, ret code = integer_type, nregs=0 )
// ARG:      {{^}}init_cumulative_args (fntype code = function_type, ret code = integer_type, nregs=2 )
// ARG:      function_arg (size=1, wds= 0, nregs=2, mode=  SI, named=1, reg=%ecx )
// RUN: %compiler -quiet -mdebug-addr -o addr.s addr.c 2>&1 | FileCheck %s --check-prefix=ADDR
// ADDR:      {{^}}======{{$}}
// ADDR-NEXT: LEGITIMATE_ADDRESS, mode = {{[A-Z]+}}, strict = 0
// ADDR:      Success.
// ADDR:      Error: decomposition failed
// ADDR-NEXT: (nil)
// ADDR:      {{^}}=========={{$}}
// ADDR-NEXT: LEGITIMIZE_ADDRESS, mode = SI

//--- args.c
int __attribute__((fastcall)) f(int a, int b, int c) { return a + b + c; }
int g(void) { return f(1, 2, 3); }
//--- addr.c
int f(int *p, int i) { return p[i * 8 + 3]; }
