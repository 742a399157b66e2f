// C type checking of expressions, and initialisers.
//
// To be completed.  Until the type checker is written, an identifier
// names its visible declaration and every other expression is the error
// node (which absorbs further errors), so that the parser can read whole
// expressions; initialisers are read and dropped.  A truth value is made
// only in the plain ways that folding and conversion ask for: truth
// operations as they are, constants as 0 or 1, anything else compared
// with zero.
#include "c-family/c-typeck.h"

#include "c-family/c-convert.h"
#include "tree/fold-const.h"

#include "c-family/c-common.h"
#include "c-family/c-decl.h"
#include "c-family/c-semantics.h"
#include "tree/tree.h"

void incomplete_type_error(tree, tree) {}

int c_types_compatible(tree type1, tree type2) { return type1 == type2; }
tree c_type_size_value(tree) { return error_mark_tree; }
tree c_promote_operand(tree expression) { return expression; }
tree promoted_type_of(tree) { return nullptr; }
tree constant_value_of_decl(tree decl) { return decl; }

tree c_identifier_expr(tree identifier, int) {
  tree decl = lookup_visible_binding(identifier);
  return decl ? decl : error_mark_tree;
}

tree c_member_ref(tree, tree) { return error_mark_tree; }
tree c_deref(tree, const char *) { return error_mark_tree; }
tree c_subscript(tree, tree) { return error_mark_tree; }
tree c_unary_op(tree_code, tree, int) { return error_mark_tree; }
tree c_conditional(tree, tree, tree) { return error_mark_tree; }
tree c_comma_list(tree list) { return list && !list->chain ? list_value(list) : error_mark_tree; }
tree c_cast_from_type_name(tree, tree) { return error_mark_tree; }
tree c_align_of_type(tree) { return error_mark_tree; }
tree c_align_of_expr(tree) { return error_mark_tree; }
tree c_va_arg(tree, tree) { return error_mark_tree; }
tree c_label_address(tree) { return error_mark_tree; }
tree c_binary_op_from_parser(tree_code, tree, tree) { return error_mark_tree; }
void warn_overflow(tree) {}
tree c_call_expr(tree, tree) { return error_mark_tree; }
tree c_assign(tree, tree_code, tree) { return error_mark_tree; }

tree convert_inline_argument(tree, tree value, tree) { return value; }

tree c_return_statement(tree value) { return add_statement(build_stmt_node(RETURN_STMT, value)); }

void begin_initializer(tree, tree, int) {}
void finish_init() {}
void open_initializer_braces(tree) {}
void descend_init_level(int) {}
tree pop_init_level(int) { return error_mark_tree; }
void designate_field(tree) {}
void designate_index(tree, tree) {}
void process_init_element(tree) {}

tree c_to_truth_value(tree expr) {
  if (expr->code == ERROR_MARK) return expr;
  if (is_truth_valued_code(expr->code)) {
    if (expr->type == std_int_type) return expr;
    expr = copy_tree_node(expr);
    expr->type = std_int_type;
    return expr;
  }
  if (expr->code == INTEGER_CST) return integer_zero_cst_p(expr) ? zero_cst : one_cst;
  if (expr->code == REAL_CST) return real_zero_cst_p(expr) ? zero_cst : one_cst;
  return fold(build(NE_EXPR, std_int_type, expr, convert_to_type(expr->type, zero_cst)));
}
