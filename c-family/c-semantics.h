// C statement trees: the statements of a function body as they are
// parsed, kept until the whole function has been read.
#ifndef QUELM_C_FAMILY_C_SEMANTICS_H
#define QUELM_C_FAMILY_C_SEMANTICS_H

#include "c-family/c-common.h"
#include "core/coretypes.h"

// The statement tree under construction and the stack of open scope
// statements.
c_statement_tree *current_statement_tree();
tree *current_scope_statement_stack();

// A statement node of `code` at the current line, with the code's
// operands.
tree build_stmt_node(int code, ...);
void begin_statement_tree(tree *slot);
tree add_statement(tree stmt);
void add_decl_statement(tree decl);
// Adds a scope statement; returns the scope stack entry (purpose: the
// begin statement, value: the end statement once added).
tree add_scope_statement(int begin, int partial);
void finish_statement_tree(tree *slot);
tree build_break_statement();
tree build_continue_statement();

// Expands a chain of statements to RTL.
void expand_stmt(tree chain);

// The language's expander of the declaration statements that expand_stmt
// does not expand itself (a nested function's definition, in C); null
// until the front end installs one, and then such declarations are left.
extern void (*lang_expand_decl_stmt)(tree decl_stmt);

// Moves the statements added after `stmt` into its operand `operand` and
// makes `stmt` the last statement again.
void rechain_statements(tree stmt, int operand);

// Puts the statement tree state back to its start (a fresh run).
void reset_statement_trees();

#endif
