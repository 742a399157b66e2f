// Arithmetic expansion.  Until it is built these services do nothing.

#include "expand/expmed.h"

void init_arith_costs() {}
int mode_for_extraction(int, int) { return 0; }
