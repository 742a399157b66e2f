/* Inline functions that return structures (in memory, or in registers when
   they are small) and complex values (a pair of registers): the copy
   builds the value where the call's value goes, also with several
   returns, when the value is ignored, and when it is the argument of
   another call.  Under -finstrument-functions the calls are integrated at
   the RTL level.  */
int printf(const char *, ...);

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}

struct three { char c[3]; };
struct twelve { int a, b, c; };
struct eight { int lo, hi; };
struct one { char c; };

static int calls;

static inline struct twelve make12(int k) {
  struct twelve t;
  calls++;
  t.a = k;
  t.b = k * 2;
  t.c = k * 3;
  if (k < 0) {
    t.c = 0;
    return t;
  }
  return t;
}

static inline struct three make3(char x) {
  struct three t = {{x, x + 1, x + 2}};
  return t;
}

static inline struct eight make8(int k) {
  struct eight e;
  e.lo = k;
  e.hi = -k;
  return e;
}

static inline struct one make1(int k) {
  struct one o;
  o.c = k > 5 ? 'y' : 'n';
  return o;
}

static inline _Complex float cf(float r, float i) {
  _Complex float z;
  __real__ z = r;
  __imag__ z = i;
  if (r < 0) return -z;
  return z;
}

static inline _Complex int ci(int a) {
  _Complex int z;
  __real__ z = a;
  __imag__ z = a * a;
  return z;
}

static inline _Complex double cd(double a) { return a + 2.0i * a; }

static inline int total(struct twelve t) { return t.a + t.b + t.c; }

volatile int nine = 9;

int main(void) {
  struct twelve t = make12(nine);
  struct three th = make3('a');
  struct eight e;
  _Complex float z;
  _Complex int w;
  printf("%d %d %d %d\n", t.a, t.b, t.c, make12(-nine).c);
  printf("%c%c%c\n", th.c[0], th.c[1], th.c[2]);
  make12(1);
  e.lo = total(make12(4));
  printf("%d %d\n", e.lo, calls);
  e = make8(nine);
  printf("%d %d %d\n", e.lo, e.hi, make8(7).hi);
  printf("%c %c\n", make1(nine).c, make1(2).c);
  z = cf(1.5f, 2.5f);
  printf("%.1f %.1f %.1f\n", (double) __real__ z, (double) __imag__ z, (double) __imag__ cf(-nine, 4));
  w = ci(nine);
  printf("%d %d %d\n", __real__ w, __imag__ w, __imag__ ci(3) + __real__ ci(2));
  printf("%.1f\n", __imag__ cd(nine));
  return 0;
}
