// What the collector keeps of trees: everything reachable from a root
// through the fields of each node class, and the shared nodes.
#include <gtest/gtest.h>

#include "core/vgc.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/fold-const.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

tree kept;

TEST(Marking, ReachableTreesSurviveACollection) {
  static bool registered = false;
  if (!registered) {
    gc_register_tree_root(&kept, 1);
    registered = true;
  }
  tree record = make_node(RECORD_TYPE);
  tree member = field("m", std_int_type);
  decl_context(member) = record;
  type_fields(record) = member;
  layout_type(record);
  tree v = build_decl_node(VAR_DECL, identifier_from_string("v"), record);
  tree text = make_string_cst(5, "hello");
  tree vec = make_tree_vec(2);
  vec_elt(vec, 1) = text;
  tree complex = make_complex_cst(nullptr, int_of(std_int_type, 3), int_of(std_int_type, 4));
  tree ref = build(COMPONENT_REF, std_int_type, v, member);
  tree saved = build(SAVE_EXPR, std_int_type, ref, nullptr, nullptr);
  tree block = make_block(v, nullptr, nullptr, nullptr, nullptr);
  kept = tree_list_cons(saved, vec, tree_list_cons(complex, block, nullptr));
  tree garbage = make_tree_list(nullptr, nullptr);

  gc_allocated_last = 0;
  gc_collect();

  for (tree t : {record, member, v, text, vec, complex, complex_real(complex), ref, saved, block,
                 kept->chain, type_size(record), decl_field_offset(member)})
    EXPECT_TRUE(gc_is_marked(t)) << tree_code_name[t->code];
  EXPECT_FALSE(gc_is_marked(garbage));
  // The shared nodes stay.
  EXPECT_TRUE(gc_is_marked(std_int_type));
  EXPECT_TRUE(gc_is_marked(size_constant_of_kind(0, SIZETYPE)));
  EXPECT_TRUE(gc_is_marked(identifier_from_string("v")));
  EXPECT_EQ(tree_operand(saved, 0), ref);
  EXPECT_EQ(size_in_bytes(record), 4);
  kept = nullptr;
}

// A compiled function's blocks, locals and their rtl may die when its
// block tree is retired; what they refer to stays, so that the shared
// type table finds the same types again.
TEST(Marking, RetiredBlockTreeKeepsWhatItReaches) {
  static tree function;
  static bool registered = false;
  if (!registered) {
    gc_register_tree_root(&function, 1);
    registered = true;
  }
  function = build_decl_node(FUNCTION_DECL, identifier_from_string("f"), std_void_type);
  tree domain = index_type_up_to(int_of(size_type, 99));
  tree array = array_type_of(std_char_type, domain);
  tree local = build_decl_node(VAR_DECL, identifier_from_string("buffer"), array);
  decl_context(local) = function;
  tree init = build_unary_expr(NOP_EXPR, std_int_type, int_of(std_int_type, 7));
  decl_initial(local) = init;
  tree inner = make_block(local, nullptr, nullptr, nullptr, nullptr);
  tree outer = make_block(nullptr, nullptr, inner, function, nullptr);
  as_block(inner)->supercontext = outer;
  decl_initial(function) = outer;

  retire_block_tree(function);
  gc_allocated_last = 0;
  gc_collect();

  EXPECT_EQ(decl_initial(function), error_mark_tree);
  for (tree t : {array, domain, tree_operand(init, 0)}) EXPECT_TRUE(gc_is_marked(t)) << tree_code_name[t->code];
  EXPECT_EQ(index_type_up_to(int_of(size_type, 99)), domain);
  EXPECT_EQ(array_type_of(std_char_type, domain), array);
  function = nullptr;
}

}  // namespace
