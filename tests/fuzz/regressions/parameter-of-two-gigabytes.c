/* The struct alone takes INT_MAX bytes, so x lies beyond a signed 32-bit offset from the first
   argument's start. */
struct S { char a[2147483647]; };
void f(struct S s, int x) { }
