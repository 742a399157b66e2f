/* Structures passed by value to inline functions: the copy gets the
   argument in a slot of its own, which the body may change without
   changing the caller's structure; arguments that are calls, elements of
   arrays and a structure returned by another integration.  Under
   -finstrument-functions the calls are integrated at the RTL level.  */
int printf(const char *, ...);

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}

struct quad { int a[4]; };
struct mixed { char c; short s; double d; char tail[3]; };
struct big { int w[40]; };

static inline int sum(struct quad q) {
  q.a[1] += 5;
  return q.a[0] + q.a[1] + q.a[2] + q.a[3];
}

static inline double weigh(struct mixed m, int k) {
  m.d *= k;
  return m.c + m.s + m.d + m.tail[2];
}

static inline int last(struct big b, int i) {
  b.w[i] = -b.w[i];
  return b.w[i] + b.w[39];
}

static inline struct quad make(int k) {
  struct quad q;
  int i;
  for (i = 0; i < 4; i++) q.a[i] = k * (i + 1);
  return q;
}

static inline int pair(struct quad x, struct quad y) { return sum(x) * 100 + sum(y); }

struct quad table[3] = {{{1, 2, 3, 4}}, {{5, 6, 7, 8}}, {{9, 10, 11, 12}}};

int main(void) {
  struct quad q = {{10, 20, 30, 40}};
  struct mixed m = {3, 400, 1.5, {7, 8, 9}};
  struct big b;
  int i;
  for (i = 0; i < 40; i++) b.w[i] = i * 3;
  printf("%d %d\n", sum(q), q.a[1]);
  printf("%d %d\n", sum(table[2]), sum(make(2)));
  printf("%.2f %.2f\n", weigh(m, 4), m.d);
  printf("%d %d %d\n", last(b, 5), last(b, 39), b.w[5]);
  printf("%d\n", pair(table[0], q));
  return 0;
}
