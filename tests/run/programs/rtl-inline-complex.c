/* Complex parameters of inline functions: each part of the argument is
   bound to its part of the copied parameter, also when the body changes
   the parameter, when the argument is a constant, a variable the caller
   uses afterwards, or the value of another integration.  Under
   -finstrument-functions the calls are integrated at the RTL level.  */
int printf(const char *, ...);

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}

static inline double cross(_Complex double z) { return __real__ z * 10 + __imag__ z; }

static inline double swap_sum(_Complex double z, double k) {
  __real__ z += k;
  __imag__ z -= k;
  return __real__ z * 100 + __imag__ z;
}

static inline float fparts(_Complex float a, _Complex float b) {
  return __real__ a * __imag__ b - __imag__ a * __real__ b;
}

static inline int iparts(_Complex int c) {
  c = c * c;
  return __real__ c * 1000 + __imag__ c;
}

static inline _Complex double twice(_Complex double z) { return z + z; }

volatile double three = 3.0;

int main(void) {
  _Complex double z = 1.0 + 2.0i;
  _Complex double w;
  _Complex float a = 1.5f + 2.0fi, b = 4.0f + 0.5fi;
  _Complex int c;
  __real__ c = 3;
  __imag__ c = 2;
  __real__ w = three;
  __imag__ w = -three;
  printf("%.1f %.1f %.1f\n", cross(z), cross(w), cross(4.0 + 5.0i));
  printf("%.1f %.1f %.1f\n", swap_sum(z, 0.5), __real__ z, __imag__ z);
  printf("%.1f %.1f\n", swap_sum(w, three), cross(twice(w)));
  printf("%.2f\n", (double) fparts(a, b));
  printf("%d %d\n", iparts(c), __real__ c);
  return 0;
}
