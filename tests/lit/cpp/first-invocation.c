// The first invocation of a reader may have no argument tokens at all.
// RUN: %preprocessor -P %s | FileCheck %s --match-full-lines
#define h() H
h()
// CHECK: H
