// DWARF 2 data directives.  Until they are built there is nothing to write.

#include "output/dwarf2asm.h"

void dw2_output_indirect_constants() {}
