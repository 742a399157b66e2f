/* Extensions: statement expressions, typeof, attributes, case ranges,
   labels as values, nested functions, local labels, asm, zero-length
   arrays, __alignof__, built-in functions, the omitted middle operand,
   casts to unions and complex numbers.  */
#include <stdarg.h>

struct header {
  int length;
  /* Takes no space, so sizeof (struct header) is 4 and payload begins right after length. */
  char payload[0];
};
struct packed {
  char c;
  /* Packing puts i at offset 1 without padding, for a total size of 5. */
  int i;
} __attribute__ ((packed));
union either {
  int i;
  double d;
};
typedef int aligned_int __attribute__ ((aligned (8)));

static int unused_helper(void) __attribute__ ((unused));
static int unused_helper(void) { return 0; }
void fatal(const char *) __attribute__ ((noreturn));
int logf_like(const char *, ...) __attribute__ ((format (printf, 1, 2)));

/* The statement expression copies each argument into a local of its own type, so an argument with
   side effects is evaluated only once. */
#define MAX(a, b) ({ __typeof__ (a) _a = (a); __typeof__ (b) _b = (b); _a > _b ? _a : _b; })

int ranges(int c)
{
  switch (c) {
  case 'a' ... 'z':
    return 1;
  case '0' ... '9':
    return 2;
  default:
    return 0;
  }
}

int computed_goto(int i)
{
  static void *targets[] = { &&first, &&second };
  /* Masking keeps the index at 0 or 1 for any i, negative ones included; i = 3 reaches second. */
  goto *targets[i & 1];
first:
  return 1;
second:
  return 2;
}

int nested(int base)
{
  /* Reads base from the enclosing call, so add is usable only while that call is active.
     nested(10) returns 11 + 12 = 23. */
  int add(int x) { return x + base; }
  return add(1) + add(2);
}

int local_labels(int n)
{
  int total = 0;
  {
    __label__ done;
    if (n < 0)
      goto done;
    total = n;
  /* The semicolon supplies the statement that a label needs before a closing brace. */
  done:;
  }
  return total;
}

unsigned get_flags(void)
{
  unsigned flags;
  /* The push and pop balance, leaving the stack pointer as it was and the processor flags in the
     output register. */
  __asm__ __volatile__ ("pushfl; popl %0" : "=r" (flags));
  asm ("nop");
  asm volatile ("" : : "r" (flags) : "memory");
  return flags;
}

int extensions(int x, ...)
{
  typeof (x) y = MAX(x, 3);
  __typeof__ (y) *p = &y;
  int alignment = __alignof__ (double) + __alignof__ (aligned_int);
  /* The cast stores into the member whose type matches the operand, here d. */
  union either e = (union either) 1.5;
  /* The LL suffix is needed: int has 32 bits, too few for a shift by 40. */
  __extension__ long long wide = 1LL << 40;
  __complex__ double z = 1.0;
  double re = __real__ z, im = __imag__ z;
  /* Yields x itself when nonzero, evaluating it once, and 7 otherwise. */
  int middle = x ?: 7;
  va_list arguments;
  int extra;
  va_start(arguments, x);
  /* Callers must pass at least one int after x. */
  extra = __builtin_va_arg(arguments, int);
  va_end(arguments);
  return *p + alignment + (int) e.d + (int) (wide >> 40) + (int) re + (int) im + middle + extra
         + (int) __builtin_strlen("abc") + __builtin_abs(-1) + sizeof (struct header)
         + (__builtin_expect(x, 0) ? 1 : 0);
}

int zero_length(struct header *h)
{
  /* Reads the byte just past the header, so h must point to storage larger than the structure. */
  return h->payload[0] + sizeof (struct packed);
}
