// The clean-up after reload: a second load of the stack slot a register
// already holds becomes a copy, a constant a register already holds is not
// loaded again, a nearby constant stays a load (an addition costs no less
// on this target), and a label in between keeps both loads.  The clean-up
// runs only when optimising.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -fno-schedule-insns2 -fno-caller-saves -ffixed-ebx -ffixed-esi -ffixed-edi -do t.c -o t.s
// RUN: FileCheck %s --input-file=t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.22.postreload
// RUN: %compiler -quiet -O0 t.c -o t0.s
// RUN: FileCheck %s --check-prefix=O0 --input-file=t0.s

void g(void);

// x lives across the calls with no call-saved register left to it, so in
// a stack slot; both asm inputs are loaded from it.
void slot(int a, int n) {
  int x = a * 3;
  while (n--) g();
  __asm__ volatile("# slot %0 %1" : : "a"(x), "d"(x));
}
// CHECK-LABEL: _slot:
// CHECK:       jne L
// CHECK:       movl -{{[0-9]+}}(%ebp), %eax
// CHECK-NEXT:  movl %eax, %edx
// CHECK-NEXT:  /APP
// CHECK-NEXT:  # slot %eax %edx
// DUMP-LABEL:  ;; Function slot
// DUMP:        (set (reg:SI 1 edx)
// DUMP-NEXT:       (reg:SI 0 eax))
// O0-LABEL:    _slot:
// O0:          movl -4(%ebp), %eax
// O0-NEXT:     movl -4(%ebp), %edx

void same(void) {
  __asm__ volatile("# same a %0" : : "c"(100));
  __asm__ volatile("# same b %0" : : "c"(100));
}
// CHECK-LABEL: _same:
// CHECK:       movl $100, %ecx
// CHECK-NEXT:  /APP
// CHECK-NEXT:  # same a %ecx
// CHECK-NEXT:  # same b %ecx

void near(void) {
  __asm__ volatile("# near a %0" : : "c"(100));
  __asm__ volatile("# near b %0" : : "c"(104));
}
// CHECK-LABEL: _near:
// CHECK:       # near a %ecx
// CHECK-NEXT:  /NO_APP
// CHECK-NEXT:  movl $104, %ecx

// (The label is the join after an `if': in a loop, the loop optimiser
// would move the constant out.)
void label(int n) {
  __asm__ volatile("# label a %0" : : "c"(100));
  if (n)
    __asm__ volatile("# label c");
  __asm__ volatile("# label b %0" : : "c"(100));
}
// CHECK-LABEL: _label:
// CHECK:       movl $100, %ecx
// CHECK:       L{{[0-9]+}}:
// CHECK-NEXT:  movl $100, %ecx
// CHECK-NEXT:  /APP
// CHECK-NEXT:  # label b %ecx
