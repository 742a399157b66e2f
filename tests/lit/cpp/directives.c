// #line and line markers, #error and #warning, #ident, the pragmas,
// assertions, #include_next and #import, and directives in assembler and
// in preprocessed input.
// RUN: rm -rf %t && split-file %s %t && cd %t

// RUN: not %preprocessor lines.c > lines.out 2> lines.err
// RUN: diff lines.expected lines.out
// RUN: FileCheck %s --check-prefix=LINES --match-full-lines < lines.err
// LINES:      other.c:201:7: "x" after #line is not a positive integer
// LINES-NEXT: other.c:202:9: "x" is not a valid filename
// LINES-NEXT: mark.c:8:3: "0x1" after # is not a positive integer
// LINES-NEXT: mark.c:9:14: invalid flag "5" in line directive
// LINES-NEXT: mark.c:9:17: invalid flag "2" in line directive
// LINES-NEXT: In file included from mark.c:10:
// LINES-NEXT: sys.h:2:1: attempt to use poisoned "pz"
// LINES-NOT:  {{.}}
// RUN: %preprocessor -pedantic range.c 2>&1 >/dev/null | FileCheck %s --check-prefix=RANGE --match-full-lines
// RANGE:      range.c:1:7: warning: line number out of range
// RANGE-NEXT: range.c: warning: line number out of range
// RANGE-NEXT: range.c:40000:3: warning: style of line directive is a VRAX extension
// RANGE-NOT:  {{.}}
// RUN: %preprocessor -std=c99 -pedantic range.c 2>&1 >/dev/null | FileCheck %s --check-prefix=RANGE99 --match-full-lines
// RANGE99:      range.c:1:7: warning: line number out of range
// RANGE99-NEXT: range.c:40000:3: warning: style of line directive is a VRAX extension
// RANGE99-NOT:  {{.}}
// A #line with nothing after it is an error, not a token to spell.
// RUN: not %preprocessor noline.c 2>&1 >/dev/null | FileCheck %s --check-prefix=NOLINE --match-full-lines
// NOLINE:      noline.c:1:6: "" after #line is not a positive integer
// NOLINE-NEXT: noline.c:2:6: "" after #line is not a positive integer
// NOLINE-NOT:  {{.}}

// A marker that leaves the main file only renames it.
// RUN: %preprocessor leave.c 2>&1 | FileCheck %s --check-prefix=LEAVE
// LEAVE: line-map: file "leave.c" left but not entered
// LEAVE: # 5 "leave.c"
// LEAVE-NEXT: x

// #error and #warning write the rest of their line, unexpanded; #warning
// is shown in system headers too.
// RUN: not %preprocessor -isystem sys messages.c 2>&1 >/dev/null | FileCheck %s --check-prefix=MESSAGES --match-full-lines
// MESSAGES:      messages.c:2:2: #error this is "an" error M
// MESSAGES-NEXT: messages.c:3:2: warning: #warning a warning
// MESSAGES-NEXT: In file included from messages.c:4:
// MESSAGES-NEXT: sys/w.h:1:2: warning: #warning from a system header
// MESSAGES-NEXT: messages.c:5:8: invalid #ident directive
// MESSAGES-NOT:  {{.}}
// RUN: not %preprocessor -w -isystem sys messages.c 2>&1 >/dev/null | FileCheck %s --check-prefix=QUIET --match-full-lines
// QUIET:      messages.c:2:2: #error this is "an" error M
// QUIET-NEXT: messages.c:5:8: invalid #ident directive
// QUIET-NOT:  {{.}}

// Pragmas: the unknown ones are passed through, #pragma once keeps a
// header from being read again, and warns twice in the main file.
// RUN: not %preprocessor pragmas.c > pragmas.out 2> pragmas.err
// RUN: diff pragmas.expected pragmas.out
// RUN: FileCheck %s --check-prefix=PRAGMAS --match-full-lines < pragmas.err
// PRAGMAS:      pragmas.c:1:9: warning: #pragma once is obsolete
// PRAGMAS-NEXT: pragmas.c:1:9: warning: #pragma once in main file
// PRAGMAS-NEXT: In file included from pragmas.c:4:
// PRAGMAS-NEXT: once.h:1:9: warning: #pragma once is obsolete
// PRAGMAS-NEXT: pragmas.c:7:16: warning: poisoning existing macro "M"
// PRAGMAS-NEXT: pragmas.c:8:1: attempt to use poisoned "M"
// PRAGMAS-NEXT: pragmas.c:9:9: attempt to use poisoned "M"
// PRAGMAS-NEXT: pragmas.c:10:21: invalid #pragma VRAX poison directive
// PRAGMAS-NEXT: pragmas.c:11:14: warning: #pragma system_header ignored outside include file
// PRAGMAS-NEXT: pragmas.c:12:25: warning: !selka! cpplib/do_pragma_dependency (skipped) pragmas.c
// PRAGMAS-NEXT: pragmas.c:13:25: #pragma dependency expects "FILENAME" or <FILENAME>
// PRAGMAS-NOT:  {{.}}

// Assertions.
// RUN: not %preprocessor -P asserts.c 2> asserts.err | FileCheck %s --check-prefix=ASSERTS --implicit-check-not=no
// RUN: FileCheck %s --check-prefix=ASSERTS-ERR --match-full-lines < asserts.err
// ASSERTS-COUNT-3: yes
// ASSERTS-ERR:      asserts.c:3:20: warning: "machine" re-asserted
// ASSERTS-ERR-NEXT: asserts.c:16:8: assertion without predicate
// ASSERTS-ERR-NEXT: asserts.c:17:9: predicate must be an identifier
// ASSERTS-ERR-NEXT: asserts.c:18:10: missing '(' after predicate
// ASSERTS-ERR-NEXT: asserts.c:19:11: missing ')' to complete answer
// ASSERTS-ERR-NEXT: asserts.c:20:11: predicate's answer is empty
// ASSERTS-ERR-NOT:  {{.}}

// #include_next from the main file acts as #include; #import warns once,
// and after it the file is not read again.
// RUN: %preprocessor -P import.c 2> import.err | FileCheck %s --check-prefix=IMPORT --match-full-lines
// RUN: FileCheck %s --check-prefix=IMPORT-ERR --match-full-lines < import.err
// IMPORT:      imp
// IMPORT-EMPTY:
// IMPORT-NEXT: imp
// IMPORT-NOT:  {{.}}
// IMPORT-ERR:      import.c:1:2: warning: #include_next in primary source file
// IMPORT-ERR-NEXT: import.c:2:2: warning: #import is obsolete, use an #ifndef wrapper in the header file
// IMPORT-ERR-NOT:  {{.}}
// RUN: %preprocessor -Wno-import -pedantic import.c 2>&1 >/dev/null | FileCheck %s --check-prefix=PEDANTIC --match-full-lines
// PEDANTIC:      import.c:1:2: warning: #include_next is a VRAX extension
// PEDANTIC-NEXT: import.c:1:2: warning: #include_next in primary source file
// PEDANTIC-NEXT: import.c:2:2: warning: #import is a VRAX extension
// PEDANTIC-NEXT: import.c:3:2: warning: #import is a VRAX extension
// PEDANTIC-NOT:  {{.}}

// In assembler a '#' line that is no directive is text; a lone '#' is
// always the null directive.
// RUN: %preprocessor -P -lang-asm asm.S | FileCheck %s --check-prefix=ASM --match-full-lines
// ASM:      # 3 comment
// ASM-EMPTY:
// ASM-NEXT: # not a directive
// ASM-NEXT: movl $1, %eax
// In preprocessed input only unindented directives that it keeps count:
// #define, #undef, #pragma, #ident and line markers.
// RUN: %preprocessor -fpreprocessed pre.i | FileCheck %s --check-prefix=PRE --match-full-lines
// PRE:      # 1 "orig.c"
// PRE-EMPTY:
// PRE-NEXT: A
// PRE-NEXT: #define B C
// PRE-NEXT: # if 1
// PRE-NEXT: # 20 "orig.c"
// PRE-NEXT: #pragma keep
// PRE-NEXT: #ident "v"
// PRE-NOT:  {{.}}

//--- lines.c
#line 100
a __LINE__
#line 200 "other.c"
b __LINE__ __FILE__
#line x
#line 5 x
# 7 "mark.c"
c __LINE__ __FILE__
# 0x1
# 9 "mark.c" 5
# 10 "mark.c" 3 2
# 1 "sys.h" 1 3 4
#pragma VRAX poison pz
pz
# 12 "mark.c" 2
d __LINE__ __FILE__
#line 50 "\x41.c"
e __FILE__
//--- lines.expected
# 1 "lines.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "lines.c"
# 100 "lines.c"
a 100
# 200 "other.c"
b 200 "other.c"
# 7 "mark.c"
c 7 "mark.c"
# 9 "mark.c"
# 10 "mark.c" 3
# 1 "sys.h" 1 3 4

pz
# 12 "mark.c" 2
d 12 "mark.c"
# 50 "A.c"
e "A.c"
//--- range.c
#line 0
#line 40000
# 5
//--- leave.c
# 5 "leave.c" 2
x
//--- sys/w.h
#warning from a system header
//--- messages.c
#define M macro
#error  this   is "an" error M
#warning a warning
#include <w.h>
#ident x
#ident "ok"
//--- pragmas.c
#pragma once
#pragma foo bar(1)  baz
#pragma VRAX unknown
#include "once.h"
#include "once.h"
#define M 1
#pragma poison M
M
#define M
#pragma VRAX poison 1
#pragma VRAX system_header
#pragma VRAX dependency "pragmas.c" extra
#pragma VRAX dependency x
#ident "version 1"
//--- once.h
#pragma once
in once.h
//--- pragmas.expected
# 1 "pragmas.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "pragmas.c"

#pragma foo bar(1) baz
#pragma VRAX unknown
# 1 "once.h" 1

in once.h
# 5 "pragmas.c" 2



M





#ident "version 1"
//--- asserts.c
#assert machine(x86)
#assert machine(vax)
#assert machine(x86)
#if #machine(x86) && #machine(vax) && #machine && !#machine(arm) && !#cpu
yes 1
#endif
#unassert machine(vax)
#if #machine(x86) && !#machine(vax)
yes 2
#endif
#unassert machine
#if #machine
no
#endif
yes 3
#assert
#assert 1
#assert m
#assert m(
#assert m()
//--- import.c
#include_next "imp.h"
#import "imp.h"
#import "imp.h"
#include "imp.h"
//--- imp.h
imp
//--- asm.S
# 3 comment
#
# not a directive
movl $1, %eax
//--- pre.i
# 1 "orig.c"
#define A B
A
 #define B C
# if 1
# 20 "orig.c"
#pragma keep
#ident "v"
//--- noline.c
#line
#line
int x;
