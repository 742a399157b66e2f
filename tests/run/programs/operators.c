/* Operators that give values: the six comparisons, signed and unsigned,
   over the edge values; && || ! as values and in conditions; ?: nested and
   as an lvalue's choice; pre- and post-increments and decrements through
   pointers of every width; and the sign and zero extension of char and
   short values through assignments, arguments, returns and arithmetic.  */
#include <limits.h>
#include <stdio.h>

/* Volatile makes each operand a run-time load, so the comparisons cannot be folded to constants. */
static volatile int edges[] = { INT_MIN, -7, 0, 7, INT_MAX };
#define EDGES ((int) (sizeof edges / sizeof edges[0]))

static void compare (int a, int b)
{
  /* The conversion reverses some orders: -7 becomes 4294967289, so -7 < 0 holds for a and b but
     not for ua and ub. */
  unsigned ua = a, ub = b;
  printf ("%d %d: %d%d%d%d%d%d %d%d%d%d%d%d %d%d%d%d\n", a, b, a < b, a <= b,
          a > b, a >= b, a == b, a != b, ua < ub, ua <= ub, ua > ub, ua >= ub,
          ua == ub, ua != ub, a && b, a || b, !a, !!b);
}

static int branches (int a, int b)
{
  /* Each condition owns one bit, so the sum shows which branches ran: (INT_MIN, 0) gives 2 + 8 =
     10 and (-7, 7) gives 1 + 2 + 8 = 11. */
  int k = 0;
  if (a && b) k += 1;
  if (a || b) k += 2;
  if (!a) k += 4;
  if (a < b && !(b < a)) k += 8;
  if (a == b || a > b) k += 16;
  return k;
}

static int choose (int a, int b, int c)
{
  /* Picks the median of the three: for 7, -7, 0 the second half is taken, a < c fails, b < c
     holds, and c = 0 results. */
  return a < b ? (b < c ? b : a < c ? c : a) : (a < c ? a : b < c ? c : b);
}

static void increments (void)
{
  int v[4];
  char c[4];
  short s[3];
  int *p = v;
  char *q = c;
  short *r = s;
  int **pp = &p;
  int a, b, d, e;

  v[0] = 10; v[1] = 20; v[2] = 30; v[3] = 40;
  c[0] = 'a'; c[1] = 'b'; c[2] = 'c'; c[3] = 'd';
  s[0] = -1; s[1] = 0; s[2] = 1;
  a = *p++;
  b = (*p)++;
  /* The element was 20, became 21 after b took the old value, and is 22 here; p itself has not
     moved. */
  d = ++*p;
  e = *++p;
  printf ("int %d %d %d %d %d %d %d %d %d\n", a, b, d, e, v[0], v[1], v[2], v[3],
          (int) (p - v));
  a = --*p;
  b = *p--;
  d = (**pp)--;
  /* pp points at p, so this steps p back to v before loading, and e is 10 with a printed offset of
     0. */
  e = *--*pp;
  printf ("int %d %d %d %d %d %d %d %d %d\n", a, b, d, e, v[0], v[1], v[2], v[3],
          (int) (p - v));
  a = *q++;
  b = ++*q;
  d = (*q)--;
  printf ("char %c %c %c %s\n", a, b, d, q[-1] == 'a' && *q == 'b' ? "ok" : "bad");
  a = (*r)++;
  /* Moves r first and then loads, so b is s[1] = 0, while the next line changes the element and
     leaves r in place. */
  b = *++r;
  d = ++*r;
  r += 1;
  e = (*r)--;
  printf ("short %d %d %d %d %d %d %d\n", a, b, d, e, s[0], s[1], s[2]);
}

static int widen_char (signed char c) { return c; }
static unsigned widen_uchar (unsigned char c) { return c; }
static signed char narrow (int x) { return (signed char) x; }
static unsigned short narrow_short (unsigned x) { return (unsigned short) x; }

static void extensions (void)
{
  static volatile signed char sc[] = { -128, -1, 0, 127 };
  static volatile unsigned char uc[] = { 0, 127, 128, 255 };
  static volatile short ss[] = { -32768, -1, 0, 32767 };
  static volatile unsigned short us[] = { 0, 32767, 32768, 65535 };
  int i;

  for (i = 0; i < 4; i++)
    {
      int a = sc[i], b = uc[i], c = ss[i], d = us[i];
      /* Sign extension comes before the conversion to unsigned: -128 becomes 4294967168, not 128. */
      unsigned ua = sc[i], uss = ss[i];
      printf ("extend %d %d %d %d %u %u %d %u %d %u %d %d\n", a, b, c, d, ua, uss,
              widen_char (sc[i]), widen_uchar (uc[i]), narrow (us[i]),
              narrow_short (ss[i]), sc[i] + uc[i], ss[i] * 2 + us[i]);
    }
  /* Both operands are promoted to int first, so -128 < 255 holds; the third test holds only where
     plain char is signed. */
  printf ("compare %d %d %d %d\n", sc[0] < uc[3], ss[1] < us[1], (char) 200 == -56,
          (unsigned char) -1 == 255);
}

int main (void)
{
  int i, j;

  for (i = 0; i < EDGES; i++)
    for (j = 0; j < EDGES; j++)
      compare (edges[i], edges[j]);
  /* The partner lies two places on, modulo five, so no pair is equal and bit 16 can come only from
     a > b. */
  for (i = 0; i < EDGES; i++)
    printf ("%s%d", i ? " " : "branches ", branches (edges[i], edges[(i + 2) % EDGES]));
  printf ("\nchoose");
  for (i = 0; i < 3; i++)
    for (j = 0; j < 3; j++)
      printf (" %d", choose (edges[i], edges[j + 1], edges[(i + j) % EDGES]));
  printf ("\n");
  increments ();
  extensions ();
  return 0;
}
