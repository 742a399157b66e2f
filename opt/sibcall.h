// Sibling and tail-recursive call optimisation.
#ifndef QUELM_OPT_SIBCALL_H
#define QUELM_OPT_SIBCALL_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void optimize_sibling_calls(rtx insns);

#endif
