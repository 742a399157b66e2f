// C type checking of expressions, and initialisers.
#ifndef QUELM_C_FAMILY_C_TYPECK_H
#define QUELM_C_FAMILY_C_TYPECK_H

#include "core/coretypes.h"
#include "tree/tree.h"

// Reports the use of a value (or null) of an incomplete type.
void incomplete_type_error(tree value, tree type);

// The tree code written in the source for an expression (ERROR_MARK when
// parenthesised), kept in the expression's extra word for the warnings
// about confusing nesting.
inline int c_operator_code(tree expression) { return int(exp_extra(expression)); }
inline void set_c_operator_code(tree expression, int code) { exp_extra(expression) = uint32_t(code); }

// Types.
int c_types_compatible(tree type1, tree type2);
tree c_type_size_value(tree type);
tree c_promote_operand(tree expression);
// The type after default argument promotion, or null when unchanged.
tree promoted_type_of(tree type);
// The constant initial value of a read-only variable, or the variable.
tree constant_value_of_decl(tree decl);
// The type of the usual arithmetic conversions of two arithmetic types,
// or the composite type of two compatible types.
tree merged_type(tree t1, tree t2);
int args_self_promoting_p(tree arg_types);
// A qualified variant; an array type passes the qualifiers to its
// elements.
tree c_qualified_type(tree type, int qualifiers);
void apply_qualifiers_to_decl(int qualifiers, tree decl);
// Marks the object whose address is taken; 0 after an error.
int mark_addressable_expr(tree expression);

// Expressions.
tree c_identifier_expr(tree identifier, int called);
tree c_member_ref(tree object, tree member);
tree c_deref(tree pointer, const char *operator_text);
tree c_subscript(tree array, tree index);
tree c_unary_op(tree_code code, tree operand, int no_conversion);
tree c_conditional(tree condition, tree then_operand, tree else_operand);
tree c_comma_list(tree list);
tree c_cast_from_type_name(tree type_name, tree expression);
tree c_align_of_type(tree type);
tree c_align_of_expr(tree expression);
tree c_va_arg(tree expression, tree type);
tree c_label_address(tree identifier);
tree c_binary_op_from_parser(tree_code code, tree left, tree right);
// expr as a condition: a value of the truth-value type (int) that is 0
// or 1.
tree c_to_truth_value(tree expr);
void warn_overflow(tree expression);
// With `convert' the operands get the default promotions first.
tree c_binary_op(tree_code code, tree left, tree right, int convert);
void warn_constant_overflow(tree expression);
unsigned minimum_precision(tree value, int unsigned_p);
tree c_call_expr(tree function, tree arguments);
tree c_assign(tree left, tree_code code, tree right);
tree c_return_statement(tree value);
// A value converted to a parameter's type as for an assignment.
tree convert_inline_argument(tree parm, tree value, tree fn);

// Initialisers.
void begin_initializer(tree decl, tree asm_name, int top_level);
// Stores the fitted initial value of a declaration.
void set_declaration_initializer(tree decl, tree init);
void finish_init();
void open_initializer_braces(tree type);
void descend_init_level(int kind);
tree pop_init_level(int kind);
void designate_field(tree name);
void designate_index(tree first, tree last);
void process_init_element(tree value);

#endif
