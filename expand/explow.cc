// Address and stack helpers.  Until they are built they do nothing and
// answer 0, null or their argument.

#include "expand/explow.h"

rtx rtx_add_constant(rtx x, int32_t) { return x; }
int32_t truncate_to_mode_width(int32_t value, machine_mode) { return value; }
rtx copy_into_new_reg(rtx) { return nullptr; }
rtx put_value_in_reg(machine_mode, rtx value) { return value; }
rtx make_valid_memory_address(machine_mode, rtx address) { return address; }
rtx validate_mem_address(rtx mem) { return mem; }
void emit_stack_save(int, rtx *, rtx) {}
