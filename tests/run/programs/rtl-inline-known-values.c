/* Values the RTL integration knows while it copies a body: constant
   arguments, the places of the copy's frame area and of the caller's
   variables passed by address, sums of them, and what a set of several
   values (a quotient and a remainder) stores.  A value known on one path
   only must not be used after the paths meet, nor after the register
   changes.  Under -finstrument-functions the calls are integrated at the
   RTL level.  */
int printf(const char *, ...);

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}

static inline int area(int k) {
  int v[6], i;
  for (i = 0; i < 6; i++) v[i] = i * k;
  return v[k & 3] + v[5];
}

static inline int fill(int *p, int n, int step) {
  int i, *q = p + 2;
  for (i = 0; i < n; i++) p[i] = i * step;
  *q += 100;
  return p[1] + q[1];
}

static inline int divmod(int a, int b) { return (a / b) * 1000 + a % b; }

static inline int paths(int a, int sel) {
  int x = 5;
  if (sel) x = a;
  return x * 2;
}

static inline int changes(int a) {
  int x = 7, y;
  y = x + a;
  x = a * 3;
  return x + y;
}

static inline char narrow(char c) {
  char d = c + 100;
  return d;
}

volatile int one = 1;

int main(void) {
  int buf[8], i;
  int sel = one;
  printf("%d %d %d\n", area(2), area(one + 2), area(0));
  i = fill(buf, 8, 3);
  printf("%d %d\n", i, buf[2]);
  for (i = 0; i < 8; i++) buf[i] = 0;
  i = fill(buf + 1, 4, one);
  printf("%d %d\n", i, buf[3]);
  printf("%d %d %d\n", divmod(47, 5), divmod(-47, 5), divmod(one * 47, 5));
  printf("%d %d %d\n", paths(9, 0), paths(9, 1), paths(9, sel - 1));
  printf("%d %d\n", changes(4), changes(one));
  printf("%d %d\n", narrow(100), narrow((char) (one + 27)));
  return 0;
}
