// Statement expansion.  Until statement expansion is built these services
// do nothing and answer 0 or null, except the unused-variable warning.

#include "expand/stmt.h"

#include "core/diagnostic.h"
#include "core/flags.h"
#include "tree/tree.h"

int eh_for_cleanups;

void init_stmt_obstack() {}
void allocate_stmt_status() {}
void free_stmt_status(function_context *) {}
void gc_mark_stmt_status(stmt_status *) {}
void record_stmt_file_and_line(const char *, int) {}
void emit_nop_after_label() {}
int in_control_construct_p() { return 0; }
int no_loop_open_p() { return 1; }
nesting_record *innermost_block_record() { return nullptr; }
void enable_eh_for_cleanups() { eh_for_cleanups = 1; }

rtx label_rtx(tree) { return nullptr; }
void emit_jump_to_label(rtx) {}
void expand_computed_jump(tree) {}
void emit_label_for_decl(tree) {}
void register_nonlocal_label(tree) {}
void expand_goto_to_label(tree) {}
rtx expand_goto_internal(tree, rtx, rtx) { return nullptr; }
void settle_goto_fixups(nesting_record *, rtx, tree, rtx, int) {}
void settle_goto_fixups_at_function_end(rtx) {}
void emit_nonlocal_goto_receivers(nesting_record *) {}
rtx emit_nonlocal_handler_label(rtx, rtx) { return nullptr; }
void emit_nonlocal_goto_receiver() {}
int last_insn_falls_through_p() { return 0; }

void expand_expression_statement(tree, int, int) {}
void expand_expression_statement_plain(tree) {}
int warn_unused_value(tree) { return 0; }
void forget_last_expression() {}
tree begin_statement_expression(int) { return nullptr; }
tree end_statement_expression(tree node) { return node; }
void begin_conditional(tree, int) {}
void begin_else_arm() {}
void begin_else_if_arm(tree) {}
void retest_conditional(tree) {}
void end_conditional() {}
nesting_record *begin_loop(int) { return nullptr; }
nesting_record *begin_loop_with_separate_continue(int) { return nullptr; }
nesting_record *begin_null_loop() { return nullptr; }
void place_loop_continue_label() {}
void expand_end_loop() {}
void end_null_loop() {}
int jump_to_loop_continue(nesting_record *) { return 0; }
int jump_to_loop_end(nesting_record *) { return 0; }
int exit_loop_unless(nesting_record *, tree) { return 0; }
int exit_loop_unless_top_cond(nesting_record *, tree) { return 0; }
int exit_innermost_construct() { return 0; }
int keep_subexpressions_p() { return 0; }

void expand_return_without_value() {}
void expand_return_of_value(rtx) {}
void jump_to_return_point(rtx) {}
void expand_return(tree) {}
void expand_start_bindings_and_block(int, tree) {}
void close_binding_contour(tree, int, int) {}
void begin_target_temps_scope() {}
void end_target_temps_scope() {}
int function_body_block_p(tree) { return 0; }
int in_deferred_cleanup_context() { return 0; }
void defer_cleanups() {}
void undefer_cleanups() {}
tree innermost_block_cleanups() { return nullptr; }
void move_cleanups_outward() {}
int cleanups_pending_p(int) { return 0; }
void expand_decl(tree) {}
void expand_decl_initializer(tree) {}
int register_decl_cleanup(tree, tree) { return 0; }
int expand_decl_cleanup_with_eh_only(tree, tree, int) { return 0; }
void expand_anon_union_decl(tree, tree, tree) {}
void save_block_stack_level() {}
void expand_cleanup_list(tree, tree, int, int) {}

void expand_basic_asm(tree) {}
void expand_asm_operands(tree, tree, tree, tree, int, const char *, int) {}
void begin_switch_statement(int, tree, tree, const char *) {}
int insert_case_label_node(tree, tree, tree, tree *) { return 0; }
void expand_end_case_type(tree, tree) {}

// The warning is independent of expansion: the C front end gives it for
// the variables of every scope it leaves.
void warn_unused_variables(tree decls) {
  if (!warn_unused_variable) return;
  for (tree decl = decls; decl; decl = decl->chain)
    if (decl->code == VAR_DECL && !decl->used_flag && decl_name(decl) && !as_decl(decl)->in_system_header_flag &&
        !as_decl(decl)->artificial_flag)
      diag_warning_for_decl(decl, "unused variable `%s'");
}
