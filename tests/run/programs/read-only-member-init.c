/* Automatic objects with read-only members, initialised in part: the
   whole object is cleared first and the given members' values stored
   after it, an order that stores must keep although only the members
   are read-only; a value known from the clearing is out of date once a
   member is stored.  */
#include <stdio.h>

union ro_union { const short f0; const long long f1; };
struct ro_pair { const short a; const int b; };

__attribute__((noinline)) int first(const union ro_union *u) { return u->f0; }
__attribute__((noinline)) int pair(const struct ro_pair *p) { return p->a * 10 + p->b; }

__attribute__((noinline)) int unions(int k) {
  union ro_union u = {-1}, v = {k};
  return first(&u) * 1000 + first(&v);
}

__attribute__((noinline)) int pairs(int k) {
  struct ro_pair p = {k}, q = {-3};
  return pair(&p) * 1000 + pair(&q);
}

__attribute__((noinline)) void see(const void *p) { (void)p; }

/* The low half of f1 is f0 on this little-endian target.  */
__attribute__((noinline)) int low_half(int k) {
  union ro_union u = {k};
  int r = (int)(u.f1 & 0xffff) * 3;
  see(&u);
  return r;
}

int main(void) {
  printf("%d %d %d\n", unions(7), pairs(4), low_half(5));
  return 0;
}
