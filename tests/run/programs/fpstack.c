/* The 387 register stack: many floating values live at once, the six
   comparisons in branches and as values (with a NaN made at run time),
   values passed and returned in st(0), results that nobody reads, values
   set on some paths only, loops that keep several values, and
   conversions to and from the integers.  Every result is exact or rounded
   once, so that the 387's excess precision cannot change it.  */
#include <stdio.h>

static volatile float vf[8] = {1, 2, 3, 4, 5, 6, 7, 8};
static volatile double vd[8] = {1.5, -2, 0.25, 8, -3, 0.5, 6, 10};
static volatile long double vl[4] = {2, 3, -5, 0.5L};
static volatile double zero = 0.0;
static int calls;

/* Eight values live at once fill the stack.  */
static double deep(double a, double b, double c, double d, double e, double f, double g, double h)
{
  return (a - b) * ((c - d) / ((e - f) * (g - h) + a)) - (a * b - (c * d - (e * f - g * h)));
}

static float deep_f(float a, float b, float c, float d)
{
  float x = a * b, y = c - d, z = a + d, w = b * c;
  return (x - y) * (z + w) - (x * z - y * w) / (z - y);
}

static long double deep_l(long double a, long double b, long double c, long double d)
{
  long double x = a * b - c, y = c * d + a;
  return (x + y) * (x - y) / (a + b + c + d);
}

static double count_call(double x)
{
  calls++;
  return x * 2;
}

static long double count_call_l(long double x)
{
  calls++;
  return -x;
}

static float count_call_f(float x)
{
  calls++;
  return x + 1;
}

/* The operands of a comparison may come in either order.  */
static int compare_d(double x, double y)
{
  return (x == y) | (x != y) << 1 | (x < y) << 2 | (x <= y) << 3 | (x > y) << 4 | (x >= y) << 5;
}

static int branch_f(float x, float y)
{
  int r = 0;
  if (x == y) r |= 1;
  if (x != y) r |= 2;
  if (x < y) r |= 4;
  if (x <= y) r |= 8;
  if (x > y) r |= 16;
  if (x >= y) r |= 32;
  if (!(x < y)) r |= 64;
  return r;
}

static int branch_l(long double x, long double y)
{
  int r = 0;
  if (y > x) r |= 1;
  if (y >= x) r |= 2;
  if (y < x) r |= 4;
  if (y <= x) r |= 8;
  if (y == x) r |= 16;
  if (y != x) r |= 32;
  return r;
}

/* The values chosen by conditions stay on the stack.  */
static double clamp(double x, double lo, double hi)
{
  return x < lo ? lo : x > hi ? hi : x;
}

/* r is set only when n is positive.  */
static double partial(int n, double x)
{
  double r;
  int i;
  for (i = 0; i < n; i++) {
    if (i == 0)
      r = x;
    else
      r = r * x;
  }
  return n > 0 ? r : -1.0;
}

static double sum_series(int n)
{
  double s = 0, t = 1, u = 0.5, v = 2;
  int i;
  for (i = 0; i < n; i++) {
    s += t * u - v;
    t = t + u;
    u = u * 0.5;
    v = v - t / 4;
  }
  return s + t + u + v;
}

static long double poly_l(long double x, int n)
{
  long double a = 1, b = 0, c = x;
  int i;
  for (i = 0; i < n; i++) {
    long double next = a * x + b - c;
    b = a;
    a = next;
    c = c / 2;
  }
  return a + b + c;
}

static double mixed(float f, double d, long double l, int i, unsigned u)
{
  return f * d + l / 4 - i + u;
}

int main(void)
{
  volatile double nan = zero / zero;
  volatile double one = 1, two = 2;
  volatile float fnan = (float) nan, fone = 1, ftwo = 2;
  volatile long double lnan = nan, lone = 1, ltwo = 2;
  volatile double d3e9 = 3e9, d4e18 = 4e18, dneg = -9e15;
  volatile long long ll = -123456789012LL;
  volatile unsigned long long ull = 17000000000000000000ULL;
  volatile unsigned u = 4000000000u;
  volatile int si = -77;
  double s;
  int i;

  printf("deep %.3f %.3f %.3f\n", deep(vd[0], vd[1], vd[2], vd[3], vd[4], vd[5], vd[6], vd[7]),
         (double) deep_f(vf[0], vf[1], vf[2], vf[3]), (double) deep_l(vl[0], vl[1], vl[2], vl[3]));

  printf("neg %.3f %.3f %.3f %.3f\n", (double) -vf[1], -vd[0], (double) -vl[2],
         (double) -(vl[0] * vl[1] - -vl[3]));

  count_call(1.0);
  count_call_l(2.0L);
  count_call_f(3.0f);
  (void) count_call(4.0);
  s = count_call(5.0) + count_call(6.0) * count_call(7.0);
  printf("calls %d %.3f", calls, s);
  printf(" %.3f", (double) count_call_l(vl[1]));
  printf(" %.3f", (double) count_call_f(vf[2]));
  printf(" %d\n", calls);

  printf("compare %d %d %d %d %d\n", compare_d(one, two), compare_d(two, one), compare_d(one, one),
         compare_d(nan, one), compare_d(one, nan));
  printf("branch f %d %d %d %d %d\n", branch_f(fone, ftwo), branch_f(ftwo, fone), branch_f(fone, fone),
         branch_f(fnan, fone), branch_f(fnan, fnan));
  printf("branch l %d %d %d %d\n", branch_l(lone, ltwo), branch_l(ltwo, lone), branch_l(lone, lone),
         branch_l(lnan, lone));
  printf("nan %d %d %d %d\n", nan != nan, nan == nan, nan < one, !(nan >= one));

  printf("clamp %.3f %.3f %.3f\n", clamp(-4, -1, 1), clamp(0.5, -1, 1), clamp(9, -1, 1));
  printf("partial %.3f %.3f %.3f\n", partial(0, 3), partial(1, 3), partial(4, 1.25));
  printf("loops %.3f %.3f\n", sum_series(12), (double) poly_l(vl[3] + 1, 10));
  printf("mixed %.3f\n", mixed(vf[1], vd[0], vl[0], si, u));

  printf("to int %d %u %u %lld %llu %lld\n", (int) (vd[4] * 2.5), (unsigned) d3e9, (unsigned) (vl[1] * 1e9L),
         (long long) dneg, (unsigned long long) d4e18, (long long) (float) -16777216.0);
  printf("to ull %llu %llu\n", (unsigned long long) (vl[0] * 9e18L), (unsigned long long) (float) d4e18);
  printf("from int %.1f %.1f %.1f %.1f %.1f\n", (double) si, (double) u, (double) (long double) ll,
         (double) ull, (double) (float) u);

  s = 0;
  for (i = 0; i < 8; i++)
    s += vf[i] * vd[i] - vl[i & 3];
  printf("sum %.3f\n", s);
  return 0;
}
