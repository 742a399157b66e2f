/* A short result that an inlined body sets in a whole register, its
   value known, then narrowed again to a char: the char is the low byte
   of the short, not the word the body computed.  Under
   -finstrument-functions the calls are integrated at the RTL level.  */
int printf(const char *, ...);

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}

static char times(unsigned char a, unsigned char b) { return a * b; }
static short keep(unsigned left) { return left ? left : 0; }

int out[3];
long long flag;

int main(void) {
  long long big = 0x7EF23E469209A488LL;
  int i;
  for (i = 0; i < 3; i++) {
    long wide = (long) big;
    short h = keep(wide);
    out[i] = times(h, 1L > flag);
  }
  printf("%d %d %d\n", out[0], out[1], out[2]);
  return 0;
}
