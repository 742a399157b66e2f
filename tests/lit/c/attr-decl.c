// Declaration attributes: what each does to the declaration or type
// (checked through constant expressions that are only valid when it
// did it), and the diagnostics of wrong uses, one per line.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -fsyntax-only -msse -o good.s good.c 2>&1 | FileCheck %s --check-prefix=GOOD --match-full-lines
// The target has no weak symbols: the attribute is accepted with a warning.
// GOOD:      good.c:21: warning: weak declaration of `s' not supported
// GOOD-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -o bad.s bad.c 2>&1 | FileCheck %s --match-full-lines
// CHECK:      bad.c:1: warning: `foo' attribute directive ignored
// CHECK-NEXT: bad.c:2: wrong number of arguments specified for `section' attribute
// CHECK-NEXT: bad.c:3: requested alignment is not a power of 2
// CHECK-NEXT: bad.c:4: requested alignment is not a constant
// CHECK-NEXT: bad.c:5: no vector mode with the size and type specified could be found
// CHECK-NEXT: bad.c:6: no vector mode with the size and type specified could be found
// CHECK-NEXT: bad.c:7: unknown machine mode `XX'
// CHECK-NEXT: bad.c:8: warning: `noreturn' attribute ignored
// CHECK-NEXT: bad.c:9: alignment may not be specified for `f'
// CHECK-NEXT: bad.c:10: section attribute not allowed for `T'
// CHECK-NEXT: bad.c:11: section of `s' conflicts with previous declaration
// CHECK-NEXT: bad.c:13: `b' defined both normally and as an alias
// CHECK-NEXT: bad.c:14: alias arg not a string
// CHECK-NEXT: bad.c:15: warning: `pure' attribute ignored
// CHECK-NEXT: bad.c:16: `no_instrument_function' attribute applies only to functions
// CHECK-NEXT: bad.c: In function `g':
// CHECK-NEXT: bad.c:17: section attribute cannot be specified for local variables
// CHECK-NEXT: bad.c: At top level:
// CHECK-NEXT: bad.c:18: warning: `transparent_union' attribute ignored
// CHECK-NEXT: bad.c: In function `h':
// CHECK-NEXT: bad.c:19: warning: `deprecated' attribute ignored for `void'
// CHECK-NOT:  {{.}}

//--- good.c
int x __attribute__((aligned(16)));
typedef char x_aligned[__alignof__(x) == 16 ? 1 : -1];
int y __attribute__((aligned));
typedef char y_aligned[__alignof__(y) == 16 ? 1 : -1];
int z __attribute__((mode(__DI__)));
typedef char z_di[sizeof(z) == 8 ? 1 : -1];
typedef int byte_int __attribute__((mode(byte)));
typedef char byte_size[sizeof(byte_int) == 1 ? 1 : -1];
struct __attribute__((__packed__)) p { char c; int i; };
typedef char p_packed[sizeof(struct p) == 5 ? 1 : -1];
struct q { char c; int i __attribute__((packed)); };
typedef char q_packed[sizeof(struct q) == 5 ? 1 : -1];
typedef int v4si __attribute__((vector_size(16)));
typedef char v4si_size[sizeof(v4si) == 16 ? 1 : -1];
typedef int aligned_int __attribute__((aligned(8)));
typedef char typedef_aligned[__alignof__(aligned_int) == 8 && __alignof__(int) == 4 ? 1 : -1];
void (*fp)(void) __attribute__((noreturn));
void fail(void) __attribute__((noreturn));
int pure_f(int) __attribute__((pure, const, noinline, malloc, used));
int inl(int) __attribute__((always_inline, no_instrument_function, no_stack_limit));
int s __attribute__((section("data2"), weak, unused, common));
int t __attribute__((nocommon, deprecated));
extern int u __attribute__((alias("t")));
union w { int i; char *p; } __attribute__((transparent_union));
void ctor(void) __attribute__((constructor));
void dtor(void) __attribute__((destructor));
int v __attribute__((__unused__));
//--- bad.c
int a1 __attribute__((foo));
int a2 __attribute__((section));
int a3 __attribute__((aligned(3)));
int a4 __attribute__((aligned(a1)));
typedef int v3si __attribute__((vector_size(12)));
typedef int v4si __attribute__((vector_size(16)));
int a7 __attribute__((mode(XX)));
int a8 __attribute__((noreturn));
void f(void) __attribute__((aligned(8)));
typedef int T __attribute__((section("t")));
int s __attribute__((section("one"), section("two")));
int s __attribute__((section("one")));
int b __attribute__((alias("a1")));
extern int c __attribute__((alias(3)));
int d __attribute__((pure));
int e __attribute__((no_instrument_function));
void g(void) { int l __attribute__((section("l"))); }
struct r { int i; } __attribute__((transparent_union));
void h(void) { L: __attribute__((deprecated)) goto L; }
