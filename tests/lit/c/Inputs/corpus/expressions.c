/* Expressions of C89: every operator, the usual conversions, constants of
   every form, pointers and function designators.  */
#include <stdio.h>
#include <string.h>
#include <stdlib.h>

struct pair {
  int first;
  long second;
};

static int square(int x) { return x * x; }
static double half(double x) { return x / 2; }

int arithmetic(int a, int b, unsigned u, long l, double d, float f)
{
  int r = a + b - a * b;
  /* The conditional replaces a zero divisor by 1; with b = 0 the line adds a / 1 + a % 1, which is
     a. */
  r += a / (b ? b : 1) + a % (b ? b : 1);
  r -= -a + +b;
  r *= 2;
  r /= 3;
  r %= 7;
  r <<= 2;
  r >>= 1;
  r &= 0xff;
  r |= 0x100;
  r ^= 0x0f0;
  /* The left part is 1 for even u and 0 for odd u. With u = 8 the result is 1 ^ 4 = 5. */
  u = (~u & (u | 1u)) ^ ((u >> 3) << 2);
  l = l * 1000000L + (long) u;
  d = d * f - d / 3.0 + 1e10 + .5 + 5. + 1.5e-3 + 2E+2;
  f = 1.5f + (float) d;
  /* Exactly three of the six comparisons hold for any a and b, so this adds 3. */
  r += (a < b) + (a > b) + (a <= b) + (a >= b) + (a == b) + (a != b);
  r += !a + (a && b) + (a || b);
  r += a > 0 ? a : -a;
  r += (int) (d > 0.0L ? d : f);
  r += sizeof r + sizeof (long double) + sizeof "string";
  r += 'a' + '\n' + '\0' + '\x41' + '\101' + '\'' + '\\';
  r += 0777 + 0x7ff - 0XABCDEF + 10u + 10UL + 10l;
  return r + (int) l;
}

int increments(int *p, int n)
{
  int i = 0, j;
  /* From here i and j run through 1 and 0, 2 and 2, 1 and 0, then 0 and 0, so the function returns
     0. */
  j = i++;
  j += ++i;
  j -= i--;
  j += --i;
  (*p)++;
  ++*p;
  p[0]--;
  /* The index n - n is 0, so this is the second of two decrements that cancel the two increments
     of *p. */
  --p[n - n];
  return i += j, i;
}

long pointers(struct pair *pairs, int count, char **words)
{
  struct pair *end = pairs + count;
  struct pair *p;
  long total = 0;
  char *word = *words;
  void *any = pairs;
  const char *text = "literal" " concatenated";
  for (p = pairs; p < end; p++)
    total += p->first + (*p).second;
  total += end - pairs;
  /* Reads pairs[1], so the caller must supply at least two elements even though the loop honours
     count. */
  total += pairs[0].first + (&pairs[1])->second + *(&pairs->first);
  /* 1[word] means the same as word[1], because indexing is defined as addition followed by
     indirection. */
  total += word[0] + *(word + 1) + 1[word];
  total += strlen(text);
  total += (struct pair *) any == pairs;
  total += p != 0 && p != NULL;
  return total;
}

int (*choose(int which))(int)
{
  /* A zero argument gives a null pointer, so a caller that may pass 0 has to test the result
     before calling through it. */
  return which ? square : 0;
}

int calls(void)
{
  int (*f)(int) = square;
  int (*g)(int) = &square;
  double (*h)(double) = half;
  /* A function designator decays back to a pointer, so the spellings are equivalent: 4 + 9 + 16 +
     25 = 54. The later additions make it 73. */
  int value = f(2) + (*g)(3) + (**f)(4) + choose(1)(5);
  value += (int) h(8.0);
  value += abs(-3) + atoi("12");
  printf("%d %s %c %f %lu %ld %x %p\n", value, "s", 'c', 1.0, (unsigned long) sizeof value,
         (long) value, (unsigned) value, (void *) &value);
  return value;
}

void casts(void)
{
  /* 300 is 0x12c, of which the low byte 0x2c, 44, remains; with uc at 255, l becomes 299. */
  char c = (char) 300;
  unsigned char uc = (unsigned char) -1;
  short s = (short) c;
  long l = (long) uc + (long) s;
  double d = (double) l;
  int *ip = (int *) 0;
  void *vp = (void *) ip;
  char *cp = (char *) vp;
  ip = (int *) cp;
  (void) ip;
  (void) d;
}

struct pair make_pair(int a, long b)
{
  struct pair p;
  p.first = a;
  p.second = b;
  return p;
}

long structures(void)
{
  struct pair a, b;
  a = make_pair(1, 2);
  b = a;
  /* A member can be read straight from a returned structure, though that is not an lvalue: 4 + 1 +
     2 = 7. */
  return make_pair(3, 4).second + b.first + a.second;
}
