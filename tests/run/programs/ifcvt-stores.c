/* Conditional stores and loads that the optimiser may make branch-free: a
   store under a condition to a static variable, to a field of a global
   structure, and to a local and a parameter whose addresses are taken
   (each stored back unconditionally with its old value when the
   condition fails), stores to the low byte and to a middle bit-field of a
   structure held in a register, and a choice between two loads where the
   pointer not chosen is null.  */
#include <stdio.h>

#define NOINLINE __attribute__((noinline))

static int g = 10;
struct pair { int a, b; };
struct pair s = { 1, 2 };

NOINLINE int store_static (int c) { if (c) g = 5; return g; }
NOINLINE void store_field (int c, int v) { if (c > 3) s.b = v; }
NOINLINE void store_twice (int c) { g = 7; if (c) g = 8; }

NOINLINE void observe (int *p) { *p += 1; }
NOINLINE int store_local (int c)
{
  int v = 0;
  observe (&v);
  if (c) v = 40;
  return v;
}

NOINLINE int store_param (int c, int v)
{
  observe (&v);
  if (c < 0) v = -7;
  return v;
}

struct bf { unsigned lo : 8; unsigned hi : 24; };
NOINLINE unsigned low_byte (unsigned v, int c)
{
  struct bf x;
  x.hi = v;
  x.lo = v >> 3;
  if (c) x.lo = 8; else x.lo = 9;
  return x.lo * 1000u + x.hi;
}
NOINLINE unsigned low_byte_far (unsigned v, int c)
{
  struct bf x;
  x.hi = v;
  x.lo = v;
  if (c == 2) x.lo = 200; else x.lo = 17;
  return x.lo * 1000u + x.hi;
}

struct bf3 { unsigned lo : 8; unsigned mid : 8; unsigned hi : 16; };
NOINLINE unsigned mid_byte (unsigned v, int c)
{
  struct bf3 x;
  x.lo = v;
  x.mid = v >> 8;
  x.hi = v >> 16;
  if (c) x.mid = 8; else x.mid = 9;
  return x.lo + x.mid * 256u + x.hi * 65536u;
}

NOINLINE int pick (int c, int *p, int *q) { int x; if (c) x = *p; else x = *q; return x; }

int main (void)
{
  int i, a = 11, b = 22;
  for (i = 0; i < 2; i++) {
    g = 10;
    printf ("store_static(%d) = %d\n", i, store_static (i));
  }
  store_field (3, 50);
  printf ("field after 3: %d %d\n", s.a, s.b);
  store_field (4, 60);
  printf ("field after 4: %d %d\n", s.a, s.b);
  store_twice (0);
  printf ("store_twice(0): %d\n", g);
  store_twice (1);
  printf ("store_twice(1): %d\n", g);
  printf ("store_local: %d %d\n", store_local (0), store_local (1));
  printf ("store_param: %d %d\n", store_param (0, 3), store_param (-1, 3));
  for (i = 0; i < 3; i++)
    printf ("low_byte(%d): %u %u %x\n", i, low_byte (0x123456u, i), low_byte_far (0xabcdefu, i),
            mid_byte (0x10203u, i));
  printf ("pick: %d %d\n", pick (1, &a, 0), pick (0, 0, &b));
  return 0;
}
