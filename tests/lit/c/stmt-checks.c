// Statement checks: the ambiguous else, switches and their case labels,
// asm statements and the length of strings.
// RUN: rm -rf %t && split-file %s %t && cd %t

// The warning goes to the outer if, only when the inner one is not in
// braces and the outer one has no else; an if in an else never marks the
// if of that else.
// RUN: %compiler -quiet -fsyntax-only -Wparentheses else.c 2>&1 | FileCheck %s --check-prefix=ELSE --match-full-lines
// RUN: %compiler -quiet -fsyntax-only else.c 2>&1 | count 0
// ELSE:      else.c: In function `f':
// ELSE-NEXT: else.c:3: warning: suggest explicit braces to avoid ambiguous `else'
// ELSE-NEXT: else.c:8: warning: suggest explicit braces to avoid ambiguous `else'
// ELSE-NEXT: else.c:11: warning: suggest explicit braces to avoid ambiguous `else'
// ELSE-NOT:  {{.}}

// RUN: not %compiler -quiet -fsyntax-only -pedantic switch.c 2>&1 | FileCheck %s --check-prefix=SWITCH --match-full-lines
// SWITCH:      switch.c: In function `f':
// SWITCH-NEXT: switch.c:4: warning: ISO C forbids range expressions in switch statements
// SWITCH-NEXT: switch.c:5: duplicate case value
// SWITCH-NEXT: switch.c:4: previously used here
// SWITCH-NEXT: switch.c:6: warning: ISO C forbids range expressions in switch statements
// SWITCH-NEXT: switch.c:6: duplicate (or overlapping) case value
// SWITCH-NEXT: switch.c:4: this is the first entry overlapping that value
// SWITCH-NEXT: switch.c:7: duplicate case value
// SWITCH-NEXT: switch.c:4: previously used here
// SWITCH-NEXT: switch.c:9: multiple default labels in one switch
// SWITCH-NEXT: switch.c:8: this is the first default label
// SWITCH-NEXT: switch.c:10: case label does not reduce to an integer constant
// SWITCH-NEXT: switch.c:11: warning: ISO C forbids range expressions in switch statements
// SWITCH-NEXT: switch.c:11: warning: empty range specified
// SWITCH-NEXT: switch.c:12: warning: ISO C forbids range expressions in switch statements
// SWITCH-NEXT: switch.c:14: switch quantity not an integer
// SWITCH-NEXT: switch.c:15: case label not within a switch statement
// SWITCH-NEXT: switch.c:16: `default' label not within a switch statement
// SWITCH-NOT:  {{.}}

// RUN: not %compiler -quiet -fsyntax-only asm.c 2>&1 | FileCheck %s --check-prefix=ASM --match-full-lines
// ASM:      asm.c: In function `f':
// ASM-NEXT: asm.c:4: warning: const qualifier ignored on asm
// ASM-NEXT: asm.c:5: argument of `asm' is not a constant string
// ASM-NEXT: asm.c:6: asm template is not a string constant
// ASM-NOT:  {{.}}

// Expression statements of incomplete type, pointer case values and asm
// outputs that are not lvalues.
// RUN: not %compiler -quiet -fsyntax-only -Wall operands.c 2>&1 | FileCheck %s --check-prefix=OPERANDS --match-full-lines
// OPERANDS:      operands.c: In function `f':
// OPERANDS-NEXT: operands.c:5: expression statement has incomplete type
// OPERANDS-NEXT: operands.c:6: pointers are not permitted as case values
// OPERANDS-NEXT: operands.c:7: invalid lvalue in asm statement
// OPERANDS-NOT:  {{.}}

// ISO C89 asks compilers for strings of 509 characters, C99 for 4095.
// RUN: printf 'char *p = "%%0510d";\n' 0 > long.c
// RUN: %compiler -quiet -fsyntax-only -pedantic long.c 2>&1 | FileCheck %s --check-prefix=LONG --match-full-lines
// LONG: long.c:1: warning: string length `510' is greater than the length `509' ISO C89 compilers are required to support
// RUN: %compiler -quiet -fsyntax-only -pedantic -std=c99 long.c 2>&1 | count 0
// RUN: %compiler -quiet -fsyntax-only long.c 2>&1 | count 0
// RUN: printf 'char *p = "%%04095d" "%%01d";\n' 0 0 > c99.c
// RUN: %compiler -quiet -fsyntax-only -pedantic -std=c99 c99.c 2>&1 | FileCheck %s --check-prefix=C99 --match-full-lines
// C99: c99.c:1: warning: string length `4096' is greater than the length `4095' ISO C99 compilers are required to support

// The function-name variables: the name as an array of its characters,
// __func__ outside a function with a pedantic warning, and __FUNCTION__,
// a string, concatenated with a warning.
// RUN: %compiler -quiet -fsyntax-only -pedantic names.c 2>&1 | FileCheck %s --check-prefix=NAMES --match-full-lines
// NAMES:      names.c: In function `function':
// NAMES-NEXT: names.c:5: warning: concatenation of string literals with __FUNCTION__ is deprecated
// NAMES-NEXT: names.c: At top level:
// NAMES-NEXT: names.c:11: warning: `__func__' is not defined outside of function scope
// NAMES-NOT:  {{.}}

// A declaration in a for statement is C99's.
// RUN: not %compiler -quiet -fsyntax-only for.c 2>&1 | FileCheck %s --check-prefix=FOR --match-full-lines
// RUN: %compiler -quiet -fsyntax-only -std=c99 for.c 2>&1 | count 0
// FOR:      for.c: In function `f':
// FOR-NEXT: for.c:2: `for' loop initial declaration used outside C99 mode
// FOR-NOT:  {{.}}

//--- names.c
void function(void) {
  int func[sizeof __func__ == 9 ? 1 : -1];
  int plain[sizeof __FUNCTION__ == 9 ? 1 : -1];
  int pretty[sizeof __PRETTY_FUNCTION__ == 9 ? 1 : -1];
  char joined[] = __FUNCTION__ "!";
  int check[sizeof joined == 10 ? 1 : -1];
  const char *same = __func__;
  (void) func; (void) plain; (void) pretty; (void) check;
  (void) (same == __func__);
}
const char *outside = __func__;
int empty[sizeof __FUNCTION__ == 1 ? 1 : -1];
int top[sizeof __PRETTY_FUNCTION__ == 10 ? 1 : -1];
//--- for.c
void f(void) {
  for (int i = 0; i < 3; i++)
    ;
}
//--- operands.c
struct incomplete;
extern struct incomplete v;
int x;
void f(void) {
  v;
  switch (x) { case (char *) 0: ; }
  asm ("" : "=r" (1));
  asm ("" : "=r" (x) : "r" (x) : "memory");
}
//--- else.c
int x;
void f(void) {
  if (x)
    if (x) x; else x;
  if (x) { if (x) x; else x; }
  if (x) if (x) x; else x; else x;
  if (x) x; else if (x) x; else x;
  if (x) x; else if (x) if (x) x; else x;
  if (x) {
  } else {
    if (x)
      if (x) x; else x;
  }
}
//--- switch.c
int x;
void f(void) {
  switch (x) {
  case 1 ... 5: break;
  case 3: break;
  case 4 ... 8: break;
  case 5: break;
  default: break;
  default: break;
  case x: break;
  case 20 ... 10: break;
  case 12 ... 13: break;
  }
  switch (1.5) { case 1: break; }
  case 2: ;
  default: ;
}
//--- asm.c
int x;
void f(void) {
  asm ("");
  asm const ("nop" : );
  asm (1);
  asm volatile (x : );
  asm volatile ("a" "b" : );
}
