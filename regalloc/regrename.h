// Register renaming and hard-register copy propagation.
#ifndef QUELM_REGALLOC_REGRENAME_H
#define QUELM_REGALLOC_REGRENAME_H

#include <cstdint>
#include <cstdio>
#include <vector>
#include "core/coretypes.h"
#include "regalloc/regclass.h"

struct cfg_block;

void rename_registers_pass();
// When set, renaming calls it for each chain it considers, before the
// chain's choice, with the chain's block, the insns of its entries in
// order and the registers it found live while the chain's value is.
extern void (*rename_overlap_observer)(cfg_block *block, const std::vector<rtx> &entry_insns,
                                       hard_reg_set overlapping);
void hard_reg_copy_propagation();

#endif
