// A stack limit set by -fstack-limit-register= or -fstack-limit-symbol=
// is checked before each dynamic allocation that does not go through the
// probing allocation pattern (-mno-stack-arg-probe): the space left above
// the limit is compared with the size and a trap is reached when it is
// short.  Without the option, or with -fno-stack-limit, no check is made.
// RUN: %compiler -quiet -O1 -mno-stack-arg-probe -fstack-limit-register=ebx %s -o - | FileCheck %s --check-prefix=REG
// RUN: %compiler -quiet -O1 -mno-stack-arg-probe -fstack-limit-symbol=__limit %s -o - | FileCheck %s --check-prefix=SYM
// RUN: %compiler -quiet -O1 -mno-stack-arg-probe -fstack-limit-symbol=__limit -fno-stack-limit %s -o - | FileCheck %s --check-prefix=NONE
// RUN: not %compiler -quiet -fstack-limit-register=nosuch %s -o /dev/null 2>&1 | FileCheck %s --check-prefix=BAD
void use(char *);
void f(int n) {
  char buf[n];
  use(buf);
}
// REG-LABEL: _f:
// REG:       movl %esp, %e[[AVAIL:[a-d]x]]
// REG-NEXT:  subl %ebx, %e[[AVAIL]]
// REG-NEXT:  cmpl {{.*}}, %e[[AVAIL]]
// REG-NEXT:  jae L[[OK:[0-9]+]]
// REG-NEXT:  int $5
// REG-NEXT:  L[[OK]]:
// REG-NEXT:  subl {{.*}}, %esp
// SYM-LABEL: _f:
// SYM:       subl $___limit, %e{{..}}
// SYM:       int $5
// NONE-NOT:  int $5
// BAD: compiler: unrecognized register name `nosuch'
