/* Declares r twice in one block, first int and then char, with a use in between. */
int f(int a) { int r = a; r *= 2; char r; return r; }
