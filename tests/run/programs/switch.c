/* Switch statements: dense cases (a jump table), a dense range far from
   zero, sparse cases (a comparison tree), negative and extreme cases,
   fall-through, characters, unsigned and long long operands, nesting,
   continue inside a switch, Duff's device, and a switch with only a
   default.  */
#include <stdio.h>
#include <limits.h>

/* The values 10 and 14 are holes inside the range and must reach the default, as must values just
   below 0 and above 15. */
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
    case 6: return 16;
    case 7: return 17;
    case 8: return 18;
    case 9: return 19;
    case 11: return 21;
    case 12: return 22;
    case 13: return 23;
    case 15: return 25;
    default: return -1;
    }
}

/* Without a default, an unmatched value leaves the switch and returns 0. That covers the hole at
   1006 as well as values outside 1000 to 1010. */
static int offset (int x)
{
  switch (x)
    {
    case 1000: case 1001: return 1;
    case 1002: return 2;
    case 1003: case 1004: case 1005: return 3;
    case 1007: return 7;
    case 1008: return 8;
    case 1009: return 9;
    case 1010: return 10;
    }
  return 0;
}

/* The cases span the whole range of int, so the difference between two of them can overflow.
   Ordering them takes signed comparisons, not subtraction. */
static int sparse (int x)
{
  switch (x)
    {
    case INT_MIN: return 1;
    case -100000: return 2;
    case -5: return 3;
    case 1: return 4;
    case 10: return 5;
    case 100: return 6;
    case 1000: return 7;
    case 65536: return 8;
    case 1000000: return 9;
    case INT_MAX: return 10;
    default: return 0;
    }
}

static int through (int x)
{
  int r = 0;
  switch (x)
    {
    /* Control runs on into the cases below until the break: 4 gives 1110, 3 gives 110 and 2 gives
       10. Entering at 1 runs into the default and gives 6. */
    case 4: r += 1000;
    case 3: r += 100;
    case 2: r += 10;
      break;
    case 1: r += 1;
    default: r += 5;
    }
  return r;
}

static char kind (char c)
{
  switch (c)
    {
    case 'a': case 'e': case 'i': case 'o': case 'u': return 'v';
    case ' ': case '\t': case '\n': return 's';
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9': return 'd';
    /* The constant and c are both plain char, so they match whether char is signed (both -1) or
       unsigned (both 255). */
    case '\xff': return 'x';
    /* Vowels have returned above, so a lowercase letter reaching this point is a consonant. The
       range test relies on the letters being contiguous, as in ASCII. */
    default: return c >= 'a' && c <= 'z' ? 'c' : '?';
    }
}

/* The cases lie on both sides of the sign bit. Ordered as signed numbers, 0x80000000 would fall
   below 0, so the comparisons must be unsigned. */
static int big (unsigned u)
{
  switch (u)
    {
    case 0: return 1;
    case 0x7fffffffu: return 2;
    case 0x80000000u: return 3;
    case 0xfffffffeu: return 4;
    case 0xffffffffu: return 5;
    }
  return 0;
}

/* Several cases agree in their low 32 bits: 0, both multiples of 4294967296 and LLONG_MIN have 0
   there, and 4294967297 shares 1 with the case 1. Both halves must be compared. */
static int wide (long long v)
{
  switch (v)
    {
    case 0: return 1;
    case 4294967296LL: return 2;
    case -4294967296LL: return 3;
    case 4294967297LL: return 4;
    case LLONG_MIN: return 5;
    case 1: return 6;
    }
  return 0;
}

static int nested (int a, int b)
{
  switch (a)
    {
    case 0:
      switch (b)
        {
        case 0: return 0;
        case 1: return 1;
        }
      /* Reached when the inner switch matches nothing; returning here keeps a == 0 from running
         into the next outer case. */
      return 2;
    case 1:
      switch (b)
        {
        case 0: return 10;
        default: return 11;
        }
    }
  return 99;
}

/* Copies N bytes (N > 0), eight at a time, entering the loop in the
   middle.  */
static void duff (char *to, const char *from, int n)
{
  /* Rounds up, so the partial first pass counts as a round. For n = 9, rounds is 2: the switch
     enters at case 1 and copies one byte, then the loop goes round once more for eight. An n of 0
     would enter at case 0 and copy eight bytes, hence the precondition. */
  int rounds = (n + 7) / 8;
  switch (n % 8)
    {
    case 0: do { *to++ = *from++;
    case 7:      *to++ = *from++;
    case 6:      *to++ = *from++;
    case 5:      *to++ = *from++;
    case 4:      *to++ = *from++;
    case 3:      *to++ = *from++;
    case 2:      *to++ = *from++;
    case 1:      *to++ = *from++;
               } while (--rounds > 0);
    }
}

static int only_default (int x)
{
  switch (x)
    {
    default:
      x *= 2;
    }
  /* The body is an empty statement with no labels, so control passes over it and x stays doubled. */
  switch (x)
    ;
  return x;
}

int main (void)
{
  static const int sparse_in[] = { INT_MIN, -100000, -5, 0, 1, 10, 11, 100, 1000,
                                   65536, 65537, 1000000, INT_MAX };
  static const long long wide_in[] = { 0, 1, 4294967296LL, -4294967296LL,
                                       4294967297LL, LLONG_MIN, 2 };
  const char *text = "a quick 7\tbrown\xff";
  char copy[20];
  int i, odd;

  printf ("dense");
  for (i = -2; i <= 17; i++)
    printf (" %d", dense (i));
  printf ("\noffset");
  for (i = 998; i <= 1012; i++)
    printf (" %d", offset (i));
  printf ("\nsparse");
  for (i = 0; i < (int) (sizeof sparse_in / sizeof sparse_in[0]); i++)
    printf (" %d", sparse (sparse_in[i]));
  printf ("\nthrough %d %d %d %d %d %d\n", through (4), through (3), through (2),
          through (1), through (0), through (9));
  printf ("kinds ");
  for (i = 0; text[i]; i++)
    putchar (kind (text[i]));
  printf ("\nbig %d %d %d %d %d %d\n", big (0), big (0x7fffffff), big (0x80000000u),
          big (0xfffffffeu), big (0xffffffffu), big (12));
  printf ("wide");
  for (i = 0; i < (int) (sizeof wide_in / sizeof wide_in[0]); i++)
    printf (" %d", wide (wide_in[i]));
  printf ("\nnested %d %d %d %d %d %d\n", nested (0, 0), nested (0, 1), nested (0, 5),
          nested (1, 0), nested (1, 7), nested (2, 0));

  for (odd = 0, i = 0; i < 10; i++)
    {
      switch (i % 3)
        {
        case 0:
          /* Continues the for loop, not the switch, so multiples of 3 skip the addition of 100
             below. The breaks do reach it: three values add 110 and three add 101, giving 633. */
          continue;
        case 1:
          odd += 10;
          break;
        default:
          odd++;
        }
      odd += 100;
    }
  printf ("continue %d\n", odd);

  for (i = 1; i <= 17; i++)
    {
      int j;
      /* The dots show exactly how far duff wrote, since any byte too many or too few changes the
         printed line. */
      for (j = 0; j < 20; j++)
        copy[j] = '.';
      duff (copy, "abcdefghijklmnopq", i);
      copy[19] = 0;
      /* Prints the lengths on either side of a multiple of eight, where the entry point and the
         number of rounds change. */
      if (i == 1 || i == 8 || i == 9 || i == 16 || i == 17)
        printf ("duff %2d %s\n", i, copy);
    }
  printf ("default %d\n", only_default (21));
  return 0;
}
