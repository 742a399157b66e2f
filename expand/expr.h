// Expansion of expressions, with the increment queue and the pending stack
// adjustment.
#ifndef QUELM_EXPAND_EXPR_H
#define QUELM_EXPAND_EXPR_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
enum rtx_code : uint16_t;     // rtl/rtl.h

void flush_increment_queue();
void flush_pending_stack_adjust();
rtx gen_move_insn(rtx destination, rtx source);
void mark_mem_readonly_if_constant(rtx mem, tree exp);
void init_direct_load_store_tables();

// ---------------------------------------------------------------------
// The expression expander.

// What kind of result the caller of expand_expr can use.
enum expand_modifier : int {
  MODIFIER_NORMAL = 0,          // a valid operand
  MODIFIER_ADDRESS_SUM = 1,     // a sum for use inside an address
  MODIFIER_STATIC_ADDRESS = 2,  // the address of a static object
  MODIFIER_STATIC_INIT = 3,     // as 2, for a static initialiser
  MODIFIER_STORE_TARGET = 4,    // the result will be stored into
};

// The objects that placeholder expressions stand for, innermost first.
extern tree placeholder_list;

rtx expand_expr(tree exp, rtx target, machine_mode mode, int modifier);
rtx usable_subtarget(rtx target);
int safe_from_p(rtx x, tree exp, int top_level);
tree lookup_placeholder_object(tree placeholder, tree *list_position);
rtx decl_rtl_through_conversions(tree exp);
int largest_pow2_factor(tree exp);
int pow2_factor_or_type_align(tree type, tree exp);
tree string_constant_of_address(tree exp, tree *offset);
int aligning_offset_p(tree offset, tree object);
rtx expand_increment_expr(tree exp, int post, int ignore);

// Assignments, value stores and field stores.
rtx expand_assignment(tree to, tree from, int want_value, int suggest_reg);
rtx store_expr_value(tree exp, rtx target, int want_value);
rtx store_field(rtx target, int bitsize, int bitpos, machine_mode mode, tree exp, machine_mode value_mode,
                int unsignedp, tree type, int32_t alias_set);
tree decompose_reference(tree exp, int *bit_size, int *bit_position, tree *offset, int *mode, int *unsigned_p, int *volatile_p);
int reference_component_p(tree exp);
rtx reduce_to_simple_operand(rtx value, rtx target);

// Conditional jumps and store-flag.
void do_jump(tree exp, rtx if_false_label, rtx if_true_label);
void expand_conditional_jump_false(tree exp, rtx label);
void expand_conditional_jump_true(tree exp, rtx label);
void jump_by_parts_greater_tree(tree exp, int swap, rtx if_false_label, rtx if_true_label);
void jump_by_parts_greater(machine_mode mode, int unsignedp, rtx op0, rtx op1, rtx if_false_label,
                           rtx if_true_label);
void jump_by_parts_equality_tree(tree exp, rtx if_false_label, rtx if_true_label);
void jump_if_zero_by_parts(rtx op0, rtx if_nonzero_label, rtx if_zero_label);
rtx compare_rtx_values(rtx op0, rtx op1, rtx_code code, int unsignedp, machine_mode mode, rtx size);
void compare_rtx_and_jump(rtx op0, rtx op1, rtx_code code, int unsignedp, machine_mode mode, rtx size,
                          rtx if_false_label, rtx if_true_label);
void compare_trees_and_jump(tree exp, rtx_code signed_code, rtx_code unsigned_code, rtx if_false_label,
                            rtx if_true_label);
rtx do_store_flag(tree exp, rtx target, machine_mode mode, int only_cheap);

// Register blocks and register groups.
void load_block_into_regs(int regno, rtx x, int nregs, machine_mode mode);
void move_block_from_reg(int regno, rtx x, int nregs, int size);
void emit_group_load(rtx dst, rtx src, int ssize);
void emit_group_store(rtx dst, rtx src, int ssize);
rtx copy_block_value_from_reg(rtx target, rtx srcreg, tree type);
void use_reg(rtx *usage, rtx reg);
void use_regs(rtx *usage, int regno, int nregs);
void use_register_group(rtx *usage, rtx group);

// Constructor stores.
void store_constructor(tree exp, rtx target, int cleared, int size);
int all_zeros_p(tree exp);
int mostly_zeros_constructor_p(tree exp);

#endif
