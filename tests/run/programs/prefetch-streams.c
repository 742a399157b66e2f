/* Loops over arrays whose address givs become prefetch streams: reads and
   writes, several accesses of one array, known and unknown counts, pointer
   walks, strides up to a page, conditional accesses, nested loops and
   loops whose counter is also used as a value.  The prefetches must not
   change any result.  */
#include <stdio.h>

#define N 5000

int a[N + 8], b[N + 8], c[N * 4 + 8];
unsigned char bytes[N * 2];
short halves[N];
double d[N];
struct rec { int key; int val; int pad[6]; } recs[N / 4];
char page[4096 * 20 + 8];

static unsigned seed = 12345;
static unsigned next_random(void) { seed = seed * 1103515245u + 12345u; return (seed >> 8) & 0xffff; }

static void fill(void) {
  int i;
  for (i = 0; i < N + 8; i++) { a[i] = (int)next_random(); b[i] = (int)(next_random() % 1000); }
  for (i = 0; i < N * 4 + 8; i++) c[i] = (int)next_random() - 30000;
  for (i = 0; i < N * 2; i++) bytes[i] = (unsigned char)next_random();
  for (i = 0; i < N; i++) { halves[i] = (short)next_random(); d[i] = (double)(next_random() % 100) / 4.0; }
  for (i = 0; i < N / 4; i++) { recs[i].key = (int)(next_random() % 7); recs[i].val = (int)next_random(); }
  for (i = 0; i < 4096 * 20 + 8; i++) page[i] = (char)(i * 7 + i / 4096);
}

static unsigned checksum(const int *p, int n) {
  unsigned s = 0;
  int i;
  for (i = 0; i < n; i++) s = s * 31u + (unsigned)p[i];
  return s;
}

/* Two neighbouring accesses of one array and a store to another.  */
static void neighbours(int n) {
  int i;
  for (i = 0; i < n; i++) b[i] = a[i] + a[i + 1];
}

/* A read and write of the same element, known count.  */
static void increment_all(void) {
  int i;
  for (i = 0; i < N; i++) a[i] += 3;
}

/* Four accesses per iteration of a stride of 16 bytes, 33 iterations.  */
static int quads(void) {
  int i, s = 0;
  for (i = 0; i < 33; i++) s += c[4 * i] - c[4 * i + 1] + c[4 * i + 2] * 2 - c[4 * i + 3];
  return s;
}

/* A pointer walk with the counter used after the loop.  */
static int pointer_walk(int *p, int n, int *last) {
  int i, s = 0;
  for (i = 0; i < n; i++) s ^= p[i] * (i + 1);
  *last = i;
  return s;
}

/* Bytes and halves: narrow elements, counter used in the value.  */
static unsigned narrow(int n) {
  unsigned s = 0;
  int i;
  for (i = 0; i < n; i++) s += bytes[i] * (unsigned)i + (unsigned)halves[i];
  return s;
}

/* Doubles.  */
static double doubles(int n) {
  double s = 0;
  int i;
  for (i = 0; i < n; i++) s += d[i] * 0.5;
  return s;
}

/* Records: a stride of 32 bytes, a conditional access.  */
static int records(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++)
    if (recs[i].key == 3) s += recs[i].val;
    else recs[i].val ^= 1;
  return s;
}

/* A stride of one page.  */
static int pages(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) { s += page[i * 4096]; page[i * 4096] = (char)s; }
  return s;
}

/* Nested loops: the inner one streams, the outer one steps rows.  */
static unsigned matrix(int rows, int cols) {
  unsigned s = 0;
  int r, k;
  for (r = 0; r < rows; r++)
    for (k = 0; k < cols; k++) {
      c[r * cols + k] += r - k;
      s += (unsigned)c[r * cols + k];
    }
  return s;
}

/* A loop walking down and one with a step of two.  */
static unsigned down_and_steps(int n) {
  unsigned s = 0;
  int i;
  for (i = n - 1; i >= 0; i--) s = s * 3u + (unsigned)a[i];
  for (i = 0; i < n; i += 2) { b[i] = (int)(s & 0xffff); s += (unsigned)b[i + 1]; }
  return s;
}

/* A copy whose count comes from memory, with an early exit.  */
static int copy_until(int *dst, const int *src, int n, int stop) {
  int i;
  for (i = 0; i < n; i++) {
    if (src[i] == stop) break;
    dst[i] = src[i] + 1;
  }
  return i;
}

int main(void) {
  int last = 0, m;
  unsigned u;
  fill();
  neighbours(N);
  printf("neighbours %u\n", checksum(b, N));
  increment_all();
  printf("increment %u\n", checksum(a, N));
  printf("quads %d\n", quads());
  m = pointer_walk(c + 3, 3000, &last);
  printf("walk %d last %d\n", m, last);
  printf("narrow %u\n", narrow(N));
  printf("doubles %.2f\n", doubles(N));
  m = records(N / 4);
  printf("records %d %u\n", m, checksum(&recs[0].val, 8));
  printf("pages %d\n", pages(20));
  u = matrix(40, 100);
  printf("matrix %u %u\n", u, checksum(c, 4000));
  u = down_and_steps(N);
  printf("down %u %u\n", u, checksum(b, N));
  m = copy_until(b, a, N, a[4321]);
  printf("copy %d %u\n", m, checksum(b, N));
  m = copy_until(b, c, 100, 1 << 30);
  printf("copy %d %u\n", m, checksum(b, 200));
  return 0;
}
