// Caller saves.  Until they are built there are no tables to make.

#include "regalloc/caller-save.h"

void init_caller_save() {}
