// Static initialisers fill exactly the bytes of their object: members at
// their positions with zero bytes between them, bit-fields collected into
// bytes, index ranges, a flexible array member, strings shorter than their
// array.  Tabs of the output read "\t".
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet t.c -o t.s
// RUN: sed 's/\t/\\t/g' t.s | FileCheck %s --match-full-lines
// RUN: i686-w64-mingw32-as --32 t.s -o t.o
// CHECK:      .globl _s
// CHECK-NEXT: \t.data
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: _s:
// CHECK-NEXT: \t.byte\t1
// CHECK-NEXT: \t.space 3
// CHECK-NEXT: \t.long\t2
// CHECK-NEXT: .globl _bits
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: _bits:
// CHECK-NEXT: \t.byte\t13
// CHECK-NEXT: \t.space 3
// CHECK-NEXT: .globl _span
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: _span:
// CHECK-NEXT: \t.byte\t160
// CHECK-NEXT: \t.byte\t63
// CHECK-NEXT: \t.space 2
// CHECK-NEXT: .globl _range
// CHECK-NEXT: \t.balign 16
// CHECK-NEXT: _range:
// CHECK-NEXT: \t.space 8
// CHECK-NEXT: \t.long\t7
// CHECK-NEXT: \t.long\t7
// CHECK-NEXT: \t.long\t7
// CHECK-NEXT: \t.space 20
// CHECK-NEXT: .globl _flex
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: _flex:
// CHECK-NEXT: \t.byte\t9
// CHECK-NEXT: \t.space 3
// CHECK-NEXT: \t.long\t1
// CHECK-NEXT: \t.long\t2
// CHECK-NEXT: \t.long\t3
// CHECK-NEXT: .globl _name
// CHECK-NEXT: _name:
// CHECK-NEXT: \t.ascii "abcd\0"
// CHECK-NEXT: \t.space 5
// CHECK-NEXT: .globl _escapes
// CHECK-NEXT: _escapes:
// CHECK-NEXT: \t.ascii "\1"
// CHECK-NEXT: \t.ascii "2\"\\\0"
// CHECK-NEXT: .globl _wide
// CHECK-NEXT: \t.balign 8
// CHECK-NEXT: _wide:
// CHECK-NEXT: \t.quad\t1
// CHECK-NEXT: \t.long\t0
// CHECK-NEXT: \t.long\t1072693248
// CHECK-NEXT: \t.long\t0
// CHECK-NEXT: \t.long\t-1074790400
// CHECK-NEXT: .globl _pointers
// CHECK-NEXT: \t.balign 4
// CHECK-NEXT: _pointers:
// CHECK-NEXT: \t.long\t_s+4
// CHECK-NEXT: \t.long\t_range+12
// CHECK-NOT:  {{.}}
//
// A bit-field's value must be an integer constant.
// RUN: not %compiler -quiet bad.c -o bad.s 2>&1 | FileCheck %s --check-prefix=BAD --match-full-lines
// BAD: bad.c:2: invalid initial value for member `a'

//--- t.c
struct {char c; int i;} s = {1, 2};
struct {unsigned a:3, b:5;} bits = {5, 1};
struct {unsigned a:5, b:9;} span = {0, 0x1fd};
int range[10] = {[2 ... 4] = 7};
struct {char n; int v[];} flex = {9, {1, 2, 3}};
char name[10] = "abcd";
char escapes[] = "\0012\"\\";
struct {long long l; _Complex double z;} wide = {1, 1.0 - 1.0i};
int *pointers[] = {&s.i, &range[3]};
//--- bad.c
int y;
struct {int a:5;} t = {(int)&y};
