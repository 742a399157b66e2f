// Variable and constant output.  Until it is built nothing is written;
// the test of load-time constants, which the C front end asks for every
// static initialiser, is complete.

#include "output/varasm.h"

#include "core/langhooks.h"
#include "rtl/rtl.h"
#include "tree/tree.h"

void assemble_external(tree) {}
void assemble_function_start(tree, const char *) {}
void output_deferred_function_constants(tree, const char *) {}
void finish_weak_decls() {}
void output_alias_definition(tree, tree) {}
void make_decl_rtl(tree, const char *) {}
void assemble_variable_decl(tree, int, int, int) {}
int decode_register_name(const char *) { return -1; }
rtx const_double_from_real(const real_value &, machine_mode) { return nullptr; }
rtx immed_double_const(uint32_t, int32_t, machine_mode) { return nullptr; }
void init_varasm_tables() {}
void make_var_volatile(tree) {}
void mark_decl_weak(tree) {}
void merge_weak_attribute(tree, tree) {}
void output_toplevel_asm(tree) {}
rtx pool_constant_of_address(rtx) { return nullptr; }
machine_mode pool_mode_of_address(rtx) { return machine_mode(0); }
void clear_const_double_chain() {}
int private_label_counter = 0;
const char *unit_first_global_name = nullptr;
const char *unit_weak_global_name = nullptr;

// ---------------------------------------------------------------------
// Load-time constants.

namespace {

bool integral_type_p(tree type) {
  return type->code == INTEGER_TYPE || type->code == ENUMERAL_TYPE ||
         type->code == BOOLEAN_TYPE || type->code == CHAR_TYPE;
}

bool pointer_like_p(tree type) {
  return type->code == POINTER_TYPE || type->code == REFERENCE_TYPE;
}

bool real_like_p(tree type) {
  return type->code == REAL_TYPE ||
         (type->code == COMPLEX_TYPE && type->type->code == REAL_TYPE);
}

// Whether a conversion keeps or narrows an integer-like width, so that a
// difference of label addresses may be looked through it.
bool narrowing_integer_conversion_p(tree t) {
  if (t->code != NOP_EXPR && t->code != CONVERT_EXPR && t->code != NON_LVALUE_EXPR) return false;
  tree inner = tree_operand(t, 0);
  if (inner == error_mark_tree) return false;
  machine_mode inner_mode = type_mode(inner->type);
  mode_class cls = mode_class_of(inner_mode);
  if (cls != MODE_INT && cls != MODE_PARTIAL_INT && cls != MODE_COMPLEX_INT &&
      cls != MODE_VECTOR_INT)
    return false;
  return mode_bitsize(inner_mode) >= mode_bitsize(type_mode(t->type));
}

tree strip_narrowing_integer_conversions(tree t) {
  while (narrowing_integer_conversion_p(t)) t = tree_operand(t, 0);
  return t;
}

bool narrow_integral_p(tree type) {
  return integral_type_p(type) && type_precision(type) < 32;
}

}  // namespace

tree initializer_constant_valid(tree value, tree endtype) {
  value = language_hooks.expand_constant(value);
  switch (value->code) {
    case INTEGER_CST:
    case REAL_CST:
    case COMPLEX_CST:
    case VECTOR_CST:
    case STRING_CST:
      return null_pointer_cst;

    case CONSTRUCTOR:
      if ((value->type->code == RECORD_TYPE || value->type->code == UNION_TYPE) &&
          value->constant_flag && constructor_elements(value))
        return initializer_constant_valid(list_value(constructor_elements(value)), endtype);
      return value->static_flag ? null_pointer_cst : nullptr;

    case ADDR_EXPR:
    case FDESC_EXPR:
      return static_address_p(tree_operand(value, 0)) ? tree_operand(value, 0) : nullptr;

    case NON_LVALUE_EXPR:
    case VIEW_CONVERT_EXPR:
      return initializer_constant_valid(tree_operand(value, 0), endtype);

    case NOP_EXPR:
    case CONVERT_EXPR: {
      tree operand = tree_operand(value, 0);
      tree from = operand->type, to = value->type;
      if (pointer_like_p(from) && pointer_like_p(to))
        return initializer_constant_valid(operand, endtype);
      if (real_like_p(from) && real_like_p(to)) return initializer_constant_valid(operand, endtype);
      if (integral_type_p(from) && integral_type_p(to)) {
        if (type_precision(from) == type_precision(to))
          return initializer_constant_valid(operand, endtype);
        tree inner = initializer_constant_valid(operand, endtype);
        return inner == null_pointer_cst ? inner : nullptr;
      }
      if (pointer_like_p(from) && integral_type_p(to) &&
          type_precision(to) >= type_precision(from))
        return initializer_constant_valid(operand, endtype);
      if (integral_type_p(from) && pointer_like_p(to)) {
        if (integer_zero_cst_p(operand)) return null_pointer_cst;
        if (type_precision(from) >= type_precision(to))
          return initializer_constant_valid(operand, endtype);
        return nullptr;
      }
      if (to->code == UNION_TYPE) return initializer_constant_valid(operand, endtype);
      return nullptr;
    }

    case PLUS_EXPR: {
      if (narrow_integral_p(endtype)) return nullptr;
      tree first = initializer_constant_valid(tree_operand(value, 0), endtype);
      tree second = initializer_constant_valid(tree_operand(value, 1), endtype);
      if (first == null_pointer_cst) return second;
      if (second == null_pointer_cst) return first;
      return nullptr;
    }

    case MINUS_EXPR: {
      if (!narrow_integral_p(endtype)) {
        tree first = initializer_constant_valid(tree_operand(value, 0), endtype);
        tree second = initializer_constant_valid(tree_operand(value, 1), endtype);
        if (second == null_pointer_cst) return first;
        if (first && first == second) return null_pointer_cst;
        if (first && second && first->code == STRING_CST && second->code == STRING_CST &&
            string_pointer(first) == string_pointer(second))
          return null_pointer_cst;
      }
      if (integral_type_p(endtype)) {
        tree first = strip_narrowing_integer_conversions(tree_operand(value, 0));
        tree second = strip_narrowing_integer_conversions(tree_operand(value, 1));
        if (first->code == ADDR_EXPR && tree_operand(first, 0)->code == LABEL_DECL &&
            second->code == ADDR_EXPR && tree_operand(second, 0)->code == LABEL_DECL)
          return null_pointer_cst;
      }
      return nullptr;
    }

    default:
      return nullptr;
  }
}
