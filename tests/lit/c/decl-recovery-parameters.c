// Error recovery around parameter lists leaves no list chained in a
// circle: a parameter redeclared with another type keeps its place, and a
// nested definition whose old-style parameter declarations are in error
// stores its parameters once.  (Each ran for ever; hence the timeout.)
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not timeout 60 %compiler -quiet -fsyntax-only params.c 2>&1 | FileCheck %s --check-prefix=PARAMS --match-full-lines
// RUN: not timeout 60 %compiler -quiet -fsyntax-only nested-enum.c 2>&1 | FileCheck %s --check-prefix=ENUM --match-full-lines
// RUN: not timeout 60 %compiler -quiet -fsyntax-only nested-struct.c 2>&1 | FileCheck %s --check-prefix=STRUCT --match-full-lines

// PARAMS:      params.c:1: conflicting types for `b'
// PARAMS-NEXT: params.c:1: previous declaration of `b'
// PARAMS-NEXT: params.c:2: conflicting types for `b'
// PARAMS-NEXT: params.c:2: previous declaration of `b'
// PARAMS-NEXT: params.c: In function `h':
// PARAMS-NEXT: params.c:2: redeclaration of `b'
// PARAMS-NEXT: params.c:2: `b' previously declared here
// PARAMS-NOT:  {{.}}

// ENUM:      nested-enum.c: In function `g':
// ENUM-NEXT: nested-enum.c:1: warning: `enum e' declared inside parameter list
// ENUM-NEXT: nested-enum.c:1: warning: its scope is only this definition or declaration, which is probably not what you want
// ENUM-NEXT: nested-enum.c:1: warning: parameter has incomplete type
// ENUM-NEXT: nested-enum.c: In function `f':
// ENUM-NEXT: nested-enum.c:1: parse error before "x"
// ENUM-NEXT: nested-enum.c:1: parameter name omitted
// ENUM-NOT:  {{.}}

// STRUCT:      nested-struct.c: In function `f':
// STRUCT-NEXT: nested-struct.c:1: warning: `struct b' declared inside parameter list
// STRUCT-NEXT: nested-struct.c:1: warning: its scope is only this definition or declaration, which is probably not what you want
// STRUCT-NEXT: nested-struct.c:1: warning: parameter has incomplete type
// STRUCT-NEXT: nested-struct.c: In function `e':
// STRUCT-NEXT: nested-struct.c:1: parse error before ')' token
// STRUCT-NEXT: nested-struct.c:1: parameter name omitted
// STRUCT-NOT:  {{.}}

//--- params.c
int f(int b, char b);
int h(int b, char b) { return b; }
//--- nested-enum.c
void g(void) { int f(enum e) x; y; 0; }
//--- nested-struct.c
void f(void) { int e(struct b) ); ); { } }
