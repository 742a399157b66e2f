// Every way out of an array of variable size frees its space: a goto back
// to a label before its declaration in the same block (keeping an array
// declared before the label) or in a block that ended before it, a goto
// out of nested blocks, break and continue out of a loop's body, break out
// of a switch and a return.  Each case runs many passes of 4000 bytes, far
// more than the stack holds.
// RUN: rm -rf %t && mkdir %t && cd %t && cp %s t.c
// RUN: %compiler -quiet -std=zeb99 -O0 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -std=zeb99 -O2 t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -std=zeb99 -O1 -fomit-frame-pointer t.c && %run t.s | FileCheck %s --match-full-lines
// RUN: %compiler -quiet -std=zeb99 -Os -fomit-frame-pointer t.c && %run t.s | FileCheck %s --match-full-lines
// CHECK:      back 0 0 live 0 nested 0 out 0
// CHECK-NEXT: break 0 continue 0 switch 0 return 0

int printf(const char *, ...);
#define PASSES 20000
static volatile int sink;

static int back_same_block(void) {
  int n = 0;
again:;
  char x[n % 7 + 4000];
  x[0] = 1;
  n++;
  if (n < PASSES) goto again;
  return x[0] - 1;
}

// The label stands in a block that ended before the declaration.
static int back_into_ended_block(void) {
  int n = 0;
  {
  again:;
  }
  char x[n % 7 + 4000];
  x[0] = 1;
  if (++n < PASSES) goto again;
  return x[0] - 1;
}

// a is live at the label; only x and y are freed by the jump.
static int back_keeps_earlier(int m) {
  int n = 0;
  char a[m];
  a[0] = 42;
again:;
  char x[n % 7 + 4000];
  x[0] = a[0];
  char y[n % 5 + 4000];
  y[0] = x[0];
  if (++n < PASSES) goto again;
  return a[0] == 42 && y[0] == 42 ? 0 : 1;
}

static int back_from_nested(void) {
  int n = 0;
again:;
  char x[n % 7 + 4000];
  x[0] = 1;
  {
    char y[n % 5 + 4000];
    y[0] = 2;
    if (++n < PASSES) {
      char z[n % 3 + 10];
      z[0] = y[0];
      sink = z[0];
      goto again;
    }
  }
  return x[0] - 1;
}

static int out_of_nested(int k) {
  int n = 0;
top:
  {
    char x[k + 4000];
    x[0] = 1;
    {
      char y[k + 4000];
      y[0] = x[0];
      if (++n < PASSES) goto top;
      if (y[0] == 1) goto out;
    }
  }
  return 1;
out:
  return 0;
}

static int break_out(int k) {
  int n = 0, s = 0;
  while (n < PASSES) {
    for (;;) {
      char x[n % 7 + k];
      x[0] = 1;
      s += x[0];
      n++;
      break;
    }
  }
  return s == PASSES ? 0 : 1;
}

static int continue_out(int k) {
  int n = 0, s = 0;
  for (n = 0; n < PASSES; n++) {
    char x[n % 7 + k];
    x[0] = 1;
    s += x[0];
    if (n & 1) continue;
    {
      char y[n % 3 + k];
      y[0] = 1;
      s += y[0];
      continue;
    }
  }
  do {
    char x[n % 7 + k];
    x[0] = 0;
    sink = x[0];
    if (--n & 1) continue;
  } while (n > 0);
  return s == PASSES + PASSES / 2 ? 0 : 1;
}

static int switch_out(int k) {
  int n, s = 0;
  for (n = 0; n < PASSES; n++)
    switch (n & 1) {
      case 0: {
        char x[k + n % 7];
        x[0] = 1;
        s += x[0];
        break;
      }
      default: {
        char y[k + n % 5];
        y[0] = 2;
        s += y[0];
        if (s > 0) break;
        s = -1;
      }
    }
  return s == 3 * (PASSES / 2) ? 0 : 1;
}

static int return_several(int k) {
  char a[k];
  a[0] = 3;
  {
    char b[k + 10];
    b[0] = 4;
    {
      char c[k + 20];
      c[0] = 5;
      return a[0] + b[0] + c[0];
    }
  }
}

int main(void) {
  int i, r = 0;
  printf("back %d %d live %d nested %d out %d\n", back_same_block(), back_into_ended_block(), back_keeps_earlier(100),
         back_from_nested(), out_of_nested(3));
  for (i = 0; i < PASSES; i++)
    if (return_several(i % 100 + 4000) != 12) r = 1;
  printf("break %d continue %d switch %d return %d\n", break_out(4000), continue_out(4000), switch_out(4000), r);
  return 0;
}
