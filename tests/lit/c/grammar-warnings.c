// The warnings of the grammar's rules: the pedantic ones, the C89 ones
// that C99 drops, and those of -W.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -fsyntax-only -pedantic empty.c 2>&1 | FileCheck %s --check-prefix=EMPTY --match-full-lines
// EMPTY: empty.c:0: warning: ISO C forbids an empty source file
// RUN: %compiler -quiet -fsyntax-only empty.c 2>&1 | count 0

// RUN: not %compiler -quiet -fsyntax-only -pedantic rules.c 2>&1 | FileCheck %s --check-prefix=PEDANTIC --match-full-lines
// PEDANTIC:      rules.c:1: warning: ISO C does not allow extra `;' outside of a function
// PEDANTIC-NEXT: rules.c:2: ISO C requires a named argument before `...'
// PEDANTIC-NEXT: rules.c:3: warning: extra semicolon in struct or union specified
// PEDANTIC-NEXT: rules.c:3: warning: ISO C doesn't support unnamed structs/unions
// PEDANTIC-NEXT: rules.c:3: unnamed fields of type other than struct or union are not allowed
// PEDANTIC-NEXT: rules.c:4: warning: comma at end of enumerator list
// PEDANTIC-NEXT: rules.c: In function `h':
// PEDANTIC-NEXT: rules.c:6: warning: ISO C forbids braced-groups within expressions
// PEDANTIC-NEXT: rules.c:7: warning: ISO C89 forbids compound literals
// PEDANTIC-NEXT: rules.c:8: warning: ISO C forbids omitting the middle term of a ?: expression
// PEDANTIC-NEXT: rules.c:10: warning: ISO C89 forbids mixed declarations and code
// PEDANTIC-NEXT: rules.c:11: warning: ISO C forbids `goto *expr;'
// PEDANTIC-NEXT: rules.c:12: warning: ISO C forbids label declarations
// PEDANTIC-NEXT: rules.c:13: warning: ISO C forbids empty initializer braces
// PEDANTIC-NEXT: rules.c:13: zero or negative size array `q'
// PEDANTIC-NEXT: rules.c:13: warning: ISO C89 forbids mixed declarations and code
// PEDANTIC-NEXT: rules.c:14: warning: ISO C forbids specifying range of elements to initialize
// PEDANTIC-NEXT: rules.c:14: warning: ISO C89 forbids specifying subobject to initialize
// PEDANTIC-NEXT: rules.c:14: warning: obsolete use of designated initializer with `:'
// PEDANTIC-NEXT: rules.c:14: field name not in record or union initializer
// PEDANTIC-NEXT: rules.c:14: (near initialization for `r')
// PEDANTIC-NEXT: rules.c:14: warning: obsolete use of designated initializer without `='
// PEDANTIC-NEXT: rules.c:15: warning: ISO C forbids nested functions
// PEDANTIC-NEXT: rules.c:17: warning: deprecated use of label at end of compound statement
// PEDANTIC-NEXT: rules.c: In function `k':
// PEDANTIC-NEXT: rules.c:18: warning: ISO C does not permit use of `varargs.h'
// PEDANTIC-NEXT: rules.c: At top level:
// PEDANTIC-NEXT: rules.c:19: warning: ISO C forbids forward parameter declarations
// PEDANTIC-NEXT: rules.c:19: parameter `a' has just a forward declaration
// PEDANTIC-NEXT: rules.c:20: warning: ISO C forbids member declarations with no members
// PEDANTIC-NEXT: rules.c:20: warning: useless keyword or type name in empty declaration
// PEDANTIC-NEXT: rules.c:21: warning: no semicolon at end of struct or union
// PEDANTIC-NEXT: rules.c:22: argument of `asm' is not a constant string
// PEDANTIC-NEXT: rules.c:23: ISO C forbids data definition with no type or storage class
// PEDANTIC-NEXT: rules.c:24: storage class specifier in array declarator
// PEDANTIC-NEXT: rules.c:24: warning: ISO C89 does not support `static' or type qualifiers in parameter array declarators
// PEDANTIC-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -std=c99 -pedantic rules.c 2>&1 | FileCheck %s --check-prefix=C99
// C99-NOT: comma at end
// C99-NOT: ISO C89
// Without -pedantic only the errors and the warnings that are not
// pedantic remain; -pedantic-errors makes the pedantic ones errors.
// RUN: not %compiler -quiet -fsyntax-only rules.c 2>&1 | FileCheck %s --check-prefix=PLAIN --match-full-lines
// PLAIN:      rules.c:2: ISO C requires a named argument before `...'
// PLAIN-NEXT: rules.c:3: unnamed fields of type other than struct or union are not allowed
// PLAIN-NEXT: rules.c: In function `h':
// PLAIN-NEXT: rules.c:14: field name not in record or union initializer
// PLAIN-NEXT: rules.c:14: (near initialization for `r')
// PLAIN-NEXT: rules.c:17: warning: deprecated use of label at end of compound statement
// PLAIN-NEXT: rules.c: At top level:
// PLAIN-NEXT: rules.c:19: parameter `a' has just a forward declaration
// PLAIN-NEXT: rules.c:20: warning: useless keyword or type name in empty declaration
// PLAIN-NEXT: rules.c:21: warning: no semicolon at end of struct or union
// PLAIN-NEXT: rules.c:22: argument of `asm' is not a constant string
// PLAIN-NEXT: rules.c:23: warning: data definition has no type or storage class
// PLAIN-NEXT: rules.c:24: storage class specifier in array declarator
// PLAIN-NOT:  {{.}}
// RUN: not %compiler -quiet -fsyntax-only -pedantic-errors empty.c 2>&1 | FileCheck %s --check-prefix=ERRORS --match-full-lines
// ERRORS: empty.c:0: ISO C forbids an empty source file

// __extension__ keeps the pedantic warnings from what it introduces, and
// only from that.
// RUN: %compiler -quiet -fsyntax-only -pedantic extension.c 2>&1 | FileCheck %s --check-prefix=EXTENSION --match-full-lines
// EXTENSION:      extension.c: In function `f':
// EXTENSION-NEXT: extension.c:3: warning: ISO C forbids braced-groups within expressions
// EXTENSION-NEXT: extension.c: At top level:
// EXTENSION-NEXT: extension.c:7: warning: extra semicolon in struct or union specified
// EXTENSION-NOT:  {{.}}

// RUN: %compiler -quiet -fsyntax-only -W extra.c 2>&1 | FileCheck %s --check-prefix=EXTRA --match-full-lines
// EXTRA:      extra.c:1: warning: `static' is not at beginning of declaration
// EXTRA-NEXT: extra.c:2: warning: `static' is not at beginning of declaration
// EXTRA-NEXT: extra.c: In function `f':
// EXTRA-NEXT: extra.c:5: warning: empty body in an if-statement
// EXTRA-NEXT: extra.c:7: warning: empty body in an else-statement
// EXTRA-NEXT: extra.c:12: warning: empty body in an if-statement
// EXTRA-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only extra.c 2>&1 | count 0

//--- empty.c
//--- rules.c
;
int g(...);
struct s { int a;; int; };
enum e { A, B, };
int h(void) {
  int x = ({ 1; });
  int *p = (int []){ 1 };
  int y = x ?: 2;
  x = 1;
  int z;
  goto *p;
  { __label__ l; l: ; }
  int q[] = { };
  int r[3] = { [0 ... 1] = 3, a: 2, [2] 4 };
  int nest(void) { return 0; }
 done:
}
int k(a, b) int a, b; ... { return 0; }
int m(int a; int b) { return b; }
struct t { int a; const; };
struct u { int a; int b };
asm (1);
u;
void v(int a[extern 3]);
//--- extension.c
int f(void) {
  int y = __extension__ ({ 1; });
  int z = ({ 2; });
  return y + z;
}
__extension__ struct s { int a;; };
struct t { int a;; };
//--- extra.c
int static a;
const static int b;
static int c;
void f(int x) {
  if (x)
    ;
  if (x) {} else ;
  if (x)
    x = 1;
  else
    x = 2;
  if (x) { ; }
}
