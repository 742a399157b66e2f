// Helpers of the folding tests: variables, builders that fold, and a
// compact text of a tree to compare results with.
#ifndef QUELM_TESTS_UNIT_TREE_FOLD_FIXTURE_H
#define QUELM_TESTS_UNIT_TREE_FOLD_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "c-family/c-convert.h"
#include "c-family/c-decl.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "target-i386/i386.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/fold-const.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

// Builds declarations, constants and calls by hand, folds expressions made from them, and turns
// the result into text that a test can compare with a string. The fold helpers build a node and
// fold it in one step; show then walks the result recursively and asks type_text for type names.
// FoldTest puts the options into a known state before each test and restores them afterwards.
// Declarations are new nodes on each call, so two variables of the same name are still different
// operands.
inline tree variable(const char *name, tree type = std_int_type) {
  return build_decl_node(VAR_DECL, identifier_from_string(name), type);
}

// code (a, b) and code (a) of type, folded.
inline tree fold2(tree_code code, tree type, tree a, tree b) { return fold(build(code, type, a, b)); }
inline tree fold1(tree_code code, tree type, tree a) {
  return fold(build_unary_expr(code, type, a));
}
// The result is folded, so the conversion node may be gone; use build_unary_expr directly where it
// has to remain.
inline tree cast(tree type, tree a) { return fold1(NOP_EXPR, type, a); }

// The text is read in the mode of type, so that value and type agree.
inline tree real_of(tree type, const char *text) {
  return make_real_cst(type, real_from_string(text, type_mode(type)));
}

// A function call with side effects, of type.
inline tree call_of(const char *name, tree type = std_int_type) {
  tree fn = build_decl_node(FUNCTION_DECL, identifier_from_string(name),
                            function_type_returning(type, nullptr));
  // The callee is the address of the declaration and the argument list is null, which is why calls
  // print as (call_expr (addr_expr f) null).
  tree call = build(CALL_EXPR, type, build_unary_expr(ADDR_EXPR, pointer_type_to(fn->type), fn),
                    nullptr);
  // This flag is what obliges a fold to keep the call when its value is not needed.
  call->side_effects_flag = 1;
  return call;
}

inline const char *type_text(tree type) {
  // Filled on each call, so the type variables are read after they have been set up. Types match
  // by node, and the first match wins.
  struct {
    tree type;
    const char *name;
  } names[] = {
      {std_int_type, "int"},          {std_unsigned_type, "unsigned"},
      {std_char_type, "char"},        {std_signed_char_type, "schar"},
      {std_unsigned_char_type, "uchar"}, {std_short_type, "short"},
      {std_unsigned_short_type, "ushort"}, {std_long_type, "long"},
      {std_unsigned_long_type, "ulong"}, {std_long_long_type, "llong"},
      {std_unsigned_long_long_type, "ullong"}, {std_float_type, "float"},
      {std_double_type, "double"},    {std_void_type, "void"},
      {size_type, "size"},            {bitsize_type, "bits"},
  };
  for (auto &n : names)
    if (n.type == type) return n.name;
  return "?";
}

// (code operands...) with the type after a colon on constants and
// conversions of a type other than int; declarations by name.
inline std::string show(tree t) {
  if (!t) return "null";
  switch (t->code) {
    case INTEGER_CST: {
      std::string s = std::to_string(value_of(t));
      // Only int goes without a suffix: 5 is an int, 5:unsigned is not.
      if (t->type != std_int_type) s += std::string(":") + type_text(t->type);
      return s;
    }
    case REAL_CST: {
      char text[real_text_size + 8];
      real_to_decimal_string(real_cst_value(t), text);
      // 2.50000000000000000000e0 -> 2.5e0
      std::string s = text;
      size_t e = s.find('e');
      // Searches back from the digit before the e. For 2.000e0 it stops at the point, which is
      // then dropped too, giving 2e0. The text must contain an e.
      size_t end = s.find_last_not_of('0', e - 1);
      if (s[end] == '.') --end;
      return s.substr(0, end + 1) + s.substr(e);
    }
    case VAR_DECL: case PARM_DECL: case FUNCTION_DECL: case FIELD_DECL:
      return decl_name(t) ? identifier_text(decl_name(t)) : "?";
    case TREE_LIST: {
      std::string s = "[";
      for (tree l = t; l; l = l->chain) s += (l == t ? "" : " ") + show(list_value(l));
      return s + "]";
    }
    default:
      break;
  }
  if (!tree_is_expression(t)) return tree_code_name[t->code];
  std::string s = std::string("(") + tree_code_name[t->code];
  bool conversion = t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == FLOAT_EXPR ||
                    t->code == FIX_TRUNC_EXPR;
  // Conversions show their target even when it is int, as in (nop_expr:int u).
  if (conversion) s += std::string(":") + type_text(t->type);
  // Only the first operand of a save_expr, the saved expression, is printed.
  int n = t->code == SAVE_EXPR ? 1 : non_rtl_operand_count(t->code);
  for (int i = 0; i < n; i++) s += " " + show(tree_operand(t, i));
  return s + ")";
}

// Option settings of one test, put back afterwards.
class FoldTest : public testing::Test {
 protected:
  void SetUp() override {
    // Saving has to come before the assignments below, or TearDown would put back the test values.
    for (setting &k : settings) k.saved = *k.variable;
    saved_function = current_function_tree;
    opt_level = 1;
    unsafe_math_flag = pedantic_mode = pedantic_lvalues = 0;
    branch_cost = 1;
    current_function_tree = nullptr;
  }
  void TearDown() override {
    // Runs after a failed assertion too, so a test that stops early does not pass its options on
    // to the next.
    for (setting &k : settings) *k.variable = k.saved;
    current_function_tree = saved_function;
  }
  // Inside a function, where save_exprs may be made.
  void enter_function() {
    // Needs no undoing in the test, since TearDown restores current_function_tree.
    current_function_tree = build_decl_node(FUNCTION_DECL, identifier_from_string("f"),
                                            function_type_returning(std_int_type, nullptr));
  }

 private:
  struct setting {
    int *variable;
    int saved;
  };
  // An int option that a test changes must be listed here, or its new value outlives the test.
  setting settings[5] = {{&opt_level, 0}, {&unsafe_math_flag, 0}, {&pedantic_mode, 0},
                         {&pedantic_lvalues, 0}, {&branch_cost, 0}};
  tree saved_function = nullptr;
};

#endif
