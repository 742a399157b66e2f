// Arc profiling: the arcs off a spanning tree are counted, the counter
// block and its constructor are written at the end of the unit, the
// instrumented program runs with a registration routine of its own that
// writes the counts in the ".da" layout, and a second compilation reads
// them back as branch probabilities.  Tabs of the output read "\t".
// RUN: rm -rf %t && split-file %s %t && cd %t
//
// A diamond (test, two arms, join) has 6 arcs and instruments 2; a
// function of one block instruments its arc into the exit.
// RUN: %compiler -quiet -fprofile-arcs -db three.c -o three.s
// RUN: FileCheck %s --check-prefix=DUMP --match-full-lines < three.c.14.bp
// DUMP:      ;; Function diamond
// DUMP:      4 basic blocks
// DUMP-NEXT: 6 edges
// DUMP-NEXT: 0 ignored edges
// DUMP-NEXT: Edge 2 to 3 instrumented
// DUMP-NEXT: Edge 3 to -2 instrumented
// DUMP-NEXT: 2 edges instrumented
// DUMP:      ;; Function one
// DUMP:      1 basic blocks
// DUMP-NEXT: 2 edges
// DUMP-NEXT: 0 ignored edges
// DUMP-NEXT: Edge 0 to -2 instrumented
// DUMP-NEXT: 1 edges instrumented
// DUMP:      Total number of instrumented edges: 3
//
// Three counters: word 3 is 3, 24 bytes of counters aligned to 16; the
// constructor registers the block and is entered in ".ctors".
// RUN: sed 's/\t/\\t/g' three.s | FileCheck %s --check-prefix=BLOCK --match-full-lines
// RUN: i686-w64-mingw32-as --32 three.s -o three.o
// BLOCK:      __GLOBAL__I_diamondTALY:
// BLOCK:      \tmovl\t$LPBX0, %eax
// BLOCK:      \tcall\t___bb_init_func
// BLOCK:      \t.section\t.ctors,"w"
// BLOCK-NEXT: \t.balign 4
// BLOCK-NEXT: \t.long\t__GLOBAL__I_diamondTALY
// BLOCK-NEXT: \t.data
// BLOCK-NEXT: \t.balign 16
// BLOCK-NEXT: LPBX0:
// BLOCK-NEXT: \t.long\t0
// BLOCK-NEXT: \t.long\tLPBX1
// BLOCK-NEXT: \t.long\tLPBX2
// BLOCK-NEXT: \t.long\t3
// BLOCK-NEXT: \t.long\t0
// BLOCK-NEXT: \t.long\t0
// BLOCK-NEXT: \t.long\t44
// BLOCK-NEXT: \t.long\t0
// BLOCK-NEXT: \t.long\t0
// BLOCK-NEXT: \t.long\t0
// BLOCK-NEXT: \t.long\t0
// BLOCK-NEXT: LPBX1:
// BLOCK-NEXT: \t.ascii "three.da\0"
// BLOCK-NEXT: \t.data
// BLOCK-NEXT: \t.balign 16
// BLOCK-NEXT: LPBX2:
// BLOCK-NEXT: \t.space 24
//
// Under -g the end of the stabs text leaves the text section in force, so
// the counter block still goes to ".data".
// RUN: %compiler -quiet -g -fprofile-arcs three.c -o g.s
// RUN: sed 's/\t/\\t/g' g.s | FileCheck %s --check-prefix=STABS --match-full-lines
// STABS:      Letext:
// STABS-NEXT: \t.data
// STABS-NEXT: \t.balign 16
// STABS-NEXT: LPBX0:
//
// The files of -ftest-coverage for a function of one block: its name,
// the block's lines after the file's name, the graph.
// RUN: %compiler -quiet -ftest-coverage one.c -o one.s
// RUN: od -An -tx1 -v one.bb | FileCheck %s --check-prefix=BB
// BB:      02 00 00 80 66 00 00 00 02 00 00 80 00 00 00 00
// BB-NEXT: 01 00 00 80 6f 6e 65 2e 63 00 00 00 01 00 00 80
// BB-NEXT: 01 00 00 00 01 00 00 00 00 00 00 00
// RUN: od -An -tx1 -v one.bbg | FileCheck %s --check-prefix=BBG
// BBG:      03 00 00 00 03 00 00 00 01 00 00 00 01 00 00 00
// BBG-NEXT: 05 00 00 00 01 00 00 00 02 00 00 00 04 00 00 00
// BBG-NEXT: 01 00 00 00 00 00 00 00 01 00 00 00 01 00 00 80
//
// The round trip: the instrumented program runs and writes prog.da; read
// back, its counts leave nothing over and give the branch of `pick'
// (taken 3 times of 4) the probability 7500.
// RUN: %compiler -quiet -fprofile-arcs prog.c -o prog.s
// RUN: %compiler -quiet bbinit.c -o bbinit.s
// RUN: %run prog.s bbinit.s | FileCheck %s --check-prefix=OUT --match-full-lines
// OUT: 5
// RUN: %compiler -quiet -fbranch-probabilities -db prog.c -o read.s 2>&1 | count 0
// RUN: FileCheck %s --check-prefix=READ < prog.c.14.bp
// READ:      ;; Function pick
// READ:      2 edge counts read
// READ:      {{.*}}REG_BR_PROB (const_int 7500 {{.*}}
// READ:      ;; Function main
// READ:      Total number of branches: 2
// RUN: cp prog.da full.da
//
// Counts past 32 bits (every count times 2^32) give the same
// probabilities and no "corrupted profile info".
// RUN: python3 -c "import sys; d = open('full.da', 'rb').read(); sys.stdout.buffer.write(d[:8] + b''.join(b'\0\0\0\0' + d[i:i + 4] for i in range(8, len(d), 8)))" > prog.da
// RUN: %compiler -quiet -fbranch-probabilities -db prog.c -o big.s 2>&1 | count 0
// RUN: FileCheck %s --check-prefix=BIG < prog.c.14.bp
// BIG: Read edge from 1 to 2, count:4294967296
// BIG: {{.*}}REG_BR_PROB (const_int 7500 {{.*}}
//
// Without the file every count is 0: a warning.
// RUN: mv prog.da kept.da
// RUN: %compiler -quiet -fbranch-probabilities prog.c -o none.s 2>&1 | FileCheck %s --check-prefix=MISSING
// MISSING: prog.c:0: warning: file prog.da not found, execution counts assumed to be zero
//
// One count more, one count less: errors at the end of the unit.
// RUN: cp full.da prog.da && head -c 8 full.da >> prog.da
// RUN: not %compiler -quiet -fbranch-probabilities prog.c -o more.s 2>&1 | FileCheck %s --check-prefix=MORE
// MORE: prog.c:{{[0-9]+}}: .da file contents not exhausted
// RUN: head -c -8 full.da > prog.da
// RUN: not %compiler -quiet -fbranch-probabilities prog.c -o less.s 2>&1 | FileCheck %s --check-prefix=LESS
// LESS: prog.c:{{[0-9]+}}: .da file contents exhausted too early

//--- three.c
int diamond(int x) {
  int r;
  if (x > 0) r = 1; else r = 2;
  return r;
}
int one(int x) { return x; }
//--- one.c
int f(int x) { return x; }
//--- prog.c
int printf(const char *, ...);
int pick(int x) {
  int r = 1;
  if (x == 0) r = 2;
  return r;
}
int main(void) {
  int s = 0, i;
  for (i = 0; i < 4; i++) s += pick(i);
  printf("%d\n", s);
  return 0;
}
//--- bbinit.c
/* The registration routine of the profiling run-time, written for this
   test: the counter block holds a flag, the name of the counts file, the
   counters (two words each, low first) and their number; at exit the
   counts are written as 8-byte numbers, least significant byte first,
   after one leading number. */
int atexit(void (*)(void));
struct file;
struct file *fopen(const char *, const char *);
unsigned fwrite(const void *, unsigned, unsigned, struct file *);
int fclose(struct file *);
struct bb { int zero_word; const char *filename; unsigned *counts; int ncounts; };
static struct bb *registered;
static void put(struct file *f, unsigned low, unsigned high) {
  unsigned char b[8];
  int i;
  for (i = 0; i < 4; i++) { b[i] = low & 255; low = low >> 8; }
  for (i = 4; i < 8; i++) { b[i] = high & 255; high = high >> 8; }
  fwrite(b, 1, 8, f);
}
static void write_counts(void) {
  struct file *f = fopen(registered->filename, "wb");
  int i;
  if (!f) return;
  put(f, registered->ncounts, 0);
  for (i = 0; i < registered->ncounts; i++) put(f, registered->counts[2 * i], registered->counts[2 * i + 1]);
  fclose(f);
}
void __bb_init_func(struct bb *blocks) {
  if (blocks->zero_word) return;
  blocks->zero_word = 1;
  registered = blocks;
  atexit(write_counts);
}
