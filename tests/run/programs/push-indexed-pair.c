/* A double word pushed as an argument from a stack array indexed by a
   register: each word is pushed from an address of its own.  With
   -O2 -finline-functions -fomit-frame-pointer the two words were read
   through one shared address, and copy propagation, rewriting the index
   of the first read, rewrote the second's too, after the first read had
   overwritten that register.  */
int printf(const char *, ...);

struct bits { signed c : 1; } d;
struct e { long long f; };
long long b;
int g = 3, h;
char i = 9;
unsigned char which;

static long long j(long k) { return (k ^ b) & b; }
int l(long long, struct e, long long, int);
int q(int);
void r(int, struct e);
void s(int);

__attribute__((noinline)) void m(void) {
  unsigned char n = which;
  struct e o[7];
  int p = 0, x;
  for (x = 0; x < 7; x++) o[x].f = 0x100000001LL * (x + 1);
  h = l(q(j(3) < d.c != p), o[n], g, 11);
  r(h, o[n]);
  s(i);
}

__attribute__((noinline)) int l(long long a, struct e v, long long c, int k) {
  return (int) (a + v.f + c + k + (v.f >> 32));
}
__attribute__((noinline)) int q(int v) { return v + 1; }
__attribute__((noinline)) void r(int v, struct e w) { printf("%d %lld\n", v, w.f); }
__attribute__((noinline)) void s(int v) { printf("%d\n", v); }

int main(void) {
  for (which = 0; which < 7; which++) m();
  return 0;
}
