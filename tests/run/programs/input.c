/* Standard input and the ways out: lines read with fgets and getchar up to
   the end of the input, numbers parsed from them, atexit handlers run in
   reverse order, and exit called from a nested function with the status
   the test expects.  */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void first (void) { printf ("first handler\n"); }
static void second (void) { printf ("second handler\n"); }

static void leave (int status)
{
  printf ("leaving with %d\n", status);
  exit (status);
}

int main (void)
{
  char line[80];
  long sum = 0;
  int lines = 0, c, rest = 0;

  atexit (first);
  atexit (second);
  while (lines < 3 && fgets (line, sizeof line, stdin))
    {
      char *p = line, *end;
      line[strcspn (line, "\n")] = 0;
      printf ("line %d [%s]\n", ++lines, line);
      for (;;)
        {
          long v = strtol (p, &end, 10);
          if (end == p)
            break;
          sum += v;
          p = end;
        }
    }
  while ((c = getchar ()) != EOF)
    rest += c == '\n';
  printf ("sum %ld, %d more lines\n", sum, rest);
  leave ((int) (sum % 100));
  return 0;
}
