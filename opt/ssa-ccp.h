// Conditional constant propagation on SSA form.
#ifndef QUELM_OPT_SSA_CCP_H
#define QUELM_OPT_SSA_CCP_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void ssa_const_propagation();

#endif
