// Macro expansion: stringification, pasting, variable arguments, rescans,
// invocations without arguments or with wrong ones, redefinitions and the
// built-in macros.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %preprocessor -P expand.c 2> expand.err | FileCheck %s --check-prefix=EXPAND --match-full-lines
// RUN: FileCheck %s --check-prefix=EXPAND-ERR --match-full-lines < expand.err

// EXPAND:      "a b" "\"q\\n\"" "'c' \\" "ab"
// EXPAND-NEXT: "a \"b\\n\" 'c' "
// EXPAND-NEXT: xy L'a' L"s" 12 1 + 1 - >> / / a bc d
// EXPAND-NEXT: f(1) f(1, 2, 3) f(1) <1> <1> <1 , 2> 1: 1: 2, 3 "" "1, 2"
// EXPAND-NEXT: obj + 1 rec(rec(1) + 1) + rec(1) + 1 x y self z
// EXPAND-NEXT: g [1] [2] g +
// EXPAND-EMPTY:
// EXPAND-NEXT: - - a + b
// EXPAND-NEXT: H H
// EXPAND-NEXT: 26 done

// EXPAND-ERR:      expand.c:18:25: warning: invalid string literal, ignoring final '\'
// EXPAND-ERR-NEXT: expand.c:19:49: warning: pasting "1" and "+" does not give a valid preprocessing token
// EXPAND-ERR-NEXT: expand.c:19:61: warning: pasting "-" and ">>" does not give a valid preprocessing token
// EXPAND-ERR-NEXT: expand.c:19:72: warning: pasting "/" and "/" does not give a valid preprocessing token
// EXPAND-ERR-NOT:  {{.}}

// Invocations in error: the name stays and its arguments go.
// RUN: not %preprocessor -P wrong.c 2> wrong.err | FileCheck %s --check-prefix=WRONG --match-full-lines
// RUN: FileCheck %s --check-prefix=WRONG-ERR --match-full-lines < wrong.err
// WRONG:      two two h
// WRONG-NEXT: 1
// WRONG-NEXT: q
// WRONG-EMPTY:
// WRONG-NEXT: )
// WRONG-NEXT: q
// WRONG-ERR:      wrong.c:4:6: macro "two" requires 2 arguments, but only 1 given
// WRONG-ERR-NEXT: wrong.c:4:19: macro "two" passed 3 arguments, but takes just 2
// WRONG-ERR-NEXT: wrong.c:4:24: macro "h" passed 1 arguments, but takes just 0
// WRONG-ERR-NEXT: wrong.c:7:1: directives may not be used inside a macro argument
// WRONG-ERR-NEXT: wrong.c:6:2: unterminated argument list invoking macro "q"
// WRONG-ERR-NEXT: wrong.c:10:1: unterminated argument list invoking macro "q"
// WRONG-ERR-NOT:  {{.}}

// A function-like name at the very end of a header does not end the
// translation unit.
// RUN: %preprocessor -P tail.c | FileCheck %s --check-prefix=TAIL --match-full-lines
// TAIL:      f
// TAIL-NEXT: after

// Definitions: their errors, and redefinitions.
// RUN: not %preprocessor -pedantic defs.c 2>&1 >/dev/null | FileCheck %s --check-prefix=DEFS --match-full-lines
// DEFS:      defs.c:1:13: macro parameters must be comma-separated
// DEFS-NEXT: defs.c:2:14: duplicate macro parameter "a"
// DEFS-NEXT: defs.c:3:11: parameter name missing
// DEFS-NEXT: defs.c:4:15: missing ')' in macro parameter list
// DEFS-NEXT: defs.c:5:11: "+" may not appear in macro parameter list
// DEFS-NEXT: defs.c:6:16: '#' is not followed by a macro parameter
// DEFS-NEXT: defs.c:7:11: '##' cannot appear at either end of a macro expansion
// DEFS-NEXT: defs.c:8:18: '##' cannot appear at either end of a macro expansion
// DEFS-NEXT: defs.c:9:10: warning: ISO C requires whitespace after the macro name
// DEFS-NEXT: defs.c:10:11: warning: anonymous variadic macros were introduced in C99
// DEFS-NEXT: defs.c:11:12: warning: ISO C does not permit named variadic macros
// DEFS-NEXT: defs.c:13:1: warning: "R" redefined
// DEFS-NEXT: defs.c:12:1: warning: this is the location of the previous definition
// DEFS-NEXT: defs.c:16:1: warning: "__LINE__" redefined
// DEFS-NEXT: defs.c:17:8: warning: undefining "__FILE__"
// DEFS-NEXT: defs.c:18:8: warning: undefining "__STDC__"
// DEFS-NEXT: defs.c:19:1: warning: __VA_ARGS__ can only appear in the expansion of a C99 variadic macro
// DEFS-NOT:  {{.}}

// The built-ins.
// RUN: %preprocessor builtins.c | FileCheck %s --check-prefix=BUILTINS --match-full-lines
// BUILTINS:      # 1 "builtins.c"
// BUILTINS:      "builtins.c" 1 0 "Oct 11 1347" "12:34:56" "builtins.c" 1
// BUILTINS-NEXT: # 1 "sub/h.h" 1
// BUILTINS-NEXT: "sub/h.h" 1 "builtins.c" 1
// BUILTINS:      # 100 "renamed.c"
// BUILTINS-NEXT: "renamed.c" 100

// _Pragma runs as a #pragma line of its own, also from inside a macro;
// the output returns to the line with a marker.
// RUN: not %preprocessor pragma.c > pragma.out 2> pragma.err
// RUN: diff pragma.expected pragma.out
// RUN: FileCheck %s --check-prefix=PRAGMA --match-full-lines < pragma.err
// PRAGMA:      pragma.c:5:9: _Pragma takes a parenthesized string literal
// PRAGMA-NEXT: pragma.c:6:1: warning: #pragma once is obsolete
// PRAGMA-NEXT: pragma.c:6:1: warning: #pragma once in main file

// A _Pragma without its string at the end of a macro argument, or of the
// file, leaves that end to the reader (it ran past the argument's end).
// RUN: not %preprocessor -P pragma-end.c > pragma-end.out 2> pragma-end.err
// RUN: FileCheck %s --check-prefix=PRAGMA-END --match-full-lines < pragma-end.out
// RUN: FileCheck %s --check-prefix=PRAGMA-END-ERR --match-full-lines < pragma-end.err
// PRAGMA-END:          << 1 1
// PRAGMA-END-ERR:      pragma-end.c:3:12: _Pragma takes a parenthesized string literal
// PRAGMA-END-ERR-NEXT: pragma-end.c:3:23: _Pragma takes a parenthesized string literal
// PRAGMA-END-ERR-NEXT: pragma-end.c:4:1: _Pragma takes a parenthesized string literal

//--- expand.c
#define str(x) #x
#define xstr(x) str(x)
#define cat(a, b) a ## b
#define f(x, ...) f(x, ## __VA_ARGS__)
#define e(x, ...) <x , ## __VA_ARGS__>
#define v(...) #__VA_ARGS__
#define nv(a, args...) a: args
#define obj obj + 1
#define rec(x) rec(x) + x
#define g(x) [x]
#define EMPTY
#define h() H
#define self self
#define LINE __LINE__
#define CALL(m, a) m(a)
#define ID(x) x
str(a    b) str("q\n") str('c' \\) xstr(cat(a, b))
str(  a   "b\n"  'c'  \ )
cat(x, y) cat(L, 'a') cat(L, "s") cat(1, 2) cat(1, +) 1 cat(-, >>) cat(/, /) cat(a b, c d)
f(1) f(1, 2, 3) f(1,) e(1) e(1,) e(1, 2) nv(1) nv(1, 2, 3) v() v(1, 2)
obj rec(rec(1)) ID(x y) self ID(z)
g g (1) g
(2) g +
-EMPTY- a EMPTY + CALL(ID, b)
h() h( )
LINE done
//--- wrong.c
#define two(a, b) a b
#define h() H
#define q(x) x
two(1) two(1, 2, 3) h(1)
1
q(
#define X 1
)
q(1
//--- tail.c
#include "tail.h"
after
//--- tail.h
#define f(x) x
f
//--- defs.c
#define a(x y) x
#define b(a, a) a
#define c(, a) a
#define d(a, b
#define e(+) x
#define f(x) # y
#define g ## x
#define h(x) x ##
#define i+1
#define j(...) __VA_ARGS__
#define k(a...) a
#define R 1
#define R 2
#define S 1
#define S 1
#define __LINE__ 3
#undef __FILE__
#undef __STDC__
__VA_ARGS__
//--- builtins.c
__FILE__ __LINE__ __INCLUDE_LEVEL__ __DATE__ __TIME__ __BASE_FILE__ __LINE__
#include "sub/h.h"
#line 100 "renamed.c"
__FILE__ __LINE__
//--- sub/h.h
__FILE__ __INCLUDE_LEVEL__ __BASE_FILE__ __LINE__
//--- pragma.c
a _Pragma("omp parallel for") b
#define P _Pragma("message(\"hi\")") tail
x P
   y
_Pragma(1)
_Pragma("once")
//--- pragma-end.c
#define F(a, b) a b
#define G(x) F(x, 1)
G(<<_Pragma) G(_Pragma)
_Pragma
//--- pragma.expected
# 1 "pragma.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "pragma.c"
a
# 1 "pragma.c"
#pragma omp parallel for
# 1 "pragma.c"
                              b

x
# 3 "pragma.c"
#pragma message("hi")
 tail
# 4 "pragma.c"
   y
)

