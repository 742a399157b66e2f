/* Declarations of C89: storage classes, qualifiers, declarators of every
   shape, tags, typedefs, tentative definitions and old-style functions.  */
#include <stddef.h>
#include <stdarg.h>

extern int counter;
int counter;
/* The three declarations name one object; this one defines it, and the plain one before it is only
   tentative. */
int counter = 3;
static int hidden;
static const int limit = 10;
volatile unsigned long ticks;
const volatile short status;
/* Repeating a tentative definition is valid and yields a single object, initialized to zero. */
int tentative;
int tentative;

char c1;
signed char c2;
unsigned char c3;
short s1;
short int s2;
unsigned short s3;
long l1;
long int l2;
unsigned long int l3;
unsigned u1;
signed s4;
float f1;
double d1;
long double ld1;

int *pointer;
int **pointer_to_pointer;
int *const constant_pointer = &counter;
const int *pointer_to_constant;
int array[10];
int matrix[3][4];
int *array_of_pointers[5];
/* The & matters: &array has type int (*)[10], while plain array would decay to int *. */
int (*pointer_to_array)[10] = &array;
int (*function_pointer)(int, double);
int (*table_of_functions[4])(void);
/* A pointer to a function that takes int and returns a pointer to a function taking char and
   returning int. */
int (*(*returns_function_pointer)(int))(char);
char *(*complicated[2])(const char *, ...);
/* A function that takes an int and a handler and returns a handler of the same type. */
void (*signal_like(int, void (*)(int)))(int);

struct point {
  int x, y;
};
struct point origin;
struct point *points;
struct list;
struct list {
  int value;
  struct list *next;
};
union number {
  int i;
  double d;
  unsigned char bytes[8];
};
/* The values are 0, 5, 6 and 16: BLUE continues from GREEN, and LAST is computed from BLUE. */
enum colour { RED, GREEN = 5, BLUE, LAST = BLUE + 10 };
enum colour paint = GREEN;
enum { ANONYMOUS_A, ANONYMOUS_B } anonymous_enum;
struct flags {
  unsigned ready : 1;
  unsigned mode : 3;
  int level : 4;
  /* The unnamed zero-width field closes the current unit, so last starts in a new one. */
  unsigned : 0;
  unsigned last : 2;
};
struct nested {
  struct inner {
    int a;
    char b;
  } in;
  union {
    long l;
    float f;
  } u;
  struct point corners[2];
};
/* C gives structure members no scope for tags, so inner, declared inside nested, is visible here. */
struct inner independent;

typedef int integer;
typedef integer *integer_pointer;
typedef struct point point_t;
typedef int (*comparison)(const void *, const void *);
typedef char name_t[32];
typedef void handler(int);
integer_pointer ip;
point_t origins[2];
comparison compare;
name_t names[4];
handler *handlers[3];

struct incomplete;
struct incomplete *opaque;
/* The type stays incomplete, so elements can be accessed but sizeof cannot be applied. */
extern int unsized[];
extern struct incomplete incomplete_object;

size_t sizes[3];
ptrdiff_t distance;

int prototype(int, char *, ...);
int no_parameters(void);
int unspecified();
static void internal(int count);
extern double scale(double factor, double value);

static void internal(int count)
{
  register int i;
  auto int total = 0;
  for (i = 0; i < count; i++)
    total += i;
  hidden = total;
}

double scale(double factor, double value)
{
  return factor * value;
}

/* This form provides no prototype, so calls do not convert arguments to the parameter types: the
   third must already be a double, as 2.5 is. */
int old_style(a, b, c)
     int a;
     char *b;
     double c;
{
  return a + (b != 0) + (int) c;
}

int sum(int count, ...)
{
  va_list arguments;
  int total = 0;
  va_start(arguments, count);
  /* The caller must pass at least count int arguments. A count of zero or less reads none. */
  while (count-- > 0)
    total += va_arg(arguments, int);
  va_end(arguments);
  return total;
}

int unspecified()
{
  return 0;
}

int no_parameters(void)
{
  static int calls;
  /* Refers to the file-scope counter rather than creating a local one. */
  extern int counter;
  typedef unsigned local_type;
  local_type local = 2;
  /* Hides the file-scope struct point within this function, so shadow has the member a and no x or
     y. */
  struct point { int a; } shadow;
  enum { ONE = 1 } one = ONE;
  shadow.a = one;
  calls++;
  /* Stores 0 + 1 + ... + 9 = 45 in hidden. */
  internal(limit);
  return calls + (int) local + shadow.a + counter;
}

void use_everything(void)
{
  struct list node;
  union number n;
  struct flags f;
  struct nested nest;
  node.value = 1;
  node.next = &node;
  n.d = 1.0;
  f.ready = 1;
  f.mode = 5;
  f.level = -2;
  f.last = 3;
  nest.in.a = f.mode;
  nest.u.f = 2.0f;
  /* On this little-endian target bytes[0] is the lowest byte of the double 1.0, which is 0. */
  nest.corners[1].x = n.bytes[0];
  origin.x = node.next->value;
  /* old_style gives 1 + 1 + 2 = 4 and sum gives 6. no_parameters still reads the old counter,
     since the assignment comes last. */
  counter = prototype(1, "x", 2.0) + old_style(1, "", 2.5) + sum(3, 1, 2, 3)
            + unspecified() + no_parameters();
  /* Operands of sizeof are not evaluated. The structure takes 8 + 4 + 16 = 28 bytes and the
     pointer 4, so ticks becomes 60. */
  ticks = sizeof (struct nested) + sizeof nest + sizeof (int (*)[3]);
  d1 = scale(2.0, (double) f.level);
}
