// Reload: operand matching and strict address tests.
#ifndef QUELM_REGALLOC_RELOAD_H
#define QUELM_REGALLOC_RELOAD_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

int operands_match_p(rtx x, rtx y);
int earlyclobber_safe_p(rtx operand, rtx clobbered);
int strict_valid_address_for_mode(int mode, rtx address);

#endif
