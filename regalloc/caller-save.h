// Saving call-clobbered registers around calls.
#ifndef QUELM_REGALLOC_CALLER_SAVE_H
#define QUELM_REGALLOC_CALLER_SAVE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

// Whether the saves around calls exist (regalloc/caller-save.cc): not yet.
// Until they do the driver turns -fcaller-saves off.
constexpr bool caller_saves_built = false;

void init_caller_save();
void clear_save_slots();
void allocate_save_slots();
void save_call_clobbered_regs();

#endif
