// Variable and constant output.  Until it is built nothing is written.

#include "output/varasm.h"

void assemble_external(tree) {}
void assemble_function_start(tree, const char *) {}
void output_deferred_function_constants(tree, const char *) {}
void finish_weak_decls() {}
void output_alias_definition(tree, tree) {}
void make_decl_rtl(tree, const char *) {}
void assemble_variable_decl(tree, int, int, int) {}
int decode_register_name(const char *) { return -1; }
rtx const_double_from_real(const real_value &, machine_mode) { return nullptr; }
rtx immed_double_const(uint32_t, int32_t, machine_mode) { return nullptr; }
tree initializer_constant_valid(tree, tree) { return nullptr; }
void init_varasm_tables() {}
void make_var_volatile(tree) {}
void mark_decl_weak(tree) {}
void merge_weak_attribute(tree, tree) {}
void output_toplevel_asm(tree) {}
rtx pool_constant_of_address(rtx) { return nullptr; }
machine_mode pool_mode_of_address(rtx) { return machine_mode(0); }
void clear_const_double_chain() {}
int private_label_counter = 0;
const char *unit_first_global_name = nullptr;
const char *unit_weak_global_name = nullptr;
