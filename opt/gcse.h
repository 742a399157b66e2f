// Global CSE with partial redundancy elimination and constant/copy propagation.
#ifndef QUELM_OPT_GCSE_H
#define QUELM_OPT_GCSE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

// Returns whether jumps changed.
int gcse_driver(rtx insns, FILE *dump);
void remove_null_pointer_checks(rtx insns);

#endif
