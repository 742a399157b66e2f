/* Values of every kind that the RTL integration knows while it copies a
   body: double words (their halves, their sums and shifts, their compares
   that decide jumps), reals, the addresses of globals and the sums of
   them, and pointers compared.  A value known on one path only is not
   used after the paths meet, and a register read in a narrower mode than
   it was set in takes its low part.  Under -finstrument-functions the
   calls are integrated at the RTL level.  */
int printf(const char *, ...);

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}

static inline long long wide(long long a, int k) {
  long long x = a * 3 + 0x100000000LL;
  if (x > 0x200000000LL) return x >> k;
  return -x;
}

static inline unsigned long long mix(unsigned long long u) {
  unsigned long long v = u ^ 0xffffffff00000000ULL;
  if (v < u) return v >> 32;
  return (v >> 32) + (v << 4);
}

static inline long long merge(long long a, int sel) {
  long long x = 0x500000003LL;
  if (sel) x = a;
  return x + 1;
}

static inline int halves(long long a) { return (int) a + (int) (a >> 32); }

static inline double scale(double d, int k) {
  double e = d * 2.5;
  if (k > 2) e += 1.0;
  return e;
}

static inline int low_byte(int v) {
  unsigned char c = v;
  return c + 1;
}

int table[4] = {10, 20, 30, 40};
static inline int pick(int *p, int i) { return p[i] + p[i + 1]; }
static inline int same(int *p, int *q) { return p == q ? 1 : p < q ? 2 : 3; }

volatile int one = 1;

int main(void) {
  int sel = one;
  printf("%lld %lld %lld\n", wide(0x100000000LL, 2), wide(5, 1), wide(one, 1));
  printf("%llu %llu %llu\n", mix(0x123456789ULL), mix(0xffffffff00000001ULL), mix(one));
  printf("%lld %lld %lld\n", merge(7, 0), merge(7, 1), merge(7, sel - 1));
  printf("%d %d\n", halves(0x300000004LL), halves(-1LL));
  printf("%g %g %g\n", scale(1.5, 3), scale(2.0, 1), scale(one, one));
  printf("%d %d %d\n", low_byte(0x1ff), low_byte(-2), low_byte(one + 254));
  printf("%d %d\n", pick(table, 1), pick(table, one));
  printf("%d %d %d\n", same(table + 1, table + 1), same(table, table + 2), same(table + one, table));
  return 0;
}
