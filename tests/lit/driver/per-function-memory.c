// What the passes allocate for one function is freed with it: compiling
// several functions leaks nothing (the command-line tests detect leaks).
// RUN: %compiler -quiet -O0 %s -o %t.O0.s
// RUN: %compiler -quiet -O2 %s -o %t.O2.s
int f(void) { return 0; }
int g(void) { return 1; }
int h(void) { return 2; }
