// The traced parse takes every step of the automaton; the untraced one
// passes over the states that only reduce by a one-symbol rule without an
// action.  Both read the same program into the same trees: the assembler
// text, and the messages of a recovery, are the same.
// RUN: rm -rf %t && split-file %s %t && cd %t
// RUN: %compiler -quiet -O0 -dy good.c -o traced.s 2>/dev/null
// RUN: %compiler -quiet -O0 good.c -o plain.s
// RUN: cmp traced.s plain.s
// RUN: not %compiler -quiet -fsyntax-only -dy bad.c 2>&1 | grep 'bad.c:' > traced.err
// RUN: not %compiler -quiet -fsyntax-only bad.c 2> plain.err
// RUN: cmp traced.err plain.err
// RUN: grep -c 'error' plain.err | grep -qv '^0$'

//--- good.c
typedef struct node { int key; struct node *next; unsigned char bits : 3; } node;
enum colour { RED, GREEN = 4, BLUE };
static const char *names[] = {"red", "green", [2] = "blue"};
extern int printf(const char *, ...);

static int sum(node *list, int (*weight)(int)) {
  int total = 0;
  node *n;
  for (n = list; n; n = n->next)
    total += weight ? weight(n->key) : n->key;
  return total;
}

static int square(int x) { return x * x; }

int main(void) {
  node c = {3, 0, 1}, b = {2, &c, 2}, a = {1, &b, 3};
  int i = 0, j, k[4] = {1, 2, 3, 4};
  long long wide = (long long) sizeof(node) << 3;
  double d = 1.5e2;
  j = a.bits | b.bits ^ c.bits & 1;
  do {
    switch (k[i] % 3) {
      case 0: j += -i; break;
      case 1: j -= ~i; /* fall through */
      default: j *= i ? 2 : 3;
    }
  } while (++i < 4 && !(j > 100) || i == 2);
  if (j < 0) goto out;
  else if (j >= 10 && j <= 20) j = (int) d / 3;
  k[j & 3] = (j, i--, k[1]++);
out:
  printf("%d %d %lld %s %d\n", sum(&a, square), sum(&a, 0), wide, names[BLUE - 4], j);
  return RED + GREEN * (BLUE != 5);
}

//--- bad.c
int f(int a) {
  int b = a +;
  return b * (a;
}
struct s { int x int y; };
int g(void) { return f(1) }
int h = ;
