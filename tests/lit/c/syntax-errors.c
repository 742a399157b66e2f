// The shapes of "parse error" messages, named after the token at which
// the error is found, and the recovery that lets parsing go on: at the
// ';' or '}' of a declaration, in a statement, a compound statement, a
// parenthesised expression, an initializer, an enumerator list, a
// structure and a parameter list.  The status is 1.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only shapes.c 2>&1 | FileCheck %s --check-prefix=SHAPES --match-full-lines
// SHAPES:      shapes.c:1: parse error before "y"
// SHAPES-NEXT: shapes.c:1: warning: data definition has no type or storage class
// SHAPES-NEXT: shapes.c:3: parse error before numeric constant
// SHAPES-NEXT: shapes.c:5: parse error before string constant
// SHAPES-NEXT: shapes.c:7: parse error before ')' token
// SHAPES-NEXT: shapes.c:9: parse error before 'a'
// SHAPES-NEXT: shapes.c:11: parse error before L'b'
// SHAPES-NEXT: shapes.c:13: parse error before '\xa'
// SHAPES-NEXT: shapes.c:15: syntax error before "const"
// SHAPES-NEXT: shapes.c:15: warning: useless keyword or type name in empty declaration
// SHAPES-NEXT: shapes.c:17: parse error before string constant
// SHAPES-NEXT: shapes.c:19: parse error before '}' token
// SHAPES-NEXT: shapes.c: In function `f':
// SHAPES-NEXT: shapes.c:21: parse error at end of input
// SHAPES-NOT:  {{.}}

// A parameter lost with its list, and a name read as an expression before
// the error after it, are undeclared.
// RUN: not %compiler -quiet -fsyntax-only recovery.c 2>&1 | FileCheck %s --check-prefix=RECOVERY --match-full-lines
// RECOVERY:      recovery.c:1: warning: no semicolon at end of struct or union
// RECOVERY-NEXT: recovery.c:1: parse error before "n"
// RECOVERY-NEXT: recovery.c:1: parse error before '}' token
// RECOVERY-NEXT: recovery.c:3: parse error before numeric constant
// RECOVERY-NEXT: recovery.c:5: parse error before "y"
// RECOVERY-NEXT: recovery.c: In function `f':
// RECOVERY-NEXT: recovery.c:5: `x' undeclared (first use in this function)
// RECOVERY-NEXT: recovery.c:5: (Each undeclared identifier is reported only once
// RECOVERY-NEXT: recovery.c:5: for each function it appears in.)
// RECOVERY-NEXT: recovery.c: In function `g':
// RECOVERY-NEXT: recovery.c:8: parse error before ')' token
// RECOVERY-NEXT: recovery.c:9: parse error before ')' token
// RECOVERY-NEXT: recovery.c:10: parse error before '=' token
// RECOVERY-NEXT: recovery.c:11: warning: useless keyword or type name in empty declaration
// RECOVERY-NEXT: recovery.c:11: `w' undeclared (first use in this function)
// RECOVERY-NEXT: recovery.c:11: parse error before "w"
// RECOVERY-NEXT: recovery.c: At top level:
// RECOVERY-NEXT: recovery.c:15: parse error before '=' token
// RECOVERY-NEXT: recovery.c:17: parse error before '}' token
// RECOVERY-NOT:  {{.}}

// A qualifier after a declarator starts an old-style parameter
// declaration; the function definition that fails to start is the
// "syntax error" (shapes.c:15).  An error among the three tokens after a
// recovery is not reported.
// RUN: not %compiler -quiet -fsyntax-only close.c 2>&1 | FileCheck %s --check-prefix=CLOSE --match-full-lines
// CLOSE:      close.c:1: parse error before "b"
// CLOSE-NEXT: close.c:1: warning: data definition has no type or storage class
// CLOSE-NOT:  {{.}}

// A statement expression outside a function is refused by its action,
// which recovers as from a parse error without reporting one.
// RUN: not %compiler -quiet -fsyntax-only braced.c 2>&1 | FileCheck %s --check-prefix=BRACED --match-full-lines
// BRACED:      braced.c:1: braced-group within expression allowed only inside a function
// BRACED-NEXT: braced.c:3: parse error before ')' token
// BRACED-NOT:  {{.}}
// So is one among the parameter declarations of an old-style definition,
// where the function has begun but its body has not.
// RUN: not %compiler -quiet -fsyntax-only braced-parm.c 2>&1 | FileCheck %s --check-prefix=BRACED-PARM --match-full-lines
// BRACED-PARM:      braced-parm.c: In function `f':
// BRACED-PARM-NEXT: braced-parm.c:1: parameter `y' is initialized
// BRACED-PARM-NEXT: braced-parm.c:1: braced-group within expression allowed only inside a function
// BRACED-PARM-NEXT: braced-parm.c:1: declaration for parameter `y' but no such parameter
// BRACED-PARM-NEXT: braced-parm.c: In function `g':
// BRACED-PARM-NEXT: braced-parm.c:2: braced-group within expression allowed only inside a function
// BRACED-PARM-NEXT: braced-parm.c:2: parameter `x' has incomplete type
// BRACED-PARM-NOT:  {{.}}

// An old-style parameter declaration that error recovery reads after a
// nested definition's parameters were stored is reported as a declaration
// of no parameter and becomes one: the body that names it is expanded
// (it stopped the compiler).
// RUN: not %compiler -quiet -O0 late-parm.c -o late-parm.s 2>&1 | FileCheck %s --check-prefix=LATE-PARM --match-full-lines
// RUN: not %compiler -quiet -O2 late-parm.c -o late-parm.s 2>&1 | FileCheck %s --check-prefix=LATE-PARM --match-full-lines
// LATE-PARM:      late-parm.c: In function `b':
// LATE-PARM-NEXT: late-parm.c:1: parse error before ')' token
// LATE-PARM-NEXT: late-parm.c:3: parse error before '{' token
// LATE-PARM-NEXT: late-parm.c:3: declaration for parameter `c' but no such parameter
// LATE-PARM-NOT:  {{.}}

// Preprocessor operators that C does not have are reported and skipped.
// RUN: not %compiler -quiet -fsyntax-only hash.c 2>&1 | FileCheck %s --check-prefix=HASH --match-full-lines
// HASH:      hash.c:1: syntax error at '#' token
// HASH-NOT:  {{.}}

//--- hash.c
int a # ;
int ok;
//--- braced.c
int x = ({ 1; });
int ok1;
int y = (1 +);
//--- braced-parm.c
int f(x) int y = ({ 1; }); { return 0; }
int g(x) int x[({ 2; })]; { return 0; }
int h(void) { return ({ 3; }); }
//--- late-parm.c
a() { void b());
  0;
  int c { c = 0; }
}
//--- shapes.c
int x y;
int ok1;
int n 5;
int ok2;
int s "s";
int ok3;
int p );
int ok4;
int c1 'a';
int ok5;
int c2 L'b';
int ok6;
int c3 '\n';
int ok7;
int q const;
int ok8;
int w = 1 "" 2;
int ok9;
}
int ok10;
int f(void) {
//--- recovery.c
struct s { int m n; int p; };
int ok1;
enum e { E1, 2, E3 };
int ok2;
int f(int x y) { return x; }
int ok3;
int g(void) {
  int v = );
  v = (3 +);
  { v = = 2; }
  v = 1; int; w w;
  return v;
}
int ok4;
int h[] = { 1, = , 3 };
int ok5;
}
int ok6;
//--- close.c
int a b c;
int ok;
