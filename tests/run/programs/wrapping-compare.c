/* Signed comparisons of values that wrap: x + 1 < x for the largest x,
   and (int) (u + 0x7fffffff) > (int) (u + 4) fails once the left side
   wraps.  A comparison must never be decided from the difference of its
   operands, which wraps too. */
#include <stdio.h>

__attribute__((noinline)) int above(unsigned u) { return (int) (u + 0x7fffffffu) > (int) (u + 4u); }
__attribute__((noinline)) int below_min(unsigned u) { return (int) (u + 4u) < (int) 0x80000000u; }
__attribute__((noinline)) int next_smaller(unsigned u) { return (int) (u + 1u) < (int) u; }
__attribute__((noinline)) int same(unsigned u) { return (int) (u + 1u) == (int) u; }
__attribute__((noinline)) int short_wrap(unsigned short s) { return (short) (s + 1) < (short) s; }

int main(void) {
  static const unsigned values[] = {0u, 1u, 3u, 0x7fffu, 0x7ffffffbu, 0x7ffffffcu, 0x7fffffffu, 0x80000000u, 0xfffffffcu, 0xffffffffu};
  unsigned i;
  for (i = 0; i < sizeof values / sizeof values[0]; i++)
    printf("%08x: %d %d %d %d %d\n", values[i], above(values[i]), below_min(values[i]), next_smaller(values[i]),
           same(values[i]), short_wrap((unsigned short) values[i]));
  return 0;
}
