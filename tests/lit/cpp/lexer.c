// The lexer: trigraphs, splices, comments, digraphs, literals and the
// end of a file, as the output and the messages show them.
// RUN: rm -rf %t && split-file %s %t && cd %t

// Trigraphs are converted only with -trigraphs (or a strict dialect);
// -Wtrigraphs reports them, never inside comments.
// RUN: %preprocessor tri.c 2>&1 | FileCheck %s --check-prefix=TRI-OFF --implicit-check-not=warning
// TRI-OFF: a ??= b ??/
// TRI-OFF-NEXT: c
// TRI-OFF-NEXT: d ??( e ??) f ??< g ??> h ??! i ??- j
// RUN: %preprocessor -Wtrigraphs tri.c 2>&1 >/dev/null | FileCheck %s --check-prefix=TRI-WARN --match-full-lines
// TRI-WARN:      tri.c:1:3: warning: trigraph ??= ignored
// TRI-WARN-NEXT: tri.c:1:9: warning: trigraph ??/ ignored
// TRI-WARN-NEXT: tri.c:3:3: warning: trigraph ??( ignored
// TRI-WARN:      tri.c:3:33: warning: trigraph ??- ignored
// TRI-WARN-NOT:  {{.}}
// RUN: %preprocessor -trigraphs -Wtrigraphs tri.c > tri-on.out 2> tri-on.err
// RUN: diff tri-on.expected tri-on.out
// RUN: FileCheck %s --check-prefix=TRI-CONV --match-full-lines < tri-on.err
// TRI-CONV:      tri.c:1:3: warning: trigraph ??= converted to #
// TRI-CONV-NEXT: tri.c:1:9: warning: trigraph ??/ converted to \
// TRI-CONV:      tri.c:3:33: warning: trigraph ??- converted to ~
// TRI-CONV-NOT:  {{.}}
// RUN: %preprocessor -std=c89 tri.c | diff tri-on.expected -

// Splices join lines anywhere, the line count is kept.
// RUN: %preprocessor splice.c > splice.out 2> splice.err
// RUN: diff splice.expected splice.out
// RUN: FileCheck %s --check-prefix=SPLICE --match-full-lines < splice.err
// SPLICE:      splice.c:1:1: warning: backslash and newline separated by space
// SPLICE-NOT:  {{.}}

// Comments: "//" only where the dialect has it; the C89 warning once per
// file; nested and multi-line comments under -Wcomment.
// RUN: not %preprocessor -Wcomment comments.c 2>&1 >/dev/null | FileCheck %s --check-prefix=COMMENT --match-full-lines
// COMMENT:      comments.c:1:6: warning: "/*" within comment
// COMMENT-NEXT: comments.c:2:1: warning: multi-line comment
// COMMENT-NEXT: comments.c:5:3: unterminated comment
// COMMENT-NOT:  {{.}}
// RUN: %preprocessor -std=c89 cplus.c | FileCheck %s --check-prefix=C89
// C89: a // c
// RUN: %preprocessor cplus.c | FileCheck %s --check-prefix=ZEB --implicit-check-not=//
// ZEB: a
// RUN: %preprocessor -pedantic cplus.c 2>&1 >/dev/null | FileCheck %s --check-prefix=PEDANTIC --match-full-lines
// PEDANTIC:      cplus.c:1:3: warning: C++ style comments are not allowed in ISO C89
// PEDANTIC-NEXT: cplus.c:1:3: warning: (this will be reported only once per input file)
// PEDANTIC-NOT:  {{.}}

// Digraphs keep their spelling; "%:%" is "%:" then "%".
// RUN: not %preprocessor digraphs.c 2>/dev/null | FileCheck %s --check-prefix=DIGRAPH --match-full-lines
// DIGRAPH: x %:%: <: :> <% %> %:%
// RUN: not %preprocessor digraphs.c 2>&1 | FileCheck %s --check-prefix=DIRECTIVE
// DIRECTIVE: digraphs.c:2:5: invalid preprocessing directive #bad

// Literals: wide ones, strings over several lines, NULs, unterminated
// ones (a string that runs to the end of the file points back at the first
// string that went over a line).
// RUN: printf 'x L\047w\047 L"ws" "multi\nline" y\n"a\0b" c\0d\nchar c = \047x;\n"u' > literals.c
// RUN: not %preprocessor literals.c > literals.out 2> literals.err
// RUN: FileCheck %s --check-prefix=LITERALS-OUT < literals.out
// LITERALS-OUT:      x L'w' L"ws" "multi
// LITERALS-OUT-NEXT: line" y
// LITERALS-OUT-NEXT: "a{{.}}b" c d
// LITERALS-OUT-NEXT: char c = 'x;'
// LITERALS-OUT-NEXT: "u"
// RUN: FileCheck %s --check-prefix=LITERALS --match-full-lines < literals.err
// LITERALS:      literals.c:1:14: warning: multi-line string literals are deprecated
// LITERALS-NEXT: literals.c:3:1: warning: null character(s) preserved in literal
// LITERALS-NEXT: literals.c:3:8: warning: null character(s) ignored
// LITERALS-NEXT: literals.c:4:10: missing terminating ' character
// LITERALS-NEXT: literals.c:5:1: missing terminating " character
// LITERALS-NEXT: literals.c:1:14: possible start of unterminated string literal
// LITERALS-NEXT: literals.c:5:3: warning: no newline at end of file
// LITERALS-NOT:  {{.}}

// '$' in names; -$ makes it a character of its own.
// RUN: %preprocessor -pedantic dollar.c 2>&1 | FileCheck %s --check-prefix=DOLLAR
// DOLLAR: dollar.c:1:1: warning: '$' character(s) in identifier
// RUN: %preprocessor -pedantic -$ dollar.c 2>&1 | FileCheck %s --check-prefix=NODOLLAR --implicit-check-not=warning
// NODOLLAR: a$b

// The last line needs no newline; -w silences the warning.
// RUN: printf 'last' > nonl.c
// RUN: %preprocessor nonl.c 2>&1 >/dev/null | FileCheck %s --check-prefix=NONL
// NONL: nonl.c:1:5: warning: no newline at end of file
// RUN: %preprocessor -w nonl.c 2>&1 | FileCheck %s --check-prefix=QUIET --implicit-check-not=warning
// QUIET: last

// Assembler: apostrophes and quotes end at the line end and are written
// back as they stand, unknown directives and '#' with a number are text.
// RUN: %preprocessor -lang-asm asm.S 2>&1 | FileCheck %s --check-prefix=ASM --implicit-check-not=error --implicit-check-not=warning
// ASM:      # comment
// ASM-NEXT:         movl $1, %eax # don't{{$}}
// ASM-NEXT: #foo bar
// ASM-NEXT: # 3 "x"
// ASM-NEXT:         .ascii "open{{$}}
// RUN: not %preprocessor asm.S 2>&1 | FileCheck %s --check-prefix=NOTASM
// NOTASM: asm.S:1:3: invalid preprocessing directive #comment
// NOTASM: asm.S:2:28: missing terminating ' character

//--- tri.c
a ??= b ??/
c
d ??( e ??) f ??< g ??> h ??! i ??- j
/* ??= */
//--- tri-on.expected
# 1 "tri.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "tri.c"
a # b c

d [ e ] f { g } h | i ~ j
//--- splice.c
ab\  
cd "str\
ing" x
next
//--- splice.expected
# 1 "splice.c"
# 1 "<built-in>"
# 1 "<command line>"
# 1 "splice.c"
abcd "string" x


next
//--- comments.c
/* a /* b */ y
// c\
d
x
z /* never
//--- cplus.c
a // c
b // d
//--- digraphs.c
x %:%: <: :> <% %> %:%
  %:bad
//--- dollar.c
a$b
//--- asm.S
# comment
	movl $1, %eax # don't
#foo bar
# 3 "x"
	.ascii "open
