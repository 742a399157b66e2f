// Defaults of the language hook record.
#include <gtest/gtest.h>

#include "core/flags.h"
#include "c-family/c-common.h"
#include "core/langhooks.h"
#include "decl_fixture.h"

namespace {

// The tests call the default hooks directly on hand-made tree nodes and compare the results, then
// check that the hook records are filled in as expected. Only the fields that a hook reads are
// set; the rest stay zero.
TEST(LanguageHookDefaults, InliningRefusedWhenReallyOff) {
  test_decl f("f");
  tree fn = f.node();
  inline_really_off = 1;
  EXPECT_EQ(default_cannot_inline_p(&fn), 1);
  inline_really_off = 0;
  EXPECT_EQ(default_cannot_inline_p(&fn), 0);
  // No fixture resets the globals here, so the test must not leave its own 0 behind.
  inline_really_off = 2;
}

TEST(LanguageHookDefaults, QualifierBits) {
  tree_type type{};
  type.common.code = INTEGER_TYPE;
  type.common.readonly_flag = 1;
  type.common.volatile_flag = 1;
  // Const is 1 and volatile 2, together 3; restrict adds 4 to make 7.
  EXPECT_EQ(default_type_qualifier_bits(reinterpret_cast<tree>(&type)), 3);
  type.restrict_flag = 1;
  EXPECT_EQ(default_type_qualifier_bits(reinterpret_cast<tree>(&type)), 7);

  tree_type bounded{};
  bounded.common.code = RECORD_TYPE;
  bounded.common.type = reinterpret_cast<tree>(&type);
  // The result is 8 alone: the 7 of the type it refers to is not mixed in.
  EXPECT_EQ(default_type_qualifier_bits(reinterpret_cast<tree>(&bounded)), 8);
}

TEST(LanguageHookDefaults, AutomaticEntitiesOfAFunction) {
  test_decl fn("fn"), other("other");
  struct {
    tree_code code;
    bool is_static;
    bool in_fn;
    int expected;
  } cases[] = {
      {VAR_DECL, false, true, 1},   {VAR_DECL, true, true, 0},   {PARM_DECL, false, true, 1},
      {LABEL_DECL, true, true, 1},  {RESULT_DECL, false, true, 1}, {VAR_DECL, false, false, 0},
      {FUNCTION_DECL, false, true, 0}, {TYPE_DECL, false, true, 0},
  };
  for (auto &c : cases) {
    test_decl d("d", c.code);
    d.decl.common.static_flag = c.is_static;
    d.decl.context = c.in_fn ? fn.node() : other.node();
    EXPECT_EQ(default_auto_var_in_function_p(d.node(), fn.node()), c.expected) << int(c.code);
  }
}

TEST(LanguageHookDefaults, RecordOfDefaults) {
  EXPECT_EQ(default_language_hooks.init, nullptr);
  EXPECT_EQ(default_language_hooks.clear_scope_stack, default_clear_scope_stack);
  // These defaults give fixed answers and take a null tree.
  EXPECT_EQ(default_language_hooks.type_alias_set(nullptr), -1);
  EXPECT_EQ(default_language_hooks.begin_inlining(nullptr), 1);
  EXPECT_EQ(default_language_hooks.readonly_mem_flag, 0);
  EXPECT_STREQ(language_hooks.name, "ZEB C");
  EXPECT_EQ(language_hooks.identifier_size, int(sizeof(c_identifier)));
}

}  // namespace
