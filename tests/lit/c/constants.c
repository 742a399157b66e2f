// Numeric constants: radix, digits, decimal points, exponents and
// suffixes; their errors make the constant the error node without a
// parse error.  Stray characters are reported and skipped.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: not %compiler -quiet -fsyntax-only errors.c 2>&1 | FileCheck %s --check-prefix=ERRORS --match-full-lines
// ERRORS:      errors.c:1: numeric constant contains digits beyond the radix
// ERRORS-NEXT: errors.c:2: two 'u' suffixes on integer constant
// ERRORS-NEXT: errors.c:3: 'lul' is not a valid integer suffix
// ERRORS-NEXT: errors.c:4: 'Ll' and 'lL' are not valid integer suffixes
// ERRORS-NEXT: errors.c:5: three 'l' suffixes on integer constant
// ERRORS-NEXT: errors.c:6: underscore in number
// ERRORS-NEXT: errors.c:7: invalid suffix on integer constant
// ERRORS-NEXT: errors.c:8: invalid suffix on integer constant
// ERRORS-NEXT: errors.c:9: numeric constant with no digits
// ERRORS-NEXT: errors.c:10: too many decimal points in floating constant
// ERRORS-NEXT: errors.c:11: floating constant exponent has no digits
// ERRORS-NEXT: errors.c:12: floating constant exponent has no digits
// ERRORS-NEXT: errors.c:13: hexadecimal floating constant has no exponent
// ERRORS-NEXT: errors.c:14: more than one 'f' suffix on floating constant
// ERRORS-NEXT: errors.c:15: more than one 'l' suffix on floating constant
// ERRORS-NEXT: errors.c:16: both 'f' and 'l' suffixes on floating constant
// ERRORS-NEXT: errors.c:17: invalid suffix on floating constant
// ERRORS-NEXT: errors.c:18: more than one 'i' or 'j' suffix on floating constant
// ERRORS-NEXT: errors.c:19: more than one 'i' or 'j' suffix on integer constant
// ERRORS-NEXT: errors.c:20: invalid suffix on floating constant
// ERRORS-NEXT: errors.c:21: stray '`' in program
// ERRORS-NEXT: errors.c:22: stray '\1' in program
// ERRORS-NOT:  {{.}}

// The warnings, by dialect.
// RUN: %compiler -quiet -fsyntax-only -pedantic warnings.c 2>&1 | FileCheck %s --check-prefix=PEDANTIC --match-full-lines
// PEDANTIC:      warnings.c:1: warning: decimal constant is so large that it is unsigned
// PEDANTIC-NEXT: warnings.c:2: warning: integer constant is too large for this configuration of the compiler - truncated to 64 bits
// PEDANTIC-NEXT: warnings.c:2: warning: overflow in implicit constant conversion
// PEDANTIC-NEXT: warnings.c:3: warning: ISO C89 does not support `long long'
// PEDANTIC-NEXT: warnings.c:3: warning: integer constant larger than the maximum value of an unsigned long int
// PEDANTIC-NEXT: warnings.c:4: warning: ISO C89 does not support `long long'
// PEDANTIC-NEXT: warnings.c:4: warning: ISO C89 forbids long long integer constants
// PEDANTIC-NEXT: warnings.c:5: warning: floating constant may not be in radix 16
// PEDANTIC-NEXT: warnings.c:6: warning: ISO C forbids imaginary numeric constants
// PEDANTIC-NEXT: warnings.c:7: warning: floating point number exceeds range of 'double'
// PEDANTIC-NEXT: warnings.c:7: warning: floating point number exceeds range of 'double'
// PEDANTIC-NEXT: warnings.c:8: warning: floating point number exceeds range of 'float'
// PEDANTIC-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -std=c99 -pedantic warnings.c 2>&1 | FileCheck %s --check-prefix=C99
// C99-NOT: long long integer constants
// C99-NOT: radix 16
// RUN: %compiler -quiet -fsyntax-only -Wtraditional warnings.c 2>&1 | FileCheck %s --check-prefix=TRAD --match-full-lines
// TRAD:      warnings.c:1: warning: integer constant is unsigned in ISO C, signed with -traditional
// TRAD-NEXT: warnings.c:1: warning: decimal constant is so large that it is unsigned
// TRAD-NEXT: warnings.c:2: warning: integer constant is too large for this configuration of the compiler - truncated to 64 bits
// TRAD-NEXT: warnings.c:2: warning: overflow in implicit constant conversion
// TRAD-NEXT: warnings.c:3: warning: width of integer constant changes with -traditional
// TRAD-NEXT: warnings.c:8: warning: traditional C rejects the 'f' suffix
// TRAD-NEXT: warnings.c:9: warning: traditional C rejects the 'u' suffix
// TRAD-NEXT: warnings.c:9: warning: traditional C rejects the 'f' suffix
// TRAD-NEXT: warnings.c:9: warning: traditional C rejects the 'l' suffix
// TRAD-NOT:  {{.}}
// Under -traditional the constant takes the traditional type, into
// which it is converted.
// RUN: %compiler -quiet -fsyntax-only -traditional -pedantic warnings.c 2>&1 | FileCheck %s --check-prefix=TRADITIONAL --match-full-lines
// TRADITIONAL:      compiler: warning: -traditional is deprecated and may be removed
// TRADITIONAL-NEXT: warnings.c:2: warning: integer constant is too large for this configuration of the compiler - truncated to 64 bits
// TRADITIONAL-NEXT: warnings.c:3: warning: ISO C89 does not support `long long'
// TRADITIONAL-NEXT: warnings.c:4: warning: ISO C89 does not support `long long'
// TRADITIONAL-NEXT: warnings.c:4: warning: ISO C89 forbids long long integer constants
// TRADITIONAL-NEXT: warnings.c:5: warning: floating constant may not be in radix 16
// TRADITIONAL-NEXT: warnings.c:6: warning: ISO C forbids imaginary numeric constants
// TRADITIONAL-NEXT: warnings.c:7: warning: floating point number exceeds range of 'double'
// TRADITIONAL-NEXT: warnings.c:8: warning: floating point number exceeds range of 'float'
// TRADITIONAL-NOT:  {{.}}

//--- errors.c
int a = 09;
int b = 1uu;
int c = 1lul;
int d = 1lL;
int e = 1LLL;
int f = 1_0;
int g = 1x;
int h = 0x;
int i = 0xg;
double j = 1.2.3;
double k = 1e;
double l = 1e+;
double m = 0x1.8;
float n = 1.0ff;
long double o = 1.0ll;
double p = 1.0fl;
double q = 1.0q;
double r = 1.0ii;
int s = 1ii;
int t = 1e5.0;
int u = 1 `;
int v = 1 ;
//--- warnings.c
unsigned int a = 4294967295;
int b = 0xffffffffffffffffff;
long long c = 12345678901;
long long d = 1LL;
double e = 0x1.8p3;
int f = 1i;
double g = 1e500;
float h = 1e50f;
int i = 1u + 1.5f + 2.5l;
