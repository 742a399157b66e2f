// Reload with register elimination, and the post-reload clean-up.
#ifndef QUELM_REGALLOC_RELOAD1_H
#define QUELM_REGALLOC_RELOAD1_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void init_reload_once();
// Returns non-zero when reload failed.
int reload(rtx insns, int global);
void post_reload_cleanup(rtx insns);
extern int reload_in_progress;
extern int frame_pointer_needed_flag;
extern int frame_pointer_in_use;
// One flag per hard register: the register is used somewhere.
extern char regs_ever_live_flags[53];

#endif
