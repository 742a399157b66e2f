// The message gate: positions, warnings and errors, system headers, the
// options that change them, the exit status and the cap on errors.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: printf '#include <s.h>\nlast' > w.c
// RUN: printf 's\n#bad\nx' > sys/s.h

// RUN: not %preprocessor -isystem sys w.c 2>&1 >/dev/null | FileCheck %s --check-prefix=DEFAULT --match-full-lines
// DEFAULT:      In file included from w.c:1:
// DEFAULT-NEXT: sys/s.h:2:2: invalid preprocessing directive #bad
// DEFAULT-NEXT: w.c:2:5: warning: no newline at end of file
// DEFAULT-NOT:  {{.}}
// RUN: not %preprocessor -isystem sys -Wsystem-headers w.c 2>&1 >/dev/null | FileCheck %s --check-prefix=SYSHDR
// SYSHDR: sys/s.h:3:2: warning: no newline at end of file
// SYSHDR: w.c:2:5: warning: no newline at end of file

// -w drops warnings; -Werror makes them errors, as -pedantic-errors does
// for pedantic ones; warnings alone leave the status 0.
// RUN: not %preprocessor -isystem sys -w w.c 2>&1 >/dev/null | FileCheck %s --check-prefix=QUIET --implicit-check-not=warning
// QUIET: sys/s.h:2:2: invalid preprocessing directive #bad
// RUN: not %preprocessor -Werror warn.c 2>&1 >/dev/null | FileCheck %s --check-prefix=WERROR --match-full-lines
// WERROR: warn.c:1:3: #import is obsolete, use an #ifndef wrapper in the header file
// RUN: %preprocessor warn.c > /dev/null 2> warn.err
// RUN: FileCheck %s --check-prefix=WARN < warn.err
// WARN: warn.c:1:3: warning: #import is obsolete
// RUN: %preprocessor -pedantic -w warn.c
// RUN: not %preprocessor -pedantic-errors -fno-show-column w.c 2>&1 >/dev/null | FileCheck %s --check-prefix=NOCOL --match-full-lines
// NOCOL: w.c:1: no include path in which to find s.h
// NOCOL: w.c:2: no newline at end of file

// Messages before any file is open name the program.
// RUN: not %preprocessor missing.c 2>&1 | FileCheck %s --check-prefix=NOFILE --match-full-lines
// NOFILE: preprocessor: missing.c: No such file or directory

// The error count stops at 1000, and no more input is read then.
// RUN: not %preprocessor errors.c > /dev/null 2> errors.err
// RUN: grep -c "invalid preprocessing directive" errors.err | FileCheck %s --check-prefix=CAP
// CAP: {{^}}1000{{$}}

//--- sys/.keep
//--- warn.c
# import "warn.h"
//--- warn.h
//--- errors.c
#include "errors.h"
//--- errors.h
#x
#x
#x
#x
#x
#x
#x
#x
#x
#x
#include "errors.h"
