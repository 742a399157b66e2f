// A switch over an enumeration of 10000 values, one case each given in
// ascending order, plus a case outside the enumeration: the case tree
// stays balanced and the enumeration checks take time in proportion to
// the cases, so this compiles quickly; the two warnings are the only
// ones.
// RUN: %compiler -quiet -O0 -Wswitch %s -o %t.s 2>&1 | FileCheck %s --match-full-lines
// CHECK:      {{.*}}: In function `f':
// CHECK-NEXT: {{.*}}switch-many-cases.c:[[#LINE:]]: warning: enumeration value `last' not handled in switch
// CHECK-NEXT: {{.*}}switch-many-cases.c:[[#LINE]]: warning: case value `30000' not in enumerated type `big'
// CHECK-NOT:  warning
#define D1(m, p) m(p##0) m(p##1) m(p##2) m(p##3) m(p##4) m(p##5) m(p##6) m(p##7) m(p##8) m(p##9)
#define D2(m, p) m(p##0) m(p##1) m(p##2) m(p##3) m(p##4) m(p##5) m(p##6) m(p##7) m(p##8) m(p##9)
#define D3(m, p) m(p##0) m(p##1) m(p##2) m(p##3) m(p##4) m(p##5) m(p##6) m(p##7) m(p##8) m(p##9)
#define D4(m, p) m(p##0) m(p##1) m(p##2) m(p##3) m(p##4) m(p##5) m(p##6) m(p##7) m(p##8) m(p##9)
#define N1(p) p,
#define N2(p) D1(N1, p)
#define N3(p) D2(N2, p)
#define N4(p) D3(N3, p)
#define C1(p) case p: return p;
#define C2(p) D1(C1, p)
#define C3(p) D2(C2, p)
#define C4(p) D3(C3, p)
enum big { D4(N4, e) last };
int f(enum big x)
{
  switch (x)
    {
      D4(C4, e)
    case 30000: return 0;
    }
  return -1;
}
