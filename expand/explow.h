// Address and stack helpers of expansion: adding constants to addresses,
// moving values into registers, valid memory addresses, stack levels.
#ifndef QUELM_EXPAND_EXPLOW_H
#define QUELM_EXPAND_EXPLOW_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

rtx rtx_add_constant(rtx x, int32_t c);
int32_t truncate_to_mode_width(int32_t value, machine_mode mode);
rtx copy_into_new_reg(rtx value);
rtx put_value_in_reg(machine_mode mode, rtx value);
rtx make_valid_memory_address(machine_mode mode, rtx address);
rtx validate_mem_address(rtx mem);
void emit_stack_save(int kind, rtx *slot, rtx after);

#endif
