/* Self-test of the run-time routines.

   Every routine is checked against results computed here with 32-bit
   operations only (64-bit values are pairs of words), on edge values and a
   random sweep.  With the name of an overflow case on its input, the program
   instead makes that one trapping operation overflow, which must abort.
   No headers: the test declares what it uses.  */

typedef unsigned int u32;
typedef int s32;
typedef unsigned long long u64;
typedef long long s64;

int printf (const char *, ...);
int getchar (void);
int strcmp (const char *, const char *);

/* The routines under test.  */
u64 __udivmoddi4 (u64, u64, u64 *);
u64 __udivdi3 (u64, u64);
u64 __umoddi3 (u64, u64);
s64 __divdi3 (s64, s64);
s64 __moddi3 (s64, s64);
s64 __divmoddi4 (s64, s64, s64 *);
s64 __muldi3 (s64, s64);
s64 __negdi2 (s64);
s64 __ashldi3 (s64, int);
s64 __ashrdi3 (s64, int);
u64 __lshrdi3 (u64, int);
int __cmpdi2 (s64, s64);
int __ucmpdi2 (u64, u64);
int __ffsdi2 (s64);
s64 __fixsfdi (float);
s64 __fixdfdi (double);
s64 __fixxfdi (long double);
u32 __fixunssfsi (float);
u32 __fixunsdfsi (double);
u32 __fixunsxfsi (long double);
u64 __fixunssfdi (float);
u64 __fixunsdfdi (double);
u64 __fixunsxfdi (long double);
/* Seen as long double, so that a result left unrounded on the 387 stack
   shows.  */
long double floatdisf_raw (s64) __asm__ ("___floatdisf");
long double floatdidf_raw (s64) __asm__ ("___floatdidf");
long double __floatdixf (s64);
s32 __addvsi3 (s32, s32);
s32 __subvsi3 (s32, s32);
s32 __mulvsi3 (s32, s32);
s32 __negvsi2 (s32);
s64 __addvdi3 (s64, s64);
s64 __subvdi3 (s64, s64);
s64 __mulvdi3 (s64, s64);
s64 __negvdi2 (s64);
void probe_chkstk (void) __asm__ ("___chkstk");
void probe_alloca (void) __asm__ ("__alloca");
void probe_chkstk_ms (void) __asm__ ("___chkstk_ms");

/* Reference arithmetic on pairs of words.  */

typedef struct { u32 lo, hi; } w64;

static w64 W (u32 hi, u32 lo) { w64 w; w.lo = lo; w.hi = hi; return w; }
static w64 from64 (u64 v) { return W ((u32) (v >> 32), (u32) v); }
static u64 to64 (w64 w) { return (u64) w.hi << 32 | w.lo; }
static int w_eq (w64 a, w64 b) { return a.lo == b.lo && a.hi == b.hi; }
static int w_zero (w64 a) { return (a.lo | a.hi) == 0; }
static int w_ult (w64 a, w64 b)
{ return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }
static int w_slt (w64 a, w64 b)
{ return (s32) a.hi < (s32) b.hi || (a.hi == b.hi && a.lo < b.lo); }
static int w_sign (w64 a) { return a.hi >> 31; }

static w64 w_add (w64 a, w64 b)
{
  w64 r;
  r.lo = a.lo + b.lo;
  r.hi = a.hi + b.hi + (r.lo < a.lo);
  return r;
}

static w64 w_sub (w64 a, w64 b)
{
  w64 r;
  r.lo = a.lo - b.lo;
  r.hi = a.hi - b.hi - (a.lo < b.lo);
  return r;
}

static w64 w_neg (w64 a) { return w_sub (W (0, 0), a); }
static w64 w_abs (w64 a) { return w_sign (a) ? w_neg (a) : a; }

static w64 w_shl (w64 a, int n)
{
  while (n-- > 0)
    {
      a.hi = a.hi << 1 | a.lo >> 31;
      a.lo <<= 1;
    }
  return a;
}

static w64 w_shr (w64 a, int n, int arith)
{
  while (n-- > 0)
    {
      a.lo = a.lo >> 1 | a.hi << 31;
      a.hi = a.hi >> 1 | (arith ? a.hi & 0x80000000u : 0);
    }
  return a;
}

static int w_top (w64 a)
{
  int i;
  for (i = 63; i >= 0; i--)
    if ((i >= 32 ? a.hi >> (i - 32) : a.lo >> i) & 1)
      return i;
  return -1;
}

/* The full product of two words, from their 16-bit halves.  */
static w64 mul32 (u32 a, u32 b)
{
  u32 a0 = a & 0xffff, a1 = a >> 16, b0 = b & 0xffff, b1 = b >> 16;
  u32 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  u32 mid = (p00 >> 16) + (p01 & 0xffff) + (p10 & 0xffff);
  return W (p11 + (p01 >> 16) + (p10 >> 16) + (mid >> 16),
            mid << 16 | (p00 & 0xffff));
}

static w64 w_mul (w64 a, w64 b)
{
  w64 r = mul32 (a.lo, b.lo);
  r.hi += a.lo * b.hi + a.hi * b.lo;
  return r;
}

/* Adds V into the little-endian words R from word I up.  */
static void add_words (u32 *r, int i, u32 v)
{
  for (; i < 4 && v; i++)
    {
      r[i] += v;
      v = r[i] < v;
    }
}

/* Whether the signed product of A and B overflows 64 bits.  */
static int w_mul_overflows (w64 a, w64 b)
{
  w64 x = w_abs (a), y = w_abs (b), p;
  u32 r[4] = { 0, 0, 0, 0 };
  p = mul32 (x.lo, y.lo); add_words (r, 0, p.lo); add_words (r, 1, p.hi);
  p = mul32 (x.lo, y.hi); add_words (r, 1, p.lo); add_words (r, 2, p.hi);
  p = mul32 (x.hi, y.lo); add_words (r, 1, p.lo); add_words (r, 2, p.hi);
  p = mul32 (x.hi, y.hi); add_words (r, 2, p.lo); add_words (r, 3, p.hi);
  if (r[2] | r[3])
    return 1;
  if (!(r[1] >> 31))
    return 0;
  /* 2^63 fits only as a negative result.  */
  return !(r[1] == 0x80000000u && r[0] == 0 && w_sign (a) != w_sign (b));
}

/* Shift-and-subtract division, one bit at a time.  */
static void w_udivmod (w64 n, w64 d, w64 *q, w64 *r)
{
  w64 qq = W (0, 0), rr = W (0, 0);
  int i;
  for (i = 63; i >= 0; i--)
    {
      u32 carry = rr.hi >> 31;
      rr = w_shl (rr, 1);
      rr.lo |= (i >= 32 ? n.hi >> (i - 32) : n.lo >> i) & 1;
      qq = w_shl (qq, 1);
      if (carry || !w_ult (rr, d))
        {
          rr = w_sub (rr, d);
          qq.lo |= 1;
        }
    }
  *q = qq;
  *r = rr;
}

static void w_sdivmod (w64 a, w64 b, w64 *q, w64 *r)
{
  w_udivmod (w_abs (a), w_abs (b), q, r);
  if (w_sign (a) != w_sign (b))
    *q = w_neg (*q);
  if (w_sign (a))
    *r = w_neg (*r);
}

/* Reporting.  */

static int checks, failures;

static void report (const char *what, w64 a, w64 b, w64 got, w64 want)
{
  checks++;
  if (w_eq (got, want))
    return;
  if (++failures <= 20)
    printf ("%s (%08x%08x, %08x%08x): got %08x%08x, want %08x%08x\n", what,
            a.hi, a.lo, b.hi, b.lo, got.hi, got.lo, want.hi, want.lo);
}

static void report32 (const char *what, w64 a, w64 b, u32 got, u32 want)
{
  report (what, a, b, W (0, got), W (0, want));
}

/* Test values: edge values, then random ones of every length.  */

static const u64 edges[] = {
  0, 1, 2, 3, 7, 10, 0x7f, 0xff, 0x7fff, 0xffff, 0x10000, 0x7fffffff,
  0x80000000u, 0xfffffffeu, 0xffffffffu, 0x100000000ull, 0x100000001ull,
  0x1ffffffffull, 0x123456789abcdefull, 0x7ffffffffffffffeull,
  0x7fffffffffffffffull, 0x8000000000000000ull, 0x8000000000000001ull,
  0xfffffffeffffffffull, 0xffffffff00000000ull, 0xffffffff80000000ull,
  0xfffffffffffffffeull, 0xffffffffffffffffull, 1000000007ull,
  0xdeadbeefcafebabeull, 0x00000000fffffffdull, 0x0000ffff0000ffffull,
};
#define N_EDGES ((int) (sizeof edges / sizeof edges[0]))

static u32 seed = 0x2545f491u;

static u32 rnd (void)
{
  seed ^= seed << 13;
  seed ^= seed >> 17;
  seed ^= seed << 5;
  return seed;
}

/* A random value of a random number of significant bits, sometimes
   negated.  */
static w64 rnd64 (void)
{
  w64 v = W (rnd (), rnd ());
  v = w_shr (v, rnd () % 64, 0);
  if (rnd () & 1)
    v = w_neg (v);
  return v;
}

#define SWEEP 4000

/* Division, remainder and multiplication.  */

static void check_divide (w64 n, w64 d)
{
  w64 q, r, got;
  u64 rem;
  s64 srem;

  if (w_zero (d))
    return;
  w_udivmod (n, d, &q, &r);
  rem = 0;
  report ("__udivmoddi4", n, d, from64 (__udivmoddi4 (to64 (n), to64 (d), &rem)), q);
  report ("__udivmoddi4 remainder", n, d, from64 (rem), r);
  report ("__udivmoddi4 without remainder", n, d,
          from64 (__udivmoddi4 (to64 (n), to64 (d), 0)), q);
  report ("__udivdi3", n, d, from64 (__udivdi3 (to64 (n), to64 (d))), q);
  report ("__umoddi3", n, d, from64 (__umoddi3 (to64 (n), to64 (d))), r);

  if (n.hi == 0x80000000u && n.lo == 0 && d.hi == ~0u && d.lo == ~0u)
    return;			/* the quotient overflows */
  w_sdivmod (n, d, &q, &r);
  srem = 0;
  report ("__divdi3", n, d, from64 (__divdi3 (to64 (n), to64 (d))), q);
  report ("__moddi3", n, d, from64 (__moddi3 (to64 (n), to64 (d))), r);
  got = from64 (__divmoddi4 (to64 (n), to64 (d), &srem));
  report ("__divmoddi4", n, d, got, q);
  report ("__divmoddi4 remainder", n, d, from64 (srem), r);
  report ("__divmoddi4 without remainder", n, d,
          from64 (__divmoddi4 (to64 (n), to64 (d), 0)), q);
}

static void check_multiply (w64 a, w64 b)
{
  w64 p = w_mul (a, b);
  report ("__muldi3", a, b, from64 (__muldi3 (to64 (a), to64 (b))), p);
  if (!w_mul_overflows (a, b))
    report ("__mulvdi3", a, b, from64 (__mulvdi3 (to64 (a), to64 (b))), p);
}

/* Negation, shifts, comparisons, ffs.  */

static void check_unary (w64 a)
{
  int n, want;
  w64 none = W (0, 0);

  report ("__negdi2", a, none, from64 (__negdi2 (to64 (a))), w_neg (a));
  if (!(a.hi == 0x80000000u && a.lo == 0))
    report ("__negvdi2", a, none, from64 (__negvdi2 (to64 (a))), w_neg (a));
  for (n = 0; n < 64; n++)
    {
      w64 c = W (0, n);
      report ("__ashldi3", a, c, from64 (__ashldi3 (to64 (a), n)), w_shl (a, n));
      report ("__ashrdi3", a, c, from64 (__ashrdi3 (to64 (a), n)), w_shr (a, n, 1));
      report ("__lshrdi3", a, c, from64 (__lshrdi3 (to64 (a), n)), w_shr (a, n, 0));
    }
  for (want = 0, n = 0; n < 64 && !want; n++)
    if ((n >= 32 ? a.hi >> (n - 32) : a.lo >> n) & 1)
      want = n + 1;
  report32 ("__ffsdi2", a, none, __ffsdi2 (to64 (a)), want);
}

static void check_compare (w64 a, w64 b)
{
  u32 s = w_slt (a, b) ? 0 : w_eq (a, b) ? 1 : 2;
  u32 u = w_ult (a, b) ? 0 : w_eq (a, b) ? 1 : 2;
  report32 ("__cmpdi2", a, b, __cmpdi2 (to64 (a), to64 (b)), s);
  report32 ("__ucmpdi2", a, b, __ucmpdi2 (to64 (a), to64 (b)), u);
}

/* 32-bit trapping arithmetic without overflow.  */

static w64 sext (u32 x) { return W ((s32) x < 0 ? ~0u : 0, x); }
static int fits32 (w64 v) { return v.hi == ((s32) v.lo < 0 ? ~0u : 0); }

static void check_trapv32 (u32 a, u32 b)
{
  w64 x = sext (a), y = sext (b), r;
  r = w_add (x, y);
  if (fits32 (r))
    report32 ("__addvsi3", x, y, __addvsi3 (a, b), r.lo);
  r = w_sub (x, y);
  if (fits32 (r))
    report32 ("__subvsi3", x, y, __subvsi3 (a, b), r.lo);
  r = w_mul (x, y);
  if (fits32 (r))
    report32 ("__mulvsi3", x, y, __mulvsi3 (a, b), r.lo);
  if (a != 0x80000000u)
    report32 ("__negvsi2", x, W (0, 0), __negvsi2 (a), -a);
}

static void check_trapv64 (w64 a, w64 b)
{
  w64 r = w_add (a, b);
  if (!(w_sign (a) == w_sign (b) && w_sign (r) != w_sign (a)))
    report ("__addvdi3", a, b, from64 (__addvdi3 (to64 (a), to64 (b))), r);
  r = w_sub (a, b);
  if (!(w_sign (a) != w_sign (b) && w_sign (r) != w_sign (a)))
    report ("__subvdi3", a, b, from64 (__subvdi3 (to64 (a), to64 (b))), r);
}

/* Conversions.  Floating values are built from their fields, so that the
   reference needs no floating point.  */

typedef union { u32 u; float f; } fbits;
typedef union { w64 w; double d; } dbits;
typedef union { struct { u32 lo, hi; unsigned short se; } p; long double x; } xbits;

/* The integer part of SIGNIFICAND * 2^(EXP - TOPBIT), TOPBIT being the index
   of the significand's leading bit.  */
static w64 truncate (w64 significand, int exp, int topbit, int negative)
{
  w64 v;
  if (exp < 0)
    return W (0, 0);
  v = exp >= topbit ? w_shl (significand, exp - topbit)
                    : w_shr (significand, topbit - exp, 0);
  return negative ? w_neg (v) : v;
}

/* Checks the nine float-to-integer routines on a value with sign NEG,
   exponent EXP (of the leading bit) and 64-bit significand M (leading bit
   at bit 63), converted to each format that holds it exactly.  */
static void check_fix (int neg, int exp, w64 m)
{
  fbits f;
  dbits d;
  xbits x;
  w64 want, e = W (0, exp);
  int in_float = w_zero (W (0, m.lo)) && (m.hi & 0xff) == 0;
  int in_double = (m.lo & 0x7ff) == 0;
  int signed_ok = exp < 63 || (exp == 63 && neg && m.hi == 0x80000000u && m.lo == 0);

  x.p.lo = m.lo;
  x.p.hi = m.hi;
  x.p.se = (neg ? 0x8000 : 0) | (exp + 16383);
  d.w = W ((neg ? 0x80000000u : 0) | (u32) (exp + 1023) << 20 | (m.hi >> 11 & 0xfffff),
           m.hi << 21 | m.lo >> 11);
  f.u = (neg ? 0x80000000u : 0) | (u32) (exp + 127) << 23 | (m.hi >> 8 & 0x7fffff);

  if (signed_ok)
    {
      want = truncate (m, exp, 63, neg);
      report ("__fixxfdi", e, m, from64 (__fixxfdi (x.x)), want);
      if (in_double)
        report ("__fixdfdi", e, m, from64 (__fixdfdi (d.d)), want);
      if (in_float)
        report ("__fixsfdi", e, m, from64 (__fixsfdi (f.f)), want);
    }
  if (neg && exp >= 0)
    return;			/* outside the unsigned types */
  want = truncate (m, exp, 63, 0);
  if (exp < 64)
    {
      report ("__fixunsxfdi", e, m, from64 (__fixunsxfdi (x.x)), want);
      if (in_double)
        report ("__fixunsdfdi", e, m, from64 (__fixunsdfdi (d.d)), want);
      if (in_float)
        report ("__fixunssfdi", e, m, from64 (__fixunssfdi (f.f)), want);
    }
  if (exp < 32)
    {
      report32 ("__fixunsxfsi", e, m, __fixunsxfsi (x.x), want.lo);
      if (in_double)
        report32 ("__fixunsdfsi", e, m, __fixunsdfsi (d.d), want.lo);
      if (in_float)
        report32 ("__fixunssfsi", e, m, __fixunssfsi (f.f), want.lo);
    }
}

/* The value nearest to the magnitude M (not 0) with PREC significant bits,
   ties to even, as a 64-bit significand with its leading bit at bit 63 and
   the exponent of that bit.  */
static w64 round_to (w64 m, int prec, int *exp)
{
  int top = w_top (m), k = top - (prec - 1);
  w64 q, rest, half;

  if (k > 0)
    {
      q = w_shr (m, k, 0);
      rest = w_sub (m, w_shl (q, k));
      half = w_shl (W (0, 1), k - 1);
      if (w_ult (half, rest) || (w_eq (rest, half) && (q.lo & 1)))
        q = w_add (q, W (0, 1));
      m = w_shl (q, k);
      if (w_top (q) == prec)
        top++;			/* rounded up to the next power of 2 */
    }
  *exp = top;
  return w_shl (m, 63 - w_top (m));
}

static void check_float_one (const char *what, w64 a, long double got, int prec)
{
  xbits g, want;
  w64 m = w_abs (a);
  int exp = 0;

  g.x = got;
  want.p.lo = want.p.hi = 0;
  want.p.se = 0;
  if (!w_zero (m))
    {
      w64 s = round_to (m, prec, &exp);
      want.p.lo = s.lo;
      want.p.hi = s.hi;
      want.p.se = (w_sign (a) ? 0x8000 : 0) | (exp + 16383);
    }
  report (what, a, W (0, g.p.se), W (g.p.hi, g.p.lo), W (want.p.hi, want.p.lo));
  report32 (what, a, W (0, 0), g.p.se, want.p.se);
}

static void check_float (w64 a)
{
  s64 v = (s64) to64 (a);
  check_float_one ("__floatdisf", a, floatdisf_raw (v), 24);
  check_float_one ("__floatdidf", a, floatdidf_raw (v), 53);
  check_float_one ("__floatdixf", a, __floatdixf (v), 64);
}

static void check_conversions (void)
{
  static const struct { int neg, exp; u32 hi, lo; } cases[] = {
    { 0, -1, 0x80000000u, 0 },		/* 0.5 */
    { 1, -1, 0xffffff00u, 0 },		/* -0.99999994 */
    { 0, 0, 0x80000000u, 0 },		/* 1 */
    { 1, 0, 0xc0000000u, 0 },		/* -1.5 */
    { 0, 23, 0xffffff00u, 0 },
    { 0, 31, 0xffffffffu, 0 },		/* 2^32 - 1 */
    { 0, 31, 0x80000000u, 0 },		/* 2^31 */
    { 1, 31, 0x80000000u, 0 },		/* -2^31 */
    { 0, 32, 0x80000000u, 0 },		/* 2^32 */
    { 0, 52, 0xffffffffu, 0xfffff800u },	/* 2^53 - 1 */
    { 0, 62, 0xffffffffu, 0xffffffffu },	/* 2^63 - 1 */
    { 1, 63, 0x80000000u, 0 },		/* -2^63 */
    { 0, 63, 0x80000000u, 0 },		/* 2^63 */
    { 0, 63, 0xffffffffu, 0xffffffffu },	/* 2^64 - 1 */
    { 0, 63, 0xffffff00u, 0 },		/* the largest float below 2^64 */
    { 0, 63, 0xffffffffu, 0xfffff800u },	/* the largest double below 2^64 */
  };
  int i, j;

  for (i = 0; i < (int) (sizeof cases / sizeof cases[0]); i++)
    check_fix (cases[i].neg, cases[i].exp, W (cases[i].hi, cases[i].lo));
  for (i = 0; i < SWEEP; i++)
    {
      w64 m = W (rnd () | 0x80000000u, rnd ());
      int exp = (int) (rnd () % 68) - 3;
      /* Round the significand to float or double width now and then.  */
      if (i % 3 == 1)
        m.lo &= ~0x7ffu;
      if (i % 3 == 2)
        m = W (m.hi & 0xffffff00u, 0);
      check_fix (rnd () & 1, exp, m);
    }

  for (i = 0; i < N_EDGES; i++)
    {
      check_float (from64 (edges[i]));
      check_float (w_neg (from64 (edges[i])));
    }
  /* Halfway cases: a 1 just past the float's or double's last bit, with
     and without bits below it.  */
  for (j = 24; j <= 53; j += 29)
    for (i = j; i < 63; i++)
      {
        w64 one = W (0, 1), m = w_shl (one, i);
        w64 half = w_shl (one, i - j);
        check_float (w_add (m, half));
        check_float (w_add (w_add (m, half), w_shl (half, 1)));
        check_float (w_add (w_add (m, half), one));
        check_float (w_sub (w_add (m, half), one));
      }
  for (i = 0; i < SWEEP; i++)
    check_float (rnd64 ());
}

/* Stack probes.  */

#define PAGE 0x1000u
#define MEM_COMMIT 0x1000u
#define MEM_DECOMMIT 0x4000u
#define PAGE_READWRITE 0x04u
#define PAGE_GUARD 0x100u

typedef struct {
  void *base, *allocation_base;
  u32 allocation_protect, region_size, state, protect, type;
} memory_info;

__attribute__ ((stdcall)) int VirtualFree (void *, u32, u32);
__attribute__ ((stdcall)) void *VirtualAlloc (void *, u32, u32, u32);
__attribute__ ((stdcall)) int VirtualProtect (void *, u32, u32, u32 *);
__attribute__ ((stdcall)) u32 VirtualQuery (const void *, memory_info *, u32);

/* probe_call (sp, size, probe) calls PROBE with %esp at SP and %eax at SIZE,
   every other register set to a known value; PROBE_OUT receives %esp and
   the eight registers after the call.  */
u32 probe_saved_sp, probe_target, probe_out[8];
void probe_call (u32 sp, u32 size, void (*probe) (void));
__asm__ ("\t.text\n"
         "_probe_call:\n"
         "\tpushl %ebp\n\tpushl %ebx\n\tpushl %esi\n\tpushl %edi\n"
         "\tmovl %esp, _probe_saved_sp\n"
         "\tmovl 28(%esp), %eax\n\tmovl %eax, _probe_target\n"
         "\tmovl 24(%esp), %eax\n"
         "\tmovl 20(%esp), %esp\n"
         "\tmovl $0x11111111, %ebx\n\tmovl $0x22222222, %ecx\n"
         "\tmovl $0x33333333, %edx\n\tmovl $0x44444444, %esi\n"
         "\tmovl $0x55555555, %edi\n\tmovl $0x66666666, %ebp\n"
         "\tcall *_probe_target\n"
         "\tmovl %esp, _probe_out\n\tmovl %eax, _probe_out+4\n"
         "\tmovl %ebx, _probe_out+8\n\tmovl %ecx, _probe_out+12\n"
         "\tmovl %edx, _probe_out+16\n\tmovl %esi, _probe_out+20\n"
         "\tmovl %edi, _probe_out+24\n\tmovl %ebp, _probe_out+28\n"
         "\tmovl _probe_saved_sp, %esp\n"
         "\tpopl %edi\n\tpopl %esi\n\tpopl %ebx\n\tpopl %ebp\n\tret\n");

/* Lays out the stack below the caller as a fresh thread's stack is laid
   out, well below this frame: the page of the probe's caller committed, the
   page under it the guard page, nothing committed further down.  A probe
   that jumps past the guard page then faults, and one that stops early
   leaves pages uncommitted.  */
static void check_probe (const char *what, void (*probe) (void), u32 size,
                         int moves_sp)
{
  volatile char here;
  u32 top = ((u32) &here & ~(PAGE - 1)) - 16 * PAGE;
  u32 sp = top + PAGE / 2;
  u32 low = (sp - size) & ~(PAGE - 1);	/* the lowest page to touch */
  u32 bottom = low - 4 * PAGE, old, p;
  static const u32 kept[8] = { 0, 0, 0x11111111, 0x22222222, 0x33333333,
                               0x44444444, 0x55555555, 0x66666666 };
  memory_info info;
  w64 s = W (0, size);
  int i;

  VirtualFree ((void *) bottom, top - PAGE - bottom, MEM_DECOMMIT);
  VirtualProtect ((void *) (top - PAGE), PAGE, PAGE_READWRITE | PAGE_GUARD, &old);
  probe_call (sp, size, probe);
  for (p = low; p < top; p += PAGE)
    {
      VirtualQuery ((void *) p, &info, sizeof info);
      report32 (what, s, W (0, p), info.state == MEM_COMMIT
                && !(info.protect & PAGE_GUARD), 1);
    }
  report32 (what, s, W (0, 0), probe_out[0], moves_sp ? sp - size : sp);
  for (i = 1; i < 8; i++)
    if (i != 1 || !moves_sp)
      report32 (what, s, W (0, i), probe_out[i], i == 1 ? size : kept[i]);
  VirtualAlloc ((void *) bottom, top - bottom, MEM_COMMIT, PAGE_READWRITE);
}

static void check_probes (void)
{
  static const u32 sizes[] = { 0, 4, 2047, 2048, 2049, PAGE - 1, PAGE,
                               PAGE + 1, 3 * PAGE, 3 * PAGE + 2100, 40000 };
  int i;
  for (i = 0; i < (int) (sizeof sizes / sizeof sizes[0]); i++)
    {
      check_probe ("___chkstk", probe_chkstk, sizes[i], 1);
      check_probe ("__alloca", probe_alloca, sizes[i], 1);
      check_probe ("___chkstk_ms", probe_chkstk_ms, sizes[i], 0);
    }
}

/* Frames of over 4 KB (their prologue calls __alloca) and alloca.  */

static u32 deepest;

__attribute__ ((noinline)) static int recurse (int n)
{
  volatile char frame[5000];
  int r;
  frame[0] = (char) n;
  frame[4999] = (char) ~n;
  deepest = (u32) &frame[0];
  r = n ? recurse (n - 1) : 0;
  return r + (frame[0] == (char) n) + (frame[4999] == (char) ~n);
}

__attribute__ ((noinline)) static u32 fill_alloca (u32 n)
{
  volatile unsigned char *p = __builtin_alloca (n);
  u32 i, sum = 0;
  for (i = 0; i < n; i++)
    p[i] = (unsigned char) i;
  for (i = 0; i < n; i++)
    sum += p[i];
  return sum;
}

static void check_frames (void)
{
  static const u32 sizes[] = { 1, 4095, 4096, 4097, 70000, 300000 };
  volatile char top;
  u32 i, j, want;

  report32 ("4 KB frames", W (0, 300), W (0, 0), recurse (300), 602);
  report32 ("4 KB frames deep", W (0, 300), W (0, 0),
            (u32) &top - deepest >= 300 * 5000, 1);
  for (i = 0; i < sizeof sizes / sizeof sizes[0]; i++)
    {
      for (want = 0, j = 0; j < sizes[i]; j++)
        want += j & 0xff;
      report32 ("alloca", W (0, sizes[i]), W (0, 0), fill_alloca (sizes[i]), want);
    }
}

/* Overflows: each must abort, so each runs on its own.  */

static volatile s64 sink;

static int overflow (const char *name)
{
  static const s64 big = 0x100000000ll, min = -0x7fffffffffffffffll - 1;
  if (!strcmp (name, "addvsi3")) sink = __addvsi3 (0x7fffffff, 1);
  else if (!strcmp (name, "subvsi3")) sink = __subvsi3 (-0x7fffffff - 1, 1);
  else if (!strcmp (name, "mulvsi3")) sink = __mulvsi3 (0x10000, 0x8000);
  else if (!strcmp (name, "negvsi2")) sink = __negvsi2 (-0x7fffffff - 1);
  else if (!strcmp (name, "addvdi3")) sink = __addvdi3 (0x7fffffffffffffffll, 1);
  else if (!strcmp (name, "subvdi3")) sink = __subvdi3 (min, 1);
  else if (!strcmp (name, "negvdi2")) sink = __negvdi2 (min);
  else if (!strcmp (name, "mulvdi3-wide")) sink = __mulvdi3 (big, -big);
  else if (!strcmp (name, "mulvdi3-high")) sink = __mulvdi3 (0x80000000ll, 2 * big);
  else if (!strcmp (name, "mulvdi3-carry")) sink = __mulvdi3 (0xffffffffll, 2 * big - 1);
  else if (!strcmp (name, "mulvdi3-sign")) sink = __mulvdi3 (0x4000000000000000ll, 2);
  else if (!strcmp (name, "mulvdi3-min")) sink = __mulvdi3 (min, -1);
  else
    {
      printf ("unknown overflow case %s\n", name);
      return 2;
    }
  printf ("%s: no trap\n", name);
  return 1;
}

int main (void)
{
  char name[32];
  int i, j, c, n = 0;

  while ((c = getchar ()) != -1 && c != '\n' && n < 31)
    name[n++] = (char) c;
  name[n] = 0;
  if (n)
    return overflow (name);

  for (i = 0; i < N_EDGES; i++)
    {
      w64 a = from64 (edges[i]);
      check_unary (a);
      for (j = 0; j < N_EDGES; j++)
        {
          w64 b = from64 (edges[j]);
          check_divide (a, b);
          check_multiply (a, b);
          check_compare (a, b);
          check_trapv32 (a.lo, b.lo);
          check_trapv64 (a, b);
        }
    }
  for (i = 0; i < SWEEP; i++)
    {
      w64 a = rnd64 (), b = rnd64 ();
      check_divide (a, b);
      check_divide (w_abs (a), w_abs (b));
      check_multiply (a, b);
      check_compare (a, b);
      check_trapv32 (a.lo, b.lo);
      check_trapv64 (a, b);
      if (i % 16 == 0)
        check_unary (a);
    }
  /* Boundaries of the trapping multiplication that do not overflow.  */
  check_multiply (W (0xc0000000u, 0), W (0, 2));		/* -2^62 * 2 */
  check_multiply (W (0x80000000u, 0), W (0, 1));		/* -2^63 * 1 */
  check_multiply (W (0, 0xffffffffu), W (0, 0x80000001u));
  check_conversions ();
  check_probes ();
  check_frames ();

  if (failures)
    {
      printf ("%d of %d checks failed\n", failures, checks);
      return 1;
    }
  printf ("all run-time routines passed\n");
  return 0;
}
