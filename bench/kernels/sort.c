/* Sorting: a quicksort and an insertion sort of ints, checked by a
   weighted sum.  */
#include "kernel.h"

/* Each round refills data, sorts it and returns 0 if two neighbours are out of order; quicksort
   leaves ranges of up to 16 elements to insertion_sort. */
#define SIZE 20000
static int data[SIZE];

static void
insertion_sort (int *v, int n)
{
  int i, j;
  for (i = 1; i < n; i++)
    {
      int x = v[i];
      for (j = i - 1; j >= 0 && v[j] > x; j--)
        v[j + 1] = v[j];
      v[j + 1] = x;
    }
}

/* Recursing into the smaller part and looping on the larger keeps the stack depth logarithmic in
   n. */
static void
quicksort (int *v, int n)
{
  while (n > 16)
    {
      int pivot = v[n / 2], i = 0, j = n - 1;
      while (i <= j)
        {
          /* The pivot, and later the elements already swapped, stop both scans, so neither needs a
             bounds test. */
          while (v[i] < pivot)
            i++;
          while (v[j] > pivot)
            j--;
          if (i <= j)
            {
              int t = v[i];
              v[i] = v[j];
              v[j] = t;
              i++, j--;
            }
        }
      if (j + 1 < n - i)
        {
          quicksort (v, j + 1);
          v += i, n -= i;
        }
      else
        {
          quicksort (v + i, n - i);
          n = j + 1;
        }
    }
  insertion_sort (v, n);
}

static unsigned
kernel_run (int rounds)
{
  unsigned state = 3, sum = 0;
  int i, r;
  for (r = 0; r < rounds; r++)
    {
      for (i = 0; i < SIZE; i++)
        data[i] = (int) (kernel_random (&state) % 100000);
      quicksort (data, SIZE);
      for (i = 0; i < SIZE; i += 97)
        sum += (unsigned) data[i] * (unsigned) (i + 1);
      for (i = 1; i < SIZE; i++)
        if (data[i - 1] > data[i])
          return 0;
    }
  return sum;
}
