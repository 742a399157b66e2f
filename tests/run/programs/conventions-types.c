/* Calling conventions carried by types: calls through casts, typedefs,
   compound literals, typeof, structure fields and parameters whose
   stdcall, fastcall or cdecl attribute stands among the specifiers, after
   the `*' or before it.  Each call is made many times, and the stack
   pointer at the top of every pass must not move: a callee that pops
   what the caller pops again makes it drift.  */
#include <stdio.h>

#define STDCALL __attribute__ ((stdcall))
#define FASTCALL __attribute__ ((fastcall))
#define CDECL __attribute__ ((cdecl))

static int STDCALL s3 (int a, int b, int c) { return a + b * 2 + c * 3; }
static int FASTCALL f3 (int a, int b, int c) { return a * 7 - b + c * 5; }
static int CDECL c3 (int a, int b, int c) { return a * b - c; }

static void *volatile raw_s = (void *) s3;
static void *volatile raw_f = (void *) f3;
static void *volatile raw_c = (void *) c3;

/* The same pointer type written three ways, and a function type.  */
typedef int STDCALL (*s_spec) (int, int, int);
typedef int (*STDCALL s_star) (int, int, int);
typedef int (STDCALL *s_inner) (int, int, int);
typedef int STDCALL s_fn (int, int, int);
typedef int FASTCALL (*f_spec) (int, int, int);
typedef int (*FASTCALL f_star) (int, int, int);
typedef int FASTCALL f_fn (int, int, int);
typedef int CDECL (*c_spec) (int, int, int);

struct table
{
  int STDCALL (*s) (int, int, int);
  int (*FASTCALL f) (int, int, int);
};

static int through_s_spec (int STDCALL (*p) (int, int, int), int i) { return p (i, 2, 3); }
static int through_s_star (int (*STDCALL p) (int, int, int), int i) { return p (i, 2, 3); }
static int through_s_fn (int STDCALL p (int, int, int), int i) { return p (i, 2, 3); }
static int through_f_spec (int FASTCALL (*p) (int, int, int), int i) { return p (i, 2, 3); }
static int through_f_star (int (*FASTCALL p) (int, int, int), int i) { return p (i, 2, 3); }

/* A prototype whose parameter is itself a function taking a stdcall
   pointer.  */
static int apply (int (*run) (int STDCALL (*) (int, int, int), int), int i)
{
  return run ((int STDCALL (*) (int, int, int)) raw_s, i);
}

static unsigned stack_pointer (void)
{
  unsigned sp;
  __asm__ volatile ("movl %%esp, %0" : "=r" (sp));
  return sp;
}

/* Runs one way of calling 1000 times; reports the sum of the results and
   whether the stack pointer moved between passes.  */
#define CHECK(name, call)                                              \
  do                                                                   \
    {                                                                  \
      int i, sum = 0;                                                  \
      unsigned first = 0, moved = 0;                                   \
      for (i = 0; i < 1000; i++)                                       \
        {                                                              \
          unsigned sp = stack_pointer ();                              \
          if (i == 0)                                                  \
            first = sp;                                                \
          else if (sp != first)                                        \
            moved = 1;                                                 \
          sum += (call);                                               \
        }                                                              \
      printf ("%-12s %8d%s\n", name, sum, moved ? " stack moved" : ""); \
    }                                                                  \
  while (0)

int main (void)
{
  struct table t;
  __typeof__ (int STDCALL (*) (int, int, int)) typeof_s = (s_spec) raw_s;
  __typeof__ (int (*FASTCALL) (int, int, int)) typeof_f = (f_spec) raw_f;
  t.s = (s_spec) raw_s;
  t.f = (f_spec) raw_f;

  CHECK ("cast spec", ((int STDCALL (*) (int, int, int)) raw_s) (i, 40, 400));
  CHECK ("cast star", ((int (*STDCALL) (int, int, int)) raw_s) (i, 40, 400));
  CHECK ("cast inner", ((int (STDCALL *) (int, int, int)) raw_s) (i, 40, 400));
  CHECK ("cast name", ((int STDCALL (*) (int, int, int)) s3) (i, 40, 400));
  CHECK ("typedef s", ((s_spec) raw_s) (i, 4, 5) + ((s_star) raw_s) (i, 6, 7)
                      + ((s_inner) raw_s) (i, 8, 9) + ((s_fn *) raw_s) (i, 1, 2));
  CHECK ("literal s", ((int STDCALL (*) (int, int, int)) { raw_s }) (i, 3, 4));
  CHECK ("typeof s", typeof_s (i, 5, 6));
  CHECK ("field s", t.s (i, 7, 8));
  CHECK ("param s", through_s_spec ((s_spec) raw_s, i) + through_s_star ((s_star) raw_s, i)
                    + through_s_fn ((s_fn *) raw_s, i) + apply (through_s_spec, i));
  CHECK ("cast fast", ((int FASTCALL (*) (int, int, int)) raw_f) (i, 40, 400));
  CHECK ("cast fstar", ((int (*FASTCALL) (int, int, int)) raw_f) (i, 40, 400));
  CHECK ("cast finner", ((int (FASTCALL *) (int, int, int)) raw_f) (i, 40, 400));
  CHECK ("typedef f", ((f_spec) raw_f) (i, 4, 5) + ((f_star) raw_f) (i, 6, 7)
                      + ((f_fn *) raw_f) (i, 8, 9));
  CHECK ("typeof f", typeof_f (i, 5, 6));
  CHECK ("field f", t.f (i, 7, 8));
  CHECK ("param f", through_f_spec ((f_spec) raw_f, i) + through_f_star ((f_star) raw_f, i));
  CHECK ("cast cdecl", ((int CDECL (*) (int, int, int)) raw_c) (i, 4, 5)
                       + ((int (*CDECL) (int, int, int)) raw_c) (i, 6, 7)
                       + ((c_spec) raw_c) (i, 8, 9));
  printf ("sizes %d %d %d\n", (int) sizeof (int STDCALL (*) (int, int, int)),
          (int) sizeof (int (*FASTCALL) (int, int, int)),
          (int) sizeof (((int STDCALL (*) (int, int, int)) raw_s) (1, 2, 3)));
  printf ("types %d %d %d %d\n",
          __builtin_types_compatible_p (int STDCALL (*) (int, int, int), s_inner),
          __builtin_types_compatible_p (int (*STDCALL) (int, int, int), s_inner),
          __builtin_types_compatible_p (int (*) (int, int, int), s_spec),
          __builtin_types_compatible_p (int FASTCALL (*) (int, int, int), s_spec));
  return 0;
}
