/* Nested functions integrated into their container and into a sibling:
   the copy reaches the container's variables and parameters through the
   container's own frame, or through the static chain of a sibling (which
   calls itself, so that it is also written out of line).  A call that
   passes an argument in the chain's register keeps it.  Under
   -finstrument-functions the calls are integrated at the RTL level.
   clang has no nested functions: it builds plain functions over a record
   of the container's variables, which compute the same values.  */
int printf(const char *, ...);

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}

#ifdef __clang__
#define fastcall
#endif
static int __attribute__((fastcall)) fast_add(int a, int b) { return a + b; }

#ifdef __clang__
struct frame { int base, total, scale; };
#define C struct frame *f,
#define C0 struct frame *f
#define A f,
#define A0 f
#define base f->base
#define total f->total
#define scale f->scale
#define inline static inline
#else
#define C
#define C0 void
#define A
#define A0
#endif

#define NESTED                                                               \
  inline int add_scaled(C int k) { total += k * scale; return total; }      \
  inline int peek(C0) { return base + total; }                              \
  inline int both(C int k) {                                                 \
    add_scaled(A k);                                                         \
    if (k > 2) both(A k - 2);                                                \
    return peek(A0) + fast_add(k, base);                                     \
  }

#ifdef __clang__
NESTED
int outer(int b, int n) {
  struct frame fr = {b, 0, 3}, *f = &fr;
#else
int outer(int base, int n) {
  int total = 0;
  int scale = 3;
  NESTED
#endif
  int i;
  for (i = 0; i < n; i++) add_scaled(A i);
  printf("%d %d\n", total, peek(A0));
  scale = 5;
  printf("%d\n", add_scaled(A 2));
  printf("%d\n", both(A 4));
  return total + peek(A0);
}

volatile int ten = 10;

int main(void) {
  printf("%d\n", outer(100, 4));
  printf("%d\n", outer(ten, ten));
  return 0;
}
