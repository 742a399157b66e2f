/* Loops of unknown count with steps of powers of two up and down and
   every kind of exit comparison, run for many start and end values:
   with -funroll-loops they are preconditioned, copies before the loop
   taking the count to a multiple of the factor.  */
#include <stdio.h>

int a[256];
unsigned h;

/* The multiplication makes h depend on order as well as values, so a skipped, repeated or swapped
   iteration shows up. Unsigned arithmetic lets it wrap harmlessly. */
#define MIX(x) (h = h * 33u + (unsigned)(x))

/* The mask maps negative counters into the array: -3 & 255 is 253. */
void lt1(int s, int e) { int i; for (i = s; i < e; i++) MIX(a[i & 255] + i); }
void le2(int s, int e) { int i; for (i = s; i <= e; i += 2) MIX(a[i & 255] ^ i); }
void lt4(int s, int e) { int i; for (i = s; i < e; i += 4) MIX(i * 3); }
void lt8(int s, int e) { int i; for (i = s; i < e; i += 8) MIX(a[i & 255]); }
void gt1(int s, int e) { int i; for (i = s; i > e; i--) MIX(a[i & 255] - i); }
void ge2(int s, int e) { int i; for (i = s; i >= e; i -= 2) MIX(i); }
void gt4(int s, int e) { int i; for (i = s; i > e; i -= 4) MIX(a[i & 255] + 1); }
/* Ends on equality alone, so s must not exceed e; the caller checks this. */
void ne1(int s, int e) { int i; for (i = s; i != e; i++) MIX(i ^ 5); }
void ne_down(int s, int e) { int i; for (i = s; i != e; i--) MIX(i + 7); }
void ultu(unsigned s, unsigned e) { unsigned i; for (i = s; i < e; i++) MIX(i * 7u); }
void uleu2(unsigned s, unsigned e) { unsigned i; for (i = s; i <= e; i += 2) MIX(i); }
void ugtu(unsigned s, unsigned e) { unsigned i; for (i = s; i > e; i--) MIX(i + a[i & 255]); }
void ptrs(int *p, int *e) { for (; p < e; p++) MIX(*p); }
/* An odd distance would make p step over e. */
void ptrs2(int *p, int *e) { while (p != e) { MIX(*p * 2); p += 2; } }
/* Returns the counter after the loop: from -3 to 4 it visits -3, -1, 1, 3 and returns 5. With no
   iterations it returns s. */
int last_i(int s, int e) { int i; for (i = s; i < e; i += 2) MIX(i); return i; }
int sum_giv(int s, int e) { int i, t = 0; for (i = s; i < e; i++) t += a[i & 255] * 5 + i * 9; return t; }
void two_bivs(int n) { int i, j = 100; for (i = 0; i < n; i++, j -= 3) MIX(a[i & 255] + j); MIX(j); }
void early(int s, int e, int stop) { int i; for (i = s; i < e; i++) { if (a[i & 255] == stop) break; MIX(i); } MIX(i); }

int main(void) {
  int i, s, e;
  for (i = 0; i < 256; i++) a[i] = (i * 73 + 19) % 97 - 40;
  for (s = -3; s <= 6; s++)
    for (e = -4; e <= 22; e++) {
      /* Restarting the hash for each pair ties a wrong line to one s and e. */
      h = 5381;
      lt1(s, e); le2(s, e); lt4(s, e); lt8(s, e);
      /* The downward loops take the ends swapped, starting at e. */
      gt1(e, s); ge2(e, s); gt4(e, s);
      if (e >= s) ne1(s, e);
      if (e >= s) ne_down(e, s);
      /* The offsets make both ends nonnegative before the cast; s + 3 starts at 0 and so does e +
         4. */
      ultu((unsigned)(s + 3), (unsigned)(e + 4));
      uleu2((unsigned)(s + 3), (unsigned)(e + 4));
      ugtu((unsigned)(e + 4), (unsigned)(s + 3));
      if (e >= s && s >= 0) ptrs(a + s, a + e);
      if (e >= s && s >= 0 && (e - s) % 2 == 0) ptrs2(a + s, a + e);
      MIX(last_i(s, e));
      MIX(sum_giv(s, e));
      /* A negative count runs no iteration, yet j is still mixed in as 100. */
      two_bivs(e - s);
      /* a[7] is 5 and no earlier index visited holds it, so the break is taken at i = 7 whenever e
         is above 7. */
      early(s, e, a[7]);
      printf("%d %d %u\n", s, e, h);
    }
  return 0;
}
