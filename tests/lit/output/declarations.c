// Constants of the unit under "LC" labels, shared when equal; the names,
// weak and alias declarations and the register variables of a unit, with
// their diagnostics.  Tabs of the output read "\t".
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet strings.c -o strings.s
// RUN: sed 's/\t/\\t/g' strings.s | FileCheck %s --check-prefix=SHARED --match-full-lines
// RUN: i686-w64-mingw32-as --32 strings.s -o strings.o
// SHARED:      .globl _a
// SHARED-NEXT: \t.data
// SHARED-NEXT: LC0:
// SHARED-NEXT: \t.ascii "same\0"
// SHARED-NEXT: \t.balign 4
// SHARED-NEXT: _a:
// SHARED-NEXT: \t.long\tLC0
// SHARED-NEXT: .globl _b
// SHARED-NEXT: \t.balign 4
// SHARED-NEXT: _b:
// SHARED-NEXT: \t.long\tLC0
// SHARED-NEXT: .globl _c
// SHARED-NEXT: LC1:
// SHARED-NEXT: \t.ascii "other\0"
// SHARED-NEXT: \t.balign 4
// SHARED-NEXT: _c:
// SHARED-NEXT: \t.long\tLC1+2
// RUN: %compiler -quiet -fwritable-strings strings.c -o writable.s
// RUN: sed 's/\t/\\t/g' writable.s | FileCheck %s --check-prefix=WRITABLE --match-full-lines
// WRITABLE:      _a:
// WRITABLE-NEXT: \t.long\tLC0
// WRITABLE:      LC1:
// WRITABLE:      _b:
// WRITABLE-NEXT: \t.long\tLC1
// WRITABLE:      LC2:
//
// RUN: %compiler -quiet names.c -o names.s 2>&1 | FileCheck %s --check-prefix=NAMES-WARN --match-full-lines
// RUN: sed 's/\t/\\t/g' names.s | FileCheck %s --check-prefix=NAMES --match-full-lines
// RUN: i686-w64-mingw32-as --32 names.s -o names.o
// NAMES-WARN: names.c:3: warning: weak declaration of `w' not supported
// NAMES:      .globl _a
// NAMES-NEXT: \t.set\t_a,_t
// NAMES-NEXT: .globl plainname
// NAMES-NEXT: \t.data
// NAMES-NEXT: \t.balign 4
// NAMES-NEXT: plainname:
// NAMES-NEXT: \t.long\t1
// NAMES:      .globl _w
// NAMES-NEXT: \t.data
// NAMES-NEXT: \t.balign 4
// NAMES-NEXT: _w:
// NAMES-NEXT: \t.space 4
//
// RUN: not %compiler -quiet bad.c -o bad.s 2>&1 | FileCheck %s --check-prefix=BAD --match-full-lines
// BAD:      bad.c:2: data type of `r2' isn't suitable for a register
// BAD-NEXT: bad.c:2: register name given for non-register variable `r2'
// BAD-NEXT: bad.c:3: global register variable has initial value
// BAD-NEXT: bad.c:4: invalid register name for `r4'
// BAD-NEXT: bad.c:4: register name given for non-register variable `r4'
// BAD-NEXT: bad.c:5: register name given for non-register variable `nr'
// BAD-NEXT: bad.c:6: weak declaration of `w1' must be public
// BAD-NEXT: bad.c:8: warning: weak declaration of `f' not supported
// BAD-NEXT: bad.c:7: weak declaration of `f' must precede definition
// BAD-NEXT: bad.c:1: register name not specified for `r1'
// BAD-NEXT: bad.c:9: storage size of `si' isn't known
// BAD-NOT:  {{.}}

//--- strings.c
const char *a = "same";
const char *b = "same";
const char *c = "other" + 2;
//--- names.c
int t;
extern int a __attribute__((alias("t")));
int w __attribute__((weak));
int v asm("plainname") = 1;
//--- bad.c
register int r1;
register struct {int a, b, c;} r2 asm("eax");
register int r3 asm("ebx") = 4;
register int r4 asm("cc");
int nr asm("edx");
static int w1 __attribute__((weak));
int f(void) { return 0; }
int f(void) __attribute__((weak));
struct incomplete si;
