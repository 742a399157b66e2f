/* Initialising a structure whose read-only bit-field shares its storage
   unit with other fields: the bit-field's store reads the unit back,
   merges the field in and writes the unit, so the fields stored before
   it in the same unit must reach memory first and keep their values,
   and a field assigned after the initialisation must win.  */
#include <stdio.h>

struct byte_then_const { unsigned a : 8; const unsigned b : 13; int pad[3]; };
struct narrow { unsigned a : 5; const unsigned b : 7; unsigned c : 4; const int d : 6; int pad[3]; };

static unsigned sum1 (struct byte_then_const s) { return s.a * 100000 + s.b * 10 + s.pad[0]; }
static unsigned sum2 (struct narrow s) { return ((s.a * 1000 + s.b) * 100 + s.c) * 100 + s.d + s.pad[1]; }

static volatile int seven = 7;

int main (void)
{
  int i;
  struct byte_then_const s = { 8, 10, { 1 } };
  struct narrow n = { 21, 99, 13, -5, { 0, 3 } };
  printf ("%u %u\n", sum1 (s), sum2 (n));

  /* Assigned after the initialisation, in the same unit.  */
  struct narrow m = { 1, 2, 3, 4, { 0 } };
  m.a = seven;
  m.c = seven + 1;
  printf ("%u\n", sum2 (m));

  /* Initialised afresh on every pass of a loop.  */
  for (i = 0; i < 3; i++)
    {
      struct byte_then_const t = { i + 1, 100 + i, { i } };
      t.a += seven;
      printf ("%u\n", sum1 (t));
    }
  return 0;
}
