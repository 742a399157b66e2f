// A case range whose high value is below its low value is empty: it is
// warned about and matches nothing, in a jump table as in a tree of
// compares; a case label that error recovery left outside its switch has
// no place (it once crashed expansion).
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O0 empty.c -o empty.s 2>&1 | FileCheck %s --check-prefix=WARN --match-full-lines
// RUN: %run empty.s | FileCheck %s --check-prefix=OUT --match-full-lines
// RUN: not %compiler -quiet -O0 recovery.c -o recovery.s 2>&1 | FileCheck %s --check-prefix=RECOVERY --match-full-lines
// WARN:      empty.c: In function `f':
// WARN-NEXT: empty.c:4: warning: empty range specified
// WARN-NEXT: empty.c: In function `g':
// WARN-NEXT: empty.c:10: warning: empty range specified
// OUT:       0414040404040404042424242404
// RECOVERY:      recovery.c: In function `f':
// RECOVERY-NEXT: recovery.c:1: `x' undeclared (first use in this function)
// RECOVERY-NEXT: recovery.c:1: (Each undeclared identifier is reported only once
// RECOVERY-NEXT: recovery.c:1: for each function it appears in.)
// RECOVERY-NEXT: recovery.c:2: parse error before '}' token
// RECOVERY-NOT:  {{.}}
//--- empty.c
int printf(const char *, ...);
int f(int x) {
  switch (x) {
  case 5 ... 3: return 7;
  case 1: return 1;
  case 9 ... 12: return 2;
  }
  return 0;
}
int g(int x) { switch (x) { case 10 ... 2: return 3; } return 4; }
int main(void) {
  int i;
  for (i = 0; i < 14; i++) printf("%d%d", f(i), g(i));
  printf("\n");
  return 0;
}
//--- recovery.c
int f(void) {switch(x)case 12 ... 13:
}
