// Expansion of statements: conditionals, loops, switch tables, labels and
// gotos, asm statements, binding contours, cleanups and returns.
#ifndef QUELM_EXPAND_STMT_H
#define QUELM_EXPAND_STMT_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct stmt_nesting;  // an open conditional, loop, switch or binding contour

void begin_conditional(tree condition, int has_exit);
void begin_else_arm();
void end_conditional();
void begin_loop(int has_exit);
void begin_loop_with_separate_continue(int has_exit);
void begin_null_loop();
void place_loop_continue_label();
int exit_loop_unless(stmt_nesting *loop, tree condition);
int exit_loop_unless_top_cond(stmt_nesting *loop, tree condition);
void expand_end_loop();
void end_null_loop();
int exit_innermost_construct();
int jump_to_loop_continue(stmt_nesting *loop);
tree begin_statement_expression(int own_scope);
tree end_statement_expression(tree node);
void begin_switch_statement(int has_exit, tree index, tree nominal_type, const char *statement_name);
int insert_case_label_node(tree low, tree high, tree label, tree *duplicate);
void expand_end_case_type(tree index, tree original_type);
void emit_nop_after_label();
void expand_asm_operands(tree template_string, tree outputs, tree inputs, tree clobbers, int volatile_p, const char *file, int line);
void expand_decl(tree decl);
void expand_decl_initializer(tree decl);
void expand_anon_union_decl(tree decl, tree cleanup, tree members);
int expand_decl_cleanup_with_eh_only(tree decl, tree cleanup, int eh_only);
void expand_expression_statement(tree exp, int want_value, int maybe_last);
void expand_return_without_value();
void expand_return(tree exp);
void begin_target_temps_scope();
void end_target_temps_scope();
void expand_start_bindings_and_block(int flags, tree block);
void close_binding_contour(tree vars, int mark_ends, int dont_jump_in);
void expand_pending_size_exprs(tree sizes);
void forget_last_expression();
tree innermost_block_cleanups();
rtx label_rtx(tree label);
void emit_label_for_decl(tree label);
void expand_goto_to_label(tree label);
void expand_computed_jump(tree address);
void record_stmt_file_and_line(const char *file, int line);
void init_stmt_obstack();
int warn_unused_value(tree exp);
void warn_unused_variables(tree decls);

#endif
