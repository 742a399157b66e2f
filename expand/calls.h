// Expansion of function calls.
#ifndef QUELM_EXPAND_CALLS_H
#define QUELM_EXPAND_CALLS_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

rtx expand_call(tree exp, rtx target, int ignore);
int decl_returns_twice_p(tree fndecl);

#endif
