/* Values live across calls, used often enough after them to be worth a
   call-clobbered register that is saved around the calls: 387 values of
   each width, integers of each width, values across calls in a row, across
   a call whose value is used at once, before a branch and in a loop. */
int printf(const char *, ...);

volatile int sink;
int counter;
void touch(int k) { sink = k; counter += k; }
double dbl(double x) { touch(1); return x * 2; }
int twice(int x) { touch(2); return x + x; }

double poly(double a, double b) {
  double x = a * b;
  touch(1);
  touch(2);
  return x * (x + (x * (x + (x * (x + (x * (x + x)))))));
}

float polyf(float a, float b) {
  float x = a - b;
  touch(3);
  return x * (x + (x * (x + (x * (x + (x * (x + x)))))));
}

long double polyl(long double a) {
  long double x = a / 4;
  touch(4);
  touch(5);
  return x * (x + (x * (x + (x * (x + (x * (x + x)))))));
}

/* Two 387 values live together across the calls, and the call's own
   value used at once. */
double pair(double a, double b) {
  double x = a + 1, y = b - 1;
  double z = dbl(x + y);
  return z + x * (y + x * (y + x * (y + x * (y + x * (y + x))))) - y * (x + y * (x + y * (x + y)));
}

/* A value live across a call and then a branch on it. */
double branch(double a, int k) {
  double x = a * 3;
  touch(k);
  if (k > 2) x = x * (x + (x * (x + (x * (x + x)))));
  else x = x - (x * (x - (x * (x - (x * (x - x))))));
  touch(k + 1);
  return x + 1;
}

/* Integers of each width, a pointer and a long long. */
int ints(int a, short s, unsigned char c, long long l, int *p) {
  int x = a * 7;
  short h = (short)(s * 3);
  unsigned char b = (unsigned char)(c + 5);
  long long w = l * 11;
  touch(x);
  touch(h);
  int r = x ^ (x + (x * (x - (x ^ (x + (x * (x - x)))))));
  r += h * (h + (h * (h - (h ^ (h + (h * (h - h)))))));
  r += b * (b + (b * (b - (b ^ (b + (b * (b - b)))))));
  r += (int)(w ^ (w + (w * (w - (w ^ (w + w))))));
  r += *p + p[1] + p[2] + p[0] * p[1];
  return r;
}

/* A value across the calls of a loop. */
double loop(double a, int n) {
  double x = a + 0.5, s = 0;
  int i;
  for (i = 0; i < n; i++) {
    s += dbl(x) + twice(i);
    s = s * x + x;
  }
  return s + x * x;
}

int main(void) {
  int v[3] = {4, 5, 6};
  printf("%.6f\n", poly(0.5, 1.25));
  printf("%.6f\n", (double)polyf(2.5f, 0.75f));
  printf("%.6f\n", (double)polyl(3.0L));
  printf("%.6f\n", pair(1.5, 2.25));
  printf("%.6f %.6f\n", branch(0.25, 3), branch(0.25, 1));
  printf("%d\n", ints(3, 7, 250, 123456789012LL, v));
  printf("%.6f\n", loop(0.75, 5));
  printf("%d %d\n", counter, sink);
  return 0;
}
