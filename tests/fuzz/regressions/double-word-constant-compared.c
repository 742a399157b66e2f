/* Compares 64-bit constants that reach the comparison through an assignment or a const array
   element. */
int f(long long *p) { return !(*p = 5LL); }
int g(long long p) { return (p = 5) != 0; }
long long b = 5; int h(void) { return (b = 0) || 0; }
int k(void) { const long long a[] = {1}; return 0 <= a[0]; }
