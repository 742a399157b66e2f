/* C99: designated initializers, compound literals, declarations in for
   and among statements, _Bool, long long, inline, restrict, __func__,
   flexible array members, variable-length arrays and // comments.  */
#include <stdint.h>
#include <stdio.h>

struct point { int x, y; };
struct buffer {
  int length;
  // Adds nothing to sizeof (struct buffer), which stays 4; storage for the characters must come
  // from the object's definition or allocation.
  char data[];
};
union word { unsigned u; float f; };

int sparse[] = { 1, [5] = 2, 3 };              // seven elements
int sized_by_designator[] = { [9] = 1 };
struct point designated = { .y = 2, .x = 1 };
struct point mixed = { .y = 4 };
// Designators may go backwards; line[1] and the members not named are zero.
struct point line[3] = { [2] = { .x = 5 }, [0].y = 1 };
int ranges[8] = { [0 ... 3] = 1, [4 ... 7] = 2 };
union word float_word = { .f = 1.5f };
// Static storage lets the initializer size the flexible member: three characters follow length,
// with no terminating null.
static struct buffer fixed = { 3, { 'a', 'b', 'c' } };
// At file scope a compound literal has static storage duration, so its address is a valid constant
// initializer.
struct point *literal_pointer = &(struct point) { 1, 2 };
int *array_literal = (int []) { 1, 2, 3 };
char grid[2][3] = { [1] = "ab", [0] = { [2] = 'z' } };

_Bool flag = 1;
// Conversion to _Bool turns a nonzero value into 1, so ready adds 1, not 2, in literals.
_Bool ready = 2;
long long big = 9223372036854775807LL;
unsigned long long ubig = 18446744073709551615ULL;
int64_t fixed_width = -1;

static inline int twice(int x) { return 2 * x; }

void copy(int n, int *restrict to, const int *restrict from)
{
  for (int i = 0; i < n; i++)
    to[i] = from[i];
}

int variable_length(int n)
{
  int values[n];
  int total = 0;
  for (int i = 0; i < n; i++)
    values[i] = i;
  int later = 0;                               // declaration after a statement
  for (int i = 0; i < n; i++)
    later += values[i];
  // sizeof is evaluated at run time for this array: with n = 3 it is 12, and the result is 3 + 12
  // = 15.
  total = later + (int) sizeof values;
  return total;
}

int literals(void)
{
  struct point p = (struct point) { .x = 3 };
  int sum = (int []) { 4, 5 }[1];
  // The new value is complete before p is overwritten, so this swaps the members: { 3, 0 } becomes
  // { 0, 3 }.
  p = (struct point) { p.y, p.x };
  const char *name = __func__;
  printf("%s %d\n", name, (int) big);
  return sum + p.x + twice(p.y) + (flag ? 1 : 0) + ready;
}

int main(void)
{
  int data[4] = { [1] = 1 };
  copy(4, data, sparse);
  // The terms add up to 148; 15 comes from variable_length, 13 from literals and 98 from
  // grid[1][1], which is 'b'.
  return variable_length(3) + literals() + data[0] + sized_by_designator[9] + fixed.length
         + designated.x + mixed.y + line[2].x + ranges[5] + (int) float_word.f
         + literal_pointer->y + array_literal[2] + grid[1][1] + (int) fixed_width;
}
