/* Structures of a page and more passed by value, whose argument blocks are
   allocated through the stack probe: 64 KiB from a function with a small
   frame deep in a recursion, between scalar and floating arguments whose
   values live across the allocation, several blocks in one call, a
   parameter passed on to another call, and sizes on both sides of the
   probe's threshold (3984 bytes are subtracted, 3999 take 4000 and are
   probed).  */
#include <stdio.h>

#define NOINLINE __attribute__ ((noinline))

struct big { int v[16384]; };
struct page { int v[1024]; };
struct edge { char c[3999]; };
struct below { char c[3984]; };

static struct big big;
static struct page page;
static struct edge edge;
static struct below below;

static unsigned mix (const int *v, int n)
{
  unsigned h = 0;
  int i;
  for (i = 0; i < n; i++)
    h = h * 31 + (unsigned) v[i];
  return h;
}

static unsigned mix_bytes (const char *c, int n)
{
  unsigned h = 0;
  int i;
  for (i = 0; i < n; i++)
    h = h * 33 + (unsigned char) c[i];
  return h;
}

NOINLINE unsigned take_big (int a, struct big b, double d, int c)
{
  return mix (b.v, 16384) + (unsigned) a * 7 + (unsigned) (d * 4) + (unsigned) c;
}

NOINLINE unsigned take_three (struct page a, struct big b, struct page c)
{
  return mix (a.v, 1024) ^ mix (b.v, 16384) ^ (mix (c.v, 1024) << 1);
}

/* The parameter itself is changed and passed on.  */
NOINLINE unsigned relay (struct big b, int k)
{
  b.v[k] += k;
  return take_big (k, b, 0.5, -k);
}

NOINLINE unsigned take_edge (struct edge e, int k) { return mix_bytes (e.c, 3999) + (unsigned) k; }
NOINLINE unsigned take_below (int k, struct below e) { return mix_bytes (e.c, 3984) - (unsigned) k; }

/* The first and last arguments travel in ax and dx, which the probe's
   size also takes.  */
NOINLINE __attribute__ ((regparm (3))) unsigned take_in_regs (int a, struct big b, int c)
{
  return mix (b.v, 16384) * 3 + (unsigned) a - (unsigned) c;
}

NOINLINE unsigned bottom (int x)
{
  int before = x * 5;
  unsigned r = take_big (x, big, x * 0.25, x - 3);
  return r + take_in_regs (x + 1, big, before) + (unsigned) before;
}

/* Each level has a small frame, so that the call at the bottom starts well
   below anything touched before it.  */
NOINLINE unsigned walk (int n, int x)
{
  if (n > 0)
    return walk (n - 1, x + 1) + (unsigned) n;
  return bottom (x);
}

int main (void)
{
  int i;
  for (i = 0; i < 16384; i++)
    big.v[i] = i * 3 - 7;
  for (i = 0; i < 1024; i++)
    page.v[i] = 5000 - i;
  for (i = 0; i < 3999; i++)
    edge.c[i] = (char) (i * 7);
  for (i = 0; i < 3984; i++)
    below.c[i] = (char) (i ^ 0x5a);

  printf ("%u\n", take_big (1, big, 2.5, 3));
  printf ("%u\n", walk (40, 2));
  printf ("%u\n", take_three (page, big, page));
  printf ("%u\n", relay (big, 100));
  printf ("%u %d\n", relay (big, 16000), big.v[16000]);
  printf ("%u %u\n", take_edge (edge, 9), take_below (4, below));
  return 0;
}
