// Register renaming and hard-register copy propagation.
#ifndef QUELM_REGALLOC_REGRENAME_H
#define QUELM_REGALLOC_REGRENAME_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void rename_registers_pass();
void hard_reg_copy_propagation();

#endif
