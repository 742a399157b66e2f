/* An asm statement with two outputs in a loop that -funroll-loops unrolls:
   each copy keeps its outputs sharing one vector of inputs, or the copy is
   not an asm the recogniser knows.  */
int printf(const char *, ...);

int main(void) {
  int i, s = 0, t = 0;
  for (i = 0; i < 8; i++) {
    int q, r;
    __asm__("cltd\n\tidivl %3" : "=a"(q), "=&d"(r) : "a"(i * 7 + 3), "r"(3));
    s += q;
    t += r;
  }
  printf("%d %d\n", s, t);
  return 0;
}
