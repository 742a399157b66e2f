// The statement expanders' nesting records and the unused-value test.
#include "expand/stmt.h"

#include "core/flags.h"
#include "expand/function.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

class Constructs : public ExpandTest {
 protected:
  void SetUp() override {
    ExpandTest::SetUp();
    // The records live on the statement obstack, set up once per run.
    static bool initialised = (init_stmt_obstack(), true);
    (void)initialised;
  }
};
using UnusedValue = ExpandTest;

TEST_F(Constructs, EndingALoopPopsTheConstructsOpenInsideIt) {
  begin_loop(1);
  begin_conditional(make_int_cst(0, 0), 1);
  begin_loop(0);
  EXPECT_TRUE(in_control_construct_p());
  expand_end_loop();  // the inner loop
  EXPECT_FALSE(no_loop_open_p());
  expand_end_loop();  // the outer one, with the conditional still open
  EXPECT_TRUE(no_loop_open_p());
  EXPECT_FALSE(in_control_construct_p());
  EXPECT_EQ(exit_innermost_construct(), 0);
}

// A save_expr is judged by the expression it saves; its operand 1 (the
// function it belongs to) is never looked at, and a null operand ends the
// walk.
TEST_F(UnusedValue, SaveExprIsJudgedByTheSavedExpression) {
  warn_unused_value_flag = 1;
  record_stmt_file_and_line("t.c", 7);
  tree fn = build_decl_node(FUNCTION_DECL, identifier_from_string("f"), function_type_returning(std_int_type, nullptr));
  tree var = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
  tree sum = build(PLUS_EXPR, std_int_type, var, make_int_cst(1, 0));
  tree store = build(MODIFY_EXPR, std_int_type, var, make_int_cst(1, 0));
  store->side_effects_flag = 1;
  struct {
    tree saved;
    int warns;
  } cases[] = {{sum, 1}, {store, 0}, {nullptr, 0}};
  for (auto c : cases) {
    tree node = build(SAVE_EXPR, std_int_type, c.saved, fn, nullptr);
    node->side_effects_flag = 1;
    EXPECT_EQ(warn_unused_value(node), c.warns) << (c.saved ? int(c.saved->code) : -1);
  }
  EXPECT_EQ(messages(), "t.c:7: warning: value computed is not used\n");
}

}  // namespace
