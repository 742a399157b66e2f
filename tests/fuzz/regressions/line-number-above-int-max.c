/*
 * Sets line numbers past INT_MAX: 2147483648 is one above it, and 4294967295 is the largest 32-bit
 * unsigned value.
 */
#line 2147483648
int f(int x) { return x + 1; }
# 4294967295 "m.c"
int g(int x) { if (x) { int y = x; return y; } return __LINE__; }
