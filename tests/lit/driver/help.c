// --help and --target-help write to standard output, the version banner
// goes to standard error; each stops the run with status 0 and writes no
// assembler file.
// RUN: rm -rf %t && mkdir %t && cp %s %t/x.c
// RUN: %compiler --help %t/x.c 2>%t/err | FileCheck %s --check-prefix=HELP --match-full-lines
// RUN: count 0 < %t/err
// RUN: test ! -e %t/x.s
// HELP: -fdiagnostics-show-location=[once | every-line] {{.*}}
// HELP-NEXT:   -ftrapv                 Trap for signed overflow in addition / subtraction / multiplication
// HELP: -feliminate-dwarf2-dups Perform DWARF2 duplicate elimination
// HELP-NEXT:   -O[number]              Set optimization level to [number]
// HELP-NEXT:   -Os                     Optimize for space rather than speed
// HELP-NEXT:   --param max-gcse-passes=<value>      The maximum number of passes to make when doing GCSE
// HELP: --param max-inline-insns=<value>     The maximum number of instructions in a function that is eligible for inlining
// HELP: Language specific options:
// HELP-NEXT:   -ansi                   Compile just for ISO C89
// HELP: Options for C++:
// HELP: Target specific options:
// HELP: There are undocumented target specific options as well.
//
// RUN: %compiler --target-help 2>&1 | FileCheck %s --check-prefix=TARGET --match-full-lines
// TARGET: Target specific options:
// TARGET-NEXT:   -mms-bitfields            Use MS bitfield layout
// TARGET-NEXT:   -mno-ms-bitfields         Don't use MS bitfield layout
// TARGET-NEXT:   -mthreads                 Use Mingw-specific thread support
// TARGET:   -m80387                   Use hardware fp
// TARGET-NEXT:   -masm=                    Use given assembler dialect
// TARGET:   -mcpu=                    Schedule code for given CPU
// TARGET-EMPTY:
// TARGET-NEXT: There are undocumented target specific options as well.
// TARGET-NOT: {{.}}
//
// RUN: %compiler --version %t/x.c 2>%t/err >%t/out
// RUN: FileCheck %s --check-prefix=VERSION --match-full-lines --input-file %t/err
// RUN: count 0 < %t/out
// RUN: test ! -e %t/x.s
// VERSION: Quelm C version 1.2
// VERSION-NEXT: base is ZEB C version 3.2 ({{.*}})
