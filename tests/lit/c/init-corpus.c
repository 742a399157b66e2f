// The corpus (Inputs/corpus): programs that together use every construct
// of C89, C99 and the extensions, checked with -Wall without a word.  The
// assembler file goes to the test's directory, not beside the sources.
// RUN: %compiler -quiet -fsyntax-only -o %t.s -Wall -I%S/../../include %S/Inputs/corpus/declarations.c 2>&1 | count 0
// RUN: %compiler -quiet -fsyntax-only -o %t.s -Wall -I%S/../../include %S/Inputs/corpus/expressions.c 2>&1 | count 0
// RUN: %compiler -quiet -fsyntax-only -o %t.s -Wall -I%S/../../include %S/Inputs/corpus/statements.c 2>&1 | count 0
// RUN: %compiler -quiet -fsyntax-only -o %t.s -Wall -I%S/../../include %S/Inputs/corpus/initializers.c 2>&1 | count 0
// RUN: %compiler -quiet -fsyntax-only -o %t.s -Wall -std=c99 -I%S/../../include %S/Inputs/corpus/c99.c 2>&1 | count 0
// RUN: %compiler -quiet -fsyntax-only -o %t.s -Wall -I%S/../../include %S/Inputs/corpus/extensions.c 2>&1 | count 0
