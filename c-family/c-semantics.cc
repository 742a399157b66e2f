// C statement trees.
//
// The builders here are complete; expand_stmt, which walks a finished body
// and drives the statement expanders, comes with the expansion of
// function bodies.
#include "c-family/c-semantics.h"

#include <cstdarg>
#include <cstring>

#include "c-family/c-common.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

c_statement_tree statement_tree = {};
tree scope_statement_stack = nullptr;
bool roots_registered = false;

void mark_statement_tree(void *) { mark_statement_list_roots(&statement_tree); }

void register_roots() {
  if (roots_registered) return;
  roots_registered = true;
  gc_register_root(&statement_tree, 1, sizeof statement_tree, mark_statement_tree);
  gc_register_tree_root(&scope_statement_stack, 1);
}

}  // namespace

c_statement_tree *current_statement_tree() { return &statement_tree; }
tree *current_scope_statement_stack() { return &scope_statement_stack; }

tree build_stmt_node(int code, ...) {
  register_roots();
  tree stmt = make_node(tree_code(code));
  exp_extra(stmt) = uint32_t(current_line);
  va_list args;
  va_start(args, code);
  for (int i = 0; i < tree_code_length[code]; i++) tree_operand(stmt, i) = va_arg(args, tree);
  va_end(args);
  return stmt;
}

void begin_statement_tree(tree *slot) {
  register_roots();
  *slot = build_stmt_node(EXPR_STMT, c_void_zero);
  statement_tree.last_statement = *slot;
  statement_tree.last_expression_type = nullptr;
  statement_tree.last_file = current_input_name;
}

tree add_statement(tree stmt) {
  register_roots();
  const char *file = current_input_name;
  if (file != statement_tree.last_file) {
    const char *last = statement_tree.last_file;
    statement_tree.last_file = file;
    if (last && file && std::strcmp(last, file) != 0)
      add_statement(build_stmt_node(FILE_STMT, identifier_from_string(file)));
  }
  if (statement_tree.last_statement) statement_tree.last_statement->chain = stmt;
  statement_tree.last_statement = stmt;
  stmt->lang_flag_1 = 0;
  return stmt;
}

void add_decl_statement(tree decl) { add_statement(build_stmt_node(DECL_STMT, decl)); }

tree add_scope_statement(int begin, int partial) {
  tree stmt = build_stmt_node(SCOPE_STMT, nullptr);
  stmt->lang_flag_0 = begin ? 1 : 0;
  stmt->lang_flag_4 = partial ? 1 : 0;
  add_statement(stmt);
  tree top;
  if (begin) {
    scope_statement_stack = tree_list_cons(stmt, nullptr, scope_statement_stack);
    top = scope_statement_stack;
  } else {
    top = scope_statement_stack;
    if (top) {
      list_value(top) = stmt;
      scope_statement_stack = top->chain;
    }
  }
  return top;
}

void finish_statement_tree(tree *slot) {
  *slot = (*slot)->chain;
  statement_tree.last_statement = nullptr;
  if (current_function_tree && *slot) {
    current_line = int(exp_extra(*slot));
    (*slot)->lang_flag_2 = 1;
  }
}

// The statement expanders come with the expansion of function bodies;
// until then a body expands to nothing.
void expand_stmt(tree) {}

tree build_break_statement() { return build_stmt_node(BREAK_STMT); }
tree build_continue_statement() { return build_stmt_node(CONTINUE_STMT); }

void rechain_statements(tree stmt, int operand) {
  tree_operand(stmt, operand) = stmt->chain;
  stmt->chain = nullptr;
  statement_tree.last_statement = stmt;
}

void reset_statement_trees() {
  statement_tree = {};
  scope_statement_stack = nullptr;
}
