// Bodies that the RTL integration copies into their callers (tree inlining
// is off under -finstrument-functions): each caller below has no call of
// its callee left, only the instrumentation's.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -finstrument-functions -Winline t.c -o t.s 2>&1 | FileCheck %s --check-prefix=WARN --allow-empty
// RUN: FileCheck %s --input-file=t.s
// RUN: %compiler -quiet -O2 -finstrument-functions -dr t.c -o t2.s
// RUN: FileCheck %s --check-prefix=RTL --input-file=t.c.00.rtl

// WARN-NOT: inlin

void __attribute__((no_instrument_function)) __cyg_profile_func_enter(void *f, void *c) {}
void __attribute__((no_instrument_function)) __cyg_profile_func_exit(void *f, void *c) {}

// An asm statement with two outputs: the copy keeps one statement whose
// outputs share its inputs.
static inline int divide(int a, int b, int *rem) {
  int q, r;
  __asm__("cltd\n\tidivl %3" : "=a"(q), "=&d"(r) : "a"(a), "r"(b));
  *rem = r;
  return q;
}
int use_asm(int a, int b, int *rem) { return divide(a, b, rem) + divide(b, a, rem); }
// CHECK-LABEL: _use_asm:
// CHECK-NOT: call{{.*}}_divide
// CHECK: idivl
// CHECK-NOT: call{{.*}}_divide
// CHECK: idivl
// CHECK-NOT: call{{.*}}_divide
// CHECK: ret

// A nested function: the copy takes the container's frame for the static
// chain.
int container(int n) {
  int total = n;
  inline void bump(int k) { total += k; }
  bump(3);
  bump(n);
  return total;
}
// CHECK-LABEL: _container:
// CHECK-NOT: call{{.*}}_bump
// CHECK: ret

// A structure passed by value: the argument is copied into the copy's own
// slot.
struct quad { int a[4]; };
static inline int sum(struct quad q) { q.a[1] += 5; return q.a[0] + q.a[1] + q.a[2] + q.a[3]; }
int use_struct(struct quad *p) { return sum(*p) + sum(p[1]); }
// CHECK-LABEL: _use_struct:
// CHECK-NOT: call{{.*}}_sum
// CHECK: ret

// A complex parameter: its parts are bound to the parts of the argument.
static inline double cross(_Complex double z) { return __real__ z * 10 + __imag__ z; }
double use_complex(_Complex double z, double x) { return cross(z) + cross(x + 1.0i); }
// CHECK-LABEL: _use_complex:
// CHECK-NOT: call{{.*}}_cross
// CHECK: ret

// Results: a structure returned in memory is built at the call's address;
// a complex value returned in a pair of registers goes to the call's pair.
struct twelve { int a, b, c; };
static inline struct twelve make12(int k) { struct twelve t; t.a = k; t.b = k * 2; t.c = k * 3; return t; }
int use_struct_result(int k) { struct twelve t = make12(k); return t.a + t.c; }
// CHECK-LABEL: _use_struct_result:
// CHECK-NOT: call{{.*}}_make12
// CHECK: ret
static inline _Complex float cf(float r, float i) { _Complex float z; __real__ z = r; __imag__ z = i; return z; }
float use_complex_result(float x) { _Complex float z = cf(x, 2.5f); return __real__ z + __imag__ z; }
// CHECK-LABEL: _use_complex_result:
// CHECK-NOT: call{{.*}}_cf
// CHECK: ret

// The places of the copy's frame area are known while the body is copied:
// an element at a constant index is addressed from the caller's frame, not
// through the register that holds the area's address.
static inline int last_of(int k) { int v[6], i; for (i = 0; i < 6; i++) v[i] = i * k; return v[5]; }
int frame_place(int k) { return last_of(k); }
// RTL-LABEL: ;; Function frame_place
// RTL:      (mem/s:SI (plus:SI (reg/f:SI 54 virtual-stack-vars)
// RTL-NEXT: (const_int {{-?[0-9]+}} [{{.*}}])) [{{[0-9]+}} v+20 S4 A32]

// A constant the body computes decides the copy's conditional jump, which
// the copy drops.
static inline int body_constant(int a) { int x = 5; x += 2; if (x > 6) return a * 7; return a - 1; }
int use_body_constant(int a) { return body_constant(a); }
// RTL-LABEL: ;; Function use_body_constant
// RTL-NOT:   if_then_else

// A parameter whose address is taken: the argument is stored into the
// parameter's home in the copy, which the body changes through a pointer;
// so is a local reached through a pointer.
static inline int bumped(int x) { int *p = &x; *p += 1; return x; }
int use_bumped(int a) { return bumped(a) * bumped(a + 1); }
// CHECK-LABEL: _use_bumped:
// CHECK-NOT: call{{.*}}_bumped
// CHECK: ret
static inline int through_local(int x) { int y = x * 3; int *p = &y; *p += x; return y; }
int use_through_local(int a) { return through_local(a); }
// CHECK-LABEL: _use_through_local:
// CHECK-NOT: call{{.*}}_through_local
// CHECK: ret

// Char and short parameters (their arguments arrive as ints and are
// narrowed), and char, short and _Bool results, which the body sets in a
// wider register.
static inline int narrowed(char c, unsigned short s) { return c * 10 + s; }
int use_narrowed(int a) { return narrowed(a, a); }
// CHECK-LABEL: _use_narrowed:
// CHECK-NOT: call{{.*}}_narrowed
// CHECK: ret
static inline char next_char(int x) { return x + 1; }
static inline short next_short(int x) { return x + 1; }
static inline _Bool nonzero(int x) { return x; }
int use_results(int a) { return next_char(a) + next_short(a) + nonzero(a); }
// CHECK-LABEL: _use_results:
// CHECK-NOT: call{{.*}}_next_char
// CHECK-NOT: call{{.*}}_next_short
// CHECK-NOT: call{{.*}}_nonzero
// CHECK: ret
