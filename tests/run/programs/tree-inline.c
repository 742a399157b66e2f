/* Calls of inline functions replaced by their bodies: statement
   expressions and returns from nested blocks and loops in the callee,
   parameters the callee assigns (the caller's variables keep their
   values), a constant given to a const parameter and a const parameter
   given the caller's, a recursive inline function, static locals shared
   by every inlined copy, an inline function whose address is taken,
   structures passed and returned, labels and the saved operands of
   compound assignments copied once per body, a call in the arguments of a
   call of the same function, a varargs caller, narrow results, and a
   chain of calls deeper than the inlining budget.  */
#include <stdarg.h>
#include <stdio.h>

struct pair { int a, b; };
struct big { int v[8]; };

static volatile int seed = 3;

static inline int sq(int x) { return x * x; }

static inline int classify(int x) {
  if (x < 0) {
    if (x < -100) return -2;
    return -1;
  }
  int i;
  for (i = 0; i < 10; i++) {
    if (i * i == x) return 100 + i;
  }
  switch (x) {
    case 5: return 5;
    case 7: { int y = x * 3; return y; }
    default: break;
  }
  return 0;
}

static inline int stmt_expr(int x) {
  int r = ({ int t = x + 1; t * 2; });
  return ({ int u = r; u > 10 ? u - 10 : u; });
}

static inline int bump(int x, int *count) {
  x += 5;
  *count += 1;
  x *= 2;
  return x;
}

static inline int const_param(const int k, int y) { return k * y + k; }

/* A const parameter given the caller's own const parameter stands for it
   directly; the caller's later parameters stay its own.  */
static inline int scale(const int k, int y) { return k * y; }
static int after_const(const int k, int *level, int z) { return scale(k, 3) + level[1] + z; }

static inline int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }

static inline int counter(void) {
  static int calls;
  return ++calls;
}

static inline int twice(int x) { return 2 * x; }
int (*twice_ptr)(int) = twice;

static inline struct pair swap(struct pair p) {
  struct pair q;
  q.a = p.b;
  q.b = p.a;
  return q;
}

static inline struct big fill(int base) {
  struct big b;
  int i;
  for (i = 0; i < 8; i++) b.v[i] = base + i;
  return b;
}

static inline int with_labels(int x) {
  int n = 0;
again:
  if (x > 0) {
    n += x;
    x -= 3;
    goto again;
  }
  return n;
}

static inline int compound(int *p, int i) {
  p[i * 2 + 1] += i + 3;
  p[i * 2 + 1] <<= 1;
  return p[i * 2 + 1];
}

/* The result of a function returning a narrow integer is promoted; the
   call's value is narrow again (the comparison is made in its mode).  */
static inline unsigned char narrow(unsigned char a) { return a + 1; }
static inline short shorter(short a) { return a * 3; }

static inline int post(int *p) { return (*p)++; }

static int sum_va(int count, ...) {
  va_list ap;
  int s = 0, i;
  va_start(ap, count);
  for (i = 0; i < count; i++) s += sq(va_arg(ap, int)) + classify(i);
  va_end(ap);
  return s;
}

static inline void void_early(int x, int *out) {
  if (x > 2) {
    *out = x;
    return;
  }
  *out = -x;
}

/* A chain of functions each calling the next twice: inlining stops at its
   budget somewhere inside, and the calls left must still compute the same
   value.  */
static inline unsigned c13(unsigned x) { return x * 7 + 1; }
#define CHAIN(k, next) \
  static inline unsigned c##k(unsigned x) { return c##next(x + 1) * 3 + c##next(x ^ 5); }
CHAIN(12, 13) CHAIN(11, 12) CHAIN(10, 11) CHAIN(9, 10) CHAIN(8, 9) CHAIN(7, 8) CHAIN(6, 7)
CHAIN(5, 6) CHAIN(4, 5) CHAIN(3, 4) CHAIN(2, 3) CHAIN(1, 2) CHAIN(0, 1)

int main(void) {
  int s = seed;
  printf("sq %d %d\n", sq(7), sq(s));
  printf("classify %d %d %d %d %d %d\n", classify(-500), classify(-3), classify(49), classify(5),
         classify(7), classify(s));
  printf("stmt_expr %d %d\n", stmt_expr(2), stmt_expr(s + 10));
  int a = s, count = 0;
  int r = bump(a, &count);
  r += bump(r, &count);
  printf("bump %d %d %d\n", a, r, count);
  printf("const_param %d %d\n", const_param(4, s), const_param(s, 2));
  printf("fact %d %d\n", fact(5), fact(s + 3));
  int levels[2] = {10, 20};
  printf("after_const %d\n", after_const(s, levels, 100));
  int c1 = counter(), c2 = counter();
  printf("counter %d %d %d\n", c1, c2, counter());
  printf("twice %d %d\n", twice(s), twice_ptr(s + 1));
  struct pair p = {s, 9};
  struct pair q = swap(p);
  struct pair w = swap(swap(q));
  printf("swap %d %d %d %d\n", q.a, q.b, w.a, w.b);
  struct big b = fill(s);
  printf("fill %d %d\n", b.v[0], b.v[7]);
  printf("labels %d %d\n", with_labels(10), with_labels(s));
  printf("nested %d\n", sq(sq(s)));
  int k = 4;
  int t = post(&k) + post(&k);
  printf("post %d %d\n", t, k);
  printf("va %d\n", sum_va(3, 1, 2, s));
  int o1, o2;
  void_early(s, &o1);
  void_early(1, &o2);
  printf("void %d %d\n", o1, o2);
  printf("chain %u\n", c0(s));
  printf("narrow %d %d %d %d\n", narrow(s) < 5, narrow(255), shorter(s) != 9, shorter(20000));
  int arr[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  int c = compound(arr, 1);
  c += compound(arr, s - 1);
  printf("compound %d %d %d\n", c, arr[3], arr[5]);
  return 0;
}
