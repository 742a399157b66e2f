/* Static initialisers: partly initialised arrays and records (the rest is
   zero), strings in arrays of every fit, nested braces and elided ones,
   designators, address constants into arrays and records, tables of
   function pointers, unions, long long and floating constants, and static
   locals that keep their value between calls.  */
#include <stdio.h>
#include <string.h>

/* Objects of static storage get their values before main starts, and main prints them group by
   group, so a misplaced or missing initialiser shows up as a wrong number or string. Some objects
   hold addresses inside others, so partial, exact, rec and words are also read through pointers.
   Only counter and greeting change static data while the program runs, and their results depend on
   how often they were called before. */
struct inner { char c; short s[3]; };
struct rec { int a; struct inner in; const char *name; double d; };
union pun { unsigned u; unsigned char b[4]; };

static int partial[10] = { 1, 2, 3 };
static int zeroed[5];
static char exact[] = "hello";
static char roomy[10] = "hi";
/* The three characters fill the array and leave no room for a terminator, so main prints them one
   by one with %c. */
static char tight[3] = "abc";
static const char *words[] = { "zero", "one", "two", 0 };
static struct rec rec = { 1, { 'x', { 1, 2 } }, "name", 2.5 };
/* Without inner braces the values fill the members in order: 10, 20 and 30 go to in.s, then "flat"
   to name. */
static struct rec elided = { 7, 'y', 10, 20, 30, "flat", -1.0 };
static struct rec recs[3] = { [2] = { .a = 9, .name = "last" }, [0].in.s[1] = 5 };
/* A value without a designator follows the one before it, so 11 lands in [2]: 0 10 11 0 40 0 60 0. */
static int designated[8] = { [4] = 40, [1] = 10, 11, [6] = 60 };
/* The bare 9 starts the third row, which becomes 9 0 0 0. */
static int matrix[3][4] = { { 1, 2 }, { 5, 6, 7, 8 }, 9 };
static int *cursor = &partial[2];
static char *middle = exact + 2;
static short *field = &rec.in.s[1];
static const char **last = &words[2];
/* The value goes to the first member, u; on a little-endian target b[0] is then 1 and b[3] is 4. */
static union pun pun = { 0x04030201 };
static long long big = -9000000000000000000LL;
static unsigned long long ubig = 0xfedcba9876543210ULL;
static float f = 1.25f;
static double values[] = { 0.5, -1e10, 3.0 / 4 };
static long double ld = 1.0L / 4;
static int size_of_values = sizeof values / sizeof values[0];
/* -15 + 28 / 3 is -15 + 9, that is -6. */
static const int negative = -5 * 3 + (7 << 2) / 3;
static unsigned mask = ~0u >> 4;
/* Six bytes: tab, A, A, a zero, z and the terminator. The z ends the octal escape before it. */
static char escapes[] = "\t\x41\101\0z";

static int twice (int x) { return 2 * x; }
static int thrice (int x) { return 3 * x; }
static int (*ops[])(int) = { twice, thrice, twice };

static struct { int (*op) (int); const char *what; } named[] = {
  { thrice, "thrice" },
  { twice, "twice" },
};

static int counter (void)
{
  /* Starts at zero without an initialiser, so successive calls return 100, 101 and 102. */
  static int calls;
  static int start = 100;
  return start + calls++;
}

static const char *greeting (void)
{
  static char text[16] = "hi ";
  static int n;
  /* Overwrites the terminator of "hi "; the zeros in the rest of the array still end the string. */
  text[3] = (char) ('0' + n++);
  return text;
}

int main (void)
{
  int i, sum = 0;
  static int local[4] = { [3] = 3 };
  auto int automatic[5] = { 1, 2 };

  /* Multiplying by 3 gives each position its own weight: 1, 2, 3 and seven zeros make 39366, and
     automatic adds 3. */
  for (i = 0; i < 10; i++)
    sum = sum * 3 + partial[i];
  for (i = 0; i < 5; i++)
    sum += zeroed[i] + automatic[i];
  printf ("arrays %d %d %d\n", sum, partial[9], local[0] + local[3]);
  printf ("strings %s %u %s %d %d %c%c%c\n", exact, sizeof exact, roomy, roomy[9],
          sizeof tight, tight[0], tight[1], tight[2]);
  printf ("words %s %s %d\n", words[1], words[2], words[3] == 0);
  printf ("rec %d %c %d %d %d %s %g\n", rec.a, rec.in.c, rec.in.s[0], rec.in.s[1],
          rec.in.s[2], rec.name, rec.d);
  printf ("elided %d %c %d %d %d %s %g\n", elided.a, elided.in.c, elided.in.s[0],
          elided.in.s[1], elided.in.s[2], elided.name, elided.d);
  printf ("designated %d %d %s %d", recs[2].a, recs[0].in.s[1], recs[2].name,
          recs[1].name == 0);
  for (i = 0; i < 8; i++)
    printf (" %d", designated[i]);
  printf ("\nmatrix");
  for (i = 0; i < 12; i++)
    printf (" %d", matrix[i / 4][i % 4]);
  printf ("\naddresses %d %s %d %s %d\n", *cursor, middle, *field, *last,
          (int) (cursor - partial));
  printf ("union %u %u\n", pun.b[0], pun.b[3]);
  printf ("numbers %lld %llx %g %g %g %g %g %d\n", big, ubig, (double) f, values[0],
          values[1], values[2], (double) ld, size_of_values);
  printf ("constants %d %x %d %d %d %d\n", negative, mask, escapes[0], escapes[1],
          escapes[2], (int) sizeof escapes);
  printf ("functions %d %d %d %s %d\n", ops[0] (5), ops[1] (5), ops[2] (ops[1] (1)),
          named[1].what, named[0].op (7));
  /* One call per statement fixes the order, which is unspecified among the arguments of one call.
     greeting also returns the same buffer each time, so its text must be printed before the next
     call. */
  i = counter ();
  printf ("statics %d", i);
  i = counter ();
  printf (" %d", i);
  i = counter ();
  printf (" %d", i);
  printf (" %s", greeting ());
  printf (" %s\n", greeting ());
  return 0;
}
