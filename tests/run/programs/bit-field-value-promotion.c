/* The value of a bit-field narrower than int promotes to int wherever the
   value is the member's own: after a comma whose left operand has an
   effect, as the result of an assignment, compound assignment,
   pre-increment or pre-decrement of the member, and in a conditional's
   arms.  Compared with -1, such a value compares as a signed int; a
   post-increment's value, a 32-bit field, a 40-bit field and an
   assignment's value cast to a 64-bit type keep their unsigned type.
   Each value is computed in its own statement, so the side effects are
   sequenced.  */
#include <stdio.h>

struct s { unsigned f : 20; unsigned g : 7; unsigned w : 32; unsigned long long l : 40; int n : 5; };

static struct s v = { 165, 3, 9, 7, -3 };
static volatile int count;
static volatile int minus = -1, one = 1;

int main (void)
{
  int r[20], i = 0, k;
  int m = minus;

  r[i++] = (count++, v.f) < m;
  r[i++] = (count++, (count++, v.f)) < m;
  r[i++] = -(count++, v.f) < 0;
  r[i++] = (int) ((count++, v.f) / m);
  r[i++] = (one ? (count++, v.f) : v.g) < m;
  r[i++] = (one ? v.g : v.f) < m;
  r[i++] = (v.f = 165) < m;
  r[i++] = (v.f += 1) < m;
  r[i++] = (v.f -= 1) < m;
  r[i++] = (++v.f) < m;
  r[i++] = (--v.f) < m;
  r[i++] = (v.g |= 8) < m;
  r[i++] = (count++, v.f = 4) < m;
  r[i++] = (v.f++) < m;
  r[i++] = (count++, v.w) < m;
  r[i++] = (v.w = 9) < m;
  r[i++] = (count++, v.l) < m;
  r[i++] = (count++, v.n) < 0u;
  r[i++] = (unsigned long long) (v.f = 5) < m;
  r[i++] = (long long) (v.f = 5) < m;
  for (k = 0; k < i; k++)
    printf ("%d%c", r[k], k + 1 < i ? ' ' : '\n');
  printf ("%u %u %u %d %d\n", v.f, v.g, v.w, (int) v.l, count);
  return 0;
}
