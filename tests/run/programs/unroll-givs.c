/* Induction variables the unroller splits: strided struct fields, rows
   and columns of a matrix, bytes at offsets, doubles and long longs,
   temporaries local to one iteration, and bodies with branches.  */
#include <stdio.h>
struct pt { int x, y; short z; char c; };
struct pt pts[40];
int m[12][12];
double d[30];
long long ll[30];
/* The furthest byte touched is buf[118], read by offs (60). */
unsigned char buf[200];

int stride(int n) { int i, s = 0; for (i = 0; i < n; i++) s += pts[i].x * 3 + pts[i].y - pts[i].z + pts[i].c; return s; }
/* Writes to two neighbouring elements in one iteration, so n may be at most 39. */
void stride_w(int n) { int i; for (i = 0; i < n; i++) { pts[i].y = i * 5; pts[i + 1].z = (short)i; } }
int diag(int n) { int i, s = 0; for (i = 0; i < n; i++) s += m[i][i] + m[i][11 - i]; return s; }
int col(int j, int n) { int i, s = 0; for (i = 0; i < n; i++) s = s * 3 + m[i][j]; return s; }
double dsum(int n) { int i; double s = 0; for (i = 0; i < n; i++) s += d[i] * i; return s; }
/* The shift binds tighter than ^, so i << 33 is formed first; the cast matters because 33 exceeds
   the width of a 32-bit int. */
long long lsum(int n) { int i; long long s = 0; for (i = 0; i < n; i++) s += ll[i] ^ (long long)i << 33; return s; }
/* Reads up to i + 2, so n should be a multiple of 3. The running sum's low byte overwrites buf[i]
   after it was read. */
int bytes(int n) { int i, s = 0; for (i = 0; i < n; i += 3) { s += buf[i] + buf[i + 1] * 2 + buf[i + 2] * 4; buf[i] = (unsigned char)s; } return s; }
int offs(int n) { int i, s = 0; for (i = 2; i < n; i++) s += buf[i - 2] - buf[i + 5] + buf[2 * i]; return s; }
/* Going down keeps each source byte unmodified until it is read, so bytes 2 to n become the old
   byte two places below plus 1. Going up would feed new values back in. */
void shift(int n) { int i; for (i = n - 1; i > 0; i--) buf[i + 1] = buf[i - 1] + 1; }
int known_struct(void) { int i, s = 0; for (i = 0; i < 6; i++) s += pts[i + 3].x - pts[2 * i].y; return s; }
int known_2d(void) { int i, j, s = 0; for (i = 0; i < 4; i++) for (j = 0; j < 3; j++) s += m[i + j][j * 2] * (i - j); return s; }
int temp_local(int n) { int i, s = 0; for (i = 0; i < n; i++) { int t = buf[i] * 7; int u = t ^ (t >> 3); s += u - t; } return s; }
int cond_body(int n) { int i, s = 0; for (i = 0; i < n; i++) { if (buf[i] & 1) s += i; else s -= buf[i]; if (s > 1000) s /= 2; } return s; }
int main(void) {
  int i, j, n;
  for (i = 0; i < 40; i++) { pts[i].x = i * 7 - 3; pts[i].y = 100 - i; pts[i].z = (short)(i * i); pts[i].c = (char)(i - 20); }
  for (i = 0; i < 12; i++) for (j = 0; j < 12; j++) m[i][j] = i * 13 - j * 7;
  for (i = 0; i < 30; i++) { d[i] = i * 0.5 - 3; ll[i] = (long long)i * 123456789LL; }
  for (i = 0; i < 200; i++) buf[i] = (unsigned char)(i * 91 + 7);
  for (n = 0; n <= 12; n++) {
    /* The remainder keeps the column inside m: for n = 12 it is column 0. */
    int r1 = stride(n), r2 = diag(n), r3 = col(n % 12, n), r4 = known_struct();
    double r5 = dsum(n);
    long long r6 = lsum(n);
    /* This changes buf, so it has to stay ahead of the three readers that follow. */
    int r7 = bytes(n * 3);
    int r8 = offs(n * 5);
    int r9 = temp_local(n * 7);
    int r10 = cond_body(n * 9);
    printf("%d: %d %d %d %d %g %lld %d %d %d %d\n", n, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10);
    /* These updates come after the first printf and carry over into the next round's results. */
    stride_w(n);
    shift(n * 4);
    r1 = stride(n + 3);
    r2 = known_2d();
    /* For n above 0, buf[n * 3] lies in the range shift has just rewritten. */
    printf("  %d %d %d\n", r1, r2, buf[n * 3]);
  }
  return 0;
}
