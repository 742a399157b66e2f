// C type checking of expressions, and initialisers.
#ifndef QUELM_C_FAMILY_C_TYPECK_H
#define QUELM_C_FAMILY_C_TYPECK_H

#include "core/coretypes.h"
#include "tree/tree.h"

// The tree code written in the source for an expression (ERROR_MARK when
// parenthesised), kept in the expression's extra word for the warnings
// about confusing nesting.
inline int c_operator_code(tree expression) { return int(exp_extra(expression)); }
inline void set_c_operator_code(tree expression, int code) { exp_extra(expression) = uint32_t(code); }

// C flags of record and union types: some member, at any depth, is const
// (or volatile).
inline bool c_type_fields_readonly(tree type) { return type->lang_flag_1; }
inline bool c_type_fields_volatile(tree type) { return type->lang_flag_2; }

// C flag of an array reference: its array was made addressable when the
// reference was built, so everything below it already is (a second walk
// would change nothing and say nothing).
inline bool c_array_ref_object_addressable(tree ref) { return ref->lang_flag_0; }
inline void set_c_array_ref_object_addressable(tree ref) { ref->lang_flag_0 = 1; }

// ---------------------------------------------------------------------
// Type rules.  Compatibility levels: 0 incompatible, 1 compatible, 2
// compatible but worth a warning.  Qualifier sets are the TYPE_QUAL_*
// bits of tree/tree.h.

// The expression, or the error node (after a message) when its type is
// incomplete.
tree ensure_complete_expr(tree expression);
// Reports the use of a value (or null) of an incomplete type.
void incomplete_type_error(tree value, tree type);
// type qualified with the union of its qualifiers and those of like.
tree merge_target_qualifiers(tree type, tree like);
// The type of the usual arithmetic conversions of two arithmetic types,
// or the composite type of two compatible types.
tree merged_type(tree t1, tree t2);
int c_types_compatible(tree type1, tree type2);
int pointer_targets_compatible(tree pointer1, tree pointer2);
int fn_types_compatible(tree function1, tree function2);
int arg_type_lists_compatible(tree args1, tree args2);
// sizeof as a folded constant of size_t, with its diagnostics; the same
// value quietly; the step of pointer arithmetic, in the size type.
tree c_type_size_value(tree type);
tree c_type_size_quiet(tree type);
tree c_pointee_size_bytes(tree type);
// The constant initial value of a read-only variable, or the variable.
tree constant_value_of_decl(tree decl);
tree constant_value_for_rvalue(tree decl);
// Arrays and functions as pointers; anything else unchanged.
tree decay_array_or_function(tree expression);
// The operand after decay and the default promotions.
tree c_promote_operand(tree expression);
int c_is_lvalue(tree expression);
// As c_is_lvalue; reports `message' as an error when it is not one.
int require_lvalue(tree expression, const char *message);
// Under -pedantic: compound, conditional and cast expressions as lvalues.
void warn_nonstandard_lvalue(tree_code code);
// A store ("assignment", "increment" ...) into a read-only object.
void warn_readonly_store(tree lvalue, const char *word);
// Marks the object whose address is taken; 0 after an error.
int mark_addressable_expr(tree expression);
int promotes_to_int_p(tree type);
// The type after default argument promotion, or null when unchanged.
tree promoted_type_of(tree type);
int args_self_promoting_p(tree arg_types);
tree array_element_base_type(tree type);
// A qualified variant; an array type passes the qualifiers to its
// elements.
tree c_qualified_type(tree type, int qualifiers);
void apply_qualifiers_to_decl(int qualifiers, tree decl);

// ---------------------------------------------------------------------
// Identifiers, members, unary, conditional, comma and cast expressions.

tree c_identifier_expr(tree identifier, int called);
// The members from a record or union type down to the named member (one
// entry per level, the outermost anonymous member first), or null.
tree find_member_path(tree type, tree identifier);
tree c_member_ref(tree object, tree member);
tree c_deref(tree pointer, const char *operator_text);
tree c_subscript(tree array, tree index);
tree c_unary_op(tree_code code, tree operand, int no_conversion);
// The operation pushed into a compound or conditional operand, or null.
tree unary_op_on_compound_lvalue(tree_code code, tree operand, int no_conversion);
tree c_conditional(tree condition, tree then_operand, tree else_operand);
// The comma expression of a list of expressions in source order.
tree c_comma_list(tree list);
tree c_cast(tree type, tree expression);
tree c_cast_from_type_name(tree type_name, tree expression);
tree c_align_of_type(tree type);
tree c_align_of_expr(tree expression);
tree c_va_arg(tree expression, tree type);
tree c_label_address(tree identifier);
// ++ and -- of a _Bool lvalue.
tree boolean_increment(tree_code code, tree argument);

// ---------------------------------------------------------------------
// Arithmetic, comparison and logical operators.

// A binary operator written in the source: c_binary_op with the
// warnings about confusing nesting; records the code written.
tree c_binary_op_from_parser(tree_code code, tree left, tree right);
// With `convert' the operands get the default promotions first.
tree c_binary_op(tree_code code, tree left, tree right, int convert);
tree pointer_plus_integer(tree_code code, tree pointer, tree integer);
tree c_pointer_difference(tree pointer0, tree pointer1);
// Narrows the operands of a comparison; a constant answer, or null with
// the operands, the type to compare in and the code updated.
tree shorten_comparison(tree *op0, tree *op1, tree *result_type, tree_code *code);
// expr as a condition: a value of the truth-value type (int).
tree c_to_truth_value(tree expr);
void report_bad_operands(tree_code code);
void warn_constant_overflow(tree expression);
void warn_overflow(tree expression);
void warn_unsigned_conversion(tree result, tree operand);
int constant_fits_type(tree constant, tree type);
tree convert_with_overflow_check(tree type, tree expression);
unsigned minimum_precision(tree value, int unsigned_p);

// ---------------------------------------------------------------------
// Calls, assignments and returns.

tree c_call_expr(tree function, tree arguments);
// The arguments converted for the parameter types (in source order).
tree convert_call_arguments(tree parm_types, tree arguments, tree name, tree fundecl);
// code is NOP_EXPR for a plain `='.
tree c_assign(tree left, tree_code code, tree right);
// A value converted as if by assignment.  The context ("assignment",
// "initialization", "return") is null for an argument, which is then
// named by its number and the called function.
tree convert_for_store(tree type, tree value, const char *context, tree fundecl,
                       tree function_name, int argument_number);
void warn_store_conversion(const char *message, const char *context, tree function_name,
                           int argument_number);
// A call of a built-in function rewritten as an expression, or null.
tree builtin_call_as_expression(tree fndecl, tree arguments, tree converted);
tree c_return_statement(tree value);
// A value converted to a parameter's type as for an assignment.
tree convert_inline_argument(tree parm, tree value, tree fn);

// Puts the expression code's state back to its start (a fresh run).
void reset_c_expressions();

// Initialisers.  The parser brackets every initialiser with
// begin_initializer and finish_init; a brace-enclosed one arrives as a
// stream of events (braces, designators, element values).

void begin_initializer(tree decl, tree asm_name, int top_level);
void finish_init();

// The trail from the declared object to the element being initialised
// ("x.a[2].b"), printed after every initialiser diagnostic.
void trail_push_text(const char *text);
void trail_push_member(tree member);
void trail_push_index(int index);
size_t trail_text_length();
void trail_format(char *buffer);
void init_error(const char *message);
void init_pedwarn(const char *message);
void init_warning(const char *message);

// One initialiser value fitted to the type it initialises, or the error
// node.
tree fit_initializer(tree type, tree init, int require_constant, int constructor_constant);
// Stores the fitted initial value of a declaration.
void set_declaration_initializer(tree decl, tree init);
tree comma_initializer_constant(tree value, tree type);

// Brace-enclosed initialisers.  Kinds of levels: 0 an explicit brace, 1
// an implicit level (elements without their braces), 2 a level opened
// for a designator.  The constructors made have one element per member
// or index; the purpose of an array element is its index, or a
// range_expr of the first and last index when one value fills a range.
void open_initializer_braces(tree type);
void descend_init_level(int kind);
tree pop_init_level(int kind);
int set_designator(int array);
void designate_index(tree first, tree last);
void designate_field(tree name);
void process_init_element(tree value);

// Puts the initialiser state back to its start (a fresh run).
void reset_initializers();

#endif
