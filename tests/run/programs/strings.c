/* String functions of the C library and string handling of our own:
   copying, concatenation, comparison signs, searching, overlapping moves,
   tokens, number conversions, formatting into buffers and character
   classes.  */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ctype.h>

/* The C library promises only the sign of a comparison result, not its size, so results are
   reduced to -1, 0 or 1 before printing. */
static int sign (int x) { return (x > 0) - (x < 0); }

/* Our own versions, compiled by the compiler under test.  */
static unsigned my_strlen (const char *s)
{
  const char *p = s;
  while (*p)
    p++;
  return p - s;
}

static void my_reverse (char *s)
{
  char *e = s + my_strlen (s);
  /* e starts on the terminator, so it is decremented before use and the terminator stays in place.
     The pointers stop when they meet, leaving the middle character of an odd length alone. */
  while (s < --e)
    {
      char t = *s;
      *s++ = *e;
      *e = t;
    }
}

/* Unlike atoi, this skips no leading blanks. It accepts one sign and stops at the first character
   that is not a digit; with no digits the result is 0. */
static int my_atoi (const char *s)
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
  char buf[64], other[64], *p, *end;
  char words[] = "  alpha,beta;;gamma , delta";
  static const char bytes[] = { 'a', 0, (char) 0x80, 'z' };
  unsigned char high[4] = { 1, 2, 0xf0, 4 };
  int n;

  strcpy (buf, "Hello");
  strcat (buf, ", ");
  /* The count limits the characters taken from the source, and a terminator is added after them,
     giving "Hello, world". */
  strncat (buf, "world!!!", 5);
  printf ("build [%s] %u %u\n", buf, strlen (buf), my_strlen (buf));
  /* A source shorter than the count is padded with zeros, so other[3] and other[5] are both 0. */
  strncpy (other, "abc", 6);
  printf ("strncpy %d %d %d\n", other[2], other[3], other[5]);

  printf ("compare %d %d %d %d %d %d\n", sign (strcmp ("abc", "abd")),
          sign (strcmp ("abc", "abc")), sign (strcmp ("b", "abc")),
          sign (strncmp ("abcdef", "abcxyz", 3)), sign (strcmp ("a", "ab")),
          sign (memcmp (high, "\001\002\001", 3)));
  /* memcmp goes on past the zero byte and compares bytes as unsigned, so 0x80 ranks above 0x7f
     even where plain char is signed. */
  printf ("memcmp %d %d\n", sign (memcmp (bytes, "a\0\x7f", 3)), memcmp (bytes, bytes, 4));

  p = strchr (buf, 'o');
  printf ("search %d %d %d %d %d\n", (int) (p - buf), (int) (strrchr (buf, 'o') - buf),
          strchr (buf, 'q') == 0, (int) (strstr (buf, "wor") - buf),
          (int) (strchr (buf, 0) - buf));
  printf ("spans %u %u %d\n", strspn ("aabbcd", "ab"), strcspn ("hello, world", ",;"),
          (int) (strpbrk ("hello, world", "wr") - "hello, world"));
  /* memchr converts its argument to unsigned char: -128 becomes 0x80, which is found at index 2. */
  p = memchr (bytes, 0x80 - 256, 4);
  printf ("memchr %d\n", p ? (int) (p - bytes) : -1);

  strcpy (buf, "0123456789");
  /* Source and destination overlap, which memcpy does not allow. This move goes up and gives
     0101234589; the next goes down and gives 1234589589. */
  memmove (buf + 2, buf, 6);
  printf ("memmove [%s]", buf);
  memmove (buf, buf + 3, 7);
  printf (" [%s]\n", buf);
  memset (buf, '#', 5);
  /* memset writes no terminator, and the six bytes copied next include this one. */
  buf[5] = 0;
  memcpy (other, buf, 6);
  printf ("memset [%s] [%s]\n", buf, other);

  printf ("tokens");
  /* strtok writes zeros into words, which is why it is an array and not a pointer to a literal.
     Runs of separators count as one, so ";;" yields no empty token. */
  for (p = strtok (words, " ,;"); p; p = strtok (0, " ,;"))
    printf (" <%s>", p);
  printf ("\n");

  n = sprintf (buf, "%s-%d-%c-%05.2f", "id", -17, 'k', 2.5);
  printf ("sprintf %d [%s]\n", n, buf);
  printf ("numbers %d %ld %lu %ld %g %lld %d\n", atoi ("  -123xyz"), strtol ("0x1F", &end, 16),
          strtoul ("777", 0, 8), strtol ("-2147483648", 0, 10), strtod ("1.5e3", 0),
          _strtoi64 ("-9876543210123", 0, 10), my_atoi ("+4096"));
  printf ("strtol end [%s]\n", end);

  strcpy (buf, "Mixed Case 123");
  /* The casts matter because the character functions accept only unsigned char values and EOF. */
  for (p = buf; *p; p++)
    *p = isalpha ((unsigned char) *p) ? (char) toupper ((unsigned char) *p) : *p;
  my_reverse (buf);
  printf ("upper reversed [%s]\n", buf);
  /* These functions may return any nonzero value for true, so each is compared with 0 to print a
     plain 1. */
  printf ("classes %d%d%d%d%d%d\n", isdigit ('7') != 0, isspace ('\t') != 0,
          isupper ('a') != 0, isxdigit ('F') != 0, ispunct ('!') != 0,
          tolower ('Q') == 'q');
  /* The copy is on the heap and belongs to main, which frees it after printing. */
  p = _strdup ("copied");
  printf ("strdup [%s] %d\n", p, p != 0);
  free (p);
  return 0;
}
