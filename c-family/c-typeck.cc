// C type checking of expressions.
//
// The C type checker fills this in.  Until then an incomplete type is not
// reported here, and a truth value is made only in the plain ways that
// folding and conversion ask for: truth operations as they are, constants
// as 0 or 1, anything else compared with zero.
#include "c-family/c-typeck.h"

#include "c-family/c-convert.h"
#include "tree/fold-const.h"
#include "tree/tree.h"

void incomplete_type_error(tree, tree) {}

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
