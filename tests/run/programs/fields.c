/* Bit-fields stored and read back: signed and unsigned fields that wrap
   on overflow, the value of an assignment to a field (the stored bits
   sign-extended, or read back when the field is volatile), a field that
   crosses a word, wide fields of long long, and stores of all ones and of
   zero that leave the neighbours alone.  Long longs are printed as two
   32-bit halves.  */
#include <stdio.h>

struct small { int s : 3; unsigned u : 5; int rest : 24; };
struct cross { unsigned lo : 28; unsigned long long mid : 12; unsigned hi : 24; };
struct wide { unsigned long long v : 40; unsigned long long w : 24; };
struct vol { volatile int f : 3; volatile unsigned g : 13; };

static volatile int seed = 5;
static struct small a = { 0, 0, -1 };
static struct vol v;

static void halves (const char *what, unsigned long long v)
{
  printf (" %s %08x%08x", what, (unsigned) (v >> 32), (unsigned) v);
}

static int assign_small (struct small *p, int x)
{
  return p->s = x;
}

static int assign_vol (struct vol *p, int x)
{
  return p->f = x;
}

int main (void)
{
  struct cross c = { 0xfffffff, 0, 0xabcdef };
  struct wide w = { 0, 0xffffff };
  int i, r;

  for (i = -6; i <= 6; i += 3)
    {
      a.s = i;
      a.u = i * 7;
      printf ("small %d %d %d %d\n", i, a.s, a.u, a.rest);
    }
  a.s = 3;
  a.s++;
  a.u = 31;
  a.u++;
  printf ("wrap %d %d %d\n", a.s, a.u, a.rest);
  r = assign_small (&a, seed);
  printf ("value %d %d", r, a.s);
  r = assign_small (&a, -seed);
  printf (" %d %d\n", r, a.s);
  r = assign_vol (&v, seed);
  printf ("volatile %d %d %d\n", r, v.f, v.g);

  for (i = 0; i < 3; i++)
    {
      c.mid = 0xabc + seed * i * 0x111;
      printf ("cross %03x %07x %06x\n", (unsigned) c.mid, c.lo, c.hi);
    }
  c.lo = 0;
  c.mid = 0xfff;
  printf ("cross %03x %07x %06x\n", (unsigned) c.mid, c.lo, c.hi);

  for (i = 0; i < 3; i++)
    {
      w.v = 0x123456789aULL * (seed + i);
      printf ("wide");
      halves ("v", w.v);
      halves ("w", w.w);
      halves ("sum", w.v + w.w);
      printf ("\n");
    }

  a.u = -1;
  printf ("ones %d %d %d\n", a.s, a.u, a.rest);
  a.u = 0;
  printf ("zero %d %d %d\n", a.s, a.u, a.rest);
  a.rest = -1;
  a.s = 0;
  printf ("neighbours %d %d %d\n", a.s, a.u, a.rest);
  return 0;
}
