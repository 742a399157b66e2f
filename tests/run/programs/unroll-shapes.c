/* Loops of many shapes, for the unroller: known and unknown counts,
   counting up and down, unsigned counters, early exits, nested loops,
   pointer walks and loops entered at their exit test.  */
#include <stdio.h>

int a[64], b[64];
unsigned char bytes[40];
volatile int sink;

/* Has to run before the other functions, which read a and bytes. The values of a lie between -50
   and 50. */
static void fill(void) {
  int i;
  for (i = 0; i < 64; i++) {
    a[i] = (i * 37 + 11) % 101 - 50;
    b[i] = 0;
  }
  for (i = 0; i < 40; i++) bytes[i] = (unsigned char)(i * 29 + 3);
}

int sum_first(int n) {
  int s = 0, i;
  for (i = 0; i < n; i++) s += a[i];
  return s;
}

int sum_known10(void) {
  int s = 0, i;
  for (i = 0; i < 10; i++) s += a[i] * (i + 1);
  return s;
}

int sum_known3(void) {
  int s = 0, i;
  for (i = 0; i < 3; i++) s += a[i + 5];
  return s;
}

int sum_known2(void) {
  int s = 0, i;
  for (i = 0; i < 2; i++) s = s * 3 + a[i];
  return s;
}

int sum_known1(void) {
  int s = 7, i;
  for (i = 0; i < 1; i++) s += a[i + 20];
  return s + i;
}

int down(int n) {
  int s = 0, i;
  for (i = n; i > 0; i--) s = s * 2 + a[i & 63];
  return s;
}

/* Six iterations, 20 down to 0; the counter leaves at -4. */
int down_known(void) {
  int s = 0, i;
  for (i = 20; i >= 0; i -= 4) s += a[i] - i;
  return s;
}

unsigned usum(unsigned n) {
  unsigned s = 0, i;
  for (i = 0; i < n; i++) s += bytes[i % 40] * i;
  return s;
}

/* The test sees n before the decrement, so the body uses n - 1 down to 0. */
unsigned udown(unsigned n) {
  unsigned s = 1;
  while (n-- > 0) s = s * 31 + bytes[n % 40];
  return s;
}

/* Gives the index of the first match, or n if there is none; for n of zero or less it gives 0. */
int early_exit(int n, int stop) {
  int i;
  for (i = 0; i < n; i++)
    if (a[i] == stop) break;
  return i;
}

/* The result encodes both exit index and partial sum: with stop 8 the loop leaves at i = 2 with s
   = -41, giving 1959. */
int early_exit_known(int stop) {
  int i, s = 0;
  for (i = 0; i < 12; i++) {
    if (a[i] > stop) return s + 1000 * i;
    s += a[i];
  }
  return s;
}

int nested(int n) {
  int s = 0, i, j;
  for (i = 0; i < n; i++)
    for (j = 0; j < 4; j++) s += a[(i * 4 + j) & 63] * j;
  return s;
}

/* The inner count is i, so the first inner loop runs zero times. */
int nested_known(void) {
  int s = 0, i, j;
  for (i = 0; i < 6; i++)
    for (j = 0; j < i; j++) s += a[i * 6 + j] ^ j;
  return s;
}

void copy_ptr(int *d, const int *p, int n) {
  while (n-- > 0) *d++ = *p++ * 2;
}

int ptr_sum(const int *p, const int *e) {
  int s = 0;
  for (; p < e; p++) s += *p;
  return s;
}

int step3(int n) {
  int s = 0, i;
  for (i = 0; i < n; i += 3) s += a[i & 63];
  return s + i;
}

int step3_known(void) {
  int s = 0, i;
  for (i = 0; i < 10; i += 3) s += a[i];
  return s * 100 + i;
}

/* A negative n would not be met by counting up, so main calls this just for n of 0 or more. */
int ne_loop(int n) {
  int s = 0, i;
  for (i = 0; i != n; i++) s += a[i & 63] + i;
  return s;
}

/* The final n is part of the result: starting at 5 it ends at -1. */
int while_test(int n) {
  int s = 0;
  while (n > 0) {
    s += a[n & 63];
    n -= 2;
  }
  return s + n;
}

/* The body runs once even for n = -1, giving a[0] * 5 + 1 = -194. */
int do_while(int n) {
  int s = 0, i = 0;
  do {
    s += a[i & 63] * 5;
    i++;
  } while (i < n);
  return s + i;
}

int last_value(int n) {
  int i, k = 0;
  for (i = 0; i < n; i++) k = i * 3 + 1;
  return k + i;
}

int continue_loop(int n) {
  int s = 0, i;
  for (i = 0; i < n; i++) {
    if (a[i & 63] < 0) continue;
    s += a[i & 63];
  }
  return s;
}

/* With no iterations the result is whatever an earlier call left in sink. */
int calls(int n) {
  int i;
  for (i = 0; i < n; i++) sink = i;
  return sink;
}

/* b keeps its contents between calls. As main raises n step by step, b[5] stays 0 until n reaches
   6. */
int big_body(int n) {
  int s = 0, i;
  for (i = 0; i < n; i++) {
    int x = a[i & 63], y = a[(i + 1) & 63], z = a[(i + 2) & 63];
    s += x * y - z;
    s ^= x + (y << 2);
    s -= z * 7 + x;
    b[i & 63] = s;
  }
  return s + b[5];
}

/* The sum is narrowed to short on every iteration, though each term, at most 15000 in size, fits. */
short shorts(int n) {
  short s = 0;
  short i;
  for (i = 0; i < n; i++) s += (short)(a[i & 63] * 300);
  return s;
}

/* Loops entered at an exit test that calls a function: the test runs
   once more than the body.  */
static int ticks;
int tick(int k) {
  ticks += k;
  return ticks;
}

/* The loops run their tests 2, 11 and 31 times, so ticks ends at 2 + 22 + 93 = 117. One test too
   many or too few changes this. */
int test_calls(void) {
  int i, s = 0, c;
  ticks = 0;
  for (i = 0; tick(1), i < 1; i++) s += ticks;
  for (i = 0; tick(2), i < 10; i++) s += ticks * i;
  for (i = 0; (c = tick(3)) > 0 && i < 30; i++) s += c - i;
  return s * 1000 + ticks;
}

int main(void) {
  int n, out[64];
  fill();
  for (n = -1; n <= 13; n++) {
    /* Negative n is clamped because as unsigned it would be a huge count. No call in this printf
       writes data another one reads, so the unspecified order of argument evaluation does not
       matter. */
    printf("%d: %d %d %u %u %d %d %d", n, sum_first(n), down(n), usum((unsigned)(n < 0 ? 0 : n)),
           udown((unsigned)(n < 0 ? 0 : n)), early_exit(n, a[3]), nested(n), step3(n));
    printf(" %d %d %d %d %d %d %d\n", n >= 0 ? ne_loop(n) : 0, while_test(n), do_while(n), last_value(n),
           continue_loop(n), calls(n), big_body(n));
    printf("  %d %d\n", (int)shorts(n), early_exit_known(n * 4 - 20));
  }
  printf("%d %d %d %d %d %d %d\n", sum_known10(), sum_known3(), sum_known2(), sum_known1(), down_known(),
         nested_known(), step3_known());
  printf("%d\n", test_calls());
  /* Just the first 37 elements of out are set, hence the bounds used below. */
  copy_ptr(out, a, 37);
  printf("%d %d %d %d\n", out[0], out[36], ptr_sum(out, out + 37), ptr_sum(a + 3, a + 4));
  /* A zero count must write nothing, so out[0] still holds 2 * a[0] = -78. */
  copy_ptr(out, a + 1, 0);
  printf("%d %d\n", out[0], ptr_sum(a, a));
  return 0;
}
