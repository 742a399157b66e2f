// Members found by name in a structure large enough to have its members
// indexed: an unnamed structure or union member before a member of the
// same name is searched first, one after it is not, a designator names
// only direct members, and a missing member is an error.  A structure of
// 50000 members, each used by name in an offset and every fifth in a
// designator, was searched member by member at every use (42 s, now 1.8 s).
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -O0 lookup.c -o lookup.s 2>&1 | FileCheck %s --check-prefix=ERR --match-full-lines
// ERR:      lookup.c: In function `f':
// ERR-NEXT: lookup.c:17: structure has no member named `nope'
// ERR-NOT:  {{.}}
// RUN: FileCheck %s --input-file=lookup.s
// CHECK-LABEL: _g:
// CHECK-NEXT:  .long 1
// CHECK-NEXT:  .space 40
// CHECK-NEXT:  .long 9
// CHECK-NEXT:  .long 2
// CHECK-NEXT:  .space 32
// CHECK-NEXT:  .long 7
// CHECK-NEXT:  .space 8
//
// RUN: python3 -c "n = 50000; print('struct M { struct { int i0; int m%%d; };' %% (n - 1) + ''.join(' int m%%d;' %% k for k in range(n)) + ' };'); print('#define OFF(m) ((char *) &((struct M *) 0)->m - (char *) 0)'); print('\n'.join('typedef char c%%d[OFF(m%%d) == %%d ? 1 : -1];' %% (k, k, 4 if k == n - 1 else 8 + 4 * k) for k in range(n))); print('struct M g = {' + ','.join(' .m%%d = %%d' %% (k, k) for k in range(n - 1, -1, -5)) + ' };')" > many.c
// RUN: timeout 60 %compiler -quiet -fsyntax-only many.c 2>&1 | count 0

//--- lookup.c
struct A {
  int a0, a1, a2;
  struct { int x; int a9; };
  int a3, a4, a5, a6, a7, a8, a9, x2;
  union { struct { int deep; int y; }; int z; };
  int b0, b1, b2, b3, y, :5, b4;
  struct { int b0; int w; };
};
#define OFF(m) ((char *) &((struct A *) 0)->m - (char *) 0)
typedef char found_inner_first[OFF(a9) == 16 ? 1 : -1];
typedef char found_inner_x[OFF(x) == 12 ? 1 : -1];
typedef char found_deep[OFF(deep) == 52 && OFF(z) == 52 ? 1 : -1];
typedef char found_union_y[OFF(y) == 56 ? 1 : -1];
typedef char found_outer_b0[OFF(b0) == 60 ? 1 : -1];
typedef char found_w[OFF(w) == 92 ? 1 : -1];
struct A g = { .b4 = 7, .a9 = 9, .x2 = 2, .a0 = 1 };
int f(struct A *p) { return p->nope; }
