// The dialect options decide which words are reserved: restrict only in
// C99; typeof and asm not in the ISO dialects; inline not under
// -traditional, nor with -fno-asm before C99; const not under
// -traditional.  A reserved word where a declarator should be is a parse
// error.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only words.c 2>&1 | FileCheck %s --check-prefix=ZEB89 --match-full-lines
// RUN: not %compiler -quiet -fsyntax-only -std=zeb89 words.c 2>&1 | FileCheck %s --check-prefix=ZEB89 --match-full-lines
// ZEB89:      words.c:3: parse error before "typeof"
// ZEB89-NEXT: words.c:5: parse error before "asm"
// ZEB89-NEXT: words.c:7: parse error before '=' token
// ZEB89-NEXT: words.c:9: parse error before '=' token
// ZEB89-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -std=zeb99 words.c 2>&1 | FileCheck %s --check-prefix=ZEB99 --match-full-lines
// RUN: not %compiler -quiet -fsyntax-only -std=zeb9x words.c 2>&1 | FileCheck %s --check-prefix=ZEB99 --match-full-lines
// ZEB99:      words.c:1: parse error before '=' token
// ZEB99-NEXT: words.c:3: parse error before "typeof"
// ZEB99-NEXT: words.c:5: parse error before "asm"
// ZEB99-NEXT: words.c:7: parse error before '=' token
// ZEB99-NEXT: words.c:9: parse error before '=' token
// ZEB99-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -std=c99 words.c 2>&1 | FileCheck %s --check-prefix=C99 --match-full-lines
// RUN: not %compiler -quiet -fsyntax-only -std=iso9899:1999 words.c 2>&1 | FileCheck %s --check-prefix=C99 --match-full-lines
// C99:      words.c:1: parse error before '=' token
// C99-NEXT: words.c:7: parse error before '=' token
// C99-NEXT: words.c:9: parse error before '=' token
// C99-NOT:  {{.}}
// -ansi is -std=c89; it also ends C99 chosen before it.
// RUN: not %compiler -quiet -fsyntax-only -ansi words.c 2>&1 | FileCheck %s --check-prefix=C89 --match-full-lines
// RUN: not %compiler -quiet -fsyntax-only -std=zeb99 -ansi words.c 2>&1 | FileCheck %s --check-prefix=C89 --match-full-lines
// RUN: not %compiler -quiet -fsyntax-only -std=iso9899:199409 words.c 2>&1 | FileCheck %s --check-prefix=C89 --match-full-lines
// C89:      words.c:9: parse error before '=' token
// C89-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -fno-asm words.c 2>&1 | FileCheck %s --check-prefix=NOASM --match-full-lines
// NOASM:      words.c:9: parse error before '=' token
// NOASM-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -traditional words.c 2>&1 | FileCheck %s --check-prefix=TRADITIONAL --match-full-lines
// TRADITIONAL:      compiler: warning: -traditional is deprecated and may be removed
// TRADITIONAL-NEXT: words.c:5: parse error before "asm"
// TRADITIONAL-NOT:  {{.}}
// -fno-traditional and a later -std= undo -traditional.
// RUN: not %compiler -quiet -fsyntax-only -traditional -fno-traditional words.c 2>&1 | FileCheck %s --check-prefix=UNDONE
// RUN: not %compiler -quiet -fsyntax-only -traditional -std=zeb89 words.c 2>&1 | FileCheck %s --check-prefix=UNDONE
// UNDONE: words.c:9: parse error

// An unknown standard is an error, and nothing is compiled.
// RUN: not %compiler -quiet -fsyntax-only -std=c11 words.c 2>&1 | FileCheck %s --check-prefix=UNKNOWN --match-full-lines
// UNKNOWN:      compiler: unknown C standard `c11'
// UNKNOWN-NOT:  {{.}}

// The format warnings that need -Wformat.
// RUN: %compiler -quiet -fsyntax-only -Wformat-y2k -Wformat-extra-args -Wformat-nonliteral -Wformat-security -Wmissing-format-attribute ok.c 2>&1 | FileCheck %s --check-prefix=FORMAT --match-full-lines
// FORMAT:      compiler: warning: -Wformat-y2k ignored without -Wformat
// FORMAT-NEXT: compiler: warning: -Wformat-extra-args ignored without -Wformat
// FORMAT-NEXT: compiler: warning: -Wformat-nonliteral ignored without -Wformat
// FORMAT-NEXT: compiler: warning: -Wformat-security ignored without -Wformat
// FORMAT-NEXT: compiler: warning: -Wmissing-format-attribute ignored without -Wformat
// FORMAT-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wformat-y2k -Wformat ok.c 2>&1 | count 0
// RUN: %compiler -quiet -fsyntax-only -Wall -Wno-format-y2k -Wformat-y2k ok.c 2>&1 | count 0

//--- words.c
int restrict = 1;
int ok1;
int typeof = 1;
int ok2;
int asm = 1;
int ok3;
int inline = 1;
int ok4;
int const = 1;
int ok5;
//--- ok.c
int ok;
