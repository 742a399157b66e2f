// Programs that stop in a trap: __builtin_trap, and a va_arg of a type
// that arguments are promoted past, which is not read but trapped.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O0 trap.c && not %run trap.s 2>&1 | FileCheck %s --check-prefix=TRAP
// TRAP: run: trap.exe exited with status {{[1-9][0-9]*}}, expected 0
// RUN: %compiler -quiet -O0 -I %S/../../include promoted.c 2>/dev/null && not %run promoted.s 2>&1 | FileCheck %s --check-prefix=PROMOTED
// PROMOTED:     before
// PROMOTED-NOT: after
// PROMOTED:     run: promoted.exe exited with status {{[1-9][0-9]*}}, expected 0

//--- trap.c
int main(void) { __builtin_trap(); return 0; }
//--- promoted.c
#include <stdarg.h>
#include <stdio.h>
int first(int n, ...) {
  va_list ap;
  char c;
  va_start(ap, n);
  c = va_arg(ap, char);
  va_end(ap);
  return c;
}
int main(void) {
  puts("before");
  fflush(stdout);
  first(1, 'x');
  puts("after");
  return 0;
}
