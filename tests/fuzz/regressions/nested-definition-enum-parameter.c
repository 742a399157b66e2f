/* Names enum e for the first time in the parameter list of a function declarator inside another
   function's body. */
void g(void) { int f(enum e) x; y; 0; }
