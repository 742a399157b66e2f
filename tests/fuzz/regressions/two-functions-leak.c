/* Defines two functions in a row, so the work done per function happens twice in one compilation. */
int f(void) { return 0; } int g(void) { return 1; }
