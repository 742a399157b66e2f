/* Two-address arithmetic whose inputs die or stay live, copies, calls in
   between, shifts and additions of live sources, and extended loads of
   chars and shorts. */
#include <stdio.h>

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
  long long t = a + b;
  long long u = t << 5;
  return u - a + (t >> 2);
}

__attribute__((noinline)) static int loop_sum(const int *p, int n) {
  int s = 0, k = 1, i;
  for (i = 0; i < n; i++) {
    int v = p[i] + k;
    k = v & 15;
    s = s * 2 + v;
    s ^= k;
  }
  return s;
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
  return 0;
}
