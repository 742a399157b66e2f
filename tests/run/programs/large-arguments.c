/* Records of many sizes passed and returned by value: the copies of the
   small ones go by pieces, the large ones through block moves or memcpy,
   and each callee sees the caller's bytes in its own copy.  */
#include <stdarg.h>
#include <stdio.h>

#define RECORD(name, bytes) struct name { unsigned char b[bytes]; };
RECORD (r6, 6)
RECORD (r1001, 1001)
RECORD (r64k, 65536)
RECORD (r256k, 262144)

static struct r6 s6;
static struct r1001 s1001;
static struct r64k s64k;
static struct r256k s256k;

#define FILL(var, seed)					\
  do {							\
    unsigned i_;					\
    for (i_ = 0; i_ < sizeof (var).b; i_++)		\
      (var).b[i_] = (unsigned char) (i_ * 7 + (seed));	\
  } while (0)

/* A sum that sees every byte and its place; the callee then spoils its
   own copy.  */
#define SUM(name)						\
  static unsigned long sum_##name (int tag, struct name r, int after)	\
  {								\
    unsigned long sum = (unsigned long) tag;			\
    unsigned i;							\
    for (i = 0; i < sizeof r.b; i++)				\
      sum = sum * 31 + r.b[i];					\
    for (i = 0; i < sizeof r.b; i++)				\
      r.b[i] = 0;						\
    return sum + (unsigned long) after;				\
  }								\
  static struct name make_##name (int seed)			\
  {								\
    struct name r;						\
    FILL (r, seed);						\
    return r;							\
  }
SUM (r6)
SUM (r1001)
SUM (r64k)
SUM (r256k)

static unsigned long check (const unsigned char *b, unsigned n, int seed)
{
  unsigned i, bad = 0;
  for (i = 0; i < n; i++)
    if (b[i] != (unsigned char) (i * 7 + seed))
      bad++;
  return bad;
}

/* The records also travel through a variable argument list.  */
static unsigned long variadic (int count, ...)
{
  va_list ap;
  unsigned long sum = 0;
  struct r1001 a;
  struct r64k b;
  va_start (ap, count);
  a = va_arg (ap, struct r1001);
  b = va_arg (ap, struct r64k);
  sum = check (a.b, sizeof a.b, 3) + check (b.b, sizeof b.b, 4);
  sum += (unsigned long) va_arg (ap, int);
  va_end (ap);
  return sum;
}

int main (void)
{
  FILL (s6, 1);
  FILL (s1001, 3);
  FILL (s64k, 4);
  FILL (s256k, 5);
  printf ("sum6 %lu\n", sum_r6 (1, s6, 2));
  printf ("sum1001 %lu\n", sum_r1001 (3, s1001, 4));
  printf ("sum64k %lu\n", sum_r64k (5, s64k, 6));
  printf ("sum256k %lu\n", sum_r256k (7, s256k, 8));
  printf ("kept %lu %lu %lu %lu\n", check (s6.b, sizeof s6.b, 1), check (s1001.b, sizeof s1001.b, 3),
	  check (s64k.b, sizeof s64k.b, 4), check (s256k.b, sizeof s256k.b, 5));
  s6 = make_r6 (7);
  s1001 = make_r1001 (8);
  s64k = make_r64k (9);
  s256k = make_r256k (10);
  printf ("made %lu %lu %lu %lu\n", check (s6.b, sizeof s6.b, 7), check (s1001.b, sizeof s1001.b, 8),
	  check (s64k.b, sizeof s64k.b, 9), check (s256k.b, sizeof s256k.b, 10));
  FILL (s1001, 3);
  FILL (s64k, 4);
  printf ("variadic %lu\n", variadic (2, s1001, s64k, 42));
  return 0;
}
