/* String scanning: lengths, character classes, words and a naive search,
   over a text made of generated words.  */
#include "kernel.h"

/* Builds the text once; each round then overwrites one character with an e and combines the counts
   into the checksum. */
#define SIZE 30000
static char text[SIZE + 1];

static int
length (const char *s)
{
  const char *p = s;
  while (*p)
    p++;
  return (int) (p - s);
}

/* Counts overlapping matches too. The null at the end of s is a mismatch, so the inner loop does
   not run past the text. */
static int
occurrences (const char *s, const char *word)
{
  int count = 0;
  for (; *s; s++)
    {
      const char *p = s, *q = word;
      while (*q && *p == *q)
        p++, q++;
      count += !*q;
    }
  return count;
}

static unsigned
kernel_run (int rounds)
{
  unsigned state = 7, sum = 0;
  int i, r;
  for (i = 0; i < SIZE; i++)
    {
      unsigned v = kernel_random (&state) % 32;
      /* Values 7 to 25 give h to z, and 26 to 31 wrap round to a to f. */
      text[i] = v < 5 ? ' ' : v < 7 ? ',' : (char) ('a' + v % 26);
    }
  text[SIZE] = 0;
  for (r = 0; r < rounds; r++)
    {
      int words = 0, vowels = 0, in_word = 0;
      const char *p;
      text[r % SIZE] = 'e';
      for (p = text; *p; p++)
        {
          char c = *p;
          if (c >= 'a' && c <= 'z')
            {
              words += !in_word;
              in_word = 1;
              vowels += c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
            }
          else
            in_word = 0;
        }
      sum = sum * 33 + (unsigned) (words + vowels + length (text) + occurrences (text, "ea")
                                   + occurrences (text, "the"));
    }
  return sum;
}
