/* Adds the value of an assignment of zero to a local, so f returns 3 whatever p was. */
int f(int p) { int r = 3; r += (p = 0); return r; }
