// Two constants chosen by a branch become a store-flag value and
// arithmetic.  Double words have no conditional move, so the flag sequence
// alone decides, by its length against the branch cost: a difference of
// one (5, 4) and a power of two against zero (0, 8) at any cost; (3, -1),
// a flag of -1 IORed with 3, from a cost of 2; any other pair (7, 100),
// masking and adding, only from a cost of 3.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -mbranch-cost=1 -dj t.c -o t1.s
// RUN: FileCheck %s --check-prefixes=ALL,COST1 --input-file=t.c.03.jump
// RUN: %compiler -quiet -O2 -mbranch-cost=2 -dj t.c -o t2.s
// RUN: FileCheck %s --check-prefixes=ALL,COST2 --input-file=t.c.03.jump
// RUN: %compiler -quiet -O2 -mbranch-cost=3 -dj t.c -o t3.s
// RUN: FileCheck %s --check-prefixes=ALL,COST3 --input-file=t.c.03.jump
// RUN: FileCheck %s --check-prefix=ASM3 --input-file=t3.s

long long p54(int c) { return c > 10 ? 4 : 5; }
// ALL-LABEL: ;; Function p54
// ALL:       IF-THEN-ELSE block found, start 0, then 1, else 2, join 3
// ALL-NEXT:  Conversion succeeded.

long long p08(int c) { return c > 10 ? 8 : 0; }
// ALL-LABEL: ;; Function p08
// ALL:       IF-THEN-ELSE block found
// ALL-NEXT:  Conversion succeeded.

long long p3m1(int c) { return c > 10 ? -1 : 3; }
// ALL-LABEL: ;; Function p3m1
// ALL:       IF-THEN-ELSE block found
// COST1-NOT: Conversion succeeded.
// COST1:     0 IF blocks converted.
// COST2-NEXT: Conversion succeeded.
// COST3-NEXT: Conversion succeeded.

long long p7100(int c) { return c > 10 ? 100 : 7; }
// ALL-LABEL: ;; Function p7100
// ALL:       IF-THEN-ELSE block found
// COST1-NOT: Conversion succeeded.
// COST1:     0 IF blocks converted.
// COST2-NOT: Conversion succeeded.
// COST2:     0 IF blocks converted.
// COST3-NEXT: Conversion succeeded.
// ASM3-LABEL: _p7100:
// ASM3-NOT:   j{{[a-z]+}} L
// ASM3:       andl $-93
// ASM3:       ret
