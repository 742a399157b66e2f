// Reload: operand matching and strict address tests.
#ifndef QUELM_REGALLOC_RELOAD_H
#define QUELM_REGALLOC_RELOAD_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

int operands_match_p(rtx x, rtx y);
int earlyclobber_safe_p(rtx operand, rtx clobbered);
int strict_valid_address_for_mode(machine_mode mode, rtx address);

#endif
