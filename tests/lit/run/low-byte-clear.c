// An and with -256 that clears the low byte of a register is split after
// reload into a store of zero into the byte.  Tuned for a processor that
// stalls on partial-register writes, no plain byte store is an insn, so
// when optimising for size the store is the exclusive or of the byte with
// itself; other tunings keep the byte move.  fault.c is a random program
// that stopped on the unrecognisable byte store.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -Os -fomit-frame-pointer -mcpu=pentiumpro fault.c -o fault.s 2>/dev/null
// RUN: %compiler -quiet -Os -mcpu=pentiumpro clear.c -o clear.s
// RUN: FileCheck %s --check-prefix=XOR < clear.s
// XOR-LABEL: _keep_high:
// XOR:       xorb %al, %al
// RUN: %run clear.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -Os -fomit-frame-pointer -mcpu=pentiumpro clear.c -o clear.s && %run clear.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -mcpu=pentiumpro clear.c -o clear.s && %run clear.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -Os -mcpu=k6 clear.c -o clear.s && %run clear.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -O2 -mcpu=pentium clear.c -o clear.s && %run clear.s | FileCheck %s --match-full-lines
// CHECK:      12345603 3
// CHECK-NEXT: 8966 3

//--- clear.c
int printf(const char *, ...);
unsigned keep_high(unsigned x) { return (x & ~0xffu) | 3; }
struct S1 { long long f1; short f2; };
union U4 { struct S1 f2; } g = {{5, 0x1234}};
int mix(int *p, int n) {
  int r = 0, i;
  for (i = 0; i < n; i++)
    r += (p[i] & -256) ^ (g.f2.f2 = (short)i);
  return r;
}
int main(void) {
  int a[4] = {0x1ff, 0x2345, -1, 77}, m;
  printf("%x %x\n", keep_high(0x12345678), keep_high(0xff));
  m = mix(a, 4);
  printf("%d %d\n", m, g.f2.f2);
  return 0;
}
//--- fault.c
typedef char int8_t;typedef int16_t;typedef int32_t;typedef int64_t;(s)(){struct S0{signed f};struct S1{int64_t f1;int16_t f2};union U2{};union U4{struct S1 f2};int32_t g_3=0;struct S1 g_128={};volatile _={0xC};union U;union U4 g_532={{}};union U2 _0={};static;int*g_2565=7;struct S0 g={};const _2[][3]={{{{0}},{{0}}}};{}int32_t _9[]={};int32_t*l_2489;union U;int32_t l_2862=0;int8_t l_2849[8]={3,(1),(1)};int32_t*l_2850=g_3;int32_t*l_2861=u(l_2849[0],(l_2489),((((((g_(((((((g_128.f1=(9,(((((((l_2861)=g_532.f2.f2))!=l_2862))<_)))),(void)0)))),(g_2565)))))<(0)),(l_2850)))));}
