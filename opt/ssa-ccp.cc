// SSA constant propagation.  Until it is built nothing changes.

#include "opt/ssa-ccp.h"

void ssa_const_propagation() {}
