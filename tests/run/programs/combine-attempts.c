/* Insns that feed one another: loads into arithmetic, arithmetic into
   comparisons with zero, quotient and remainder pairs, words of double
   words, masks and shifts, and indirect jumps through known labels.  */
int printf(const char *, ...);

volatile int seed = 7;
int table[8] = {3, -1, 4, -1, 5, -9, 2, 6};
long long wide;
unsigned char bytes[4] = {0x12, 0x34, 0x56, 0x78};

static int sum_scaled(const int *p, int n) {
  int s = 0;
  int i;
  for (i = 0; i < n; i++) s += p[i] << 2;
  return s;
}

/* The test p[i] - 1 < 0 holds for zero as well as for negative entries; table has no zero, so the
   count is 3. */
static int sign_count(const int *p, int n) {
  int neg = 0;
  int i;
  for (i = 0; i < n; i++)
    if (p[i] - 1 < 0) neg++;
  return neg;
}

static int divmod(int a, int b, int *rem) {
  int q = a / b;
  *rem = a % b;
  return q;
}

/* Moves the lowest byte to bits 16 to 23 and the highest to the bottom, and drops bits 16 to 23 of
   x: 0x1234567f gives 0x007f5612. */
static unsigned fields(unsigned x) {
  unsigned lo = x & 0xff, mid = (x >> 8) & 0xff, hi = x >> 24;
  return (lo << 16) | (mid << 8) | hi;
}

/* k must not be negative, as k % 3 indexes the label table directly. 7 takes the path at one, 8 at
   two and 9 at zero. */
static int select_path(int k) {
  static void *paths[] = {&&zero, &&one, &&two};
  void *target = paths[k % 3];
  goto *target;
zero:
  return 10;
one:
  return 20;
two:
  return 30;
}

/* On a little-endian target w[1] is the high half, so the 5 stays in the low word. */
static long long set_words(int hi) {
  union {
    long long v;
    int w[2];
  } u;
  u.v = 5;
  u.w[1] = hi;
  return u.v;
}

int main(void) {
  int n = seed;
  int rem;
  int q = divmod(n * 13, n - 3, &rem);
  printf("sum %d\n", sum_scaled(table, n + 1));
  printf("negatives %d\n", sign_count(table, 8));
  printf("divmod %d %d\n", q, rem);
  printf("fields %08x\n", fields(0x12345678u + (unsigned)n));
  printf("paths %d %d %d\n", select_path(n), select_path(n + 1), select_path(n + 2));
  wide = set_words(n * 3);
  printf("words %d %d\n", (int)wide, (int)(wide >> 32));
  int b = bytes[n & 3] + bytes[(n + 1) & 3];
  printf("bytes %d\n", b);
  int t = n - 7;
  printf("zero %d %d\n", t == 0, (n & 4) != 0);
  return 0;
}
