/* Loops left from inside blocks that loop discovery may move out of the
   body: breaks under rarely true conditions, returns from inner loops,
   gotos out of two loops at once, exits into an enclosing loop, exits
   next to switch tables, and if/else arms around the loops whose jumps
   leave barriers where the moved blocks can go.  */
#include <stdio.h>

/* Runs on through the whole program without a reset, so each printed value depends on the calls
   before it and on their order. */
static int hits;
static unsigned mix (unsigned h, unsigned v) { return h * 2654435761u + v; }

static unsigned break_inner (int n, int stop)
{
  unsigned h = 0;
  int i, j;
  if (n & 1)
    h = 5;
  else
    h = 9;
  for (i = 0; i < n; i++)
    {
      if (i & 2)
        h ^= 3;
      else
        h += 7;
      for (j = 0; j < n; j++)
        {
          if (i * j == stop)
            {
              hits++;
              h = mix (h, 1000u + (unsigned) j);
              break;
            }
          h = mix (h, (unsigned) (i + j));
        }
      /* j tells the two exits apart: it is below n after the break and equal to n after a full
         pass. */
      h = mix (h, (unsigned) j);
    }
  return h;
}

static int return_inner (const int *a, int n, int want)
{
  int i, j, s = 0;
  if (want < 0)
    s = -1;
  else
    s = 1;
  for (i = 0; i < n; i++)
    for (j = i; j < n; j++)
      {
        if (a[i] + a[j] == want)
          {
            hits += 2;
            return i * 100 + j + s;
          }
        s += a[j] & 3;
      }
  return -s;
}

/* Needs n of at least 1, because j and k get their values only inside the loops and are read at
   done. With n = 5 and stop = 7 the jump comes at i = 0, j = 3, k = 4; with n = 3 and stop = 50
   all three end at 3. */
static unsigned goto_out (int n, int stop)
{
  unsigned h = 1;
  int i, j, k;
  for (i = 0; i < n; i++)
    {
      for (j = 0; j < n; j++)
        {
          for (k = 0; k < n; k++)
            {
              if (i + j + k == stop)
                {
                  h = mix (h, 77u);
                  goto done;
                }
              h = mix (h, (unsigned) (i * 9 + j * 3 + k));
            }
          if (j == stop)
            {
              h = mix (h, 55u);
              goto next_i;
            }
        }
    next_i:
      h = mix (h, (unsigned) i);
    }
done:
  return mix (h, (unsigned) (i * 10000 + j * 100 + k));
}

static unsigned with_switch (int n)
{
  unsigned h = 0;
  int i;
  for (i = 0; i < n; i++)
    {
      switch (i % 7)
        {
        case 0: h += 1; break;
        case 1: h ^= 0x55; break;
        case 2: h = mix (h, 2); break;
        case 3: h -= 9; break;
        case 4:
          /* Among the values with remainder 4, 46 is the first above 40, so a run to 30 cannot
             return here. This return skips the final mix, while the breaks in the switch leave
             only the switch. */
          if (i > 40)
            {
              hits++;
              return h;
            }
          h += 4;
          break;
        case 5: h = h * 3; break;
        default: h = ~h; break;
        }
      if (h == 12345u)
        {
          hits += 10;
          break;
        }
    }
  return mix (h, (unsigned) i);
}

static int while_exit (int n)
{
  int x = n, steps = 0;
  if (x > 100)
    x -= 3;
  else
    x += 5;
  while (x != 1)
    {
      /* Bounds starting values that never reach 1: n = -5 makes x 0, which halves to itself until
         steps is 501, and the negated count gives -501000. An n of -4 starts at 1 and returns 1
         with no pass. */
      if (steps > 500)
        {
          hits += 3;
          steps = -steps;
          break;
        }
      x = (x & 1) ? 3 * x + 1 : x / 2;
      steps++;
    }
  return steps * 1000 + x;
}

int main (void)
{
  static const int a[8] = { 4, 9, -2, 7, 13, 0, 5, 8 };
  unsigned r1 = break_inner (9, 12);
  unsigned r2 = break_inner (6, 1000);
  printf ("break-inner %u %u %d\n", r1, r2, hits);
  /* Separate statements fix the order of the calls and let printf read hits after all of them. */
  int q1 = return_inner (a, 8, 15);
  int q2 = return_inner (a, 8, 100);
  int q3 = return_inner (a, 8, -4);
  printf ("return-inner %d %d %d %d\n", q1, q2, q3, hits);
  r1 = goto_out (5, 7);
  r2 = goto_out (4, 2);
  unsigned r3 = goto_out (3, 50);
  printf ("goto-out %u %u %u\n", r1, r2, r3);
  r1 = with_switch (30);
  r2 = with_switch (60);
  printf ("switch %u %u %d\n", r1, r2, hits);
  int w1 = while_exit (27);
  int w2 = while_exit (1000);
  int w3 = while_exit (-4);
  printf ("while-exit %d %d %d %d\n", w1, w2, w3, hits);
  return 0;
}
