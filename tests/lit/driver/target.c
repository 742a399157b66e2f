// The target's options: bad values are errors, 64-bit code is not
// implemented, and warnings leave the status alone.
// RUN: rm -rf %t && mkdir %t && touch %t/x.c
// RUN: not %compiler -quiet -march=foo -o %t/x.s %t/x.c 2>&1 | FileCheck %s --check-prefix=ARCH --match-full-lines
// ARCH: compiler: bad value (foo) for -march= switch
// ARCH-NEXT: compiler: bad value (foo) for -mcpu= switch
//
// RUN: not %compiler -quiet -m64 -o %t/x.s %t/x.c 2>&1 | FileCheck %s --check-prefix=M64 --match-full-lines
// M64: compiler: sorry, not implemented: 64-bit mode not compiled in
//
// RUN: not %compiler -quiet -mregparm=4 -mpreferred-stack-boundary=13 -mbranch-cost=9 -mcmodel=small -masm=vax \
// RUN:   -mfpmath=x87 -mcpu=pentium3 -o %t/x.s %t/x.c 2>&1 | FileCheck %s --check-prefix=VALUES --match-full-lines
// VALUES: compiler: bad value (vax) for -masm= switch
// VALUES-NEXT: compiler: code model `small' not supported in the 32 bit mode
// VALUES-NEXT: compiler: -mregparm=4 is not between 0 and 3
// VALUES-NEXT: compiler: -mpreferred-stack-boundary=13 is not between 2 and 12
// VALUES-NEXT: compiler: -mbranch-cost=9 is not between 0 and 5
// VALUES-NEXT: compiler: bad value (x87) for -mfpmath= switch
// RUN: not %compiler -quiet -mcmodel=huge -mcmodel=large -o %t/x.s %t/x.c 2>&1 | FileCheck %s --check-prefix=LARGE --match-full-lines
// LARGE: compiler: code model `large' not supported in the 32 bit mode
// LARGE-NEXT: compiler: sorry, not implemented: code model `large' not supported yet
//
// RUN: %compiler -quiet -mcmodel=32 -fPIC -mfpmath=sse -malign-loops=3 -o %t/x.s %t/x.c 2>&1 \
// RUN:   | FileCheck %s --check-prefix=WARN --match-full-lines
// WARN: compiler: warning: -fPIC ignored for target (all code is position independent)
// WARN-NEXT: compiler: warning: -malign-loops is obsolete, use -falign-loops
// WARN-NEXT: compiler: warning: SSE instruction set disabled, using 387 arithmetics
