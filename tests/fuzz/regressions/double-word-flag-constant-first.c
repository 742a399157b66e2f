/* Compares an int-sized logical result, as first operand, with a 64-bit variable; in f that result
   is 1. */
int s; long long l; unsigned short h;
int f(void) { return (!(s = 0)) >= l; }
void g(void *p) { h = (!(s = (p != 0))) >= l; }
