// Arithmetic expansion.  Until it is built these services do nothing.

#include "expand/expmed.h"

void init_arith_costs() {}
machine_mode mode_for_extraction(int, int) { return machine_mode(0); }
