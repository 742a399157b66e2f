/* Stores into parts of registers next to one another, in loops and arms:
   each becomes, in SSA form, a copy of the register and a store into the
   copy, kept together in one insn while other insns are linked around it. */
#include <stdio.h>

union halves {
  int i;
  short h[2];
  unsigned char c[4];
};

static int mix(int v, int w, int n) {
  union halves u;
  int k, sum = 0;
  u.i = v;
  for (k = 0; k < n; k++) {
    u.h[0] = (short) (w + k);
    u.c[2] = (unsigned char) (u.c[2] + k);
    if (k & 1)
      u.h[1] = (short) (u.h[1] ^ k);
    else
      u.c[3] = (unsigned char) k;
    sum += u.i;
  }
  return sum ^ u.i;
}

static long long words(long long v, int w, int n) {
  int k;
  for (k = 0; k < n; k++) {
    v += w;
    if (v & 4)
      v ^= (long long) k << 33;
    else
      v -= k;
  }
  return v;
}

struct flags {
  unsigned a : 3, b : 5, c : 8;
};

static unsigned fields(unsigned x, int n) {
  struct flags f = {0, 0, 0};
  int k;
  for (k = 0; k < n; k++) {
    f.a = x + k;
    if (x & k)
      f.b = f.a + 3;
    f.c = f.c * 3 + f.b;
  }
  return f.a + f.b * 16u + f.c * 1024u;
}

int main(void) {
  printf("%d\n", mix(0x12345678, 77, 9));
  printf("%d\n", mix(-5, -1000, 4));
  printf("%lld\n", words(0x123456789LL, 13, 11));
  printf("%lld\n", words(-3, -7, 6));
  printf("%u\n", fields(5, 7));
  printf("%u\n", fields(0xff, 3));
  return 0;
}
