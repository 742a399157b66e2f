/* Adds a 64-bit load to a shift whose value and count are both the constant -1. */
long long f(long long *a) { return a[0] + ((a[1] = -1) << (a[2] = -1)); }
long long g(long long *a) { int n = -1; long long v = -1; return a[0] + (v << n); }
