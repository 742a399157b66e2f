// Conversions between types.
//
// Until the converters of each kind of type are written, a conversion is
// a nop_expr, folded when its operand is a constant.
#include "c-family/c-convert.h"

#include "tree/fold-const.h"
#include "tree/tree.h"

tree convert_to_type(tree type, tree expr) {
  if (expr->type == type || expr == error_mark_tree || type == error_mark_tree ||
      expr->type == error_mark_tree)
    return expr;
  tree conversion = build_unary_expr(NOP_EXPR, type, expr);
  if (expr->code == INTEGER_CST || expr->code == REAL_CST)
    return fold_constant_conversion(conversion, expr);
  return fold(conversion);
}
