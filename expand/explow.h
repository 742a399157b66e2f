// Address, register and stack helpers of expansion: constants added to
// addresses, addresses made valid, values forced into registers, modes
// promoted, the stack pointer moved, saved and restored, space allocated
// on the stack at run time and probed, and the return-value registers.
#ifndef QUELM_EXPAND_EXPLOW_H
#define QUELM_EXPAND_EXPLOW_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

// Levels of stack saves.
enum { SAVE_BLOCK = 0, SAVE_FUNCTION = 1, SAVE_NONLOCAL = 2 };

// A library routine that probes the stack instead of probe insns, or null.
extern rtx stack_check_routine;

int32_t truncate_to_mode_width(int32_t value, machine_mode mode);
rtx rtx_add_constant(rtx x, int32_t c);
rtx split_constant_term(rtx x, rtx *constant);
rtx expr_size_rtx(tree exp);
rtx make_valid_memory_address(machine_mode mode, rtx address);
rtx make_valid_memory_address_noforce(machine_mode mode, rtx address);
rtx validate_mem_address(rtx mem);
void mark_mem_readonly_if_constant(rtx mem, tree exp);
rtx copy_regs_to_pseudos(rtx address);
rtx copy_into_new_reg(rtx value);
rtx copy_address_to_reg(rtx value);
rtx copy_to_mode_reg(machine_mode mode, rtx value);
rtx put_value_in_reg(machine_mode mode, rtx value);
rtx load_mem_into_reg(rtx value);
machine_mode promoted_mode_for_type(tree type, machine_mode mode, int *unsigned_p, int for_call);
void adjust_stack_pointer(rtx amount);
void extend_stack_pointer(rtx amount);
rtx align_stack_size(rtx size);
void emit_stack_save(int level, rtx *save_area, rtx after);
void restore_stack_level(int level, rtx save_area, rtx after);
rtx allocate_dynamic_stack_space(rtx size, rtx target, int known_align);
void set_stack_check_routine(rtx routine);
void emit_stack_probe_at(rtx address);
void probe_stack_range(int32_t first, rtx size);
rtx hard_function_value(tree type);
rtx hard_libcall_value_reg(machine_mode mode);
// The tree code of an arithmetic RTL code, or 147 (none).
int tree_code_for_rtx_code(int code);

#endif
