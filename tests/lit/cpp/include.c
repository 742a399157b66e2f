// #include: line markers on entering and leaving, the include trail of
// messages, guarded headers entered once, missing headers.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %preprocessor main.c > main.out 2> main.err
// RUN: diff main.expected main.out
// RUN: FileCheck %s --check-prefix=TRAIL --match-full-lines < main.err
// TRAIL:      In file included from h.h:2,
// TRAIL-NEXT:                  from main.c:3:
// TRAIL-NEXT: n.h:1:2: invalid preprocessing directive #foo
// TRAIL-NEXT: n.h:3:2: invalid preprocessing directive #bar
// TRAIL-NEXT: In file included from h.h:2,
// TRAIL-NEXT:                  from main.c:5:
// TRAIL-NEXT: n.h:1:2: invalid preprocessing directive #foo
// TRAIL-NEXT: n.h:3:2: invalid preprocessing directive #bar
// TRAIL-NOT: {{.}}

// A guard is a file's whole text in one #ifndef (comments and blank
// lines after it do not count); any token after the #endif spoils it.
// RUN: not %preprocessor -H guards.c > guards.out 2> guards.err
// RUN: diff guards.expected guards.out
// RUN: FileCheck %s --check-prefix=GUARDS --match-full-lines < guards.err
// GUARDS:      . once.h
// GUARDS-NEXT: . bad.h
// GUARDS-NEXT: . bad.h
// GUARDS-NEXT: guards.c:5:18: nope.h: No such file or directory
// GUARDS-NEXT: . single.h
// GUARDS-NEXT: Multiple include guards may be useful for:
// GUARDS-NEXT: single.h
// GUARDS-NOT: {{.}}

// RUN: not %preprocessor syntax.c 2>&1 | FileCheck %s --check-prefix=SYNTAX
// SYNTAX: syntax.c:1:10: #include expects "FILENAME" or <FILENAME>
// SYNTAX: syntax.c:2:10: empty file name in #include
// SYNTAX: syntax.c:3:10: empty file name in #include
// SYNTAX: syntax.c:4:2: warning: #import is obsolete, use an #ifndef wrapper in the header file
// SYNTAX-NOT: #import is obsolete
// SYNTAX: syntax.c:6:16: warning: extra tokens at end of #include directive
// SYNTAX: syntax.c:7:2: warning: #include_next in primary source file
// SYNTAX: In file included from loop.h:1,
// SYNTAX: from syntax.c:8:
// SYNTAX-NEXT: loop.h:1:10: #include nested too deeply
// SYNTAX-NOT: nested too deeply
// RUN: not %preprocessor syntax.c 2>/dev/null | FileCheck %s --check-prefix=IMPORT
// IMPORT-COUNT-1: imported
// IMPORT-NOT: imported

//--- main.c
one

#include "h.h"
four
#include "h.h"
six
#include "once.h"
//--- h.h
h1
#include "n.h"
h3
//--- n.h
#foo
n2
#bar
//--- once.h
#ifndef ONCE_H
#define ONCE_H
once
#endif

/* trailing comment */
//--- main.expected
# 1 "main.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "main.c"
one

# 1 "h.h" 1
h1
# 1 "n.h" 1

n2
# 3 "h.h" 2
h3
# 4 "main.c" 2
four
# 1 "h.h" 1
h1
# 1 "n.h" 1

n2
# 3 "h.h" 2
h3
# 6 "main.c" 2
six
# 1 "once.h" 1


once
# 8 "main.c" 2
//--- guards.c
#include "once.h"
#include "once.h"
#include "bad.h"
#include "bad.h"
#include "nope.h"
#include "single.h"
end
//--- bad.h
#ifndef BAD_H
#define BAD_H
#endif
x
//--- single.h
single
//--- guards.expected
# 1 "guards.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "guards.c"
# 1 "once.h" 1


once
# 2 "guards.c" 2

# 1 "bad.h" 1



x
# 4 "guards.c" 2
# 1 "bad.h" 1



x
# 5 "guards.c" 2

# 1 "single.h" 1
single
# 7 "guards.c" 2
end
//--- syntax.c
#include foo
#include ""
#include <>
#import "i.h"
#import "i.h"
#include "i.h" junk
#include_next "i.h"
#include "loop.h"
//--- i.h
imported
//--- loop.h
#include "loop.h"
