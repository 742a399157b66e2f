// i386 calling conventions: attributes, popped bytes, the argument scan,
// return values and va_list.
//
// Not built yet: every argument goes on the stack, nothing is popped by
// the callee, values return in ax, and the attributes are taken unchecked.

#include "target-i386/i386-args.h"
#include "target-i386/winnt.h"

#include "rtl/rtl.h"
#include "tree/tree.h"

const attribute_spec ix86_attribute_table[] = {
    {"stdcall", 0, 0, 0, 1, 1, ix86_check_convention_attribute},
    {"fastcall", 0, 0, 0, 1, 1, ix86_check_convention_attribute},
    {"cdecl", 0, 0, 0, 1, 1, ix86_check_convention_attribute},
    {"regparm", 1, 1, 0, 1, 1, ix86_check_regparm_attribute},
    {"dllimport", 0, 0, 0, 0, 0, i386_pe_handle_dll_attribute},
    {"dllexport", 0, 0, 0, 0, 0, i386_pe_handle_dll_attribute},
    {"shared", 0, 0, 1, 0, 0, i386_pe_handle_shared_attribute},
    {nullptr, 0, 0, 0, 0, 0, nullptr},
};

tree ix86_check_convention_attribute(tree *, tree, tree, int, bool *) { return nullptr; }
tree ix86_check_regparm_attribute(tree *, tree, tree, int, bool *) { return nullptr; }
int ix86_compare_type_attributes(tree, tree) { return 1; }
int ix86_bytes_popped_on_return(tree, tree, int) { return 0; }
int ix86_function_arg_regno_p(int) { return 0; }
void init_cumulative_args(cumulative_args *scan, tree, rtx) { *scan = cumulative_args{}; }
void function_arg_advance(cumulative_args *, machine_mode, tree, int) {}
rtx function_arg(cumulative_args *, machine_mode mode, tree, int) {
  return mode == VOID ? const_int_m1 : nullptr;
}
int ix86_function_arg_boundary(machine_mode, tree) { return 32; }
int ix86_function_value_regno_p(int regno) { return regno == 0; }
rtx ix86_function_value(tree type) { return gen_rtx_REG(type_mode(type), 0); }
rtx ix86_libcall_value(machine_mode mode) { return gen_rtx_REG(mode, 0); }
int ix86_return_in_memory(tree type) { return type_mode(type) == BLK; }
tree ix86_build_va_list_type() { return pointer_type_to(std_char_type); }
void ix86_setup_incoming_varargs() {}
void ix86_va_start(int, tree, rtx) {}
rtx ix86_va_arg(tree, tree) { return nullptr; }
