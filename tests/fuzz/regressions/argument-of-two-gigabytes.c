/* Passes by value a global struct of 2147483646 bytes, one less than INT_MAX. */
struct S { char a[2147483646]; };
struct S g;
void h(struct S);
void k(void) { h(g); }
