// If-conversion: short conditional branches of the flow graph become
// straight-line code (store-flag sequences, conditional moves, minimum,
// maximum and absolute values, conditional traps, or insns hoisted above
// the test).
#ifndef QUELM_OPT_IFCVT_H
#define QUELM_OPT_IFCVT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct cfg_block;

// life_available: register life information exists and is brought up to
// date for the changed blocks before the pass returns; only then are
// blocks hoisted above their test (IF-CASE-1 and IF-CASE-2).
void if_conversion_pass(int life_available);

// Merges the arms and the join block (each may be null) into the test
// block after a successful conversion.
void merge_if_block(cfg_block *test, cfg_block *then_block, cfg_block *else_block, cfg_block *join);

#endif
