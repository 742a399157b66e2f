// Compound assignments whose right operand becomes 0 or 1 only during
// expansion, the tree folder having seen an assignment, a builtin, a
// remainder or a shift: the value of an assignment of a constant,
// __builtin_expect, q % 1, 0 << 0, a statement expression, a conversion of
// 0.0.  An addition or subtraction of zero emits no arithmetic (its insn
// would become a move from memory to memory when the frame address in it
// is rewritten), so every place compiles at every level: locals,
// parameters, globals, members, elements, objects reached through
// pointers, volatile objects, in every integer type, and steps over objects
// of size zero.  The values are checked by the run test of the same name.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 t.c 2>&1 | count 0
// RUN: FileCheck %s --check-prefix=ASM < t.s
// RUN: not grep -E '(add|sub)[bwl][[:space:]]+[$]0,' t.s
// RUN: %compiler -quiet -O1 t.c 2>&1 | count 0
// RUN: %compiler -quiet -O2 t.c 2>&1 | count 0
// RUN: %compiler -quiet -O2 -fomit-frame-pointer t.c 2>&1 | count 0

// At -O0 the zero is stored into p and r is only read back; an ordinary
// constant is still added in memory.
// ASM-LABEL: _local_int:
// ASM:       movl $3, -4(%ebp)
// ASM-NEXT:  movl $0, 8(%ebp)
// ASM-NEXT:  movl -4(%ebp), %eax
// ASM-NEXT:  leave
// ASM-LABEL: _two_int:
// ASM:       movl $2, 8(%ebp)
// ASM:       addl $2,

#define IDENTITIES(X, p, q)                     \
  X += (p = 0);                                 \
  X -= (p = 0);                                 \
  X |= (p = 0);                                 \
  X ^= (p = 0);                                 \
  X <<= (p = 0);                                \
  X >>= (p = 0);                                \
  X *= (p = 1);                                 \
  X /= (p = 1);                                 \
  X += __builtin_expect ((p = 0), 0);           \
  X -= q % (p = 1);                             \
  X += (p = 0) << (q = 0);                      \
  X += ({ p = 7; 0; });                         \
  X -= (int) (d = 0.0)

#define FAMILY(T, N)                                                    \
  T global_##N;                                                         \
  struct pair_##N { T a, b; } gpair_##N;                                \
  T garray_##N[4];                                                      \
  T local_##N (T p) { T r = 3; r += (p = 0); return r; }                \
  T two_##N (T p) { T r = 3; r += (p = 2); return r; }                  \
  T param_##N (T p, T q, T r) { double d; IDENTITIES (r, p, q); return r; } \
  T place_##N (T p, T q, T *x, int i)                                   \
  {                                                                     \
    double d; T r = 3; struct pair_##N l = { 1, 2 }; T a[4] = { 0 };    \
    volatile T v = 3;                                                   \
    IDENTITIES (r, p, q);                                               \
    IDENTITIES (l.b, p, q);                                             \
    IDENTITIES (a[2], p, q);                                            \
    IDENTITIES (a[i], p, q);                                            \
    IDENTITIES (*x, p, q);                                              \
    IDENTITIES (x[i], p, q);                                            \
    IDENTITIES (v, p, q);                                               \
    IDENTITIES (global_##N, p, q);                                      \
    IDENTITIES (gpair_##N.b, p, q);                                     \
    IDENTITIES (garray_##N[i], p, q);                                   \
    return r + l.b + a[i] + v;                                          \
  }

FAMILY (int, int)
FAMILY (char, char)
FAMILY (unsigned short, ushort)
FAMILY (long long, llong)

struct empty { };
struct empty *post_step (struct empty *s) { struct empty *t = s++; s--; return t; }
struct empty *pre_step (struct empty *s) { ++s; return --s; }
int (*row_step (int (*row)[0]))[0] { row++; return row; }
