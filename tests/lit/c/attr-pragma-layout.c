// What #pragma pack does to structure layout, checked through constant
// expressions that are only valid with the expected sizes.
// RUN: %compiler -quiet -fsyntax-only -o %t.s %s 2>&1 | FileCheck %s --match-full-lines
// CHECK:     {{.*}}attr-pragma-layout.c:32: warning: alignment must be a small power of two, not 3
// CHECK-NOT: {{.}}

struct natural { char c; int i; };
typedef char natural_size[sizeof(struct natural) == 8 ? 1 : -1];

#pragma pack(1)
struct one { char c; int i; };
typedef char one_size[sizeof(struct one) == 5 ? 1 : -1];

#pragma pack(push, 2)
struct two { char c; int i; };
typedef char two_size[sizeof(struct two) == 6 ? 1 : -1];

#pragma pack(push, outer, 4)
#pragma pack(push, 1)
#pragma pack(pop, outer)
struct back_to_two { char c; int i; };
typedef char back_to_two_size[sizeof(struct back_to_two) == 6 ? 1 : -1];

#pragma pack(pop)
struct back_to_one { char c; int i; };
typedef char back_to_one_size[sizeof(struct back_to_one) == 5 ? 1 : -1];

#pragma pack()
struct natural_again { char c; int i; };
typedef char natural_again_size[sizeof(struct natural_again) == 8 ? 1 : -1];

#pragma pack(3)
struct still_natural { char c; int i; };
typedef char still_natural_size[sizeof(struct still_natural) == 8 ? 1 : -1];
