/* Initializers of C89, with every level in its braces.  */
#include <stddef.h>

struct point {
  int x, y;
};
struct segment {
  struct point from, to;
  const char *label;
};
union value {
  long integer;
  double real;
};
struct record {
  char name[8];
  int scores[3];
  union value v;
  struct point *where;
};

int zero;
int one = 1;
static double pi = 3.14159;
char letter = 'q';
char greeting[] = "hello";
char sized[10] = "abc";
/* The three letters fill the array and leave no room for a null, so it cannot be used as a string. */
char exact[3] = "abc";
const char *message = "message";
char *list[] = { "a", "b", "c" };
int primes[] = { 2, 3, 5, 7, 11 };
int grid[2][3] = { { 1, 2, 3 }, { 4, 5, 6 } };
int partial[4] = { 1 };
struct point origin = { 0, 0 };
struct point corner = { 1 };
struct segment diagonal = { { 0, 0 }, { 5, 5 }, "diagonal" };
struct segment segments[2] = { { { 1, 2 }, { 3, 4 }, 0 }, { { 5, 6 }, { 7, 8 }, "b" } };
/* Without a designator the value goes to the union's first member, integer. */
union value first = { 42 };
struct record records[] = {
  { "one", { 1, 2, 3 }, { 1 }, &origin },
  { "two", { 4 }, { 2 }, 0 },
};
int *address = &one;
int *element = &primes[2];
/* Points one past the last of the five elements: valid to compare or subtract, not to dereference.
   The 5 must follow the length of primes. */
int *past = primes + 5;
struct point *member_target = &diagonal.to;
int *member_address = &diagonal.from.y;
char *inside = greeting + 1;
/* Points at the 'r' within the literal. */
const char *string_element = &"string"[2];
size_t record_count = sizeof records / sizeof records[0];
long difference = (long) sizeof (struct segment);
int (*function)(void);
/* Must precede functions, whose initializer needs the name count to be declared. */
int count(void);
int (*functions[2])(void) = { count, 0 };
double ratio = 1.0 / 3;
unsigned mask = ~0u;
int negative = -5;
char character = 65;
float narrowed = 2.5;
int truncated = (int) 3.75;
void *null_pointer = 0;
int conditional = sizeof (int) > 2 ? 1 : 0;
int wide_chars[] = { L'a', L'b' };

int count(void)
{
  static int calls = 0;
  /* The address of a static object is a constant, so self can be initialized once, before the
     program starts. */
  static int *self = &calls;
  int automatic = calls + one;
  /* Automatic arrays accept values computed at run time. A function's address is not null, so the
     last element is 1. */
  int computed[3] = { automatic, automatic * 2, count != 0 };
  struct point local = { automatic, -automatic };
  struct point copy = local;
  char buffer[16] = "local";
  char letters[] = { 'a', 'b', '\0' };
  double values[2] = { 1, 2.5f };
  union value u = { 7 };
  /* label receives the address of the local buffer, so s must not outlive this call. */
  struct segment s = { { 1, 2 }, { 3, 4 }, buffer };
  /* Increments calls through self, after automatic was computed, so the new count affects only the
     next call. */
  ++*self;
  /* With the file-scope objects at their initial values, the first call returns 388; copy.x grows
     by 1 on each later call. */
  return computed[2] + copy.x + buffer[0] + letters[1] + (int) values[1] + (int) u.integer
         + s.to.y + grid[1][2] + records[0].scores[1] + partial[0] + (int) pi + letter
         + corner.y + first.integer + zero;
}
