// Each truncating conversion of a real to an integer, of every width, sets
// the x87 control word to round toward zero around it, at every level;
// a function without one sets nothing.
// RUN: %compiler -quiet -O0 %s -o - | FileCheck %s
// RUN: %compiler -quiet -O2 %s -o - | FileCheck %s
int to_int(double d) { return (int)d; }
// CHECK-LABEL: _to_int:
// CHECK:       fldcw
// CHECK-NEXT:  fistpl
// CHECK-NEXT:  fldcw
short to_short(double d) { return (short)d; }
// CHECK-LABEL: _to_short:
// CHECK:       fldcw
// CHECK-NEXT:  fistps
// CHECK-NEXT:  fldcw
long long to_long_long(double d) { return (long long)d; }
// CHECK-LABEL: _to_long_long:
// CHECK:       fldcw
// CHECK-NEXT:  fistpq
// CHECK-NEXT:  fldcw
int compare(double d) { return d > 1.0; }
// CHECK-LABEL: _compare:
// CHECK-NOT:   fldcw
// CHECK:       ret
