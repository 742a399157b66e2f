// C type checking of expressions, and initialisers.
//
// The type rules every C expression rests on (completeness,
// compatibility, the usual arithmetic conversions, decay, promotions,
// lvalues and addresses), the builders of every expression the parser
// reads (names, members, unary and binary operators, conditionals, commas,
// casts, calls, assignments, returns) with their diagnostics, and the
// conversion as if by assignment that calls, returns and initialisers
// share.  Every builder folds what it builds; the error node absorbs
// further errors, so one faulty construct gives one message.
//
// The initialisers at the end of the file fit single values to the objects
// they initialise and assemble brace-enclosed initialisers level by level.
#include "c-family/c-typeck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "c-family/c-common.h"
#include "c-family/c-convert.h"
#include "c-family/c-decl.h"
#include "c-family/c-format.h"
#include "c-family/c-lex.h"
#include "c-family/c-opts.h"
#include "c-family/c-semantics.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/function.h"
#include "expand/stmt.h"
#include "output/varasm.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tree/fold-const.h"
#include "tree/stor-layout.h"
#include "tree/tree.h"

namespace {

// Set once "(Each undeclared identifier is reported only once" has been
// given in this run.
bool undeclared_notice_given = false;

// A missing type counts as an error, so callers can test a type field without checking it for null
// first.
bool error_type_p(tree type) { return !type || type->code == ERROR_MARK; }
bool error_p(tree t) { return t == error_mark_tree || t->code == ERROR_MARK || error_type_p(t->type); }

// Enumerations and booleans count here but not in arithmetic_code_p. Code that tests with the
// latter first maps both to INTEGER_TYPE, as c_unary_op, c_conditional and canonical_operand_code
// do; without that step an enumerator would be refused as an operand.
bool integral_code_p(tree_code code) {
  return code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE || code == CHAR_TYPE;
}
bool integral_type_p(tree type) { return integral_code_p(type->code); }
bool arithmetic_code_p(tree_code code) {
  return code == INTEGER_TYPE || code == REAL_TYPE || code == COMPLEX_TYPE;
}
bool pointer_code_p(tree_code code) { return code == POINTER_TYPE || code == REFERENCE_TYPE; }
bool void_type_p(tree type) { return type && type->code == VOID_TYPE; }
// A type is complete once it has a size. void has none, so places where void is acceptable, such
// as the target of a pointer being stepped, use the variant below.
bool complete_type_p(tree type) { return type_size(type) != nullptr; }
bool complete_or_void_type_p(tree type) { return complete_type_p(type) || void_type_p(type); }

bool conversion_code_p(tree_code code) {
  return code == NOP_EXPR || code == CONVERT_EXPR || code == NON_LVALUE_EXPR;
}

// Conversions that keep the type.
tree strip_type_nops(tree t) {
  while (conversion_code_p(t->code) && tree_operand(t, 0) != error_mark_tree &&
         tree_operand(t, 0)->type == t->type)
    t = tree_operand(t, 0);
  return t;
}

// The code recorded for the nesting warnings, ERROR_MARK for none.
tree_code written_code(tree t) {
  if (!tree_is_expression(t)) return ERROR_MARK;
  int code = c_operator_code(t);
  return code > 0 && code < MAX_TREE_CODES ? tree_code(code) : ERROR_MARK;
}

// A node that is never an lvalue nor a null pointer constant, even for a
// constant.
tree non_lvalue_node(tree x) {
  tree t = build_unary_expr(NON_LVALUE_EXPR, x->type, x);
  // The constant flag is carried over, so the wrapped value still counts as constant in an
  // initialiser, though its code is no longer INTEGER_CST and tests for a literal zero miss it.
  t->constant_flag = x->constant_flag;
  return t;
}

const char *name_of(tree decl) {
  return decl_name(decl) ? identifier_text(decl_name(decl)) : "";
}

// The size of a type in chars, in the size type.
tree size_in_chars(tree type) {
  // The size in units is divided by the bytes of a char, rounding up. With an 8-bit char the
  // divisor is 1 and the size stays as it is.
  unsigned char_bytes = type_precision(std_char_type) / 8;
  return size_binop(CEIL_DIV_EXPR, type_size_unit(type),
                    size_constant_of_kind(int32_t(char_bytes), SIZETYPE));
}

tree as_size_t(tree size) { return fold(build_unary_expr(NOP_EXPR, c_size_t_type, size)); }

// -Wsign-compare follows -W unless given.
bool sign_compare_warnings() {
  return warn_sign_compare < 0 ? extra_warnings != 0 : warn_sign_compare != 0;
}

// The two's complement double word of a constant, compared as signed or
// unsigned.
uint64_t cst_bits(tree t) { return uint64_t(uint32_t(int_cst_high(t))) << 32 | int_cst_low(t); }
bool cst_less(tree a, tree b, bool unsigned_p) {
  uint64_t x = cst_bits(a), y = cst_bits(b);
  // With all 64 bits set against 1, the signed comparison sees -1 < 1 and says less, while the
  // unsigned one sees the greatest value and says not less.
  return unsigned_p ? x < y : int64_t(x) < int64_t(y);
}

// Members are tried in declaration order, so with several compatible ones the first wins.
// c_types_compatible also accepts a member whose type is in error, which keeps one mistake from
// causing another message.
tree first_field_compatible_with(tree union_type, tree type) {
  for (tree field = type_fields(union_type); field; field = field->chain)
    if (c_types_compatible(field->type, type)) return field;
  return nullptr;
}

}  // namespace

// =====================================================================
// Type rules.

tree ensure_complete_expr(tree value) {
  // Gives the value back or the error node, never null, so a caller can use the result at once and
  // test it with error_p. A type already in error is not reported again.
  tree type = value->type;
  if (error_type_p(type)) return error_mark_tree;
  if (complete_type_p(type)) return value;
  incomplete_type_error(value, type);
  return error_mark_tree;
}

// The value is used just to name a variable or parameter in the message; null is allowed when
// there is no such thing, as in c_member_ref.
void incomplete_type_error(tree value, tree type) {
  if (error_type_p(type)) return;
  if (value && (value->code == VAR_DECL || value->code == PARM_DECL)) {
    diag_error("`%s' has an incomplete type", name_of(value));
    return;
  }
  const char *word;
  for (;;) {
    switch (type->code) {
      case RECORD_TYPE: word = "struct"; break;
      case UNION_TYPE: word = "union"; break;
      case ENUMERAL_TYPE: word = "enum"; break;
      case VOID_TYPE:
        diag_error("invalid use of void expression");
        return;
      case ARRAY_TYPE:
        if (type_domain(type)) {
          // A domain without an upper bound is a flexible array member. With a bound present the
          // array can be incomplete only through its element type, so the loop goes round again
          // with that: for struct s a[3] the message names struct s.
          if (!type_max_value(type_domain(type))) {
            diag_error("invalid use of flexible array member");
            return;
          }
          type = type->type;
          continue;
        }
        diag_error("invalid use of array with unspecified bounds");
        return;
      default:
        report_internal_abort("c-typeck.c", 121, "incomplete_type_error");
    }
    break;
  }
  tree name = type_name(type);
  // When the type's name is a typedef declaration, the tag word is of no use and the typedef is
  // named instead; otherwise the name is an identifier, or there is none.
  if (name && name->code == TYPE_DECL)
    diag_error("invalid use of incomplete typedef `%s'", name_of(name));
  else
    diag_error("invalid use of undefined type `%s %s'", word,
               name ? identifier_text(name) : "<anonymous>");
}

tree c_qualified_type(tree type, int qualifiers) {
  if (error_type_p(type)) return type;
  // Qualifiers of an array belong to its elements: const applied to int[3] gives an array of three
  // const int. The recursion does this through further dimensions and keeps each domain.
  if (type->code == ARRAY_TYPE)
    return array_type_of(c_qualified_type(type->type, qualifiers), type_domain(type));
  if ((qualifiers & TYPE_QUAL_RESTRICT) &&
      (!pointer_code_p(type->code) || type->type->code == FUNCTION_TYPE)) {
    // After the error the qualifier is dropped and the remaining ones are still applied, so the
    // caller gets a usable type.
    diag_error("invalid use of `restrict'");
    qualifiers &= ~TYPE_QUAL_RESTRICT;
  }
  return qualified_type_variant(type, qualifiers);
}

// Adds the qualifiers of `like` to those that `type` has. c_conditional uses it so that a choice
// between const int * and a void pointer does not lose the const.
tree merge_target_qualifiers(tree type, tree like) {
  return c_qualified_type(type, type_qualifiers(type) | type_qualifiers(like));
}

// The flags go on the declaration as well as the type, because the expression code reads
// readonly_flag and volatile_flag from the node itself. A reference counts as read-only whatever
// its qualifiers, as it cannot be made to refer elsewhere.
void apply_qualifiers_to_decl(int qualifiers, tree decl) {
  tree type = decl->type;
  if ((qualifiers & TYPE_QUAL_CONST) || (type && type->code == REFERENCE_TYPE))
    decl->readonly_flag = 1;
  if (qualifiers & TYPE_QUAL_VOLATILE) {
    // side_effects_flag is what later code looks at before it drops an unused operand, so a
    // volatile object needs it for a bare read to survive.
    decl->side_effects_flag = 1;
    decl->volatile_flag = 1;
  }
  if (qualifiers & TYPE_QUAL_RESTRICT) {
    if (!type || !pointer_code_p(type->code) || type->type->code == FUNCTION_TYPE)
      diag_error("invalid use of `restrict'");
    else if (flag_strict_aliasing)
      as_decl(decl)->pointer_alias_set = -2;
  }
}

tree array_element_base_type(tree type) {
  while (type->code == ARRAY_TYPE) type = type->type;
  return type;
}

// The narrow standard types are named outright, so they promote whatever their precision on the
// target; other integer types and enumerations promote when narrower than int. float is not
// covered here but in promoted_type_of.
int promotes_to_int_p(tree type) {
  tree main = type_main_variant(type);
  switch (type->code) {
    case INTEGER_TYPE:
      return main == std_char_type || main == std_signed_char_type ||
             main == std_unsigned_char_type || main == std_short_type ||
             main == std_unsigned_short_type || type_precision(type) < type_precision(std_int_type);
    case ENUMERAL_TYPE:
      return type_precision(type) < type_precision(std_int_type);
    case BOOLEAN_TYPE:
      return 1;
    default:
      return 0;
  }
}

// Null means that the default promotions leave the type alone, and callers use the result as a yes
// or no. An 8-bit unsigned char gives int, since int holds all its values; an unsigned short as
// wide as int would give unsigned int; float gives double.
tree promoted_type_of(tree type) {
  if (type_main_variant(type) == std_float_type) return std_double_type;
  if (promotes_to_int_p(type)) {
    if (type->unsigned_flag &&
        (flag_traditional || type_precision(type) == type_precision(std_int_type)))
      return std_unsigned_type;
    return std_int_type;
  }
  return nullptr;
}

// Tells whether a prototype could also describe an old-style function, whose arguments arrive
// promoted.
int args_self_promoting_p(tree arg_types) {
  for (tree p = arg_types; p; p = p->chain) {
    tree type = list_value(p);
    // A full prototype ends with a void entry, so a last entry of another type means a variable
    // argument list: (int, ...) answers 0, and so does (int, char) because char promotes, while
    // (int, double) answers 1.
    if (!p->chain && type != std_void_type) return 0;
    if (!type) return 0;
    if (type_main_variant(type) == std_float_type) return 0;
    if (promotes_to_int_p(type)) return 0;
  }
  return 1;
}

// Returns 0 for incompatible, 1 for compatible and 2 for compatible but deserving a warning.
// Callers that need an exact match must compare with 1.
int c_types_compatible(tree t1, tree t2) {
  // Null and erroneous types match everything, so that a type already reported does not lead to
  // further messages.
  if (t1 == t2 || !t1 || !t2 || t1->code == ERROR_MARK || t2->code == ERROR_MARK) return 1;

  // A size type stands for the integer type it was made from.
  if (t1->code == INTEGER_TYPE && type_is_size_type(t1) && type_values(t1)) t1 = type_values(t1);
  if (t2->code == INTEGER_TYPE && type_is_size_type(t2) && type_values(t2)) t2 = type_values(t2);
  // An enumeration is compatible with its underlying integer type.
  if (t1->code == ENUMERAL_TYPE) t1 = c_type_for_size(type_precision(t1), t1->unsigned_flag);
  if (t2->code == ENUMERAL_TYPE) t2 = c_type_for_size(type_precision(t2), t2->unsigned_flag);

  if (t1 == t2) return 1;
  if (t1->code != t2->code) return 0;
  // Qualifiers on the outermost type must agree. Callers that do not care about them pass main
  // variants, as pointer_targets_compatible does.
  if (type_qualifiers(t1) != type_qualifiers(t2)) return 0;
  if (type_main_variant(t1) == type_main_variant(t2)) return 1;

  int attributes = target_hooks.compare_type_attributes
                       ? target_hooks.compare_type_attributes(t1, t2)
                       : 1;
  if (!attributes) return 0;

  int val = 0;
  switch (t1->code) {
    case POINTER_TYPE:
      // Targets are compared with their qualifiers, so a pointer to const int and a pointer to int
      // are different types here, although an assignment between them may only draw a warning.
      val = t1->type == t2->type ? 1 : c_types_compatible(t1->type, t2->type);
      break;
    case FUNCTION_TYPE:
      val = fn_types_compatible(t1, t2);
      break;
    case ARRAY_TYPE: {
      tree d1 = type_domain(t1), d2 = type_domain(t2);
      val = t1->type == t2->type ? 1 : c_types_compatible(t1->type, t2->type);
      if (!val) return 0;
      // A missing bound fits any other: int[] is compatible with int[5]. A bound known only at run
      // time is also let through below, since nothing can be compared now.
      if (!d1 || !d2 || d1 == d2) break;
      auto variable_bound = [](tree d) {
        return type_max_value(d) && (!type_min_value(d) || type_min_value(d)->code != INTEGER_CST ||
                                     type_max_value(d)->code != INTEGER_CST);
      };
      if (variable_bound(d1) || variable_bound(d2)) break;
      bool max1 = type_max_value(d1) != nullptr, max2 = type_max_value(d2) != nullptr;
      if (max1 && max2) {
        // Both bounds are constants here, so int[3] and int[4] come out as incompatible.
        if (!int_cst_equal_p(type_min_value(d1), type_min_value(d2)) ||
            !int_cst_equal_p(type_max_value(d1), type_max_value(d2)))
          val = 0;
      } else if (max1 != max2) {
        val = 0;
      }
      break;
    }
    default:
      // Two distinct record or union types are never compatible in C.
      break;
  }
  // The target's doubt about attributes lowers a plain match to 2 but does not turn a mismatch
  // into a match.
  return attributes == 2 && val == 1 ? 2 : val;
}

int pointer_targets_compatible(tree pointer1, tree pointer2) {
  // Main variants are compared, so const char * and char * have compatible targets. Whether a
  // qualifier is lost is left to the caller, which has the direction of the conversion.
  int val = c_types_compatible(type_main_variant(pointer1->type), type_main_variant(pointer2->type));
  if (val == 2 && pedantic_mode) diag_pedwarn("types are not quite compatible");
  return val;
}

int fn_types_compatible(tree f1, tree f2) {
  int val = 1;
  if (f1->type != f2->type) {
    // The result of the return types is kept in val and can be 2; it counts in the end if the
    // argument lists match with 1.
    val = c_types_compatible(f1->type, f2->type);
    if (!val) return 0;
  }
  tree args1 = type_arg_types(f1), args2 = type_arg_types(f2);
  if (!args1 && !args2) return val;
  if (!args1 || !args2) {
    // An old-style type matches a prototype whose types are unchanged by
    // the default promotions; the argument types recorded for an old-style
    // definition must match too, or deserve a warning.
    tree list = args1 ? args1 : args2;
    tree old_style = args1 ? f2 : f1;
    // int f() does not match int f(char): a call through the old-style type passes a promoted int
    // where the prototype expects a char.
    if (!args_self_promoting_p(list)) return 0;
    tree actual = type_actual_arg_types(old_style);
    if (actual && arg_type_lists_compatible(list, actual) != 1) val = 2;
    return val;
  }
  int lists = arg_type_lists_compatible(args1, args2);
  // Anything other than a clean match of the argument lists takes precedence; otherwise the doubt
  // from the return types, if there was one, is passed on.
  return lists != 1 ? lists : val;
}

int arg_type_lists_compatible(tree args1, tree args2) {
  int val = 1;
  for (;; args1 = args1->chain, args2 = args2->chain) {
    if (!args1 && !args2) return val;
    // The void entry that closes a full prototype counts as an element, so (int) and (int, ...)
    // differ in length and are incompatible.
    if (!args1 || !args2) return 0;
    tree a1 = list_value(args1), a2 = list_value(args2);
    int newval = 0;
    // A null entry is an argument of unspecified type. It arrives promoted, so it fits a type that
    // the promotions leave unchanged and no other.
    if (!a1) {
      if (promoted_type_of(a2)) return 0;
    } else if (!a2) {
      if (promoted_type_of(a1)) return 0;
    } else if (!(newval = c_types_compatible(type_main_variant(a1), type_main_variant(a2)))) {
      // An unnamed or transparent union matches a type of one of its
      // members of the same size.
      auto union_matches = [](tree u, tree other) {
        return u->code == UNION_TYPE && (!type_name(u) || as_type(u)->transparent_union_flag) &&
               type_size(u) && type_size(u)->code == INTEGER_CST && type_size(other) &&
               int_cst_equal_p(type_size(u), type_size(other)) &&
               first_field_compatible_with(u, other) != nullptr;
      };
      if (!union_matches(a1, a2) && !union_matches(a2, a1)) return 0;
    }
    // The worst doubt found so far is kept: one pair that matches with 2 makes the whole list 2,
    // unless a later pair does not match at all.
    if (newval > val) val = newval;
  }
}

// Serves two purposes: the usual arithmetic conversions of two arithmetic types, and the composite
// of two compatible types. It does not check compatibility, so callers with pointers, arrays or
// functions test that first.
tree merged_type(tree t1, tree t2) {
  // The same type needs no work, and if one side is in error the other is returned, so that the
  // expression keeps a usable type.
  if (t1 == t2) return t1;
  if (error_type_p(t1)) return t2;
  if (error_type_p(t2)) return t1;

  tree attributes = target_hooks.merge_type_attributes
                        ? target_hooks.merge_type_attributes(t1, t2)
                        : default_merge_type_attributes(t1, t2);

  if (t1->code == ENUMERAL_TYPE) t1 = c_type_for_size(type_precision(t1), 1);
  if (t2->code == ENUMERAL_TYPE) t2 = c_type_for_size(type_precision(t2), 1);
  tree_code code1 = t1->code, code2 = t2->code;

  if (code1 == COMPLEX_TYPE || code2 == COMPLEX_TYPE) {
    tree sub1 = code1 == COMPLEX_TYPE ? t1->type : t1;
    tree sub2 = code2 == COMPLEX_TYPE ? t2->type : t2;
    // The real types are merged as for two scalars: complex float with double gives complex
    // double. A complex type that already has the merged part type is used again rather than
    // built.
    tree sub = merged_type(sub1, sub2);
    if (code1 == COMPLEX_TYPE && t1->type == sub) return type_with_attributes(t1, attributes);
    if (code2 == COMPLEX_TYPE && t2->type == sub) return type_with_attributes(t2, attributes);
    return type_with_attributes(complex_type_of(sub), attributes);
  }

  switch (code1) {
    case INTEGER_TYPE:
    case REAL_TYPE: {
      if (code2 == REAL_TYPE && code1 != REAL_TYPE) return type_with_attributes(t2, attributes);
      if (code1 == REAL_TYPE && code2 != REAL_TYPE) return type_with_attributes(t1, attributes);
      unsigned p1 = type_precision(t1), p2 = type_precision(t2);
      if (p1 > p2) return type_with_attributes(t1, attributes);
      if (p2 > p1) return type_with_attributes(t2, attributes);
      tree m1 = type_main_variant(t1), m2 = type_main_variant(t2);
      // With equal precision the rank decides. Where int and long are equally wide, unsigned int
      // with long gives unsigned long: one side is long and one is unsigned. For two types without
      // a long among them the unsigned one wins.
      if (m1 == std_unsigned_long_type || m2 == std_unsigned_long_type)
        return type_with_attributes(std_unsigned_long_type, attributes);
      if (m1 == std_long_type || m2 == std_long_type)
        return type_with_attributes(t1->unsigned_flag || t2->unsigned_flag ? std_unsigned_long_type
                                                                           : std_long_type,
                                    attributes);
      if (m1 == std_long_double_type || m2 == std_long_double_type)
        return type_with_attributes(std_long_double_type, attributes);
      return type_with_attributes(t1->unsigned_flag ? t1 : t2, attributes);
    }

    case POINTER_TYPE: {
      tree target1 = t1->type, target2 = t2->type;
      // The targets are merged without their qualifiers and then get those of both: const int *
      // with volatile int * gives const volatile int *.
      tree target = merged_type(type_main_variant(target1), type_main_variant(target2));
      target = c_qualified_type(target, type_qualifiers(target1) | type_qualifiers(target2));
      return type_with_attributes(pointer_type_to(target), attributes);
    }

    case ARRAY_TYPE: {
      tree element = merged_type(t1->type, t2->type);
      // The side with a known bound is kept, so int[] merged with int[5] gives int[5]. A new type
      // is made just when neither operand has both the merged element and a domain.
      if (element == t1->type && type_domain(t1)) return type_with_attributes(t1, attributes);
      if (element == t2->type && type_domain(t2)) return type_with_attributes(t2, attributes);
      tree array = array_type_of(element, type_domain(t1) ? type_domain(t1) : type_domain(t2));
      return type_with_attributes(array, attributes);
    }

    case FUNCTION_TYPE: {
      tree value_type = merged_type(t1->type, t2->type);
      tree p1 = type_arg_types(t1), p2 = type_arg_types(t2);
      // A prototype wins over an old-style type. When the value type did not change, the existing
      // function type is returned with its argument list intact.
      if (value_type == t1->type && !p2) return type_with_attributes(t1, attributes);
      if (value_type == t2->type && !p1) return type_with_attributes(t2, attributes);
      if (!p1) return type_with_attributes(function_type_returning(value_type, p2), attributes);
      if (!p2) return type_with_attributes(function_type_returning(value_type, p1), attributes);

      // Both have prototypes: merge them position by position (inside a
      // parameter scope, as for a declarator's parameter list).
      enter_scope_level(0);
      mark_parameter_scope(1);
      // The new argument list is built front to back through a pointer to the last link, so the
      // order of the parameters is kept without reversing.
      tree head = nullptr, *tail = &head;
      for (; p1 && p2; p1 = p1->chain, p2 = p2->chain) {
        tree a1 = list_value(p1), a2 = list_value(p2);
        tree merged;
        if (!a1) {
          merged = a2;
        } else if (!a2) {
          merged = a1;
        } else {
          merged = nullptr;
          // The union may be on either side, so both are tried. If the other type is that of a
          // member, the member type is taken and the union drops out of the merged prototype.
          for (int side = 0; side < 2 && !merged; ++side) {
            tree u = side ? a2 : a1, other = side ? a1 : a2;
            if (u->code == UNION_TYPE && u != other && first_field_compatible_with(u, other)) {
              merged = other;
              if (pedantic_mode) diag_pedwarn("function types not truly compatible in ISO C");
            }
          }
          if (!merged) merged = merged_type(a1, a2);
        }
        *tail = make_tree_list(nullptr, merged);
        tail = &(*tail)->chain;
      }
      leave_scope_level(0, 0, 0);
      return type_with_attributes(function_type_returning(value_type, head), attributes);
    }

    default:
      return type_with_attributes(t1, attributes);
  }
}

// The value of sizeof. Functions and void count as one byte, and an incomplete type gives zero
// after the error, so the caller has a constant of type size_t in all cases.
tree c_type_size_value(tree type) {
  tree size;
  switch (type->code) {
    case FUNCTION_TYPE:
      if (pedantic_mode || warn_pointer_arith) diag_pedwarn("sizeof applied to a function type");
      size = size_one_cst;
      break;
    case VOID_TYPE:
      if (pedantic_mode || warn_pointer_arith) diag_pedwarn("sizeof applied to a void type");
      size = size_one_cst;
      break;
    case ERROR_MARK:
      size = size_one_cst;
      break;
    default:
      if (!complete_type_p(type)) {
        diag_error("sizeof applied to an incomplete type");
        size = size_zero_cst;
      } else {
        size = size_in_chars(type);
      }
      break;
  }
  return as_size_t(size);
}

// Gives the same answers as c_type_size_value but without messages, for callers that only need the
// number.
tree c_type_size_quiet(tree type) {
  tree_code code = type->code;
  if (code == FUNCTION_TYPE || code == VOID_TYPE || code == ERROR_MARK) return as_size_t(size_one_cst);
  if (!complete_type_p(type)) return as_size_t(size_zero_cst);
  return as_size_t(size_in_chars(type));
}

// The step of pointer arithmetic, left in the internal size type and not converted to size_t. The
// error case returns one and not zero, which keeps the later scaling and division meaningful.
tree c_pointee_size_bytes(tree type) {
  tree_code code = type->code;
  if (code == FUNCTION_TYPE || code == VOID_TYPE || code == ERROR_MARK) return size_one_cst;
  if (!complete_type_p(type)) {
    diag_error("arithmetic on pointer to an incomplete type");
    return size_one_cst;
  }
  return size_in_chars(type);
}

tree constant_value_of_decl(tree decl) {
  tree init = decl_initial(decl);
  // A const variable is replaced by its initialiser inside a function only. At file scope it stays
  // a variable, because there it is no constant expression and must be seen as such by the checks.
  // A braced initialiser is left out, since the object's address may matter.
  if (current_function_tree && !decl->volatile_flag && decl->readonly_flag && init &&
      init->code != ERROR_MARK && init->constant_flag && init->code != CONSTRUCTOR)
    return init;
  return decl;
}

tree constant_value_for_rvalue(tree decl) {
  // Pedantic mode keeps the variable so that uses of it as a constant are noticed; BLK mode means
  // an object handled in memory, whose initialiser is no substitute.
  if (pedantic_mode || decl_mode(decl) == BLK) return decl;
  return constant_value_of_decl(decl);
}

namespace {

// Strips non-lvalue wrappers and conversions that keep the type, passing
// the written operator code on; sets *not_lvalue when a wrapper went.
tree strip_rvalue_wrappers(tree exp, bool *not_lvalue) {
  tree original = exp;
  while (exp->code == NON_LVALUE_EXPR ||
         (exp->code == NOP_EXPR && tree_operand(exp, 0)->type == exp->type)) {
    if (exp->code == NON_LVALUE_EXPR && not_lvalue) *not_lvalue = true;
    exp = tree_operand(exp, 0);
  }
  if (exp != original && tree_is_expression(exp))
    set_c_operator_code(exp, c_operator_code(original));
  return exp;
}

// The bit-field whose value exp is, or null: a reference to the member,
// and also a comma expression ending in one, an assignment or compound
// assignment to the member (with the conversion back to the member's
// declared type round it, a NOP_EXPR) and its pre-increment or
// pre-decrement, whose values have the member's type and promote by its
// width.  A cast's CONVERT_EXPR ends the member's value.
tree bit_field_of_value(tree exp) {
  tree converted = nullptr;
  for (;;) {
    // For (a, s.f = 3) the walk takes the right side of the comma, passes the NOP_EXPR round the
    // assignment and notes its type, takes the left side of the assignment and arrives at the
    // member f.
    exp = strip_rvalue_wrappers(exp, nullptr);
    switch (exp->code) {
      case COMPOUND_EXPR:
        exp = tree_operand(exp, 1);
        break;
      case NOP_EXPR:
        if (tree_operand(exp, 0)->code != MODIFY_EXPR) return nullptr;
        converted = type_main_variant(exp->type);
        exp = tree_operand(exp, 0);
        break;
      case MODIFY_EXPR:
      case PREINCREMENT_EXPR:
      case PREDECREMENT_EXPR:
        exp = tree_operand(exp, 0);
        if (exp->code != COMPONENT_REF) return nullptr;
        break;
      case COMPONENT_REF: {
        tree field = tree_operand(exp, 1);
        if (!c_bit_field_p(field)) return nullptr;
        // The conversion passed on the way must lead to the member's declared type. One to another
        // type makes the value a plain value of that type, which no longer promotes by width.
        if (converted && converted != type_main_variant(field->type)) return nullptr;
        return field;
      }
      default:
        return nullptr;
    }
  }
}

// The value of a cast or of an operator other than those above is never
// the member's, but folding can give back an operand as the value
// (x + 0u, ~~x, c ? x : x, (unsigned) x with x unsigned) and converting a
// promoted member back to its declared type gives the member itself
// ((unsigned) (int) s.f is s.f).  Such a tree would be taken for the
// member when it is an operand and promote by the member's width: a
// CONVERT_EXPR, which bit_field_of_value does not look through, ends the
// member's value.
tree end_bit_field_value(tree value) {
  if (!error_p(value) && bit_field_of_value(value))
    return build_unary_expr(CONVERT_EXPR, value->type, value);
  return value;
}

}  // namespace

tree decay_array_or_function(tree exp) {
  // The type is read before the wrappers are stripped. not_lvalue remembers that one was there,
  // because the node inside could by itself pass as an lvalue.
  tree type = exp->type;
  if (error_type_p(type)) return error_mark_tree;
  tree_code code = type->code;
  bool not_lvalue = false;
  exp = strip_rvalue_wrappers(exp, &not_lvalue);

  if (code == FUNCTION_TYPE) return c_unary_op(ADDR_EXPR, exp, 0);
  if (code != ARRAY_TYPE) return exp;

  tree target = type->type;
  bool readonly = false, is_volatile = false;
  // In a reference or declaration, const and volatile may be marked on the node rather than in its
  // type. They are moved to the element type here, so that the pointer made from a const array
  // does not allow writing.
  if (tree_class(exp) == 'r' || tree_is_decl(exp)) {
    readonly = exp->readonly_flag;
    is_volatile = exp->volatile_flag;
  }
  int qualifiers = type_qualifiers(type) | (readonly ? TYPE_QUAL_CONST : 0) |
                   (is_volatile ? TYPE_QUAL_VOLATILE : 0);
  if (qualifiers) target = c_qualified_type(target, qualifiers | type_qualifiers(target));

  // The array was reached through a pointer, so that pointer, with its type changed to point at
  // the element, is the address wanted.
  if (exp->code == INDIRECT_REF) return convert_to_type(pointer_type_to(target), tree_operand(exp, 0));
  if (exp->code == COMPOUND_EXPR) {
    // Decay works on the last operand of a comma: (a, arr) becomes (a, &arr[0]), with the left
    // side still evaluated first.
    tree second = decay_array_or_function(tree_operand(exp, 1));
    if (error_p(second)) return error_mark_tree;
    return build(COMPOUND_EXPR, second->type, tree_operand(exp, 0), second);
  }
  bool lvalue_array = !not_lvalue && c_is_lvalue(exp);
  // Before C99 an array that is not an lvalue stays an array; the
  // operation that uses it reports the misuse.
  if (!flag_isoc99 && !lvalue_array) return exp;

  tree pointer_type = pointer_type_to(target);
  if (exp->code == VAR_DECL) {
    if (!mark_addressable_expr(exp)) return error_mark_tree;
    // The address of the array variable is given the type pointer to element directly, without a
    // conversion node on top. It is a constant if the variable has a static address, so it can
    // stand in a static initialiser.
    tree address = build_unary_expr(ADDR_EXPR, pointer_type, exp);
    address->constant_flag = static_address_p(exp);
    return address;
  }
  tree address = c_unary_op(ADDR_EXPR, exp, 1);
  if (error_p(address)) return error_mark_tree;
  return convert_to_type(pointer_type, address);
}

// The conversion an operand undergoes in an expression. The order counts: arrays and functions
// decay first, names are replaced by their constants, and bit-fields are looked at before the
// plain integer promotions.
tree c_promote_operand(tree exp) {
  tree type = exp->type;
  if (error_type_p(type)) return error_mark_tree;
  tree_code code = type->code;
  if (code == FUNCTION_TYPE || code == ARRAY_TYPE) return decay_array_or_function(exp);

  if (exp->code == CONST_DECL && decl_initial(exp)) {
    exp = decl_initial(exp);
  } else if (opt_level && exp->code == VAR_DECL) {
    exp = constant_value_for_rvalue(exp);
    type = exp->type;
  }
  exp = strip_rvalue_wrappers(exp, nullptr);

  unsigned int_precision = type_precision(std_int_type);
  if (code == ENUMERAL_TYPE) {
    unsigned precision = type_precision(type);
    // An enumeration as wide as int or wider keeps its signedness; a narrower one becomes plain
    // int, which holds all its values.
    bool unsigned_p = type->unsigned_flag && (flag_traditional || precision >= int_precision);
    return convert_to_type(c_type_for_size(precision > int_precision ? precision : int_precision,
                                           unsigned_p),
                           exp);
  }
  // Must precede the test of the declared type. An unsigned int member of 3 bits has a type that
  // does not promote, yet its values fit in int and it becomes int; one of 32 bits with a 32-bit
  // int does not satisfy the strict comparison and stays unsigned.
  if (tree field = bit_field_of_value(exp)) {
    tree width = decl_size(field);
    if (width && width->code == INTEGER_CST && int_cst_compare_word(width, int_precision) < 0)
      return convert_to_type(flag_traditional && type->unsigned_flag ? std_unsigned_type : std_int_type,
                             exp);
  }
  if (promotes_to_int_p(type)) {
    if (type->unsigned_flag && (flag_traditional || type_precision(type) == int_precision))
      return convert_to_type(std_unsigned_type, exp);
    return convert_to_type(std_int_type, exp);
  }
  if (flag_traditional && !flag_allow_single_precision &&
      type_main_variant(type) == std_float_type)
    return convert_to_type(std_double_type, exp);
  if (code == VOID_TYPE) {
    // This is where a void operand is rejected, so callers that allow void, such as c_conditional,
    // must not pass it here.
    diag_error("void value not ignored as it ought to be");
    return error_mark_tree;
  }
  return exp;
}

int c_is_lvalue(tree ref) {
  switch (ref->code) {
    case REALPART_EXPR:
    case IMAGPART_EXPR:
    case COMPONENT_REF:
      // A member is an lvalue if the object holding it is: s.x is one, while f().x is not, since
      // the result of a call has no case here.
      return c_is_lvalue(tree_operand(ref, 0));
    case COMPOUND_LITERAL_EXPR:
    case STRING_CST:
      return 1;
    case INDIRECT_REF:
    case ARRAY_REF:
    case VAR_DECL:
    case PARM_DECL:
    case RESULT_DECL:
    case ERROR_MARK:
      // The error node counts as an lvalue as well, so that no second message about an invalid
      // lvalue follows the first error.
      return ref->type->code != FUNCTION_TYPE && ref->type->code != METHOD_TYPE;
    case BIND_EXPR:
    case RTL_EXPR:
      return ref->type->code == ARRAY_TYPE;
    default:
      return 0;
  }
}

// Returns 0 after printing the message, so the caller has just to give back the error node.
int require_lvalue(tree ref, const char *message) {
  if (c_is_lvalue(ref)) return 1;
  diag_error("%s", message);
  return 0;
}

void warn_nonstandard_lvalue(tree_code code) {
  if (!pedantic_mode) return;
  if (code == COND_EXPR)
    diag_pedwarn("ISO C forbids use of conditional expressions as lvalues");
  else if (code == COMPOUND_EXPR)
    diag_pedwarn("ISO C forbids use of compound expressions as lvalues");
  else
    diag_pedwarn("ISO C forbids use of cast expressions as lvalues");
}

void warn_readonly_store(tree arg, const char *word) {
  // Looks for the thing the program declared const: with const struct s v, an assignment to v.a
  // reaches v and names the variable. If the member itself is const, the loop stops there and
  // names the member.
  while (arg->code == COMPONENT_REF && tree_operand(arg, 0)->type->readonly_flag)
    arg = tree_operand(arg, 0);
  if (arg->code == COMPONENT_REF)
    diag_pedwarn("%s of read-only member `%s'", word, name_of(tree_operand(arg, 1)));
  else if (arg->code == VAR_DECL)
    diag_pedwarn("%s of read-only variable `%s'", word, name_of(arg));
  else
    diag_pedwarn("%s of read-only location", word);
}

// Returns 0 if the address cannot be taken, after a message. On success the object at the bottom
// of the reference is marked, so that it lives in memory. Call it before an ADDR_EXPR of the
// object is used.
int mark_addressable_expr(tree exp) {
  for (tree x = exp;;) {
    switch (x->code) {
      case COMPONENT_REF:
        if (c_bit_field_p(tree_operand(x, 1))) {
          diag_error("cannot take address of bit-field `%s'", name_of(tree_operand(x, 1)));
          return 0;
        }
        x = tree_operand(x, 0);
        break;
      case ARRAY_REF:
        // A chain of subscripts is walked once, not once per subscript.
        if (c_array_ref_object_addressable(x)) return 1;
        x = tree_operand(x, 0);
        break;
      case ADDR_EXPR:
      case REALPART_EXPR:
      case IMAGPART_EXPR:
        x = tree_operand(x, 0);
        break;
      case COMPOUND_LITERAL_EXPR:
      case CONSTRUCTOR:
      case FUNCTION_DECL:
        x->addressable_flag = 1;
        return 1;
      case VAR_DECL:
      case CONST_DECL:
      case PARM_DECL:
      case RESULT_DECL:
        // A variable already marked was reported the first time, hence the test of
        // addressable_flag. A register variable that is global is an error, since it has no memory
        // to move to; a local one is complained about and then moved.
        if (as_decl(x)->regdecl_flag && !x->addressable_flag) {
          if (as_decl(x)->nonlocal_flag) {
            if (x->public_flag) {
              diag_error("global register variable `%s' used in nested function", name_of(x));
              return 0;
            }
            diag_pedwarn("register variable `%s' used in nested function", name_of(x));
          } else {
            if (x->public_flag) {
              diag_error("address of global register variable `%s' requested", name_of(x));
              return 0;
            }
            tree type = x->type;
            if ((type->code == RECORD_TYPE || type->code == UNION_TYPE) &&
                c_type_fields_volatile(type)) {
              diag_error("cannot put object with volatile field into register");
              return 0;
            }
            diag_pedwarn("address of register variable `%s' requested", name_of(x));
          }
        }
        // RTL may already exist that keeps the variable in a register, so setting the flag alone
        // would not be enough.
        move_var_into_stack(x);
        x->addressable_flag = 1;
        return 1;
      default:
        // Other nodes have no object to mark, and that is no failure.
        return 1;
    }
  }
}

// =====================================================================
// Identifiers, members, unary, conditional, comma and cast expressions.

tree c_identifier_expr(tree id, int called) {
  tree decl = lookup_visible_binding(id);
  if (decl && decl->deprecated_flag) warn_if_deprecated(decl);

  tree ref;
  // A built-in that the program has not declared is in the bindings but must not hide an
  // undeclared name: it is taken if the name is called, and treated as undeclared otherwise.
  bool anticipated = decl && decl->code == FUNCTION_DECL && c_decl_anticipated(decl);
  if (!decl || decl == error_mark_tree || anticipated) {
    if (called) {
      if (!decl || decl == error_mark_tree) {
        ref = declare_implicit_function(id);
      } else {
        // A built-in called before the program declared it: warned about
        // once, and the built-in's own declaration is used.
        warn_implicit_function(id);
        as_decl(decl)->lang_flag_3 = 0;
        ref = decl;
      }
    } else {
      // The error node recorded as the global value, together with the function it was recorded
      // for, silences further uses in that function. In another function the locus differs and the
      // name is reported once more.
      if (identifier_global_value(id) == error_mark_tree &&
          identifier_error_locus(id) == current_function_tree)
        return error_mark_tree;
      if (!current_function_tree) {
        diag_error("`%s' undeclared here (not in a function)", identifier_text(id));
      } else {
        diag_error("`%s' undeclared (first use in this function)", identifier_text(id));
        if (!undeclared_notice_given) {
          diag_error("(Each undeclared identifier is reported only once");
          diag_error("for each function it appears in.)");
          undeclared_notice_given = true;
        }
        identifier_global_value(id) = error_mark_tree;
        identifier_error_locus(id) = current_function_tree;
      }
      return error_mark_tree;
    }
  } else {
    ref = decl;
  }

  if (error_type_p(ref->type)) return error_mark_tree;
  // The name is really used from here on, so an external symbol is noted for the assembler output
  // and the declaration counts as used.
  assemble_external(ref);
  ref->used_flag = 1;
  // An enumerator stands for its value, so what is returned is a constant and not a declaration.
  if (ref->code == CONST_DECL && decl_initial(ref)) {
    ref = decl_initial(ref);
    ref->constant_flag = 1;
  }
  return ref;
}

// Returns the members to go through from the outside in, or null. In struct { int a; struct { int
// b; }; } the path to b holds the unnamed member and then b, from which c_member_ref builds one
// reference per entry.
tree find_member_path(tree type, tree component) {
  lang_type *index = component ? c_type_member_index(type) : nullptr;
  if (index) {
    // The first member in order that is named so or is an unnamed
    // structure or union holding such a member, as the walk below finds.
    int place;
    tree named = c_find_named_member(type, component, &place);
    c_member_entry *unnamed = index->entries() + index->named_count;
    // Unnamed members that come before the named match are searched first, and the loop ends at
    // that match's place. This gives the same answer as the linear walk, with most members
    // skipped.
    for (int i = 0; i < index->unnamed_count && (!named || unnamed[i].place < place); i++) {
      tree inner = find_member_path(unnamed[i].field->type, component);
      if (inner) return tree_list_cons(nullptr, unnamed[i].field, inner);
    }
    return named ? make_tree_list(nullptr, named) : nullptr;
  }
  // Types without an index are walked member by member, going down into unnamed structures and
  // unions.
  for (tree field = type_fields(type); field; field = field->chain) {
    if (field->code != FIELD_DECL) continue;
    if (!decl_name(field) &&
        (field->type->code == RECORD_TYPE || field->type->code == UNION_TYPE)) {
      tree inner = find_member_path(field->type, component);
      if (inner) return tree_list_cons(nullptr, field, inner);
    }
    if (decl_name(field) == component) return make_tree_list(nullptr, field);
  }
  return nullptr;
}

tree c_member_ref(tree datum, tree component) {
  if (datum->code == COMPOUND_EXPR) {
    // (a, s).x is turned into (a, s.x), so that the reference applies to a structure and not to
    // the comma node.
    tree value = c_member_ref(tree_operand(datum, 1), component);
    if (error_p(value)) return error_mark_tree;
    return build(COMPOUND_EXPR, value->type, tree_operand(datum, 0),
                 wrap_non_lvalue_if_pedantic(value));
  }
  tree type = datum->type;
  if (error_type_p(type)) return error_mark_tree;
  tree_code code = type->code;
  if (code != RECORD_TYPE && code != UNION_TYPE) {
    diag_error("request for member `%s' in something not a structure or union",
               identifier_text(component));
    return error_mark_tree;
  }
  if (!complete_type_p(type)) {
    incomplete_type_error(nullptr, type);
    return error_mark_tree;
  }
  tree path = find_member_path(type, component);
  if (!path) {
    diag_error("%s has no member named `%s'", code == UNION_TYPE ? "union" : "structure",
               identifier_text(component));
    return error_mark_tree;
  }
  tree ref = datum;
  for (; path; path = path->chain) {
    tree field = list_value(path);
    if (error_type_p(field->type)) return error_mark_tree;
    tree object = ref;
    ref = build(COMPONENT_REF, field->type, object, field);
    // const and volatile spread from the object to its members: in a const structure each
    // reference on the path becomes read-only, although the type of the member says nothing about
    // it.
    if (object->readonly_flag || field->readonly_flag) ref->readonly_flag = 1;
    if (object->volatile_flag || field->volatile_flag) ref->volatile_flag = 1;
    if (field->deprecated_flag) warn_if_deprecated(field);
  }
  return ref;
}

tree c_deref(tree ptr, const char *operator_text) {
  // Promotion lets *arr and *f work, as an array or function arrives here as a pointer.
  tree pointer = c_promote_operand(ptr);
  if (error_p(pointer)) return error_mark_tree;
  tree type = pointer->type;
  if (type->code != POINTER_TYPE) {
    diag_error("invalid type argument of `%s'", operator_text);
    return error_mark_tree;
  }
  tree target = type->type;
  // &x then * gives x back.
  if (pointer->code == ADDR_EXPR && !flag_volatile && tree_operand(pointer, 0)->type == target)
    return tree_operand(pointer, 0);
  if (!complete_or_void_type_p(target) && target->code != ARRAY_TYPE) {
    diag_error("dereferencing pointer to incomplete type");
    return error_mark_tree;
  }
  if (void_type_p(target) && !skip_evaluation) diag_warning("dereferencing `void *' pointer");
  // The reference has the unqualified type; const and volatile are kept as flags on the node,
  // where the store and promotion code looks for them. Reading through a volatile target also
  // counts as a side effect.
  tree ref = build_unary_expr(INDIRECT_REF, type_main_variant(target), pointer);
  ref->readonly_flag = target->readonly_flag;
  ref->side_effects_flag = target->volatile_flag || pointer->side_effects_flag || flag_volatile;
  ref->volatile_flag = target->volatile_flag;
  return ref;
}

tree c_subscript(tree array, tree index) {
  if (!index) {
    diag_error("subscript missing in array reference");
    return error_mark_tree;
  }
  // Both operands must be free of errors before their types are looked at below.
  if (error_p(array) || error_p(index)) return error_mark_tree;

  // A real array gets an ARRAY_REF. An array reached through a pointer is left to the arithmetic
  // below, where it decays back to that pointer.
  if (array->type->code == ARRAY_TYPE && array->code != INDIRECT_REF) {
    if (warn_char_subscripts && type_main_variant(index->type) == std_char_type)
      diag_warning("array subscript has type `char'");
    index = c_promote_operand(index);
    if (error_p(index)) return error_mark_tree;
    if (index->type->code != INTEGER_TYPE) {
      diag_error("array subscript is not an integer");
      return error_mark_tree;
    }
    // A variable index, a variable element size, or a constant index
    // outside the bounds make the array live in memory.
    tree element = array->type->type;
    tree domain = type_domain(array->type);
    // With int a[4] in a register, a[2] can be picked out as a part, but a[i] and a[5] need an
    // address to compute from.
    bool addressable = index->code != INTEGER_CST ||
                       (type_size(element) && type_size(element)->code != INTEGER_CST) ||
                       (domain && !int_cst_fits_type_p(index, domain));
    if (addressable && !mark_addressable_expr(array)) return error_mark_tree;
    if (pedantic_mode) {
      tree base = array;
      while (base->code == COMPONENT_REF) base = tree_operand(base, 0);
      if (base->code == VAR_DECL && as_decl(base)->regdecl_flag)
        diag_pedwarn("ISO C forbids subscripting `register' array");
      else if (!flag_isoc99 && !c_is_lvalue(base))
        diag_pedwarn("ISO C89 forbids subscripting non-lvalue array");
    }
    tree ref = build(ARRAY_REF, type_main_variant(element), array, index);
    // Records that the object below was marked, so mark_addressable_expr can stop at this node
    // when it meets it in a[i][j][k].
    if (addressable) set_c_array_ref_object_addressable(ref);
    ref->readonly_flag = element->readonly_flag || array->readonly_flag;
    ref->side_effects_flag = element->volatile_flag || array->side_effects_flag;
    ref->volatile_flag = element->volatile_flag || array->volatile_flag;
    // Completeness is checked after folding, as folding may have put an element's value in place
    // of the reference.
    return ensure_complete_expr(fold(ref));
  }

  // The pointer form: a[i] is built as *(a + i), and c_binary_op scales the index by the size of
  // the element.
  tree ar = c_promote_operand(array);
  tree ind = c_promote_operand(index);
  if (warn_char_subscripts && index->type->code == INTEGER_TYPE &&
      type_main_variant(index->type) == std_char_type)
    diag_warning("subscript has type `char'");
  if (error_p(ar) || error_p(ind)) return error_mark_tree;
  // i[p] means p[i].
  if (ar->type->code == INTEGER_TYPE) {
    tree t = ar;
    ar = ind;
    ind = t;
  }
  if (ar->type->code == POINTER_TYPE && ar->type->type->code != FUNCTION_TYPE) {
    if (ind->type->code != INTEGER_TYPE) {
      diag_error("array subscript is not an integer");
      return error_mark_tree;
    }
    return c_deref(c_binary_op(PLUS_EXPR, ar, ind, 0), "array indexing");
  }
  diag_error("subscripted value is neither array nor pointer");
  return error_mark_tree;
}

// Moves an operator that needs an lvalue into a comma or a conditional: &(a, b) becomes (a, &b),
// and &(c ? x : y) becomes c ? &x : &y. Null means that the operand is neither and the caller must
// handle it itself.
tree unary_op_on_compound_lvalue(tree_code code, tree arg, int no_conversion) {
  if (arg->code == COMPOUND_EXPR) {
    tree result = c_unary_op(code, tree_operand(arg, 1), 0);
    if (error_p(result)) return error_mark_tree;
    // A function used through a comma is not really an lvalue.
    if (tree_operand(arg, 1)->type->code != FUNCTION_TYPE && !no_conversion)
      warn_nonstandard_lvalue(COMPOUND_EXPR);
    return build(COMPOUND_EXPR, result->type, tree_operand(arg, 0), result);
  }
  if (arg->code == COND_EXPR) {
    if (!no_conversion) {
      warn_nonstandard_lvalue(COND_EXPR);
      if (arg->type->code != FUNCTION_TYPE) warn_nonstandard_lvalue(COMPOUND_EXPR);
    }
    return c_conditional(tree_operand(arg, 0), c_unary_op(code, tree_operand(arg, 1), no_conversion),
                         c_unary_op(code, tree_operand(arg, 2), no_conversion));
  }
  return nullptr;
}

namespace {

bool increment_code_p(tree_code code) {
  return code == PREINCREMENT_EXPR || code == POSTINCREMENT_EXPR;
}

// The four step operators. The enumeration and boolean types arrive with typecode already set to
// INTEGER_TYPE, so the type of the node must be asked when a boolean needs its own treatment.
tree increment_or_decrement(tree_code code, tree arg, tree_code typecode) {
  bool increment = increment_code_p(code);
  if (tree val = unary_op_on_compound_lvalue(code, arg, 0)) return val;

  if (typecode == COMPLEX_TYPE) {
    // The real part steps; the imaginary part stays.
    if (pedantic_mode) diag_pedwarn("ISO C does not support `++' and `--' on complex types");
    // The operand appears twice, in the real and the imaginary part, so its side effects must be
    // made to happen once: (*p++)++ moves p by one.
    arg = stabilize_reference(arg);
    tree real = c_unary_op(REALPART_EXPR, arg, 1);
    tree imag = c_unary_op(IMAGPART_EXPR, arg, 1);
    tree stepped = c_unary_op(code, real, 1);
    if (error_p(stepped)) return error_mark_tree;
    return build(COMPLEX_EXPR, arg->type, stepped, imag);
  }
  if (typecode != POINTER_TYPE && typecode != INTEGER_TYPE && typecode != REAL_TYPE) {
    diag_error(increment ? "wrong type argument to increment" : "wrong type argument to decrement");
    return error_mark_tree;
  }

  tree result_type = arg->type;
  // The store must hit the object in its own width. result_type, taken before the conversions are
  // stripped, gives the result the type that the program sees.
  arg = strip_widening_conversions(arg, nullptr);
  tree arg_type = arg->type;
  tree step;
  if (typecode == POINTER_TYPE) {
    tree target = result_type->type;
    if (!complete_or_void_type_p(target)) {
      diag_error(increment ? "increment of pointer to unknown structure"
                           : "decrement of pointer to unknown structure");
    } else if ((pedantic_mode || warn_pointer_arith) &&
               (target->code == FUNCTION_TYPE || target->code == VOID_TYPE)) {
      diag_pedwarn(increment ? "wrong type argument to increment"
                             : "wrong type argument to decrement");
    }
    // A pointer moves by the size of what it points to: for a pointer to a 4-byte int the step is
    // 4. The tree code added below counts bytes, with no scaling later.
    step = c_pointee_size_bytes(target);
  } else {
    step = one_cst;
  }
  step = convert_to_type(arg_type, step);

  // A cast used as an lvalue: the object is stepped in its own type when
  // that has the same representation, else through an assignment.
  for (;;) {
    tree_code c = arg->code;
    if (c != NOP_EXPR && c != CONVERT_EXPR && c != FLOAT_EXPR && c != FIX_TRUNC_EXPR &&
        c != FIX_FLOOR_EXPR && c != FIX_ROUND_EXPR && c != FIX_CEIL_EXPR)
      break;
    warn_nonstandard_lvalue(CONVERT_EXPR);
    tree inner = tree_operand(arg, 0);
    // A cast between types of the same kind and mode changes no bits, so the object inside can be
    // stepped directly; the loop then looks for further casts.
    if (inner->type->code == arg->type->code && type_mode(inner->type) == type_mode(arg->type)) {
      arg = inner;
      continue;
    }
    if (arg->type->code == BOOLEAN_TYPE) return boolean_increment(code, arg);
    arg = stabilize_reference(arg);
    // For the postfix forms the old value is saved and the store computes from it, so the comma
    // yields the value before the step. For the prefix forms the operand is read again after the
    // store and gives the new one.
    tree value = code == PREINCREMENT_EXPR || code == PREDECREMENT_EXPR ? arg : build_save_expr(arg);
    tree stepped = build(increment ? PLUS_EXPR : MINUS_EXPR, arg_type, value, step);
    stepped->side_effects_flag = 1;
    tree modify = c_assign(arg, NOP_EXPR, stepped);
    if (error_p(modify)) return error_mark_tree;
    tree result = build(COMPOUND_EXPR, arg->type, modify, value);
    result->used_flag = 1;
    return result;
  }

  if (!require_lvalue(arg, increment ? "invalid lvalue in increment" : "invalid lvalue in decrement"))
    return error_mark_tree;
  if (arg->readonly_flag) warn_readonly_store(arg, increment ? "increment" : "decrement");

  tree val = arg->type->code == BOOLEAN_TYPE ? boolean_increment(code, arg)
                                             : build(code, arg->type, arg, step);
  val->side_effects_flag = 1;
  // The step was done in the type of the object; the value goes back to the type the operand had
  // for the program, as with a narrow member.
  tree converted = convert_to_type(result_type, val);
  if (converted->code != code) converted->static_flag = 1;   // no unused-value warning
  return converted;
}

tree address_of(tree arg, int no_conversion) {
  // &*p is p, never an lvalue.
  if (arg->code == INDIRECT_REF) {
    tree pointer = tree_operand(arg, 0);
    // The pointer could itself be an lvalue, as p is in &*p, and must not be assignable in this
    // form: &*p = q is refused because of the wrapper.
    return c_is_lvalue(pointer) ? wrap_non_lvalue(pointer) : pointer;
  }
  // &a[i] is a + i.
  if (arg->code == ARRAY_REF) {
    if (!mark_addressable_expr(tree_operand(arg, 0))) return error_mark_tree;
    // The sum is built with conversion, so the array decays to a pointer to its first element and
    // the index is scaled: for int a[], &a[3] is a plus 12 bytes with a 4-byte int.
    return c_binary_op(PLUS_EXPR, tree_operand(arg, 0), tree_operand(arg, 1), 1);
  }
  if (tree val = unary_op_on_compound_lvalue(ADDR_EXPR, arg, no_conversion)) return val;
  if (arg->type->code != FUNCTION_TYPE && !no_conversion &&
      !require_lvalue(arg, "invalid lvalue in unary `&'"))
    return error_mark_tree;

  tree target = arg->type;
  // Qualifiers kept as flags on the node go into the target type, so that the address of a const
  // object is a pointer to const.
  if ((tree_is_decl(arg) || tree_class(arg) == 'r') && (arg->readonly_flag || arg->volatile_flag))
    target = c_qualified_type(target, type_qualifiers(target) |
                                          (arg->readonly_flag ? TYPE_QUAL_CONST : 0) |
                                          (arg->volatile_flag ? TYPE_QUAL_VOLATILE : 0));
  tree pointer_type = pointer_type_to(target);
  if (!mark_addressable_expr(arg)) return error_mark_tree;

  tree address;
  if (arg->code == COMPONENT_REF) {
    tree object = c_unary_op(ADDR_EXPR, tree_operand(arg, 0), no_conversion);
    if (error_p(object)) return error_mark_tree;
    // The address of a member is that of its object plus the byte offset, both as pointers to the
    // member's type. The offset is in bytes and must not go through c_binary_op, which would
    // multiply it by the size of the target.
    address = fold(build(PLUS_EXPR, pointer_type, convert_to_type(pointer_type, object),
                         convert_to_type(pointer_type, field_byte_position(tree_operand(arg, 1)))));
  } else {
    address = build_unary_expr(ADDR_EXPR, pointer_type, arg);
  }
  // The address of a static object, or of a function at file scope, is a
  // constant.
  if (static_address_p(arg) && !(arg->code == FUNCTION_DECL && decl_context(arg)))
    address->constant_flag = 1;
  return address;
}

}  // namespace

// With no_conversion set the operand is taken as it is, without promotions; for & it also skips
// the lvalue check. Cases that need nothing more break to the common end, which folds, while the
// others return their own result.
tree c_unary_op(tree_code code, tree arg, int no_conversion) {
  if (error_p(arg)) return error_mark_tree;
  tree_code typecode = arg->type->code;
  // Just for choosing the case: the operand keeps its enumeration or boolean type until it is
  // promoted.
  if (typecode == ENUMERAL_TYPE || typecode == BOOLEAN_TYPE) typecode = INTEGER_TYPE;
  bool arithmetic = arithmetic_code_p(typecode);
  const char *error_text = nullptr;

  switch (code) {
    case CONVERT_EXPR:
      // Unary plus: a conversion that keeps anyone from looking inside.
      if (!arithmetic)
        error_text = "wrong type argument to unary plus";
      else if (!no_conversion)
        arg = c_promote_operand(arg);
      // +x is never an lvalue and hides x from later pattern tests, so the wrapper is put on even
      // if nothing was converted.
      arg = wrap_non_lvalue(arg);
      break;
    case NEGATE_EXPR:
      if (!arithmetic)
        error_text = "wrong type argument to unary minus";
      else if (!no_conversion)
        arg = c_promote_operand(arg);
      break;
    case BIT_NOT_EXPR:
      if (typecode == INTEGER_TYPE) {
        if (!no_conversion) arg = c_promote_operand(arg);
      } else if (typecode == COMPLEX_TYPE) {
        code = CONJ_EXPR;
        if (pedantic_mode) diag_pedwarn("ISO C does not support `~' for complex conjugation");
        if (!no_conversion) arg = c_promote_operand(arg);
      } else {
        error_text = "wrong type argument to bit-complement";
      }
      break;
    case ABS_EXPR:
      if (!arithmetic)
        error_text = "wrong type argument to abs";
      else if (!no_conversion)
        arg = c_promote_operand(arg);
      break;
    case CONJ_EXPR:
      if (!arithmetic)
        error_text = "wrong type argument to conjugation";
      else if (!no_conversion)
        arg = c_promote_operand(arg);
      break;
    case TRUTH_NOT_EXPR:
      if (!arithmetic && typecode != POINTER_TYPE && typecode != ARRAY_TYPE &&
          typecode != FUNCTION_TYPE) {
        error_text = "wrong type argument to unary exclamation mark";
        break;
      }
      // Returns directly, since the operand has become a truth value and the result must not take
      // the type of arg.
      return invert_truthvalue(c_to_truth_value(arg));
    case NOP_EXPR:
      break;
    case REALPART_EXPR:
      if (arg->code == COMPLEX_CST) return complex_real(arg);
      if (typecode == COMPLEX_TYPE) return fold(build_unary_expr(REALPART_EXPR, arg->type->type, arg));
      // A real number is its own real part; its imaginary part below is a zero of the same type.
      return arg;
    case IMAGPART_EXPR:
      if (arg->code == COMPLEX_CST) return complex_imag(arg);
      if (typecode == COMPLEX_TYPE) return fold(build_unary_expr(IMAGPART_EXPR, arg->type->type, arg));
      return convert_to_type(arg->type, zero_cst);
    case PREINCREMENT_EXPR:
    case POSTINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
    case POSTDECREMENT_EXPR:
      return increment_or_decrement(code, arg, typecode);
    case ADDR_EXPR:
      return address_of(arg, no_conversion);
    default:
      break;
  }

  if (error_text) {
    diag_error("%s", error_text);
    return error_mark_tree;
  }
  // Promotion can fail, for instance on an array that cannot decay, and then no node may be built
  // round the error.
  if (error_p(arg)) return error_mark_tree;
  return end_bit_field_value(fold(build_unary_expr(code, arg->type, arg)));
}

// ++ makes a boolean true and -- inverts it, since one less than false would not be a boolean
// value.
tree boolean_increment(tree_code code, tree arg) {
  tree type = arg->type;
  arg = stabilize_reference(arg);
  tree val;
  switch (code) {
    case PREINCREMENT_EXPR:
      val = build(MODIFY_EXPR, type, arg, c_bool_true);
      break;
    case POSTINCREMENT_EXPR:
      val = build(MODIFY_EXPR, type, arg, c_bool_true);
      arg = build_save_expr(arg);
      // Evaluated from the left: the old value is saved, then the store is done, then the saved
      // value is the result. Without the first mention of the saved operand, the store would come
      // before the read.
      val = build(COMPOUND_EXPR, type, arg, build(COMPOUND_EXPR, type, val, arg));
      break;
    case PREDECREMENT_EXPR:
      val = build(MODIFY_EXPR, type, arg, invert_truthvalue(arg));
      break;
    case POSTDECREMENT_EXPR:
      val = build(MODIFY_EXPR, type, arg, invert_truthvalue(arg));
      arg = build_save_expr(arg);
      val = build(COMPOUND_EXPR, type, arg, build(COMPOUND_EXPR, type, val, arg));
      break;
    default:
      report_internal_abort("c-common.c", 2893, "boolean_increment");
  }
  val->side_effects_flag = 1;
  return val;
}

// First finds the type of the result from the two arms, then converts both to it. result_type
// stays null when no rule fits, which is the mismatch case further down.
tree c_conditional(tree condition, tree op1, tree op2) {
  tree orig_op1 = op1, orig_op2 = op2;
  condition = c_to_truth_value(c_promote_operand(condition));
  // A void arm is allowed here, and promoting it would give the error for an ignored void value.
  if (!void_type_p(op1->type)) op1 = c_promote_operand(op1);
  if (!void_type_p(op2->type)) op2 = c_promote_operand(op2);
  if (error_p(condition) || error_p(op1) || error_p(op2)) return error_mark_tree;

  tree type1 = op1->type, type2 = op2->type;
  tree_code code1 = type1->code, code2 = type2->code;
  if (code1 == ENUMERAL_TYPE || code1 == BOOLEAN_TYPE) code1 = INTEGER_TYPE;
  if (code2 == ENUMERAL_TYPE || code2 == BOOLEAN_TYPE) code2 = INTEGER_TYPE;
  tree result_type = nullptr;

  // Same type apart from qualifiers, which covers structures as well. If the qualifiers differ,
  // the unqualified type is used and those of the operands are considered below.
  if (type_main_variant(type1) == type_main_variant(type2)) {
    result_type = type1 == type2 ? type1 : type_main_variant(type1);
  } else if (arithmetic_code_p(code1) && arithmetic_code_p(code2)) {
    result_type = merged_type(type1, type2);
    if (sign_compare_warnings() && !skip_evaluation && type1->unsigned_flag != type2->unsigned_flag &&
        result_type->unsigned_flag) {
      // In c ? -1 : 1u the type is unsigned and -1 becomes a huge value, hence the warning. A
      // signed arm known not to be negative, such as c ? 1 : 1u, is left in peace.
      tree signed_op = type1->unsigned_flag ? op2 : op1;
      if (!expr_known_nonnegative_p(signed_op))
        diag_warning("signed and unsigned type in conditional expression");
    }
  } else if (code1 == VOID_TYPE || code2 == VOID_TYPE) {
    if (pedantic_mode && (code1 != VOID_TYPE || code2 != VOID_TYPE))
      diag_pedwarn("ISO C forbids conditional expr with only one void side");
    result_type = std_void_type;
  } else if (code1 == POINTER_TYPE && code2 == POINTER_TYPE) {
    tree target1 = type1->type, target2 = type2->type;
    if (pointer_targets_compatible(type1, type2)) {
      result_type = merged_type(type1, type2);
    } else if (integer_zero_cst_p(op1) && target1 == std_void_type && orig_op1->code != NOP_EXPR) {
      // A null pointer constant takes on the type of the other arm: c ? p : (void *) 0 has the
      // type of p. A zero that was cast further is not such a constant, which is what the test for
      // NOP_EXPR on the operand as received is for.
      result_type = merge_target_qualifiers(type2, type1);
    } else if (integer_zero_cst_p(op2) && target2 == std_void_type && orig_op2->code != NOP_EXPR) {
      result_type = merge_target_qualifiers(type1, type2);
    } else if (void_type_p(target1)) {
      if (pedantic_mode && target2->code == FUNCTION_TYPE)
        diag_pedwarn("ISO C forbids conditional expr between `void *' and function pointer");
      // With void * on one side the result is void * too, carrying the qualifiers of both targets
      // so that no const is lost.
      result_type = pointer_type_to(merge_target_qualifiers(target1, target2));
    } else if (void_type_p(target2)) {
      if (pedantic_mode && target1->code == FUNCTION_TYPE)
        diag_pedwarn("ISO C forbids conditional expr between `void *' and function pointer");
      result_type = pointer_type_to(merge_target_qualifiers(target2, target1));
    } else {
      diag_pedwarn("pointer type mismatch in conditional expression");
      // Two unrelated pointers draw a complaint but still give a result of type void *, so the
      // expression remains usable.
      result_type = std_void_ptr_type;
    }
  } else if (code1 == POINTER_TYPE && code2 == INTEGER_TYPE) {
    if (!integer_zero_cst_p(op2))
      diag_pedwarn("pointer/integer type mismatch in conditional expression");
    else
      op2 = null_pointer_cst;
    result_type = type1;
  } else if (code2 == POINTER_TYPE && code1 == INTEGER_TYPE) {
    if (!integer_zero_cst_p(op1))
      diag_pedwarn("pointer/integer type mismatch in conditional expression");
    else
      op1 = null_pointer_cst;
    result_type = type2;
  }

  if (!result_type) {
    if (!flag_cond_mismatch) {
      diag_error("type mismatch in conditional expression");
      return error_mark_tree;
    }
    // If mismatches are permitted by option, the expression is evaluated for its effects and has
    // no value.
    result_type = std_void_type;
  }

  int qualifiers = (op1->readonly_flag || op2->readonly_flag ? TYPE_QUAL_CONST : 0) |
                   (op1->volatile_flag || op2->volatile_flag ? TYPE_QUAL_VOLATILE : 0);
  if (qualifiers) result_type = c_qualified_type(result_type, type_qualifiers(result_type) | qualifiers);

  if (op1->type != result_type) op1 = convert_with_overflow_check(result_type, op1);
  if (op2->type != result_type) op2 = convert_with_overflow_check(result_type, op2);
  if (error_p(op1) || error_p(op2)) return error_mark_tree;

  // With a constant condition the chosen arm is the whole result and the other is dropped. The arm
  // was an lvalue perhaps, and 1 ? x : y is none, so it is wrapped when pedantic.
  if (condition->code == INTEGER_CST)
    return end_bit_field_value(wrap_non_lvalue_if_pedantic(integer_zero_cst_p(condition) ? op2 : op1));
  return end_bit_field_value(fold(build(COND_EXPR, result_type, condition, op1, op2)));
}

namespace {

// Works from the right: a, b, c becomes (a, (b, c)). `first` is true for the outermost call alone,
// and if that finds a single element there was no comma operator and the value is returned
// untouched.
tree comma_list_from(tree list, bool first) {
  if (!list->chain) {
    tree value = list_value(list);
    if (first) return value;
    // There really is a comma operator: arrays and functions decay, and
    // (0, 0) is no null pointer constant.
    value = decay_array_or_function(value);
    if (integer_zero_cst_p(value)) return non_lvalue_node(value);
    return value;
  }
  tree rest = comma_list_from(list->chain, false);
  tree value = list_value(list);
  if (error_p(value) || error_p(rest)) return error_mark_tree;
  // A left operand without effects can be dropped, after the warning; a cast to void is the usual
  // way to say that this is intended.
  if (!value->side_effects_flag) {
    if ((extra_warnings || warn_unused_value_flag) &&
        !(value->code == CONVERT_EXPR && void_type_p(value->type)))
      diag_warning("left-hand operand of comma expression has no effect");
    // When pedantic, the comma stays: it is then neither an lvalue nor a
    // constant expression.
    if (!pedantic_mode) return rest;
  } else if (warn_unused_value_flag) {
    warn_unused_value(value);
  }
  return build(COMPOUND_EXPR, rest->type, value, rest);
}

}  // namespace

tree c_comma_list(tree list) {
  if (!list) return error_mark_tree;
  return comma_list_from(list, true);
}

tree c_cast(tree type, tree expr) {
  if (error_type_p(type) || error_p(expr)) return error_mark_tree;
  // A cast gives a value, and qualifiers mean nothing on a value, so they are taken off before
  // anything is compared.
  type = type_main_variant(type);
  tree value = expr;
  if (value->code == NON_LVALUE_EXPR) value = tree_operand(value, 0);

  if (type->code == ARRAY_TYPE) {
    diag_error("cast specifies array type");
    return error_mark_tree;
  }
  if (type->code == FUNCTION_TYPE) {
    diag_error("cast specifies function type");
    return error_mark_tree;
  }

  if (type == type_main_variant(value->type)) {
    if (pedantic_mode && (type->code == RECORD_TYPE || type->code == UNION_TYPE))
      diag_pedwarn("ISO C forbids casting nonscalar to the same type");
  } else if (type->code == UNION_TYPE) {
    value = decay_array_or_function(value);
    if (error_p(value)) return error_mark_tree;
    tree field = nullptr;
    for (field = type_fields(type); field; field = field->chain)
      if (c_types_compatible(type_main_variant(field->type), type_main_variant(value->type))) break;
    if (!field) {
      diag_error("cast to union type from type not present in union");
      return error_mark_tree;
    }
    if (pedantic_mode) diag_pedwarn("ISO C forbids casts to union type");
    // The constructor goes through the normal fitting of initialisers, which needs a context of
    // its own. finish_init has to follow also when the fitting fails, or the enclosing initialiser
    // would not get its state back.
    begin_initializer(nullptr, nullptr, 0);
    tree init = fit_initializer(
        type, build(CONSTRUCTOR, type, nullptr, make_tree_list(field, value)), 0, 0);
    finish_init();
    if (error_p(init)) return error_mark_tree;
    init->constant_flag = value->constant_flag;
    return init;
  } else {
    // A cast to void returns early, so its operand neither decays nor meets the checks below.
    if (type == std_void_type) return build_unary_expr(CONVERT_EXPR, type, value);
    value = decay_array_or_function(value);
    if (error_p(value)) return error_mark_tree;
    tree otype = value->type;

    if (warn_cast_qual && type->code == POINTER_TYPE && otype->code == POINTER_TYPE) {
      int added = 0, discarded = 0;
      tree in_type = type, in_otype = otype;
      // Goes down both types level by level as long as both are pointers. Casting const char ** to
      // char ** agrees on the first level and drops const on the second, which sets `discarded`.
      do {
        in_otype = in_otype->type;
        in_type = in_type->type;
        // Qualifiers of functions are promises: adding them needs a
        // warning, dropping them not.
        if (in_otype->code == FUNCTION_TYPE && in_type->code == FUNCTION_TYPE)
          added |= type_qualifiers(in_type) & ~type_qualifiers(in_otype);
        else
          discarded |= type_qualifiers(in_otype) & ~type_qualifiers(in_type);
      } while (in_type->code == POINTER_TYPE && in_otype->code == POINTER_TYPE);
      if (added) diag_warning("cast adds new qualifiers to function type");
      if (discarded) diag_warning("cast discards qualifiers from pointer target type");
    }
    // A constant address is exempt in both directions, as with a small literal cast to a pointer;
    // the warning is meant for values computed at run time.
    if (type->code == INTEGER_TYPE && otype->code == POINTER_TYPE &&
        type_precision(type) != type_precision(otype) && !value->constant_flag)
      diag_warning("cast from pointer to integer of different size");
    if (warn_bad_function_cast && value->code == CALL_EXPR && type->code != otype->code)
      diag_warning("cast does not match function type");
    if (type->code == POINTER_TYPE && otype->code == INTEGER_TYPE &&
        type_precision(type) != type_precision(otype) && !value->constant_flag)
      diag_warning("cast to pointer from integer of different size");

    tree original = value;
    value = convert_to_type(type, value);
    // The cast's own overflow is not reported.
    if (value->code == INTEGER_CST && value != original) {
      bool constant = tree_class(original) == 'c';
      value->public_flag = constant && original->public_flag;
      value->static_flag = constant && original->static_flag;
    }
  }

  // A bit-field narrower than int has its declared type but promotes by
  // its width, also as the value of an assignment to it; a cast to that
  // type gives a value of the full type, which does not.
  bool same = value == expr;
  // For s.f of 3 bits declared unsigned, (unsigned) s.f must stay unsigned. Without this node the
  // next promotion would find the member again and make it int.
  if (bit_field_of_value(value)) value = build_unary_expr(CONVERT_EXPR, type, value);

  // Under -pedantic, (void *) (T *) 0 is no null pointer constant, and no
  // cast is an lvalue.
  if (pedantic_mode && value->code == INTEGER_CST && expr->code == INTEGER_CST &&
      expr->type->code != INTEGER_TYPE)
    value = non_lvalue_node(value);
  if (pedantic_mode && same) value = wrap_non_lvalue(value);
  return value;
}

tree c_cast_from_type_name(tree type_name, tree expr) {
  int saved = warn_strict_prototypes;
  // Casts of a constant such as (void (*)()) 0 are common in macros, so the warning about a
  // missing prototype is off while the type name is read. It is put back before any return.
  if (expr->code == INTEGER_CST) warn_strict_prototypes = 0;
  tree type = grok_type_name(type_name);
  warn_strict_prototypes = saved;
  if (!type) return error_mark_tree;
  return c_cast(type, expr);
}

// The alignment in bytes, from the one in bits that the type records: 32 becomes 4. An incomplete
// type gives zero after the error.
tree c_align_of_type(tree type) {
  if (type->code == REFERENCE_TYPE) type = type->type;
  tree align;
  switch (type->code) {
    case FUNCTION_TYPE:
      align = size_constant_of_kind(2, SIZETYPE);
      break;
    case VOID_TYPE:
    case ERROR_MARK:
      align = size_one_cst;
      break;
    default:
      if (!complete_type_p(type)) {
        diag_error("__alignof__ applied to an incomplete type");
        align = size_zero_cst;
      } else {
        align = size_constant_of_kind(int32_t(type_align(type) / 8), SIZETYPE);
      }
      break;
  }
  return as_size_t(align);
}

tree c_align_of_expr(tree expr) {
  // A variable may be aligned more strictly than its type, by an attribute for instance, so the
  // declaration is asked. The same holds for a structure member below.
  if (expr->code == VAR_DECL)
    return as_size_t(size_constant_of_kind(int32_t(decl_align(expr) / 8), SIZETYPE));
  if (expr->code == COMPONENT_REF && c_bit_field_p(tree_operand(expr, 1))) {
    diag_error("`__alignof' applied to a bit-field");
    return as_size_t(size_one_cst);
  }
  if (expr->code == COMPONENT_REF && tree_operand(expr, 1)->code == FIELD_DECL)
    return as_size_t(size_constant_of_kind(int32_t(decl_align(tree_operand(expr, 1)) / 8), SIZETYPE));
  if (expr->code == INDIRECT_REF) {
    // The most aligned target among the pointer and the pointers it was
    // converted from.
    tree t = tree_operand(expr, 0), best = t;
    unsigned best_align = type_align(t->type->type);
    // For *(char *) ip with ip pointing to int, the walk goes from char with alignment 1 to int
    // with 4 and keeps 4, since the object must have come from there.
    while (t->code == NOP_EXPR && tree_operand(t, 0)->type->code == POINTER_TYPE) {
      t = tree_operand(t, 0);
      unsigned align = type_align(t->type->type);
      if (align > best_align) {
        best = t;
        best_align = align;
      }
    }
    return c_align_of_type(best->type->type);
  }
  return c_align_of_type(expr->type);
}

tree c_va_arg(tree expr, tree type) {
  if (error_p(expr) || error_type_p(type)) return error_mark_tree;
  return build_unary_expr(VA_ARG_EXPR, type, expr);
}

tree c_label_address(tree id) {
  if (pedantic_mode) diag_pedwarn("ISO C forbids taking the address of a label");
  tree label = find_or_make_label(id);
  if (!label) return null_pointer_cst;
  // Taking the address counts as a use of the label. The address is constant, so it may appear in
  // a static table of jump targets.
  label->used_flag = 1;
  tree address = build_unary_expr(ADDR_EXPR, std_void_ptr_type, label);
  address->constant_flag = 1;
  return address;
}

// =====================================================================
// Arithmetic, comparison and logical operators.

namespace {

tree_code canonical_operand_code(tree type) {
  tree_code code = type->code;
  return code == ENUMERAL_TYPE || code == BOOLEAN_TYPE ? INTEGER_TYPE : code;
}

// The comparison of the operands of a shortened comparison as written:
// "comparison between signed and unsigned" and the promoted-~unsigned
// warnings.
void warn_sign_comparison(tree orig_op0, tree orig_op1, tree op0, tree op1, tree result_type,
                          tree_code code) {
  // The signedness is read from the operands as written, because the shortening has changed op0
  // and op1 by now.
  bool op0_signed = !orig_op0->type->unsigned_flag;
  bool op1_signed = !orig_op1->type->unsigned_flag;
  tree xop0 = strip_type_nops(orig_op0), xop1 = strip_type_nops(orig_op1);

  if (result_type->unsigned_flag && op0_signed != op1_signed) {
    tree sop = op0_signed ? xop0 : xop1, uop = op0_signed ? xop1 : xop0;
    tree signed_result = c_signed_variant(result_type);
    // Three cases stay silent: a signed side that cannot be negative, an equality with a constant
    // in range, and an enumerator of a type in range. In each the conversion to unsigned cannot
    // change the answer.
    if (expr_known_nonnegative_p(sop)) {
      // The signed operand is never negative.
    } else if (uop->code == INTEGER_CST && (code == EQ_EXPR || code == NE_EXPR) &&
               int_cst_fits_type_p(uop, signed_result)) {
      // An equality with a constant that the signed type holds.
    } else if (uop->code == INTEGER_CST && uop->type->code == ENUMERAL_TYPE &&
               int_cst_fits_type_p(type_max_value(uop->type), signed_result)) {
      // An enumerator whose whole type the signed type holds.
    } else {
      diag_warning("comparison between signed and unsigned");
    }
  }

  // Two unsigned values compared wider than they are, one of them
  // complemented: the comparison always fails.
  int unsigned0, unsigned1;
  tree primop0 = narrowest_operand(op0, &unsigned0);
  tree primop1 = narrowest_operand(op1, &unsigned1);
  // The pattern has exactly one complemented side; with none or both there is nothing to warn
  // about. The other side is then looked at inside the complement.
  if ((primop0->code == BIT_NOT_EXPR) == (primop1->code == BIT_NOT_EXPR)) return;
  if (primop0->code == BIT_NOT_EXPR)
    primop0 = narrowest_operand(tree_operand(primop0, 0), &unsigned0);
  else
    primop1 = narrowest_operand(tree_operand(primop1, 0), &unsigned1);

  if (fits_host_word_p(primop0, 0) || fits_host_word_p(primop1, 0)) {
    bool first_constant = fits_host_word_p(primop0, 0);
    tree primop = first_constant ? primop1 : primop0;
    bool unsigned_p = first_constant ? unsigned1 : unsigned0;
    uint32_t constant = int_cst_low(first_constant ? primop0 : primop1);
    unsigned bits = type_precision(primop->type);
    if (bits < type_precision(result_type) && bits < 32 && unsigned_p) {
      // For an unsigned char c, ~c is computed in int and has its upper 24 bits set. The mask for
      // 8 bits is 0xFFFFFF00: the constant 5 lacks those bits and cannot equal ~c, so it is
      // reported, while 0xFFFFFFF0 has them and is not.
      uint32_t mask = ~uint32_t(0) << bits;
      if ((mask & constant) != mask) diag_warning("comparison of promoted ~unsigned with constant");
    }
  } else if (unsigned0 && unsigned1 && type_precision(primop0->type) < type_precision(result_type) &&
             type_precision(primop1->type) < type_precision(result_type)) {
    diag_warning("comparison of promoted ~unsigned with unsigned");
  }
}

}  // namespace

// Works in three steps: the switch checks the operands and chooses types, the arithmetic part may
// narrow the operation, and the end converts, builds and folds. With `convert` zero the operands
// are used without promotion, for callers that have prepared them.
tree c_binary_op(tree_code code, tree orig_op0, tree orig_op1, int convert) {
  tree op0 = convert ? c_promote_operand(orig_op0) : orig_op0;
  tree op1 = convert ? c_promote_operand(orig_op1) : orig_op1;
  tree type0 = op0->type, type1 = op1->type;
  if (error_type_p(type0) || error_type_p(type1)) return error_mark_tree;
  tree_code code0 = canonical_operand_code(type0), code1 = canonical_operand_code(type1);
  // Conversions that keep the type are stripped after the types were read. Comparing with orig_op0
  // and orig_op1 later shows whether something was removed.
  op0 = strip_type_nops(op0);
  op1 = strip_type_nops(op1);

  tree_code result_code = code;
  // The operands are converted to result_type, the node has build_type if that is set, and a
  // narrowed result is widened to final_type. A result_type still null after the cases means that
  // the operands do not suit the operator.
  tree result_type = nullptr, build_type = nullptr, final_type = nullptr;
  // 0 means no narrowing and 1 is for operators that need care with the sign. -1 is for the
  // bitwise ones, where it is enough that both operands extend the same way.
  int shorten = 0;
  bool short_compare = false, short_shift = false, common = false, converted = false;
  bool both_integer = code0 == INTEGER_TYPE && code1 == INTEGER_TYPE;

  switch (code) {
    case PLUS_EXPR:
      // The pointer goes first in both calls, so 3 + p is handled as p + 3. For a difference only
      // p - 3 has a meaning, and so just one order is tried there.
      if (code0 == POINTER_TYPE && code1 == INTEGER_TYPE) return pointer_plus_integer(PLUS_EXPR, op0, op1);
      if (code1 == POINTER_TYPE && code0 == INTEGER_TYPE) return pointer_plus_integer(PLUS_EXPR, op1, op0);
      common = true;
      break;

    case MINUS_EXPR:
      if (code0 == POINTER_TYPE && code1 == POINTER_TYPE && pointer_targets_compatible(type0, type1))
        return c_pointer_difference(op0, op1);
      if (code0 == POINTER_TYPE && code1 == INTEGER_TYPE) return pointer_plus_integer(MINUS_EXPR, op0, op1);
      common = true;
      break;

    case MULT_EXPR:
      common = true;
      break;

    case TRUNC_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case EXACT_DIV_EXPR:
      // A real division by zero is a way to get infinities.
      if (warn_div_by_zero && !skip_evaluation && integer_zero_cst_p(op1))
        diag_warning("division by zero");
      if (arithmetic_code_p(code0) && arithmetic_code_p(code1)) {
        // Division with a real or complex operand needs its own code; the integer forms differ
        // only in how they round.
        if (!both_integer)
          result_code = RDIV_EXPR;
        else
          // Only an unsigned division, or one by a constant other than -1,
          // can be done narrower: the quotient of the most negative value
          // by -1 does not fit.
          shorten = orig_op0->type->unsigned_flag ||
                    (op1->code == INTEGER_CST && !integer_all_onesp(op1));
        common = true;
      }
      break;

    case BIT_AND_EXPR:
    case BIT_ANDTC_EXPR:
    case BIT_IOR_EXPR:
    case BIT_XOR_EXPR:
      if (both_integer) shorten = -1;
      break;

    case TRUNC_MOD_EXPR:
    case FLOOR_MOD_EXPR:
      if (warn_div_by_zero && !skip_evaluation && integer_zero_cst_p(op1))
        diag_warning("division by zero");
      if (both_integer) {
        shorten = orig_op0->type->unsigned_flag ||
                  (op1->code == INTEGER_CST && !integer_all_onesp(op1));
        common = true;
      }
      break;

    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
    case TRUTH_AND_EXPR:
    case TRUTH_OR_EXPR:
    case TRUTH_XOR_EXPR:
      // Pointers are truth values too, so p && n is fine; a structure leaves result_type null and
      // is rejected at the end.
      if ((arithmetic_code_p(code0) || code0 == POINTER_TYPE) &&
          (arithmetic_code_p(code1) || code1 == POINTER_TYPE)) {
        // The result is an int; the operands are not converted to it.
        result_type = std_int_type;
        op0 = c_to_truth_value(op0);
        op1 = c_to_truth_value(op1);
        converted = true;
      }
      break;

    case RSHIFT_EXPR:
    case LSHIFT_EXPR:
    case RROTATE_EXPR:
    case LROTATE_EXPR:
      if (both_integer) {
        if (op1->code == INTEGER_CST && !skip_evaluation) {
          bool right = code == RSHIFT_EXPR, left = code == LSHIFT_EXPR;
          if (int_cst_sign(op1) < 0) {
            diag_warning(right ? "right shift count is negative"
                               : left ? "left shift count is negative" : "shift count is negative");
          } else {
            // Only a right shift by a known positive count is a candidate for narrowing: the bits
            // shifted in come from the extension. A left shift could move bits out of the narrower
            // type that belong in the wider one.
            if (right && !integer_zero_cst_p(op1)) short_shift = true;
            if (int_cst_compare_word(op1, type_precision(type0)) >= 0)
              diag_warning(right ? "right shift count >= width of type"
                                 : left ? "left shift count >= width of type"
                                        : "shift count >= width of type");
          }
        }
        // The result has the type of the value shifted; the count is an
        // int whatever the value's size.
        result_type = type0;
        if (!flag_traditional) {
          if (type_main_variant(op1->type) != std_int_type) op1 = convert_to_type(std_int_type, op1);
          converted = true;
        }
      }
      break;

    case EQ_EXPR:
    case NE_EXPR:
      if (warn_float_equal && (code0 == REAL_TYPE || code1 == REAL_TYPE))
        diag_warning("comparing floating point with == or != is unsafe");
      // A comparison yields int whatever type the operands are compared in, so the type of the
      // node is set apart from result_type.
      build_type = std_int_type;
      if (arithmetic_code_p(code0) && arithmetic_code_p(code1)) {
        short_compare = true;
      } else if (code0 == POINTER_TYPE && code1 == POINTER_TYPE) {
        tree target0 = type0->type, target1 = type1->type;
        if (pointer_targets_compatible(type0, type1)) {
          result_type = merged_type(type0, type1);
        } else if (void_type_p(target0)) {
          // op0 != orig_op0 tells a zero that is no null pointer constant.
          if (pedantic_mode && (!integer_zero_cst_p(op0) || op0 != orig_op0) &&
              target1->code == FUNCTION_TYPE)
            diag_pedwarn("ISO C forbids comparison of `void *' with function pointer");
        } else if (void_type_p(target1)) {
          if (pedantic_mode && (!integer_zero_cst_p(op1) || op1 != orig_op1) &&
              target0->code == FUNCTION_TYPE)
            diag_pedwarn("ISO C forbids comparison of `void *' with function pointer");
        } else {
          diag_pedwarn("comparison of distinct pointer types lacks a cast");
        }
        // Pointers with no common type are compared as void *, whether or not a complaint was made
        // on the way.
        if (!result_type) result_type = std_void_ptr_type;
      } else if (code0 == POINTER_TYPE && op1->code == INTEGER_CST && integer_zero_cst_p(op1)) {
        result_type = type0;
      } else if (code1 == POINTER_TYPE && op0->code == INTEGER_CST && integer_zero_cst_p(op0)) {
        result_type = type1;
      } else if (code0 == POINTER_TYPE && code1 == INTEGER_TYPE) {
        result_type = type0;
        if (!flag_traditional) diag_pedwarn("comparison between pointer and integer");
      } else if (code0 == INTEGER_TYPE && code1 == POINTER_TYPE) {
        result_type = type1;
        if (!flag_traditional) diag_pedwarn("comparison between pointer and integer");
      }
      break;

    case MAX_EXPR:
    case MIN_EXPR:
      if ((code0 == INTEGER_TYPE || code0 == REAL_TYPE) && (code1 == INTEGER_TYPE || code1 == REAL_TYPE)) {
        shorten = 1;
      } else if (code0 == POINTER_TYPE && code1 == POINTER_TYPE) {
        if (pointer_targets_compatible(type0, type1)) {
          result_type = merged_type(type0, type1);
          if (pedantic_mode && type0->type->code == FUNCTION_TYPE)
            diag_pedwarn("ISO C forbids ordered comparisons of pointers to functions");
        } else {
          result_type = std_void_ptr_type;
          diag_pedwarn("comparison of distinct pointer types lacks a cast");
        }
      }
      break;

    case LE_EXPR:
    case GE_EXPR:
    case LT_EXPR:
    case GT_EXPR:
      build_type = std_int_type;
      if ((code0 == INTEGER_TYPE || code0 == REAL_TYPE) && (code1 == INTEGER_TYPE || code1 == REAL_TYPE)) {
        short_compare = true;
      } else if (code0 == POINTER_TYPE && code1 == POINTER_TYPE) {
        if (pointer_targets_compatible(type0, type1)) {
          result_type = merged_type(type0, type1);
          if (complete_type_p(type0->type) != complete_type_p(type1->type))
            diag_pedwarn("comparison of complete and incomplete pointers");
          else if (pedantic_mode && type0->type->code == FUNCTION_TYPE)
            diag_pedwarn("ISO C forbids ordered comparisons of pointers to functions");
        } else {
          result_type = std_void_ptr_type;
          diag_pedwarn("comparison of distinct pointer types lacks a cast");
        }
      } else if (code0 == POINTER_TYPE && op1->code == INTEGER_CST && integer_zero_cst_p(op1)) {
        result_type = type0;
        if (pedantic_mode || extra_warnings) diag_pedwarn("ordered comparison of pointer with integer zero");
      } else if (code1 == POINTER_TYPE && op0->code == INTEGER_CST && integer_zero_cst_p(op0)) {
        result_type = type1;
        if (pedantic_mode) diag_pedwarn("ordered comparison of pointer with integer zero");
      } else if (code0 == POINTER_TYPE && code1 == INTEGER_TYPE) {
        result_type = type0;
        if (!flag_traditional) diag_pedwarn("comparison between pointer and integer");
      } else if (code0 == INTEGER_TYPE && code1 == POINTER_TYPE) {
        result_type = type1;
        if (!flag_traditional) diag_pedwarn("comparison between pointer and integer");
      }
      break;

    case UNORDERED_EXPR:
    case ORDERED_EXPR:
    case UNLT_EXPR:
    case UNLE_EXPR:
    case UNGT_EXPR:
    case UNGE_EXPR:
    case UNEQ_EXPR:
      build_type = std_int_type;
      // These exist for operands that may be NaN, so both must already be real; an integer is not
      // converted.
      if (code0 != REAL_TYPE || code1 != REAL_TYPE) {
        diag_error("unordered comparison on non-floating point argument");
        return error_mark_tree;
      }
      common = true;
      break;

    default:
      break;
  }

  if (arithmetic_code_p(code0) && arithmetic_code_p(code1)) {
    bool none_complex = code0 != COMPLEX_TYPE && code1 != COMPLEX_TYPE;
    // The usual arithmetic conversions: int with double is done in double. Operators that set none
    // of the three flags keep the type chosen in their case.
    if (shorten || common || short_compare) result_type = merged_type(type0, type1);

    // An operation whose operands were both extended from a narrower type
    // is done in that type and the result extended.  For bitwise
    // operations that is safe only when both extend the same way.
    if (shorten && none_complex) {
      int unsigned0, unsigned1;
      // With unsigned char a and b, a & b has both operands widened to int. The narrowest forms
      // are 8 bits and both zero-extend, so the operation is done in unsigned char and the result
      // is widened to int through final_type.
      tree arg0 = narrowest_operand(op0, &unsigned0);
      tree arg1 = narrowest_operand(op1, &unsigned1);
      bool uns = result_type->unsigned_flag;
      final_type = result_type;
      // An operand with no conversion inside that still needs one to the
      // result type extends by its own signedness.
      if (type_precision(op0->type) == type_precision(arg0->type) && op0->type != final_type)
        unsigned0 = op0->type->unsigned_flag;
      if (type_precision(op1->type) == type_precision(arg1->type) && op1->type != final_type)
        unsigned1 = op1->type->unsigned_flag;
      // For bitwise operators the sign of the result type does not matter, and this makes the
      // conditions on `uns` below hold, leaving equal width and equal extension as the test.
      if (shorten == -1) uns = unsigned0;

      unsigned result_precision = type_precision(result_type);
      tree narrow;
      if (type_precision(arg0->type) < result_precision &&
          type_precision(arg1->type) == type_precision(arg0->type) && unsigned0 == unsigned1 &&
          (unsigned0 || !uns)) {
        result_type = c_signedness_variant(unsigned0, merged_type(arg0->type, arg1->type));
      } else if (arg0->code == INTEGER_CST && (unsigned1 || !uns) &&
                 type_precision(arg1->type) < result_precision &&
                 (narrow = c_signedness_variant(unsigned1, arg1->type),
                  int_cst_fits_type_p(arg0, narrow))) {
        // A constant has no width to compare, so it is enough that it fits: in c & 15 with an
        // unsigned char c, 15 fits 8 bits and the operation is narrowed, while in c & 300 it is
        // not.
        result_type = narrow;
      } else if (arg1->code == INTEGER_CST && (unsigned0 || !uns) &&
                 type_precision(arg0->type) < result_precision &&
                 (narrow = c_signedness_variant(unsigned0, arg0->type),
                  int_cst_fits_type_p(arg1, narrow))) {
        result_type = narrow;
      }
    }

    // A right shift of a narrower value is done narrow.
    if (short_shift) {
      int unsigned_arg;
      tree arg0 = narrowest_operand(op0, &unsigned_arg);
      final_type = result_type;
      // No conversion was found inside, so the operand's own type tells how it would extend.
      if (arg0 == op0 && final_type == op0->type) unsigned_arg = op0->type->unsigned_flag;
      // For an unsigned char c, c >> 3 can be shifted in 8 bits. c >> 9 cannot, since the count is
      // no longer below the narrow width. If the result is unsigned, a sign-extended value is also
      // left wide, because the copies of its sign bit would be shifted into the answer.
      if (type_precision(arg0->type) < type_precision(result_type) &&
          int_cst_compare_word(op1, type_precision(arg0->type)) < 0 &&
          (!final_type->unsigned_flag || unsigned_arg)) {
        result_type = c_signedness_variant(unsigned_arg, arg0->type);
        if (op0->type != result_type) op0 = convert_to_type(result_type, op0);
        converted = true;
      }
    }

    if (short_compare) {
      tree xop0 = op0, xop1 = op1, xresult_type = result_type;
      tree_code xcode = result_code;
      // The operands are passed as copies that the call may exchange or convert. A tree in return
      // means that the answer is already known and nothing is left to compare.
      if (tree val = shorten_comparison(&xop0, &xop1, &xresult_type, &xcode)) return val;
      op0 = xop0;
      op1 = xop1;
      converted = true;
      result_code = xcode;
      if (sign_compare_warnings() && !skip_evaluation)
        warn_sign_comparison(orig_op0, orig_op1, op0, op1, result_type, result_code);
    }
  }

  if (!result_type) {
    report_bad_operands(code);
    return error_mark_tree;
  }
  // Some cases convert the operands themselves or want them to keep different types, such as the
  // count of a shift; they set `converted` to skip this.
  if (!converted) {
    if (op0->type != result_type) op0 = convert_to_type(result_type, op0);
    if (op1->type != result_type) op1 = convert_to_type(result_type, op1);
    if (error_p(op0) || error_p(op1)) return error_mark_tree;
  }
  if (!build_type) build_type = result_type;

  tree result = build(result_code, build_type, op0, op1);
  tree folded = fold(result);
  // fold gives back the same node if it found nothing to simplify, and then the constant flag has
  // to be set here; a new node has its own.
  if (folded == result) folded->constant_flag = op0->constant_flag && op1->constant_flag;
  // Widening comes after folding, since the operation itself was done in the narrow type.
  if (final_type) folded = convert_to_type(final_type, folded);
  return end_bit_field_value(folded);
}

// Adds the warnings that depend on how the source was written, so it is for operators the parser
// read. Code inside the compiler calls c_binary_op.
tree c_binary_op_from_parser(tree_code code, tree arg1, tree arg2) {
  tree result = c_binary_op(code, arg1, arg2, 1);
  if (error_p(result)) return error_mark_tree;

  // The codes were left on the operands by earlier calls: for a + b << c the sum carries PLUS_EXPR
  // when the shift is built, and the warning follows.
  tree_code code1 = written_code(arg1), code2 = written_code(arg2);
  auto either = [&](tree_code c) { return code1 == c || code2 == c; };
  auto either_comparison = [&]() {
    return tree_code_class_of(code1) == '<' || tree_code_class_of(code2) == '<';
  };

  // x+y<<z and the like, which readers misread; parentheses clear the
  // recorded codes.
  if (warn_parentheses) {
    if ((code == LSHIFT_EXPR || code == RSHIFT_EXPR) && (either(PLUS_EXPR) || either(MINUS_EXPR)))
      diag_warning("suggest parentheses around + or - inside shift");
    if (code == TRUTH_ORIF_EXPR && either(TRUTH_ANDIF_EXPR))
      diag_warning("suggest parentheses around && within ||");
    if (code == BIT_IOR_EXPR) {
      if (either(BIT_AND_EXPR) || either(BIT_XOR_EXPR) || either(PLUS_EXPR) || either(MINUS_EXPR))
        diag_warning("suggest parentheses around arithmetic in operand of |");
      if (either_comparison()) diag_warning("suggest parentheses around comparison in operand of |");
    }
    if (code == BIT_XOR_EXPR) {
      if (either(BIT_AND_EXPR) || either(PLUS_EXPR) || either(MINUS_EXPR))
        diag_warning("suggest parentheses around arithmetic in operand of ^");
      if (either_comparison()) diag_warning("suggest parentheses around comparison in operand of ^");
    }
    if (code == BIT_AND_EXPR) {
      if (either(PLUS_EXPR) || either(MINUS_EXPR))
        diag_warning("suggest parentheses around + or - in operand of &");
      if (either_comparison()) diag_warning("suggest parentheses around comparison in operand of &");
    }
  }
  if (tree_code_class_of(code) == '<' && extra_warnings && either_comparison())
    diag_warning("comparisons like X<=Y<=Z do not have their mathematical meaning");

  warn_unsigned_conversion(result, arg1);
  warn_unsigned_conversion(result, arg2);
  warn_overflow(result);

  // A folded constant is no expression and cannot record an operator code, so it is wrapped in a
  // node that can; its constant flag is kept by hand.
  if (!tree_is_expression(result)) {
    bool constant = result->constant_flag;
    result = build_unary_expr(NON_LVALUE_EXPR, result->type, result);
    result->constant_flag = constant;
  }
  set_c_operator_code(result, code);
  return result;
}

tree pointer_plus_integer(tree_code code, tree pointer, tree integer) {
  tree result_type = pointer->type;
  tree target = result_type->type;
  tree step;
  const char *warning_text = nullptr;
  switch (target->code) {
    case VOID_TYPE: warning_text = "pointer of type `void *' used in arithmetic"; break;
    case FUNCTION_TYPE: warning_text = "pointer to a function used in arithmetic"; break;
    case METHOD_TYPE: warning_text = "pointer to member function used in arithmetic"; break;
    case OFFSET_TYPE: warning_text = "pointer to a member used in arithmetic"; break;
    default: break;
  }
  // void and functions step by one byte, as their size counts as 1 in c_pointee_size_bytes, with a
  // complaint if asked for.
  if (warning_text) {
    if (pedantic_mode || warn_pointer_arith) diag_pedwarn("%s", warning_text);
    step = one_cst;
  } else {
    step = type_size_unit_tree(target);
  }

  // p + (i + c) is (p + c) + i, so that the constant term is scaled on
  // its own.  Not for a difference of pointers, nor for an unsigned
  // narrower index, which could overflow.
  if ((integer->code == PLUS_EXPR || integer->code == MINUS_EXPR) && !integer->constant_flag &&
      tree_operand(integer, 1)->constant_flag && step->constant_flag &&
      tree_operand(integer, 0)->type->code == INTEGER_TYPE &&
      (!integer->type->unsigned_flag ||
       type_precision(integer->type) == type_precision(pointer->type))) {
    // A minus inside flips the direction of the constant: p + (i - 2) becomes (p - 2) + i, and p -
    // (i - 2) becomes (p + 2) - i. With 4-byte elements the constant folds to 8 bytes and i is
    // scaled separately.
    tree_code subcode = code;
    if (integer->code == MINUS_EXPR) subcode = subcode == PLUS_EXPR ? MINUS_EXPR : PLUS_EXPR;
    tree int_type = integer->type;
    pointer = c_binary_op(subcode, pointer, convert_to_type(int_type, tree_operand(integer, 1)), 1);
    integer = convert_to_type(int_type, tree_operand(integer, 0));
    if (error_p(pointer)) return error_mark_tree;
  }

  // The product in a type of the size type's width, so that it does not
  // overflow spuriously.
  if (type_precision(integer->type) != type_precision(size_type) ||
      integer->type->unsigned_flag != size_type->unsigned_flag)
    integer = convert_to_type(c_type_for_size(type_precision(size_type), size_type->unsigned_flag),
                              integer);
  // The index times the element size gives bytes: i = 3 with 4-byte elements is 12. From here on
  // the PLUS_EXPR or MINUS_EXPR works on bytes and must not be scaled again.
  tree product = c_binary_op(MULT_EXPR, integer, convert_to_type(integer->type, step), 1);
  if (error_p(product)) return error_mark_tree;
  integer = convert_to_type(result_type, product);

  tree result = build(code, result_type, pointer, integer);
  tree folded = fold(result);
  if (folded == result) folded->constant_flag = pointer->constant_flag && integer->constant_flag;
  return folded;
}

tree c_pointer_difference(tree op0, tree op1) {
  tree restype = std_ptrdiff_type;
  tree target = op0->type->type;
  tree orig_op1 = op1;
  if (pedantic_mode || warn_pointer_arith) {
    if (target->code == VOID_TYPE) diag_pedwarn("pointer of type `void *' used in subtraction");
    if (target->code == FUNCTION_TYPE) diag_pedwarn("pointer to a function used in subtraction");
  }

  // (b + c0) - (b + c1) is c0 - c1.
  tree con0 = op0->code == NOP_EXPR ? tree_operand(op0, 0) : op0;
  // One conversion is looked through on either side, then a sum is split into base and offset; a
  // pointer that is no sum has offset zero.
  tree con1 = op1->code == NOP_EXPR ? tree_operand(op1, 0) : op1;
  tree lit0 = zero_cst, lit1 = zero_cst;
  if (con0->code == PLUS_EXPR) {
    lit0 = tree_operand(con0, 1);
    con0 = tree_operand(con0, 0);
  }
  if (con1->code == PLUS_EXPR) {
    lit1 = tree_operand(con1, 1);
    con1 = tree_operand(con1, 0);
  }
  // With equal bases just the offsets matter: (b + 20) - (b + 8) is 12 bytes, and the division by
  // a 4-byte element gives 3 without b being read.
  if (operand_trees_equal_p(con0, con1, 0)) {
    op0 = lit0;
    op1 = lit1;
  }

  // The subtraction in ptrdiff_t, without promotions (ptrdiff_t could be
  // narrower than int), then an exact division by the size.
  tree difference = c_binary_op(MINUS_EXPR, convert_to_type(restype, op0), convert_to_type(restype, op1), 0);
  if (!complete_or_void_type_p(orig_op1->type->type))
    diag_error("arithmetic on pointer to an incomplete type");
  tree size = c_pointee_size_bytes(target);
  // Objects of size zero (an empty struct) are counted in bytes.
  if (integer_zero_cst_p(size)) size = size_one_cst;
  if (error_p(difference)) return error_mark_tree;

  // The byte distance between two elements of one array is a multiple of the element size, so an
  // exact division, with no remainder to handle, is enough.
  tree result = build(EXACT_DIV_EXPR, restype, difference, convert_to_type(restype, size));
  tree folded = fold(result);
  if (folded == result) folded->constant_flag = difference->constant_flag && size->constant_flag;
  return folded;
}

// Returns the answer when it follows from the types alone. Otherwise returns null and replaces the
// operands, the code and the type through the pointers, so the caller must take all of them over.
tree shorten_comparison(tree *op0_ptr, tree *op1_ptr, tree *restype_ptr, tree_code *code_ptr) {
  tree op0 = *op0_ptr, op1 = *op1_ptr;
  tree_code code = *code_ptr;
  int unsigned0, unsigned1;
  // The operands without their widening conversions; unsigned0 and unsigned1 tell how each was
  // extended. The aim is to compare in a type no wider than needed.
  tree primop0 = narrowest_operand(op0, &unsigned0);
  tree primop1 = narrowest_operand(op1, &unsigned1);
  tree type;

  // An operand with no conversion that needs one extends by its own
  // signedness.
  if (op0 == primop0 && op0->type != *restype_ptr) unsigned0 = op0->type->unsigned_flag;
  if (op1 == primop1 && op1->type != *restype_ptr) unsigned1 = op1->type->unsigned_flag;

  bool real0 = primop0->type->code == REAL_TYPE;
  bool real1 = primop1->type->code == REAL_TYPE;

  // A constant goes to the right, unless the right is a zero.
  if (primop0->constant_flag && !integer_zero_cst_p(primop1) && !real_zero_cst_p(primop1)) {
    // All that belongs to a side is exchanged together, and the operator is mirrored: 5 < x
    // becomes x > 5. The rest can then look for a constant on the right alone.
    std::swap(primop0, primop1);
    std::swap(op0, op1);
    *op0_ptr = op0;
    *op1_ptr = op1;
    std::swap(unsigned0, unsigned1);
    std::swap(real0, real1);
    code = swap_tree_comparison(code);
    *code_ptr = code;
  }

  if (!real0 && !real1 && primop1->code == INTEGER_CST &&
      type_precision(primop0->type) < type_precision(*restype_ptr)) {
    // An integer against a wider constant: the answer may follow from the
    // range of the narrow operand's type alone.
    bool unsigned_p = (*restype_ptr)->unsigned_flag;
    type = c_signedness_variant(unsigned0, primop0->type);
    if (type->code == ENUMERAL_TYPE) type = c_type_for_size(type_precision(type), unsigned0);
    tree maxval = type_max_value(type), minval = type_min_value(type);

    // A sign-extended operand in an unsigned comparison is first judged as if the comparison were
    // signed; the correction for this follows after the switch.
    if (unsigned_p && !unsigned0) *restype_ptr = c_signed_variant(*restype_ptr);
    if (primop1->type != *restype_ptr) primop1 = convert_to_type(*restype_ptr, primop1);
    if (type != *restype_ptr) {
      minval = convert_to_type(*restype_ptr, minval);
      maxval = convert_to_type(*restype_ptr, maxval);
    }

    bool cmp_unsigned = unsigned_p && unsigned0;
    // Each name reads as minimum or maximum against the constant: min_gt means that the least
    // value of the narrow type is greater than it. For an unsigned char with 300, max_lt holds, as
    // 255 < 300.
    bool min_gt = cst_less(primop1, minval, cmp_unsigned);
    bool max_gt = cst_less(primop1, maxval, cmp_unsigned);
    bool min_lt = cst_less(minval, primop1, cmp_unsigned);
    bool max_lt = cst_less(maxval, primop1, cmp_unsigned);

    tree val = nullptr;
    switch (code) {
      case NE_EXPR:
        if (max_lt || min_gt) val = c_boolean_true;
        break;
      case EQ_EXPR:
        if (max_lt || min_gt) val = c_boolean_false;
        break;
      // For an unsigned char c, c < 300 is true since the maximum 255 is below, and c < 0 is false
      // since the minimum is not. Anything between leaves val null and the comparison is made.
      case LT_EXPR:
        if (max_lt) val = c_boolean_true;
        if (!min_lt) val = c_boolean_false;
        break;
      case GT_EXPR:
        if (min_gt) val = c_boolean_true;
        if (!max_gt) val = c_boolean_false;
        break;
      case LE_EXPR:
        if (!max_gt) val = c_boolean_true;
        if (min_gt) val = c_boolean_false;
        break;
      case GE_EXPR:
        if (!min_lt) val = c_boolean_true;
        if (max_lt) val = c_boolean_false;
        break;
      default:
        break;
    }

    // A sign-extended operand compared unsigned: the signed answer says
    // only that the comparison tests the sign, against an extreme value.
    if (unsigned_p && !unsigned0) {
      // Take a signed char c with c < 200u. Judged signed it is always true, but a negative c
      // becomes huge when unsigned, so the real question is whether c is negative. The constant
      // becomes the minimum -128, which is 128 as an unsigned char, and c < 128 asks just that.
      if (val) {
        switch (code) {
          case LT_EXPR:
          case GE_EXPR:
            primop1 = type_min_value(type);
            val = nullptr;
            break;
          case LE_EXPR:
          case GT_EXPR:
            primop1 = type_max_value(type);
            val = nullptr;
            break;
          default:
            break;
        }
      }
      // The comparison is then done on the same bits in the unsigned type of the narrow width.
      type = c_unsigned_variant(type);
    }

    // A warning needs a variable on the left and a constant at or beyond the end of the range; two
    // constants compared are no mistake of range.
    if (primop0->code != INTEGER_CST && ((!max_gt && !unsigned0) || (!min_lt && unsigned0))) {
      if (val == c_boolean_false)
        diag_warning("comparison is always false due to limited range of data type");
      if (val == c_boolean_true)
        diag_warning("comparison is always true due to limited range of data type");
    }
    if (val) {
      // The operand does not influence the answer, but its effects must still happen, so f() < 300
      // with a result of type unsigned char keeps the call.
      if (primop0->side_effects_flag) return build(COMPOUND_EXPR, val->type, primop0, val);
      return val;
    }
    // No fixed answer: compare in the narrow operand's type.
  } else if (real0 && real1 && type_precision(primop0->type) == type_precision(primop1->type)) {
    type = primop0->type;
  } else if (unsigned0 == unsigned1 && real0 == real1 &&
             type_precision(primop0->type) < type_precision(*restype_ptr) &&
             type_precision(primop1->type) < type_precision(*restype_ptr)) {
    // Both narrower and extended alike: compare in the wider of the two.
    type = merged_type(primop0->type, primop1->type);
    // Two unsigned chars are compared in unsigned char and not in int. Below, each operand first
    // gets the signedness it was extended with, and is then converted to the common type.
    type = c_signedness_variant(unsigned0 || (*restype_ptr)->unsigned_flag, type);
    primop0 = convert_to_type(c_signedness_variant(unsigned0, primop0->type), primop0);
    primop1 = convert_to_type(c_signedness_variant(unsigned1, primop1->type), primop1);
  } else {
    // The operands as received, in the nominal type.
    type = *restype_ptr;
    primop0 = op0;
    primop1 = op1;
    // An unsigned value is never below zero, so x >= 0 is true and x < 0 is false. The warning is
    // left out in system headers and for a constant operand that converts to the signed type
    // without overflow.
    if (!real0 && !real1 && integer_zero_cst_p(primop1) && (*restype_ptr)->unsigned_flag) {
      tree value = nullptr;
      auto quiet = [&]() {
        return in_system_header ||
               (primop0->code == INTEGER_CST &&
                !convert_to_type(c_signed_variant(type), primop0)->public_flag);
      };
      if (code == GE_EXPR) {
        if (extra_warnings && !quiet())
          diag_warning("comparison of unsigned expression >= 0 is always true");
        value = c_boolean_true;
      } else if (code == LT_EXPR) {
        if (extra_warnings && !quiet())
          diag_warning("comparison of unsigned expression < 0 is always false");
        value = c_boolean_false;
      }
      if (value) {
        if (primop0->side_effects_flag) return build(COMPOUND_EXPR, value->type, primop0, value);
        return value;
      }
    }
  }

  *op0_ptr = convert_to_type(type, primop0);
  *op1_ptr = convert_to_type(type, primop1);
  *restype_ptr = c_boolean_type;
  return nullptr;
}

// Turns an expression into a test for being nonzero. Where the shape of the expression allows, the
// operand is tested directly and no comparison with zero is added; what is left goes to the
// NE_EXPR at the end.
tree c_to_truth_value(tree expr) {
  if (expr->code == ERROR_MARK) return expr;

  switch (expr->code) {
    case EQ_EXPR: case NE_EXPR: case LE_EXPR: case GE_EXPR: case LT_EXPR: case GT_EXPR:
    case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR: case TRUTH_AND_EXPR: case TRUTH_OR_EXPR:
    case TRUTH_XOR_EXPR: case TRUTH_NOT_EXPR:
      // Comparisons and logical operators yield 0 or 1 already, so they just need the boolean
      // type.
      if (expr->type == c_boolean_type) return expr;
      // The node may be shared: the retyped one is a copy.
      expr = copy_tree_node(expr);
      expr->type = c_boolean_type;
      return expr;

    case INTEGER_CST:
      return integer_zero_cst_p(expr) ? c_boolean_false : c_boolean_true;

    case REAL_CST:
      return real_zero_cst_p(expr) ? c_boolean_false : c_boolean_true;

    case ADDR_EXPR: {
      // The address of an external object may be zero when it is weak.
      tree object = tree_operand(expr, 0);
      // Other objects have an address that is not null, so if (&x) is true at compile time.
      if (tree_is_decl(object) && as_decl(object)->external_flag) break;
      if (object->side_effects_flag) return build(COMPOUND_EXPR, c_boolean_type, object, c_boolean_true);
      return c_boolean_true;
    }

    case COMPLEX_EXPR:
      // A complex number is true if either part is. The form that evaluates both operands is used
      // when the second part has effects, which the short-circuit form could skip.
      return c_binary_op(tree_operand(expr, 1)->side_effects_flag ? TRUTH_OR_EXPR : TRUTH_ORIF_EXPR,
                         c_to_truth_value(tree_operand(expr, 0)),
                         c_to_truth_value(tree_operand(expr, 1)), 0);

    case NEGATE_EXPR:
    case ABS_EXPR:
    case FLOAT_EXPR:
    case FFS_EXPR:
      // These operations give zero exactly when their operand is zero, so testing the operand is
      // enough: -x is true when x is.
      return c_to_truth_value(tree_operand(expr, 0));

    case LROTATE_EXPR:
    case RROTATE_EXPR:
      // Rotating does not change whether some bit is set, so the count is of no interest beyond
      // its side effects.
      if (tree_operand(expr, 1)->side_effects_flag)
        return build(COMPOUND_EXPR, c_boolean_type, tree_operand(expr, 1),
                     c_to_truth_value(tree_operand(expr, 0)));
      return c_to_truth_value(tree_operand(expr, 0));

    case COND_EXPR:
      // The test moves into both arms, where constants can be folded: c ? 5 : 0 becomes c ? true :
      // false.
      return fold(build(COND_EXPR, c_boolean_type, tree_operand(expr, 0),
                        c_to_truth_value(tree_operand(expr, 1)),
                        c_to_truth_value(tree_operand(expr, 2))));

    case CONVERT_EXPR:
      if (expr->type->code == REFERENCE_TYPE || tree_operand(expr, 0)->type->code == REFERENCE_TYPE)
        break;
      [[fallthrough]];
    case NOP_EXPR:
      // A widening does not change whether the value is zero.
      if (type_precision(expr->type) >= type_precision(tree_operand(expr, 0)->type))
        return c_to_truth_value(tree_operand(expr, 0));
      break;

    case MINUS_EXPR:
      // x - x need not be 0 for reals.
      if (expr->type->code == REAL_TYPE) break;
      [[fallthrough]];
    case BIT_XOR_EXPR: {
      tree a = tree_operand(expr, 0), b = tree_operand(expr, 1);
      if (a->type != b->type) b = fold(build_unary_expr(NOP_EXPR, a->type, b));
      // a - b and a ^ b are nonzero just when a and b differ, so the subtraction turns into a
      // comparison.
      return c_binary_op(NE_EXPR, a, b, 1);
    }

    case BIT_AND_EXPR:
      // x & 1 is already 0 or 1, so a change of type replaces the comparison.
      if (integer_one_cst_p(tree_operand(expr, 1)) && expr->type != c_boolean_type)
        return build_unary_expr(NOP_EXPR, c_boolean_type, expr);
      break;

    case MODIFY_EXPR:
      // if (a = b) is reported; in if ((a = b)) the parentheses have cleared the recorded code and
      // nothing is said.
      if (warn_parentheses && written_code(expr) == MODIFY_EXPR)
        diag_warning("suggest parentheses around assignment used as truth value");
      break;

    default:
      break;
  }

  if (expr->type->code == COMPLEX_TYPE) {
    // The value is used for both parts, so it is saved and computed once.
    tree saved = build_save_expr(expr);
    return c_binary_op(expr->side_effects_flag ? TRUTH_OR_EXPR : TRUTH_ORIF_EXPR,
                       c_to_truth_value(c_unary_op(REALPART_EXPR, saved, 0)),
                       c_to_truth_value(c_unary_op(IMAGPART_EXPR, saved, 0)), 0);
  }
  return c_binary_op(NE_EXPR, expr, zero_cst, 1);
}

// Gives the message for an operator that found no type for its operands. The divisions and
// remainders that differ in rounding share the sign that the source has for them.
void report_bad_operands(tree_code code) {
  const char *text;
  switch (code) {
    case NOP_EXPR:
      diag_error("invalid truth-value expression");
      return;
    case PLUS_EXPR: text = "+"; break;
    case MINUS_EXPR: text = "-"; break;
    case MULT_EXPR: text = "*"; break;
    case MAX_EXPR: text = "max"; break;
    case MIN_EXPR: text = "min"; break;
    case EQ_EXPR: text = "=="; break;
    case NE_EXPR: text = "!="; break;
    case LE_EXPR: text = "<="; break;
    case GE_EXPR: text = ">="; break;
    case LT_EXPR: text = "<"; break;
    case GT_EXPR: text = ">"; break;
    case LSHIFT_EXPR: text = "<<"; break;
    case RSHIFT_EXPR: text = ">>"; break;
    case TRUNC_MOD_EXPR:
    case FLOOR_MOD_EXPR: text = "%"; break;
    case TRUNC_DIV_EXPR:
    case FLOOR_DIV_EXPR: text = "/"; break;
    case BIT_AND_EXPR: text = "&"; break;
    case BIT_IOR_EXPR: text = "|"; break;
    case TRUTH_ANDIF_EXPR: text = "&&"; break;
    case TRUTH_ORIF_EXPR: text = "||"; break;
    case BIT_XOR_EXPR: text = "^"; break;
    case LROTATE_EXPR:
    case RROTATE_EXPR: text = "rotate"; break;
    default: text = "unknown"; break;
  }
  diag_error("invalid operands to binary %s", text);
}

void warn_constant_overflow(tree value) {
  tree_code code = value->code;
  // Reports only in pedantic mode and leaves the overflow marks as they are, unlike warn_overflow.
  if ((code == INTEGER_CST || code == REAL_CST || code == VECTOR_CST || code == COMPLEX_CST) &&
      tree_constant_overflow_p(value) && pedantic_mode)
    diag_pedwarn("overflow in constant expression");
}

void warn_overflow(tree value) {
  tree_code code = value->code;
  tree_code part = code == COMPLEX_CST ? complex_real(value)->code : code;
  if (code != INTEGER_CST && code != REAL_CST && code != COMPLEX_CST && code != VECTOR_CST) return;
  if (!tree_overflow_p(value)) return;
  // Cleared before anything else, so the same constant is reported once as it moves up through
  // larger expressions. This happens also in code that is not evaluated, where nothing is printed.
  value->public_flag = 0;
  if (skip_evaluation) return;
  if (part == INTEGER_CST)
    diag_warning("integer overflow in expression");
  else if (part == REAL_CST)
    diag_warning("floating point overflow in expression");
  else if (code == VECTOR_CST)
    diag_warning("vector overflow in expression");
}

void warn_unsigned_conversion(tree result, tree operand) {
  tree type = result->type;
  // Just an integer constant that does not fit an unsigned type goes on from here.
  if (operand->code != INTEGER_CST || type->code != INTEGER_TYPE || !type->unsigned_flag ||
      skip_evaluation || int_cst_fits_type_p(operand, type))
    return;
  // -129 or 256 made an unsigned char.
  if (!int_cst_fits_type_p(operand, c_signed_variant(type)))
    diag_warning("large integer implicitly truncated to unsigned type");
  else if (warn_conversion)
    diag_warning("negative integer implicitly converted to unsigned type");
}

// Integers are compared with the range of the type; other constants are converted on trial and the
// result is checked for overflow.
int constant_fits_type(tree c, tree type) {
  if (c->code == INTEGER_CST) return int_cst_fits_type_p(c, type);
  return !tree_overflow_p(convert_to_type(type, c));
}

// The conversion behind assignments, arguments and the arms of a conditional, with a warning when
// a constant changes its value. Values that are no integer constant after the conversion pass
// without a check.
tree convert_with_overflow_check(tree type, tree expr) {
  tree t = convert_to_type(type, expr);
  if (t->code != INTEGER_CST) return t;
  if (tree_overflow_p(t)) {
    t->public_flag = 0;
    // A conversion that overflowed does not make a constant expression
    // overflow.
    t->static_flag = tree_class(expr) == 'c' && tree_constant_overflow_p(expr);
    tree from = expr->type;
    // No warning for 0x80000000 made an int, nor (unless pedantic) for a
    // value that the unsigned variant holds.
    bool same_width_sign_change = !type->unsigned_flag && from->unsigned_flag &&
                                  from->code == INTEGER_TYPE &&
                                  type_precision(type) == type_precision(from);
    if (!same_width_sign_change &&
        (pedantic_mode || type->unsigned_flag || !constant_fits_type(expr, c_unsigned_variant(type))) &&
        !skip_evaluation)
      diag_warning("overflow in implicit constant conversion");
  } else {
    warn_unsigned_conversion(t, expr);
  }
  return t;
}

unsigned minimum_precision(tree value, int unsigned_p) {
  // A negative value is complemented first, as it needs as many bits as its complement: -3 becomes
  // 2, which takes 2 bits, and the sign bit makes 3. For 5 the logarithm is 2, which gives 3 bits
  // unsigned and 4 signed.
  if (int_cst_sign(value) < 0) value = fold(build_unary_expr(BIT_NOT_EXPR, value->type, value));
  int log = integer_zero_cst_p(value) ? 0 : int_cst_floor_log2(value);
  return unsigned(log + 1 + !unsigned_p);
}

// =====================================================================
// Calls, assignments and returns.

tree c_call_expr(tree function, tree params) {
  tree fundecl = nullptr, name = nullptr;
  function = strip_type_nops(function);
  if (function->code == FUNCTION_DECL) {
    // Unlike the default conversion, the function is not marked
    // addressable: calling an inline function does not make it needed.
    name = decl_name(function);
    if (!decl_assembler_name(function)) set_decl_assembler_name(function);
    fundecl = function;
    int qualifiers = (function->readonly_flag ? TYPE_QUAL_CONST : 0) |
                     (function->volatile_flag ? TYPE_QUAL_VOLATILE : 0);
    // The const and volatile flags of a function declaration are put into the function type, so
    // that the pointer carries what the declaration promises about the function.
    tree fntype = qualified_type_variant(function->type, type_qualifiers(function->type) | qualifiers);
    function = build_unary_expr(ADDR_EXPR, pointer_type_to(fntype), function);
  } else {
    function = c_promote_operand(function);
  }

  tree pointer_type = function->type;
  if (error_type_p(pointer_type)) return error_mark_tree;
  if (!(pointer_type->code == POINTER_TYPE && pointer_type->type->code == FUNCTION_TYPE)) {
    diag_error("called object is not a function");
    return error_mark_tree;
  }
  // volatile on a function marks one that does not return, as the message in c_return_statement
  // shows. A call to it means that the current function may not return either.
  if (fundecl && fundecl->volatile_flag) current_function_returns_abnormally = 1;

  tree fntype = pointer_type->type;
  tree coerced = convert_call_arguments(type_arg_types(fntype), params, name, fundecl);
  if (warn_format) check_call_format_attributes(nullptr, type_attributes(fntype), coerced);

  if (function->code == ADDR_EXPR && tree_operand(function, 0)->code == FUNCTION_DECL &&
      as_decl(tree_operand(function, 0))->built_in_class == BUILT_IN_NORMAL) {
    // The built-in gets the arguments both as written and as converted, since the ordered
    // comparisons need the unconverted types. Null means that it has no special form and an
    // ordinary call is made.
    if (tree result = builtin_call_as_expression(tree_operand(function, 0), params, coerced))
      return result;
  }

  tree result = build(CALL_EXPR, fntype->type, function, coerced, nullptr);
  result->side_effects_flag = 1;
  result = fold(result);
  // void has no size, so the check for completeness would report an error for a valid call.
  if (void_type_p(result->type)) return result;
  return ensure_complete_expr(result);
}

namespace {

// The conversion notes of -Wconversion and -Wtraditional: an argument
// passed otherwise than the default promotions would pass it.
void warn_prototype_conversion(tree type, tree val, tree name, int argnum) {
  tree val_type = val->type;
  bool integral_parm = integral_type_p(type), integral_arg = integral_type_p(val_type);
  tree_code parm_code = type->code, arg_code = val_type->code;
  // The notes go through the common routine with no context, so they begin with the argument's
  // number and the function's name.
  auto note = [&](const char *message) { warn_store_conversion(message, nullptr, name, argnum); };

  if (integral_parm && arg_code == REAL_TYPE) note("%s as integer rather than floating due to prototype");
  if (integral_parm && arg_code == COMPLEX_TYPE) {
    note("%s as integer rather than complex due to prototype");
  } else if (parm_code == COMPLEX_TYPE && arg_code == REAL_TYPE) {
    note("%s as complex rather than floating due to prototype");
  } else if (parm_code == REAL_TYPE && integral_arg) {
    note("%s as floating rather than integer due to prototype");
  } else if (parm_code == COMPLEX_TYPE && integral_arg) {
    note("%s as complex rather than integer due to prototype");
  } else if (parm_code == REAL_TYPE && arg_code == COMPLEX_TYPE) {
    note("%s as floating rather than complex due to prototype");
  } else if (parm_code == REAL_TYPE && arg_code == REAL_TYPE) {
    // Without a prototype it would be a double.
    if (type_precision(type) == type_precision(std_float_type))
      note("%s as `float' rather than `double' due to prototype");
  } else if (warn_conversion && integral_parm && integral_arg) {
    // The comparison is with the type the argument would have without a prototype: a char for an
    // int parameter promotes to int anyway and gives no note.
    tree promoted = c_promote_operand(val)->type;
    if (parm_code == ENUMERAL_TYPE && type_main_variant(type) == type_main_variant(val_type)) {
      // The enumeration asked for.
    } else if (type_precision(type) != type_precision(promoted)) {
      note("%s with different width due to prototype");
    } else if (type->unsigned_flag == promoted->unsigned_flag || parm_code == ENUMERAL_TYPE) {
      // Same signedness; or an enumeration, whose value we cannot judge.
    } else if (val->code == INTEGER_CST && int_cst_fits_type_p(val, type)) {
      // A constant that the change of signedness leaves alone.
    } else if (val->code == NOP_EXPR && tree_operand(val, 0)->code == INTEGER_CST &&
               int_cst_fits_type_p(tree_operand(val, 0), type)) {
    } else if (type_precision(val_type) < type_precision(type) && val_type->unsigned_flag) {
      // Zero-extended from a narrower type: the same either way.
    } else {
      note(type->unsigned_flag ? "%s as unsigned due to prototype" : "%s as signed due to prototype");
    }
  }
}

}  // namespace

// Walks the types and the values side by side and returns the converted arguments in a new list. A
// faulty argument becomes an error node in its place, so the numbers of those after it remain
// right.
tree convert_call_arguments(tree typelist, tree values, tree name, tree fundecl) {
  tree result = nullptr;
  tree typetail = typelist;
  int parmnum = 0;
  for (tree valtail = values; valtail; valtail = valtail->chain, ++parmnum) {
    // A null type means that the prototype says nothing about this argument: there is none, or it
    // is in the variable part. Then the default promotions apply.
    tree type = typetail ? list_value(typetail) : nullptr;
    tree val = list_value(valtail);
    // The void entry closing the prototype was reached with values left over. The message is given
    // once and the surplus arguments are not looked at.
    if (type == std_void_type) {
      if (name)
        diag_error("too many arguments to function `%s'", identifier_text(name));
      else
        diag_error("too many arguments to function");
      break;
    }
    // One wrapper only: an enumerator equal to 0 must not become a null
    // pointer constant.
    if (val->code == NON_LVALUE_EXPR) val = tree_operand(val, 0);
    val = decay_array_or_function(val);
    val = ensure_complete_expr(val);

    if (type) {
      tree parmval;
      if (!complete_type_p(type)) {
        diag_error("type of formal parameter %d is incomplete", parmnum + 1);
        parmval = val;
      } else {
        if ((warn_conversion || warn_traditional) && !error_p(val))
          warn_prototype_conversion(type, val, name, parmnum + 1);
        // The null context tells convert_for_store that this is an argument, so its messages use
        // the function and the position.
        parmval = convert_for_store(type, val, nullptr, fundecl, name, parmnum + 1);
        // Prototyped arguments narrower than int are passed as int.
        if (integral_type_p(type) && type_precision(type) < type_precision(std_int_type) &&
            !error_p(parmval))
          parmval = c_promote_operand(parmval);
      }
      result = tree_list_cons(nullptr, parmval, result);
    } else if (!error_p(val) && val->type->code == REAL_TYPE &&
               type_precision(val->type) < type_precision(std_double_type)) {
      result = tree_list_cons(nullptr, convert_to_type(std_double_type, val), result);
    } else {
      result = tree_list_cons(nullptr, error_p(val) ? error_mark_tree : c_promote_operand(val), result);
    }
    if (typetail) typetail = typetail->chain;
  }
  // Types left over other than the closing void mean missing arguments. With a variable list the
  // types simply run out, and typetail is null.
  if (typetail && list_value(typetail) != std_void_type) {
    if (name)
      diag_error("too few arguments to function `%s'", identifier_text(name));
    else
      diag_error("too few arguments to function");
  }
  // The list was built with the newest argument in front.
  return chain_reverse(result);
}

void warn_store_conversion(const char *message, const char *context, tree function_name,
                           int argnum) {
  char *made = nullptr;
  // Assignments, returns and initialisers bring their own wording. For an argument it is made
  // here, for example "passing arg 2 of `f'", and takes the place of %s in the message.
  if (!context) {
    made = function_name ? xasprintf("passing arg %d of `%s'", argnum, identifier_text(function_name))
                         : xasprintf("passing arg %d of pointer to function", argnum);
    context = made;
  }
  diag_pedwarn(message, context);
  std::free(made);
}

// Converts a value as if by assignment, for `context` "assignment", "return" or "initialization",
// and for an argument when `context` is null. Questionable conversions draw a complaint and go
// through; impossible ones give an error and the error node.
tree convert_for_store(tree type, tree rhs, const char *context, tree fundecl, tree funname,
                       int parmnum) {
  tree_code codel = type->code;
  if (rhs->code == NON_LVALUE_EXPR) rhs = tree_operand(rhs, 0);
  if (error_type_p(rhs->type)) return error_mark_tree;
  if (rhs->type->code == ARRAY_TYPE || rhs->type->code == FUNCTION_TYPE)
    rhs = c_promote_operand(rhs);
  else if (opt_level && rhs->code == VAR_DECL)
    rhs = constant_value_for_rvalue(rhs);

  tree rhstype = rhs->type;
  if (error_type_p(rhstype) || error_type_p(type)) return error_mark_tree;
  tree_code coder = rhstype->code;
  auto warn = [&](const char *message) { warn_store_conversion(message, context, funname, parmnum); };

  // The same type but for qualifiers needs no conversion. Structures are dealt with here, since no
  // later case takes a structure.
  if (type_main_variant(type) == type_main_variant(rhstype)) {
    warn_overflow(rhs);
    return rhs;
  }
  if (coder == VOID_TYPE) {
    diag_error("void value not ignored as it ought to be");
    return error_mark_tree;
  }

  // A type converts to a reference to it (the va_list parameters of the
  // built-ins).
  if (codel == REFERENCE_TYPE && c_types_compatible(type->type, rhstype) == 1) {
    if (!mark_addressable_expr(rhs)) return error_mark_tree;
    rhs = build_unary_expr(ADDR_EXPR, pointer_type_to(rhstype), rhs);
    if (rhstype != type->type) rhs = build_unary_expr(NOP_EXPR, pointer_type_to(type->type), rhs);
    return build_unary_expr(NOP_EXPR, type, rhs);
  }

  auto arithmetic = [](tree_code c) {
    return c == INTEGER_TYPE || c == REAL_TYPE || c == ENUMERAL_TYPE || c == COMPLEX_TYPE ||
           c == BOOLEAN_TYPE;
  };
  // Enumerations and booleans count as arithmetic here, so any mix of these types converts, with
  // the check for constants that do not fit.
  if (arithmetic(codel) && arithmetic(coder)) return convert_with_overflow_check(type, rhs);

  if (codel == UNION_TYPE && as_type(type)->transparent_union_flag && !context) {
    // An argument for a transparent union: the member it fits.
    tree member = nullptr, marginal = nullptr;
    // A member of the argument's own type ends the search at once. A pointer member that would
    // lose a qualifier is just remembered, in case a later member fits without loss.
    for (member = type_fields(type); member; member = member->chain) {
      tree member_type = member->type;
      if (c_types_compatible(type_main_variant(member_type), type_main_variant(rhstype))) break;
      if (member_type->code != POINTER_TYPE) continue;
      if (coder == POINTER_TYPE) {
        tree ttl = member_type->type, ttr = rhstype->type;
        if (void_type_p(ttl) || void_type_p(ttr) || pointer_targets_compatible(member_type, rhstype)) {
          int ql = type_qualifiers(ttl), qr = type_qualifiers(ttr);
          bool functions = ttr->code == FUNCTION_TYPE && ttl->code == FUNCTION_TYPE;
          // For data the member's target must have at least the qualifiers of the argument's
          // target; for functions it is the other way round, since there a qualifier is a promise
          // about the function.
          if (ql == qr || (functions ? (ql | qr) == qr : (ql | qr) == ql)) break;
          if (!marginal) marginal = member_type;
        }
      }
      if (integer_zero_cst_p(rhs) ||
          (rhs->code == NOP_EXPR && integer_zero_cst_p(tree_operand(rhs, 0)))) {
        // A null pointer constant fits the first pointer member reached.
        rhs = null_pointer_cst;
        break;
      }
    }
    if (member || marginal) {
      // No member fits cleanly, so the remembered one is used and the loss of qualifiers is
      // reported.
      if (!member) {
        tree ttl = marginal->type, ttr = rhstype->type;
        if (ttr->code == FUNCTION_TYPE && ttl->code == FUNCTION_TYPE) {
          if (type_qualifiers(ttl) & ~type_qualifiers(ttr))
            warn("%s makes qualified function pointer from unqualified");
        } else if (type_qualifiers(ttr) & ~type_qualifiers(ttl)) {
          warn("%s discards qualifiers from pointer target type");
        }
      }
      if (pedantic_mode && !(fundecl && as_decl(fundecl)->in_system_header_flag))
        diag_pedwarn("ISO C prohibits argument conversion to union type");
      // The value keeps its representation and is merely given the union type, as a transparent
      // union is passed like its member.
      return build_unary_expr(NOP_EXPR, type, rhs);
    }
  } else if (pointer_code_p(codel) && pointer_code_p(coder)) {
    tree ttl = type->type, ttr = rhstype->type;
    bool void_side = void_type_p(ttl) || void_type_p(ttr);
    bool compatible = pointer_targets_compatible(type, rhstype) != 0;
    // Three things are accepted: void * on either side, compatible targets, and targets that
    // differ only in signedness, such as char * and unsigned char *, which draws a complaint in
    // pedantic mode.
    if (void_side || compatible ||
        c_unsigned_variant(type_main_variant(ttl)) == c_unsigned_variant(type_main_variant(ttr))) {
      if (pedantic_mode &&
          ((void_type_p(ttl) && ttr->code == FUNCTION_TYPE) ||
           // (void *) (char *) 0 is no null pointer constant.
           (void_type_p(ttr) && (!integer_zero_cst_p(rhs) || rhs->code == NOP_EXPR) &&
            ttl->code == FUNCTION_TYPE))) {
        warn("ISO C forbids %s between function pointer and `void *'");
      } else if (ttr->code != FUNCTION_TYPE && ttl->code != FUNCTION_TYPE) {
        // Giving a const char * to a char * loses const and is reported; the reverse adds a
        // qualifier and is silent.
        if (type_qualifiers(ttr) & ~type_qualifiers(ttl))
          warn("%s discards qualifiers from pointer target type");
        else if (!void_side && !compatible && pedantic_mode)
          warn("pointer targets in %s differ in signedness");
      } else if (ttl->code == FUNCTION_TYPE && ttr->code == FUNCTION_TYPE) {
        // A const or volatile function may be used where a plain one is
        // wanted, not the reverse.
        if (type_qualifiers(ttl) & ~type_qualifiers(ttr))
          warn("%s makes qualified function pointer from unqualified");
      }
    } else {
      warn("%s from incompatible pointer type");
    }
    // The conversion is done after a complaint as well, so the code that follows sees the wanted
    // type.
    return convert_to_type(type, rhs);
  } else if (codel == POINTER_TYPE && coder == INTEGER_TYPE) {
    // A constant 0, also one cast to an integer type, is a null pointer.
    bool zero = (rhs->code == INTEGER_CST && integer_zero_cst_p(rhs)) ||
                (rhs->code == NOP_EXPR && rhs->type->code == INTEGER_TYPE &&
                 tree_operand(rhs, 0)->code == INTEGER_CST && integer_zero_cst_p(tree_operand(rhs, 0)));
    if (zero) return null_pointer_cst;
    warn("%s makes pointer from integer without a cast");
    return convert_to_type(type, rhs);
  } else if (codel == INTEGER_TYPE && coder == POINTER_TYPE) {
    warn("%s makes integer from pointer without a cast");
    return convert_to_type(type, rhs);
  } else if (codel == BOOLEAN_TYPE && coder == POINTER_TYPE) {
    // Testing a pointer for null is a normal use of a boolean, so no complaint is made, unlike the
    // conversion to an integer above.
    return convert_to_type(type, rhs);
  }

  // Reached when no rule applied, for instance with a structure given to an int.
  if (context)
    diag_error("incompatible types in %s", context);
  else if (funname)
    diag_error("incompatible type for argument %d of `%s'", parmnum, identifier_text(funname));
  else
    diag_error("incompatible type for argument %d of indirect function call", parmnum);
  return error_mark_tree;
}

// For an old-style definition, whose type has no argument list: the call could not convert to the
// parameter's type, so it is done when the body is put in line. With a prototype the argument was
// converted at the call and is returned as it is.
tree convert_inline_argument(tree parm, tree value, tree fn) {
  if (!value || type_arg_types(fn->type)) return value;
  tree type = parm->type;
  value = convert_for_store(type, value, nullptr, fn, decl_name(fn), 0);
  if (integral_type_p(type) && type_precision(type) < type_precision(std_int_type) &&
      !error_p(value))
    value = c_promote_operand(value);
  return value;
}

// `code` is NOP_EXPR for a plain assignment, or the operator for forms like +=. The result has the
// type the left side had at the start, even if the store is done in a narrower one.
tree c_assign(tree lhs, tree_code code, tree rhs) {
  if (error_p(lhs) || error_p(rhs)) return error_mark_tree;
  tree lhstype = lhs->type, olhstype = lhstype;
  lhs = ensure_complete_expr(lhs);
  if (error_p(lhs)) return error_mark_tree;
  if (rhs->code == NON_LVALUE_EXPR) rhs = tree_operand(rhs, 0);
  tree newrhs = rhs;

  // (a, b) = c and (a ? b : c) = d.
  if (lhs->code == COMPOUND_EXPR) {
    warn_nonstandard_lvalue(COMPOUND_EXPR);
    // (a, b) = c becomes (a, b = c), with the left operand evaluated first as written.
    tree assignment = c_assign(tree_operand(lhs, 1), code, rhs);
    if (error_p(assignment)) return error_mark_tree;
    return build(COMPOUND_EXPR, lhstype, tree_operand(lhs, 0), assignment);
  }
  if (lhs->code == COND_EXPR) {
    warn_nonstandard_lvalue(COND_EXPR);
    // The right side is computed once, before the split.
    rhs = build_save_expr(rhs);
    tree cond = c_conditional(tree_operand(lhs, 0), c_assign(tree_operand(lhs, 1), code, rhs),
                              c_assign(tree_operand(lhs, 2), code, rhs));
    if (error_p(cond)) return error_mark_tree;
    return build(COMPOUND_EXPR, lhstype, convert_to_type(std_void_type, rhs), cond);
  }

  if (code != NOP_EXPR) {
    // a op= b is built as a = a op b, and the left side appears twice. Stabilising makes a[i++] +=
    // 1 advance i once.
    lhs = stabilize_reference(lhs);
    newrhs = c_binary_op(code, lhs, rhs, 1);
    if (error_p(newrhs)) return error_mark_tree;
  }

  // A cast as an lvalue: the value is converted to the cast's type, then
  // to the object's, and the result converted back.
  switch (lhs->code) {
    case NOP_EXPR:
    case CONVERT_EXPR:
    case FLOAT_EXPR:
    case FIX_TRUNC_EXPR:
    case FIX_FLOOR_EXPR:
    case FIX_ROUND_EXPR:
    case FIX_CEIL_EXPR: {
      newrhs = decay_array_or_function(newrhs);
      tree inner = tree_operand(lhs, 0);
      // With an 8-bit char and an int x, (char) x = 300 first makes 300 a char, which is 44, then
      // an int again, and stores 44 in x. The value of the whole goes back to char.
      tree result = c_assign(inner, NOP_EXPR,
                             convert_to_type(inner->type, convert_to_type(lhstype, newrhs)));
      if (error_p(result)) return error_mark_tree;
      warn_nonstandard_lvalue(CONVERT_EXPR);
      return convert_to_type(lhs->type, result);
    }
    default:
      break;
  }

  if (!require_lvalue(lhs, "invalid lvalue in assignment")) return error_mark_tree;
  // Read-only can come from the node, from the type, or from a const member inside a structure
  // that would be overwritten as a whole. The complaint does not stop the assignment.
  if (lhs->readonly_flag || lhstype->readonly_flag ||
      ((lhstype->code == RECORD_TYPE || lhstype->code == UNION_TYPE) &&
       c_type_fields_readonly(lhstype)))
    warn_readonly_store(lhs, "assignment");

  // A member is stored in the type of the storage it occupies.
  if (lhs->code == COMPONENT_REF &&
      (lhstype->code == INTEGER_TYPE || lhstype->code == BOOLEAN_TYPE ||
       lhstype->code == REAL_TYPE || lhstype->code == ENUMERAL_TYPE))
    lhstype = strip_widening_conversions(lhs, nullptr)->type;
  if (lhstype != lhs->type) {
    // The node may be used elsewhere in the tree, so the changed type goes on a copy.
    lhs = copy_tree_node(lhs);
    lhs->type = lhstype;
  }

  newrhs = convert_for_store(lhstype, newrhs, "assignment", nullptr, nullptr, 0);
  if (error_p(newrhs)) return error_mark_tree;
  tree result = build(MODIFY_EXPR, lhstype, lhs, newrhs);
  result->side_effects_flag = 1;
  if (olhstype == result->type) return result;
  // The store was done in another type than the left side had, so its value is converted back for
  // the surrounding expression.
  return convert_for_store(olhstype, result, "assignment", nullptr, nullptr, 0);
}

// Checks the value against the function's type and adds the statement. Null is returned, and no
// statement added, when the value is in error.
tree c_return_statement(tree retval) {
  tree fn = current_function_tree;
  tree fntype = fn ? fn->type : nullptr;
  // Without a function type to check against (a declaration already in
  // error), the statement is kept as written.
  if (!fntype || fntype->code != FUNCTION_TYPE)
    return add_statement(build_stmt_node(RETURN_STMT, retval));
  tree valtype = fntype->type;

  if (fn && fn->volatile_flag) diag_warning("function declared `noreturn' has a `return' statement");

  if (!retval) {
    // The two flags record for later checks whether the function was seen to return with a value,
    // without one, or both.
    current_function_returns_null = 1;
    if ((warn_return_type || flag_isoc99) && valtype->code != VOID_TYPE)
      pedwarn_c99("`return' with no value, in function returning non-void");
  } else if (error_p(retval)) {
    return nullptr;
  } else if (valtype->code == VOID_TYPE) {
    // The value is complained about but kept in the statement, so its side effects are not lost.
    current_function_returns_null = 1;
    if (pedantic_mode || retval->type->code != VOID_TYPE)
      diag_pedwarn("`return' with a value, in function returning void");
  } else {
    tree t = convert_for_store(valtype, retval, "return", nullptr, nullptr, 0);
    current_function_returns_value = 1;
    if (error_p(t)) return nullptr;
    tree res = decl_result(fn);
    // The result object can have another type than the function declares, so the value is
    // converted once more to match it.
    if (res) t = convert_to_type(res->type, t);

    // The address of a local variable, through conversions and sums.
    for (tree inner = t;;) {
      tree_code c = inner->code;
      if (c == NOP_EXPR || c == NON_LVALUE_EXPR || c == CONVERT_EXPR || c == PLUS_EXPR) {
        inner = tree_operand(inner, 0);
        continue;
      }
      if (c == MINUS_EXPR) {
        // A difference with a pointer may be valid.
        tree op1 = tree_operand(inner, 1);
        while (!pointer_code_p(op1->type->code) &&
               (op1->code == NOP_EXPR || op1->code == NON_LVALUE_EXPR || op1->code == CONVERT_EXPR))
          op1 = tree_operand(op1, 0);
        // The right side is a pointer, so the value is a distance between two pointers and not an
        // address.
        if (pointer_code_p(op1->type->code)) break;
        inner = tree_operand(inner, 0);
        continue;
      }
      if (c == ADDR_EXPR) {
        inner = tree_operand(inner, 0);
        while (tree_class(inner) == 'r') inner = tree_operand(inner, 0);
        // Only an automatic variable of this very function is meant: a static or external one
        // outlives the call, and one of an enclosing function is still alive.
        if (inner->code == VAR_DECL && !as_decl(inner)->external_flag && !inner->static_flag &&
            decl_context(inner) == fn)
          diag_warning("function returns address of local variable");
      }
      break;
    }
    // The value is returned by storing it in the function's result object, if there is one.
    retval = res ? build(MODIFY_EXPR, res->type, res, t) : t;
  }
  return add_statement(build_stmt_node(RETURN_STMT, retval));
}

tree builtin_call_as_expression(tree function, tree params, tree coerced) {
  if (as_decl(function)->built_in_class != BUILT_IN_NORMAL) return nullptr;

  auto unary = [&](tree_code code) {
    // A call without arguments has been reported as too short already, so a zero is enough to go
    // on.
    if (!coerced) return zero_cst;
    return c_unary_op(code, list_value(coerced), 0);
  };
  // isgreater (x, y) is !(x unordered-or-<= y), and the like.
  auto unordered = [&](tree_code unordered_code, tree_code ordered_code) {
    if (!params || !params->chain) {
      diag_error("too few arguments to function `%s'", name_of(function));
      return error_mark_tree;
    }
    if (params->chain->chain) {
      diag_error("too many arguments to function `%s'", name_of(function));
      return error_mark_tree;
    }
    // The operands are compared without promotion, and the wrong number of arguments is checked
    // here because these built-ins are not checked through a prototype alone.
    tree comparison = c_binary_op(unordered_code, list_value(params), list_value(params->chain), 0);
    if (ordered_code == NOP_EXPR) return comparison;
    return c_unary_op(ordered_code, comparison, 0);
  };

  switch (decl_function_code(function)) {
    case BUILT_IN_ABS:
    case BUILT_IN_LABS:
    case BUILT_IN_LLABS:
    case BUILT_IN_IMAXABS:
    case BUILT_IN_FABS:
    case BUILT_IN_FABSL:
    case BUILT_IN_FABSF:
      return unary(ABS_EXPR);
    case BUILT_IN_CONJ:
    case BUILT_IN_CONJF:
    case BUILT_IN_CONJL:
      return unary(CONJ_EXPR);
    case BUILT_IN_CREAL:
    case BUILT_IN_CREALF:
    case BUILT_IN_CREALL:
      return unary(REALPART_EXPR);
    case BUILT_IN_CIMAG:
    case BUILT_IN_CIMAGF:
    case BUILT_IN_CIMAGL:
      return unary(IMAGPART_EXPR);
    case BUILT_IN_ISGREATER:
      // The inverted unordered test gives the right answer for NaN: isgreater (NaN, 1) tests
      // unordered or less-or-equal, which is true, and the negation makes it 0.
      return unordered(UNLE_EXPR, TRUTH_NOT_EXPR);
    case BUILT_IN_ISGREATEREQUAL:
      return unordered(UNLT_EXPR, TRUTH_NOT_EXPR);
    case BUILT_IN_ISLESS:
      return unordered(UNGE_EXPR, TRUTH_NOT_EXPR);
    case BUILT_IN_ISLESSEQUAL:
      return unordered(UNGT_EXPR, TRUTH_NOT_EXPR);
    case BUILT_IN_ISLESSGREATER:
      return unordered(UNEQ_EXPR, TRUTH_NOT_EXPR);
    case BUILT_IN_ISUNORDERED:
      return unordered(UNORDERED_EXPR, NOP_EXPR);
    default:
      return nullptr;
  }
}

// Lets the explanatory notice about undeclared identifiers appear once more in the next run.
void reset_c_expressions() { undeclared_notice_given = false; }

// =====================================================================
// Initialisers.
//
// An initialiser is read as a stream of events between begin_initializer
// and finish_init.  A single value is fitted to its type by
// fit_initializer; a brace-enclosed one is assembled level by level: each
// level is a record, union, array, vector or braced scalar being filled,
// levels open implicitly when elements come without their braces, and
// elements given out of order (through designators) wait in a balanced
// tree of pending elements until they become next.  Every diagnostic
// names the path from the declared object to the element, the trail.

namespace {

// ---------------------------------------------------------------------
// State.

enum { TRAIL_TEXT = 1, TRAIL_MEMBER = 2, TRAIL_INDEX = 3 };

// The texts are borrowed from identifiers or literals, so just the array of entries is freed.
struct trail_entry {
  int kind;
  union {
    const char *text;   // TRAIL_TEXT and TRAIL_MEMBER
    int index;          // TRAIL_INDEX
  } u;
};

// An element waiting for its turn.  For arrays the node holds the
// indices from low to high (one index, or a range filled by one value);
// the nodes of a tree never overlap.  For records the nodes are ordered
// by bit position, then by declaration.
struct pending_element {
  // Nodes are made by the collector and never freed by hand, so the marking functions below must
  // reach each tree that is in use.
  pending_element *left, *right, *parent;
  int balance;          // -1 left-heavy, 0, +1 right-heavy
  tree purpose;         // index constant, range_expr or member
  tree value;
  int64_t low, high;    // arrays: the indices; records: bit position and uid
};

// One entry of the index-range stack: a designator of the current
// designator list, once a range has been seen in it.
struct range_entry {
  range_entry *next;    // deeper
  range_entry *prev;    // shallower
  struct init_level *stack;   // the level record at which the entry applies
  tree range_start, index, range_end;  // range_end null: a single designator
  tree fields;          // the member that was current
  // Set when the range moved to its second index with nothing given yet
  // for the rest of it: the element that index gets then stands for the
  // rest too, unless it drew a diagnostic (counted from here).
  bool repeatable;
  int errors, warnings;
};

// The state of the level being filled.
struct level_state {
  tree type;            // null while a superfluous brace level is skipped
  // `fields` and `index` say where the next given element goes, and a designator can move them.
  // `unfilled_fields` and `unfilled_index` say how far the elements in order have come, and move
  // on when an element is stored or passed over.
  tree fields;          // next member; the type itself for a braced scalar
  tree index;           // next index (bit-size type)
  tree max_index;       // last valid index; null unknown; -1 no element allowed
  tree unfilled_index;
  tree unfilled_fields;
  tree bit_index;
  tree elements;        // emitted in order, newest first
  pending_element *pending;
  // `incremental` means that elements are appended to `elements` in order, and clear means that
  // they collect in the pending tree. `constant` and `simple` end up as flags of the constructor,
  // `erroneous` turns it into the error node, and `designated` silences the warning about missing
  // members.
  int incremental, constant, simple, erroneous, designated;
  int depth;            // trail depth of the level
};

// The record of an open level: the state of the enclosing level, and
// what belongs to the level itself.
struct init_level {
  // These records are plain heap memory, freed when the level is popped, and the trees in them are
  // marked through mark_levels.
  init_level *next;
  level_state saved;
  tree replacement_value;
  range_entry *range_stack;   // the enclosing range stack (explicit braces)
  int implicit;               // 0 explicit brace, 1 implicit, 2 designator
  int outer;                  // the outermost level of an initialiser
};

// The context of one initialiser; a nested one (a compound literal)
// saves the enclosing one here.
struct initializer_context {
  initializer_context *next;
  tree decl;
  const char *asm_name;
  int require_constant_value, require_constant_elements;
  init_level *levels;
  range_entry *ranges;
  tree elements;
  trail_entry *trail;
  int trail_depth, trail_capacity;
  int top_level;
  int designated, designator_depth, designator_failed, missing_braces_reported;
};

tree constructor_decl = nullptr;
const char *constructor_asm_name = nullptr;
// The first asks for constant values, as for a static object; the second for elements that can be
// computed before the program runs.
int require_constant_value = 0;
int require_constant_elements = 0;
int initializer_top_level = 0;
initializer_context *initializer_stack = nullptr;

trail_entry *trail = nullptr;
int trail_depth = 0;
int trail_capacity = 0;

// The level being filled. Those round it are in the records on level_stack, so opening a level
// saves this whole and closing one puts it back.
level_state cur = {};
init_level *level_stack = nullptr;
range_entry *range_stack = nullptr;
int designator_depth = 0;
int designator_failed = 0;
int missing_braces_reported = 0;

// ---------------------------------------------------------------------
// Collector roots: the trees that the initialiser state holds.

void mark_pending_tree(pending_element *node) {
  // Goes down the right side in the loop and recurses for the left, so the depth of the recursion
  // stays within the height of the balanced tree.
  while (node) {
    if (gc_set_mark_bit(node)) return;
    gc_mark_tree(node->purpose);
    gc_mark_tree(node->value);
    mark_pending_tree(node->left);
    node = node->right;
  }
}

void mark_level_state(const level_state &state) {
  gc_mark_tree(state.type);
  gc_mark_tree(state.fields);
  gc_mark_tree(state.index);
  gc_mark_tree(state.max_index);
  gc_mark_tree(state.unfilled_index);
  gc_mark_tree(state.unfilled_fields);
  gc_mark_tree(state.bit_index);
  gc_mark_tree(state.elements);
  mark_pending_tree(state.pending);
}

// Entries can be reached from more than one place, so those already marked are passed over but the
// walk continues to the deeper ones.
void mark_ranges(range_entry *entry) {
  // From any entry, the whole stack: go to the shallowest first.
  while (entry && entry->prev) entry = entry->prev;
  for (; entry; entry = entry->next) {
    if (gc_set_mark_bit(entry)) continue;
    gc_mark_tree(entry->range_start);
    gc_mark_tree(entry->index);
    gc_mark_tree(entry->range_end);
    gc_mark_tree(entry->fields);
  }
}

void mark_levels(init_level *level) {
  for (; level; level = level->next) {
    mark_level_state(level->saved);
    gc_mark_tree(level->replacement_value);
    mark_ranges(level->range_stack);
  }
}

// Covers the current initialiser and the saved ones. State that holds a tree and is added later
// has to be marked here too, or a collection during a long initialiser could free it.
void mark_initializer_roots(void *) {
  gc_mark_tree(constructor_decl);
  mark_level_state(cur);
  mark_levels(level_stack);
  mark_ranges(range_stack);
  for (initializer_context *c = initializer_stack; c; c = c->next) {
    gc_mark_tree(c->decl);
    gc_mark_tree(c->elements);
    mark_levels(c->levels);
    mark_ranges(c->ranges);
  }
}

// The collector wants the address of something to register. The marking function ignores it and
// goes through the state above.
int initializer_roots_anchor = 0;

void register_initializer_roots() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  gc_register_root(&initializer_roots_anchor, 1, sizeof initializer_roots_anchor,
                   mark_initializer_roots);
}

// ---------------------------------------------------------------------
// Small helpers.

bool record_or_union_p(tree type) {
  return type && (type->code == RECORD_TYPE || type->code == UNION_TYPE);
}

bool c_aggregate_type_p(tree type) {
  return type->code == ARRAY_TYPE || type->code == RECORD_TYPE || type->code == UNION_TYPE ||
         type->code == QUAL_UNION_TYPE;
}

// The main variant of a type; the error node stays itself.
tree main_variant_of(tree type) { return type == error_mark_tree ? type : type_main_variant(type); }

// The value of an integer constant as a 64-bit number.
int64_t cst_value(tree t) {
  return int64_t((uint64_t(uint32_t(int_cst_high(t))) << 32) | int_cst_low(t));
}

// Indices are kept in the bit-size type throughout, so that two of them can be compared as
// constants without a conversion.
tree next_index(tree index) { return size_binop(PLUS_EXPR, index, bitsize_one_cst); }

// The first member from `field' on that is not an unnamed bit-field.
tree skip_unnamed_bit_fields(tree field) {
  while (field && c_bit_field_p(field) && !decl_name(field)) field = field->chain;
  return field;
}

tree strip_type_preserving_conversions(tree t) {
  while ((t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == NON_LVALUE_EXPR) &&
         tree_operand(t, 0) != error_mark_tree && tree_operand(t, 0)->type == t->type)
    t = tree_operand(t, 0);
  return t;
}

tree compound_literal_decl(tree literal) { return tree_operand(tree_operand(literal, 0), 0); }

// The constant -1 that stands for "no element allowed".
tree no_element_index() {
  // Below the first index 0, so comparing an index with it finds the array full from the start.
  tree t = make_int_cst(~0u, -1);
  t->type = std_int_type;
  return t;
}

// An index-range stack left where none may be: a consistency failure,
// unless errors were reported (a syntax error can lose the value of a
// designator list); then the stack is dropped.
void drop_stale_range_stack(int line, const char *function) {
  // With an error already counted the program text explains the leftover stack. Without one the
  // compiler has lost track and stops.
  if (diag_error_count() == 0) report_internal_abort("c-typeck.c", line, function);
  range_stack = nullptr;
}

// The counts are taken before an element is stored and compared after, which shows whether it was
// accepted without a message and may be repeated as it is.
bool all_diagnostics_counted(int errors, int warnings) {
  return diag_error_count() == errors && diag_warning_count() == warnings;
}

// ---------------------------------------------------------------------
// The trail.

void trail_push(int kind) {
  // Grows by ten entries at a time. The array may move, so no pointer into it may be kept over a
  // push.
  if (trail_depth == trail_capacity) {
    trail_capacity += 10;
    trail = static_cast<trail_entry *>(xrealloc(trail, sizeof(trail_entry) * size_t(trail_capacity)));
  }
  trail[trail_depth].kind = kind;
  trail_depth++;
}

void trail_truncate(int depth) {
  // Does nothing if the trail is shorter already, so it is fine to call with the depth of a level
  // that pushed nothing.
  if (depth < trail_depth) trail_depth = depth;
}

// The text of the trail, or null when it is empty; the caller frees it.
char *trail_text() {
  // One extra byte for the closing zero; the length function gives an upper bound for the text
  // that follows.
  char *buffer = static_cast<char *>(xmalloc(trail_text_length() + 1));
  trail_format(buffer);
  if (!*buffer) {
    std::free(buffer);
    return nullptr;
  }
  return buffer;
}

using diag_fn = void (*)(const char *format, ...);

// The place is printed as a second message of the same kind, and left out when the trail has no
// text.
void init_diagnostic(diag_fn report, const char *message) {
  report("%s", message);
  if (char *text = trail_text()) {
    report("(near initialization for `%s')", text);
    std::free(text);
  }
}

}  // namespace

void trail_push_text(const char *text) {
  trail_push(TRAIL_TEXT);
  trail[trail_depth - 1].u.text = text;
}

// The text comes from the identifier and is not copied; a member without a name gets a fixed word.
void trail_push_member(tree member) {
  trail_push(TRAIL_MEMBER);
  trail[trail_depth - 1].u.text = decl_name(member) ? identifier_text(decl_name(member)) : "<anonymous>";
}

void trail_push_index(int index) {
  trail_push(TRAIL_INDEX);
  trail[trail_depth - 1].u.index = index;
}

// An upper bound for trail_format, which does not check the space itself, so the two must be
// changed together. An index in brackets is given 25 characters, and a name gets one more for the
// dot.
size_t trail_text_length() {
  size_t size = 0;
  for (int i = 0; i < trail_depth; i++)
    size += trail[i].kind == TRAIL_INDEX ? 25 : std::strlen(trail[i].u.text) + 1;
  return size;
}

// The declared name, a member b and the index 3 come out as a.b[3]: the dot goes before a member,
// and the first entry is plain text.
void trail_format(char *buffer) {
  char *d = buffer;
  for (int i = 0; i < trail_depth; i++) {
    switch (trail[i].kind) {
      case TRAIL_INDEX:
        d += std::sprintf(d, "[%d]", trail[i].u.index);
        break;
      case TRAIL_MEMBER:
        *d++ = '.';
        [[fallthrough]];
      default:
        for (const char *s = trail[i].u.text; *s;) *d++ = *s++;
        break;
    }
  }
  *d = 0;
}

void init_error(const char *message) { init_diagnostic(diag_error, message); }
void init_pedwarn(const char *message) { init_diagnostic(diag_pedwarn, message); }
void init_warning(const char *message) { init_diagnostic(diag_warning, message); }

namespace {

// Only the low word of the index is shown.
void trail_push_index_tree(tree index) { trail_push_index(int(int_cst_low(index))); }

}  // namespace

// ---------------------------------------------------------------------
// Contexts.

void begin_initializer(tree decl, tree asm_name, int top_level) {
  register_initializer_roots();
  auto *saved = static_cast<initializer_context *>(xcalloc(1, sizeof(initializer_context)));
  saved->next = initializer_stack;
  saved->decl = constructor_decl;
  saved->asm_name = constructor_asm_name;
  saved->require_constant_value = require_constant_value;
  saved->require_constant_elements = require_constant_elements;
  saved->levels = level_stack;
  saved->ranges = range_stack;
  // Of the level in progress just the elements and the designated flag are saved here. The rest is
  // kept by the first record that open_initializer_braces pushes, and comes back when that is
  // popped.
  saved->elements = cur.elements;
  saved->trail = trail;
  saved->trail_depth = trail_depth;
  saved->trail_capacity = trail_capacity;
  saved->top_level = initializer_top_level;
  saved->designated = cur.designated;
  saved->designator_depth = designator_depth;
  saved->designator_failed = designator_failed;
  saved->missing_braces_reported = missing_braces_reported;
  initializer_stack = saved;

  constructor_decl = decl;
  constructor_asm_name = asm_name && asm_name->code == STRING_CST ? string_pointer(asm_name) : nullptr;
  cur.designated = 0;
  initializer_top_level = top_level;

  const char *text = "(anonymous)";
  if (decl) {
    // A static object needs values known at compile time. For an automatic aggregate the elements
    // must be constant in pedantic mode before C99, and in that case the others only draw a
    // complaint.
    require_constant_value = decl->static_flag;
    require_constant_elements = (decl->static_flag || (pedantic_mode && !flag_isoc99)) &&
                                decl->type && decl->type != error_mark_tree &&
                                c_aggregate_type_p(decl->type);
    if (decl_name(decl)) text = identifier_text(decl_name(decl));
  } else {
    require_constant_value = 0;
    require_constant_elements = 0;
  }

  level_stack = nullptr;
  range_stack = nullptr;
  missing_braces_reported = 0;
  trail = nullptr;
  trail_depth = 0;
  trail_capacity = 0;
  // The declared name opens the trail, so messages about the object itself have a place to name,
  // and entries for members are added behind it.
  trail_push_text(text);
}

void finish_init() {
  // Levels still open, for instance after a syntax error, are freed without building anything.
  while (level_stack) {
    init_level *next = level_stack->next;
    std::free(level_stack);
    level_stack = next;
  }
  if (range_stack) drop_stale_range_stack(5012, "finish_init");
  std::free(trail);
  trail = nullptr;
  trail_depth = trail_capacity = 0;

  initializer_context *saved = initializer_stack;
  // Without a saved context there is nothing to give back; this makes a surplus call harmless for
  // the variables below.
  if (!saved) return;
  constructor_decl = saved->decl;
  constructor_asm_name = saved->asm_name;
  require_constant_value = saved->require_constant_value;
  require_constant_elements = saved->require_constant_elements;
  level_stack = saved->levels;
  range_stack = saved->ranges;
  cur.elements = saved->elements;
  trail = saved->trail;
  trail_depth = saved->trail_depth;
  trail_capacity = saved->trail_capacity;
  initializer_top_level = saved->top_level;
  cur.designated = saved->designated;
  designator_depth = saved->designator_depth;
  designator_failed = saved->designator_failed;
  missing_braces_reported = saved->missing_braces_reported;
  initializer_stack = saved->next;
  std::free(saved);
}

// ---------------------------------------------------------------------
// Single values.

tree comma_initializer_constant(tree value, tree type) {
  if (value->code == COMPOUND_EXPR) {
    tree first = tree_operand(value, 0);
    if (comma_initializer_constant(first, first->type) == error_mark_tree) return error_mark_tree;
    // The first operands are constants: the value is that of the last.
    return comma_initializer_constant(tree_operand(value, 1), type);
  }
  // Either the flag or the check of the value is enough to accept it here.
  if (!value->constant_flag && !initializer_constant_valid(value, type)) return error_mark_tree;
  return value;
}

namespace {

bool character_type_p(tree type) {
  return type == std_char_type || type == std_signed_char_type || type == std_unsigned_char_type ||
         type == c_wchar_type || type == c_signed_wchar_type || type == c_unsigned_wchar_type;
}

// The types a single expression can initialise through a conversion as if by assignment; arrays,
// structures, unions and vectors are not among them.
bool scalar_code_p(tree_code code) {
  return code == INTEGER_TYPE || code == REAL_TYPE || code == POINTER_TYPE ||
         code == ENUMERAL_TYPE || code == BOOLEAN_TYPE || code == COMPLEX_TYPE;
}

// A character array initialised from a string.
tree fit_string(tree type, tree string) {
  // If the types agree already, no copy is needed.
  if (c_types_compatible(main_variant_of(string->type), type)) return string;
  tree string_element = main_variant_of(string->type->type);
  bool wide = string_element != std_char_type;
  bool char_precision = type_precision(main_variant_of(type->type)) == type_precision(std_char_type);
  // A string and an array go together when both have elements of char width or both are wider:
  // L"ab" does not fit a char array, nor "ab" an array of wchar_t.
  if (char_precision && wide) {
    init_error("char-array initialized from wide string");
    return error_mark_tree;
  }
  if (!char_precision && !wide) {
    init_error("int-array initialized from non-wide string");
    return error_mark_tree;
  }
  // The string node gets the type of the array, so a copy is changed and other uses of the literal
  // keep theirs.
  string = copy_tree_node(string);
  string->type = type;
  if (type_domain(type) && type_size(type) && type_size(type)->code == INTEGER_CST) {
    int64_t terminator = wide ? int64_t(type_precision(c_wchar_type) / 8) : 1;
    // The terminator alone may be dropped.
    if (type_size_in_bytes(type) < int64_t(string_length(string)) - terminator)
      init_pedwarn("initializer-string for array of chars is too long");
  }
  return string;
}

// A value of the same type as the object.
tree fit_same_type(tree type, tree inside, int require_constant) {
  tree_code code = type->code;
  if (code == POINTER_TYPE) inside = decay_array_or_function(inside);
  // Before C99 the compound literal's own initialiser takes its place where a constant is needed,
  // since the literal itself is an object and no constant.
  if (require_constant && !flag_isoc99 && inside->code == COMPOUND_LITERAL_EXPR)
    inside = decl_initial(compound_literal_decl(inside));
  // An array can be filled from a string or a constructor, but not copied from another array.
  if (code == ARRAY_TYPE && inside->code != STRING_CST && inside->code != CONSTRUCTOR) {
    init_error("array initialized from non-constant array expression");
    return error_mark_tree;
  }
  if (opt_level && inside->code == VAR_DECL) inside = constant_value_for_rvalue(inside);
  if (!require_constant || inside == error_mark_tree) return inside;
  if (pedantic_mode && inside->code == COMPOUND_EXPR) {
    // In pedantic mode a comma expression is never quite a constant: if its operands are constant
    // this is a complaint, which can be made fatal, and otherwise an error.
    inside = comma_initializer_constant(inside, inside->type);
    if (inside == error_mark_tree)
      init_error("initializer element is not constant");
    else
      init_pedwarn("initializer element is not constant");
    if (pedantic_as_errors) inside = error_mark_tree;
    return inside;
  }
  // The constant flag and the check for validity must both hold: the second decides whether the
  // value can be written into the output.
  if (!inside->constant_flag || !initializer_constant_valid(inside, inside->type)) {
    init_error("initializer element is not constant");
    return error_mark_tree;
  }
  return inside;
}

// Besides equal types, this accepts an array for a pointer to its element type and a function for
// a pointer to it; fit_same_type lets those decay.
bool same_type_p(tree type, tree inside) {
  tree_code code = type->code;
  tree value_type = inside->type;
  if (c_types_compatible(main_variant_of(value_type), main_variant_of(type))) return true;
  if ((code == ARRAY_TYPE || code == VECTOR_TYPE) && c_types_compatible(value_type, type)) return true;
  if (code == POINTER_TYPE) {
    if (value_type->code == ARRAY_TYPE) return c_types_compatible(value_type->type, type->type);
    if (value_type->code == FUNCTION_TYPE) return c_types_compatible(value_type, type->type);
  }
  return false;
}

// The traditional reading of a bare scalar for an aggregate: it
// initialises the first member, recursively.
tree fit_traditional_aggregate(tree type, tree init, int require_constant,
                               int constructor_constant) {
  // For struct { struct { int a; } in; } s = 5 the loop makes a constructor for each level, one
  // inside the other, and 5 is fitted to the int at the bottom, as if {{5}} had been written.
  tree top = nullptr, previous = nullptr, inner = type;
  while (inner->code == RECORD_TYPE || inner->code == ARRAY_TYPE ||
         inner->code == QUAL_UNION_TYPE || inner->code == UNION_TYPE) {
    tree level = build(CONSTRUCTOR, inner, nullptr, nullptr);
    if (previous)
      constructor_elements(previous) = make_tree_list(nullptr, level);
    else
      top = level;
    previous = level;
    if (inner->code == ARRAY_TYPE) {
      inner = inner->type;
    } else if (type_fields(inner)) {
      inner = type_fields(inner)->type;
    } else {
      init_error("invalid initializer");
      return error_mark_tree;
    }
  }
  // The loop did not run, so the type is no aggregate and there is nothing to build.
  if (inner == type) return error_mark_tree;
  constructor_elements(previous) =
      make_tree_list(nullptr, fit_initializer(inner, init, require_constant, constructor_constant));
  return top;
}

}  // namespace

// Fits one value to the type of what it initialises and gives back the tree to store, or the error
// node. Strings for character arrays come first, then values of the right type, then scalars by
// conversion; what is left is an error.
tree fit_initializer(tree type, tree init, int require_constant, int constructor_constant) {
  if (!init || type == error_mark_tree || init == error_mark_tree || !init->type ||
      init->type == error_mark_tree)
    return error_mark_tree;
  tree inside = init;
  // The wrapper is taken off for the tests on the form of the value; the scalar conversion further
  // down gets the value as it came in.
  if (inside->code == NON_LVALUE_EXPR) inside = tree_operand(inside, 0);
  inside = fold(inside);
  tree_code code = type->code;

  if (code == ARRAY_TYPE && character_type_p(main_variant_of(type->type)) &&
      inside->code == STRING_CST)
    return fit_string(type, inside);

  if (same_type_p(type, inside)) return fit_same_type(type, inside, require_constant);

  if (scalar_code_p(code)) {
    inside = convert_for_store(type, init, "initialization", nullptr, nullptr, 0);
    // An automatic variable may be initialised with anything that converts; the two checks after
    // this are for static ones.
    if (inside == error_mark_tree || !require_constant) return inside;
    if (!inside->constant_flag) {
      init_error("initializer element is not constant");
      return error_mark_tree;
    }
    if (!initializer_constant_valid(inside, inside->type)) {
      init_error("initializer element is not computable at load time");
      return error_mark_tree;
    }
    return inside;
  }

  // The type has a size that depends on run-time values, so no layout is known in which the
  // initialiser could be placed.
  if (type_size(type) && type_size(type)->code != INTEGER_CST) {
    init_error("variable-sized object may not be initialized");
    return error_mark_tree;
  }
  if (flag_traditional) return fit_traditional_aggregate(type, init, require_constant, constructor_constant);
  init_error("invalid initializer");
  return error_mark_tree;
}

// Gives a declaration its finished initialiser and completes an array type without bounds from a
// compound literal. A declaration whose type is in error is left untouched.
void set_declaration_initializer(tree decl, tree init) {
  tree type = decl->type;
  if (type == error_mark_tree) return;
  // The parser has closed the initialiser's context by now: the messages
  // name the declaration through a trail of its own.
  trail_entry *saved_trail = trail;
  int saved_depth = trail_depth, saved_capacity = trail_capacity;
  // The trail in use is put aside rather than extended, since it may belong to an initialiser
  // still in progress; it comes back after the fitting.
  trail = nullptr;
  trail_depth = trail_capacity = 0;
  trail_push_text(decl_name(decl) ? identifier_text(decl_name(decl)) : "(anonymous)");
  tree value = fit_initializer(type, init, decl->static_flag,
                               decl->static_flag || (pedantic_mode && !flag_isoc99));
  std::free(trail);
  trail = saved_trail;
  trail_depth = saved_depth;
  trail_capacity = saved_capacity;
  if (warn_traditional && !in_system_header && !decl->static_flag &&
      aggregate_type_p(type))
    diag_warning("traditional C rejects automatic aggregate initialization");
  decl_initial(decl) = value;
  warn_constant_overflow(strip_type_preserving_conversions(value));

  // int a[] = (int [3]) {1}: the array takes the size of the literal.
  if (type->code == ARRAY_TYPE && !type_domain(type) && value != error_mark_tree && init) {
    tree inside = init->code == NON_LVALUE_EXPR ? tree_operand(init, 0) : init;
    inside = fold(inside);
    if (inside->code == COMPOUND_LITERAL_EXPR) {
      tree literal = compound_literal_decl(inside);
      if (literal->type->code == ARRAY_TYPE && type_domain(literal->type)) {
        // The domain is shared with the literal's type, and then the array is laid out, since it
        // had no size until now.
        type_domain(type) = type_domain(literal->type);
        layout_type(type);
        layout_decl(literal, 0);
      }
    }
  }
}

// ---------------------------------------------------------------------
// The pending tree: an AVL tree ordered by index (arrays) or by bit
// position and declaration order (records).

namespace {

// The rotations change links alone. The balance fields are wrong until rebalance sets them, and
// the root of the tree is updated when the node had no parent.
void rotate_left(pending_element *node) {
  pending_element *right = node->right;
  node->right = right->left;
  if (right->left) right->left->parent = node;
  right->parent = node->parent;
  if (!node->parent)
    cur.pending = right;
  else if (node->parent->left == node)
    node->parent->left = right;
  else
    node->parent->right = right;
  right->left = node;
  node->parent = right;
}

void rotate_right(pending_element *node) {
  pending_element *left = node->left;
  node->left = left->right;
  if (left->right) left->right->parent = node;
  left->parent = node->parent;
  if (!node->parent)
    cur.pending = left;
  else if (node->parent->left == node)
    node->parent->left = left;
  else
    node->parent->right = left;
  left->right = node;
  node->parent = left;
}

// Restores the balance of `node', tilted to two on the side `sign'
// (-1 left, +1 right); returns the root of the subtree and whether the
// subtree kept its height (only possible after a removal).
pending_element *rebalance(pending_element *node, int sign, bool *height_kept) {
  pending_element *child = sign < 0 ? node->left : node->right;
  // The child leans the other way, so one rotation would merely move the tilt to the other side;
  // the grandchild is lifted over both.
  if (child->balance == -sign) {
    // Double rotation through the grandchild.
    pending_element *grandchild = sign < 0 ? child->right : child->left;
    if (sign < 0) {
      rotate_left(child);
      rotate_right(node);
    } else {
      rotate_right(child);
      rotate_left(node);
    }
    // The grandchild's two subtrees go to child and node. If it was heavy on the side `sign`, node
    // receives the shorter one and leans away from it; if heavy on the other, child receives the
    // shorter one and leans to `sign`. If it was even, both end up even.
    node->balance = grandchild->balance == sign ? -sign : 0;
    child->balance = grandchild->balance == -sign ? sign : 0;
    grandchild->balance = 0;
    *height_kept = false;
    return grandchild;
  }
  if (sign < 0)
    rotate_right(node);
  else
    rotate_left(node);
  // An even child occurs only after a removal. The rotation then leaves the subtree as high as
  // before, and the caller can stop.
  if (child->balance == 0) {
    node->balance = sign;
    child->balance = -sign;
    *height_kept = true;
  } else {
    node->balance = 0;
    child->balance = 0;
    *height_kept = false;
  }
  return child;
}

// Links a new node under `parent' (on the left when `left') and
// rebalances upwards.
void pending_link(pending_element *node, pending_element *parent, bool left) {
  // The tree is always that of the current level, as the root is cur.pending; the caller has found
  // the free place under `parent`.
  node->parent = parent;
  node->left = node->right = nullptr;
  node->balance = 0;
  if (!parent) {
    cur.pending = node;
    return;
  }
  if (left)
    parent->left = node;
  else
    parent->right = node;
  // The subtree of `node' grew by one level.
  for (pending_element *child = node, *p = parent; p; child = p, p = p->parent) {
    int sign = p->left == child ? -1 : 1;
    // An even parent now leans and its subtree has grown, so the next one up has to be told. A
    // parent that leaned the other way becomes even and nothing changes above it.
    if (p->balance == 0) {
      p->balance = sign;
      continue;
    }
    if (p->balance == -sign) {
      p->balance = 0;
      return;
    }
    bool kept;
    // After an insertion one rebalancing brings the subtree back to its old height, so the walk
    // ends here.
    rebalance(p, sign, &kept);
    return;
  }
}

// Unlinks a node and rebalances upwards.
void pending_remove(pending_element *node) {
  if (node->left && node->right) {
    // Take the place of the next node, which has no left child.
    pending_element *next = node->right;
    while (next->left) next = next->left;
    // The contents of the next node are moved here and that node is unlinked in its stead. A
    // pointer to a node held over a removal can therefore show another element or one no longer in
    // the tree, so callers take out what they need first.
    node->purpose = next->purpose;
    node->value = next->value;
    node->low = next->low;
    node->high = next->high;
    node = next;
  }
  pending_element *child = node->left ? node->left : node->right;
  pending_element *parent = node->parent;
  if (child) child->parent = parent;
  int sign = 0;
  if (!parent) {
    cur.pending = child;
    return;
  }
  if (parent->left == node) {
    parent->left = child;
    sign = -1;
  } else {
    parent->right = child;
    sign = 1;
  }
  // The subtree on the side `sign' of `parent' lost one level.
  for (pending_element *p = parent; p;) {
    pending_element *up = p->parent;
    // Found before the rotation, which changes the links between p and its parent.
    int up_sign = up && up->left == p ? -1 : 1;
    // The heavy side lost a level, so the node is even now and its subtree is lower, which the
    // parent has to learn.
    if (p->balance == sign) {
      p->balance = 0;
    } else if (p->balance == 0) {
      // An even node now leans to the other side but is as high as before, so the walk can stop.
      p->balance = -sign;
      return;
    } else {
      bool kept;
      // The lighter side was shortened, so the other is two higher. The new root takes the place
      // of p; if the height was kept, nothing above is affected.
      p = rebalance(p, -sign, &kept);
      if (kept) return;
    }
    p = up;
    sign = up_sign;
  }
}

pending_element *new_pending(tree purpose, tree value, int64_t low, int64_t high) {
  auto *node = static_cast<pending_element *>(gc_alloc_cleared(sizeof(pending_element)));
  node->purpose = purpose;
  node->value = value;
  node->low = low;
  node->high = high;
  return node;
}

// The purpose of an array element covering low to high.
tree index_purpose(int64_t low, int64_t high) {
  // The 64-bit index is split into the two 32-bit words of a constant. A single index is that
  // constant, several are a RANGE_EXPR with both ends included.
  tree first = make_int_cst(uint32_t(uint64_t(low)), int32_t(uint64_t(low) >> 32));
  first->type = bitsize_type;
  if (low == high) return first;
  tree last = make_int_cst(uint32_t(uint64_t(high)), int32_t(uint64_t(high) >> 32));
  last->type = bitsize_type;
  return build(RANGE_EXPR, bitsize_type, first, last);
}

int64_t purpose_low(tree purpose) {
  return cst_value(purpose->code == RANGE_EXPR ? tree_operand(purpose, 0) : purpose);
}
int64_t purpose_high(tree purpose) {
  return cst_value(purpose->code == RANGE_EXPR ? tree_operand(purpose, 1) : purpose);
}

// Inserts an array node, keyed by its low index, into a tree where no
// node overlaps it.
void pending_insert_array_node(pending_element *node) {
  // Requires that the range is free, so comparing the low ends is enough to find the place.
  // pending_cut_array_range makes room first if it is not.
  pending_element *p = cur.pending, *parent = nullptr;
  bool left = false;
  while (p) {
    parent = p;
    left = node->low < p->low;
    p = left ? p->left : p->right;
  }
  pending_link(node, parent, left);
}

// A node of the tree overlapping low .. high, or null.
pending_element *pending_overlap(int64_t low, int64_t high) {
  // Works as a plain search because the nodes never overlap: the order by low ends is then also
  // the order by high ends.
  for (pending_element *p = cur.pending; p;) {
    if (p->high < low)
      p = p->right;
    else if (p->low > high)
      p = p->left;
    else
      return p;
  }
  return nullptr;
}

// Takes low .. high out of the pending elements of an array, keeping
// what lies around it; with `warn', each index whose value had side
// effects is reported as overwritten.
void pending_cut_array_range(int64_t low, int64_t high, bool warn) {
  while (pending_element *p = pending_overlap(low, high)) {
    // An overwritten value is lost, and its side effects with it, hence one warning for each index
    // that is replaced.
    if (warn && p->value->side_effects_flag) {
      int64_t from = p->low > low ? p->low : low;
      int64_t to = p->high < high ? p->high : high;
      for (int64_t i = from; i <= to; i++) init_warning("initialized field with side-effects overwritten");
    }
    // The value and the ends are read before the removal, which can change the contents of the
    // node.
    tree value = p->value;
    int64_t old_low = p->low, old_high = p->high;
    pending_remove(p);
    // With 0 to 9 pending and 3 to 5 cut out, the pieces 0 to 2 and 6 to 9 go back in with the
    // same value. They lie outside the cut, so the loop does not find them again.
    if (old_low < low)
      pending_insert_array_node(new_pending(index_purpose(old_low, low - 1), value, old_low, low - 1));
    if (old_high > high)
      pending_insert_array_node(new_pending(index_purpose(high + 1, old_high), value, high + 1, old_high));
  }
}

// A member whose type was in error was never placed: it sorts first.
int64_t member_position(tree field) {
  if (!decl_field_offset(field)) return -1;
  return field_bit_position_int(field);
}

}  // namespace

// Adds an element to the pending tree of the current level, where a later value for the same place
// replaces the earlier one, as C wants for repeated designators.
void pending_element_insert(tree purpose, tree value) {
  if (cur.type->code == ARRAY_TYPE) {
    int64_t low = purpose_low(purpose), high = purpose_high(purpose);
    if (pending_element *p = pending_overlap(low, high)) {
      // The same range again: the node stays and takes the new value, with no change to the tree.
      // A partial overlap is cut out first.
      if (p->low == low && p->high == high) {
        if (p->value->side_effects_flag) init_warning("initialized field with side-effects overwritten");
        p->value = value;
        p->purpose = purpose;
        return;
      }
      pending_cut_array_range(low, high, true);
    }
    pending_insert_array_node(new_pending(purpose, value, low, high));
    return;
  }
  // Records: by bit position, then by declaration order.
  int64_t position = member_position(purpose);
  // Two members can start at the same bit, for instance when one has no size, so the declaration
  // number decides between them; it is kept in `high`, which records do not need otherwise.
  int64_t uid = as_decl(purpose)->uid;
  pending_element *p = cur.pending, *parent = nullptr;
  bool left = false;
  while (p) {
    if (p->purpose == purpose) {
      if (p->value->side_effects_flag) init_warning("initialized field with side-effects overwritten");
      p->value = value;
      return;
    }
    parent = p;
    left = position < p->low || (position == p->low && uid < p->high);
    p = left ? p->left : p->right;
  }
  pending_link(new_pending(purpose, value, position, uid), parent, left);
}

namespace {

// Called when an element comes for a place already passed. What was stored in order moves to the
// tree, where it can be replaced, and the unfilled position goes back to the start. From then on
// elements wait until the level is closed.
void switch_to_pending_mode() {
  if (cur.type->code != RECORD_TYPE && cur.type->code != ARRAY_TYPE) return;
  for (tree e = cur.elements; e; e = e->chain)
    if (list_purpose(e)) pending_element_insert(list_purpose(e), list_value(e));
  cur.elements = nullptr;
  if (cur.type->code == RECORD_TYPE) {
    cur.unfilled_fields = skip_unnamed_bit_fields(type_fields(cur.type));
  } else if (type_domain(cur.type)) {
    cur.unfilled_index = convert_to_type(bitsize_type, type_min_value(type_domain(cur.type)));
  } else {
    cur.unfilled_index = bitsize_zero_cst;
  }
  // With this clear, emit_init_element puts each element into the tree instead of appending it.
  cur.incremental = 0;
}

// Gives the value already stored for a member or index, or null. For a place behind the unfilled
// position the stored list is first turned into a tree, as a side effect, since only the tree can
// be searched.
tree find_pending_member(tree purpose) {
  if (cur.type->code == ARRAY_TYPE) {
    if (cur.incremental && int_cst_less_p(purpose, cur.unfilled_index)) switch_to_pending_mode();
    int64_t index = cst_value(purpose);
    pending_element *p = pending_overlap(index, index);
    return p ? p->value : nullptr;
  }
  if (cur.type->code == RECORD_TYPE) {
    int64_t position = member_position(purpose);
    if (cur.incremental &&
        (!cur.unfilled_fields || position < member_position(cur.unfilled_fields)))
      switch_to_pending_mode();
    int64_t uid = as_decl(purpose)->uid;
    for (pending_element *p = cur.pending; p;) {
      if (p->purpose == purpose) return p->value;
      p = position < p->low || (position == p->low && uid < p->high) ? p->left : p->right;
    }
    return nullptr;
  }
  // A union holds one member at a time, so there is just the head of the list to compare.
  if (cur.type->code == UNION_TYPE && cur.elements && list_purpose(cur.elements) == purpose)
    return list_value(cur.elements);
  return nullptr;
}

void emit_init_element(tree value, tree type, tree purpose, int flush);

// Emits the pending elements that have become next; with `all', the
// gaps before them are skipped (they stay zero).
void flush_pending_elements(int all) {
  while (cur.pending) {
    // The leftmost node has the lowest index or position and is the only candidate to be next.
    pending_element *first = cur.pending;
    while (first->left) first = first->left;
    tree purpose = first->purpose, value = first->value;
    if (cur.type->code == ARRAY_TYPE) {
      // Stored up to index 4 with 7 waiting: nothing happens yet if `all` is clear, since 5 and 6
      // may still come. With it set the position jumps to 7.
      if (first->low != cst_value(cur.unfilled_index)) {
        if (!all) return;
        cur.unfilled_index = purpose->code == RANGE_EXPR ? tree_operand(purpose, 0) : purpose;
      }
      pending_remove(first);
      // The last argument is zero so that emit_init_element does not call back here; this loop
      // goes on with the next node by itself.
      emit_init_element(value, cur.type->type, purpose, 0);
    } else if (record_or_union_p(cur.type)) {
      if (!cur.unfilled_fields) return;
      if (first->low != member_position(cur.unfilled_fields) && !all) return;
      cur.unfilled_fields = purpose;
      pending_remove(first);
      emit_init_element(value, purpose->type, purpose, 0);
    } else {
      return;
    }
  }
}

// Checks a value, fits it to its place and either appends it in order or puts it in the pending
// tree. The level must have its type and unfilled position set. A null value is ignored.
void emit_init_element(tree value, tree type, tree purpose, int flush) {
  if (!value) return;
  if (value != error_mark_tree && value->type) {
    tree value_type = value->type;
    // Arrays and functions become pointers here, except a string for an integer array and an array
    // that matches the type of its place.
    if (value_type->code == FUNCTION_TYPE ||
        (value_type->code == ARRAY_TYPE &&
         !(value->code == STRING_CST && type->code == ARRAY_TYPE &&
           type->type->code == INTEGER_TYPE) &&
         !c_types_compatible(main_variant_of(value_type), main_variant_of(type))))
      value = c_promote_operand(value);
  }
  if (value->code == COMPOUND_LITERAL_EXPR && require_constant_value && !flag_isoc99 && flush)
    value = decl_initial(compound_literal_decl(value));

  if (value == error_mark_tree) {
    cur.erroneous = 1;
  } else {
    // Non-constant values clear `constant`. Constant ones that cannot be written out directly
    // clear `simple`, as does anything but an integer in a bit-field.
    if (!value->constant_flag)
      cur.constant = 0;
    else if (!initializer_constant_valid(value, value->type) ||
             (record_or_union_p(cur.type) && c_bit_field_p(purpose) &&
              value->code != INTEGER_CST))
      cur.simple = 0;
    if (require_constant_value && !value->constant_flag) {
      init_error("initializer element is not constant");
      value = error_mark_tree;
    } else if (require_constant_elements && !initializer_constant_valid(value, value->type)) {
      diag_pedwarn("initializer element is not computable at load time");
    }
  }

  // A member of no size other than the last is only checked; one whose
  // type is in error counts as given, so that the members after it are
  // taken in order.
  if (purpose && purpose->code == FIELD_DECL && purpose->type == error_mark_tree) {
    if (cur.type->code == RECORD_TYPE && purpose == cur.unfilled_fields)
      cur.unfilled_fields = skip_unnamed_bit_fields(purpose->chain);
    return;
  }
  if (purpose && purpose->code == FIELD_DECL && type_size(purpose->type) &&
      integer_zero_cst_p(type_size(purpose->type)) && (cur.type->code == ARRAY_TYPE || purpose->chain))
    return;

  // Follows the checks on the value as written and precedes the storing, so what is kept has the
  // type of its place.
  value = fit_initializer(type, value, require_constant_value, require_constant_elements);
  if (value == error_mark_tree) {
    cur.erroneous = 1;
    return;
  }

  if (cur.type->code == ARRAY_TYPE) {
    tree low = purpose->code == RANGE_EXPR ? tree_operand(purpose, 0) : purpose;
    // An element that is not the next one has to wait. If it lies behind the position, the stored
    // part is first moved into the tree so that it can be replaced.
    if (!cur.incremental || !int_cst_equal_p(low, cur.unfilled_index)) {
      if (cur.incremental && int_cst_less_p(low, cur.unfilled_index)) switch_to_pending_mode();
      pending_element_insert(purpose, value);
      return;
    }
    // A range in order takes the place of what was pending within it.
    if (purpose->code == RANGE_EXPR && cur.pending)
      pending_cut_array_range(purpose_low(purpose), purpose_high(purpose), true);
  } else if (cur.type->code == RECORD_TYPE &&
             (!cur.incremental || purpose != cur.unfilled_fields)) {
    if (cur.incremental &&
        (!cur.unfilled_fields || member_position(purpose) < member_position(cur.unfilled_fields)))
      switch_to_pending_mode();
    pending_element_insert(purpose, value);
    return;
  } else if (cur.type->code == UNION_TYPE && cur.elements) {
    // A second value for a union drops the first, with a warning if its side effects are lost.
    if (list_value(cur.elements)->side_effects_flag)
      init_warning("initialized field with side-effects overwritten");
    cur.elements = nullptr;
  }

  // Gives the list an index node of its own.
  if (purpose && purpose->code == INTEGER_CST) purpose = copy_tree_node(purpose);
  // The newest element goes in front; pop_init_level reverses the list once at the end.
  cur.elements = tree_list_cons(purpose, value, cur.elements);
  if (cur.type->code == ARRAY_TYPE) {
    // After a range 2 to 5 the next index is 6.
    cur.unfilled_index = next_index(purpose->code == RANGE_EXPR ? tree_operand(purpose, 1) : purpose);
  } else if (cur.type->code == RECORD_TYPE) {
    cur.unfilled_fields = skip_unnamed_bit_fields(cur.unfilled_fields->chain);
  } else if (cur.type->code == UNION_TYPE) {
    cur.unfilled_fields = nullptr;
  }
  // The element may have closed the gap before one that was waiting: with 3 pending, storing 2
  // lets 3 follow at once.
  if (flush) flush_pending_elements(0);
}

// ---------------------------------------------------------------------
// Levels.

// Sets up the current level for its type.
void set_up_level() {
  // Expects the level's type to be set and start_level_state to have run. The positions depend on
  // the kind of type: members for records and unions, an index for arrays and vectors, one slot
  // for a scalar.
  tree type = cur.type;
  if (record_or_union_p(type)) {
    cur.fields = skip_unnamed_bit_fields(type_fields(type));
    cur.unfilled_fields = cur.fields;
    cur.bit_index = bitsize_zero_cst;
  } else if (type->code == ARRAY_TYPE) {
    if (tree domain = type_domain(type)) {
      cur.max_index = type_max_value(domain);
      // An array of size zero, or of a non-constant size, takes no
      // element.
      if (!cur.max_index && type_size(type)) cur.max_index = no_element_index();
      // An array whose size is computed at run time takes no element, since its bound cannot be
      // checked here.
      if (cur.max_index && cur.max_index->code != INTEGER_CST) cur.max_index = no_element_index();
      cur.index = convert_to_type(bitsize_type, type_min_value(domain));
    } else {
      cur.max_index = nullptr;
      // Without a domain, as in int a[] = { ... }, the bound is unknown and elements are counted
      // from 0 without a limit.
      cur.index = bitsize_zero_cst;
    }
    cur.unfilled_index = cur.index;
  } else if (type->code == VECTOR_TYPE) {
    machine_mode mode = type_mode(type);
    unsigned unit = mode_unit_size(mode);
    // The number of elements is the vector's size divided by that of one: 16 bytes of 4-byte units
    // give 4, and the last index is 3.
    int64_t units = unit ? int64_t(mode_size(mode) / unit) : 0;
    cur.max_index = make_int_cst(uint32_t(units - 1), units - 1 < 0 ? -1 : 0);
    cur.index = bitsize_zero_cst;
    cur.unfilled_index = cur.index;
  } else {
    // A scalar in braces has no members, so its type stands for the one value still to come and is
    // replaced by null when that arrives.
    cur.fields = type;
    cur.unfilled_fields = type;
  }
}

// Leaves the type, the members and the indices alone. For an array inside a record `fields` thus
// still holds the record's member, which pop_init_level uses for a flexible array member.
void start_level_state() {
  cur.constant = 1;
  cur.simple = 1;
  cur.erroneous = 0;
  cur.depth = trail_depth;
  cur.elements = nullptr;
  cur.pending = nullptr;
  cur.incremental = 1;
  cur.designated = 0;
}

init_level *push_level_record(int implicit) {
  auto *p = static_cast<init_level *>(xcalloc(1, sizeof(init_level)));
  // Must be done before the current state is changed, as this copy is what closing the level
  // brings back.
  p->saved = cur;
  p->implicit = implicit;
  p->next = level_stack;
  level_stack = p;
  return p;
}

// Whether the current level has taken all it can.
bool level_exhausted(bool unknown_bound_too) {
  if (record_or_union_p(cur.type)) return !cur.fields;
  if (cur.type && cur.type->code == ARRAY_TYPE) {
    // An array without a known bound is never full of itself. process_init_element passes true, so
    // an implicit level for such an array ends with its first element and further ones need
    // braces.
    if (!cur.max_index) return unknown_bound_too;
    return int_cst_less_p(cur.max_index, cur.index);
  }
  return false;
}

void close_exhausted_levels(bool unknown_bound_too) {
  // Closing a level can fill the one round it, so the loop goes on as long as the innermost is
  // implicit and full. Each finished constructor is handed to the level outside as one element.
  while (level_stack && level_stack->implicit && level_exhausted(unknown_bound_too))
    process_init_element(pop_init_level(1));
}

void close_implicit_levels() {
  while (level_stack && level_stack->implicit) process_init_element(pop_init_level(1));
}

// Splits a string into single characters in the pending tree, so that a designator can replace one
// of them: after a member holds "abc", a designator for its index 1 changes just the b.
void set_nonincremental_init_from_string(tree string) {
  if (cur.type->code != ARRAY_TYPE) report_internal_abort("c-typeck.c", 5030, "set_nonincremental_init_from_string");
  unsigned string_precision = type_precision(string->type->type);
  unsigned bytes;
  if (string_precision == type_precision(std_char_type))
    bytes = 1;
  else if (string_precision == type_precision(c_wchar_type))
    bytes = type_precision(c_wchar_type) / 8;
  else
    report_internal_abort("c-typeck.c", 5036, "set_nonincremental_init_from_string");
  tree element_type = cur.type->type;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(string_pointer(string));
  const unsigned char *end = p + string_length(string);
  int64_t max = cur.max_index ? cst_value(cur.max_index) : -1;
  bool bounded = cur.max_index != nullptr;
  if (bounded && int_cst_sign(cur.max_index) < 0) max = -1;
  // Ends at the end of the string or of the array, whichever comes first, so a dropped terminator
  // is no problem.
  for (int64_t i = 0; p + bytes <= end && (!bounded || i <= max); i++) {
    uint64_t c = 0;
    // The low byte comes first: the bytes 41 00 00 00 in hexadecimal give the value 0x41 for a
    // 4-byte character.
    for (unsigned b = 0; b < bytes; b++) c |= uint64_t(*p++) << (8 * b);
    unsigned width = 8 * bytes;
    // For a signed element the top bit is extended: the byte 0xFF becomes -1 and not 255.
    if (!element_type->unsigned_flag && (c >> (width - 1)) & 1) c |= ~uint64_t(0) << width;
    tree value = make_int_cst(uint32_t(c), int32_t(c >> 32));
    value->type = element_type;
    pending_element_insert(index_purpose(i, i), value);
  }
  cur.incremental = 0;
}

}  // namespace

// Opens the outermost braces of an initialiser. Without a type it takes that of the declaration
// given to begin_initializer; if there is none either, the level is skipped.
void open_initializer_braces(tree type) {
  register_initializer_roots();
  if (!type && constructor_decl) type = constructor_decl->type;
  init_level *p = push_level_record(0);
  p->outer = 1;
  start_level_state();
  designator_depth = 0;
  designator_failed = 0;
  cur.type = type;
  cur.fields = nullptr;
  if (type) set_up_level();
}

// Opens a level for the next member or element of the current one: kind 0 for a written brace, 1
// for an element that came without its brace, 2 for a designator that goes deeper.
void descend_init_level(int kind) {
  close_exhausted_levels(false);

  tree found = nullptr;
  // An earlier value of this member is picked up so that .a.x = 1, .a.y = 2 fills one structure. A
  // written brace starts afresh and replaces what was there.
  if (kind != 0 && cur.type) {
    if (record_or_union_p(cur.type) && cur.fields)
      found = find_pending_member(cur.fields);
    else if (cur.type->code == ARRAY_TYPE)
      found = find_pending_member(cur.index);
  }

  init_level *p = push_level_record(kind);
  if (kind == 0) {
    // Inside written braces a new list of designators begins, so the ranges of the enclosing one
    // are put aside in the record. They are given back when the brace is closed.
    p->range_stack = range_stack;
    range_stack = nullptr;
    designator_depth = 0;
    designator_failed = 0;
  }
  start_level_state();

  tree outer = p->saved.type;
  if (!outer) {
    // Inside a skipped level: skip this one too.
  } else if (record_or_union_p(outer)) {
    if (!p->saved.fields) {
      // The record has no member left, so this brace has nothing to fill; a null type makes
      // everything in it be skipped.
      cur.type = nullptr;
    } else {
      cur.type = p->saved.fields->type;
      // The trail gains an entry for the new level and `depth` counts it, so truncating to `depth`
      // later removes what elements add but not this.
      trail_push_member(p->saved.fields);
      cur.depth++;
    }
  } else if (outer->code == ARRAY_TYPE) {
    cur.type = outer->type;
    trail_push_index_tree(p->saved.index);
    cur.depth++;
  }
  if (!cur.type) {
    if (outer) init_error("extra brace group at end of initializer");
    cur.fields = nullptr;
    cur.unfilled_fields = nullptr;
    return;
  }

  // Continues an earlier constructor: its flags and elements become the start of the level, and
  // they move to the pending tree because new values may come in any order.
  if (found && found->code == CONSTRUCTOR) {
    cur.constant = found->constant_flag;
    cur.simple = found->static_flag;
    cur.elements = constructor_elements(found);
    if (cur.elements && (cur.type->code == RECORD_TYPE || cur.type->code == ARRAY_TYPE))
      switch_to_pending_mode();
  }

  // Reported once for an initialiser, however many levels open without braces.
  if (kind == 1 && warn_missing_braces && !missing_braces_reported) {
    missing_braces_reported = 1;
    init_warning("missing braces around initializer");
  }

  if (record_or_union_p(cur.type) || cur.type->code == VECTOR_TYPE) {
    set_up_level();
  } else if (cur.type->code == ARRAY_TYPE) {
    set_up_level();
    if (found && found->code == STRING_CST) set_nonincremental_init_from_string(found);
  } else {
    if (cur.type != error_mark_tree) init_warning("braces around scalar initializer");
    cur.fields = cur.type;
    cur.unfilled_fields = cur.type;
  }
}

// Closes the innermost level and returns what was built from it, which the caller hands to
// process_init_element. Kind 0 is a written closing brace and first closes the implicit levels
// inside it.
tree pop_init_level(int kind) {
  if (!level_stack) return error_mark_tree;
  tree constructor = nullptr;
  if (kind == 0) {
    close_implicit_levels();
    if (range_stack) drop_stale_range_stack(5040, "pop_init_level");
  }
  init_level *p = level_stack;

  // A flexible array member.
  if (cur.type && cur.fields && cur.type->code == ARRAY_TYPE && type_domain(cur.type) &&
      !type_max_value(type_domain(cur.type))) {
    // Nothing was given for the flexible array, so the level vanishes without a constructor.
    if (integer_zero_cst_p(cur.unfilled_index) && !cur.pending) {
      // An empty initialiser is dropped silently.
      cur.type = nullptr;
    } else if (type_size(cur.type)) {
      report_internal_abort("c-typeck.c", 5052, "pop_init_level");
    } else {
      // The trail holds the declared name and the member at depth 2. Anything deeper means that
      // the structure is itself inside another object, where the array has no room to grow.
      if (cur.depth > 2)
        init_error("initialization of flexible array member in a nested context");
      else if (pedantic_mode)
        init_pedwarn("initialization of a flexible array member");
      // One not at the end of its record was reported with the record.
      if (cur.fields->chain) cur.type = nullptr;
    }
  }

  // Members left to zero.
  if (extra_warnings && cur.type && cur.type->code == RECORD_TYPE && cur.unfilled_fields) {
    // Members without a size cannot be missed, so the warning names the first one that has one. A
    // level that used designators leaves members out on purpose.
    tree field = cur.unfilled_fields;
    while (field && (!decl_size(field) || integer_zero_cst_p(decl_size(field)))) field = field->chain;
    if (field && !cur.designated) {
      trail_push_member(field);
      init_warning("missing initializer");
      trail_truncate(cur.depth);
    }
  }

  if (cur.type) {
    // Set before the flush: emit_init_element appends just in this state, and with it clear the
    // elements would go back into the tree and the loop would not end.
    cur.incremental = 1;
    flush_pending_elements(1);
  }

  // A string given in braces for the whole array replaces the elements, as in char s[] = {"abc"}.
  if (p->replacement_value) {
    constructor = p->replacement_value;
  } else if (!cur.type) {
  } else if (!record_or_union_p(cur.type) && cur.type->code != ARRAY_TYPE &&
             cur.type->code != VECTOR_TYPE) {
    // A scalar in braces gives its single value and no constructor; none at all is an error unless
    // one was already reported.
    if (!cur.elements) {
      if (!cur.erroneous) init_error("empty scalar initializer");
      constructor = error_mark_tree;
    } else if (cur.elements->chain) {
      init_error("extra elements in scalar initializer");
      // The list has the newest in front, so the value given last is used.
      constructor = list_value(cur.elements);
    } else {
      constructor = list_value(cur.elements);
    }
  } else if (cur.erroneous) {
    constructor = error_mark_tree;
  } else {
    constructor = build(CONSTRUCTOR, cur.type, nullptr, chain_reverse(cur.elements));
    constructor->constant_flag = cur.constant;
    // Both conditions together mean that the constructor can be written to the output as it
    // stands.
    constructor->static_flag = cur.constant && cur.simple;
  }

  // The order is fixed: the saved state comes back, then the ranges of a written brace, and the
  // trail is cut to the depth just restored.
  cur = p->saved;
  if (!p->implicit) range_stack = p->range_stack;
  trail_truncate(cur.depth);
  level_stack = p->next;
  std::free(p);

  // Null tells process_init_element that there is no value for the place, and it moves on past it.
  // The outermost level gives the error node instead, since nothing encloses it.
  if (!constructor) return level_stack ? nullptr : error_mark_tree;
  return constructor;
}

// ---------------------------------------------------------------------
// Designators.

namespace {

void push_index_range(tree end) {
  auto *p = static_cast<range_entry *>(gc_alloc_cleared(sizeof(range_entry)));
  p->prev = range_stack;
  p->next = nullptr;
  p->fields = cur.fields;
  // Both start at the first index of the range. advance_ranges moves `index` and keeps
  // `range_start` to begin again when an outer range steps on.
  p->range_start = p->index = cur.index;
  p->stack = level_stack;
  p->range_end = end;
  if (range_stack) range_stack->next = p;
  range_stack = p;
}

}  // namespace

// Prepares the level for the next designator of a list. A return of 1 means that the designator
// cannot be used and the caller should stop.
int set_designator(int array) {
  if (!cur.type || designator_failed) return 1;
  // The first designator counts from the innermost written braces, so levels that opened by
  // themselves are closed. For .a[2].b the later ones each go one level deeper.
  if (!designator_depth) {
    if (range_stack) drop_stale_range_stack(5061, "set_designator");
    close_implicit_levels();
    cur.designated = 1;
    return 0;
  }
  tree subtype;
  if (record_or_union_p(cur.type)) {
    subtype = main_variant_of(cur.fields->type);
  } else if (cur.type->code == ARRAY_TYPE) {
    subtype = main_variant_of(cur.type->type);
  } else {
    report_internal_abort("c-typeck.c", 5074, "set_designator");
  }
  // The next level must be of a kind the designator suits: an index needs an array, a name needs a
  // structure or union.
  if (array && subtype->code != ARRAY_TYPE) {
    init_error("array index in non-array initializer");
    return 1;
  }
  if (!array && subtype->code != RECORD_TYPE && subtype->code != UNION_TYPE) {
    init_error("field name not in record or union initializer");
    return 1;
  }
  cur.designated = 1;
  descend_init_level(2);
  return 0;
}

void designate_index(tree first, tree last) {
  if (set_designator(1)) return;
  // Failure is assumed until the index has been accepted, so that after an early return the
  // remaining designators of the list are skipped and one mistake gives one message.
  designator_failed = 1;
  first = strip_same_mode_conversions(first);
  if (last) last = strip_same_mode_conversions(last);
  if (first->code != INTEGER_CST || (last && last->code != INTEGER_CST)) {
    init_error("nonconstant array index in initializer");
    return;
  }
  if (cur.type->code != ARRAY_TYPE) {
    init_error("array index in non-array initializer");
    return;
  }
  if (cur.max_index && int_cst_less_p(cur.max_index, first)) {
    init_error("array index in initializer exceeds array bounds");
    return;
  }
  cur.index = convert_to_type(bitsize_type, first);
  if (last) {
    // [3 ... 3] is an ordinary index. A range that is empty or goes beyond the bound is reported
    // and treated as its first index.
    if (int_cst_equal_p(first, last)) {
      last = nullptr;
    } else if (int_cst_less_p(last, first)) {
      init_error("empty index range in initializer");
      last = nullptr;
    } else {
      last = convert_to_type(bitsize_type, last);
      if (cur.max_index && int_cst_less_p(cur.max_index, last)) {
        init_error("array index range in initializer exceeds array bounds");
        last = nullptr;
      }
    }
  }
  designator_depth++;
  designator_failed = 0;
  // Until a range appears, designators need no entry. After it each one is recorded, because the
  // levels below the range are opened again for each index.
  if (range_stack || last) push_index_range(last);
}

void designate_field(tree name) {
  if (set_designator(0)) return;
  designator_failed = 1;
  if (!record_or_union_p(cur.type)) {
    init_error("field name not in record or union initializer");
    return;
  }
  int place;
  tree field = c_find_named_member(cur.type, name, &place);
  if (!field) {
    diag_error("unknown field `%s' specified in initializer", identifier_text(name));
    return;
  }
  // Moves the level to the named member, so the values that follow continue from there in
  // declaration order.
  cur.fields = field;
  designator_depth++;
  designator_failed = 0;
  if (range_stack) push_index_range(nullptr);
}

// ---------------------------------------------------------------------
// Elements.

namespace {

// Whether `value' should open an implicit level for a member or element
// of type `type' (by main variant) rather than initialise it whole.
bool needs_implicit_level(tree value, tree type) {
  if (!value || value == error_mark_tree) return false;
  if (type->code != RECORD_TYPE && type->code != ARRAY_TYPE && type->code != UNION_TYPE) return false;
  // A value of the member's own type fills it as a whole: a structure variable for a structure
  // member. Anything else, such as the 1 in an unbraced list, belongs to something inside it.
  return main_variant_of(value->type) != type;
}

bool string_for_integer_array_p(tree type, bool string) {
  // Strings fill a character array directly, without a level for its elements.
  return string && type->code == ARRAY_TYPE && type->type->code == INTEGER_TYPE;
}

// Whether nothing has been given yet for the indices low .. high of the
// current array level.
bool range_is_empty(tree low, tree high) {
  // In order, all indices from the unfilled one on are still free unless they wait in the pending
  // tree. Out of order, the tree alone has the answer.
  if (cur.incremental && int_cst_less_p(low, cur.unfilled_index)) return false;
  return !pending_overlap(cst_value(low), cst_value(high));
}

// The element just placed at the second index of the range `p', built
// from the rest of the designator list alone, is what every index of the
// range up to the one before its last gets: those take it as one element.
// The last index is then filled as usual, which leaves the levels as the
// range leaves them.
void repeat_over_range(range_entry *p, tree element) {
  // For [0 ... 9].x = 1, index 0 and then index 1 are built through the levels. With index 1
  // placed, 2 to 8 are stored as one range, and index 9 is left for the normal course.
  tree first = next_index(p->index);
  tree last = size_binop(MINUS_EXPR, p->range_end, bitsize_one_cst);
  if (int_cst_less_p(last, first)) return;
  trail_push_index_tree(first);
  emit_init_element(element, main_variant_of(cur.type->type), int_cst_equal_p(first, last)
                        ? first : build(RANGE_EXPR, bitsize_type, first, last), 1);
  trail_truncate(cur.depth);
  p->index = last;
}

// Advances the index-range stack after an element: closes the levels of
// the designators that are done, moves the innermost range that is not
// to its next index and opens the levels of the designators below it
// again; false when the ranges are lost to an earlier error.
bool advance_ranges() {
  range_entry *ranges = range_stack;
  // Taken away while levels are closed, because closing them calls process_init_element, which
  // would otherwise advance the same ranges again.
  range_stack = nullptr;
  while (level_stack != ranges->stack) {
    if (!level_stack || !level_stack->implicit) {
      drop_stale_range_stack(5101, "process_init_element");
      return false;
    }
    process_init_element(pop_init_level(1));
  }
  range_entry *p = ranges;
  tree placed = nullptr;
  // Plain designators and ranges at their last index are finished, so their levels are closed and
  // the next entry outside is looked at, like the carry in a counter.
  while (!p->range_end || int_cst_equal_p(p->index, p->range_end)) {
    if (!p->prev || !level_stack->implicit) {
      drop_stale_range_stack(5106, "process_init_element");
      return false;
    }
    placed = pop_init_level(1);
    process_init_element(placed);
    p = p->prev;
  }
  if (p->repeatable && placed && placed != error_mark_tree && level_stack == p->stack &&
      all_diagnostics_counted(p->errors, p->warnings))
    repeat_over_range(p, placed);
  p->repeatable = false;
  p->index = next_index(p->index);
  // At the second index, with nothing given for the rest of the range, the element about to be
  // built can serve for the others. The counts taken here show later whether it drew a message.
  if (int_cst_equal_p(p->index, next_index(p->range_start)) && level_stack == p->stack &&
      cur.type && cur.type->code == ARRAY_TYPE && range_is_empty(p->index, p->range_end)) {
    p->repeatable = true;
    p->errors = diag_error_count();
    p->warnings = diag_warning_count();
  }
  // True if this is the last index of the outermost range, so that after it no repetition remains,
  // unless a deeper range starts again below.
  bool finish = int_cst_equal_p(p->index, p->range_end) && !p->prev;
  for (;;) {
    cur.index = p->index;
    cur.fields = p->fields;
    // A deeper range was just reset to its start by the assignment below, which uses the same
    // node, so comparing pointers is enough. It still has to run, and cutting its link to the
    // outer entries keeps those finished ones from being advanced again.
    if (finish && p->range_end && p->index == p->range_start) {
      finish = false;
      p->prev = nullptr;
    }
    p = p->next;
    if (!p) break;
    descend_init_level(2);
    p->stack = level_stack;
    // Each step of an outer range runs the inner one from the beginning: for [0 ... 1][0 ... 2]
    // the inner index goes 0, 1, 2 and then starts at 0 once more.
    if (p->range_end && int_cst_equal_p(p->index, p->range_end)) p->index = p->range_start;
  }
  // Left null on the last round: the value is then stored once more and the list of designators is
  // done.
  if (!finish) range_stack = ranges;
  return true;
}

// After the first element of the innermost range of the designator list
// was placed cleanly at `index', the rest of the range takes the same
// value as one element.  Returns true when the range is done with it.
bool fill_rest_of_range(tree value, tree element_type) {
  // For int a[10] = { [2 ... 7] = 5 } index 2 has just been stored. This adds 3 to 7 as one
  // element and puts both positions at 7, so the range counts as complete.
  range_entry *innermost = range_stack;
  tree end = innermost->range_end;
  tree next = next_index(cur.index);
  trail_push_index_tree(next);
  if (int_cst_equal_p(next, end))
    emit_init_element(value, element_type, next, 1);
  else
    emit_init_element(value, element_type, build(RANGE_EXPR, bitsize_type, next, end), 1);
  trail_truncate(cur.depth);
  cur.index = end;
  innermost->index = end;
  return !innermost->prev;
}

// Whether the innermost entry of the range stack is a range still to be
// filled at the current index of the current level.
bool innermost_range_here() {
  // The entry must belong to the current level and still have an index beyond the present one;
  // otherwise there is no rest to fill.
  range_entry *p = range_stack;
  return p && p->range_end && p->stack == level_stack && cur.type->code == ARRAY_TYPE &&
         int_cst_equal_p(p->index, cur.index) && int_cst_less_p(cur.index, p->range_end);
}

}  // namespace

// Stores one value at the current place, opening implicit levels for members that need them. Null
// comes from pop_init_level when a level left no value, and moves the position on without storing
// anything.
void process_init_element(tree value) {
  tree original = value;
  bool string = value && value->code == STRING_CST;
  designator_depth = 0;
  designator_failed = 0;
  if (!level_stack) return;

  // Braces around a string: char s[] = {"abc"}.
  if (string && cur.type && cur.type->code == ARRAY_TYPE && cur.type->type->code == INTEGER_TYPE &&
      integer_zero_cst_p(cur.unfilled_index)) {
    // One string may stand for the whole array, so a second one is too many, and the last one is
    // kept.
    if (level_stack->replacement_value) init_error("excess elements in char array initializer");
    level_stack->replacement_value = value;
    return;
  }
  if (level_stack->replacement_value) {
    init_error("excess elements in struct initializer");
    return;
  }
  // In a level that is skipped the values are ignored; its opening was already reported.
  if (!cur.type) return;

  close_exhausted_levels(true);

  // A value replayed over a range is evaluated once.
  if (range_stack && value &&
      (value->code != COMPOUND_LITERAL_EXPR || !require_constant_value || flag_isoc99))
    value = build_save_expr(value);

  // Each round either goes a level deeper and tries again, or stores the value. After storing, it
  // goes round again only if a range has further indices to fill.
  for (;;) {
    if (cur.type->code == RECORD_TYPE) {
      if (!cur.fields) {
        init_pedwarn("excess elements in struct initializer");
        break;
      }
      tree field_type = main_variant_of(cur.fields->type);
      // A flexible array member gets its room from the initialiser, which is possible for a static
      // object but not for one on the stack.
      if (field_type->code == ARRAY_TYPE && !require_constant_value && !type_size(field_type) &&
          !cur.fields->chain) {
        init_error("non-static initialization of a flexible array member");
        break;
      }
      if (value && string_for_integer_array_p(field_type, string)) {
        // The string as received, without the wrapper that a range puts on, so that it is still
        // recognised as a string.
        value = original;
      } else if (needs_implicit_level(value, field_type)) {
        descend_init_level(1);
        continue;
      }
      if (value) {
        trail_push_member(cur.fields);
        emit_init_element(value, field_type, cur.fields, 1);
        trail_truncate(cur.depth);
      } else {
        // A member whose constructor was placed directly.
        if (decl_size(cur.fields))
          cur.bit_index = size_binop(PLUS_EXPR, field_bit_position(cur.fields), decl_size(cur.fields));
        // The member was left without a value, so the position for elements in order must pass it
        // too, or later members would wait in the tree behind it.
        if (cur.unfilled_fields == cur.fields)
          cur.unfilled_fields = skip_unnamed_bit_fields(cur.fields->chain);
      }
      cur.fields = skip_unnamed_bit_fields(cur.fields->chain);
    } else if (cur.type->code == UNION_TYPE) {
      if (!cur.fields) {
        init_pedwarn("excess elements in union initializer");
        break;
      }
      // A union takes its first member, or the one a designator chose, and is then full: `fields`
      // becomes null below.
      tree field_type = main_variant_of(cur.fields->type);
      if (warn_traditional && !in_system_header && !cur.designated &&
          !(value && value != error_mark_tree && (integer_zero_cst_p(value) || real_zero_cst_p(value))))
        diag_warning("traditional C rejects initialization of unions");
      if (value && string_for_integer_array_p(field_type, string)) {
        value = original;
      } else if (needs_implicit_level(value, field_type)) {
        descend_init_level(1);
        continue;
      }
      if (value) {
        trail_push_member(cur.fields);
        emit_init_element(value, field_type, cur.fields, 1);
        trail_truncate(cur.depth);
      } else {
        if (decl_size(cur.fields)) cur.bit_index = decl_size(cur.fields);
        cur.unfilled_fields = cur.fields->chain;
      }
      cur.fields = nullptr;
    } else if (cur.type->code == ARRAY_TYPE) {
      tree element_type = main_variant_of(cur.type->type);
      if (value && string_for_integer_array_p(element_type, string)) {
        value = original;
      } else if (needs_implicit_level(value, element_type) &&
                 !(level_stack->implicit && level_exhausted(false))) {
        // An implicit level that takes no element (an array of size zero)
        // takes no value either, even one that would open a level of its
        // own: it would be closed and opened again for ever.
        descend_init_level(1);
        continue;
      }
      // The bound is checked before each element; the value -1 stands for an array that takes none
      // at all.
      if (cur.max_index &&
          (int_cst_less_p(cur.max_index, cur.index) || integer_all_onesp(cur.max_index))) {
        init_pedwarn("excess elements in array initializer");
        break;
      }
      if (value) {
        // Taken before the element is stored, so that a value which draws a message is given to
        // each index separately and not spread over the range at once.
        int errors = diag_error_count(), warnings = diag_warning_count();
        trail_push_index_tree(cur.index);
        emit_init_element(value, element_type, cur.index, 1);
        trail_truncate(cur.depth);
        // The rest of a range that the value fills without complaint is
        // one element, whatever its length.
        if (innermost_range_here() && !cur.erroneous && all_diagnostics_counted(errors, warnings) &&
            fill_rest_of_range(value, element_type)) {
          // The range is done: the index goes to the one after it and the ranges are dropped, so
          // nothing is repeated.
          cur.index = next_index(cur.index);
          range_stack = nullptr;
          break;
        }
      }
      cur.index = next_index(cur.index);
      // With nothing to store, the unfilled index is moved here, as emit_init_element, which does
      // so otherwise, was not called.
      if (!value) cur.unfilled_index = cur.index;
    } else if (cur.type->code == VECTOR_TYPE) {
      tree element_type = cur.type->type;
      // A vector has a fixed number of elements, and its last index was worked out when the level
      // was set up.
      if (int_cst_less_p(cur.max_index, cur.index)) {
        init_pedwarn("excess elements in vector initializer");
        break;
      }
      if (value) emit_init_element(value, element_type, cur.index, 1);
      cur.index = next_index(cur.index);
      if (!value) cur.unfilled_index = cur.index;
    } else {
      // A braced scalar takes one element.
      if (!cur.fields) {
        init_pedwarn("excess elements in scalar initializer");
        break;
      }
      if (value) emit_init_element(value, cur.type, nullptr, 1);
      cur.fields = nullptr;
    }

    if (!range_stack || !advance_ranges()) break;
  }
  // The ranges belong to one list of designators and its value, so whatever is left must not reach
  // the next element.
  range_stack = nullptr;
}

// Brings the state back to its start, also when a run ended in the middle of an initialiser.
// Pending elements and ranges belong to the collector and are just forgotten.
void reset_initializers() {
  range_stack = nullptr;
  while (initializer_stack) {
    // finish_init restores the ranges of the enclosing context, so they are cleared before each
    // call. Left in place, they would count as a stale stack and could stop the compiler.
    range_stack = nullptr;
    finish_init();
  }
  // Levels opened without a context are not freed by the loop above, which ends with the last
  // context.
  while (level_stack) {
    init_level *next = level_stack->next;
    std::free(level_stack);
    level_stack = next;
  }
  std::free(trail);
  trail = nullptr;
  trail_depth = trail_capacity = 0;
  cur = {};
  range_stack = nullptr;
  constructor_decl = nullptr;
  constructor_asm_name = nullptr;
  require_constant_value = require_constant_elements = 0;
  initializer_top_level = 0;
  designator_depth = designator_failed = missing_braces_reported = 0;
}
