/* Recursion: naive Fibonacci, Ackermann, mutual recursion, a deep chain,
   Towers of Hanoi, permutations through a shared array, and a recursive
   descent evaluator.  */
#include <stdio.h>

static int fib (int n) { return n < 2 ? n : fib (n - 1) + fib (n - 2); }

static int ack (int m, int n)
{
  if (m == 0)
    return n + 1;
  if (n == 0)
    return ack (m - 1, 1);
  return ack (m - 1, ack (m, n - 1));
}

static int is_odd (unsigned n);
static int is_even (unsigned n) { return n == 0 ? 1 : is_odd (n - 1); }
static int is_odd (unsigned n) { return n == 0 ? 0 : is_even (n - 1); }

/* The addition waits for the inner call, so n = 20000 nests 20001 activations unless the compiler
   turns the recursion into a loop. */
static long long chain (int n) { return n == 0 ? 0 : n + chain (n - 1); }

static int moves;
static unsigned trail;
static void hanoi (int n, int from, int to, int via)
{
  if (n == 0)
    return;
  hanoi (n - 1, from, via, to);
  moves++;
  trail = trail * 31 + from * 3 + to;
  hanoi (n - 1, via, to, from);
}

static char perm[7];
static int count;
static char fifth[7];
static void permute (int k, int n)
{
  int i;
  char t;
  if (k == n)
    {
      /* Copying n + 1 characters takes the terminating zero in perm[6] along, so fifth prints as a
         string; starting from abcdef it is abcfed. */
      if (++count == 5)
        for (i = 0; i <= n; i++)
          fifth[i] = perm[i];
      return;
    }
  for (i = k; i < n; i++)
    {
      t = perm[k]; perm[k] = perm[i]; perm[i] = t;
      permute (k + 1, n);
      /* Undo the swap, so that the next i starts from the same order; after all 720 leaves perm
         reads abcdef again. */
      t = perm[k]; perm[k] = perm[i]; perm[i] = t;
    }
}

/* Cursor shared by the evaluator's functions; each leaves it on the first character it did not
   consume. */
static const char *text;
static int expr (void);
static int primary (void)
{
  int v = 0;
  if (*text == '(')
    {
      text++;
      v = expr ();
      text++;			/* ')' */
      return v;
    }
  /* The sign binds tighter than a product: -(8-20)*3 becomes 12*3 = 36. */
  if (*text == '-')
    {
      text++;
      return -primary ();
    }
  while (*text >= '0' && *text <= '9')
    v = v * 10 + *text++ - '0';
  return v;
}
static int term (void)
{
  int v = primary ();
  /* The operator is consumed before ?: picks a branch, so primary starts at the operand. */
  while (*text == '*' || *text == '/')
    v = *text++ == '*' ? v * primary () : v / primary ();
  return v;
}
static int expr (void)
{
  int v = term ();
  /* Folding into v keeps equal operators left-associative: 7+1-2-3 is ((7+1)-2)-3 = 3. */
  while (*text == '+' || *text == '-')
    v = *text++ == '+' ? v + term () : v - term ();
  return v;
}
static int eval (const char *s) { text = s; return expr (); }

/* The remainders for 1071 and 462 run 147, 21, 0, giving 21. */
static unsigned gcd (unsigned a, unsigned b) { return b ? gcd (b, a % b) : a; }

int main (void)
{
  printf ("fib %d %d\n", fib (1), fib (25));
  printf ("ack %d %d\n", ack (2, 3), ack (3, 3));
  printf ("parity %d %d\n", is_even (1000), is_odd (1001) + is_even (7));
  printf ("chain %lld\n", chain (20000));
  hanoi (10, 1, 3, 2);
  printf ("hanoi %d %u\n", moves, trail);
  perm[0] = 'a'; perm[1] = 'b'; perm[2] = 'c'; perm[3] = 'd'; perm[4] = 'e';
  perm[5] = 'f'; perm[6] = 0;
  permute (0, 6);
  printf ("permutations %d %s %s\n", count, fifth, perm);
  printf ("eval %d %d %d\n", eval ("2*(3+4)-10/(1+1)"), eval ("-(8-20)*3"),
          eval ("((((7))))+1-2-3"));
  printf ("gcd %u %u\n", gcd (1071, 462), gcd (4000000000u, 3000000000u));
  return 0;
}
