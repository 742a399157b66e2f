// Expansion of multiply, divide, shift and bit-field operations.
#ifndef QUELM_EXPAND_EXPMED_H
#define QUELM_EXPAND_EXPMED_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

void init_arith_costs();
// The mode the target's bit-field insns want for the operand, or the
// number of modes when none.
machine_mode mode_for_extraction(int pattern, int operand);

#endif
