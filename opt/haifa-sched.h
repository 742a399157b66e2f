// The list scheduler and its parameters.
#ifndef QUELM_OPT_HAIFA_SCHED_H
#define QUELM_OPT_HAIFA_SCHED_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

// -fsched-verbose=N: fix_sched_param ("verbose", "N").
void fix_sched_param(const char *param, const char *value);
// The verbosity that -fsched-verbose asked for.
extern int sched_verbosity_param;

#endif
