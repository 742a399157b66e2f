// The generic tree walker and the copying callback of tree inlining.
#include <gtest/gtest.h>

#include "c-family/c-common.h"
#include "c-family/c-semantics.h"
#include "support/hashtab.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/stringpool.h"
#include "tree/tree-inline.h"
#include "tree/tree.h"

namespace {

struct walk_counts {
  int nodes = 0;
  int decls = 0;
  int skip_code = -1;   // nodes of this code get their operands skipped
};

tree count_r(tree *tp, int *walk_subtrees, void *data) {
  walk_counts *c = static_cast<walk_counts *>(data);
  c->nodes++;
  if (tree_is_decl(*tp)) c->decls++;
  if ((*tp)->code == c->skip_code) *walk_subtrees = 0;
  return nullptr;
}

tree find_constant_r(tree *tp, int *, void *data) {
  return *tp == static_cast<tree>(data) ? *tp : nullptr;
}

class TreeWalk : public testing::Test {
 protected:
  static void SetUpTestSuite() { add_c_tree_codes(); }
  static void TearDownTestSuite() { remove_c_tree_codes(); }

  // A chain of n expression statements, each `v = v + 1` on one variable.
  static tree chain_of_statements(tree v, int n) {
    tree head = nullptr;
    for (int i = 0; i < n; i++) {
      tree sum = build(PLUS_EXPR, std_int_type, v, one_cst);
      tree stmt = build_stmt_node(EXPR_STMT, build(MODIFY_EXPR, std_int_type, v, sum));
      stmt->chain = head;
      head = stmt;
    }
    return head;
  }
};

// A long body is walked without deepening the recursion per statement; a
// visited set keeps the walk out of a node it has entered (the shared
// variable counts once), and without one every mention is seen.
TEST_F(TreeWalk, LongChainsAndTheVisitedSet) {
  tree v = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
  const int n = 200000;
  tree body = chain_of_statements(v, n);

  walk_counts plain;
  EXPECT_EQ(walk_tree(&body, count_r, &plain, nullptr), nullptr);
  EXPECT_EQ(plain.decls, 2 * n);
  EXPECT_EQ(plain.nodes, n * 6);   // statement, assignment, v, sum, v, 1

  htab_t visited = htab_create(37, htab_hash_pointer, htab_eq_pointer, nullptr);
  walk_counts once;
  walk_tree(&body, count_r, &once, visited);
  htab_delete(visited);
  EXPECT_EQ(once.decls, 1);
  EXPECT_EQ(once.nodes, n * 3 + 2);   // the constant 1 is shared too
}

// A callback that clears the walk-subtrees flag on a statement skips its
// operands but not the statements after it; the first non-null answer
// ends the walk.
TEST_F(TreeWalk, SkippedOperandsAndEarlyResults) {
  tree v = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
  tree body = chain_of_statements(v, 3);
  walk_counts skip;
  skip.skip_code = EXPR_STMT;
  walk_tree(&body, count_r, &skip, nullptr);
  EXPECT_EQ(skip.nodes, 3);
  EXPECT_EQ(skip.decls, 0);

  EXPECT_EQ(walk_tree(&body, find_constant_r, one_cst, nullptr), one_cst);
  tree two = int_of(std_int_type, 2);
  EXPECT_EQ(walk_tree(&body, find_constant_r, two, nullptr), nullptr);
}

// The copying callback copies statements and expressions node by node and
// keeps the chain; declarations and constants stay shared.
TEST_F(TreeWalk, CopyingSharesDeclarationsAndConstants) {
  tree v = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
  tree body = chain_of_statements(v, 2);
  tree copy = body;
  walk_tree(&copy, copy_tree_walk_callback, nullptr, nullptr);
  ASSERT_NE(copy, body);
  ASSERT_NE(copy->chain, nullptr);
  EXPECT_NE(copy->chain, body->chain);
  EXPECT_EQ(copy->chain->chain, nullptr);
  tree assign = tree_operand(copy, 0);
  EXPECT_NE(assign, tree_operand(body, 0));
  EXPECT_EQ(tree_operand(assign, 0), v);
  tree sum = tree_operand(assign, 1);
  EXPECT_NE(sum, tree_operand(tree_operand(body, 0), 1));
  EXPECT_EQ(tree_operand(sum, 1), one_cst);
  EXPECT_EQ(tree_operand(body, 0)->code, MODIFY_EXPR);   // the original is untouched
}

}  // namespace
