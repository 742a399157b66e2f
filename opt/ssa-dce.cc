// SSA dead-code elimination.  Until it is built nothing changes.

#include "opt/ssa-dce.h"

void ssa_eliminate_dead_code() {}
