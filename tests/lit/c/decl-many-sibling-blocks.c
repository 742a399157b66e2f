// A function of 64000 sibling blocks with declarations takes time in
// proportion to its size (it took seconds when each block was appended by
// walking the list of the blocks before it).
// RUN: timeout 60 %compiler -quiet -fsyntax-only -Wall %s 2>&1 | count 0
#define B1 { int i = 0; (void) i; }
#define B10 B1 B1 B1 B1 B1 B1 B1 B1 B1 B1
#define B100 B10 B10 B10 B10 B10 B10 B10 B10 B10 B10
#define B1000 B100 B100 B100 B100 B100 B100 B100 B100 B100 B100
#define B16000 B1000 B1000 B1000 B1000 B1000 B1000 B1000 B1000 B1000 B1000 B1000 B1000 B1000 B1000 B1000 B1000
int f(void) { B16000 B16000 B16000 B16000 return 0; }
