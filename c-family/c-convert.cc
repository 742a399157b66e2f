// Conversions between types.
//
// convert_to_type turns an expression into a value of another scalar type
// and dispatches on the target type to the converters below.  The integer
// converter also narrows arithmetic: a truncation of a wide operation is
// pushed into its operands, so that the operation is done in the narrow
// type.
#include "c-family/c-convert.h"

#include "c-family/c-common.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "rtl/rtl.h"
#include "tree/fold-const.h"
#include "tree/tree.h"

namespace {

// The kinds of type that convert_to_pointer takes as integers. Real, complex and aggregate types
// are left out, so values of those kinds reach its error path.
bool integral_code_p(tree_code code) {
  return code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE ||
         code == CHAR_TYPE;
}

// A pointer or an aggregate where a number was expected: one message, and
// the conversion goes on with zero so that the result is well typed.
tree convert_zero_instead(tree (*converter)(tree, tree), tree type, tree expr,
                          const char *pointer_message, const char *aggregate_message) {
  // The callers come here from the default branch of their switch, so what is neither a pointer
  // nor a reference counts as an aggregate.
  tree_code from = expr->type->code;
  diag_error("%s", from == POINTER_TYPE || from == REFERENCE_TYPE ? pointer_message
                                                                   : aggregate_message);
  // This second call cannot come back here: zero_cst has an integer type, which the converters
  // passed in accept in a branch of their own.
  return converter(type, zero_cst);
}

}  // namespace

// The order of the tests matters. Error nodes and identical types return before anything else is
// looked at, variants of one type (const int and int) need no more than a NOP_EXPR, and a void
// value is refused before the dispatch, since it has nothing to convert.
tree convert_to_type(tree type, tree expr) {
  if (expr->type == type || expr->code == ERROR_MARK || type->code == ERROR_MARK ||
      expr->type->code == ERROR_MARK)
    return expr;
  if (type_main_variant(type) == type_main_variant(expr->type))
    return fold(build_unary_expr(NOP_EXPR, type, expr));
  if (expr->type->code == VOID_TYPE) {
    diag_error("void value not ignored as it ought to be");
    return error_mark_tree;
  }

  switch (type->code) {
    case VOID_TYPE:
      return build_unary_expr(CONVERT_EXPR, type, expr);
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
      return fold(convert_to_integer(type, expr));
    case BOOLEAN_TYPE: {
      // Going by way of a truth value makes 256 convert to 1; keeping its low bits would give 0. A
      // NOP_EXPR around the truth value is dropped because the one built below sets the type.
      tree truth = c_to_truth_value(expr);
      if (truth->code == NOP_EXPR) truth = tree_operand(truth, 0);
      return fold(build_unary_expr(NOP_EXPR, type, truth));
    }
    case POINTER_TYPE:
    case REFERENCE_TYPE:
      return fold(convert_to_pointer(type, expr));
    case REAL_TYPE:
      return fold(convert_to_real(type, expr));
    case COMPLEX_TYPE:
      return fold(convert_to_complex(type, expr));
    case VECTOR_TYPE:
      return fold(convert_to_vector(type, expr));
    default:
      diag_error("conversion to non-scalar type requested");
      return error_mark_tree;
  }
}

tree convert_to_pointer(tree type, tree expr) {
  // A constant zero becomes the null pointer of the target type. The node is made afresh, as
  // setting a type on a shared zero would change it for its other users.
  if (integer_zero_cst_p(expr)) {
    tree t = make_int_cst(0, 0);
    t->type = type;
    return t;
  }
  tree_code from = expr->type->code;
  if (from == POINTER_TYPE || from == REFERENCE_TYPE) return build_unary_expr(NOP_EXPR, type, expr);
  if (integral_code_p(from)) {
    // Integers of the pointer's width are reinterpreted; others go
    // through int first.
    if (type_precision(expr->type) == 32) return build_unary_expr(CONVERT_EXPR, type, expr);
    // A short is widened to 32 bits and a 64-bit value cut down to them, so the inner call meets
    // an integer of the pointer's width.
    return convert_to_pointer(type, convert_to_type(c_type_for_size(32, 0), expr));
  }
  diag_error("cannot convert to a pointer type");
  // Zero takes the first branch of the inner call, so the caller still gets a value of the pointer
  // type.
  return convert_to_pointer(type, zero_cst);
}

tree convert_to_real(tree type, tree expr) {
  switch (expr->type->code) {
    case REAL_TYPE:
      return build_unary_expr(flag_float_store ? CONVERT_EXPR : NOP_EXPR, type, expr);
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE:
      return build_unary_expr(FLOAT_EXPR, type, expr);
    case COMPLEX_TYPE:
      // The real part can differ from the target in its own type, so it goes through the
      // dispatcher again. The imaginary part is dropped.
      return convert_to_type(type,
                             fold(build_unary_expr(REALPART_EXPR, expr->type->type, expr)));
    default:
      return convert_zero_instead(convert_to_real, type, expr,
                                  "pointer value used where a floating point value was expected",
                                  "aggregate value used where a float was expected");
  }
}

tree convert_to_complex(tree type, tree expr) {
  tree subtype = type->type;
  switch (expr->type->code) {
    case REAL_TYPE:
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE:
      return build(COMPLEX_EXPR, type, convert_to_type(subtype, expr),
                   convert_to_type(subtype, zero_cst));
    case COMPLEX_TYPE: {
      tree element = expr->type->type;
      if (type_main_variant(element) == type_main_variant(subtype)) return expr;
      // The parts of an explicit COMPLEX_EXPR are separate operands, so they can be converted one
      // by one without saving the whole value first.
      if (expr->code == COMPLEX_EXPR)
        return fold(build(COMPLEX_EXPR, type, convert_to_type(subtype, tree_operand(expr, 0)),
                          convert_to_type(subtype, tree_operand(expr, 1))));
      // Both parts of one evaluation.
      expr = build_save_expr(expr);
      return fold(build(
          COMPLEX_EXPR, type,
          convert_to_type(subtype, fold(build_unary_expr(REALPART_EXPR, element, expr))),
          convert_to_type(subtype, fold(build_unary_expr(IMAGPART_EXPR, element, expr)))));
    }
    default:
      return convert_zero_instead(convert_to_complex, type, expr,
                                  "pointer value used where a complex was expected",
                                  "aggregate value used where a complex was expected");
  }
}

tree convert_to_vector(tree type, tree expr) {
  tree_code from = expr->type->code;
  if (from != INTEGER_TYPE && from != VECTOR_TYPE) {
    diag_error("can't convert value to a vector");
    // zero_cst is an integer, so the second call passes the kind test and goes on to the
    // comparison of sizes.
    return convert_to_vector(type, zero_cst);
  }
  if (mode_size(type_mode(type)) != mode_size(type_mode(expr->type))) {
    diag_error("can't convert between vector values of different size");
    return error_mark_tree;
  }
  return build_unary_expr(NOP_EXPR, type, expr);
}

namespace {

// op (a, b) done in the narrow type: a and b lose the widening that
// truncation to type makes useless.
tree narrow_operation(tree type, tree expr) {
  tree a = strip_widening_conversions(tree_operand(expr, 0), type);
  tree b = strip_widening_conversions(tree_operand(expr, 1), type);
  tree_code code = expr->code;
  // An unsigned work type lets the narrow result wrap. With unsigned char operands 200 and 100 the
  // 8-bit sum is 44, the low byte of 300. The final conversion restores the signedness of the
  // target.
  bool unsigned_op = expr->type->unsigned_flag ||
                     (a->type->unsigned_flag && b->type->unsigned_flag) || code == LSHIFT_EXPR;
  tree work = unsigned_op ? c_unsigned_variant(type) : c_signed_variant(type);
  return convert_to_type(type, fold(build(code, work, convert_to_type(work, a),
                                          convert_to_type(work, b))));
}

}  // namespace

// Pointers, reals, complex values and vectors are settled first, by returning or by starting again
// with an integer. Truth values and conversions to an equal or greater precision come next. What
// reaches the last switch is a true truncation, and there the form of the expression decides
// whether its operation can be done in the narrow type.
tree convert_to_integer(tree type, tree expr) {
  tree intype = expr->type;
  tree_code form = expr->code;

  if (!type_size(type)) {
    diag_error("conversion to incomplete type");
    return error_mark_tree;
  }

  switch (intype->code) {
    case POINTER_TYPE:
    case REFERENCE_TYPE:
      if (integer_zero_cst_p(expr))
        expr = zero_cst;
      else
        expr = fold(build_unary_expr(CONVERT_EXPR, c_type_for_size(32, 0), expr));
      return convert_to_integer(type, expr);
    case REAL_TYPE:
      return build_unary_expr(FIX_TRUNC_EXPR, type, expr);
    case COMPLEX_TYPE:
      return convert_to_type(type, fold(build_unary_expr(REALPART_EXPR, intype->type, expr)));
    case VECTOR_TYPE:
      if (mode_size(type_mode(type)) != mode_size(type_mode(intype))) {
        diag_error("can't convert between vector values of different size");
        return error_mark_tree;
      }
      return build_unary_expr(NOP_EXPR, type, expr);
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE:
      break;
    default:
      diag_error("aggregate value used where an integer was expected");
      return convert_to_type(type, zero_cst);
  }

  // Truth values take the new type as they are.  The node is copied, not
  // changed: it may be shared by a tree that still wants the old type.
  if (tree_code_class[form] == '<') {
    expr = copy_tree_node(expr);
    expr->type = type;
    return expr;
  }
  if (form == TRUTH_AND_EXPR || form == TRUTH_ANDIF_EXPR || form == TRUTH_OR_EXPR ||
      form == TRUTH_ORIF_EXPR || form == TRUTH_XOR_EXPR || form == TRUTH_NOT_EXPR) {
    // The copy has to come before the operand slots are overwritten, for the same reason as above.
    // TRUTH_NOT_EXPR has one operand, hence the test.
    expr = copy_tree_node(expr);
    tree_operand(expr, 0) = convert_to_type(type, tree_operand(expr, 0));
    if (form != TRUTH_NOT_EXPR) tree_operand(expr, 1) = convert_to_type(type, tree_operand(expr, 1));
    expr->type = type;
    return expr;
  }

  unsigned outprec = type_precision(type), inprec = type_precision(intype);
  if (outprec >= inprec) return build_unary_expr(NOP_EXPR, type, expr);

  // A truncation to a type narrower than its mode goes through the
  // integer type of the mode.
  if (type->code == ENUMERAL_TYPE || outprec != mode_bitsize(type_mode(type))) {
    // For a type of 5 bits in an 8-bit mode, expr is first converted to the 8-bit integer type,
    // where the cases below can narrow it; the outer NOP_EXPR then gives the 5-bit type.
    tree mode_type = c_type_for_mode(type_mode(type), type->unsigned_flag);
    if (mode_type) return build_unary_expr(NOP_EXPR, type, convert_to_type(mode_type, expr));
    return build_unary_expr(NOP_EXPR, type, expr);
  }

  switch (form) {
    // The low bits of these results depend on the low bits of the operands alone, so what the
    // operands held above them does not matter.
    case PLUS_EXPR: case MINUS_EXPR:
    case BIT_IOR_EXPR: case BIT_XOR_EXPR: case BIT_AND_EXPR: case BIT_ANDTC_EXPR:
      return narrow_operation(type, expr);

    case MULT_EXPR:
    case MIN_EXPR:
    case MAX_EXPR: {
      // Only when the narrow type holds the operands: a comparison or a
      // product of truncated values would be wrong.
      tree a = strip_widening_conversions(tree_operand(expr, 0), type);
      tree b = strip_widening_conversions(tree_operand(expr, 1), type);
      // As an example, the minimum of 256 and 1 is 1, but cut to 8 bits first the operands are 0
      // and 1 and the minimum becomes 0.
      if (type_precision(a->type) <= outprec && type_precision(b->type) <= outprec &&
          a->type->unsigned_flag == b->type->unsigned_flag)
        return narrow_operation(type, expr);
      break;
    }

    case RSHIFT_EXPR:
      // A right shift brings high bits down: 0x100 shifted by 1 is 0x80, while its low byte
      // shifted by 1 is 0. Counts below one move nothing down.
      if (tree_operand(expr, 1)->code == INTEGER_CST &&
          int_cst_less_p(tree_operand(expr, 1), one_cst))
        return narrow_operation(type, expr);
      break;

    case LSHIFT_EXPR: {
      tree count = tree_operand(expr, 1);
      // Bits move upwards here, so the narrow shift gives the same low bits while the count is
      // below the width. For 8 bits, counts 0 to 7 are narrowed and 8 or more give zero.
      if (count->code == INTEGER_CST && int_cst_sign(count) >= 0 && type->unsigned_flag &&
          type_size(type)->code == INTEGER_CST) {
        if (int_cst_less_p(count, type_size(type))) return narrow_operation(type, expr);
        // Every bit is shifted out.
        tree zero = convert_to_type(type, zero_cst);
        if (expr->side_effects_flag) return build(COMPOUND_EXPR, type, expr, zero);
        return zero;
      }
      break;
    }

    case NEGATE_EXPR:
    case BIT_NOT_EXPR: {
      // Negation and complement also need nothing but the low bits of the operand. The work type
      // keeps the signedness of the original operation.
      tree work = intype->unsigned_flag ? c_unsigned_variant(type) : c_signed_variant(type);
      return convert_to_type(
          type, fold(build_unary_expr(form, work, convert_to_type(work, tree_operand(expr, 0)))));
    }

    case NOP_EXPR:
      // A widening that is cut off again cancels out: short to int to char becomes short to char.
      return convert_to_type(type, strip_widening_conversions(tree_operand(expr, 0), type));

    case COND_EXPR:
      // The condition stays as it is; each arm gets its own truncation and with it a chance to be
      // narrowed.
      return fold(build(COND_EXPR, type, tree_operand(expr, 0),
                        convert_to_type(type, tree_operand(expr, 1)),
                        convert_to_type(type, tree_operand(expr, 2))));

    default:
      break;
  }
  return build_unary_expr(NOP_EXPR, type, expr);
}
