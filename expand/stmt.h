// Expansion of statements: conditionals, loops, switch tables, labels and
// gotos, asm statements, binding contours, cleanups and returns.
#ifndef QUELM_EXPAND_STMT_H
#define QUELM_EXPAND_STMT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct function_context;    // expand/function.h
struct stmt_status;         // the statement state of one function
struct nesting_record;      // an open conditional, loop, switch or binding contour

// ---------------------------------------------------------------------
// The statement state and the nesting stack.

void init_stmt_obstack();
void allocate_stmt_status();
void free_stmt_status(function_context *function);
void gc_mark_stmt_status(stmt_status *status);
void record_stmt_file_and_line(const char *file, int line);
void emit_nop_after_label();
int in_control_construct_p();
int no_loop_open_p();
nesting_record *innermost_block_record();
// When set, cleanups also run through the exception machinery.
extern int eh_for_cleanups;
void enable_eh_for_cleanups();

// ---------------------------------------------------------------------
// Labels, gotos and fixups.

rtx label_rtx(tree label);
void emit_jump_to_label(rtx label);
void expand_computed_jump(tree address);
void emit_label_for_decl(tree label);
void register_nonlocal_label(tree label);
void expand_goto_to_label(tree label);
// A jump that may leave blocks; `before`, when given, is the insn after
// which a fixup's notes go.  Returns the jump insn.
rtx expand_goto_internal(tree decl, rtx label, rtx before);
void settle_goto_fixups(nesting_record *block, rtx stack_level, tree cleanups, rtx first_insn, int dont_jump_in);
void settle_goto_fixups_at_function_end(rtx first_insn);
void emit_nonlocal_goto_receivers(nesting_record *block);
rtx emit_nonlocal_handler_label(rtx slot, rtx before);
void emit_nonlocal_goto_receiver();
int last_insn_falls_through_p();

// ---------------------------------------------------------------------
// Expression statements, statement expressions, conditionals and loops.

void expand_expression_statement(tree exp, int want_value, int maybe_last);
void expand_expression_statement_plain(tree exp);
int warn_unused_value(tree exp);
void forget_last_expression();
tree begin_statement_expression(int has_scope);
tree end_statement_expression(tree node);

void begin_conditional(tree condition, int wants_exit_label);
void begin_else_arm();
void begin_else_if_arm(tree condition);
void retest_conditional(tree condition);
void end_conditional();

nesting_record *begin_loop(int wants_exit_label);
nesting_record *begin_loop_with_separate_continue(int wants_exit_label);
nesting_record *begin_null_loop();
void place_loop_continue_label();
void expand_end_loop();
void end_null_loop();
int jump_to_loop_continue(nesting_record *loop);
int jump_to_loop_end(nesting_record *loop);
int exit_loop_unless(nesting_record *loop, tree condition);
int exit_loop_unless_top_cond(nesting_record *loop, tree condition);
int exit_innermost_construct();
int keep_subexpressions_p();

// ---------------------------------------------------------------------
// Returns, binding contours, declarations and cleanups.

void expand_return_without_value();
void expand_return_of_value(rtx value);
void jump_to_return_point(rtx insn);
void expand_return(tree exp);
// Tail recursion: the actuals stored into the formals (0 when their types
// or places do not allow it) and a jump to the start of the function.
int store_tail_recursion_args(tree actuals, tree formals);
int try_tail_recursion(tree actuals, rtx insn);

// Flags of expand_start_bindings_and_block.
constexpr int BINDINGS_EXIT_LABEL = 1;  // make a label for exits
constexpr int BINDINGS_NO_NOTE = 2;     // no block note (and no block)
void expand_start_bindings_and_block(int flags, tree block);
void close_binding_contour(tree vars, int mark_ends, int dont_jump_in);
void begin_target_temps_scope();
void end_target_temps_scope();
int function_body_block_p(tree block);
int in_deferred_cleanup_context();
void defer_cleanups();
void undefer_cleanups();
tree innermost_block_cleanups();
void move_cleanups_outward();
int cleanups_pending_p(int this_contour_only);
void warn_unused_variables(tree decls);

void expand_decl(tree decl);
void expand_decl_initializer(tree decl);
int register_decl_cleanup(tree decl, tree cleanup);
int expand_decl_cleanup_with_eh_only(tree decl, tree cleanup, int eh_only);
void expand_anon_union_decl(tree decl, tree cleanup, tree members);
void save_block_stack_level();
void expand_cleanup_list(tree list, tree skip, int in_fixup, int reachable);

// ---------------------------------------------------------------------
// Asm statements and switch statements.

void expand_basic_asm(tree template_string);
void expand_asm_operands(tree template_string, tree outputs, tree inputs, tree clobbers, int volatile_p, const char *file, int line);
// The checks of asm operands.  Outputs and inputs are lists whose values
// are the operand expressions and whose purposes are lists of the name
// (or null) and the constraint.  The constraint scans set what the
// constraint allows; the output scan rewrites the constraint to begin with
// "=" and the input scan replaces a lone matching digit by the matched
// output's constraint.
bool scan_output_constraint(const char **constraint_p, int operand_num, int ninputs, int noutputs, bool *allows_mem,
                            bool *allows_reg, bool *is_inout);
bool scan_input_constraint(const char **constraint_p, int input_num, int ninputs, int noutputs, int ninout,
                           const char *const *constraints, bool *allows_mem, bool *allows_reg);
bool check_asm_alternatives(tree outputs, tree inputs);
bool check_asm_operand_names(tree outputs, tree inputs);
// The template with every named operand reference replaced by its
// number; the constraints of the outputs and inputs are stored into
// constraints, names resolved.
tree substitute_asm_operand_names(tree template_string, tree outputs, tree inputs, const char **constraints);
// Replaces the bracketed name at p by its operand number; the position
// after the number.
char *resolve_operand_name_1(char *p, tree outputs, tree inputs);
int count_char_occurrences(int c, const char *text);
void begin_switch_statement(int has_exit, tree index, tree nominal_type, const char *statement_name);
// Records a case label (low and high null: the default label) and emits
// it: 0 added, 2 it overlaps the label left in *duplicate.
int insert_case_label_node(tree low, tree high, tree label, tree *duplicate);
void expand_end_case_type(tree index, tree original_type);
// Case labels checked against the innermost switch, the bounds converted
// to its nominal type by converter: 0 added, 1 no switch (or one without
// dispatch code), 2 a duplicate (its label in *duplicate), 3 a bound
// outside the index type, 4 an empty range, 5 a block with a saved stack
// level lies between the switch and the label.  A null value is the
// default label.
int add_case_value(tree value, tree (*converter)(tree, tree), tree label, tree *duplicate);
int add_case_range(tree low, tree high, tree (*converter)(tree, tree), tree label, tree *duplicate);
// A switch record with no index and no dispatch code, in which cleanups
// are deferred.
void begin_dummy_switch();
void end_dummy_switch();
// The type of the innermost switch's index, or null.
tree switch_index_type();

#endif
