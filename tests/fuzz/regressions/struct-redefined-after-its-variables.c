/* Defines struct point three times in one scope, after q already has the first definition as its
   type. */
void g(void) {
  struct fwd x;
  struct point { int x; };
  struct point q;
  struct point { int x; } points[] = { 1 };
  struct point { int x; };
}
