void f(void) { int e(struct b) ); ); { } }
