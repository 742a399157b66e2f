/* The range 5 ... 3 runs downwards and so holds no value: f(4) returns 0, f(1) returns 1. */
int f(int x) { switch (x) { case 5 ... 3: return 7; case 1: return 1; } return 0; }
