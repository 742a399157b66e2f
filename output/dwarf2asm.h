// Data directives of the DWARF 2 writer.
#ifndef QUELM_OUTPUT_DWARF2ASM_H
#define QUELM_OUTPUT_DWARF2ASM_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void dw2_output_indirect_constants();

#endif
