/* Values that constant propagation on SSA form may and may not take as
   known: chains of constants, joins of equal and of different constants,
   loop counters that start constant, sums that wrap in char and short,
   unsigned comparisons of narrow values, shifts and divisions of
   constants, a division by a zero that is never reached, a variable whose
   address is taken and changed behind a call, a variable set in part
   (a union member), a switch on a known value, and long long values.  */
#include <stdio.h>

static volatile int seed = 1;
static int *saved;

static void keep (int *p) { saved = p; }
static void poke (void) { *saved += 10; }

static int chain (void)
{
  int x = 4;
  int y = x + 1;
  if (y == 5)
    return y * 3;
  return -1;
}

static int join_same (int c)
{
  int x;
  if (c)
    x = 7;
  else
    x = 7;
  return x + c;
}

static int join_different (int c)
{
  int x = 1;
  if (c > 0)
    x = 2;
  return x;
}

static int loop_counter (int n)
{
  int i, sum = 0, k = 3;
  for (i = 0; i < n; i++)
    sum += k + i;
  return sum + k;
}

static int narrow_sums (void)
{
  signed char c = 127;
  unsigned char u = 250;
  short s = 32767;
  unsigned short us = 65535;
  c = c + 1;
  u = u + 10;
  s = s + 1;
  us = us + 2;
  return c * 1000000 + u * 10000 + s + us;
}

static int narrow_compares (void)
{
  unsigned char a = 200, b = 100;
  signed char sa = -56, sb = 100;
  unsigned short ua = 40000, ub = 3;
  int r = 0;
  if (a > b) r |= 1;
  if (sa < sb) r |= 2;
  if (ua > ub) r |= 4;
  if ((unsigned char) (a + b) < b) r |= 8;
  return r;
}

static unsigned shifts_and_divisions (void)
{
  unsigned x = 0x80000000u;
  int m = -7;
  unsigned r = (x >> 31) + (unsigned) (m >> 1) + (unsigned) (m / 2) + (unsigned) (m % 3);
  return r + (x / 3u) + (unsigned) (-2147483647 - 1) / 2u;
}

static int guarded_division (int c)
{
  int zero = 0;
  int r = 5;
  if (c == 12345)
    r = 100 / zero;
  return r;
}

static int address_taken (void)
{
  int v = 5;
  keep (&v);
  poke ();
  return v;
}

static int part_set (void)
{
  union { int i; short s[2]; } u;
  u.i = 0x11112222;
  u.s[0] = 0x3333;
  return u.i;
}

static int known_switch (void)
{
  int k = 2, r;
  switch (k)
    {
    case 1: r = 10; break;
    case 2: r = 20; break;
    case 3: r = 30; break;
    case 4: r = 40; break;
    case 5: r = 50; break;
    default: r = 0; break;
    }
  return r + k;
}

static long long wide (void)
{
  long long a = 0x7fffffffLL;
  long long b = a + 1;
  long long c = -1;
  return b * 2 + c;
}

int main (void)
{
  printf ("%d %d %d %d %d\n", chain (), join_same (seed), join_same (seed - 1), join_different (seed),
          join_different (seed - 1));
  printf ("%d %d\n", loop_counter (seed * 5), loop_counter (seed - 1));
  printf ("%d %d\n", narrow_sums (), narrow_compares ());
  printf ("%u\n", shifts_and_divisions ());
  printf ("%d %d\n", guarded_division (seed), address_taken ());
  printf ("%x %d\n", part_set (), known_switch ());
  printf ("%lld\n", wide ());
  return 0;
}
