// Positions follow the preprocessor's files: a message in an included
// file is preceded by the include trail, and the position comes back to
// the including file after it.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only main.c 2>&1 | FileCheck %s --match-full-lines
// CHECK:      In file included from inner.h:2,
// CHECK-NEXT:                  from main.c:2:
// CHECK-NEXT: deep.h:1: parse error before "y"
// CHECK-NEXT: deep.h:1: warning: data definition has no type or storage class
// CHECK-NEXT: In file included from main.c:2:
// CHECK-NEXT: inner.h:4: parse error before "w"
// CHECK-NEXT: inner.h:4: warning: data definition has no type or storage class
// CHECK-NEXT: main.c:4: parse error before "c"
// CHECK-NEXT: main.c:4: warning: data definition has no type or storage class
// CHECK-NOT:  {{.}}

//--- main.c
int a;
#include "inner.h"
int ok;
int b c;
//--- inner.h
int i1;
#include "deep.h"
int i2;
int v w;
//--- deep.h
int x y;
