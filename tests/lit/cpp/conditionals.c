// #ifdef, #ifndef, #else and #endif, the macro names they take, and the
// conditionals a file leaves open.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %preprocessor skip.c > skip.out 2> skip.err
// RUN: FileCheck %s --check-prefix=OUT --implicit-check-not=no < skip.out
// OUT: yes1
// OUT: yes2
// OUT: yes3
// OUT: yes4
// RUN: FileCheck %s --check-prefix=ERR --match-full-lines < skip.err
// ERR:      skip.c:20:10: warning: extra tokens at end of #ifdef directive
// ERR-NEXT: skip.c:23:2: #else after #else
// ERR-NEXT: skip.c:20:1: the conditional began here
// ERR-NEXT: skip.c:25:2: #endif without #if
// ERR-NEXT: skip.c:26:2: #else without #if
// ERR-NEXT: skip.c:27:7: no macro name given in #ifdef directive
// ERR-NEXT: skip.c:29:9: macro names must be identifiers
// ERR-NEXT: skip.c:31:9: "defined" cannot be used as a macro name
// ERR-NEXT: skip.c:33:2: invalid preprocessing directive #bogus
// ERR-NEXT: In file included from skip.c:36:
// ERR-NEXT: open.h:2:1: unterminated #else
// ERR-NEXT: open.h:1:1: unterminated #ifndef
// ERR-NEXT: skip.c:34:1: unterminated #ifdef
// ERR-NOT:  {{.}}
// RUN: not %preprocessor -lang-c++ names.c 2>&1 | FileCheck %s --check-prefix=CXX
// CXX: names.c:1:8: "and" cannot be used as a macro name as it is an operator in C++
// CXX: names.c:3:2: invalid preprocessing directive #bitand

//--- skip.c
#define A
#ifdef A
yes1
#else
no1
#endif
#ifndef A
no2
#ifdef B
#bogus in a skipped block is no error
#else
no3
#endif
#else
yes2
#endif
#ifdef B
no4
#endif
#ifdef A trailing
yes3
#else
#else
#endif
#endif
#else
#ifdef
#endif
#ifndef 3
#endif
#ifndef defined
#endif
#bogus
#ifdef A
yes4
#include "open.h"
//--- open.h
#ifndef X
#ifdef X
#else
//--- names.c
#ifdef and
#endif
#bitand
