// Arc profiling.  Until it is built nothing is instrumented.

#include "output/profile.h"

void init_branch_profiling(const char *) {}
void end_branch_profiling() {}
void branch_prob() {}
void create_profiler_constructor() {}
