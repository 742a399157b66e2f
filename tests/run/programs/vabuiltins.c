/* Variable arguments through the built-ins themselves: a list of int and
   double arguments described by a format, read with __builtin_va_arg,
   copied with __builtin_va_copy and read again, with 1 to 8 arguments.  */
#include <stdio.h>

/* The sum of the arguments, each an int ('i') or a double ('d'), twice:
   once through the list and once through its copy.  */
static double sum (const char *format, ...)
{
  __builtin_va_list ap, copy;
  const char *f;
  double total = 0;
  __builtin_stdarg_start (ap, format);
  __builtin_va_copy (copy, ap);
  for (f = format; *f; f++)
    total += *f == 'i' ? __builtin_va_arg (ap, int) : __builtin_va_arg (ap, double);
  for (f = format; *f; f++)
    total += *f == 'i' ? __builtin_va_arg (copy, int) : __builtin_va_arg (copy, double);
  __builtin_va_end (copy);
  __builtin_va_end (ap);
  return total;
}

int main (void)
{
  printf ("%.3f\n", sum ("i", 1));
  printf ("%.3f\n", sum ("d", 0.25));
  printf ("%.3f\n", sum ("id", 2, 1.5));
  printf ("%.3f\n", sum ("did", 0.5, 3, 0.125));
  printf ("%.3f\n", sum ("iiii", 1, 2, 3, 4));
  printf ("%.3f\n", sum ("ddidd", 1.0, 2.0, 3, 4.0, 5.5));
  printf ("%.3f\n", sum ("iidddi", 1, 2, 0.5, 0.25, 0.125, 6));
  printf ("%.3f\n", sum ("dididid", 1.0, 2, 3.0, 4, 5.0, 6, 7.0));
  printf ("%.3f\n", sum ("iiiiiiii", 1, 2, 3, 4, 5, 6, 7, 8));
  return 0;
}
