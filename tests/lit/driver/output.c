// The assembler file: its name, its header, -o, -fsyntax-only and an
// output that cannot be opened.
// RUN: rm -rf %t && mkdir -p %t/d && touch %t/d/prog.c
// RUN: cd %t && %compiler -quiet d/prog.c 2>&1 | count 0
// RUN: printf '\t.file\t"prog.c"\n' | cmp - %t/d/prog.s
//
// A suffix is at most four characters, and never reaches into a
// directory name.
// RUN: mkdir -p %t/a.b && touch %t/a.b/cd %t/e.longer
// RUN: cd %t && %compiler -quiet a.b/cd && %compiler -quiet e.longer
// RUN: test -e %t/a.b/cd.s && test -e %t/e.longer.s
//
// RUN: %compiler -quiet -o - %t/d/prog.c | FileCheck %s --check-prefix=STDOUT --match-full-lines
// STDOUT: {{	}}.file{{	}}"prog.c"
// RUN: %compiler -quiet -masm=intel -o - %t/d/prog.c | FileCheck %s --check-prefix=INTEL --match-full-lines
// INTEL: {{	}}.intel_syntax
// INTEL-NEXT: {{	}}.file{{	}}"prog.c"
//
// RUN: %compiler -quiet -fsyntax-only -o %t/syntax.s %t/d/prog.c
// RUN: count 0 < %t/syntax.s
//
// RUN: not %compiler -quiet -o %t/none/x.s %t/d/prog.c 2>&1 | FileCheck %s --check-prefix=OPEN --match-full-lines
// OPEN: compiler: No such file or directory: can't open {{.*}}/none/x.s for writing
//
// A failure to write the assembler file is found when it is closed.
// RUN: not %compiler -quiet -o /dev/full %t/d/prog.c 2>&1 | FileCheck %s --check-prefix=FULL --match-full-lines
// FULL: compiler: No space left on device: error closing /dev/full
//
// RUN: not %compiler -quiet -aux-info %t/none/x.h %t/d/prog.c 2>&1 | FileCheck %s --check-prefix=AUX --match-full-lines
// AUX: compiler: No such file or directory: can't open {{.*}}/none/x.h
//
// An input that cannot be read produces no assembler file.
// RUN: not %compiler -quiet %t/missing.c 2>&1 | FileCheck %s --check-prefix=MISSING --match-full-lines
// RUN: test ! -e %t/missing.s
// MISSING: compiler: {{.*}}/missing.c: No such file or directory
