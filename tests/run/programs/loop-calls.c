/* Loops with calls: calls that write the globals the loop reads, const
   calls with invariant arguments, calls through pointers, a recursive
   call inside a loop, calls whose results decide the exit, and stdcall
   callees that pop their own arguments in every iteration.  */
#include <stdio.h>
#include <string.h>

static int g_counter;
static int g_table[16];

static unsigned mix (unsigned h, unsigned v) { return h * 131u + v; }

static void bump (int by) { g_counter += by; }
static int __attribute__ ((const)) square (int x) { return x * x; }
/* The mask keeps the index inside the table: const_calls passes i up to 19 and reads entries 0 to
   3 again. A pure function may read globals, so a result must not be reused across a store to
   g_table. */
static int __attribute__ ((pure)) table_at (int i) { return g_table[i & 15]; }
static int __attribute__ ((stdcall)) weigh (int a, int b) { return a * 3 - b; }
static int add_one (int x) { return x + 1; }
static int twice (int x) { return x * 2; }

static unsigned call_writes_global (int n)
{
  unsigned h = 0;
  int i;
  g_counter = 0;
  for (i = 0; i < n; i++)
    {
      h = mix (h, (unsigned) g_counter);
      bump (i);
      h = mix (h, (unsigned) g_counter);
    }
  return h;
}

static unsigned const_calls (int n, int k)
{
  unsigned h = 0;
  int i;
  for (i = 0; i < n; i++)
    h = mix (h, (unsigned) (square (k) + square (i) + table_at (i)));
  return h;
}

static unsigned pure_after_store (int n)
{
  unsigned h = 0;
  int i;
  for (i = 0; i < n; i++)
    {
      g_table[3] = i;
      h = mix (h, (unsigned) table_at (3));
    }
  return h;
}

static unsigned through_pointers (int n)
{
  int (*ops[2]) (int) = { add_one, twice };
  unsigned h = 0;
  int i, v = 1;
  for (i = 0; i < n; i++)
    {
      v = ops[i & 1] (v);
      h = mix (h, (unsigned) v);
    }
  return h;
}

static int fib (int n)
{
  int i, s = 0;
  if (n < 2)
    return n;
  for (i = 1; i <= 2; i++)
    s += fib (n - i);
  return s;
}

static int until_found (const char *text, char c)
{
  int i = 0;
  /* At the end of the text strchr matches its own terminator and returns non-null, so it is
     text[i] != c that enters the body, where -1 is returned. A c that is no vowel also gives -1. */
  while (strchr ("aeiou", text[i]) == 0 || text[i] != c)
    {
      if (text[i] == 0)
        return -1;
      i++;
    }
  return i;
}

static int stdcall_loop (int n)
{
  int i, s = 0;
  /* The mask keeps s within 0 to 65535, so tripling it cannot overflow: after i = 1, -1 becomes
     65535, and i = 2 turns 196603 into 65531. */
  for (i = 0; i < n; i++)
    s = weigh (s, i) & 0xffff;
  return s;
}

int main (void)
{
  int i;
  for (i = 0; i < 16; i++)
    g_table[i] = i * 7 - 20;
  unsigned a = call_writes_global (12);
  printf ("writes-global %u %d\n", a, g_counter);
  /* Must precede pure_after_store, which leaves g_table[3] at 8 instead of 1. */
  a = const_calls (20, 3);
  unsigned b = pure_after_store (9);
  printf ("const %u pure %u\n", a, b);
  printf ("pointers %u fib %d\n", through_pointers (15), fib (15));
  printf ("found %d %d %d\n", until_found ("loop optimiser", 'o'), until_found ("loop", 'e'),
          until_found ("xyz a", 'a'));
  printf ("stdcall %d\n", stdcall_loop (25));
  char line[64];
  int n = 0;
  /* sprintf returns the length without the terminator, so each piece overwrites the previous one's
     end; n finishes at 12. */
  for (i = 0; i < 5; i++)
    n += sprintf (line + n, "%d,", square (i + 1));
  printf ("line %s %d\n", line, n);
  return 0;
}
