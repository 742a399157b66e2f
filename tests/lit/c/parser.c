// The parser's engine: the trace of -dy, and stacks that grow from 200
// entries to at most 10000.
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: printf 'typedef int T;\nT x;\n' > t.c
// RUN: %compiler -quiet -fsyntax-only -dy t.c 2>&1 | FileCheck %s --check-prefix=TRACE --match-full-lines
// TRACE:      Starting parse
// TRACE-NEXT: Entering state 0
// TRACE-NEXT: Reading a token: Next token is 259 (SCSPEC [CPP_NAME] `typedef')
// TRACE-NEXT: Reducing via rule 3 (line {{[0-9]+}}),  -> @1
// TRACE-NEXT: state stack now 0
// TRACE:      Shifting token 259 (SCSPEC), Entering state {{[0-9]+}}
// TRACE-NEXT: Reducing via rule 157 (line {{[0-9]+}}), SCSPEC  -> declspecs_sc_nots_nosa_noea
// TRACE:      Reducing via rule 117 (line {{[0-9]+}}),  -> setspecs
// TRACE:      Next token is 257 (IDENTIFIER [CPP_NAME] `T')
// TRACE:      Reading a token: Next token is 258 (TYPENAME [CPP_NAME] `T')
// TRACE:      Reading a token: Now at end of input.
// TRACE-NEXT: Reducing via rule 2 (line {{[0-9]+}}), extdefs  -> program
// TRACE:      Now at end of input.
// TRACE-NOT:  {{.}}
// RUN: printf 'int x = 1;\n' > c.c
// RUN: %compiler -quiet -fsyntax-only -dy c.c 2>&1 | FileCheck %s --check-prefix=CONSTANT --match-full-lines
// CONSTANT: Reading a token: Next token is 262 (CONSTANT [CPP_NUMBER] SI 0x000000001)

// __FUNCTION__ is a string constant, __func__ a reserved word.
// RUN: printf 'void g(void) { __FUNCTION__; __func__; }\n' > f.c
// RUN: %compiler -quiet -fsyntax-only -dy f.c 2>&1 | FileCheck %s --check-prefix=NAMES --match-full-lines
// NAMES: Reading a token: Next token is 263 (STRING [CPP_STRING])
// NAMES: Reading a token: Next token is 296 (VAR_FUNC_NAME [CPP_NAME])

// A recovery traced: the error token is shifted, the tokens that do not
// fit are discarded and states popped until one takes the error token.
// RUN: printf 'int a 1 2;\n' > e.c
// RUN: not %compiler -quiet -fsyntax-only -dy e.c 2>&1 | FileCheck %s --check-prefix=RECOVER --match-full-lines
// RECOVER:      e.c:1: parse error before numeric constant
// RECOVER-NEXT: Shifting error token, Entering state {{[0-9]+}}
// RECOVER-NEXT: Reducing via rule 21 (line {{[0-9]+}}), declspecs_ts setspecs declarator error  -> fndef
// RECOVER:      Discarding token 262 (CONSTANT).
// RECOVER-NEXT: Shifting error token, Entering state [[ERROR:[0-9]+]]
// RECOVER:      Discarding token 262 (CONSTANT).
// RECOVER-NEXT: Error: state stack now 0 {{[0-9 ]+}}
// RECOVER-NEXT: Shifting error token, Entering state [[ERROR]]
// RECOVER:      Reducing via rule 15 (line {{[0-9]+}}), error ';'  -> datadef

// Nesting deeper than the stacks allow stops the parse.
// RUN: python3 -c "print('int x = ' + '(' * 10001 + '1' + ')' * 10001 + ';')" > deep.c
// RUN: not %compiler -quiet -fsyntax-only deep.c 2>&1 | FileCheck %s --check-prefix=DEEP --match-full-lines
// DEEP:      deep.c:1: parser stack overflow before '(' token
// DEEP-NOT:  {{.}}
// RUN: python3 -c "print('int x = ' + '(' * 300 + '1' + ')' * 300 + ';')" > ok.c
// RUN: %compiler -quiet -fsyntax-only -dy ok.c 2>&1 | grep -o 'Stack size.*' | FileCheck %s --check-prefix=GROW --match-full-lines
// GROW:      Stack size increased to 400
// GROW-NOT:  {{.}}
// RUN: python3 -c "print('int x = ' + '(' * 9900 + '1' + ')' * 9900 + ';')" > ok.c
// RUN: %compiler -quiet -fsyntax-only ok.c

