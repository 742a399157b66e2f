// Statement expansion.  Until statement expansion is built these services
// do nothing and answer 0 or null, except the unused-variable warning.

#include "expand/stmt.h"

#include "core/diagnostic.h"
#include "core/flags.h"
#include "tree/tree.h"

void begin_conditional(tree, int) {}
void begin_else_arm() {}
void end_conditional() {}
void begin_loop(int) {}
void begin_loop_with_separate_continue(int) {}
void begin_null_loop() {}
void place_loop_continue_label() {}
int exit_loop_unless(stmt_nesting *, tree) { return 0; }
int exit_loop_unless_top_cond(stmt_nesting *, tree) { return 0; }
void expand_end_loop() {}
void end_null_loop() {}
int exit_innermost_construct() { return 0; }
int jump_to_loop_continue(stmt_nesting *) { return 0; }
tree begin_statement_expression(int) { return nullptr; }
tree end_statement_expression(tree node) { return node; }
void begin_switch_statement(int, tree, tree, const char *) {}
int insert_case_label_node(tree, tree, tree, tree *) { return 0; }
void expand_end_case_type(tree, tree) {}
void emit_nop_after_label() {}
void expand_asm_operands(tree, tree, tree, tree, int, const char *, int) {}
void expand_decl(tree) {}
void expand_decl_initializer(tree) {}
void expand_anon_union_decl(tree, tree, tree) {}
int expand_decl_cleanup_with_eh_only(tree, tree, int) { return 0; }
void expand_expression_statement(tree, int, int) {}
void expand_return_without_value() {}
void expand_return(tree) {}
void begin_target_temps_scope() {}
void end_target_temps_scope() {}
void expand_start_bindings_and_block(int, tree) {}
void close_binding_contour(tree, int, int) {}
void expand_pending_size_exprs(tree) {}
void forget_last_expression() {}
tree innermost_block_cleanups() { return nullptr; }
rtx label_rtx(tree) { return nullptr; }
void emit_label_for_decl(tree) {}
void expand_goto_to_label(tree) {}
void expand_computed_jump(tree) {}
void record_stmt_file_and_line(const char *, int) {}
void init_stmt_obstack() {}
int warn_unused_value(tree) { return 0; }
// The warning is independent of expansion: the C front end gives it for
// the variables of every scope it leaves.
void warn_unused_variables(tree decls) {
  if (!warn_unused_variable) return;
  for (tree decl = decls; decl; decl = decl->chain)
    if (decl->code == VAR_DECL && !decl->used_flag && decl_name(decl) && !as_decl(decl)->in_system_header_flag &&
        !as_decl(decl)->artificial_flag)
      diag_warning_for_decl(decl, "unused variable `%s'");
}
