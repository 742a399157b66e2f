// Statement services that the grammar alone does not show: string
// concatenation by bytes, the function-name variables around nested
// functions, and the statement walker.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "c-family/c-common.h"
#include "c-family/c-semantics.h"
#include "core/toplev.h"
#include "front_end.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

tree lexed_string(const std::string &bytes, bool wide) {
  tree s = make_string_cst(int(bytes.size()), bytes.data());
  s->type = wide ? c_wchar_array_type : c_char_array_type;
  return s;
}

TEST(Statements, ConcatenatedStrings) {
  in_front_end({"-Wwrite-strings"}, [] {
    tree a = lexed_string(std::string("ab\0", 3), false);
    tree b = lexed_string(std::string("c\0\0\0", 4), true);
    a->chain = b;
    tree s = concatenate_strings(a);
    // Narrow characters widened, little-endian, one wide terminator.
    EXPECT_EQ(std::string(string_pointer(s), size_t(string_length(s))),
              std::string("a\0b\0c\0\0\0", 8));
    EXPECT_EQ(type_main_variant(s->type->type), c_wchar_type);
    EXPECT_TRUE(s->type->type->readonly_flag);
    EXPECT_EQ(value_of(type_max_value(type_domain(s->type))), 3);
    EXPECT_TRUE(s->constant_flag && s->static_flag && s->readonly_flag);

    tree one = concatenate_strings(lexed_string(std::string("xyz\0", 4), false));
    EXPECT_EQ(value_of(type_max_value(type_domain(one->type))), 3);
    EXPECT_EQ(type_main_variant(one->type->type), std_char_type);
  });
}

// A maker of function-name variables that, like the declarations code,
// adds a declaration statement for the variable.
tree make_name_variable(tree identifier, int pretty) {
  const char *text = function_name_text(pretty);
  tree decl = build_decl_node(VAR_DECL, identifier, c_char_array_type);
  decl_initial(decl) = make_string_cst(int(std::strlen(text)) + 1, text);
  if (current_function_tree) add_decl_statement(decl);
  return decl;
}

tree function_named(const char *name) {
  tree fn = build_decl_node(FUNCTION_DECL, identifier_from_string(name), c_default_function_type);
  begin_statement_tree(&as_decl(fn)->saved_tree);
  return fn;
}

// The declarations at the start of a function's saved tree.
std::vector<tree> leading_declarations(tree fn) {
  std::vector<tree> decls;
  tree first = as_decl(fn)->saved_tree->chain;
  if (first && first->code == COMPOUND_STMT && first->lang_flag_0)
    for (tree s = tree_operand(first, 0); s && s->code == DECL_STMT; s = s->chain)
      decls.push_back(tree_operand(s, 0));
  return decls;
}

TEST(Statements, FunctionNameVariables) {
  in_front_end({}, [] {
    make_function_name_decl_hook = make_name_variable;
    tree func = reserved_word_identifiers[RID_C99_FUNCTION_NAME];
    tree pretty = reserved_word_identifiers[RID_PRETTY_FUNCTION_NAME];

    tree outer = function_named("outer");
    current_function_tree = outer;
    function_names_begin();
    add_statement(build_stmt_node(EXPR_STMT, zero_cst));
    tree outer_func = function_name_decl(RID_C99_FUNCTION_NAME, func);
    EXPECT_EQ(function_name_decl(RID_C99_FUNCTION_NAME, func), outer_func);
    EXPECT_STREQ(string_pointer(decl_initial(outer_func)), "outer");

    // A nested function has variables of its own; the outer ones come
    // back when it ends.
    tree inner = function_named("inner");
    current_function_tree = inner;
    function_names_begin();
    tree inner_func = function_name_decl(RID_C99_FUNCTION_NAME, func);
    EXPECT_NE(inner_func, outer_func);
    EXPECT_STREQ(string_pointer(decl_initial(inner_func)), "inner");
    tree inner_pretty = function_name_decl(RID_PRETTY_FUNCTION_NAME, pretty);
    function_names_end();
    EXPECT_EQ(leading_declarations(inner), (std::vector<tree>{inner_func, inner_pretty}));

    current_function_tree = outer;
    EXPECT_EQ(function_name_decl(RID_C99_FUNCTION_NAME, func), outer_func);
    function_names_end();
    EXPECT_EQ(leading_declarations(outer), std::vector<tree>{outer_func});
    // The statements of the body follow the declarations.
    tree body = tree_operand(as_decl(outer)->saved_tree->chain, 0);
    ASSERT_TRUE(body->chain);
    EXPECT_EQ(body->chain->code, EXPR_STMT);

    current_function_tree = nullptr;
    EXPECT_STREQ(function_name_text(1), "top level");
    EXPECT_STREQ(function_name_text(0), "");
  });
}

tree count_statements(tree *stmt, int *walk_subtrees, void *data) {
  auto *seen = static_cast<std::vector<int> *>(data);
  seen->push_back((*stmt)->code);
  if ((*stmt)->code == WHILE_STMT) *walk_subtrees = 0;
  return (*stmt)->code == RETURN_STMT ? *stmt : nullptr;
}

TEST(Statements, Walker) {
  in_front_end({}, [] {
    tree then_body = build_stmt_node(EXPR_STMT, zero_cst);
    tree loop_body = build_stmt_node(BREAK_STMT);
    tree chain = build_stmt_node(IF_STMT, zero_cst, then_body, nullptr);
    tree loop = build_stmt_node(WHILE_STMT, zero_cst, loop_body);
    tree ret = build_stmt_node(RETURN_STMT, nullptr);
    chain->chain = loop;
    loop->chain = ret;
    ret->chain = build_stmt_node(CONTINUE_STMT);
    std::vector<int> seen;
    EXPECT_EQ(walk_statement_tree(&chain, count_statements, &seen), ret);
    // Operands that are not statements are not visited, nor what a
    // callback asks to skip, nor what follows a result.
    EXPECT_EQ(seen, (std::vector<int>{IF_STMT, EXPR_STMT, WHILE_STMT, RETURN_STMT}));
  });
}

}  // namespace
