/* Parameters and results of inline functions beside plain ints: a
   parameter whose address is taken (the copy stores the argument into
   the parameter's own home, which the body changes through a pointer),
   a local reached through a pointer, char and short parameters that
   narrow their arguments, and char, short and _Bool results widened in
   the body on their way back.  Under -finstrument-functions the calls
   are integrated at the RTL level.  */
int printf(const char *, ...);

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}

static void twice(int *p) { *p *= 2; }

static inline int bumped(int x) { int *p = &x; *p += 1; return x; }
static inline int doubled(int x) { twice(&x); return x + 1; }
static inline int narrow_home(char c, short s) {
  char *pc = &c;
  short *ps = &s;
  *pc += 1;
  *ps -= 2;
  return c * 100000 + s;
}
static inline int through_local(int x) { int y = x * 3; int *p = &y; *p += x; return y; }
static inline int sum_of(int n) {
  int v[4], *p = v, i;
  for (i = 0; i < 4; i++) *p++ = n + i;
  return v[0] + v[3];
}

static inline int narrowed(char c, unsigned char u, short s, unsigned short us) {
  return c * 1000000 + u * 10000 + s + us;
}

static inline char next_char(int x) { return x + 1; }
static inline unsigned char next_byte(int x) { return x + 1; }
static inline short next_short(int x) { return x + 1; }
static inline unsigned short next_ushort(int x) { return x + 1; }
static inline _Bool nonzero(int x) { return x; }
static inline char pick(int k, char a, char b) { if (k > 0) return a; return b; }
static int side;
static inline signed char count_up(int x) { side += x; return side; }

int main(void) {
  int a = 41, i, total = 0, big = 300, wide = 70000, m1 = -1, low = -129;
  printf("%d %d\n", bumped(a), a);
  printf("%d %d %d\n", bumped(bumped(1)), doubled(a), doubled(bumped(2)));
  printf("%d %d\n", narrow_home(127, -32768), narrow_home(big, 5));
  printf("%d %d\n", through_local(a), sum_of(a));
  printf("%d %d\n", narrowed(big, big, wide, wide), narrowed(m1, m1, m1, m1));
  printf("%d %d %d %d\n", next_char(127), next_byte(255), next_short(32767), next_ushort(65535));
  printf("%d %d %d\n", next_char(a) * 1000, nonzero(256), nonzero(0));
  printf("%d %d\n", pick(1, 'x', 'y'), pick(-a, big, low));
  for (i = 0; i < 5; i++) total += next_char(i * 60) + bumped(i);
  printf("%d\n", total);
  count_up(100);
  count_up(27);
  i = count_up(1);
  printf("%d %d\n", i, side);
  return 0;
}
