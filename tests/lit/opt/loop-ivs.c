// The loop dump lists the induction variables of each loop: every update
// of a biv and whether the biv stands, its initial value, and every giv
// with its multiplier and addend.  The sum i * 4 + k is a register giv
// built on the giv i * 4 (whose one use lends it its benefit), a[i] is an
// address giv living one insn; j, stepped by 2 but also loaded from
// memory under an `if`, is no biv.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -dL t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.11.loop
// CHECK-LABEL: ;; Function scaled
// CHECK:       {{^}}Biv [[I:[0-9]+]]: insn {{[0-9]+}} const (1){{$}}
// CHECK-NEXT:  {{^}}Biv [[I]]: verified{{$}}
// CHECK-NEXT:  {{^}}Biv [[I]]: initialized at insn {{[0-9]+}}: initial value (0){{$}}
// CHECK-NEXT:  {{^}}Giv [[T:[0-9]+]]: insn {{[0-9]+}} src reg [[I]] benefit [[B:[0-9]+]] lifetime 1 replaceable ncav{{$}}
// CHECK-NEXT:  {{^}} mult (4){{$}}
// CHECK-NEXT:  {{^}} add  (0){{$}}
// CHECK-NEXT:  {{^}}Giv {{[0-9]+}}: insn {{[0-9]+}} src reg [[I]] benefit {{[0-9]+}} lifetime 2 replaceable ncav{{$}}
// CHECK-NEXT:  {{^}} mult (4){{$}}
// CHECK-NEXT:  {{^}} add  (reg [[K:[0-9]+]]){{$}}
// CHECK-NEXT:  {{^}}Dest address: insn {{[0-9]+}} src reg [[I]] benefit {{-?[0-9]+}} lifetime 1 replaceable{{$}}
// CHECK-NEXT:  {{^}} mult (4){{$}}
// CHECK-NEXT:  {{^}} add  (symbol_ref ("a")){{$}}
// CHECK-LABEL: ;; Function reset
// CHECK:       {{^}}Biv [[J:[0-9]+]]: insn {{[0-9]+}} const (2){{$}}
// CHECK-NEXT:  {{^}}Biv [[I2:[0-9]+]]: insn {{[0-9]+}} const (1){{$}}
// CHECK-NEXT:  {{^}}Biv [[I2]]: verified{{$}}
// CHECK-NEXT:  {{^}}Biv [[J]]: discarded, not induction variable{{$}}
// CHECK-NEXT:  {{^}}Biv [[I2]]: initialized at insn {{[0-9]+}}: initial value (0){{$}}
// CHECK-NEXT:  {{^}}Dest address: insn {{[0-9]+}} src reg [[I2]] benefit {{-?[0-9]+}} lifetime 1 replaceable{{$}}
// CHECK-NEXT:  {{^}} mult (4){{$}}
// CHECK-NEXT:  {{^}} add  (symbol_ref ("b")){{$}}

int a[100];
int scaled (int n, int k)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    {
      a[i] = i * 4 + k;
      s += a[i];
    }
  return s;
}

int b[100];
int reset (int n)
{
  int i, j = 0, s = 0;
  for (i = 0; i < n; i++)
    {
      j = j + 2;
      if (b[i])
        j = b[j & 63];
      s += j;
    }
  return s;
}
