/* Values that a loop's exit test reads, known again at the loop's top: the
   top reads the same memory before anything in the loop may change it.
   A store later in the loop that may change the memory (through a pointer
   that does or does not point at it) makes the test read it again; a
   store at the loop's top comes before the read there; a test that ends
   the loop on an equality; a read through an index that the loop
   moves; and an exit test that reads through a pointer the loop steps,
   whose own read must stay.  */
#include <stdio.h>

signed char level;
unsigned char bytes[16];
short halves[8] = { 3, 1, 4, 1, 5, 9, 2, 6 };

static int late_store (int n, signed char *q, signed char step)
{
  int s = 0;
  while (level < n)
    {
      s += level;
      *q += step;
      n--;
    }
  return s;
}

static int early_store (int n, signed char *q)
{
  int s = 0;
  while (level < n)
    {
      *q = (signed char) (*q + 1);
      s += level;
      n -= 2;
    }
  return s;
}

static int until_equal (int n, signed char *q)
{
  int s = 0;
  while (level != n)
    {
      s = s * 3 + level;
      *q = (signed char) (*q + 1);
    }
  return s;
}

static int indexed (int i, int stop, short *out)
{
  int s = 0;
  while (halves[i] < stop)
    {
      s += halves[i];
      out[i & 7] = (short) s;
      i++;
    }
  return s * 10 + i;
}

static unsigned bytes_sum (unsigned char *p, int k)
{
  unsigned s = 0;
  while (bytes[k] < 200)
    {
      s += bytes[k];
      *p = (unsigned char) (*p + 60);
    }
  return s;
}

static int digits (const char *s)
{
  int v = 0, neg = *s == '-';
  if (neg || *s == '+')
    s++;
  while (*s >= '0' && *s <= '9')
    v = v * 10 + (*s++ - '0');
  return neg ? -v : v;
}

int main (void)
{
  signed char other = 0;
  short spare[8];
  int i, r;

  level = 2;
  r = late_store (6, &other, 1);
  printf ("late other %d %d\n", r, other);
  level = 2;
  r = late_store (9, &level, 1);
  printf ("late same %d level %d\n", r, level);
  level = 1;
  other = 0;
  r = early_store (8, &other);
  printf ("early other %d %d\n", r, other);
  level = 1;
  r = early_store (12, &level);
  printf ("early same %d level %d\n", r, level);
  level = -3;
  r = until_equal (2, &level);
  printf ("equal same %d level %d\n", r, level);
  r = indexed (0, 5, spare);
  printf ("indexed %d", r);
  r = indexed (0, 5, halves);
  printf (" %d\n", r);
  for (i = 0; i < 8; i++)
    printf (" %d", halves[i]);
  printf ("\n");
  bytes[3] = 20;
  r = bytes_sum (&bytes[3], 3);
  printf ("bytes same %d %u\n", r, bytes[3]);
  printf ("digits %d %d %d\n", digits ("+4096x"), digits ("-17"), digits ("305"));
  return 0;
}
