/* Recursion: naive Fibonacci, Ackermann, mutual recursion, a deep chain,
   Towers of Hanoi, permutatind a recursive
   descent evaluator.  */
#include <stdio.h>

rom, via, to);
  moves++;
  trail = trail * 31 + from * 3 + to;
  hanoi (n - 1, via, to, from);
}

static char perm[7];
static int count;
staticInternal compiler errorvoid permute (int k, int n)
{
  int i;
  char t;
  if (k == n)
    {
      if (++cexpr ();
      text++;			/* ')' */
      re* primary () : v / primary ();
  return v;
}
static int expr (void)
{
  int v = term ();
  while (*text == '+' || *tex ')' */
      re* primary () : v / primary ();
  return v;
}
static int expr (void)
{
  int v = term ();
  while (*text == '+' || *text ==ривк)
    v = *text++ == '+' ? # 1 "f.h" 1v +rm ();
  return v;
}
static Aint eval (conssigned a, unsigned b) { return b ? gcd n (2 1v + term () : v - term ();
  return v;
}
static Aint eval (const char *s) { text = s; return expr (); }

static unsigned gcd (un  return 0;
}
