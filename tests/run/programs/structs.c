/* Structures and unions by value: passed to and returned from functions
   at every small size and beyond, assigned, nested, holding arrays and
   floating members, and unions read through another member.  Sizes are
   printed only for records whose layout does not depend on how doubles
   and long longs are aligned.  */
#include <stdio.h>
#include <string.h>

struct c1 { char a; };
struct s2 { short a; };
struct c3 { char a, b, c; };
struct i4 { int a; };
struct s6 { short a, b, c; };
struct i8 { int a, b; };
/* Three bytes of padding after c and two after s bring this to 12 bytes, with an int aligned to 4. */
struct m12 { char c; int i; short s; };
/* The 64 bytes of v and 10 of name are rounded up to 76, so that v stays aligned in an array of
   these. */
struct big { int v[16]; char name[10]; };
struct fd { float f; double d; };
struct ll { long long x; char tag; };
struct outer { struct i8 pair; struct c3 chars; struct big inner; };
/* All members start at the same address, so writing one and reading another reinterprets the same
   bytes. */
union word { unsigned u; float f; unsigned char bytes[4]; short halves[2]; };

static struct c1 make_c1 (char a) { struct c1 r; r.a = a; return r; }
static struct s2 make_s2 (short a) { struct s2 r; r.a = a; return r; }
static struct c3 make_c3 (char a) { struct c3 r = { a, a + 1, a + 2 }; return r; }
static struct i4 make_i4 (int a) { struct i4 r = { a }; return r; }
static struct s6 make_s6 (short a) { struct s6 r = { a, -a, a * 2 }; return r; }
static struct i8 make_i8 (int a, int b) { struct i8 r = { a, b }; return r; }
static struct m12 make_m12 (char c, int i, short s)
{
  struct m12 r;
  r.c = c;
  r.i = i;
  r.s = s;
  return r;
}

static struct big make_big (int seed)
{
  struct big r;
  int i;
  for (i = 0; i < 16; i++)
    r.v[i] = seed * i;
  strcpy (r.name, "big");
  /* The digit overwrites the terminator strcpy left at index 3, so the next line must store a new
     one. Seed 5 gives "big5". */
  r.name[3] = (char) ('0' + seed % 10);
  r.name[4] = 0;
  return r;
}

static int sum_big (struct big b)
{
  int i, s = 0;
  for (i = 0; i < 16; i++)
    s += b.v[i];
  /* The element was already added to s, so the sum is unaffected. In the caller v[0] is 0 (seed *
     0), and a shared structure would show up there as 1000. */
  b.v[0] = 1000;		/* the caller's copy stays as it is */
  return s;
}

static struct fd scale (struct fd x, int k)
{
  x.f *= k;
  x.d /= k;
  return x;
}

static struct ll next (struct ll x)
{
  /* Starting from 1000000000000, the value needs both 32-bit halves, so losing either one on the
     way in or out changes the result. */
  x.x = x.x * 3 + 1;
  x.tag++;
  return x;
}

/* Several structures around scalars, to check the argument offsets.  */
static int spread (char a, struct c3 b, short c, struct s6 d, struct m12 e, int f)
{
  /* Each char and short is promoted to int before adding. The arguments in main include 1 << 30 as
     e.i, and the total of 1073742883 still fits in an int. */
  return a + b.a + b.b + b.c + c + d.a + d.b + d.c + e.c + e.i + e.s + f;
}

static struct outer build (void)
{
  /* Every member is filled by assigning a whole structure returned from a call, so each result
     must land at its own offset within o. */
  struct outer o;
  o.pair = make_i8 (7, -7);
  o.chars = make_c3 ('x');
  o.inner = make_big (3);
  return o;
}

int main (void)
{
  struct c1 c1 = make_c1 ('q');
  struct s2 s2 = make_s2 (-1234);
  struct c3 c3 = make_c3 ('a');
  struct i4 i4 = make_i4 (-99999);
  struct s6 s6 = make_s6 (321);
  struct i8 i8 = make_i8 (0x12345678, -2);
  struct m12 m12 = make_m12 ('z', 1 << 30, -5), copy;
  struct big b = make_big (5);
  struct fd fd = { 1.5f, 10.0 };
  struct ll l = { 1000000000000LL, 'A' };
  struct outer o = build ();
  union word w;
  int i;

  printf ("small %c %d %c%c%c %d %d,%d,%d %x,%d %c,%d,%d\n", c1.a, s2.a, c3.a,
          c3.b, c3.c, i4.a, s6.a, s6.b, s6.c, i8.a, i8.b, m12.c, m12.i, m12.s);
  printf ("sizes %u %u %u %u %u %u %u\n", sizeof c1, sizeof s2, sizeof c3,
          sizeof s6, sizeof i8, sizeof m12, sizeof b);
  /* sum_big changes only its own copy, so the order in which these arguments are evaluated does
     not matter. */
  printf ("big %d %d %s\n", sum_big (b), b.v[0], b.name);
  fd = scale (fd, 4);
  printf ("floating %g %g\n", (double) fd.f, fd.d);
  for (i = 0; i < 3; i++)
    l = next (l);
  printf ("long long %lld %c\n", l.x, l.tag);
  printf ("spread %d\n", spread (1, c3, 2, s6, m12, 3));
  printf ("nested %d %d %c %s %d\n", o.pair.a, o.pair.b, o.chars.c,
          o.inner.name, o.inner.v[15]);

  copy = m12;
  copy.i++;
  /* Only the member c is compared, since the padding bytes of a structure have no dependable
     value. */
  printf ("assign %d %d %d\n", m12.i, copy.i, memcmp (&copy.c, &m12.c, 1));
  /* Replaces the nested structure built with seed 3 by the one built with seed 5, so v[2] goes
     from 6 to 10 and the name from "big3" to "big5". */
  o.inner = b;
  printf ("assign nested %d %s\n", o.inner.v[2], o.inner.name);
  /* Both structures are unnamed call results: one is passed straight on as an argument, the other
     has a member read directly. */
  printf ("temporaries %d %d\n", sum_big (make_big (2)), make_i8 (3, 4).b);

  w.f = -1.0f;
  /* On a little-endian machine bytes[3] is the top byte of u: -1.0f is stored as bf800000, so it
     reads 191. */
  printf ("union %08x %u %u\n", w.u, sizeof w, (unsigned) w.bytes[3]);
  w.u = 0x00010002;
  /* With the low half first in memory, 0x00010002 reads as halves 2 and 1. */
  printf ("union %d %d %g\n", w.halves[0], w.halves[1], (double) (w.f * 0));
  return 0;
}
