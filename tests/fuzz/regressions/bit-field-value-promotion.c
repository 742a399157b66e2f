/* Compares a 20-bit unsigned bit-field with an int; every field value fits int, so the promoted
   comparison is signed. */
struct s { unsigned f : 20; } v; int x;
int f(int m) { return (x = 4, v.f) < m; }
int g(int m) { return (v.f += 1) < m; }
