// Format checking of calls of the library's format functions, which get
// their format attributes by name, and of functions declared with one.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -fsyntax-only -Wformat -o calls.s calls.c 2>&1 | FileCheck %s --match-full-lines
// CHECK:      calls.c: In function `f':
// CHECK-NEXT: calls.c:13: warning: int format, long int arg (arg 2)
// CHECK-NEXT: calls.c:14: warning: long int format, int arg (arg 4)
// CHECK-NEXT: calls.c:15: warning: writing into constant object (arg 3)
// CHECK-NEXT: calls.c:15: warning: format argument is not a pointer (arg 4)
// CHECK-NEXT: calls.c:16: warning: writing into constant object (arg 3)
// CHECK-NEXT: calls.c:17: warning: unknown conversion type character `Q' in format
// CHECK-NEXT: calls.c:17: warning: too many arguments for format
// CHECK-NEXT: calls.c:18: warning: zero-length format string
// CHECK-NEXT: calls.c:19: warning: spurious trailing `%' in format
// CHECK-NEXT: calls.c:20: warning: too many arguments for format
// CHECK-NEXT: calls.c:21: warning: too few arguments for format
// CHECK-NEXT: calls.c:22: warning: format argument 1 unused before used argument 2 in $-style format
// CHECK-NEXT: calls.c:23: warning: use of `E' modifier and `O' modifier together in strftime format
// CHECK-NEXT: calls.c:23: warning: `%y' yields only last 2 digits of year in some locales
// CHECK-NEXT: calls.c:24: warning: use of `+' flag and `(' flag together in strfmon format
// CHECK-NEXT: calls.c:25: warning: ` ' flag ignored with `+' flag in printf format
// CHECK-NEXT: calls.c:26: warning: int format, long int arg (arg 3)
// CHECK-NEXT: calls.c:27: warning: format argument is not a pointer (arg 2)
// CHECK-NEXT: calls.c:28: warning: int format, pointer arg (arg 2)
// CHECK-NOT:  {{.}}
//
// Without -Wformat calls are not checked.
// RUN: %compiler -quiet -fsyntax-only -o calls.s calls.c 2>&1 | count 0
//
// Under -ffreestanding the library's names get no attributes.
// RUN: %compiler -quiet -fsyntax-only -Wformat -ffreestanding -o calls.s calls.c 2>&1 | FileCheck %s --check-prefix=FREE --match-full-lines
// FREE:      calls.c: In function `f':
// FREE-NEXT: calls.c:26: warning: int format, long int arg (arg 3)
// FREE-NEXT: calls.c:27: warning: format argument is not a pointer (arg 2)
// FREE-NOT:  {{.}}
//
// RUN: %compiler -quiet -fsyntax-only -std=c89 -pedantic -Wformat -o c89.s c89.c 2>&1 | FileCheck %s --check-prefix=C89 --match-full-lines
// C89:      c89.c:2: warning: ISO C89 does not support `long long'
// C89-NEXT: c89.c: In function `f':
// C89-NEXT: c89.c:3: warning: ISO C89 does not support the `hh' printf length modifier
// C89-NEXT: c89.c:4: warning: ISO C89 does not support the `ll' printf length modifier
// C89-NEXT: c89.c:5: warning: ISO C does not support %n$ operand number formats
// C89-NEXT: c89.c:6: warning: ISO C89 does not support the `%F' printf format
// C89-NOT:  {{.}}
//
// RUN: %compiler -quiet -fsyntax-only -Wformat -Wformat-security -o nonliteral.s nonliteral.c 2>&1 | FileCheck %s --check-prefix=SECURITY --match-full-lines
// SECURITY:      nonliteral.c: In function `f':
// SECURITY-NEXT: nonliteral.c:3: warning: format not a string literal and no format arguments
// SECURITY-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wformat -Wformat-nonliteral -o nonliteral.s nonliteral.c 2>&1 | FileCheck %s --check-prefix=NONLITERAL --match-full-lines
// NONLITERAL:      nonliteral.c: In function `f':
// NONLITERAL-NEXT: nonliteral.c:3: warning: format not a string literal and no format arguments
// NONLITERAL-NEXT: nonliteral.c:4: warning: format not a string literal, argument types not checked
// NONLITERAL-NOT:  {{.}}
// RUN: %compiler -quiet -fsyntax-only -Wformat-security -o nonliteral.s nonliteral.c 2>&1 | FileCheck %s --check-prefix=IGNORED --match-full-lines
// IGNORED:     compiler: warning: -Wformat-security ignored without -Wformat
// IGNORED-NOT: {{.}}
//
// The attribute's own checks.
// RUN: not %compiler -quiet -fsyntax-only -o attributes.s attributes.c 2>&1 | FileCheck %s --check-prefix=ATTR --match-full-lines
// ATTR:      attributes.c:1: format string arg follows the args to be formatted
// ATTR-NEXT: attributes.c:2: args to be formatted is not '...'
// ATTR-NEXT: attributes.c:3: strftime formats cannot format arguments
// ATTR-NEXT: attributes.c:4: warning: `foo' is an unrecognized format function type
// ATTR-NEXT: attributes.c:5: format string arg not a string type
// ATTR-NEXT: attributes.c:6: function does not return string type
// ATTR-NOT:  {{.}}

//--- calls.c
typedef unsigned int size_t;
struct tm;
int printf(const char *, ...);
int fprintf(void *, const char *, ...);
int sscanf(const char *, const char *, ...);
size_t strftime(char *, size_t, const char *, const struct tm *);
int strfmon(char *, size_t, const char *, ...);
int my_printf(int, const char *, ...) __attribute__((__format__(__printf__, 2, 3)));
int my_scanf(const char *, ...) __attribute__((format(scanf, 1, 2)));
char *gettext(const char *);
void f(void *stream, char *buffer, const struct tm *t) {
  const int k = 0;
  printf("%d\n", 1L);
  fprintf(stream, "%s %ld\n", "x", 1);
  sscanf(buffer, "%d %d", &k + 0, k);
  sscanf(buffer, "%d", &k);
  printf("%Q", 1);
  printf("");
  printf("abc%");
  printf("%d", 1, 2);
  printf("%d %d", 1);
  printf("%2$d", 1, 2);
  strftime(buffer, 10, "%EOy", t);
  strfmon(buffer, 10, "%+(n", 1.0);
  printf("% +d", 1);
  my_printf(0, "%d", 1L);
  my_scanf("%d", 1);
  printf(gettext("%d"), "x");
  printf("%hd %c %f %s %p", (short) 1, 'c', 1.0f, buffer, buffer);
}
//--- c89.c
int printf(const char *, ...);
void f(signed char *p, long long l) {
  printf("%hhn", p);
  printf("%lld", l);
  printf("%2$d %1$d", 1, 2);
  printf("%F", 1.0);
}
//--- nonliteral.c
int printf(const char *, ...);
void f(const char *s) {
  printf(s);
  printf(s, 1);
}
//--- attributes.c
int f1(const char *, ...) __attribute__((format(printf, 2, 1)));
int f2(const char *, int) __attribute__((format(printf, 1, 2)));
int f3(const char *, ...) __attribute__((format(strftime, 1, 2)));
int f4(const char *, ...) __attribute__((format(foo, 1, 2)));
int f5(int, ...) __attribute__((format(printf, 1, 2)));
int f6(const char *) __attribute__((format_arg(1)));
