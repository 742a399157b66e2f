/* Two-address arithmetic whose inputs die or stay live, copies, calls in
   between, shifts and additions of live sources, and extended loads of
   chars and shorts: chains of shifts of one live value, an expression of
   a live value used after the value's last reader, narrow loads used
   narrow and then extended, byte arithmetic of live values around stores
   and comparisons (the flags), copies whose source lives on, additions
   of a call's result, and floating products of constants. */
#include <stdio.h>

/* Being volatile, it forces a real store in each opaque call. */
static volatile int sink;

__attribute__((noinline)) static int opaque(int x) {
  sink = x;
  return x + 1;
}

__attribute__((noinline)) static int sum_dying(int a, int b, int c) {
  int t = a * 3; /* t dies in the addition: the addition may take it over */
  int u = t + b;
  int v = u ^ c;
  return v - a;
}

__attribute__((noinline)) static int live_source(int a) {
  int s = a + 7;      /* a stays live */
  int t = a << 3;     /* and again */
  int u = s * t;
  return u + a;
}

/* t is needed after both calls, so it must survive them: for (1, 2), t = 3, r = 4, u = 19, w = 20
   - 3 = 17, result 36. */
__attribute__((noinline)) static int across_call(int a, int b) {
  int t = a + b;
  int r = opaque(t);  /* t crosses the call */
  int u = t * 5 + r;
  int w = opaque(u) - t;
  return w + u;
}

__attribute__((noinline)) static unsigned shifts(unsigned x, int n) {
  unsigned a = x >> 3;
  unsigned b = a << 2;
  /* The mask keeps the count in 0..7, below the word's width. */
  unsigned c = (x >> (n & 7)) + b;
  unsigned d = c ^ a;
  return d + (x >> 1);
}

__attribute__((noinline)) static int copies(int a, int b) {
  int c = a;
  int d = b;
  int e;
  c += d;
  d -= a;
  e = c;
  e *= d;
  return e + c + d;
}

static signed char chars[8] = {-3, 5, -128, 127, 0, 1, -1, 42};
static unsigned char uchars[8] = {0, 255, 128, 7, 9, 200, 1, 33};
static short shorts[8] = {-32768, 32767, -2, 3, 1000, -1000, 0, 7};
static unsigned short ushorts[8] = {65535, 0, 32768, 12, 9999, 1, 2, 3};

/* The masks wrap each index into its table, and each load widens by its own signedness. For i = 1
   the loads are 5, 128, 3 and 9999: 133 * 3 + 3 - 9999 + 20 = -9577. */
__attribute__((noinline)) static int extended(int i) {
  int a = chars[i & 7];
  int b = uchars[(i + 1) & 7];
  int c = shorts[(i + 2) & 7];
  int d = ushorts[(i + 3) & 7];
  int s = a + b;
  s = s * 3 + c;
  return s - d + (a << 2);
}

__attribute__((noinline)) static long long wide(long long a, int b) {
  /* b is sign-extended before the addition: wide(-7, 1000) has t = 993 and returns 31776 + 7 + 248
     = 32031. */
  long long t = a + b;
  long long u = t << 5;
  return u - a + (t >> 2);
}

__attribute__((noinline)) static int loop_sum(const int *p, int n) {
  int s = 0, k = 1, i;
  for (i = 0; i < n; i++) {
    int v = p[i] + k;
    /* k carries the low four bits into the next element, and is 0..15 even for a negative v: v =
       -2 gives 14. */
    k = v & 15;
    s = s * 2 + v;
    s ^= k;
  }
  return s;
}

__attribute__((noinline)) static unsigned shift_chain(unsigned x, unsigned b) {
  unsigned a = x * b;
  unsigned s = a >> 3;  /* a lives on: a >> 7 below can start from s */
  unsigned t = s * b;
  unsigned u = a >> 7;
  /* The casts make this shift and the one by 9 arithmetic, while those by 3 and 7 are logical.
     They differ once a's top bit is set: 0xfffffff1 * 3 is 0xffffffd3, or -45, so v is -12 but s
     is 0x1ffffffa. */
  int v = (int)a >> 2;
  unsigned w = (unsigned)v * b;
  int y = (int)a >> 9;
  unsigned z = a << 5;
  unsigned q = z ^ b;
  unsigned r = a << 11;
  return t + u + (w ^ (unsigned)y) + q + r;
}

__attribute__((noinline)) static int moved_not(int x, int b) {
  int a = x * b;
  int s = ~a; /* used after a's last reader */
  int y = a * b;
  int n = -b;
  int m = b * 7;
  return s * y + n * m;
}

static signed char narrow_chars[8] = {-3, 5, -128, 127, 0, 1, -1, 42};
static unsigned char narrow_uchars[8] = {0, 255, 128, 7, 9, 200, 1, 33};
static short narrow_shorts[8] = {-32768, 32767, -2, 3, 1000, -1000, 0, 7};

__attribute__((noinline)) static int narrow_then_wide(int i, unsigned char *bytes, short *halves) {
  signed char c = narrow_chars[i & 7];
  unsigned char u = narrow_uchars[(i + 3) & 7];
  short h = narrow_shorts[(i + 5) & 7];
  /* The stores truncate, yet the return value needs the full c, u and h: c = 127 stores 128 but
     still counts as 127 * 3 below. */
  bytes[0] = c + 1;
  bytes[1] = u ^ 5;
  halves[0] = h + 3;
  return c * 3 + u * 5 + h;
}

__attribute__((noinline)) static unsigned char bytes_around_store(unsigned char x, unsigned char b,
                                                                  unsigned char *out) {
  /* The product is cut to a byte: 13 * 21 = 273 leaves 17, so 24 is stored and 17 | 21 = 21
     returned. */
  unsigned char a = x * b;
  unsigned char s = a + 7;
  *out = s;
  return a | b;
}

__attribute__((noinline)) static unsigned char bytes_then_add(unsigned char x, unsigned char b,
                                                              unsigned char *out) {
  unsigned char a = x * b;
  unsigned char s = a + 7;
  *out = s;
  /* This sum wraps too: 250 * 3 leaves a = 238, and 238 + 20 = 258 becomes 2. */
  unsigned char u = a + 20;
  return u | b;
}

__attribute__((noinline)) static unsigned char bytes_compared(unsigned char x, unsigned char b,
                                                              unsigned char *out) {
  unsigned char a = x * b;
  unsigned char s = a + 7;
  if (s == b) *out = a;
  unsigned char t = a - 3;
  return (t < b ? a : t) | b;
}

/* For (-77, 3), a = -231 and s = -15, so lt is 1; a >> 6 is -4, so e is 0; the low byte is 25,
   giving 27. */
__attribute__((noinline)) static int flags_between(int x, int b) {
  int a = x * b;
  int s = a >> 4;
  int lt = s < b;
  int e = (a >> 6) == b;
  return lt * 2 + e + (a & 0xff);
}

__attribute__((noinline)) static int copy_lives_on(int x, int b) {
  int a = x * b;
  int c = a;
  int d = c * b;
  /* Only c may change here, as a is read again below: for (9, 4), c becomes 180 while a stays 36,
     giving 180 * 36 + 144 = 6624. */
  c = c + d;
  return c * a + d;
}

/* r feeds two sums, and p and q outlive the second call: a = 5 gives r = 6, p = 10, q = 18, s = 19
   and 199. */
__attribute__((noinline)) static int call_results(int a) {
  int r = opaque(a);
  int p = r + 4;
  int q = r + 12;
  int s = opaque(p) + 8;
  return p * q + s;
}

__attribute__((noinline)) static int float_products(float x, double y) {
  float f = x * 1.5f + x * 2.5f;
  double d = y * 3.25 - y * 0.5;
  /* The casts truncate toward zero: y = 100.5 gives d = 276.375, and 2763.75 becomes 2763. */
  return (int)(f * 100.0f) + (int)(d * 10.0);
}

int main(void) {
  int values[10];
  int i;
  for (i = 0; i < 10; i++) values[i] = i * i - 7 * i + opaque(i);
  printf("%d %d\n", sum_dying(4, 5, 6), sum_dying(-100, 33, 0x55));
  printf("%d %d\n", live_source(3), live_source(-9));
  printf("%d %d\n", across_call(1, 2), across_call(-50, 7));
  printf("%u %u\n", shifts(0xdeadbeefu, 5), shifts(12345u, 2));
  printf("%d %d\n", copies(10, 3), copies(-4, 9));
  for (i = 0; i < 8; i++) printf("%d ", extended(i));
  printf("\n%lld %lld\n", wide(123456789012LL, -5), wide(-7, 1000));
  printf("%d\n", loop_sum(values, 10));
  {
    unsigned char bytes[2];
    short halves[1];
    unsigned char out = 0;
    printf("%u %u\n", shift_chain(0x12345678u, 7u), shift_chain(0xfffffff1u, 3u));
    printf("%d %d\n", moved_not(6, -7), moved_not(-123, 45));
    for (i = 0; i < 8; i++) {
      /* Call first, print afterwards: argument evaluation order is unspecified, so the buffers
         could otherwise be read before they are filled. */
      int r = narrow_then_wide(i, bytes, halves);
      printf("%d %u %u %d\n", r, bytes[0], bytes[1], halves[0]);
    }
    printf("%u ", bytes_around_store(13, 21, &out));
    printf("%u\n", out);
    printf("%u ", bytes_then_add(250, 3, &out));
    printf("%u\n", out);
    /* bytes_compared writes out only when s == b, which neither call below meets, so this zero is
       what gets printed. */
    out = 0;
    printf("%u ", bytes_compared(2, 9, &out));
    printf("%u ", out);
    printf("%u\n", bytes_compared(5, 200, &out));
    printf("%d %d\n", flags_between(100, 6), flags_between(-77, 3));
    printf("%d %d\n", copy_lives_on(9, 4), copy_lives_on(-3, 100));
    printf("%d %d\n", call_results(5), call_results(-40));
    printf("%d %d\n", float_products(2.0f, 4.0), float_products(-1.25f, 100.5));
  }
  return 0;
}
