// Prefetches for the streams of array loops, in the loop dump and the
// output.  A loop known to run at most 32 times and a loop with a call get
// none; a stream may step up to 4096 bytes but not 4097, and never down;
// a[i] and a[i + 1] are one stream represented by the later access; an
// unknown count prefetches in the loop only, a known one also before the
// loop; a stride not constant gives up its biv; too many streams stop the
// pass before it emits anything.  Processors tuned for without a cache
// block size (pentium) and -Os never prefetch.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -O2 -march=athlon -fprefetch-loop-arrays -dL t.c -o t.s
// RUN: FileCheck %s --check-prefix=DUMP --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=ASM --input-file=t.s
// RUN: %compiler -quiet -O2 -march=athlon -mcpu=pentium -fprefetch-loop-arrays -dL t.c -o p.s
// RUN: FileCheck %s --check-prefix=NONE --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=NONE --input-file=p.s
// RUN: %compiler -quiet -O2 -march=pentium -fprefetch-loop-arrays -dL t.c -o p5.s 2>&1 | FileCheck %s --check-prefix=WARN-ARCH
// RUN: FileCheck %s --check-prefix=NONE --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=NONE --input-file=p5.s
// RUN: %compiler -quiet -Os -march=athlon -fprefetch-loop-arrays -dL t.c -o s.s 2>&1 | FileCheck %s --check-prefix=WARN-OS
// RUN: FileCheck %s --check-prefix=NONE --input-file=t.c.11.loop
// RUN: FileCheck %s --check-prefix=NONE --input-file=s.s
// NONE-NOT:    {{[Pp]refetch}}
// WARN-ARCH:   warning: -fprefetch-loop-arrays not supported for this target
// WARN-OS:     warning: -fprefetch-loop-arrays is not supported with -Os

int a[100000], b[100000], c[100000];
char page[4096 * 1000];
void ext(void);

// DUMP-LABEL: ;; Function n32
// DUMP:       Prefetch: ignoring loop - not enought iterations.
// DUMP-NOT:   Prefetch
// ASM-LABEL:  _n32:
// ASM-NOT:    prefetch
// ASM:        ret
void n32(void) { int i; for (i = 0; i < 32; i++) c[4 * i] = c[4 * i + 1] + c[4 * i + 2] + c[4 * i + 3]; }

// Four words of each 16 bytes: dense, 528 bytes in all, so six blocks
// ahead of the loop and one prefetch 6 x 64 bytes ahead in it.
// DUMP-LABEL: ;; Function n33
// DUMP-NOT:   ignoring loop
// DUMP:       Prefetch insn {{[0-9]+}} address: (symbol_ref:SI ("c")) Index: 16 stride: 16 density: 100% total_bytes: 528 read/write in loop: yes before: yes
// DUMP-NEXT:  Real prefetches needed: 1 (write: 1)
// ASM-LABEL:  _n33:
// ASM-COUNT-6: prefetchw _c+{{[0-9]+}}
// ASM:        [[TOP:L[0-9]+]]:
// ASM:        prefetchw 396(%e{{[a-z]+}})
// ASM:        jle [[TOP]]
// ASM-NOT:    prefetch
// ASM:        ret
void n33(void) { int i; for (i = 0; i < 33; i++) c[4 * i] = c[4 * i + 1] + c[4 * i + 2] + c[4 * i + 3]; }

// DUMP-LABEL: ;; Function call
// DUMP:       Prefetch: ignoring loop - has call.
// DUMP-NOT:   Prefetch
// ASM-LABEL:  _call:
// ASM-NOT:    prefetch
// ASM:        ret
void call(int n) { int i; for (i = 0; i < n; i++) { a[i] = 0; ext(); } }

// DUMP-LABEL: ;; Function s4096
// DUMP:       Prefetch insn {{[0-9]+}} address: (symbol_ref:SI ("page")) Index: 4 stride: 4096 density: 0%
void s4096(int n) { int i; for (i = 0; i < n; i++) page[i * 4096] = 0; }

// DUMP-LABEL: ;; Function s4097
// DUMP:       Prefetch: Ignoring giv at
// DUMP-NOT:   Prefetch insn
// DUMP:       Real prefetches needed: 0 (write: 0)
void s4097(int n) { int i; for (i = 0; i < n; i++) page[i * 4097] = 0; }

// DUMP-LABEL: ;; Function down
// DUMP:       Prefetch: Ignoring giv at
// DUMP-NOT:   Prefetch insn
// DUMP:       Real prefetches needed: 0 (write: 0)
// ASM-LABEL:  _down:
// ASM-NOT:    prefetch
// ASM:        ret
void down(int n) { int i; for (i = n; i > 0; i--) a[i] = 0; }

// The two reads of a are one stream of index 8 (a + 4, 4 bytes); an
// unknown count: three blocks ahead in the loop, none before it.
// DUMP-LABEL: ;; Function merge
// DUMP:       Prefetch insn {{[0-9]+}} address: (reg/f:SI [[B:[0-9]+]]) Index: 4 stride: 4 density: 100% total_bytes: 4294967295 read/write in loop: yes before: yes
// DUMP-NEXT:  Prefetch insn {{[0-9]+}} address: (reg/f:SI [[A:[0-9]+]]) Index: 8 stride: 4 density: 200% total_bytes: 4294967295 read only in loop: yes before: yes
// DUMP-NEXT:  Real prefetches needed: 2 (write: 1)
// ASM-LABEL:  _merge:
// ASM-NOT:    prefetch
// ASM:        [[TOP:L[0-9]+]]:
// ASM-DAG:    prefetcht0 196(%e{{[a-z]+}},%e{{[a-z]+}},4)
// ASM-DAG:    prefetchw 192(%e{{[a-z]+}},%e{{[a-z]+}},4)
// ASM:        jl [[TOP]]
// ASM-NOT:    prefetch
// ASM:        ret
void merge(int n) { int i; for (i = 0; i < n; i++) b[i] = a[i] + a[i + 1]; }

// A known count of 1000: each of the two streams gets three blocks before
// the loop (six prefetches in flight shared by two) and one in it.
// DUMP-LABEL: ;; Function known
// DUMP:       total_bytes: 4000 read/write in loop: yes before: yes
// DUMP-NEXT:  total_bytes: 4000 read only in loop: yes before: yes
// ASM-LABEL:  _known:
// ASM-DAG:    prefetchw _a{{$}}
// ASM-DAG:    prefetchw _a+64
// ASM-DAG:    prefetchw _a+128
// ASM-DAG:    prefetcht0 _b{{$}}
// ASM-DAG:    prefetcht0 _b+64
// ASM-DAG:    prefetcht0 _b+128
// ASM-NOT:    prefetch
// ASM:        [[TOP:L[0-9]+]]:
// ASM-DAG:    prefetcht0 192(
// ASM-DAG:    prefetchw 192(
// ASM:        jle [[TOP]]
// ASM-NOT:    prefetch
// ASM:        ret
void known(void) { int i; for (i = 0; i < 1000; i++) a[i] = b[i]; }

// DUMP-LABEL: ;; Function step
// DUMP:       Prefetch: biv {{[0-9]+}} ignored: non-constant addition at insn {{[0-9]+}}:(reg/v:SI {{[0-9]+}})
// DUMP-NOT:   Prefetch insn
// ASM-LABEL:  _step:
// ASM-NOT:    prefetch
// ASM:        ret
void step(int n, int k) { int i; for (i = 0; i < n; i += k) a[i] = 0; }

// A hundred streams of one array, 8000 bytes apart: too many.
// DUMP-LABEL: ;; Function many
// DUMP:       Maximal number of prefetches exceeded.
// DUMP-NOT:   Prefetch
// ASM-LABEL:  _many:
// ASM-NOT:    prefetch
// ASM:        ret
int big[250000];
#define S(n) + big[i + n * 2000]
#define U10(m) S(m##0) S(m##1) S(m##2) S(m##3) S(m##4) S(m##5) S(m##6) S(m##7) S(m##8) S(m##9)
int many(int n)
{
  int i, s = 0;
  for (i = 0; i < n; i++)
    s += 0 U10() U10(1) U10(2) U10(3) U10(4) U10(5) U10(6) U10(7) U10(8) U10(9);
  return s;
}
