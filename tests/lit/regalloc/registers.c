// The -ffixed-, -fcall-used- and -fcall-saved- options name hard
// registers; bp and sp may only be fixed.
// RUN: not %compiler -quiet -fcall-saved-sp %s -o %t.s 2>&1 | FileCheck %s --check-prefix=SAVED --match-full-lines
// SAVED: compiler: can't use 'sp' as a call-saved register
// RUN: not %compiler -quiet -fcall-used-bp %s -o %t.s 2>&1 | FileCheck %s --check-prefix=USED --match-full-lines
// USED: compiler: can't use 'bp' as a call-used register
// RUN: %compiler -quiet -ffixed-sp -ffixed-ax -fcall-saved-cx %s -o %t.s 2>&1 | count 0
// RUN: %compiler -quiet -fcall-used-foo %s -o %t.s 2>&1 | FileCheck %s --check-prefix=UNKNOWN --match-full-lines
// UNKNOWN: compiler: warning: unknown register name: foo
//
// Global register variables: a call-clobbered register warns, a
// call-saved one does not, a register taken twice warns and keeps the
// first, and one declared after a function definition is an error.
// RUN: not %compiler -quiet -DLATE %s -o %t.s 2>&1 | FileCheck %s --check-prefix=GLOBAL --match-full-lines
// GLOBAL: {{.*}}registers.c:[[@LINE+3]]: warning: call-clobbered register used for global register variable
// GLOBAL-NEXT: {{.*}}registers.c:[[@LINE+5]]: warning: register used for two global register variables
// GLOBAL-NEXT: {{.*}}registers.c:[[@LINE+8]]: global register variable follows a function definition
register int in_ax asm("eax");
register int in_bx asm("ebx");
#ifdef LATE
register int again_bx asm("ebx");
#endif
int f(void) { return 0; }
#ifdef LATE
register int after asm("esi");
#endif
