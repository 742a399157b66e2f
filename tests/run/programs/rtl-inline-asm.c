/* Inline functions with asm statements: an output tied to an input, two
   outputs of one statement, a memory operand, a volatile asm in a loop and
   a basic asm.  Under -finstrument-functions the calls are integrated at
   the RTL level, with constant and variable arguments and twice in one
   caller.  */
int printf(const char *, ...);

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}

static inline int add(int x, int y) {
  __asm__("addl %2,%0" : "=r"(x) : "0"(x), "g"(y));
  return x;
}

/* Two outputs share the statement's inputs.  */
static inline int divmod(int a, int b, int *rem) {
  int q, r;
  __asm__("cltd\n\tidivl %3" : "=a"(q), "=&d"(r) : "a"(a), "r"(b));
  *rem = r;
  return q;
}

static int cell;
static inline int through_memory(int v) {
  int r;
  cell = v;
  __asm__ volatile("movl %1, %0" : "=r"(r) : "m"(cell) : "memory");
  return r + 1;
}

static inline int count_up(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    __asm__ volatile("incl %0" : "+r"(s));
    __asm__("nop");
  }
  return s;
}

volatile int seven = 7;

int main(void) {
  int rem, q;
  int x = seven;
  printf("%d %d %d\n", add(3, 4), add(x, 10), add(add(x, x), 1));
  q = divmod(47, 5, &rem);
  printf("%d %d\n", q, rem);
  q = divmod(-x * 3, x - 2, &rem);
  printf("%d %d\n", q, rem);
  printf("%d %d\n", through_memory(5), through_memory(x));
  printf("%d %d\n", count_up(4), count_up(x));
  return 0;
}
