// Aggressive dead-code elimination on SSA form.
#ifndef QUELM_OPT_SSA_DCE_H
#define QUELM_OPT_SSA_DCE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void ssa_eliminate_dead_code();

#endif
