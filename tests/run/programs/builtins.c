/* Built-in functions that reach into the machine: __builtin_setjmp and
   __builtin_longjmp, return and frame addresses, blocks on the stack from
   alloca of constant and variable sizes, __builtin_expect in values and in
   conditions, and prefetches, which change nothing.  The string and memory
   built-ins with constant arguments, computed at compile time or stored by
   pieces, and with variable ones.  */
#include <stdio.h>
#include <string.h>

/* clang has no __builtin_fputs.  */
#ifdef __clang__
#define FPUTS fputs
#else
#define FPUTS __builtin_fputs
#endif

void *alloca (unsigned int);

static void *buffer[5];
static int jumps;

static void leave (void)
{
  jumps++;
  __builtin_longjmp (buffer, 1);
}

static int fill (char *p, int n)
{
  int i, sum = 0;
  for (i = 0; i < n; i++)
    p[i] = (char) (i & 63);
  for (i = 0; i < n; i++)
    sum += p[i];
  return sum;
}

/* Two blocks of the stack at once, each usable to its end.  */
static int blocks (int n)
{
  char *small = __builtin_alloca (n);
  char *big = alloca (5000);
  int a = fill (small, n);
  int b = fill (big, 5000);
  if (big[4999] != (4999 & 63) || small[n - 1] != ((n - 1) & 63))
    return -1;
  return a + b;
}

static int caller_check (void)
{
  if (__builtin_return_address (0) == 0)
    return 0;
  if (__builtin_frame_address (0) == 0)
    return 0;
  return 1;
}

static int sign (int x)
{
  return x < 0 ? -1 : x > 0;
}

static void strings (const char *variable, int n)
{
  char d[32], e[32];
  int i, xs = 0;
  printf ("strlen: %u %u %u\n", (unsigned) __builtin_strlen ("hello"),
          (unsigned) __builtin_strlen ((const char *) "hello" + 2), (unsigned) __builtin_strlen (variable));
  __builtin_memset (d, '?', sizeof d);
  __builtin_memcpy (d, "ab", 3);
  printf ("memcpy: %s %d\n", d, d[3]);
  __builtin_memset (e, 'x', 16);
  for (i = 0; i < 32; i++)
    xs += e[i] == 'x';
  __builtin_memset (e + 16, 0, n);
  printf ("memset: %d %d %d\n", xs >= 16, e[16], e[16 + n - 1]);
  __builtin_memcpy (d, variable, n);
  d[n] = 0;
  printf ("copy: %s\n", d);
  printf ("strcmp: %d %d %d %d\n", sign (__builtin_strcmp ("ab", "ac")), sign (__builtin_strcmp (variable, "")),
          sign (__builtin_strcmp (variable, variable)), sign (__builtin_strncmp (variable, "varz", 3)));
  printf ("memcmp: %d %d\n", sign (__builtin_memcmp ("abc", "abd", 3)), sign (__builtin_memcmp (variable, "vb", n)));
  __builtin_strcpy (d, "copied");
  __builtin_strncpy (e, "pad", 8);
  printf ("strcpy: %s %s %d\n", d, e, e[7]);
  printf ("strchr: %s %s %d\n", __builtin_strchr ("hello", 'l'), __builtin_strrchr ("hello", 'l'),
          __builtin_strchr ("hello", 'z') == 0);
  printf ("strstr: %s %s\n", __builtin_strstr ("haystack", "st"), __builtin_strpbrk ("haystack", "kt"));
  printf ("strspn: %u %u\n", (unsigned) __builtin_strspn ("aabc", "ab"), (unsigned) __builtin_strcspn ("aabc", "c"));
  FPUTS ("x", stdout);
  FPUTS ("", stdout);
  FPUTS ("yz\n", stdout);
}

int main (void)
{
  volatile int rounds = 0;
  int r, i, likely = 0;

  r = __builtin_setjmp (buffer);
  printf ("setjmp gave %d\n", r);
  rounds++;
  if (r == 0)
    leave ();
  printf ("after %d jump(s), %d round(s)\n", jumps, rounds);

  printf ("blocks: %d %d\n", blocks (10), blocks (300));
  printf ("caller: %d\n", caller_check ());

  for (i = 0; i < 10; i++)
    {
      if (__builtin_expect (i < 9, 1))
        likely++;
      __builtin_prefetch (&buffer[i & 3], 0, 3);
    }
  printf ("expect: %ld %d\n", __builtin_expect (42L, 1), likely);
  strings ("variable", 4);
  return 0;
}
