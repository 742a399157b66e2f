// Address and stack helpers.  Until they are built they do nothing and
// answer 0, null or their argument.

#include "expand/explow.h"

#include "rtl/rtl.h"

rtx stack_check_routine;

int32_t truncate_to_mode_width(int32_t value, machine_mode mode) { return mode_width_truncate(value, mode); }
rtx rtx_add_constant(rtx x, int32_t) { return x; }
rtx split_constant_term(rtx x, rtx *) { return x; }
rtx find_next_ref(rtx, rtx) { return nullptr; }
rtx expr_size_rtx(tree) { return nullptr; }
rtx make_valid_memory_address(machine_mode, rtx address) { return address; }
rtx make_valid_memory_address_noforce(machine_mode, rtx address) { return address; }
rtx validate_mem_address(rtx mem) { return mem; }
void mark_mem_readonly_if_constant(rtx, tree) {}
rtx stabilize_mem_address(rtx x) { return x; }
rtx copy_regs_to_pseudos(rtx address) { return address; }
rtx copy_into_new_reg(rtx) { return nullptr; }
rtx copy_address_to_reg(rtx) { return nullptr; }
rtx copy_to_mode_reg(machine_mode, rtx) { return nullptr; }
rtx put_value_in_reg(machine_mode, rtx value) { return value; }
rtx load_mem_into_reg(rtx value) { return value; }
rtx copy_to_preferred_reg(rtx value, rtx, machine_mode) { return value; }
machine_mode promoted_mode_for_type(tree, machine_mode mode, int *, int) { return mode; }
void adjust_stack_pointer(rtx) {}
void extend_stack_pointer(rtx) {}
rtx align_stack_size(rtx size) { return size; }
void emit_stack_save(int, rtx *, rtx) {}
void restore_stack_level(int, rtx, rtx) {}
rtx allocate_dynamic_stack_space(rtx, rtx, int) { return nullptr; }
void set_stack_check_routine(rtx routine) { stack_check_routine = routine; }
void emit_stack_probe_at(rtx) {}
void probe_stack_range(int32_t, rtx) {}
rtx hard_function_value(tree) { return nullptr; }
rtx hard_libcall_value_reg(machine_mode) { return nullptr; }
int tree_code_for_rtx_code(int) { return 147; }
