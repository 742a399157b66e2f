/* Calling conventions: stdcall, fastcall and regparm callees, a stdcall
   callee that pops 70000 bytes of arguments, structures returned in
   memory, floating values returned, and many calls in a loop, which crash
   or drift when a callee pops the wrong amount.  The variadic cases are in
   conventions-variadic.c.  */
#include <stdio.h>
#include <string.h>

#define STDCALL __attribute__ ((stdcall))
#define FASTCALL __attribute__ ((fastcall))
#define REGPARM(n) __attribute__ ((regparm (n)))

struct big { unsigned char bytes[70000]; };
struct quad { int a, b, c, d; };

/* The 70000 bytes of b and the 4 of step make 70004 bytes of arguments. The x86 return instruction
   holds its pop count in 16 bits, at most 65535, so the callee has to remove them in another way. */
static int STDCALL big_sum (struct big b, int step)
{
  int i, sum = 0;
  for (i = 0; i < 70000; i += step)
    sum += b.bytes[i];
  /* With a step of 1000 the loop ends at index 69000, so the last byte is added by itself; an
     argument copy cut short then changes the sum. */
  return sum + b.bytes[69999];
}

static int FASTCALL fast3 (int a, int b, int c) { return a * 100 + b * 10 + c; }
static long long FASTCALL fast_long (long long x, int y, int z) { return x * y + z; }
static int FASTCALL fast_char (char a, short b) { return a * 1000 + b; }
/* Three arguments go in registers and d on the stack. Each one gives a decimal digit, 1234 for 1,
   2, 3, 4, so exchanged arguments show. */
static int REGPARM (3) reg4 (int a, int b, int c, int d) { return ((a * 10 + b) * 10 + c) * 10 + d; }
static int REGPARM (1) reg_double (double x, int k) { return (int) (x * k); }
static int STDCALL std2 (int a, int b) { return a - b; }
static int STDCALL (*std_pointer) (int, int) = std2;

static struct quad make_quad (int x)
{
  struct quad q;
  q.a = x; q.b = x + 1; q.c = x * 2; q.d = -x;
  return q;
}

static struct quad REGPARM (1) make_quad_reg (int x)
{
  struct quad q = make_quad (x);
  q.d = 7;
  return q;
}

static struct quad STDCALL make_quad_std (int x, int y)
{
  struct quad q = make_quad (x);
  q.c = y;
  return q;
}

static double half (int x) { return x / 2.0; }
static long long wide (int x) { return (long long) x << 33; }

static struct big block;

int main (void)
{
  int i;
  unsigned total = 0;
  struct quad q, r, s;

  /* 251 is prime, so the pattern does not repeat at a power of two and a block copied from a
     displaced address gives other sums. */
  for (i = 0; i < 70000; i++)
    block.bytes[i] = (unsigned char) (i % 251);
  printf ("big %d %d\n", big_sum (block, 1000), big_sum (block, 7001));
  printf ("fastcall %d %lld %d\n", fast3 (1, 2, 3), fast_long (5000000000LL, 3, -4), fast_char (-3, 250));
  printf ("regparm %d %d\n", reg4 (1, 2, 3, 4), reg_double (2.5, 4));
  printf ("stdcall %d %d\n", std2 (10, 3), std_pointer (3, 10));
  q = make_quad (5);
  r = make_quad_reg (6);
  s = make_quad_std (7, 99);
  printf ("structs %d %d %d %d / %d %d %d %d / %d %d %d %d\n", q.a, q.b, q.c, q.d, r.a, r.b, r.c, r.d,
          s.a, s.b, s.c, s.d);
  printf ("values %.1f %lld\n", half (7), wide (3));
  for (i = 0; i < 100000; i++)
    total += std2 (i, 1) + fast3 (0, 0, 1) + reg4 (0, 0, 0, 1);
  printf ("loop %u\n", total);
  return 0;
}
