/* Loop counters of every kind: unsigned counters that wrap through zero,
   narrow counters that wrap at their width, signed counters near their
   limits (without overflow), steps other than one, counters that are
   compared after a multiplication, float and double counters, and a
   counter whose value after the loop is printed.  */
#include <stdio.h>

static unsigned mix (unsigned h, unsigned v) { return (h ^ v) * 16777619u; }

static unsigned unsigned_wrap (void)
{
  unsigned h = 2166136261u;
  unsigned u;
  int n = 0;
  for (u = 4294967290u; u != 6; u++)
    {
      h = mix (h, u);
      n++;
    }
  h = mix (h, (unsigned) n);
  for (u = 5; u <= 5; u--)  /* runs until it wraps below zero */
    h = mix (h, u);
  return mix (h, u);
}

static unsigned narrow_wrap (void)
{
  unsigned h = 1;
  unsigned char c = 250;
  int n;
  for (n = 0; n < 12; n++, c++)
    h = mix (h, c);
  unsigned short s;
  for (s = 65530, n = 0; s != 4; s += 2, n++)
    h = mix (h, s + (unsigned) n);
  signed char sc;
  for (sc = -120, n = 0; sc > -128 && n < 300; sc--, n++)
    h = mix (h, (unsigned) sc);
  return mix (h, (unsigned) n);
}

static unsigned signed_limits (void)
{
  unsigned h = 7;
  int i;
  for (i = 2147483640; i < 2147483647; i++)
    h = mix (h, (unsigned) i);
  h = mix (h, (unsigned) i);
  for (i = -2147483647 + 5; i > -2147483647 - 1 + 3; i -= 2)
    h = mix (h, (unsigned) i);
  return mix (h, (unsigned) i);
}

static unsigned steps (int n)
{
  unsigned h = 3;
  int i;
  for (i = 0; i < n; i += 5)
    h = mix (h, (unsigned) (i * 4 + 1));
  for (i = n; i > 0; i /= 2)
    h = mix (h, (unsigned) i);
  for (i = 1; i * i < n; i++)
    h = mix (h, (unsigned) (i * i * i));
  for (i = 0; i < n * 3; i += n > 10 ? 3 : 1)
    h = mix (h, (unsigned) i);
  long long big;
  for (big = 4294967290LL; big < 4294967300LL; big++)
    h = mix (h, (unsigned) (big >> 1) ^ (unsigned) big);
  return mix (h, (unsigned) i);
}

static unsigned float_counters (void)
{
  unsigned h = 11;
  float f;
  int n = 0;
  for (f = 0.0f; f < 2.0f; f += 0.125f)
    {
      h = mix (h, (unsigned) (f * 64.0f));
      n++;
    }
  double d;
  for (d = 10.0; d > -3.5; d -= 0.75)
    {
      h = mix (h, (unsigned) (int) (d * 100.0));
      n++;
    }
  float big = 16777210.0f;
  while (big < 16777216.0f)
    {
      big += 1.0f;
      n++;
    }
  return mix (h, (unsigned) n);
}

/* The counter is used after the loop, and the loop is left at several
   points.  */
static int after_use (int n, int stop)
{
  int i, k = 0;
  for (i = 0; i < n; i++)
    {
      k += 2;
      if (i == stop)
        break;
    }
  return i * 1000 + k;
}

int main (void)
{
  printf ("unsigned-wrap %u\n", unsigned_wrap ());
  printf ("narrow-wrap %u\n", narrow_wrap ());
  printf ("signed-limits %u\n", signed_limits ());
  printf ("steps %u %u %u\n", steps (0), steps (7), steps (100));
  printf ("float %u\n", float_counters ());
  printf ("after-use %d %d %d\n", after_use (10, 4), after_use (10, 20), after_use (0, 0));
  return 0;
}
