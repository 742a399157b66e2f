/* Structure copies: by assignment, as arguments and as return values.  */
#include "kernel.h"

/* Each round passes the records of table by value through moved, stores the results permuted in
   shadow and copies them back through a local. */
struct point { int x, y, z; };
struct record { struct point p, q; short tag; char name[10]; unsigned weight; };

#define SIZE 512
static struct record table[SIZE], shadow[SIZE];

static struct record
moved (struct record r, int d)
{
  r.p.x += d;
  r.q.z -= d;
  r.weight ^= (unsigned) r.tag;
  return r;
}

static unsigned
kernel_run (int rounds)
{
  unsigned sum = 0;
  int i, r;
  for (i = 0; i < SIZE; i++)
    {
      table[i].p.x = i, table[i].p.y = -i, table[i].p.z = i * 3;
      table[i].q = table[i].p;
      table[i].tag = (short) (i * 7);
      table[i].name[0] = (char) ('a' + i % 26);
      table[i].weight = (unsigned) i * 2654435761u;
    }
  for (r = 0; r < rounds; r++)
    {
      /* 5 and 512 have no common factor, so i * 5 % SIZE fills each slot of shadow exactly once. */
      for (i = 0; i < SIZE; i++)
        shadow[(i * 5) % SIZE] = moved (table[i], r & 3);
      for (i = 0; i < SIZE; i++)
        {
          struct record t = shadow[i];
          /* This overwrites the change that moved made to q.z. */
          t.q = t.p;
          table[i] = t;
        }
      for (i = 0; i < SIZE; i += 3)
        sum = sum * 3 + (unsigned) table[i].p.x + table[i].weight + (unsigned) table[i].q.z;
    }
  return sum;
}
