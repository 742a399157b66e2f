// The low word of a 64-bit product or shift is computed in the word: its
// low bits are then known, so that a test of one of them is 0 and a block
// clear of a multiple of 4 bytes needs no code for a tail.  A 64-bit right
// shift stays whole: its low bits come from the high word.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 t.c -o t.s
// RUN: FileCheck %s --input-file=t.s

void *memset(void *, int, unsigned);

int test_bit(long long n) { return ((int)(n * 8) & 4) != 0; }
// CHECK-LABEL: _test_bit:
// CHECK:       xorl %eax, %eax
// CHECK-NOT:   sall
// CHECK:       ret

void clear_words(int *p, long long n) { memset(p, 0, n * 4); }
// CHECK-LABEL: _clear_words:
// CHECK:       rep
// CHECK-NEXT:  stosl
// CHECK-NOT:   {{movw|movb|testl}}
// CHECK:       ret

int shifted_bit(long long n) { return ((int)(n >> 8) & 4) != 0; }
// CHECK-LABEL: _shifted_bit:
// CHECK:       shrdl
// CHECK:       ret
