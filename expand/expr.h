// Expansion of expressions, with the increment queue and the pending stack
// adjustment.
#ifndef QUELM_EXPAND_EXPR_H
#define QUELM_EXPAND_EXPR_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
enum rtx_code : uint16_t;     // rtl/rtl.h

struct function_context;      // expand/function.h

// ---------------------------------------------------------------------
// The expansion state of one function.

struct expr_expansion_state {
  int32_t deferred_stack_adjust;  // bytes of popped arguments not yet adjusted
  int32_t defer_pop_inhibit;      // while non-zero, pops are neither deferred nor flushed
  int32_t stack_push_total;       // bytes pushes and adjustments moved sp since the start
  rtx saveregs_block;
  rtx apply_args_block;
  rtx forced_label_list;          // labels whose address was taken
  rtx increment_queue;            // QUEUED rtxs, newest first
  // Whether a QUEUED rtx was ever made for this function.  QUEUED rtxs are
  // made only by enqueue_increment and reach only the function they were
  // made for, so while this is false no rtx of the function holds one.
  bool made_queued;
};

// Whether some hard register can be loaded from (stored to) memory in the
// mode with one recognisable move.  Filled once per run.
extern uint8_t direct_load_table[59];
extern uint8_t direct_store_table[59];

void init_direct_load_store_tables();
void alloc_expr_expansion_state();
void release_expr_expansion_state(function_context *function);
void gc_mark_expr_expansion_state(expr_expansion_state *state);
void finish_expr_for_function();

// The operands of a QUEUED rtx: the variable, the increment insn (null
// until emitted), the copy of the old value (null until needed), the body
// and the next entry.
rtx enqueue_increment(rtx var, rtx body);
rtx queue_protected_rtx(rtx x, int modify);
int queued_subexpression_p(rtx x);
void flush_increment_queue();
// An internal error when an insn the expanders emitted still holds a
// QUEUED rtx.
void check_no_queued_in_insn(rtx insn);

// The deferred pops of call arguments: reset forgets them (for a new
// function record only); drop forgets them where the epilogue restores the
// stack pointer from the frame pointer anyway; flush emits them.
void reset_pending_stack_adjust();
void drop_pending_stack_adjust();
void flush_pending_stack_adjust();

// The state of the current function (null outside functions).
expr_expansion_state *current_expr_state();
// The labels of the current function whose address was taken (null
// outside functions).
rtx function_forced_labels();

// ---------------------------------------------------------------------
// Mode conversion.

void convert_move(rtx to, rtx from, int unsigned_p);
rtx convert_rtx_between_modes(machine_mode mode, machine_mode old_mode, rtx x, int unsigned_p);
rtx convert_rtx_to_mode(machine_mode mode, rtx x, int unsigned_p);

// ---------------------------------------------------------------------
// Moves and pushes.

rtx emit_move_insn(rtx x, rtx y);
rtx emit_move_insn_1(rtx x, rtx y);
rtx emit_single_push(machine_mode mode, rtx x, tree type);
rtx allocate_push_block(rtx size, int32_t extra, int below);
void emit_push_insn(rtx x, machine_mode mode, tree type, rtx size, unsigned align, int partial, rtx reg,
                    int32_t extra, rtx args_addr, rtx args_so_far, int reg_parm_stack_space,
                    rtx alignment_pad);
// Tries the block-move patterns from QImode upward for x = y of size bytes
// with the alignment in bits; 1 when one of them did the move.
int try_block_move_patterns(rtx x, rtx y, rtx size, unsigned align);

// Block moves by pieces (moves of the widest usable modes).
int move_by_pieces_ninsns(uint32_t length, unsigned align);
void move_by_pieces(rtx to, rtx from, uint32_t length, unsigned align);
// Stores by pieces: the callback gives the constant of each piece from
// its data, the piece's byte offset and its mode.
using piece_constant_fn = rtx (*)(void *data, int32_t offset, machine_mode mode);
int can_store_by_pieces(uint32_t length, piece_constant_fn constant, void *data, unsigned align);
void store_by_pieces(rtx to, uint32_t length, piece_constant_fn constant, void *data, unsigned align);
void zero_by_pieces(rtx to, uint32_t length, unsigned align);
// Copies size bytes (an rtx) from the block y to the block x; the value of
// the library call when one was made, else null.
rtx emit_block_move(rtx x, rtx y, rtx size);
// Sets size bytes of the block object to zero; as emit_block_move.
rtx clear_block_storage(rtx object, rtx size);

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

// Case table jumps: the fewest case values worth a table, the target's
// case-index insn (none), and the bounds test with the indirect jump
// through the table at table_label.
int case_table_threshold();
int try_case_index_insn(tree index_type, tree index_expr, tree minval, tree range, rtx table_label,
                        rtx default_label);
int try_table_jump(tree index_type, tree index_expr, tree minval, tree range, rtx table_label, rtx default_label);
void emit_table_jump(rtx index, machine_mode mode, rtx range, rtx table_label, rtx default_label);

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
void store_constructor_field(rtx target, int bitsize, int bitpos, machine_mode mode, tree value, tree type,
                             int cleared, int32_t alias_set);
int all_zeros_p(tree exp);
int mostly_zeros_constructor_p(tree exp);

#endif
