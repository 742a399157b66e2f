// The loop dump names each loop scanned with its count of real insns, and
// each movable with its register, life and savings, and where it moved.
// An invariant sum in the body moves before the loop; an invariant
// division under an `if` stays (it may trap), while an invariant sum there
// moves only when its register lives in its own block.  A load of a global
// stays in a loop that calls a function.  Under -Os nothing moves.  At
// -O2 global CSE is off, since it would already compute the sum once.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fno-gcse -dL t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.11.loop
// CHECK-LABEL: ;; Function sum_scaled
// CHECK:       {{^}}Loop from [[S:[0-9]+]] to [[E:[0-9]+]]: {{[0-9]+}} real insns.
// CHECK-NEXT:  Continue at insn {{[0-9]+}}.
// CHECK-NEXT:  Insn {{[0-9]+}}: regno {{[0-9]+}} (life {{[0-9]+}}), savings 1  moved to {{[0-9]+}}{{$}}
// CHECK:       {{^}}Loop from [[S]] to [[E]]: {{[0-9]+}} real insns.
// CHECK-LABEL: ;; Function divide_under_if
// CHECK-NOT:   Insn {{[0-9]+}}: regno
// CHECK-LABEL: ;; Function add_under_if
// CHECK:       Insn {{[0-9]+}}: regno {{[0-9]+}} (life {{[0-9]+}}), savings 1  moved to {{[0-9]+}}{{$}}
// CHECK-LABEL: ;; Function add_not_confined
// CHECK-NOT:   Insn {{[0-9]+}}: regno
// CHECK-LABEL: ;; Function call_reads_global
// CHECK-NOT:   Insn {{[0-9]+}}: regno
// RUN: %compiler -quiet -Os -dL t.c -o t-s.s
// RUN: FileCheck %s --check-prefix=SIZE --input-file=t.c.11.loop
// SIZE:        {{^}}Loop from {{[0-9]+}} to {{[0-9]+}}: {{[0-9]+}} real insns.
// SIZE-NOT:    moved to

int sum_scaled (int n, int a, int b, int *p)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += p[i] * (a + b);
  return s;
}

int divide_under_if (int n, int a, int b, int *p)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    if (p[i] > 3)
      s += a / b;
  return s;
}

int add_under_if (int n, int a, int b, int *p)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    if (p[i] > 3)
      p[i] = a + b;
  return s;
}

int add_not_confined (int n, int a, int b, int *p)
{
  int i, t = 0;
  for (i = 0; i < n; i++)
    {
      if (p[i] > 3)
        t = a + b;
      p[i] = t;
    }
  return t;
}

int g;
void bump (void);

int call_reads_global (int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    {
      bump ();
      s += g;
    }
  return s;
}
