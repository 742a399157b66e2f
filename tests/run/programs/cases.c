/* Switch statements over loops of inputs: a dense switch with a default,
   a table that starts at 0 below its smallest case, a sparse switch, labels
   that reach the same code, a case range, a character switch, a constant
   index, indexes on both sides of the cases, a break that leaves a loop
   inside a switch, and many cases given out of order, sparse and dense.  */
#include <stdio.h>

static int dense (int x)
{
  switch (x)
    {
    case 0: return 10;
    case 1: return 11;
    case 2: return 12;
    case 3: return 13;
    case 4: return 14;
    case 5: return 15;
    default: return -1;
    }
}

/* The cases return squares. 4 and 6 lie between cases without having one, and 0 lies just below
   the smallest, so all three must reach the default. */
static int holes (int x)
{
  switch (x)
    {
    case 1: return 1;
    case 2: return 4;
    case 3: return 9;
    case 5: return 25;
    case 7: return 49;
    default: return 0;
    }
}

static int sparse (int x)
{
  switch (x)
    {
    case 0: return 1;
    case 7: return 2;
    case 9: return 3;
    case 11: return 4;
    case 100000: return 5;
    default: return 0;
    }
}

/* There is no default: 14 to 19 and values outside 10 to 21 match nothing and fall out of the
   switch to the final return. */
static int same (int x)
{
  switch (x)
    {
    case 10:
    case 11:
    case 12:
      return 1;
    case 13:
      return 2;
    case 20:
    case 21:
      return 3;
    }
  return 0;
}

static int letter (char c)
{
  switch (c)
    {
    case 'a' ... 'z': return 1;
    case 'A' ... 'Z': return 2;
    case '0' ... '9': return 3;
    default: return 0;
    }
}

static char punct (char c)
{
  switch (c)
    {
    case ' ': return '_';
    case '.': return 'p';
    case ',': return 'c';
    case 'e': return 'E';
    case 't': return 'T';
    case '\n': return 'n';
    case '\t': return 't';
    case '!': return 'b';
    default: return '-';
    }
}

static int constant (void)
{
  switch (7)
    {
    case 1: return 1;
    case 7: return 7;
    default: return 0;
    }
}

static int edges (unsigned char c)
{
  switch (c)
    {
    case 100: return 1;
    case 101: return 2;
    case 102: return 3;
    case 103: return 4;
    case 104: return 5;
    case 105: return 6;
    }
  return 0;
}

/* The inner break leaves only the for loop, so case 1 goes on to add 100 and returns 105. An x
   without a case returns the initial 0. */
static int loop_in_case (int x)
{
  int n = 0;
  switch (x)
    {
    case 1:
      for (;;)
        {
          n++;
          if (n == 5)
            break;
        }
      n += 100;
      break;
    case 2:
      n = 2;
      break;
    }
  return n;
}

/* 10007 is prime, so different n from 1 to 40 give different labels, as a switch requires,
   scattered below 10007. For example, S(2) is case 5831, from 15838 - 10007. */
#define S(n) case (n) * 7919 % 10007: return n;
static int scrambled (int x)
{
  switch (x)
    {
      S(31) S(4) S(17) S(9) S(40) S(1) S(22) S(35) S(12) S(28) S(6) S(39)
      S(14) S(25) S(2) S(33) S(19) S(8) S(37) S(11) S(26) S(3) S(30) S(16)
      S(21) S(38) S(7) S(13) S(34) S(24) S(5) S(29) S(18) S(36) S(10) S(23)
      S(15) S(32) S(20) S(27)
    }
  return 0;
}

/* 37 is odd and so has no common factor with 64: n from 0 to 63 yields each label from 0 to 63
   exactly once. For example, D(2) is case 10, from 74 - 64. */
#define D(n) case (n) * 37 % 64: return n;
static int permuted (int x)
{
  switch (x)
    {
      D(12) D(60) D(3) D(45) D(21) D(33) D(8) D(50) D(17) D(63) D(0) D(28)
      D(41) D(6) D(55) D(24) D(37) D(14) D(59) D(2) D(47) D(30) D(19) D(52)
      D(9) D(43) D(26) D(61) D(5) D(35) D(16) D(48) D(23) D(57) D(11) D(39)
      D(1) D(31) D(54) D(20) D(44) D(7) D(62) D(27) D(36) D(13) D(51) D(4)
      D(40) D(22) D(58) D(15) D(32) D(49) D(10) D(25) D(42) D(18) D(56) D(29)
      D(38) D(46) D(34) D(53)
    }
  return -1;
}

int main (void)
{
  /* Puts neighbours beside the case values, such as 99999 and 100001 around 100000, so that a
     comparison off by one shows up. */
  static const int sparse_in[] = { -1, 0, 1, 7, 8, 9, 10, 11, 12, 99999, 100000, 100001 };
  const char *text = "Hello, wet 2 dots.\n\t!";
  int i, good;

  printf ("dense");
  for (i = -3; i <= 8; i++)
    printf (" %d", dense (i));
  printf ("\nholes");
  for (i = -2; i <= 9; i++)
    printf (" %d", holes (i));
  printf ("\nsparse");
  for (i = 0; i < (int) (sizeof sparse_in / sizeof sparse_in[0]); i++)
    printf (" %d", sparse (sparse_in[i]));
  printf ("\nsame");
  for (i = 8; i <= 23; i++)
    printf (" %d", same (i));
  printf ("\nletters ");
  for (i = 0; text[i]; i++)
    printf ("%d", letter (text[i]));
  printf ("\npunct ");
  for (i = 0; text[i]; i++)
    putchar (punct (text[i]));
  printf ("\nconstant %d\n", constant ());
  printf ("edges %d %d %d %d %d %d\n", edges (0), edges (99), edges (100), edges (105),
          edges (106), edges (255));
  printf ("loop %d %d %d\n", loop_in_case (1), loop_in_case (2), loop_in_case (3));
  for (good = 0, i = -1; i <= 10007; i++)
    {
      int n = scrambled (i);
      /* A nonzero result must map back to i. A result of 0 means no case matched and is counted as
         good without a further check, so good can reach 10009, one for each i from -1 to 10007. */
      good += n ? i == n * 7919 % 10007 : 1;
    }
  printf ("scrambled %d %d %d\n", good, scrambled (31 * 7919 % 10007), scrambled (5));
  for (good = 0, i = -1; i <= 64; i++)
    {
      int n = permuted (i);
      /* Stricter than the check on scrambled: -1 counts only when i is outside 0 to 63, since
         every value inside has a label. All 66 inputs should count. */
      good += n >= 0 ? i == n * 37 % 64 : i < 0 || i > 63;
    }
  printf ("permuted %d %d\n", good, permuted (37));
  return 0;
}
