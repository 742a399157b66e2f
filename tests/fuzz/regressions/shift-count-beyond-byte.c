/* Shifts by 1000, a count above both operand widths and above 255, the largest value of an
   unsigned byte. */
int f(int x) { return x >> 1000; }
long long g(long long x) { return x << 1000; }
