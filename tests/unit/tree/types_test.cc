// Type constructors, sharing through the type hash, variants and
// attribute lists.
#include <gtest/gtest.h>

#include "rtl/rtl.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/fold-const.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Checks that type constructors give back one shared node for equal requests, and how variants of
// a type and attribute lists are found and merged. Nearly all checks compare node addresses, so
// EXPECT_EQ on two trees asserts a single shared node and EXPECT_NE two separate ones, even where
// the contents are alike. The tests build on the shared standard types and on integer types they
// make themselves, and pass names through this helper to get identifier nodes. A check that
// expects sharing therefore builds its operands a second time, to show that the contents decide
// and not the operand nodes.
tree id(const char *text) { return identifier_from_string(text); }

TEST(TypeSharing, PointersAreCachedOnTheirTarget) {
  tree p = pointer_type_to(std_short_type);
  EXPECT_EQ(p, pointer_type_to(std_short_type));
  EXPECT_EQ(type_mode(p), SI);
  EXPECT_EQ(type_precision(p), 32u);
  tree cshort = qualified_type_variant(std_short_type, TYPE_QUAL_CONST);
  // The qualifier belongs to the target, so const short is a target of its own, with its own
  // pointer type.
  EXPECT_NE(pointer_type_to(cshort), p);
  EXPECT_EQ(reference_type_to(std_short_type), reference_type_to(std_short_type));
  // The pointer itself has no qualifiers here; stripping reaches through it to the pointed-to
  // type, turning pointer to const short into the pointer to short made above.
  EXPECT_EQ(type_without_qualifiers(pointer_type_to(cshort)), p);
}

TEST(TypeSharing, HashCodesFollowTheOrderOfMakingNotAddresses) {
  // Node numbers, so that the type hash (and its statistics) are the same
  // in every run of one input.
  tree a = make_node(INTEGER_TYPE);
  // The offsets below count nodes made since a: b is one later, c two, d three. A node made
  // between these lines would shift them.
  tree b = copy_tree_node(a);
  tree c = tree_list_cons(nullptr, a, nullptr);
  tree d = build_unary_expr(NOP_EXPR, a, b);
  EXPECT_EQ(tree_node_hash(b), tree_node_hash(a) + 1);
  EXPECT_EQ(tree_node_hash(c), tree_node_hash(a) + 2);
  EXPECT_EQ(tree_node_hash(d), tree_node_hash(a) + 3);
  // The list's hash comes from its values: the list node c has a number of its own, two above a's,
  // and it plays no part.
  EXPECT_EQ(type_list_hash(c), tree_node_hash(a));
  EXPECT_EQ(tree_node_hash(nullptr), 0u);
}

TEST(TypeSharing, ArraysAndIndexTypes) {
  tree i1 = index_type_up_to(int_of(std_int_type, 9));
  tree i2 = index_type_up_to(int_of(std_long_type, 9));   // another node, same value
  EXPECT_EQ(i1, i2);
  // The bound was an int, yet the index type is based on size_type; that is why the int 9 and the
  // long 9 can meet in one type.
  EXPECT_EQ(i1->type, size_type);
  EXPECT_EQ(value_of(type_max_value(i1)), 9);
  EXPECT_NE(index_type_up_to(int_of(std_int_type, 10)), i1);

  tree a1 = array_type_of(std_int_type, i1);
  EXPECT_EQ(array_type_of(std_int_type, i1), a1);
  EXPECT_NE(array_type_of(std_char_type, i1), a1);
  // The upper bound 9 is inclusive, so the array has 10 elements of 4 bytes, 40 in all.
  EXPECT_EQ(size_in_bytes(a1), 40);

  // Incomplete arrays are never shared and not laid out.
  tree open1 = array_type_of(std_int_type, nullptr);
  tree open2 = array_type_of(std_int_type, nullptr);
  EXPECT_NE(open1, open2);
  EXPECT_EQ(type_size(open1), nullptr);
  EXPECT_EQ(size_in_bytes(open1), -1);

  // An array whose elements are a1 has two array levels, and both are peeled off to reach int.
  EXPECT_EQ(innermost_element_type(array_type_of(a1, i1)), std_int_type);

  tree r = range_type_between(std_int_type, int_of(std_int_type, -3), int_of(std_int_type, 3));
  EXPECT_EQ(r, range_type_between(std_int_type, int_of(std_int_type, -3), int_of(std_int_type, 3)));
  // Unlike an index type, a range type keeps the type it was asked for as its base, and takes that
  // type's mode.
  EXPECT_EQ(r->type, std_int_type);
  EXPECT_EQ(type_mode(r), SI);
}

TEST(TypeSharing, FunctionsMethodsOffsetsAndComplexes) {
  tree args = tree_list_cons(nullptr, std_int_type, tree_list_cons(nullptr, std_void_type, nullptr));
  // A second chain with the same types in the same order: function types are shared by the
  // contents of the argument list, not by its address.
  tree args_again =
      tree_list_cons(nullptr, std_int_type, tree_list_cons(nullptr, std_void_type, nullptr));
  tree f = function_type_returning(std_double_type, args);
  EXPECT_EQ(function_type_returning(std_double_type, args_again), f);
  EXPECT_NE(function_type_returning(std_float_type, args), f);
  EXPECT_EQ(type_mode(f), DI);

  tree record = record_of({field("x", std_int_type)});
  tree m = build_method_type(record, f);
  EXPECT_EQ(build_method_type(record, f), m);
  EXPECT_EQ(type_method_base(m), record);
  // The method's argument list gains a leading pointer to the record, ahead of the arguments of f.
  EXPECT_EQ(list_value(type_arg_types(m)), pointer_type_to(record));
  EXPECT_EQ(offset_type_of(record, std_int_type), offset_type_of(record, std_int_type));
  // The second argument must be a function type; int stops the compiler. The death test runs in a
  // child process, so the checks after it still run.
  EXPECT_DEATH(build_method_type(record, std_int_type), "Internal compiler error in build_method_type");

  tree cfloat = qualified_type_variant(std_float_type, TYPE_QUAL_CONST);
  tree c = complex_type_of(cfloat);
  // The const of the component moves to the complex type itself, and the component recorded is
  // plain float. The result is thus a const variant, distinct from the complex type of unqualified
  // float.
  EXPECT_TRUE(c->readonly_flag);
  EXPECT_EQ(c->type, std_float_type);
  EXPECT_EQ(complex_type_of(std_float_type), complex_type_of(std_float_type));
  EXPECT_NE(complex_type_of(std_float_type), c);
}

TEST(TypeSharing, BadElementAndReturnTypesAreErrors) {
  tree f = function_type_returning(std_int_type, nullptr);
  std::string text = stderr_of([&] {
    // After the error the constructor puts int in place of the bad type, so the caller still gets
    // a usable array or function type and compilation can go on.
    EXPECT_EQ(array_type_of(f, nullptr)->type, std_int_type);
    EXPECT_EQ(function_type_returning(f, nullptr)->type, std_int_type);
  });
  EXPECT_NE(text.find(": arrays of functions are not meaningful\n"), std::string::npos) << text;
  EXPECT_NE(text.find(": function return type cannot be function\n"), std::string::npos) << text;
}

TEST(TypeVariants, QualifiedVariantsHangOnTheMainVariant) {
  tree t = make_unsigned_int_type(24);
  // Asking for no qualifiers on an unqualified type makes no variant; the type itself comes back.
  EXPECT_EQ(qualified_type_variant(t, 0), t);
  tree c = qualified_type_variant(t, TYPE_QUAL_CONST);
  EXPECT_EQ(qualified_type_variant(t, TYPE_QUAL_CONST), c);
  EXPECT_EQ(qualified_type_variant(c, TYPE_QUAL_CONST), c);
  EXPECT_NE(c, t);
  EXPECT_EQ(type_main_variant(c), t);
  EXPECT_EQ(type_qualifiers(c), TYPE_QUAL_CONST);
  // Asked of c and not of t, yet the new variant joins t's list: the lookup from t below finds it.
  // Const and volatile together give the value 3.
  tree cv = qualified_type_variant(c, TYPE_QUAL_CONST | TYPE_QUAL_VOLATILE);
  EXPECT_EQ(type_qualifiers(cv), 3);
  EXPECT_EQ(find_qualified_variant(t, 3), cv);
  // The lookup only searches; a missing restrict variant gives null and is not created.
  EXPECT_EQ(find_qualified_variant(t, TYPE_QUAL_RESTRICT), nullptr);
  // A variant shares the layout of its main variant.
  EXPECT_EQ(type_size(cv), type_size(t));
  // Pointer types are cached on their exact target. A pointer taken over from t would make a
  // request for pointer to const yield a pointer to the unqualified type.
  EXPECT_EQ(as_type(c)->pointer_to, nullptr);
}

TEST(TypeVariants, AttributeVariantsAreShared) {
  tree t = make_signed_int_type(16);
  EXPECT_EQ(type_with_attributes(t, nullptr), t);
  tree attrs = tree_list_cons(id("mode"), nullptr, nullptr);
  tree v = type_with_attributes(t, attrs);
  EXPECT_NE(v, t);
  // A type with attributes is its own main variant, unlike a qualified one, which points back to
  // the type it came from.
  EXPECT_EQ(type_main_variant(v), v);
  EXPECT_EQ(type_with_attributes(t, tree_list_cons(id("mode"), nullptr, nullptr)), v);
  tree ct = qualified_type_variant(t, TYPE_QUAL_CONST);
  tree cv = type_with_attributes(ct, attrs);
  EXPECT_EQ(type_qualifiers(cv), TYPE_QUAL_CONST);
  // Adding attributes to a const type gives the const variant of v, so the qualifiers hang on the
  // attributed type just as they do on a plain one.
  EXPECT_EQ(type_main_variant(cv), v);
}

TEST(Attributes, NamesWithAndWithoutUnderscores) {
  EXPECT_TRUE(is_attribute_p("packed", id("packed")));
  EXPECT_TRUE(is_attribute_p("packed", id("__packed__")));
  EXPECT_TRUE(is_attribute_p("__packed__", id("packed")));
  // Underscores count only as a pair: two in front without two behind make a different name.
  EXPECT_FALSE(is_attribute_p("packed", id("__packed")));
  // A node that is not an identifier is simply no match, whereas a malformed name in the first
  // argument is an internal error.
  EXPECT_FALSE(is_attribute_p("packed", int_of(std_int_type, 0)));
  EXPECT_DEATH(is_attribute_p("_packed", id("packed")), "Internal compiler error in is_attribute_p");
  tree list = tree_list_cons(id("const"), nullptr, tree_list_cons(id("__noreturn__"), nullptr, nullptr));
  // The answer is the list node holding the attribute, not its value, so the caller can reach its
  // arguments or search on from its chain.
  EXPECT_EQ(lookup_attribute("noreturn", list), list->chain);
  EXPECT_EQ(lookup_attribute("unused", list), nullptr);
  EXPECT_DEATH(lookup_attribute("x", tree_list_cons(one_cst, nullptr, nullptr)),
               "Internal compiler error in lookup_attribute");
}

TEST(Attributes, Merging) {
  tree noreturn = tree_list_cons(id("noreturn"), nullptr, nullptr);
  tree both = tree_list_cons(id("noreturn"), nullptr, tree_list_cons(id("const"), nullptr, nullptr));
  // When one list already holds everything in the other, it is returned as it is, whichever side
  // it stands on.
  EXPECT_EQ(merge_attribute_lists(noreturn, both), both);
  EXPECT_EQ(merge_attribute_lists(both, noreturn), both);
  EXPECT_EQ(merge_attribute_lists(nullptr, both), both);
  EXPECT_EQ(merge_attribute_lists(both, nullptr), both);

  // Each call builds new argument chains, so f1 and f2 have equal but separate arguments.
  auto format_args = [] {
    return tree_list_cons(nullptr, id("printf"),
                          tree_list_cons(nullptr, one_cst, tree_list_cons(nullptr, int_of(std_int_type, 2), nullptr)));
  };
  tree f1 = tree_list_cons(id("format"), format_args(), nullptr);
  tree f2 = tree_list_cons(id("format"), format_args(), nullptr);
  // Equal names alone do not make a duplicate; with separately built argument lists both format
  // attributes are kept.
  EXPECT_EQ(chain_length(merge_attribute_lists(f1, f2)), 2);

  tree a = tree_list_cons(id("a"), nullptr, nullptr);
  tree b = tree_list_cons(id("b"), nullptr, nullptr);
  tree ab = merge_attribute_lists(a, b);
  ASSERT_EQ(chain_length(ab), 2);
  // The merged list starts with a copy of b's node and ends in a itself. Linking b directly would
  // change b's own chain.
  EXPECT_NE(ab, b);
  EXPECT_EQ(list_purpose(ab), list_purpose(b));
  EXPECT_EQ(ab->chain, a);
  EXPECT_EQ(b->chain, nullptr);   // the merge leaves its operands alone
  // One list runs b, a and the other a, b: equality ignores the order.
  EXPECT_TRUE(attribute_lists_equal_p(ab, merge_attribute_lists(b, a)));
}

TEST(Attributes, DllimportIsDroppedByADeclarationWithoutIt) {
  tree old_decl = build_decl_node(FUNCTION_DECL, id("f"), nullptr);
  tree new_decl = build_decl_node(FUNCTION_DECL, id("f"), nullptr);
  tree x = tree_list_cons(id("x"), nullptr, nullptr);
  tree old_list = tree_list_cons(id("dllimport"), nullptr, x);
  set_decl_attribute_list(old_decl, old_list);
  set_decl_attribute_list(new_decl, tree_list_cons(id("y"), nullptr, nullptr));
  tree merged = default_merge_decl_attributes(old_decl, new_decl);
  // The old list gives x, the new one y; dllimport is gone because the new declaration lacks it.
  EXPECT_EQ(chain_length(merged), 2);
  EXPECT_EQ(lookup_attribute("dllimport", merged), nullptr);
  EXPECT_NE(lookup_attribute("x", merged), nullptr);
  EXPECT_NE(lookup_attribute("y", merged), nullptr);
  // The old declaration's list is left whole.
  EXPECT_EQ(old_list->chain, x);

  // Kept when the new declaration has it too; dropped from a list that is
  // the old one itself.
  set_decl_attribute_list(new_decl, tree_list_cons(id("dllimport"), nullptr, nullptr));
  EXPECT_NE(lookup_attribute("dllimport", default_merge_decl_attributes(old_decl, new_decl)), nullptr);
  // x is the tail of the old list, so dropping dllimport leaves exactly the new list, and that
  // very node is returned without a copy.
  set_decl_attribute_list(new_decl, x);
  tree kept = default_merge_decl_attributes(old_decl, new_decl);
  EXPECT_EQ(kept, x);
  EXPECT_EQ(old_list->chain, x);
}

}  // namespace
