/* An open-addressing hash table of string keys: inserts, look-ups and
   deletions with tombstones.  */
#include "kernel.h"
#include <string.h>

/* Each round empties the table, inserts 5000 distinct keys, marks every second one deleted and
   looks up 10000 keys, half of them not inserted. With 5000 of 8192 slots taken at most, a probe
   meets an empty slot and find ends. */
#define SLOTS 8192
#define KEYS 5000

struct slot { char key[12]; int value; int state; /* 0 empty, 1 used, 2 deleted */ };
static struct slot slots[SLOTS];

static unsigned
hash (const char *s)
{
  unsigned h = 2166136261u;
  while (*s)
    h = (h ^ (unsigned char) *s++) * 16777619u;
  return h;
}

/* Writes n in base 23, lowest digit first: 24 gives "bb". */
static void
make_key (char *key, int n)
{
  int i = 0;
  do
    key[i++] = (char) ('a' + n % 23), n /= 23;
  while (n);
  key[i] = 0;
}

/* An insertion reuses the first tombstone passed, but only once an empty slot has proved the key
   absent, so a key never gets two slots. The slot returned is unfilled: the caller stores the key
   and state. */
static struct slot *
find (const char *key, int insert)
{
  unsigned i = hash (key) & (SLOTS - 1);
  struct slot *tomb = 0;
  for (;;)
    {
      struct slot *s = &slots[i];
      if (s->state == 0)
        return insert ? (tomb ? tomb : s) : 0;
      if (s->state == 2)
        {
          if (!tomb)
            tomb = s;
        }
      else if (strcmp (s->key, key) == 0)
        return s;
      i = (i + 1) & (SLOTS - 1);
    }
}

static unsigned
kernel_run (int rounds)
{
  unsigned sum = 0;
  int i, r;
  char key[12];
  for (r = 0; r < rounds; r++)
    {
      memset (slots, 0, sizeof slots);
      for (i = 0; i < KEYS; i++)
        {
          struct slot *s;
          make_key (key, i * 7 + r);
          s = find (key, 1);
          if (s->state != 1)
            {
              strcpy (s->key, key);
              s->state = 1;
              s->value = 0;
            }
          s->value += i;
        }
      for (i = 0; i < KEYS; i += 2)
        {
          struct slot *s;
          make_key (key, i * 7 + r);
          s = find (key, 0);
          if (s)
            s->state = 2;
        }
      for (i = 0; i < KEYS * 2; i++)
        {
          struct slot *s;
          make_key (key, i * 7 + r);
          s = find (key, 0);
          sum = sum * 3 + (s ? (unsigned) s->value : 1u);
        }
    }
  return sum;
}
