// Arc profiling.
#ifndef QUELM_OUTPUT_PROFILE_H
#define QUELM_OUTPUT_PROFILE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void init_branch_profiling(const char *dump_base);
void end_branch_profiling();
void branch_prob();
void create_profiler_constructor();

#endif
