/* Shifts, masks and fields that the combiner turns into extractions,
   field stores and narrower operations: bytes and bit runs taken out of
   words, constants stored into fields, single bits set, cleared and
   tested at fixed and variable positions, aligned sums, and sign and
   zero extensions of narrow values.  Every value comes from memory so
   that nothing is folded before the combiner sees it.  */
#include <stdio.h>

struct flags { unsigned a : 3, b : 5, c : 8, d : 16; };
struct signs { int lo : 4; int mid : 12; int hi : 16; };

static volatile unsigned words[] = { 0x00000000u, 0xffffffffu, 0x12345678u, 0x80000001u,
                                     0xdeadbeefu, 0x7fffff00u, 0x00ff00ffu, 0xa5a5a5a5u };
static volatile int counts[] = { 0, 1, 7, 8, 15, 16, 30, 31 };
static unsigned memory_word;

static unsigned fields (unsigned x)
{
  unsigned h = 0;
  h = h * 31 + ((x >> 8) & 255);
  h = h * 31 + ((x >> 28) & 15);
  h = h * 31 + ((x >> 4) & 0xfff);
  h = h * 31 + (x & 255);
  h = h * 31 + (x & 0xffff);
  h = h * 31 + ((x << 4) >> 24);
  h = h * 31 + (unsigned) ((int) (x << 16) >> 20);
  h = h * 31 + (unsigned) ((int) x >> 24);
  h = h * 31 + ((x << 28 | x >> 4) & 15);
  h = h * 31 + ((x & 0x100) != 0);
  h = h * 31 + ((x & 0x80000000u) == 0);
  h = h * 31 + (((x >> 3) ^ (x >> 11)) & 7);
  h = h * 31 + ((x + 7) & ~7u);
  h = h * 31 + ((((x << 3) + 5) & ~7u) >> 3);
  h = h * 31 + ((~(x >> 8)) & 255);
  h = h * 31 + ((12 - x) & 7);
  h = h * 31 + ((4 - x) & 4);
  return h;
}

static unsigned stores (unsigned x, int n)
{
  unsigned h = 0, w = x;
  w = (w & 0xffff00ffu) | ((n & 255u) << 8);
  h = h * 31 + w;
  w = (w & ~0xf0u) | 0x50u;
  h = h * 31 + w;
  w |= 1u << (n & 31);
  h = h * 31 + w;
  w &= ~(1u << ((n + 3) & 31));
  h = h * 31 + w;
  w ^= (n & 15u) << 4;
  h = h * 31 + w;
  memory_word = x;
  memory_word = (memory_word & 0xff00ffffu) | ((unsigned) (n & 255) << 16);
  h = h * 31 + memory_word;
  return h;
}

static unsigned bitfields (unsigned x, int n)
{
  struct flags f;
  struct signs s;
  f.a = x; f.b = x >> 3; f.c = x >> 8; f.d = x >> 16;
  f.c = 0x5a;
  f.a = n;
  f.b += 1;
  s.lo = x; s.mid = x >> 4; s.hi = x >> 16;
  s.lo = -3;
  return f.a + 3 * f.b + 5 * f.c + 7 * f.d + 11 * (unsigned) s.lo + 13 * (unsigned) s.mid + 17 * (unsigned) s.hi;
}

static unsigned narrow (unsigned x)
{
  unsigned char c = x;
  signed char sc = x >> 8;
  unsigned short us = x >> 4;
  short ss = x;
  return (unsigned) c * 3 + (unsigned) sc * 5 + (unsigned) us * 7 + (unsigned) ss * 11
         + (unsigned) (c + sc) + (unsigned) (unsigned char) (c * 3 + 1);
}

int main (void)
{
  unsigned total = 0;
  int i, j;
  for (i = 0; i < 8; i++)
    {
      unsigned x = words[i];
      printf ("%08x %08x %08x\n", fields (x), bitfields (x, counts[i]), narrow (x));
      for (j = 0; j < 8; j++)
        total = total * 33 + stores (x, counts[j]);
    }
  printf ("stores %08x\n", total);
  return 0;
}
