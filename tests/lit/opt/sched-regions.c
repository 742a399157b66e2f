// The regions of the first scheduling pass, as its trace at level 3 shows
// them.  A function without loops is one region rooted at block 0; an
// innermost loop of 9 blocks is a region headed by its header, one of 11
// blocks is not, and its blocks are scheduled alone.  A computed goto, a
// label whose address is taken and a non-local label make the whole
// function go block by block, without a region table.  The end of a
// block (here the return value's set of eax and its use) stays last and
// in order.  After reload every block is its own region and the pass
// ends without the motion counts.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fschedule-insns -fsched-verbose=3 -dS -dR t.c -o t.s
// RUN: FileCheck %s --input-file=t.c.19.sched
// RUN: FileCheck %s --check-prefix=AFTER --input-file=t.c.27.sched2

extern void f(int);
int g;
void *saved;

// CHECK-LABEL: ;; Function noloops
// CHECK:       ;;   ------------ REGIONS ----------
// CHECK-EMPTY:
// CHECK-NEXT:  ;;	rgn 0 nr_blocks 4:
// CHECK-NEXT:  ;;	bb/block:  0/0  1/1  2/2  3/3 {{$}}
// CHECK-EMPTY:
// CHECK:       -- basic block 0 from
// CHECK:       ;; Procedure interblock/speculative motions == {{[0-9]+}}/{{[0-9]+}}
// CHECK:       ;; Start of basic block 3
// CHECK:       (insn {{[0-9]+}} {{[0-9]+}} [[USE:[0-9]+]] (set (reg/i:SI 0 eax)
// CHECK:       (insn{{(/s)?}} [[USE]] {{[0-9]+}} {{[0-9]+}} (use (reg/i:SI 0 eax))
// CHECK-NEXT:  {{^}} (nil)){{$}}
// CHECK-NEXT:  ;; End of basic block 3
int noloops(int a, int b) {
  int r = a * b;
  if (a > b)
    r += g;
  else
    f(r);
  return r + 1;
}

// CHECK-LABEL: ;; Function nine
// CHECK:       ;;	rgn 0 nr_blocks 9:
// CHECK-NEXT:  ;;	bb/block:  0/1  1/2  2/3  3/4  4/5  5/6  6/7  7/8  8/9 {{$}}
// CHECK:       ;;	rgn 1 nr_blocks 1:
// CHECK-NEXT:  ;;	bb/block:  0/0 {{$}}
void nine(int *a, int n) {
  int i;
  for (i = 0; i < n; i++) {
    if (a[i] == 1) f(1);
    if (a[i] == 2) f(2);
    if (a[i] == 3) f(3);
    if (a[i] == 4) f(4);
  }
}

// CHECK-LABEL: ;; Function eleven
// CHECK:       ;;   ------------ REGIONS ----------
// CHECK-NOT:   nr_blocks {{[02-9]|1[0-9]}}
// CHECK:       ;;	rgn 13 nr_blocks 1:
// CHECK-NOT:   nr_blocks
// CHECK:       -- basic block 0 from
// CHECK:       ;; Procedure interblock/speculative motions == 0/0
void eleven(int *a, int n) {
  int i;
  for (i = 0; i < n; i++) {
    if (a[i] == 1) f(1);
    if (a[i] == 2) f(2);
    if (a[i] == 3) f(3);
    if (a[i] == 4) f(4);
    if (a[i] == 5) f(5);
  }
}

// CHECK-LABEL: ;; Function computed
// CHECK-NOT:   REGIONS
// CHECK:       -- basic block 0 from
// CHECK-NOT:   REGIONS
// CHECK:       -- basic block 6 from
// CHECK-NOT:   REGIONS
// CHECK:       ;; Procedure interblock/speculative motions == 0/0
int computed(int i, int n) {
  static void *t[] = { &&one, &&two };
  int r = 0;
  while (n-- > 0) {
    goto *t[i & 1];
  one:
    r += g;
    continue;
  two:
    r -= g;
  }
  return r;
}

// CHECK-LABEL: ;; Function taken
// CHECK-NOT:   REGIONS
// CHECK:       -- basic block 0 from
// CHECK-NOT:   REGIONS
// CHECK:       ;; Procedure interblock/speculative motions == 0/0
int taken(int n) {
  int r = 0;
  saved = &&out;
  while (n-- > 0) {
    if (g) f(n);
    r += n;
  }
out:
  return r;
}

// CHECK-LABEL: ;; Function nonlocal
// CHECK-NOT:   REGIONS
// CHECK:       -- basic block 0 from
// CHECK-NOT:   REGIONS
// CHECK:       ;; Procedure interblock/speculative motions == 0/0
int nonlocal(int n) {
  __label__ out;
  void inner(void) { if (g) goto out; }
  int r = 0;
  while (n-- > 0) {
    inner();
    if (g) f(n);
    r += n;
  }
  return r;
out:
  return -1;
}

// AFTER-LABEL: ;; Function noloops
// AFTER-NOT:   REGIONS
// AFTER:       -- basic block 0 from {{[0-9]+}} to {{[0-9]+}} -- after reload
// AFTER-NOT:   Procedure interblock
// AFTER:       ;; Function nine
// AFTER-NOT:   Procedure interblock
