// Saving call-clobbered registers around calls.
#ifndef QUELM_REGALLOC_CALLER_SAVE_H
#define QUELM_REGALLOC_CALLER_SAVE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void init_caller_save();
void clear_save_slots();
void allocate_save_slots();
void save_call_clobbered_regs();

#endif
