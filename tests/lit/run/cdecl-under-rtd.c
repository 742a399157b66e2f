// Under -mrtd a function pops its own arguments unless it is cdecl: a
// cdecl attribute among the specifiers of a cast's type name, after the
// `*' or in a typedef must reach the function type, or the caller leaves
// the arguments on the stack and the stack pointer drifts.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O0 -mrtd t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -mrtd t.c && %run t.s | FileCheck %s --match-full-lines
// CHECK:      spec 3488500
// CHECK-NEXT: star 3488500
// CHECK-NEXT: inner 3488500
// CHECK-NEXT: typedef 3488500
// CHECK-NEXT: param 3488500
// CHECK-NEXT: types 1 0

#define CDECL __attribute__((cdecl))
int printf(const char *, ...);
static int CDECL c3(int a, int b, int c) { return a * b - c; }
static void *volatile raw = (void *)c3;
typedef int CDECL (*c_spec)(int, int, int);
static int through(int CDECL (*p)(int, int, int), int i) { return p(i, 7, 8); }

static unsigned stack_pointer(void) {
  unsigned sp;
  __asm__ volatile("movl %%esp, %0" : "=r"(sp));
  return sp;
}

#define CHECK(name, call)                                   \
  do {                                                      \
    int i, sum = 0;                                         \
    unsigned first = stack_pointer();                       \
    for (i = 0; i < 1000; i++) {                            \
      if (stack_pointer() != first) return 1;               \
      sum += (call);                                        \
    }                                                       \
    printf("%s %d\n", name, sum);                           \
  } while (0)

int main(void) {
  CHECK("spec", ((int CDECL (*)(int, int, int))raw)(i, 7, 8));
  CHECK("star", ((int (*CDECL)(int, int, int))raw)(i, 7, 8));
  CHECK("inner", ((int (CDECL *)(int, int, int))raw)(i, 7, 8));
  CHECK("typedef", ((c_spec)raw)(i, 7, 8));
  CHECK("param", through((c_spec)raw, i));
  printf("types %d %d\n", __builtin_types_compatible_p(int (*CDECL)(int, int, int), c_spec),
         __builtin_types_compatible_p(int (*)(int, int, int), c_spec));
  return 0;
}
