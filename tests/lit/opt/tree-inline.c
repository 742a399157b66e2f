// Calls of inline functions replaced by the callees' bodies before the
// caller is expanded.  A static inline function called with a constant
// leaves no call (the constant folds through the copy); a function of 30
// statements as the parser counts them (26 expression statements, the
// return, the body's compound statement and its two scope statements) is
// inlined, one of 31 is not; a recursive inline function is inlined into
// its caller once, never into itself, and is written for the call that
// stays; a function with a frame above 1 KB is not inlined; a parameter the callee assigns is a variable of its own, so the
// caller's variable keeps its value.  At -O0 only an always_inline
// function is inlined.  A static inline function nothing needs is not
// written, unless -fkeep-inline-functions; one whose address is taken is,
// and so is a static constructor, which -O3 makes inlinable.
// A chain of 200 functions each calling the next twice compiles at once:
// the statements already inlined count against the limits.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 t.c -o t.s
// RUN: FileCheck %s --check-prefix=CHECK --input-file=t.s
// RUN: FileCheck %s --check-prefixes=DEFS,O2 --input-file=t.s
// RUN: %compiler -quiet -O1 t.c -o t1.s
// RUN: FileCheck %s --check-prefix=CHECK --input-file=t1.s
// RUN: FileCheck %s --check-prefixes=DEFS,O1 --input-file=t1.s
// RUN: %compiler -quiet -O2 -fkeep-inline-functions t.c -o keep.s
// RUN: FileCheck %s --check-prefix=KEEP --input-file=keep.s
// RUN: %compiler -quiet -O3 t.c -o t3.s
// RUN: FileCheck %s --check-prefix=O3 --input-file=t3.s
// RUN: %compiler -quiet -O0 t.c -o t0.s
// RUN: FileCheck %s --check-prefix=O0 --input-file=t0.s
// RUN: python3 %S/Inputs/inline-chain.py 200 static > chain-static.c
// RUN: timeout 60 %compiler -quiet -O2 chain-static.c -o chain-static.s
// RUN: FileCheck %s --check-prefix=CHAIN --input-file=chain-static.s
// RUN: python3 %S/Inputs/inline-chain.py 200 public > chain-public.c
// RUN: timeout 60 %compiler -quiet -O2 chain-public.c -o chain-public.s
// RUN: FileCheck %s --check-prefix=CHAIN --input-file=chain-public.s
// RUN: python3 %S/Inputs/inline-chain.py 200 plain > chain-plain.c
// RUN: timeout 60 %compiler -quiet -O3 chain-plain.c -o chain-plain.s
// RUN: FileCheck %s --check-prefix=CHAIN --input-file=chain-plain.s

// CHAIN: _main:

static inline int sq(int x) { return x * x; }
static inline int unused_fn(int x) { return x * 3; }
static inline int address_taken(int x) { return x - 1; }
int (*pointer)(int) = address_taken;

// CHECK-LABEL: _constant_arg:
// CHECK-NOT:   call
// CHECK:       movl $49, %eax
// CHECK:       ret
int constant_arg(void) { return sq(7); }

#define S26 \
  x ^= x << 1; x ^= x << 2; x ^= x << 3; x ^= x << 4; x ^= x << 5; x ^= x << 6; x ^= x << 7; \
  x ^= x << 1; x ^= x << 2; x ^= x << 3; x ^= x << 4; x ^= x << 5; x ^= x << 6; x ^= x << 7; \
  x ^= x << 1; x ^= x << 2; x ^= x << 3; x ^= x << 4; x ^= x << 5; x ^= x << 6; x ^= x << 7; \
  x ^= x << 1; x ^= x << 2; x ^= x << 3; x ^= x << 4; x ^= x << 5;
static inline int stmts30(int x) { S26 return x; }
static inline int stmts31(int x) { S26 x ^= x << 6; return x; }

// CHECK-LABEL: _limits:
// CHECK-NOT:   call _stmts30
// CHECK:       call _stmts31
// CHECK-NOT:   call _stmts30
// CHECK:       ret
int limits(int a) { return stmts30(a) + stmts31(a) + 1; }

static inline int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }

// CHECK-LABEL: _recursion:
// CHECK-NOT:   call
// CHECK:       call _fact
// CHECK-NOT:   call
// CHECK:       imull
// CHECK-NOT:   call
int recursion(int n) { return fact(n) + 1; }

static inline int big_frame(int i) { volatile char buffer[2000]; buffer[i] = 1; return buffer[i + 1]; }

// A callee with more than 1 KB of automatic storage stays out of line.
// CHECK-LABEL: _frame_limit:
// CHECK:       call _big_frame
// CHECK:       ret
int frame_limit(int i) { return big_frame(i) + 1; }

static inline int bump(int x) { x += 5; return x; }

// The result is bump(a) + a = 2a + 5: the copy of x is not a.
// CHECK-LABEL: _assigned_param:
// CHECK-NOT:   call
// CHECK:       leal 5(%[[A:e[a-d]x]],%[[A]]), %eax
// CHECK:       ret
int assigned_param(int a) { int r = bump(a); return r + a; }

static inline __attribute__((always_inline)) int always(int x) { return x + 1; }
static inline int plain(int x) { return x + 2; }

// O0-LABEL:    _at_o0:
// O0-NOT:      call _always
// O0:          call _plain
// O0-NOT:      call _always
// O0:          ret
int at_o0(int a) { return always(a) + plain(a); }

// The recursive function stays for its call; the function whose address
// is taken is written; the ones nothing needs are not.
// DEFS-DAG:    _fact:
// DEFS-DAG:    _address_taken:
// DEFS-DAG:    _stmts31:
// O2-NOT:      _unused_fn:
// O2-NOT:      _stmts30:
// O2-NOT:      _sq:
// O1-NOT:      _unused_fn:
// O1-NOT:      _sq:
// KEEP-DAG:    _unused_fn:
// KEEP-DAG:    _stmts30:
// KEEP-DAG:    _sq:
// KEEP-DAG:    _address_taken:

int counter;
static void __attribute__((constructor)) ctor_fn(void) { counter = 1; }
// O3-DAG:      _ctor_fn:
// O3-DAG:      _address_taken:
// O3-DAG:      .section .ctors
