// Diagnostics of asm statements at expansion: each statement in error
// emits nothing and the compilation goes on to the next one.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: not %compiler -quiet -O0 -dr t.c 2>&1 | FileCheck %s --match-full-lines
// RUN: FileCheck %s --check-prefix=RTL --input-file=t.c.00.rtl

int x, y;

void lacks(void) { asm("" : "r"(x)); }
// CHECK:      t.c: In function `lacks':
// CHECK-NEXT: t.c:[[@LINE-2]]: output operand constraint lacks `='
// RTL-LABEL:  ;; Function lacks
// RTL-NOT:    asm_operands
// RTL:        ;; Function match

void match(void) { asm("" : "=r"(x) : "1"(y)); }
// CHECK-NEXT: t.c: In function `match':
// CHECK-NEXT: t.c:[[@LINE-2]]: matching constraint references invalid operand number

void undefined(void) { asm("%[foo]" : "=r"(x)); }
// CHECK-NEXT: t.c: In function `undefined':
// CHECK-NEXT: t.c:[[@LINE-2]]: undefined named operand 'foo'

void unknown(void) { asm("" : : : "foo"); }
// CHECK-NEXT: t.c: In function `unknown':
// CHECK-NEXT: t.c:[[@LINE-2]]: unknown register name `foo' in `asm'

// Ten outputs, twenty inputs and one in-out copy.
void many(void) {
  int a;
  asm("" : "=r"(a), "=r"(a), "=r"(a), "=r"(a), "=r"(a), "=r"(a), "=r"(a), "=r"(a), "=r"(a), "+r"(a)
      : "r"(a), "r"(a), "r"(a), "r"(a), "r"(a), "r"(a), "r"(a), "r"(a), "r"(a), "r"(a),
        "r"(a), "r"(a), "r"(a), "r"(a), "r"(a), "r"(a), "r"(a), "r"(a), "r"(a), "r"(a));
}
// CHECK-NEXT: t.c: In function `many':
// CHECK-NEXT: t.c:[[@LINE-5]]: more than 30 operands in `asm'

void punctuation(void) { asm("" : : "r;"(x)); }
// CHECK-NEXT: t.c: In function `punctuation':
// CHECK-NEXT: t.c:[[@LINE-2]]: invalid punctuation `;' in constraint

void alternatives(void) { asm("" : "=r,m"(x) : "r"(y)); }
// CHECK-NEXT: t.c: In function `alternatives':
// CHECK-NEXT: t.c:[[@LINE-2]]: operand constraints for `asm' differ in number of alternatives

void duplicate(void) { asm("" : [a] "=r"(x) : [a] "r"(y)); }
// CHECK-NEXT: t.c: In function `duplicate':
// CHECK-NEXT: t.c:[[@LINE-2]]: duplicate asm operand name 'a'

void brace(void) { asm("%[a" : [a] "=r"(x)); }
// CHECK-NEXT: t.c: In function `brace':
// CHECK-NEXT: t.c:[[@LINE-2]]: missing close brace for named operand
// CHECK-NOT:  {{.}}
