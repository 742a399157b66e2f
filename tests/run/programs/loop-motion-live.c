/* Registers set in a loop and live after it, or before it: the value
   after a loop that runs no times, after a break in the first iteration,
   after a conditional set, and sets of one register in a row.  */
#include <stdio.h>

int values[10] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};

int kept_when_empty(int n, int a, int b) {
  int i, t = 5;
  for (i = 0; i < n; i++)
    t = a + b;
  return t;
}

int kept_after_break(int n, int a, int b, int *p) {
  int i, x = 7;
  for (i = 0; i < n; i++) {
    if (p[i] == 3)
      break;
    x = a * b;
  }
  return x + i;
}

int last_conditional(int n, int a, int b, int *p) {
  int i, t = 0, s = 0;
  for (i = 0; i < n; i++) {
    if (p[i] > 4)
      t = a - b;
    s += t;
  }
  return s * 100 + t;
}

int used_before_set(int n, int a, int b) {
  int i, t = 1, s = 0;
  for (i = 0; i < n; i++) {
    s += t;
    t = a + b;
  }
  return s;
}

int two_sets(int n, int a, int b, int *p) {
  int i, t = 0, s = 0;
  for (i = 0; i < n; i++) {
    t = a;
    t = t * b + 3;
    s += t * p[i];
  }
  return s + t;
}

unsigned char bytes[6] = {250, 7, 128, 0, 255, 9};

unsigned zero_extended(int n, unsigned char *q) {
  int i;
  unsigned s = 0;
  for (i = 0; i < n; i++) {
    unsigned v = q[i];
    s = s * 3 + v;
  }
  return s;
}

int nested(int n, int m, int a, int b) {
  int i, j, s = 0;
  for (i = 0; i < n; i++)
    for (j = 0; j < m; j++)
      s += (a * b) + (i * a) + j;
  return s;
}

int main(void) {
  printf("%d %d\n", kept_when_empty(0, 2, 3), kept_when_empty(3, 2, 3));
  printf("%d %d\n", kept_after_break(10, 4, 5, values), kept_after_break(10, 4, 5, values + 1));
  printf("%d\n", last_conditional(10, 9, 2, values));
  printf("%d %d\n", used_before_set(1, 2, 3), used_before_set(4, 2, 3));
  printf("%d\n", two_sets(10, 3, 4, values));
  printf("%u\n", zero_extended(6, bytes));
  printf("%d %d\n", nested(4, 5, 3, 7), nested(0, 5, 3, 7));
  return 0;
}
