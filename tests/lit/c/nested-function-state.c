// A nested definition has a C state of its own (returns, labels); that of
// the function it is nested in comes back when it ends.  A nested
// definition cut short by a syntax error leaves the enclosing body to go
// on.
// RUN: rm -rf %t && split-file %s %t && cd %t
//
// f's label `out' is referred to before g defines a label of that name and
// defined after g; g's `return;' is not f's.
// RUN: %compiler -quiet -O0 -W -Wall -o t.s labels.c 2>&1 | FileCheck %s --check-prefix=LABELS --match-full-lines
// LABELS:      labels.c: In function `g':
// LABELS-NEXT: labels.c:4: warning: label `out' defined but not used
// LABELS-NOT:  {{.}}
// RUN: FileCheck %s --check-prefix=ASM < t.s
// ASM: _g.{{[0-9]+}}:
// ASM: _f:
//
// A syntax error in a nested body ends that body; the nested definition
// after it and the rest of the enclosing body are read as the enclosing
// function's.
// RUN: not %compiler -quiet -O2 -o t.s recovery.c 2>&1 | FileCheck %s --check-prefix=RECOVERY --match-full-lines
// RECOVERY:      recovery.c: In function `h':
// RECOVERY-NEXT: recovery.c:3: parse error before ']' token
// RECOVERY-NEXT: recovery.c: In function `f':
// RECOVERY-NEXT: recovery.c:5: `zz' undeclared (first use in this function)
// RECOVERY-NEXT: recovery.c:5: (Each undeclared identifier is reported only once
// RECOVERY-NEXT: recovery.c:5: for each function it appears in.)
// RECOVERY-NOT:  {{.}}

//--- labels.c
int f (int x)
{
  if (x > 1) goto out;
  void g (void) { if (x) return; out: ; }
  g ();
  return x;
 out:
  return 0;
}
//--- recovery.c
int f (int x)
{
  int h (int y) { return y ] ; }
  int k (int y) { return y + x; }
  return k (x) + zz;
}
int after (void) { return 1; }
