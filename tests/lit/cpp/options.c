// The program's options: command-line definitions and assertions in their
// order, -include and -imacros, the predefined macros of each dialect, the
// macro and include dumps, help, version and the fatal option errors.
// RUN: rm -rf %t && split-file %s %t && cd %t

// -D, -U and -A in command-line order; "-A-" alone forgets those before it.
// RUN: %preprocessor -P -DA -DB=2 -D C=3 -UA -DD= -DE=x=y -D'F(x)=[x]' -Am=v -An=w -A-n=w use.c | FileCheck %s --check-prefix=DEFS --match-full-lines
// DEFS:      A 2 3 x=y [1]
// DEFS-EMPTY:
// DEFS-NEXT: asserted
// RUN: %preprocessor -P -DB -A- -DC use.c | FileCheck %s --check-prefix=FORGET --match-full-lines
// FORGET: A B 1 D E F(1)
// RUN: not %preprocessor -D'1' -A'(' use.c 2>&1 >/dev/null | FileCheck %s --check-prefix=BADDEF --match-full-lines
// BADDEF:      <command line>:1:1: macro names must be identifiers
// BADDEF-NEXT: <command line>:1:1: predicate must be an identifier

// -imacros files give only their macros, -include files their text, after
// the command-line definitions and before the main file.
// RUN: %preprocessor -DX=cmd -imacros im.h -include in1.h -include in2.h main.c > include.out
// RUN: diff include.expected include.out

// Every output starts with the main file, <built-in> and <command line>;
// -dD shows the predefined macros under <built-in>.
// RUN: %preprocessor -dD -DZ empty.c | FileCheck %s --check-prefix=DUMPD --match-full-lines
// DUMPD:      # 1 "empty.c"
// DUMPD-NEXT: # 1 "<built-in>"
// DUMPD-NEXT: #define __VERSION__ "1.2"
// DUMPD:      #define __STDC__ 1
// DUMPD-NEXT: # 1 "<command line>"
// DUMPD-NEXT: #define Z 1
// DUMPD-NEXT: # 1 "empty.c"
// DUMPD-NOT:  {{.}}

// -dM on an empty file lists exactly the predefined macros of the dialect.
// RUN: %preprocessor -dM empty.c | sort | FileCheck %s --check-prefix=DM --match-full-lines
// DM:      #define __HAVE_BUILTIN_SETJMP__ 1
// DM-NEXT: #define __PTRDIFF_TYPE__ int
// DM-NEXT: #define __REGISTER_PREFIX__
// DM-NEXT: #define __SIZE_TYPE__ unsigned int
// DM-NEXT: #define __STDC__ 1
// DM-NEXT: #define __USER_LABEL_PREFIX__ _
// DM-NEXT: #define __VERSION__ "1.2"
// DM-NEXT: #define __WCHAR_TYPE__ short unsigned int
// DM-NEXT: #define __WINT_TYPE__ unsigned int
// DM-NOT:  {{.}}
// RUN: %preprocessor -dM -std=c99 -funsigned-char -fno-leading-underscore empty.c | sort | FileCheck %s --check-prefix=DM99 --match-full-lines
// DM99:      #define __CHAR_UNSIGNED__ 1
// DM99:      #define __STDC_VERSION__ 199901L
// DM99-NEXT: #define __STDC__ 1
// DM99-NEXT: #define __STRICT_ANSI__ 1
// DM99-NEXT: #define __USER_LABEL_PREFIX__
// RUN: %preprocessor -dM -std=iso9899:199409 empty.c | FileCheck %s --check-prefix=DM94
// DM94-DAG: #define __STDC_VERSION__ 199409L
// DM94-DAG: #define __STRICT_ANSI__ 1
// RUN: %preprocessor -dM -std=zeb99 empty.c | FileCheck %s --check-prefix=DMZEB99 --implicit-check-not=__STRICT_ANSI__
// DMZEB99: #define __STDC_VERSION__ 199901L
// RUN: %preprocessor -dM -std=c++98 empty.c | FileCheck %s --check-prefix=DMCXX --implicit-check-not=__STDC_VERSION__ --implicit-check-not=__STRICT_ANSI__
// DMCXX-DAG: #define __cplusplus 1
// DMCXX-DAG: #define __TVK_WEAK__ 1
// RUN: %preprocessor -dM -lang-objc empty.c | FileCheck %s --check-prefix=DMOBJC
// DMOBJC: #define __OBJC__ 1
// RUN: %preprocessor -dM -lang-asm empty.c | FileCheck %s --check-prefix=DMASM
// DMASM: #define __ASSEMBLER__ 1

// -dM lists the macros at the end, -dD keeps the definitions in the
// output, -dN only their names, -dI the #include lines.
// RUN: %preprocessor -dM dump.c | FileCheck %s --check-prefix=DUMPM --implicit-check-not=__LINE__ --implicit-check-not=text --implicit-check-not=GONE
// DUMPM-DAG: #define OBJ 1 + 2
// DUMPM-DAG: #define FUN(a,b) a ## b #a a ##b
// DUMPM-DAG: #define VAR(x,...) x __VA_ARGS__
// DUMPM-DAG: #define NAMED(args...) args
// DUMPM-DAG: #define EMPTY
// RUN: %preprocessor -P -dD dump.c | FileCheck %s --check-prefix=DUMPDD --match-full-lines
// DUMPDD:      #define OBJ 1 + 2
// DUMPDD-NEXT: #define FUN(a,b) a ## b #a a ##b
// DUMPDD-NEXT: #define VAR(x,...) x __VA_ARGS__
// DUMPDD-NEXT: #define NAMED(args...) args
// DUMPDD-NEXT: #define EMPTY
// DUMPDD-NEXT: #define GONE
// DUMPDD-NEXT: #undef GONE
// DUMPDD-NEXT: text
// RUN: %preprocessor -P -dN dump.c | FileCheck %s --check-prefix=DUMPN --match-full-lines
// DUMPN:      #define OBJ
// DUMPN-NEXT: #define FUN
// RUN: %preprocessor -dI dump.c > dump-i.out
// RUN: diff dump-i.expected dump-i.out

// -C keeps comments, -P drops the markers.
// RUN: %preprocessor -P -C comments.c | FileCheck %s --check-prefix=COMMENTS --match-full-lines
// COMMENTS: a /* kept */ b // too

// -v: the banner and the search list; -H: the headers as they are entered.
// RUN: %preprocessor -v -Ia -isystem s -idirafter z empty.c 2>&1 >/dev/null | FileCheck %s --check-prefix=VERBOSE --match-full-lines
// VERBOSE:      Quelm CPP version 1.2 (80386, BSD syntax)
// VERBOSE-NEXT: #include "..." search starts here:
// VERBOSE-NEXT: #include <...> search starts here:
// VERBOSE-NEXT:  a
// VERBOSE-NEXT:  s
// VERBOSE-NEXT:  z
// VERBOSE-NEXT: End of search list.
// Without bracket directories there is no heading for them.
// RUN: %preprocessor -v -Ia -I- empty.c 2>&1 >/dev/null | FileCheck %s --check-prefix=QUOTE-ONLY --match-full-lines
// QUOTE-ONLY:      #include "..." search starts here:
// QUOTE-ONLY-NEXT:  a
// QUOTE-ONLY-NEXT: End of search list.
// RUN: %preprocessor -H main.c 2>&1 >/dev/null | FileCheck %s --check-prefix=TRACE --match-full-lines
// TRACE:      . in2.h
// TRACE-NEXT: .. in1.h
// TRACE-NEXT: Multiple include guards may be useful for:
// TRACE-NEXT: in1.h
// TRACE-NEXT: in2.h

// Help goes to standard output and reads no file; the version banner goes
// to standard error.
// RUN: %preprocessor --help no-such-file.c > help.out 2> help.err
// RUN: count 0 < help.err
// RUN: FileCheck %s --check-prefix=HELP --match-full-lines < help.out
// HELP:      Switches:
// HELP-NEXT:   -include <file>           Include the contents of <file> before other files
// HELP:        -nostdinc                 Do not search system include directories
// HELP-NEXT:                              (dirs specified with -isystem will still be used)
// HELP:        -std=<std name>           Specify the conformance standard; one of:
// HELP-NEXT:                             zeb89, zeb99, c89, c99, iso9899:1990,
// HELP-NEXT:                             iso9899:199409, iso9899:1999
// HELP:        -MP			    Generate phony targets for all headers
// HELP:        -U<macro>                 Undefine <macro> {{$}}
// HELP:        -h or --help              Display this information
// RUN: %preprocessor --version no-such-file.c 2>&1 | FileCheck %s --check-prefix=VERSION --match-full-lines
// VERSION: Quelm CPP version 1.2 (80386, BSD syntax)

// Fatal option errors end the run with status 1.
// RUN: not %preprocessor a.c b.c c.c 2>&1 | FileCheck %s --check-prefix=FATAL1 --match-full-lines
// FATAL1: preprocessor: too many filenames. Type preprocessor --help for usage info
// RUN: not %preprocessor -MF x.d empty.c 2>&1 | FileCheck %s --check-prefix=FATAL2 --match-full-lines
// FATAL2: preprocessor: you must additionally specify either -M or -MM
// RUN: not %preprocessor -MG empty.c 2>&1 | FileCheck %s --check-prefix=FATAL2
// RUN: not %preprocessor -o x.i -o y.i empty.c 2>&1 | FileCheck %s --check-prefix=FATAL3 --match-full-lines
// FATAL3: preprocessor: output filename specified twice
// RUN: not %preprocessor -I- -I- empty.c 2>&1 | FileCheck %s --check-prefix=FATAL4 --match-full-lines
// FATAL4: preprocessor: -I- specified twice
// RUN: not %preprocessor -Q empty.c 2>&1 | FileCheck %s --check-prefix=FATAL5 --match-full-lines
// FATAL5: preprocessor: invalid option -Q
// RUN: not %preprocessor empty.c -D 2>&1 | FileCheck %s --check-prefix=FATAL6 --match-full-lines
// FATAL6: preprocessor: macro name missing after -D

// An output file that is the input file is refused before anything is
// written to it.
// RUN: cp use.c same.c && cp use.c same-copy.c
// RUN: not %preprocessor same.c same.c 2>&1 | FileCheck %s --check-prefix=SAME --match-full-lines
// RUN: not %preprocessor same.c -o ./same.c 2>&1 | FileCheck %s --check-prefix=SAME2 --match-full-lines
// RUN: ln same.c link.c && not %preprocessor same.c link.c
// RUN: diff use.c same.c
// SAME:  preprocessor: output file "same.c" is the input file
// SAME2: preprocessor: output file "./same.c" is the input file

//--- use.c
A B C D E F(1)
#if #m(v) && !#n
asserted
#endif
//--- empty.c
//--- im.h
#define IM from_imacros
im_token
//--- in1.h
in1 __FILE__ __INCLUDE_LEVEL__ IM X
//--- in2.h
#include "in1.h"
in2
//--- main.c
main __BASE_FILE__
#include "in2.h"
//--- include.expected
# 1 "main.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "im.h" 1


# 1 "<command line>" 2
# 1 "in1.h" 1
in1 "in1.h" 1 from_imacros cmd
# 1 "<command line>" 2
# 1 "in2.h" 1
# 1 "in1.h" 1
in1 "in1.h" 2 from_imacros cmd
# 2 "in2.h" 2
in2
# 1 "<command line>" 2
# 1 "main.c"
main "main.c"
# 1 "in2.h" 1
# 1 "in1.h" 1
in1 "in1.h" 2 from_imacros cmd
# 2 "in2.h" 2
in2
# 3 "main.c" 2
//--- dump.c
#define OBJ 1 + 2
#define FUN(a,b) a ## b #a a##b
#define VAR(x, ...) x __VA_ARGS__
#define NAMED(args...) args
#define EMPTY
#define GONE
#undef GONE
text
#include "dump.h"
//--- dump.h
//--- dump-i.expected
# 1 "dump.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "dump.c"







text
#include "dump.h"
# 1 "dump.h" 1
# 10 "dump.c" 2
//--- comments.c
a /* kept */ b // too
