// The instruction combiner.
#ifndef QUELM_OPT_COMBINE_H
#define QUELM_OPT_COMBINE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

// Returns whether jump labels must be rebuilt.
int combine_pass(rtx insns, int register_count);
void print_combine_totals(FILE *stream);
// The low part of x in a narrower mode, or null.
rtx try_gen_lowpart(machine_mode mode, rtx x);

#endif
