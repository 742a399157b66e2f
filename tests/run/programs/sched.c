/* Code for the instruction scheduler to reorder: independent arithmetic
   chains with multiplies, divides and shifts between them; loads and
   stores through pointers that may or may not point at the same object
   (called both ways, so a load moved above a store it depends on shows);
   byte and word stores over the same memory; volatile accesses, whose
   order and count must stay; values live across calls and calls whose
   arguments are computed around them; and x87 code whose results are
   exact in every precision.  */
#include <stdio.h>

static volatile int device;
static int log_of_device[8];
static int log_count;

/* Every write to the volatile goes to the log as it happens.  */
static void __attribute__ ((noinline)) note_device (void)
{
  log_of_device[log_count++ & 7] = device;
}

static unsigned chains (unsigned a, unsigned b, unsigned c)
{
  unsigned x = a * 7 + b;
  unsigned y = (b ^ c) << 3;
  unsigned z = c / (a | 1);
  unsigned w = (a + c) >> 2;
  unsigned v = x * y + z;
  unsigned u = (w - z) * (x + 3);
  unsigned t = (v >> 5) ^ (u << 1);
  unsigned s = t % (b | 3);
  return s + t * 3 + u - v + w;
}

static int __attribute__ ((noinline)) through (int *p, int *q, int n)
{
  int a = p[0];
  q[0] = a + n;         /* may change p[0] or p[1] */
  int b = p[0] * 3;     /* must see the store when p == q */
  q[1] = b - 1;
  int c = p[1] + b;     /* likewise */
  p[2] = c;
  return a + b * 10 + c * 100 + q[2];
}

static int __attribute__ ((noinline)) bytes (unsigned char *bp, int *ip)
{
  *ip = 0x01020304;
  bp[1] = 0xff;         /* may be a byte of *ip */
  int r = *ip;
  bp[0] = (unsigned char) (r >> 4);
  return r + *ip;
}

static int __attribute__ ((noinline)) shorts (short *sp, int *ip, int k)
{
  int before = *ip;
  sp[0] = (short) k;
  sp[1] = (short) (k >> 16);
  return before * 2 + *ip;
}

static int volatiles (int n)
{
  int i, sum = 0;
  for (i = 0; i < n; i++)
    {
      device = i * 3;
      note_device ();
      sum += device;
      device = sum;
      sum += device * 2;
    }
  return sum;
}

static int __attribute__ ((noinline)) add3 (int a, int b, int c) { return a * 100 + b * 10 + c; }
static int __attribute__ ((noinline)) twice (int a) { return a * 2; }

static int calls (int a, int b)
{
  int x = a * b;
  int y = a - b;
  int z = add3 (x, y, a + b);
  int w = twice (x + z) + y;
  int v = add3 (twice (a), twice (b), twice (w)) + x * y;
  return v - z + w;
}

static double poly (double x, double y)
{
  double a = x * 0.5 + y;
  double b = y * 0.25 - x;
  double c = a * b + 1.5;
  double d = (a + b) * (a - b);
  return c * 4.0 + d / 2.0;
}

static float floats (float *f, int n)
{
  float s = 0.0f, t = 1.0f;
  int i;
  for (i = 0; i < n; i++)
    {
      s += f[i] * 2.0f;
      t = t * 0.5f + f[i];
      f[i] = s - t;
    }
  return s + t;
}

struct pair { int a, b; };

static int __attribute__ ((noinline)) fields (struct pair *p, struct pair *q)
{
  p->a = 5;
  q->b = 7;
  int r = p->a + p->b;
  q->a = r;
  return r * 10 + p->a;
}

int main (void)
{
  unsigned i;
  unsigned h = 0;
  for (i = 1; i < 40; i++)
    h = h * 31 + chains (i * 12345u, i + 77u, i * i + 3u);
  printf ("chains %u %u\n", h, chains (0xffffffffu, 5u, 1000000u));

  int m[6] = { 1, 2, 3, 4, 5, 6 };
  int r1 = through (m, m, 10);
  printf ("same %d : %d %d %d %d\n", r1, m[0], m[1], m[2], m[3]);
  int n[6] = { 1, 2, 3, 4, 5, 6 };
  int r2 = through (n, n + 1, 10);
  printf ("shifted %d : %d %d %d %d\n", r2, n[0], n[1], n[2], n[3]);
  int o[6] = { 1, 2, 3, 4, 5, 6 }, p[6] = { 9, 9, 9, 9, 9, 9 };
  int r3 = through (o, p, 10);
  printf ("apart %d : %d %d %d / %d %d\n", r3, o[0], o[1], o[2], p[0], p[1]);

  int word = 0;
  unsigned char other[4] = { 0, 0, 0, 0 };
  int rb = bytes ((unsigned char *) &word, &word);
  printf ("bytes %d %x\n", rb, (unsigned) word);
  rb = bytes (other, &word);
  printf ("bytes %d %x %d\n", rb, (unsigned) word, other[0] + other[1]);
  int iw = 0x11111111;
  short sv[2];
  int rs = shorts (sv, &iw, 0x00070008);
  printf ("shorts %d %d %d\n", rs, sv[0], sv[1]);

  int rv = volatiles (6);
  printf ("volatiles %d", rv);
  for (i = 0; i < 8; i++)
    printf (" %d", log_of_device[i]);
  printf (" %d\n", log_count);

  printf ("calls %d %d\n", calls (3, 4), calls (-7, 2));

  double d = 0;
  for (i = 0; i < 10; i++)
    d += poly ((double) i, (double) (10 - i) * 0.5);
  printf ("poly %d %d\n", (int) (d * 16.0), (int) (poly (2.0, -3.0) * 8.0));
  float f[8] = { 1.0f, 2.0f, 0.5f, 4.0f, 0.25f, 3.0f, 8.0f, 0.75f };
  float fs = floats (f, 8);
  printf ("floats %d %d %d\n", (int) (fs * 1024.0f), (int) (f[3] * 1024.0f), (int) (f[7] * 1024.0f));

  struct pair s = { 1, 2 }, t = { 3, 4 };
  int rf = fields (&s, &s);
  printf ("fields %d %d %d", rf, s.a, s.b);
  rf = fields (&s, &t);
  printf (" %d %d %d %d %d\n", rf, s.a, s.b, t.a, t.b);
  return 0;
}
