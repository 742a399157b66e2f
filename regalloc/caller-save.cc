// Caller saves.  Not built yet: there are no tables to make and nothing
// is saved.

#include "regalloc/caller-save.h"

void init_caller_save() {}
void clear_save_slots() {}
void allocate_save_slots() {}
void save_call_clobbered_regs() {}
