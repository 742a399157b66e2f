// What the preprocessor's directives bring to the compiler: #ident text
// in the assembler file, quoted so that it cannot break it; unknown
// pragmas, ignored with a warning under -Wunknown-pragmas or -Wall;
// positions renamed by #line.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -o - ident.c | FileCheck %s --check-prefix=IDENT --match-full-lines
// IDENT:      {{	}}.file{{	}}"ident.c"
// IDENT-NEXT: {{	}}.ident "version \"1\""
// IDENT-NEXT: {{	}}.ident "two"
// IDENT-NEXT: {{	}}.ident "line\012break\011tab"
// RUN: %compiler -quiet -fno-ident -o - ident.c | FileCheck %s --check-prefix=NOIDENT
// NOIDENT-NOT: .ident

// RUN: %compiler -quiet -fsyntax-only pragma.c 2>&1 | count 0
// RUN: %compiler -quiet -fsyntax-only -Wunknown-pragmas pragma.c 2>&1 | FileCheck %s --check-prefix=PRAGMA --match-full-lines
// RUN: %compiler -quiet -fsyntax-only -Wall pragma.c 2>&1 | FileCheck %s --check-prefix=PRAGMA --match-full-lines
// PRAGMA:      pragma.c:1: warning: ignoring #pragma foo bar
// PRAGMA-NEXT: pragma.c:3: warning: ignoring #pragma baz {{$}}
// PRAGMA-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wall -Wno-unknown-pragmas pragma.c 2>&1 | count 0

// RUN: not %compiler -quiet -fsyntax-only line.c 2>&1 | FileCheck %s --check-prefix=LINE --match-full-lines
// LINE:      other.c:40: parse error before "z"
// LINE-NEXT: other.c:40: warning: data definition has no type or storage class
// LINE-NOT:  {{.}}

//--- ident.c
#ident "version \"1\""
int x;
#ident "two"
#ident "line\nbreak\ttab"
//--- pragma.c
#pragma foo bar
int x;
#pragma baz
//--- line.c
#line 40 "other.c"
int z z;
