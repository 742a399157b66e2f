/* Memory that loops read and write where keeping it in a register could
   go wrong: a global written through a pointer that may point at it, a
   call in the loop that reads and writes it, a volatile counter, exits
   from the middle of the loop to the label after it and elsewhere, a
   loop that runs no times, a global known to hold a constant before the
   loop, float and char globals and a field of a global structure.  Each
   part prints its results.  */
#include <stdio.h>

int counter;
int other;
volatile int ticks;
float fsum;
double dsum;
unsigned char bytes;
short half;
struct { int a, b; } pair;
int table[16];

static int bump_counter (void) { return ++counter; }

/* The counter is kept in a register for the whole loop.  */
static void count_up (int n)
{
  int i;
  for (i = 0; i < n; i++)
    counter++;
}

/* The pointer may point at the counter.  */
static void count_through (int *p, int n)
{
  int i;
  for (i = 0; i < n; i++)
    {
      counter += 2;
      *p += 1;
    }
}

/* A call reads and writes the counter.  */
static int count_with_call (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    {
      counter += 10;
      s += bump_counter ();
    }
  return s;
}

/* Every access of a volatile stays.  */
static void tick (int n)
{
  int i;
  for (i = 0; i < n; i++)
    ticks++;
}

/* A break leaves for the label after the loop.  */
static int count_until (int n, int stop)
{
  int i;
  for (i = 0; i < n; i++)
    {
      if (counter == stop)
        break;
      counter++;
    }
  return i;
}

/* An early return leaves for somewhere else.  */
static int find_or_count (int n, int wanted)
{
  int i;
  for (i = 0; i < n; i++)
    {
      if (table[i] == wanted)
        return i;
      other++;
    }
  return -1;
}

/* A goto past the code after the loop.  */
static int skip_after (int n)
{
  int i;
  for (i = 0; i < n; i++)
    {
      other += 3;
      if (other > 40)
        goto out;
    }
  other = -other;
out:
  return other;
}

/* Known to be 7 when the loop starts.  */
static int from_constant (int n)
{
  int i;
  counter = 7;
  for (i = 0; i < n; i++)
    counter = counter * 3 + 1;
  return counter;
}

/* Holds the argument when the loop starts: no load.  */
static int from_register (int x, int n)
{
  int i;
  other = x;
  for (i = 0; i < n; i++)
    other += i;
  return other + x;
}

/* Read in the loop, written after it.  */
static int read_only (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += other;
  other = s;
  return s;
}

static void floats (int n)
{
  int i;
  for (i = 0; i < n; i++)
    {
      fsum += 0.5f;
      dsum = dsum * 0.5 + 1.0;
    }
}

static void narrow (int n)
{
  int i;
  for (i = 0; i < n; i++)
    {
      bytes += 100;
      half -= 1000;
      pair.b += pair.a;
    }
}

/* Stores through the table may hit the counter's neighbours only.  */
static void table_and_counter (int n)
{
  int i;
  for (i = 0; i < n; i++)
    {
      table[i & 15] += counter;
      counter += table[(i + 3) & 15];
    }
}

/* A loop whose body only sometimes touches the global.  */
static void sometimes (int n)
{
  int i;
  for (i = 0; i < n; i++)
    if (i & 1)
      other += i;
}

/* Nested loops over the same global.  */
static void nested (int n)
{
  int i, j;
  for (i = 0; i < n; i++)
    for (j = 0; j < i; j++)
      counter += j;
}

int main (void)
{
  int i, r, r2;
  count_up (5);
  count_up (0);
  printf ("up %d\n", counter);
  count_through (&counter, 4);
  printf ("through self %d\n", counter);
  count_through (&other, 4);
  printf ("through other %d %d\n", counter, other);
  r = count_with_call (3);
  printf ("call %d %d\n", r, counter);
  tick (6);
  printf ("ticks %d\n", ticks);
  counter = 0;
  r = count_until (10, 4);
  printf ("until %d %d\n", r, counter);
  r = count_until (10, 100);
  printf ("until %d %d\n", r, counter);
  for (i = 0; i < 16; i++)
    table[i] = i * i;
  other = 0;
  r = find_or_count (16, 49);
  printf ("find %d %d\n", r, other);
  r = find_or_count (16, 50);
  printf ("find %d %d\n", r, other);
  other = 0;
  printf ("skip %d\n", skip_after (5));
  other = 0;
  printf ("skip %d\n", skip_after (50));
  r = from_constant (4);
  r2 = from_constant (0);
  printf ("constant %d %d\n", r, r2);
  r = from_register (11, 6);
  printf ("register %d %d\n", r, other);
  other = 3;
  r = read_only (5);
  printf ("read %d %d\n", r, other);
  floats (9);
  printf ("floats %d %d\n", (int) (fsum * 10), (int) (dsum * 1000));
  pair.a = 3;
  narrow (7);
  printf ("narrow %d %d %d\n", bytes, half, pair.b);
  counter = 1;
  table_and_counter (40);
  printf ("table %d %d %d\n", counter, table[0], table[15]);
  other = 0;
  sometimes (11);
  printf ("sometimes %d\n", other);
  counter = 0;
  nested (6);
  printf ("nested %d\n", counter);
  return 0;
}
