/* Loops over memory: pointer walks forwards and backwards, loops over
   globals while a pointer that may point at them is written, a global
   read in a loop that writes it through a pointer, overlapping copies,
   a loop whose store may change its own bound, and stores through char
   pointers into an int array.  Each part prints a checksum.  */
#include <stdio.h>
#include <string.h>

int g_total;
int g_limit = 10;
int g_array[64];
short g_shorts[40];

static unsigned mix (unsigned h, unsigned v) { return h * 33u ^ v; }

static unsigned walk_forward (const int *p, const int *end)
{
  unsigned h = 0;
  while (p < end)
    h = mix (h, (unsigned) *p++);
  return h;
}

static unsigned walk_backward (const short *base, int n)
{
  unsigned h = 0;
  const short *p = base + n;
  while (p != base)
    h = mix (h, (unsigned) *--p);
  return h;
}

static int string_length (const char *s)
{
  const char *p = s;
  while (*p)
    p++;
  return (int) (p - s);
}

/* The pointer may point at g_total: the sum must be reloaded.  */
static int sum_through (int *p, int n)
{
  int i;
  g_total = 0;
  for (i = 0; i < n; i++)
    {
      g_total += g_array[i];
      *p += 1;
    }
  return g_total;
}

/* The loop's bound is a global that the loop writes through a pointer.  */
static int bound_through (int *p)
{
  int i, s = 0;
  for (i = 0; i < g_limit; i++)
    {
      s += i;
      if (i == 3)
        *p = 6;
    }
  return s * 100 + i;
}

/* A global read in the loop and written through a pointer into it.  */
static int read_written (int *p, int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    {
      s += g_array[5];
      *p = i * 2;
    }
  return s;
}

/* Overlapping moves in both directions.  */
static unsigned overlap (void)
{
  int a[32];
  int i;
  unsigned h = 0;
  for (i = 0; i < 32; i++)
    a[i] = i * i;
  for (i = 0; i < 20; i++)
    a[i + 3] = a[i];
  for (i = 31; i >= 4; i--)
    a[i - 4] = a[i];
  for (i = 0; i < 32; i++)
    h = mix (h, (unsigned) a[i]);
  return h;
}

/* Bytes stored into ints through a char pointer.  */
static unsigned bytes_into_ints (void)
{
  int a[8];
  unsigned char *c = (unsigned char *) a;
  unsigned h = 0;
  int i;
  for (i = 0; i < 8; i++)
    a[i] = 0x01010101 * i;
  for (i = 0; i < 32; i += 3)
    c[i] = (unsigned char) (i + 0x80);
  for (i = 0; i < 8; i++)
    h = mix (h, (unsigned) a[i]);
  return h;
}

/* The invariant address is the loop's store: moving the load out would
   read a stale value.  */
static int self_store (int *q, int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    {
      s += *q;
      *q = s & 0xff;
    }
  return s;
}

struct node { int value; struct node *next; };

static int list_sum (struct node *n)
{
  int s = 0;
  for (; n; n = n->next)
    s = s * 3 + n->value;
  return s;
}

int main (void)
{
  static int data[10] = { 5, -3, 8, 100, 7, 0, -1, 42, 9, 13 };
  static struct node nodes[5];
  int i, local = 4;
  for (i = 0; i < 64; i++)
    g_array[i] = (i * 37) % 19 - 9;
  for (i = 0; i < 40; i++)
    g_shorts[i] = (short) (i * 1000 - 15000);
  printf ("walks %u %u %u %d %d\n", walk_forward (data, data + 10), walk_forward (data, data),
          walk_backward (g_shorts, 40), string_length ("loop optimiser"), string_length (""));
  int a = sum_through (&local, 30);
  int b = sum_through (&g_total, 30);
  int c = sum_through (&g_array[3], 10);
  printf ("sum-through %d %d %d %d %d\n", a, b, c, local, g_array[3]);
  g_limit = 10;
  a = bound_through (&local);
  g_limit = 10;
  b = bound_through (&g_limit);
  printf ("bound-through %d %d %d\n", a, b, g_limit);
  a = read_written (&local, 6);
  b = read_written (&g_array[5], 6);
  printf ("read-written %d %d %d\n", a, b, g_array[5]);
  printf ("overlap %u bytes %u\n", overlap (), bytes_into_ints ());
  local = 3;
  a = self_store (&local, 9);
  printf ("self-store %d %d\n", a, local);
  for (i = 0; i < 5; i++)
    {
      nodes[i].value = i * 11 - 7;
      nodes[i].next = i < 4 ? &nodes[i + 1] : 0;
    }
  printf ("list %d %d\n", list_sum (nodes), list_sum (0));
  char buffer[40];
  memset (buffer, 0, sizeof buffer);
  for (i = 0; i < 26; i++)
    buffer[i] = (char) ('a' + (i * 7) % 26);
  printf ("text %s\n", buffer);
  return 0;
}
