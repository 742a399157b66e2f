/* Calls with 0 to 6 arguments, arguments evaluated into every position,
   recursion, a stdcall callee (which pops its own arguments) called in a
   loop, an inline function (written out when it is not inlined), 16-byte
   structures returned through the hidden pointer (copied into the caller's
   slot, under cdecl, regparm and stdcall, passed on from another call), a
   5000-byte local array (the prologue probes the stack) and a variable-size
   array in a loop, whose stack pointer comes back after each iteration.  */
#include <stdio.h>

static int zero (void) { return 17; }
static int one (int a) { return a + 1; }
static int two (int a, int b) { return a * 10 + b; }
static int three (int a, int b, int c) { return (a * 10 + b) * 10 + c; }
static int four (int a, int b, int c, int d) { return three (a, b, c) * 10 + d; }
static int five (int a, int b, int c, int d, int e) { return four (a, b, c, d) * 10 + e; }
static int six (int a, int b, int c, int d, int e, int f)
{
  return five (a, b, c, d, e) * 10 + f;
}

static inline int scaled (int x) { return x * 7 + 1; }

static unsigned fact (unsigned n) { return n <= 1 ? 1 : n * fact (n - 1); }
static int gcd (int a, int b) { return b == 0 ? a : gcd (b, a % b); }
static int depth (int n) { return n == 0 ? 0 : 1 + depth (n - 1); }

static int __attribute__ ((stdcall)) weigh (int a, int b, int c) { return a - b * c; }

struct quad { int a, b, c, d; };

static struct quad make_quad (int x)
{
  struct quad q;
  q.a = x; q.b = x + 1; q.c = x * 2; q.d = -x;
  return q;
}

static struct quad passed_on (int x) { return make_quad (x + 1); }

static struct quad __attribute__ ((regparm (1))) make_quad_reg (int x)
{
  struct quad q = make_quad (x);
  q.d = 7;
  return q;
}

static struct quad __attribute__ ((stdcall)) make_quad_std (int x, int y)
{
  struct quad q = make_quad (x);
  q.c = y;
  return q;
}

static void print_quad (const char *what, struct quad q)
{
  printf (" %s %d %d %d %d", what, q.a, q.b, q.c, q.d);
}

static int big_frame (int n)
{
  int table[1250];
  int i, sum = 0;
  for (i = 0; i < 1250; i++)
    table[i] = i * n;
  for (i = 0; i < 1250; i += 125)
    sum += table[i];
  return sum + table[1249];
}

/* Records the address of a local of a callee: the stack pointer of the
   caller at the call.  */
static void note_stack (char **where)
{
  char here;
  *where = &here;
}

static int varying (int rounds)
{
  char *first = 0, *now;
  int i, j, moved = 0, sum = 0;
  for (i = 0; i < rounds; i++)
    {
      int n = 16 + i * 37 % 300;
      char buffer[n];
      for (j = 0; j < n; j++)
        buffer[j] = (char) j;
      sum += buffer[n - 1];
    }
  for (i = 0; i < rounds; i++)
    {
      int n = 100 + i;
      int vla[n];
      vla[0] = i;
      vla[n - 1] = i;
      note_stack (&now);
      sum += vla[0] - vla[n - 1];
    }
  for (i = 0; i < rounds; i++)
    {
      {
        int vla[i + 1];
        vla[i] = i;
        sum += vla[i] - i;
      }
      note_stack (&now);
      if (!first)
        first = now;
      else if (now != first)
        moved++;
    }
  printf ("varying %d %d\n", sum, moved);
  return moved;
}

int main (void)
{
  int i, k = 3, total = 0;
  struct quad q;

  printf ("calls %d %d %d %d %d %d %d\n", zero (), one (k), two (k, 4), three (1, 2, k),
          four (k, k + 1, k + 2, k + 3), five (1, 2, 3, 4, 5), six (9, 8, 7, 6, 5, 4));
  printf ("nested %d %d\n", two (one (zero ()), one (1)),
          six (one (0), one (1), one (2), one (3), one (4), one (5)));
  printf ("recursion %u %d %d\n", fact (12), gcd (1071, 462), depth (10000));
  printf ("inline %d %d\n", scaled (k), scaled (scaled (-1)));
  for (i = 0; i < 100000; i++)
    total += weigh (i, 2, 3);
  printf ("stdcall %d %d\n", weigh (100, 7, 9), total);
  printf ("quad");
  print_quad ("cdecl", make_quad (5));
  print_quad ("on", passed_on (5));
  print_quad ("regparm", make_quad_reg (-3));
  for (i = 0; i < 1000; i++)
    q = make_quad_std (i, k);
  print_quad ("stdcall", q);
  printf (" %d\n", make_quad (8).c);
  printf ("frame %d %d\n", big_frame (2), big_frame (-3));
  return varying (500);
}
