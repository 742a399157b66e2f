// With the outgoing arguments in a preallocated area, a record passed by
// value of an odd size is copied into its slots by memcpy, whose own arguments land in
// those slots: the slots count as used only once the record is stored,
// so the copy is not overwritten by a restore of what they held before.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -maccumulate-outgoing-args t.c && %run t.s | FileCheck %s --match-full-lines
// CHECK: 1 2 3 4 5 6
int printf (const char *, ...);

struct record { unsigned char b[1001]; };
static struct record r;

static int
first_words (int tag, struct record x, int after)
{
  printf ("%d %d %d %d %d %d\n", tag, x.b[0], x.b[4], x.b[8], x.b[1000], after);
  return 0;
}

int
main (void)
{
  r.b[0] = 2;
  r.b[4] = 3;
  r.b[8] = 4;
  r.b[1000] = 5;
  return first_words (1, r, 6);
}
