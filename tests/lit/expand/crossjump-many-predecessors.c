// Cross-jumping over a block with thousands of predecessors: f's switch
// of 10000 cases, each returning a value of its own, compiles in time in
// proportion to its cases (every pair of case blocks was compared: 19 s),
// and equal tails far apart in the predecessor list still merge: g
// returns each value from two cases, and each load is left once.
// RUN: timeout 60 %compiler -quiet -O2 %s -o %t.s
// RUN: grep -c 'movl	\$-1199, ' %t.s | FileCheck %s --check-prefix=ONCE
// ONCE: {{^}}1{{$}}
#define D1(m, p) m(p##0) m(p##1) m(p##2) m(p##3) m(p##4) m(p##5) m(p##6) m(p##7) m(p##8) m(p##9)
#define D2(m, p) D1(m, p##0) D1(m, p##1) D1(m, p##2) D1(m, p##3) D1(m, p##4) D1(m, p##5) D1(m, p##6) D1(m, p##7) D1(m, p##8) D1(m, p##9)
#define D3(m, p) D2(m, p##0) D2(m, p##1) D2(m, p##2) D2(m, p##3) D2(m, p##4) D2(m, p##5) D2(m, p##6) D2(m, p##7) D2(m, p##8) D2(m, p##9)
#define D4(m, p) D3(m, p##0) D3(m, p##1) D3(m, p##2) D3(m, p##3) D3(m, p##4) D3(m, p##5) D3(m, p##6) D3(m, p##7) D3(m, p##8) D3(m, p##9)
#define NAME(p) p,
#define DISTINCT(p) case p: return p;
enum big { D4(NAME, e) last };
int f(enum big x)
{
  switch (x)
    {
      D4(DISTINCT, e)
    case 30000: return 0;
    }
  return -1;
}
#define FIRST(n) case 1##n: return -1##n;
#define SECOND(n) case 2##n: return -1##n;
int g(int x)
{
  switch (x)
    {
      D2(FIRST, 1) D2(SECOND, 1)
    }
  return -1;
}
