// Tree nodes, the code table, the shared nodes and the builders.
#include <gtest/gtest.h>

#include <cstring>

#include "core/toplev.h"
#include "rtl/rtl.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/fold-const.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Other code indexes these tables by the numeric code, so a row added or moved in the middle
// shifts those after it. The samples are spread over the table to catch that.
TEST(TreeCodes, TableRowsAsDumpsPrintThem) {
  struct {
    int code;
    const char *name;
    char cls;
    int length;
  } rows[] = {
      {0, "error_mark", 'x', 0},       {2, "tree_list", 'x', 2},
      {3, "tree_vec", 'x', 2},         {4, "block", 'b', 0},
      {24, "lang_type", 't', 0},       {25, "integer_cst", 'c', 2},
      {29, "string_cst", 'c', 3},      {38, "namespace_decl", 'd', 0},
      {40, "bit_field_ref", 'r', 3},   {50, "target_expr", 'e', 4},
      {54, "method_call_expr", 'e', 4}, {57, "placeholder_expr", 'x', 0},
      {70, "rdiv_expr", '2', 2},       {77, "negate_expr", '1', 1},
      {89, "bit_andtc_expr", '2', 2},  {96, "truth_not_expr", 'e', 1},
      {109, "uneq_expr", '<', 2},      {110, "in_expr", '2', 2},
      {111, "set_le_expr", '<', 2},    {118, "save_expr", 'e', 3},
      {135, "try_finally", 'e', 2},    {141, "loop_expr", 's', 1},
      {144, "expr_with_file_location", 'e', 3}, {146, "exc_ptr_expr", 'e', 0},
  };
  for (auto &r : rows) {
    EXPECT_STREQ(tree_code_name[r.code], r.name);
    EXPECT_EQ(tree_code_class[r.code], r.cls) << r.name;
    EXPECT_EQ(tree_code_length[r.code], r.length) << r.name;
  }
  EXPECT_EQ(int(PLUS_EXPR), 59);
  EXPECT_EQ(int(SWITCH_EXPR), 145);
  EXPECT_EQ(tree_code_name[LAST_AND_UNUSED_TREE_CODE], nullptr);  // room for the front end
  // The identifier nodes have the language's size.
  EXPECT_GE(tree_size(identifier_from_string("x")), sizeof(tree_identifier));
}

TEST(TreeCodes, NonRtlOperandCounts) {
  // The table gives this code four operands, but one of them does not hold a tree, so code that
  // walks the operands as trees must stop after three. COND_EXPR below holds trees in all of its
  // three.
  EXPECT_EQ(non_rtl_operand_count(METHOD_CALL_EXPR), 3);
  EXPECT_EQ(non_rtl_operand_count(WITH_CLEANUP_EXPR), 2);
  EXPECT_EQ(non_rtl_operand_count(SAVE_EXPR), 2);
  EXPECT_EQ(non_rtl_operand_count(RTL_EXPR), 0);
  EXPECT_EQ(non_rtl_operand_count(GOTO_SUBROUTINE), 0);
  EXPECT_EQ(non_rtl_operand_count(COND_EXPR), 3);
}

TEST(TreeNodes, UidsStartAtZeroForDeclarationsAndOneForTypes) {
  // Before any input file: the first declaration of the run.
  EXPECT_EQ(as_decl(first_decl_made)->uid, 0u);
  EXPECT_STREQ(decl_file(first_decl_made), "<built-in>");
  EXPECT_EQ(decl_line(first_decl_made), 0);

  // The counters and the char type are globals that other tests use too; they are saved here and
  // put back at the end.
  uint32_t saved_decls = decl_uid_counter, saved_types = type_uid_counter;
  tree saved_char = std_char_type;
  // Recreates the moment before the first node: declarations count from 0, types from 1, and there
  // is no char type. The first type of the set-up is made in that state, so making a node has to
  // cope with a null char type.
  decl_uid_counter = 0;
  type_uid_counter = 1;
  std_char_type = nullptr;
  tree type = make_node(INTEGER_TYPE);
  tree decl = make_node(VAR_DECL);
  EXPECT_EQ(as_type(type)->uid, 1u);
  EXPECT_EQ(type_align(type), 0u);  // no char type to take it from yet
  EXPECT_EQ(as_decl(decl)->uid, 0u);
  std_char_type = saved_char;
  decl_uid_counter = saved_decls;
  type_uid_counter = saved_types;
}

TEST(TreeNodes, MakeNodeDefaultsByClass) {
  // A statement node is born with the void type and side effects, without help from its builder.
  tree stmt = make_node(GOTO_EXPR);
  EXPECT_EQ(stmt->type, std_void_type);
  EXPECT_TRUE(stmt->side_effects_flag);

  EXPECT_TRUE(make_node(STRING_CST)->constant_flag);
  EXPECT_TRUE(make_node(MODIFY_EXPR)->side_effects_flag);
  EXPECT_TRUE(make_node(POSTINCREMENT_EXPR)->side_effects_flag);
  // Side effects by default belong to codes that store something, not to plain arithmetic.
  EXPECT_FALSE(make_node(PLUS_EXPR)->side_effects_flag);

  tree var = make_node(VAR_DECL);
  EXPECT_EQ(decl_align(var), 1u);
  EXPECT_EQ(as_decl(var)->pointer_alias_set, -1);
  tree fn = make_node(FUNCTION_DECL);
  // A function declaration uses the same word for its function code as a variable does for its
  // alignment. The default alignment of 1 must therefore not be given to it, or it would read as
  // function code 1.
  EXPECT_EQ(decl_function_code(fn), 0u);   // the align word stays 0

  const char *saved_file = current_input_name;
  int saved_line = current_line;
  // New declarations take the current input position, so it is set to known values and restored
  // afterwards.
  current_input_name = "t.c";
  current_line = 42;
  tree at = make_node(PARM_DECL);
  EXPECT_STREQ(decl_file(at), "t.c");
  EXPECT_EQ(decl_line(at), 42);
  current_input_name = saved_file;
  current_line = saved_line;

  tree type = make_node(RECORD_TYPE);
  // A new type is its own main variant, so code that follows the link needs no check for null.
  EXPECT_EQ(type_main_variant(type), type);
  EXPECT_EQ(type_align(type), 8u);   // char's alignment
  EXPECT_EQ(as_type(type)->alias_set, -1);
}

TEST(TreeNodes, CopiesTakeNewUidsAndNoChain) {
  tree a = make_node(VAR_DECL), b = make_node(VAR_DECL);
  a->chain = b;
  // Set so that the copy has something to drop: a copy is a new declaration that has not been
  // written out yet.
  a->asm_written_flag = 1;
  tree c = copy_tree_node(a);
  EXPECT_NE(as_decl(c)->uid, as_decl(a)->uid);
  EXPECT_EQ(c->chain, nullptr);
  EXPECT_FALSE(c->asm_written_flag);

  tree t = make_node(ARRAY_TYPE);
  // A symbol table address belongs to the one type it was made for, so the copy must start without
  // it.
  as_type(t)->symtab.address = 7;
  tree u = copy_tree_node(t);
  EXPECT_NE(as_type(u)->uid, as_type(t)->uid);
  EXPECT_FALSE(type_symtab_set_p(u));

  // The chain from a has two nodes, and both are copied: neither the head nor its successor is an
  // original. Copying single nodes above drops the link instead.
  tree chain = copy_node_chain(a);
  ASSERT_EQ(chain_length(chain), 2);
  EXPECT_NE(chain, a);
  EXPECT_NE(chain->chain, b);
  EXPECT_EQ(copy_node_chain(nullptr), nullptr);

  tree v = make_tree_vec(3);
  EXPECT_EQ(vec_length(v), 3);
  EXPECT_EQ(vec_elt(v, 2), nullptr);
  EXPECT_EQ(vec_length(copy_tree_node(v)), 3);
}

TEST(TreeBuilders, FlagsDerivedFromOperands) {
  tree c1 = int_of(std_int_type, 1), c2 = int_of(std_int_type, 2);
  // An expression is constant only if its operands are; the variable in the next sum is enough to
  // make it not so.
  EXPECT_TRUE(build(PLUS_EXPR, std_int_type, c1, c2)->constant_flag);

  tree v = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
  v->volatile_flag = 1;
  EXPECT_FALSE(build(PLUS_EXPR, std_int_type, c1, v)->constant_flag);

  tree call = build(CALL_EXPR, std_int_type, v, nullptr);
  // The flag is set by hand, and the sum built on the call has to inherit it.
  call->side_effects_flag = 1;
  tree sum = build(PLUS_EXPR, std_int_type, call, c1);
  EXPECT_TRUE(sum->side_effects_flag);
  EXPECT_FALSE(sum->constant_flag);

  tree r1 = build_decl_node(VAR_DECL, nullptr, std_int_type);
  tree r2 = build_decl_node(VAR_DECL, nullptr, std_int_type);
  tree m = build(MODIFY_EXPR, std_int_type, r1, r2);
  EXPECT_TRUE(m->side_effects_flag);
  EXPECT_FALSE(m->readonly_flag);
  // The assignment is readonly when both of its operands are. These flags stay set for the
  // increment further down.
  r1->readonly_flag = r2->readonly_flag = 1;
  EXPECT_TRUE(build(MODIFY_EXPR, std_int_type, r1, r2)->readonly_flag);

  // Three operands: side effects and constancy, readonly untouched.
  tree cond = build(COND_EXPR, std_int_type, c1, c2, call);
  EXPECT_TRUE(cond->side_effects_flag);
  EXPECT_FALSE(cond->constant_flag);

  EXPECT_TRUE(build_unary_expr(NEGATE_EXPR, std_int_type, c1)->constant_flag);
  tree p = build_decl_node(VAR_DECL, nullptr, std_void_ptr_type);
  p->readonly_flag = 1;
  // A readonly pointer says nothing about the object it points to, so the flag must not pass to
  // the indirection.
  EXPECT_FALSE(build_unary_expr(INDIRECT_REF, std_int_type, p)->readonly_flag);
  tree inc = build_unary_expr(PREINCREMENT_EXPR, std_int_type, r1);
  EXPECT_TRUE(inc->side_effects_flag);
  // The variable is readonly since the assignment above, yet the increment does not take the flag
  // from it.
  EXPECT_FALSE(inc->readonly_flag);

  // A statement takes its one operand as it is.
  tree ret = build(RETURN_EXPR, std_void_type, call);
  EXPECT_EQ(tree_operand(ret, 0), call);
  EXPECT_TRUE(ret->side_effects_flag);
}

TEST(TreeBuilders, ChainsAndLists) {
  // Both elements have the value one, but only b has a purpose, which is what tells them apart in
  // the searches below.
  tree a = make_tree_list(nullptr, one_cst), b = tree_list_cons(zero_cst, one_cst, nullptr);
  EXPECT_EQ(chain_append(nullptr, b), b);
  EXPECT_EQ(chain_reverse(nullptr), nullptr);
  EXPECT_EQ(chain_length(nullptr), 0);
  EXPECT_EQ(chain_last(nullptr), nullptr);
  EXPECT_EQ(chain_append(a, b), a);
  EXPECT_EQ(chain_last(a), b);
  EXPECT_TRUE(chain_contains_p(b, a));
  EXPECT_EQ(list_find_purpose(zero_cst, a), b);
  // Both elements match, and the first in the chain is returned.
  EXPECT_EQ(list_find_value(one_cst, a), a);
  // Zero occurs as a purpose only, and a search by value must not find it there.
  EXPECT_EQ(list_find_value(zero_cst, a), nullptr);
  // The reversal relinks the nodes in place: b becomes the head, and a, once the head, is now the
  // end.
  EXPECT_EQ(chain_reverse(a), b);
  EXPECT_EQ(b->chain, a);
  EXPECT_EQ(a->chain, nullptr);
}

TEST(TreeBuilders, ConstantsAndWrappers) {
  tree s = make_string_cst(3, "abc");
  EXPECT_EQ(string_length(s), 3);
  // The length is exactly three, with no terminating null counted, so the bytes are compared by
  // length.
  EXPECT_EQ(std::memcmp(string_pointer(s), "abc", 3), 0);
  EXPECT_EQ(s->type, nullptr);

  tree r = int_of(std_int_type, 1), i = int_of(std_int_type, 2);
  // Set on the imaginary part only; the complex constant has to pick the flag up from either part
  // it is built on.
  i->public_flag = 1;
  tree c1 = make_complex_cst(nullptr, r, i);
  tree c2 = make_complex_cst(nullptr, i, r);
  EXPECT_EQ(c1->type, c2->type);   // the shared complex type of int
  EXPECT_EQ(c1->type->type, std_int_type);
  EXPECT_TRUE(c1->public_flag);

  tree w = build_location_wrapper(nullptr, "f.c", 5, 0x1003);
  EXPECT_EQ(w->type, nullptr);
  // Line and column share one word, with the column in the low 12 bits. The column 0x1003 is too
  // large and is cut to 3, so that it cannot spill into the line: (5 << 12) | 3 is 20483.
  EXPECT_EQ(exp_extra(w), (5u << 12) | 3u);
  EXPECT_EQ(tree_operand(w, 1), identifier_from_string("f.c"));
  // The wrapper takes its type from the wrapped node, and a null file name leaves the file operand
  // null.
  tree w2 = build_location_wrapper(r, nullptr, 1, 1);
  EXPECT_EQ(w2->type, std_int_type);
  EXPECT_EQ(tree_operand(w2, 1), nullptr);
}

TEST(SharedNodes, IntegerTypesAndSizeTypes) {
  // In the order of the integer types' enumeration. The loop runs to IT_MAX, so a type added there
  // needs its entry here.
  const unsigned precisions[] = {8, 8, 8, 16, 16, 32, 32, 32, 32, 64, 64};
  for (int i = 0; i < IT_MAX; ++i) EXPECT_EQ(type_precision(integer_types[i]), precisions[i]) << i;
  EXPECT_NE(std_char_type, std_signed_char_type);
  EXPECT_FALSE(std_char_type->unsigned_flag);
  EXPECT_TRUE(std_unsigned_type->unsigned_flag);
  EXPECT_EQ(type_mode(std_int_type), SI);
  EXPECT_EQ(type_mode(std_short_type), HI);
  EXPECT_EQ(type_mode(std_long_long_type), DI);
  EXPECT_EQ(type_align(std_long_long_type), 64u);

  // The bounds of a signed 32-bit type, and the 64-bit bounds of TI.
  EXPECT_EQ(int_cst_low(type_min_value(std_int_type)), 0x80000000u);
  EXPECT_EQ(int_cst_high(type_min_value(std_int_type)), -1);
  // Constants hold 64 bits, so the bounds of a 128-bit type are those of 64 bits. The unsigned
  // maximum has all bits set and reads back as -1.
  EXPECT_EQ(value_of(type_min_value(std_signed_ti_type)), INT64_MIN);
  EXPECT_EQ(value_of(type_max_value(std_signed_ti_type)), INT64_MAX);
  EXPECT_EQ(value_of(type_max_value(std_unsigned_ti_type)), -1);
  EXPECT_EQ(type_precision(std_signed_ti_type), 128u);

  // Sizes in bits need more room than sizes in bytes: a 32-bit byte count times 8 takes up to 35
  // bits, which 36 can hold.
  EXPECT_EQ(type_precision(bitsize_type), 36u);
  EXPECT_STREQ(identifier_text(type_name(bitsize_type)), "bit_size_type");
  EXPECT_EQ(usize_type, size_type);
  EXPECT_FALSE(ssize_type->unsigned_flag);
  EXPECT_EQ(type_values(size_type), std_unsigned_type);
  for (tree t : size_types) {
    EXPECT_TRUE(type_is_size_type(t));
    EXPECT_EQ(type_main_variant(t), t);
  }
  // Types laid out before set_sizetype were retyped to the final ones.
  EXPECT_EQ(type_size(std_int_type)->type, bitsize_type);
  EXPECT_EQ(type_size_unit(std_int_type)->type, size_type);
  // The list of types waiting to be retyped must be empty once that is done.
  EXPECT_EQ(early_types, nullptr);
}

TEST(SharedNodes, CommonTypesAndConstants) {
  // The error node is its own type, so code that asks for the type of an erroneous node gets the
  // error node again and not null.
  EXPECT_EQ(error_mark_tree->type, error_mark_tree);
  EXPECT_EQ(global_trees[GT_UNUSED_33], nullptr);
  EXPECT_EQ(global_trees[GT_UNUSED_39], nullptr);
  EXPECT_EQ(zero_cst->type, std_int_type);
  EXPECT_EQ(value_of(minus_one_cst), -1);
  EXPECT_EQ(null_pointer_cst->type, std_void_ptr_type);
  EXPECT_EQ(value_of(bitsize_unit_cst), 8);
  EXPECT_EQ(bitsize_unit_cst->type, bitsize_type);
  EXPECT_EQ(size_one_cst->type, size_type);
  EXPECT_EQ(type_align(std_void_type), 8u);
  EXPECT_TRUE(std_const_void_ptr_type->type->readonly_flag);
  EXPECT_EQ(type_main_variant(std_const_void_ptr_type->type), std_void_type);

  EXPECT_EQ(type_mode(std_float_type), SF);
  EXPECT_EQ(type_mode(std_double_type), DF);
  EXPECT_EQ(type_mode(std_long_double_type), XF);
  EXPECT_EQ(type_align(std_long_double_type), 32u);
  EXPECT_EQ(type_mode(std_complex_double_type), DC);
  EXPECT_EQ(type_mode(std_complex_int_type), CSI);

  // va_list is a pointer to char of its own.
  EXPECT_EQ(std_va_list_type->code, POINTER_TYPE);
  EXPECT_EQ(std_va_list_type->type, std_char_type);
  EXPECT_NE(std_va_list_type, pointer_type_to(std_char_type));

  EXPECT_EQ(type_mode(std_v4sf_type), V4SF);
  EXPECT_EQ(std_v4sf_type->type, std_float_type);
  EXPECT_TRUE(std_unsigned_v8qi_type->unsigned_flag);
  EXPECT_FALSE(std_v8qi_type->unsigned_flag);
  // A vector type carries a record as its view in debug terms: one field "f" over the same 16
  // bytes, four elements of 4 bytes. It has the vector's uid, not one of its own.
  tree record = type_values(std_v4si_type);
  ASSERT_EQ(record->code, RECORD_TYPE);
  EXPECT_EQ(as_type(record)->uid, as_type(std_v4si_type)->uid);
  EXPECT_EQ(size_in_bytes(record), 16);
  EXPECT_STREQ(identifier_text(decl_name(type_fields(record))), "f");
}

TEST(SharedNodes, SetSizetypeTwiceIsAnInternalError) {
  // The set-up has already made this call once. The statement runs in a child process, so the
  // abort does not end the test program.
  EXPECT_DEATH(set_sizetype(std_unsigned_type), "Internal compiler error in set_sizetype");
}

}  // namespace
