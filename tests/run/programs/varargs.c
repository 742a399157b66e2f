/* Variable arguments: int, long long, double (and the promoted char and
   float), pointers and structures read with va_arg, many arguments, va_copy,
   lists handed on to vprintf and vsprintf, and printf's own conversions.  */
#include <stdio.h>
#include <stdarg.h>
#include <string.h>

struct pt { int x, y; };

static int sum_ints (int n, ...)
{
  va_list ap;
  int s = 0;
  va_start (ap, n);
  while (n--)
    s += va_arg (ap, int);
  va_end (ap);
  return s;
}

/* Adds up the arguments that FORMAT describes: i int, c char, l long long,
   d double, f float, s string (its length), p struct pt (x - y).  */
static double add_up (const char *format, ...)
{
  va_list ap;
  double total = 0;
  struct pt p;
  va_start (ap, format);
  for (; *format; format++)
    switch (*format)
      {
      case 'i': case 'c': total += va_arg (ap, int); break;
      case 'l': total += (double) va_arg (ap, long long); break;
      case 'd': case 'f': total += va_arg (ap, double); break;
      case 's': total += strlen (va_arg (ap, const char *)); break;
      case 'p': p = va_arg (ap, struct pt); total += p.x - p.y; break;
      }
  va_end (ap);
  return total;
}

static long long twice (int n, ...)
{
  va_list ap, again;
  long long first = 0, second = 0;
  int i;
  va_start (ap, n);
  va_copy (again, ap);
  for (i = 0; i < n; i++)
    first += va_arg (ap, long long);
  for (i = 0; i < n; i++)
    second += va_arg (again, long long);
  va_end (again);
  va_end (ap);
  return first + second * 1000;
}

static int format_into (char *buffer, const char *format, ...)
{
  va_list ap;
  int n;
  va_start (ap, format);
  n = vsprintf (buffer, format, ap);
  va_end (ap);
  return n;
}

static void say (const char *format, ...)
{
  va_list ap;
  va_start (ap, format);
  printf ("say: ");
  vprintf (format, ap);
  va_end (ap);
}

/* The named parameter is the last of several of different sizes.  */
static int after (char a, short b, double c, ...)
{
  va_list ap;
  int r;
  va_start (ap, c);
  r = a + b + (int) c + va_arg (ap, int);
  r += (int) va_arg (ap, double);
  va_end (ap);
  return r;
}

int main (void)
{
  char buffer[100];
  struct pt p = { 10, 3 };
  char c = 'A';
  float f = 0.25f;
  int n;

  printf ("sum %d %d %d\n", sum_ints (0), sum_ints (3, 1, 2, 3),
          sum_ints (20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                    17, 18, 19, 20));
  printf ("add_up %.15g\n", add_up ("iclldfsp", 1, c, 10000000000LL, -1LL, 0.5, f,
                                 "hello", p));
  printf ("twice %lld\n", twice (3, 1LL, 1LL << 40, -5LL));
  n = format_into (buffer, "%d|%5s|%-4d|%05.1f|%x", -42, "ab", 7, 3.14159, 255u);
  printf ("vsprintf %d [%s]\n", n, buffer);
  say ("%s %d %c %lld\n", "words", 99, 'z', -123456789012LL);
  printf ("after %d\n", after (1, 3, 2.75, 4, 5.5));
  printf ("printf %5d|%-5d|%+d|%o|%X|%#x|%c|%%|%.3s|%10.4f|%-8.2e|\n", 42, 42, 42,
          8, 0xbeef, 255, 'q', "truncated", -2.5, 1234.5);
  printf ("printf %p %lld %llu %I64d %u %ld %hd\n", (void *) 0x1234, -9000000000LL,
          18000000000000000000ULL, -1LL, 4000000000u, -5L, (short) -3);
  return 0;
}
