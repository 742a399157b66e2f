/* Bit-fields: packing into storage units, fields that may not straddle a
   unit of their type, signed fields and their sign extension, unsigned
   fields narrower than int promoting to int, wrap-around on assignment
   and increment, neighbours left alone by stores, static initialisers,
   unions and copies.  */
#include <stdio.h>

/* The widths add up to 32 bits, so one unsigned holds the whole struct; pack and union both rely
   on that. */
struct flags { unsigned a : 1, b : 3, c : 4; unsigned d : 24; };
struct sfields { int x : 5; int y : 11; signed char z : 3; };
struct mixed { char c; int i : 30; };
struct shorts { short a : 10; short b : 10; };
/* mid would cross a 32-bit boundary after lo, and hi would cross one after mid, so each field
   starts a new unit. */
struct wide { unsigned lo : 20, mid : 20, hi : 24; };
struct chars { unsigned char p : 4, q : 4, r : 4; };
struct big { unsigned long long v : 40; unsigned w : 8; };
union both { struct flags f; unsigned all; };

static struct flags table[3] = { { 1, 5, 9, 0xabcdef }, { 0, 7, 15, 1 }, { 1 } };
static struct wide initial = { 0xfffff, 0x12345, 0xfedcba };

static volatile int five = 5;
static volatile unsigned long long bit40 = 0x10000000001ULL;

/* Rebuilds the storage word from the fields: a in bit 0, b from bit 1, c from bit 4, d from bit 8.
   The first table entry gives 1 | 0xa | 0x90 | 0xabcdef00 = 0xabcdef9b. */
static unsigned pack (struct flags f)
{
  return f.a | f.b << 1 | f.c << 4 | f.d << 8;
}

int main (void)
{
  struct flags f = { 0, 0, 0, 0 };
  struct sfields s;
  struct mixed m;
  struct shorts sh;
  struct wide w;
  struct chars ch = { 1, 2, 3 };
  struct big bg;
  union both u;
  int i, steps;

  printf ("sizes %u %u %u %u %u %u %u\n", sizeof (struct flags),
          sizeof (struct sfields), sizeof (struct mixed), sizeof (struct shorts),
          sizeof (struct wide), sizeof (struct chars), sizeof (union both));

  f.b = 7;
  /* 8 needs a fourth bit, so b becomes 0, and the carry must not reach c. */
  f.b++;
  f.c = five * 3;
  f.d = 0xffffff;
  f.d += 2;
  f.a = five;
  printf ("wrap %u %u %u %u\n", f.a, f.b, f.c, f.d);
  f.d = 0;
  printf ("promote %d %d %d\n", f.d - 1 < 0, (int) (f.c - 16), f.b - 1);

  s.x = 15;
  s.y = -1000;
  s.z = -4;
  printf ("signed %d %d %d", s.x, s.y, s.z);
  s.x = five * 3 + 1;		/* 16 wraps to -16 */
  s.z = 3;
  s.z++;
  printf (" %d %d %d\n", s.x, s.y, s.z);

  m.c = 'm';
  m.i = -(1 << 29);
  sh.a = 511;
  sh.b = -512;
  printf ("straddle %c %d %d %d\n", m.c, m.i, sh.a, sh.b);

  w = initial;
  printf ("wide %x %x %x\n", w.lo, w.mid, w.hi);
  w.mid = 0xabcde;
  w.lo ^= 0xf0f0f;
  printf ("wide %x %x %x\n", w.lo, w.mid, w.hi);

  /* 1 + 3 * 5 is 16, which leaves 0 in four bits. */
  ch.q = ch.p + ch.r * 5;
  printf ("chars %u %u %u\n", ch.p, ch.q, ch.r);

  bg.v = 0xffffffffffULL;
  bg.w = 0x5a;
  printf ("big %llx %x", (unsigned long long) bg.v, bg.w);
  bg.v = bit40;		/* keeps the low 40 bits */
  printf (" %llx %x\n", (unsigned long long) bg.v, bg.w);

  for (i = 0; i < 3; i++)
    printf ("table %u %u %u %x %x\n", table[i].a, table[i].b, table[i].c,
            table[i].d, pack (table[i]));

  u.all = 0;
  u.f.c = 0xf;
  printf ("union %x", u.all);
  u.all = 0xffffffff;
  /* Clears bits 1 to 3 only: all becomes 0xfffffff1 and d still reads 0xffffff. */
  u.f.b = 0;
  printf (" %x %u\n", u.all, u.f.d);

  /* ++f.b yields the wrapped three-bit value, so the eighth increment gives 0 and steps stops at
     7. The limit of 20 ends the loop if the field never wraps. */
  for (steps = 0, f.b = 0; steps < 20; steps++)
    if (++f.b == 0)
      break;
  printf ("counter %d\n", steps);
  return 0;
}
