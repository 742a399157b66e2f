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

tree merged_type(tree t1, tree) { return t1; }

int args_self_promoting_p(tree arg_types) {
  for (tree t = arg_types; t; t = t->chain)
    if (list_value(t) && promoted_type_of(list_value(t))) return 0;
  return 1;
}

tree c_qualified_type(tree type, int qualifiers) {
  if (type->code == ARRAY_TYPE)
    return array_type_of(c_qualified_type(type->type, qualifiers), type_domain(type));
  return qualified_type_variant(type, qualifiers);
}

void apply_qualifiers_to_decl(int qualifiers, tree decl) {
  if (qualifiers & TYPE_QUAL_CONST) decl->readonly_flag = 1;
  if (qualifiers & TYPE_QUAL_VOLATILE) decl->side_effects_flag = decl->volatile_flag = 1;
}

int mark_addressable_expr(tree expression) {
  expression->addressable_flag = 1;
  return 1;
}

tree c_binary_op(tree_code code, tree left, tree right, int) {
  if (left->code != INTEGER_CST || right->code != INTEGER_CST) return error_mark_tree;
  return fold(build(code, left->type, left, convert_to_type(left->type, right)));
}

void warn_constant_overflow(tree) {}

unsigned minimum_precision(tree value, int unsigned_p) {
  // A negative value needs the bits of its complement.
  uint32_t low = int_cst_low(value);
  uint32_t high = uint32_t(int_cst_high(value));
  if (int_cst_high(value) < 0) {
    low = ~low;
    high = ~high;
  }
  unsigned log = 0;
  for (unsigned bit = 0; bit < 64; bit++)
    if ((bit < 32 ? low >> bit : high >> (bit - 32)) & 1) log = bit;
  return log + 1 + (unsigned_p ? 0 : 1);
}

void set_declaration_initializer(tree decl, tree init) { decl_initial(decl) = init; }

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
tree fit_initializer(tree, tree init, int, int) { return init; }
void reset_c_expressions() {}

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
