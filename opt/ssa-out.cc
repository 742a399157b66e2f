// Conversion out of SSA form.  Until it is built nothing changes.

#include "opt/ssa.h"

void convert_from_ssa() {}
