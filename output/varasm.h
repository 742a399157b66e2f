// Assembler output of variables, constants and the constant pool, and the
// symbols and sections they live in.
#ifndef QUELM_OUTPUT_VARASM_H
#define QUELM_OUTPUT_VARASM_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"
#include "tree/real.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

void assemble_external(tree decl);
void assemble_function_start(tree decl, const char *name);
void output_deferred_function_constants(tree decl, const char *name);
void finish_weak_decls();
void output_alias_definition(tree decl, tree target);
void make_decl_rtl(tree decl, const char *asm_name);
void assemble_variable_decl(tree decl, int top_level, int at_end, int dont_output_data);
// The hard register number of a register name, or a negative number.
int decode_register_name(const char *name);
// A const_double of the mode holding the real value.
rtx const_double_from_real(const real_value &value, machine_mode mode);
rtx immed_double_const(uint32_t low, int32_t high, machine_mode mode);
tree initializer_constant_valid(tree value, tree type);
void init_varasm_tables();
void make_var_volatile(tree decl);
void mark_decl_weak(tree decl);
void merge_weak_attribute(tree new_decl, tree old_decl);
void output_toplevel_asm(tree string);
rtx pool_constant_of_address(rtx address);
machine_mode pool_mode_of_address(rtx address);
void clear_const_double_chain();
extern int private_label_counter;
extern const char *unit_first_global_name;
extern const char *unit_weak_global_name;

#endif
