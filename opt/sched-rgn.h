// The region scheduler.
#ifndef QUELM_OPT_SCHED_RGN_H
#define QUELM_OPT_SCHED_RGN_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void schedule_insns(FILE *dump);

#endif
