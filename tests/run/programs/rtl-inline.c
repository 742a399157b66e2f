/* Inline functions called with constant and variable arguments; under
   -finstrument-functions the calls are integrated at the RTL level.  */
int printf(const char *, ...);

/* Without -finstrument-functions nothing calls the hooks, both counters stay 0, and the test of
   their difference at the end of main still prints 1. */
static int enters, exits;
/* Instrumenting the hooks themselves would make the enter hook call itself without end, hence the
   attribute on both. */
void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) { enters++; }
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) { exits++; }

struct pair { int a, b; double d; };

static inline int add(int a, int b) { return a + b; }
static inline int choose(int a, int b) { if (a > 3) return a * b; return b - a; }
static inline long long wide(long long x, int s) { return (x << s) + x / 3; }
static inline double scale(double x, float f) { return x * f + 0.25; }
static inline float half(float x) { return x / 2; }
static inline struct pair make(int a, int b) { struct pair p; p.a = a; p.b = b; p.d = a * 0.5; return p; }
static inline int sum_to(int n) { int s = 0, i; for (i = 1; i <= n; i++) s += i; return s; }
/* The & 7 keeps both indices inside v: for k = 9 they are 1 and 4, giving 9 + 36 = 45. */
static inline int arr(int k) { int v[8]; int i; for (i = 0; i < 8; i++) v[i] = i * k; return v[k & 7] + v[(k + 3) & 7]; }
static inline int bump(int *p, int by) { *p += by; return *p; }
static inline int modify(int a) { a = a * 2; a += 1; return a; }
static inline char narrow(char c, short s) { return c + s; }
static int helper(int x) { return x * 3 + 1; }
static inline int calls(int x) { return helper(x) + helper(x + 1); }
/* The sum is computed as an int and cut to eight bits on return: uc(100) makes 300 and gives 44. */
static inline unsigned char uc(unsigned char c) { return c + 200; }
static inline int pick(int a, int b, int c, int d, int e) { return a - b + c * d - e; }
static inline int twice(int x) { return add(x, x); }
/* The result is built in a second structure, so both fields of p are read intact: {7, 8, 3.5}
   becomes {8, 7, -3.5}. */
static inline struct pair swap(struct pair p) { struct pair q; q.a = p.b; q.b = p.a; q.d = -p.d; return q; }
static inline int dispatch(int k) {
  switch (k) { case 0: return 10; case 1: return 20; case 2: return 30; case 3: return 40; case 4: return 50; default: return -1; }
}
/* A public inline function: written out of line as well.  */
extern int global_inline(int);
inline int global_inline(int x) { return x ^ 0x5a; }
volatile int sink;
/* The argument is the variable's value at the call, although the variable
   moves to memory later and the body changes it there.  */
int *gp;
static inline int keep(int a) { if (gp) *gp = 5; return a; }

int main(void) {
  int x = add(3, 4), y, z, v = 9, q = 5;
  struct pair p, r;
  long long w;
  double d;
  y = choose(2, x);
  z = choose(5, x);
  printf("%d %d %d\n", x, y, z);
  /* sink is volatile, so the compiler cannot assume that the argument is 6 and has to keep both
     arms of choose; at run time 6 * 7 gives 42. */
  y = choose(sink + 6, x);
  printf("%d\n", y);
  w = wide(123456789012LL, 3);
  printf("%lld %lld\n", w, wide(-7, x));
  d = scale(1.5, 2.0f);
  printf("%.3f %.3f %.3f\n", d, scale(d, half(3.0f)), (double)half(5.0f));
  p = make(7, 8);
  printf("%d %d %.2f\n", p.a, p.b, p.d);
  r = swap(p);
  printf("%d %d %.2f\n", r.a, r.b, r.d);
  printf("%d %d %d\n", sum_to(10), sum_to(x), sum_to(0));
  printf("%d %d\n", arr(3), arr(v));
  y = bump(&v, 4);
  /* Both calls finish before the printf reads v, because the order in which arguments are
     evaluated is unspecified: y is 13, z and v are 18. */
  z = bump(&v, q);
  printf("%d %d %d\n", y, z, v);
  printf("%d %d\n", modify(q), q);
  printf("%d %d\n", narrow('a', 2), (int)uc(100));
  printf("%d %d\n", calls(x), calls(v));
  printf("%d %d\n", pick(1, 2, 3, 4, 5), pick(x, y, z, v, q));
  printf("%d %d\n", twice(21), twice(v));
  printf("%d %d %d %d\n", dispatch(0), dispatch(3), dispatch(x), dispatch(q - 3));
  printf("%d %d\n", global_inline(x), global_inline(0));
  {
    int xv = 1, sum = 0, i;
    for (i = 0; i < 2; i++) {
      /* The first pass finds gp null and adds 1. The second finds it pointing at xv and stores 5
         there, yet still adds the old 1, so the output is 2 5. */
      sum += keep(xv);
      gp = &xv;
    }
    printf("%d %d\n", sum, xv);
  }
  x = add(x, x);
  printf("%d\n", x);
  /* Only main has been entered and not left.  */
  printf("%d\n", enters - exits <= 1);
  return 0;
}
