/* Frames of more than 4 KB, whose prologues probe the stack page by page,
   and alloca: big local arrays, deep recursion through big frames, large
   records by value, and allocations of many sizes that end with their
   function.  */
#include <stdio.h>
#include <string.h>

struct block { int words[2048]; };	/* 8 KB */

static int frame (int n)
{
  char buffer[5000];
  int i, sum = 0;
  memset (buffer, n, sizeof buffer);
  buffer[0] = 1;
  buffer[4999] = 2;
  for (i = 0; i < 5000; i += 100)
    sum += buffer[i];
  return sum + buffer[4999];
}

static long long huge (void)
{
  int v[262144];			/* 1 MB */
  int i;
  long long sum = 0;
  for (i = 0; i < 262144; i++)
    v[i] = i;
  for (i = 0; i < 262144; i += 1024)
    sum += v[i] + v[i + 1023];
  return sum;
}

static int deep (int n)
{
  volatile char pad[6000];
  int below;
  pad[0] = (char) n;
  pad[5999] = (char) (n + 1);
  below = n > 0 ? deep (n - 1) : 0;
  return below + (pad[0] == (char) n) + (pad[5999] == (char) (n + 1));
}

static int total (struct block b)
{
  int i, s = 0;
  for (i = 0; i < 2048; i++)
    s += b.words[i];
  return s;
}

static struct block fill (int k)
{
  struct block b;
  int i;
  for (i = 0; i < 2048; i++)
    b.words[i] = i % 7 + k;
  return b;
}

static unsigned grow (unsigned n)
{
  unsigned char *p = __builtin_alloca (n);
  unsigned i, s = 0;
  for (i = 0; i < n; i++)
    p[i] = (unsigned char) (i * 7);
  for (i = 0; i < n; i += 64)
    s += p[i];
  return s + ((unsigned) p % 4 == 0) * 1000000;
}

/* Allocations in a loop stay until the function returns.  */
static int stacked (int rounds)
{
  char *blocks[16];
  int i, distinct = 1;
  for (i = 0; i < rounds; i++)
    {
      blocks[i] = __builtin_alloca (3000 + i * 1000);
      memset (blocks[i], 'a' + i, 3000 + i * 1000);
    }
  for (i = 0; i < rounds; i++)
    distinct &= blocks[i][0] == 'a' + i && blocks[i][2999 + i * 1000] == 'a' + i;
  return distinct;
}

int main (void)
{
  struct block b = fill (3);
  unsigned sizes[] = { 1, 100, 4095, 4096, 4097, 10000, 65536, 300000 };
  int i;

  printf ("frame %d %d\n", frame (3), frame (0));
  printf ("huge %lld\n", huge ());
  printf ("deep %d\n", deep (200));
  printf ("by value %d %d\n", total (b), total (fill (-3)));
  printf ("alloca");
  for (i = 0; i < 8; i++)
    printf (" %u", grow (sizes[i]));
  printf ("\nstacked %d %d\n", stacked (16), stacked (1));
  return 0;
}
