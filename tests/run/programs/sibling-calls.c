/* Calls in return position: sibling calls with arguments of several sizes
   and in swapped or overlapping order, struct arguments taken from the
   incoming ones, stdcall and fastcall callers and callees, structures
   returned through the hidden pointer, calls through pointers, a call in
   each arm of a conditional, and tail recursion with increments in its
   arguments (recursion modest enough for every level).  */
#include <stdio.h>

struct pair { int a, b; };
struct big { int v[6]; };

/* Decimal weights give each argument its own digit, so one that lands in the wrong place changes
   the printed number. */
static int __attribute__ ((noinline)) add3 (int a, int b, int c) { return a * 100 + b * 10 + c; }
static int __attribute__ ((noinline)) two (int a, int b) { return a * 10 + b; }
static long long __attribute__ ((noinline)) wide (long long x, char c, short s)
{
  return x * 3 + c + s;
}
static double __attribute__ ((noinline)) half (double d, int k) { return d / 2 + k; }
static int __attribute__ ((noinline)) sum_big (struct big x, int k)
{
  return x.v[0] + x.v[5] * 10 + k;
}
static int __attribute__ ((noinline)) diff_big (struct big x, struct big y)
{
  return (x.v[0] - y.v[0]) * 100 + x.v[5] - y.v[5];
}
static int __attribute__ ((noinline)) pair_sum (struct pair p, struct pair q)
{
  return p.a * 1000 + p.b * 100 + q.a * 10 + q.b;
}

/* Callers whose calls end them.  */
int rotate (int a, int b, int c) { return add3 (c, a, b); }
int fewer (int a, int b, int c) { return two (c + 1, a - b); }
/* Each argument goes where the other one arrived, so one value must be saved before the first
   store: swapped (4, 9) gives 94. */
int swapped (int a, int b) { return two (b, a); }
/* The casts change the values: with a signed 8-bit char and a 16-bit short, 250 becomes -6 and
   40000 becomes -25536, so main gets 9437184 - 6 - 25536 = 9411642. */
long long widen (int x, int y, int z) { return wide ((long long) x << 20, (char) y, (short) z); }
double halve (double d, int k) { return half (d + 1, k); }
int pass_big (struct big x, int k) { return sum_big (x, k + 1); }
int swap_big (struct big x, struct big y) { return diff_big (y, x); }
int swap_pairs (struct pair p, struct pair q) { return pair_sum (q, p); }
/* The callee takes four ints where this function received three, and p.a is used twice: {1, 2} and
   {9, 1} give 1291. */
int mixed (struct pair p, int k) { return pair_sum (p, (struct pair) { k, p.a }); }

/* stdcall and fastcall: the callee pops its stack arguments.  */
static int __attribute__ ((stdcall, noinline)) std2 (int a, int b) { return a - b; }
static int __attribute__ ((stdcall, noinline)) std1 (int a) { return a * 3; }
int __attribute__ ((stdcall)) std_to_std (int a, int b) { return std2 (b, a); }
/* std1 pops one int while this function owes its caller two, so the stack adjustments differ
   although the call comes last. */
int __attribute__ ((stdcall)) std_to_fewer (int a, int b) { return std1 (a + b); }
int __attribute__ ((stdcall)) std_to_cdecl (int a, int b) { return two (a, b); }
/* Here std2 pops arguments, while a cdecl function must leave its own for the caller to pop. */
int cdecl_to_std (int a, int b) { return std2 (a, b); }
static int __attribute__ ((fastcall, noinline)) fast2 (int a, int b) { return a * 7 + b; }
static int __attribute__ ((fastcall, noinline)) fast4 (int a, int b, int c, int d)
{
  return ((a * 10 + b) * 10 + c) * 10 + d;
}
int to_fast_regs (int a, int b) { return fast2 (b, a); }
int to_fast_stack (int a, int b, int c, int d) { return fast4 (d, c, b, a); }
/* The first two ints travel in registers and the others on the stack, so each pair is swapped
   within its own kind of place: 1, 2, 3, 4 gives 2143. */
int __attribute__ ((fastcall)) fast_to_fast (int a, int b, int c, int d) { return fast4 (b, a, d, c); }

/* Structures returned through the hidden pointer.  */
static struct big __attribute__ ((noinline)) make_big (int k)
{
  struct big b;
  int i;
  for (i = 0; i < 6; i++)
    b.v[i] = k + i;
  return b;
}
/* The hidden result address received here can be handed on, letting make_big fill the final object
   directly. */
struct big pass_on (int k) { return make_big (k * 2); }
static struct pair __attribute__ ((noinline)) make_pair (int a, int b)
{
  struct pair p = { a, b };
  return p;
}
struct pair pair_on (int a, int b) { return make_pair (b, a); }

/* Calls through pointers.  */
static int __attribute__ ((noinline)) neg (int x) { return -x; }
static int __attribute__ ((noinline)) twice (int x) { return 2 * x; }
int apply (int (*f) (int), int x) { return f (x + 1); }
int (*pick (int which)) (int) { return which ? twice : neg; }
/* Only the second call is in return position; x must survive the call of pick, which comes first
   to supply the address. */
int apply_picked (int which, int x) { return pick (which) (x); }

/* A call in each arm of a conditional.  */
int choose (int c, int x) { return c ? twice (x) : neg (x); }
/* The last arm passes three arguments although only two came in, unlike the other arms, which pass
   one. */
int choose_nested (int c, int x) { return c > 0 ? twice (x) : c < 0 ? neg (x) : add3 (x, x, x); }

/* Tail recursion.  */
static unsigned sum_to (unsigned n, unsigned acc) { return n ? sum_to (n - 1, acc + n) : acc; }
/* The argument is n - 1; the decrement of n itself is not read again, so stepper (50, 0) counts 50
   levels. */
static int stepper (int n, int acc) { return n <= 0 ? acc : stepper (n-- - 1, acc + 1); }
/* The old a is still needed for a % b when b takes its place: (1071, 462), (462, 147), (147, 21),
   (21, 0) gives 21. */
static int gcd (int a, int b) { return b == 0 ? a : gcd (b, a % b); }
/* The modulus keeps acc below 1000003 + n, so for the depth used here acc * 3 stays within int. */
static int walk (int n, int acc) { if (n == 0) return acc; return walk (n - 1, acc * 3 % 1000003 + n); }
/* The shift leaves the low three bits of acc alone: from 7, the values 1 to 3000 fold to 24000 ^ 7
   = 24007. */
static long long fold (long long n, long long acc) { return n == 0 ? acc : fold (n - 1, acc ^ (n << 3)); }
static int is_even (unsigned n);
/* The recursion alternates between two functions, so neither one calls itself directly; n drops by
   one at each call until 0 decides the answer. */
static int is_odd (unsigned n) { return n == 0 ? 0 : is_even (n - 1); }
static int is_even (unsigned n) { return n == 0 ? 1 : is_odd (n - 1); }
/* n must start at 1 or more, since 0 halves to 0 and never meets the stop at 1. */
static int steps_of (int n, int s) { return n == 1 ? s : steps_of (n & 1 ? 3 * n + 1 : n / 2, s + 1); }
static void vloop (int n, int *out) { if (n == 0) return; *out += n; vloop (n - 1, out); }

int
main (void)
{
  struct big b = make_big (3), c = make_big (10);
  struct pair p = { 1, 2 }, q = { 3, 4 };
  struct big r;
  struct pair s;
  int total = 0;

  printf ("%d %d %d\n", rotate (1, 2, 3), fewer (7, 3, 5), swapped (4, 9));
  printf ("%lld %.2f\n", widen (3, 250, 40000), halve (5.5, 2));
  printf ("%d %d %d %d\n", pass_big (b, 4), swap_big (b, c), swap_pairs (p, q), mixed (p, 9));
  printf ("%d %d %d %d\n", std_to_std (10, 3), std_to_fewer (4, 5), std_to_cdecl (6, 7), cdecl_to_std (8, 1));
  printf ("%d %d %d\n", to_fast_regs (1, 2), to_fast_stack (1, 2, 3, 4), fast_to_fast (1, 2, 3, 4));
  r = pass_on (5);
  s = pair_on (6, 7);
  printf ("%d %d %d %d\n", r.v[0], r.v[5], s.a, s.b);
  printf ("%d %d %d %d\n", apply (neg, 4), apply (twice, 4), apply_picked (0, 5), apply_picked (1, 5));
  printf ("%d %d %d %d %d\n", choose (1, 6), choose (0, 6), choose_nested (1, 2), choose_nested (-1, 2),
          choose_nested (0, 2));
  printf ("%u %d %d %d\n", sum_to (1000, 0), stepper (50, 0), gcd (1071, 462), walk (2000, 1));
  printf ("%lld %d %d %d\n", fold (3000, 7), is_even (3000), is_odd (3001), steps_of (27, 0));
  vloop (100, &total);
  printf ("%d\n", total);
  return 0;
}
