// #if and #elif expressions: 32-bit arithmetic with signed and unsigned
// values, short-circuit evaluation, defined, assertions, the messages, and
// the include guards that "#if !defined" makes.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %preprocessor -P -pedantic values.c 2> values.err | FileCheck %s --check-prefix=VALUES --implicit-check-not=no
// RUN: FileCheck %s --check-prefix=VALUES-ERR --match-full-lines < values.err

// Every line "yes N" of values.c is printed, no line "no".
// VALUES-COUNT-28: yes

// The most negative value times, over and modulo -1 is computed, not
// trapped, and only the first two overflow.
// VALUES-ERR:      values.c:1:26: warning: integer overflow in preprocessor expression
// VALUES-ERR-NEXT: values.c:4:26: warning: integer overflow in preprocessor expression
// VALUES-ERR-NEXT: values.c:13:5: warning: integer constant is so large that it is unsigned
// VALUES-ERR-NEXT: values.c:32:13: warning: integer overflow in preprocessor expression
// VALUES-ERR-NEXT: values.c:35:47: warning: integer overflow in preprocessor expression
// VALUES-ERR-NEXT: values.c:41:20: warning: integer overflow in preprocessor expression
// VALUES-ERR-NEXT: values.c:41:43: warning: integer overflow in preprocessor expression
// VALUES-ERR-NEXT: values.c:44:5: warning: multi-character character constant
// VALUES-ERR-NEXT: values.c:47:12: warning: too many 'l' suffixes in integer constant
// VALUES-ERR-NEXT: values.c:47:18: warning: too many 'l' suffixes in integer constant
// VALUES-ERR-NEXT: values.c:53:5: warning: integer constant contains digits beyond the radix
// VALUES-ERR-NEXT: values.c:56:5: warning: integer constant out of range
// VALUES-ERR-NEXT: values.c:59:12: warning: integer constant is so large that it is unsigned
// VALUES-ERR-NEXT: values.c:79:10: warning: comma operator in operand of #if
// VALUES-ERR-NOT:  {{.}}

// RUN: not %preprocessor errors.c 2>&1 >/dev/null | FileCheck %s --check-prefix=ERRORS --match-full-lines
// ERRORS:      errors.c:1:10: division by zero in #if
// ERRORS-NEXT: errors.c:3:10: division by zero in #if
// ERRORS-NEXT: errors.c:5:5: floating point numbers are not valid in #if
// ERRORS-NEXT: errors.c:7:5: floating point numbers are not valid in #if
// ERRORS-NEXT: errors.c:9:4: #if with no expression
// ERRORS-NEXT: errors.c:11:7: missing ')' in expression
// ERRORS-NEXT: errors.c:13:6: missing '(' in expression
// ERRORS-NEXT: errors.c:15:7: missing binary operator
// ERRORS-NEXT: errors.c:17:8: operator '+' has no right operand
// ERRORS-NEXT: errors.c:19:5: operator '*' has no left operand
// ERRORS-NEXT: errors.c:21:6: void expression between '(' and ')'
// ERRORS-NEXT: errors.c:23:10: syntax error '?' without following ':'
// ERRORS-NEXT: errors.c:25:10: syntax error ':' without preceding '?'
// ERRORS-NEXT: errors.c:27:5: string constants are not valid in #if
// ERRORS-NEXT: errors.c:29:10: invalid character '@' in #if
// ERRORS-NEXT: errors.c:31:5: invalid suffix 'q' on integer constant
// ERRORS-NEXT: errors.c:33:12: operator "defined" requires an identifier
// ERRORS-NEXT: errors.c:35:14: missing ')' after "defined"
// ERRORS-NEXT: errors.c:37:7: missing binary operator before '!'
// ERRORS-NEXT: errors.c:39:7: "=" is not valid in #if expressions
// ERRORS-NEXT: errors.c:42:6: #if with no expression
// ERRORS-NEXT: errors.c:47:10: #if with no expression
// ERRORS-NOT:  {{.}}

// Warnings on request, and what C++ adds.
// RUN: %preprocessor -Wundef -Wtraditional -pedantic warn.c 2>&1 >/dev/null | FileCheck %s --check-prefix=WARN --match-full-lines
// WARN:      warn.c:1:5: warning: "UNDEFINED" is not defined
// WARN-NEXT: warn.c:3:6: warning: traditional C rejects the `U' suffix
// WARN-NEXT: warn.c:3:8: warning: traditional C rejects the unary plus operator
// WARN-NEXT: warn.c:6:5: warning: this use of "defined" may not be portable
// WARN-NOT:  {{.}}
// RUN: not %preprocessor -lang-c++ -pedantic -P cxx.c 2> cxx.err | FileCheck %s --check-prefix=CXX --implicit-check-not=no
// RUN: FileCheck %s --check-prefix=CXX-ERR --match-full-lines < cxx.err
// CXX-COUNT-3: yes
// CXX-ERR:      cxx.c:1:42: warning: ISO C++ does not permit "true" in #if
// CXX-ERR-NEXT: cxx.c:1:51: warning: ISO C++ does not permit "false" in #if
// CXX-ERR-NEXT: cxx.c:7:13: operator "defined" requires an identifier
// CXX-ERR-NEXT: cxx.c:7:13: ("and" is an alternative token for "&&" in C++)
// CXX-ERR-NEXT: cxx.c:9:2: warning: #assert is a VRAX extension
// CXX-ERR-NOT:  {{.}}
// In C, "<?" is two tokens.
// RUN: not %preprocessor cxx.c 2>&1 >/dev/null | FileCheck %s --check-prefix=C
// C:      cxx.c:1:10: operator '<' has no right operand
// C-NEXT: cxx.c:4:9: missing binary operator

// "#if !defined NAME" around a whole header guards it as #ifndef does; a
// guarded header is entered once (-H lists each entry).
// RUN: %preprocessor -H guards.c 2>&1 >/dev/null | FileCheck %s --check-prefix=GUARDS --match-full-lines
// GUARDS:      . g1.h
// GUARDS-NEXT: . g2.h
// GUARDS-NEXT: . g2.h
// GUARDS-NEXT: . g3.h
// GUARDS-NEXT: . g4.h
// GUARDS-NEXT: . g4.h
// GUARDS-NEXT: . g5.h
// GUARDS-NEXT: Multiple include guards may be useful for:
// GUARDS-NEXT: g5.h
// GUARDS-NOT:  {{.}}

//--- values.c
#if (-2147483647-1) * -1 == -2147483647-1
yes 1
#endif
#if (-2147483647-1) / -1 == -2147483647-1
yes 2
#endif
#if (-2147483647-1) % -1 == 0
yes 3
#endif
#if -1 > 0u && (-1 < 0)
yes 4
#endif
#if 4294967295 == -1
yes 5
#endif
#if 0 && 1 / 0 || 0 && 1 % 0
#else
yes 6
#endif
#if 1 || 1 / 0
yes 7
#endif
#if (0 ? 1 / 0 : 2) == 2 && (1 ? 3 : 1 / 0) == 3
yes 8
#endif
#if (1 ? 1 : 0 ? 0 : 0) && (0 ? 5 : 1 ? 2 : 3) == 2 && (1 ? 2 ? 3 : 4 : 5) == 3
yes 9
#endif
#if (1 ? -1 : 0u) > 0
yes 10
#endif
#if 1 << 31 >> 31 == -1
yes 11
#endif
#if -1 >> 40 == -1 && 1 >> 40 == 0 && 1 << 40 == 0 && 1u << 31 >> 31 == 1
yes 12
#endif
#if (1 << -1) == 0 && (8 >> -1) == 16 && (-8 >> 1) == -4
yes 13
#endif
#if 0x7fffffff + 1 < 0 && -0x7fffffff - 2 > 0
yes 14
#endif
#if 'ab' == 24930 && '\377' < 0 && L'\xffffffff' > 0 && '\0' == 0
yes 15
#endif
#if 12lu + 3LL + 5ULL + 0x10 + 010 == 44
yes 16
#endif
#if defined X || defined(Y) || !defined Z
yes 17
#endif
#if 08 == 8
yes 18
#endif
#if 99999999999
yes 19
#endif
#if ~0u == 4294967295 && ~0 == -1 && -(-1) == 1 && +1 == 1 && !0u > -1
yes 20
#endif
#if (3 & 5) == 1 && (3 | 5) == 7 && (3 ^ 5) == 6 && 7 % 3 == 1 && -7 / 2 == -3
yes 21
#endif
#if 2 >= 2 && 2 <= 2 && 3 != 2 && !(2 < 2) && !(2 > 2) && 0xffffffff >= 0
yes 22
#endif
#if 0
#elif 1
yes 23
#elif 1 / 0
#else
no
#endif
#if 1
yes 24
#elif 1 / 0
#endif
#if (2, 3) == 3
yes 25
#endif
#if 0
#if 1 / 0 garbage (
#elif
#endif
no
#else
yes 26
#endif
#if 0 || 0x0 || 00 || 0u
#elif (((1)))
yes 27
#endif
#define SIX 1 + 5
#if SIX * 2 == 11
yes 28
#endif
//--- errors.c
#if 1 / 0
#endif
#if 1 % 0
#endif
#if 1.0
#endif
#if 1e+5
#endif
#if
#endif
#if (1
#endif
#if 1)
#endif
#if 1 2
#endif
#if 1 +
#endif
#if * 1
#endif
#if ()
#endif
#if 1 ? 2
#endif
#if 1 : 2
#endif
#if "s"
#endif
#if 1 == @
#endif
#if 1q
#endif
#if defined
#endif
#if defined(X
#endif
#if 1 !
#endif
#if 1 = 1
#endif
#if 0
#elif
#endif
#define EMPTY
#if 0
#else
#if EMPTY
#endif
#endif
//--- warn.c
#if UNDEFINED
#endif
#if +1u
#endif
#define D defined X
#if D
#endif
//--- cxx.c
#if (-1 <? 0u) == -1 && (3 >? 5) == 5 && true && !false
yes 1
#endif
#if not 0 and 1 bitor 0
yes 2
#endif
#if defined(and)
#endif
#assert machine(x86)
#if #machine(x86) && #machine && !#machine(arm) && !#cpu
yes 3
#endif
//--- guards.c
#include "g1.h"
#include "g1.h"
#include "g2.h"
#include "g2.h"
#include "g3.h"
#include "g3.h"
#include "g4.h"
#include "g4.h"
#include "g5.h"
//--- g1.h
#if !defined(G1)
#define G1
#endif
//--- g2.h
#if !defined G2 && 1
#define G2
#endif
//--- g3.h
#if ! defined G3
#define G3
#endif
//--- g4.h
#if !defined G4
#define G4
#endif
after
//--- g5.h
five
