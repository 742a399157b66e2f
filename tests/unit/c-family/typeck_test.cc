// The type rules of C expressions on types made by hand: compatibility,
// the usual arithmetic conversions and composite types, promotions,
// sizes, and the divisor of pointer differences.
#include <gtest/gtest.h>

#include "c-family/c-common.h"
#include "c-family/c-typeck.h"
#include "core/toplev.h"
#include "front_end.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/fold-const.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Builds the parameter list in order and closes it with a void entry, which marks a fixed argument
// list. So fn(t, {}) is a prototype taking no arguments, while prototype = false passes a null
// list, the old-style form, and ignores args.
tree fn(tree result, std::initializer_list<tree> args, bool prototype = true) {
  if (!prototype) return function_type_returning(result, nullptr);
  tree list = nullptr;
  for (tree a : args) list = chain_append(list, make_tree_list(nullptr, a));
  return function_type_returning(result, chain_append(list, make_tree_list(nullptr, std_void_type)));
}

// The domain holds the highest index, not the count: 3 elements give an index type running up to
// 2. A negative count gives a null domain, an array of unknown bound.
tree array(tree element, int count) {
  return array_type_of(element, count < 0 ? nullptr : index_type_up_to(int_of(size_type, count - 1)));
}

tree variable_of(const char *name, tree type) {
  return build_decl_node(VAR_DECL, identifier_from_string(name), type);
}

// Each row gives two types and the expected answer, 1 for compatible and 0 for not. An old-style
// function type matches a prototype only if the default promotions leave every parameter alone:
// int passes, but float would arrive as double and char as int.
TEST(TypeRules, Compatibility) {
  in_front_end({}, [] {
    tree s1 = record_of({field("a", std_int_type)});
    tree s2 = record_of({field("a", std_int_type)});
    // Qualifiers belong to the type, so int and const int are expected to be incompatible even at
    // the top level.
    tree const_int = qualified_type_variant(std_int_type, TYPE_QUAL_CONST);
    tree open_array = array_type_of(std_int_type, nullptr);
    struct {
      tree a, b;
      int level;
    } cases[] = {
        {std_int_type, std_int_type, 1},
        {std_int_type, std_unsigned_type, 0},
        {std_int_type, const_int, 0},
        {s1, s2, 0},                       // equal members, distinct types
        {s1, s1, 1},
        {pointer_type_to(s1), pointer_type_to(s2), 0},
        {pointer_type_to(std_int_type), pointer_type_to(std_int_type), 1},
        {fn(std_int_type, {std_int_type}), fn(std_int_type, {}, false), 1},
        {fn(std_int_type, {std_float_type}), fn(std_int_type, {}, false), 0},
        {fn(std_int_type, {std_char_type}), fn(std_int_type, {}, false), 0},
        {fn(std_int_type, {std_int_type}), fn(std_int_type, {std_long_type}), 0},
        {fn(std_int_type, {std_int_type}), fn(std_unsigned_type, {std_int_type}), 0},
        {array(std_int_type, 3), open_array, 1},
        {array(std_int_type, 3), array(std_int_type, 3), 1},
        {array(std_int_type, 3), array(std_int_type, 4), 0},
        {array(std_int_type, 3), array(std_char_type, 3), 0},
        {std_double_type, std_long_double_type, 0},
    };
    // Compatibility has to be symmetric, so every row is tried in both orders. The expression &c -
    // cases is the row's index, printed when a check fails.
    for (auto &c : cases) {
      EXPECT_EQ(c_types_compatible(c.a, c.b), c.level) << &c - cases;
      EXPECT_EQ(c_types_compatible(c.b, c.a), c.level) << &c - cases;
    }
  });
}

// The results are compared as nodes, so merging must return the shared standard type and not an
// equal copy. Long long beats unsigned long because it is wider and holds all its values; at equal
// precision the unsigned type wins instead.
TEST(TypeRules, UsualArithmeticConversionsAndCompositeTypes) {
  in_front_end({}, [] {
    tree const_char = qualified_type_variant(std_char_type, TYPE_QUAL_CONST);
    tree volatile_char = qualified_type_variant(std_char_type, TYPE_QUAL_VOLATILE);
    struct {
      tree a, b, merged;
    } cases[] = {
        // Equal precision: unsigned long wins, then long (unsigned if either
        // is), then long double, then the unsigned one.
        {std_unsigned_type, std_long_type, std_unsigned_long_type},
        {std_long_type, std_int_type, std_long_type},
        {std_unsigned_long_type, std_int_type, std_unsigned_long_type},
        {std_double_type, std_long_double_type, std_long_double_type},
        {std_int_type, std_unsigned_type, std_unsigned_type},
        {std_unsigned_type, std_int_type, std_unsigned_type},
        {std_long_long_type, std_unsigned_long_type, std_long_long_type},
        {std_int_type, std_float_type, std_float_type},
        {std_long_long_type, std_float_type, std_float_type},
        {std_float_type, std_double_type, std_double_type},
    };
    for (auto &c : cases) {
      EXPECT_EQ(merged_type(c.a, c.b), c.merged) << &c - cases;
      EXPECT_EQ(merged_type(c.b, c.a), c.merged) << &c - cases;
    }
    // A complex operand makes the result complex, whatever the rank of the other operand.
    EXPECT_EQ(merged_type(std_int_type, std_complex_float_type), std_complex_float_type);

    // Pointers: the targets merged, with the qualifiers of both.
    tree p = merged_type(pointer_type_to(const_char), pointer_type_to(volatile_char));
    // The merged pointer is neither of the inputs, so it is examined by parts. The assertion
    // leaves the lambda before p->type is read if the result is not a pointer.
    ASSERT_EQ(p->code, POINTER_TYPE);
    EXPECT_EQ(type_main_variant(p->type), std_char_type);
    EXPECT_EQ(type_qualifiers(p->type), TYPE_QUAL_CONST | TYPE_QUAL_VOLATILE);

    // Arrays keep the known bound; a function with a prototype gives it
    // to one without.
    tree open_array = array_type_of(std_int_type, nullptr);
    tree three = array(std_int_type, 3);
    // With one bound unknown, the result is the very node that has the bound, whichever side it is
    // on.
    EXPECT_EQ(merged_type(open_array, three), three);
    EXPECT_EQ(merged_type(three, open_array), three);
    tree prototype = fn(std_int_type, {std_int_type});
    EXPECT_EQ(merged_type(fn(std_int_type, {}, false), prototype), prototype);
  });
}

// A null result means that the type is not changed by the default promotions. The unsigned char
// and short types go to int, not unsigned, because int holds all their values: 65535 at most for a
// 16-bit short.
TEST(TypeRules, Promotions) {
  in_front_end({}, [] {
    struct {
      tree type, promoted;
    } cases[] = {
        {std_char_type, std_int_type},        {std_unsigned_char_type, std_int_type},
        {std_short_type, std_int_type},       {std_unsigned_short_type, std_int_type},
        {c_bool_type, std_int_type},          {std_float_type, std_double_type},
        {std_int_type, nullptr},              {std_unsigned_type, nullptr},
        {std_double_type, nullptr},           {std_long_long_type, nullptr},
    };
    for (auto &c : cases) EXPECT_EQ(promoted_type_of(c.type), c.promoted) << &c - cases;
    // Takes the parameter list back out of a function type made by fn, so these lists end in the
    // void entry that the check looks for.
    auto args = [](std::initializer_list<tree> types) { return type_arg_types(fn(std_int_type, types)); };
    EXPECT_TRUE(args_self_promoting_p(args({std_int_type, std_double_type})));
    EXPECT_FALSE(args_self_promoting_p(args({std_int_type, std_float_type})));
    EXPECT_FALSE(args_self_promoting_p(args({std_short_type})));
    // A null list is what an old-style type has; it contains no parameter that promotion could
    // change.
    EXPECT_TRUE(args_self_promoting_p(nullptr));
    // Without the void terminator (a variable argument list) the list
    // never matches an old-style type.
    EXPECT_FALSE(args_self_promoting_p(make_tree_list(nullptr, std_int_type)));
  });
}

TEST(TypeRules, PointerDifferenceDividesBySizeAndNeverByZero) {
  in_front_end({}, [] {
    current_function_tree = build_decl_node(FUNCTION_DECL, identifier_from_string("f"),
                                            fn(std_int_type, {}));
    // Subtracts two pointers to the element type and reads the divisor out of the resulting tree.
    // For int the tree is an exact division of the byte difference by 4, so operand 1 is the
    // answer.
    auto divisor = [](tree element) {
      tree p = variable_of("p", pointer_type_to(element)), q = variable_of("q", pointer_type_to(element));
      tree d = c_binary_op(MINUS_EXPR, p, q, 1);
      EXPECT_EQ(d->type, std_ptrdiff_type);
      // A division by 1 folds away.
      if (d->code == NON_LVALUE_EXPR && tree_operand(d, 0)->code == MINUS_EXPR) return int64_t(1);
      EXPECT_EQ(d->code, EXACT_DIV_EXPR) << tree_code_name[d->code];
      // Any other tree shape yields -1, which matches no expected divisor. The int64_t cast in the
      // earlier return keeps the lambda's deduced return type the same in both returns.
      return d->code == EXACT_DIV_EXPR ? value_of(tree_operand(d, 1)) : -1;
    };
    EXPECT_EQ(divisor(std_int_type), 4);
    EXPECT_EQ(divisor(std_double_type), 8);
    // Void has no size of its own; arithmetic on void pointers counts bytes, as a GNU extension.
    EXPECT_EQ(divisor(std_void_type), 1);
    // An empty struct has size 0: its pointers are counted in bytes.
    tree empty = record_of({});
    // Confirms the premise of the next check: dividing by the element size as it stands would
    // divide by zero.
    EXPECT_EQ(size_in_bytes(empty), 0);
    EXPECT_EQ(divisor(empty), 1);
  });
}

TEST(TypeRules, ArgumentsAsThePrototypeOrThePromotionsPassThem) {
  in_front_end({}, [] {
    tree c = variable_of("c", std_char_type), f = variable_of("f", std_float_type);
    // Makes a fresh argument list of the char c and the float f for each call, converts it against
    // parm_types, and returns the types in which the two arguments are passed.
    auto passed = [&](tree parm_types) {
      tree args = chain_append(make_tree_list(nullptr, c), make_tree_list(nullptr, f));
      tree converted = convert_call_arguments(parm_types, args, nullptr, nullptr);
      return std::make_pair(list_value(converted)->type, list_value(converted->chain)->type);
    };
    // A prototype's char is widened to int after the conversion; its float
    // stays float.
    auto prototyped = passed(type_arg_types(fn(std_int_type, {std_char_type, std_float_type})));
    // Two steps show here: char to the parameter's char, then char to int for passing. A result of
    // char would mean that the widening was left out.
    EXPECT_EQ(prototyped.first, std_int_type);
    EXPECT_EQ(prototyped.second, std_float_type);
    // Without one, the default promotions.
    auto unprototyped = passed(nullptr);
    EXPECT_EQ(unprototyped.first, std_int_type);
    // This is where the two cases differ: with no parameter type to keep it as float, f is
    // promoted to double.
    EXPECT_EQ(unprototyped.second, std_double_type);
  });
}

// Builds *&x under each option. Normally the two operators cancel; -fvolatile makes accesses
// through pointers volatile, so the indirection must survive as an access of its own.
TEST(TypeRules, IndirectionThroughAnAddressCancelsUnlessVolatile) {
  for (const char *option : {"-O0", "-fvolatile"}) {
    in_front_end({option}, [option] {
      tree x = variable_of("x", std_int_type);
      tree ref = c_deref(c_unary_op(ADDR_EXPR, x, 0), "unary *");
      if (std::string(option) == "-fvolatile") {
        EXPECT_EQ(ref->code, INDIRECT_REF);
        // The flag keeps the access from being dropped as having no effect when its value is
        // unused.
        EXPECT_TRUE(ref->side_effects_flag);
      } else {
        // The result is the declaration node itself, with no wrapper around it.
        EXPECT_EQ(ref, x);
      }
    });
  }
}

}  // namespace
