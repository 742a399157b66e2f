// Alias sets of types and references, memory attributes taken from trees,
// memory expressions in dumps and the unsharing of declarations' RTL.
#include "core/flags.h"
#include "core/langhooks.h"
#include "tests/unit/rtl/rtl_test.h"
#include "tests/unit/tree/builders.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

class RtlTrees : public RtlTest {
 protected:
  void TearDown() override {
    language_hooks.type_alias_set = default_type_alias_set;
    RtlTest::TearDown();
  }
};

tree field(const char *name, tree type) {
  return build_decl_node(FIELD_DECL, identifier_from_string(name), type);
}

tree record(std::initializer_list<tree> fields) { return laid_out_record(fields); }

// A fresh integer type, so that its alias set is computed in this test.
tree fresh_int() { return make_signed_int_type(32); }

}  // namespace

TEST_F(RtlTrees, RecordSetsHoldTheirFields) {
  flag_strict_aliasing = 1;
  tree i = fresh_int(), d = make_node(REAL_TYPE);
  tree r = record({field("a", i), field("b", d)});
  int32_t rs = get_alias_set(r), is = get_alias_set(i), ds = get_alias_set(d);
  EXPECT_GT(rs, 0);
  EXPECT_NE(is, ds);
  EXPECT_TRUE(alias_sets_conflict_p(rs, is));
  EXPECT_TRUE(alias_sets_conflict_p(ds, rs));
  EXPECT_FALSE(alias_sets_conflict_p(is, ds));
  EXPECT_EQ(get_alias_set(r), rs) << "a type keeps its set";
  EXPECT_EQ(get_alias_set(make_node(FUNCTION_TYPE)), 0);

  // A language that puts char in set 0 makes every record holding one
  // conflict with everything.
  static tree char_type;
  char_type = make_signed_int_type(8);
  language_hooks.type_alias_set = [](tree t) { return t == char_type ? 0 : -1; };
  tree with_char = record({field("c", char_type), field("n", fresh_int())});
  EXPECT_TRUE(alias_sets_conflict_p(get_alias_set(with_char), get_alias_set(make_node(REAL_TYPE))));
}

TEST_F(RtlTrees, RestrictPointersGetSetsOfTheirOwn) {
  flag_strict_aliasing = 1;
  tree i = fresh_int();
  tree p = build_decl_node(PARM_DECL, identifier_from_string("p"), pointer_type_to(i));
  tree q = build_decl_node(PARM_DECL, identifier_from_string("q"), pointer_type_to(i));
  as_decl(p)->pointer_alias_set = -2;
  as_decl(q)->pointer_alias_set = -2;
  int32_t ps = get_alias_set(build_unary_expr(INDIRECT_REF, i, p));
  int32_t qs = get_alias_set(build_unary_expr(INDIRECT_REF, i, q));
  EXPECT_NE(ps, qs);
  EXPECT_TRUE(alias_sets_conflict_p(get_alias_set(i), ps)) << "a subset of the int set";
  EXPECT_FALSE(alias_sets_conflict_p(ps, qs));
  EXPECT_EQ(get_alias_set(build_unary_expr(INDIRECT_REF, i, p)), ps);
  flag_strict_aliasing = 0;
  EXPECT_EQ(get_alias_set(build_unary_expr(INDIRECT_REF, i, p)), 0);
}

TEST_F(RtlTrees, ASavedPointerIsBasedOnItsExpressionNotItsValue) {
  // Once expanded, a saved expression holds its value's RTL as its last
  // operand: no tree, so the search for a base must not read it as one
  // (a register's number would be taken for a type).
  flag_strict_aliasing = 1;
  tree i = fresh_int();
  tree p = build_decl_node(PARM_DECL, identifier_from_string("p"), pointer_type_to(i));
  as_decl(p)->pointer_alias_set = -2;
  tree saved = build(SAVE_EXPR, p->type, p, nullptr, nullptr);
  set_save_expr_rtl(saved, reg(SI, 0x75));
  EXPECT_EQ(base_decl_of_pointer(saved), p);
  EXPECT_EQ(get_alias_set(build_unary_expr(INDIRECT_REF, i, saved)),
            get_alias_set(build_unary_expr(INDIRECT_REF, i, p)));
  flag_strict_aliasing = 0;
}

TEST_F(RtlTrees, AttributesFromDeclarations) {
  tree x = build_decl_node(VAR_DECL, identifier_from_string("x"), std_int_type);
  layout_decl(x, 0);
  rtx m = mem(SI, reg(SI, 60));
  set_mem_attributes(m, x, true);
  EXPECT_EQ(mem_expr(m), x);
  EXPECT_EQ(mem_offset(m), const_int_0);
  EXPECT_EQ(rtl_text(m), "(mem/f:SI (reg:SI 60) [0 x+0 S4 A32])");
  tree s = build_decl_node(VAR_DECL, identifier_from_string("s"), record({field("f", std_int_type)}));
  layout_decl(s, 0);
  tree ref = build(COMPONENT_REF, std_int_type, s, type_fields(s->type));
  rtx fm = mem(SI, reg(SI, 61));
  set_mem_attributes(fm, ref, false);
  EXPECT_EQ(mem_expr(fm), ref);
  // Without strict aliasing the record has alias set 0, so the field
  // cannot be addressed on its own and keeps its alias set.
  EXPECT_EQ(rtl_text(fm), "(mem/s/j:SI (reg:SI 61) [0 s.f+0 S4 A8])");
  rtx t = mem(SI, reg(SI, 62));
  set_mem_attributes(t, std_int_type, false);
  EXPECT_EQ(mem_expr(t), nullptr);
  EXPECT_DEATH(set_mem_attributes(decl_rtl(x) = m, x, true), "in set_mem_attributes, at emit-rtl.c:");
}

TEST_F(RtlTrees, UnsharingReachesParametersAndBlocks) {
  tree fn = build_decl_node(FUNCTION_DECL, identifier_from_string("f"), make_node(FUNCTION_TYPE));
  tree parm = build_decl_node(PARM_DECL, identifier_from_string("a"), std_int_type);
  decl_arguments(fn) = parm;
  tree var = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
  decl_initial(fn) = make_block(var, nullptr, nullptr, fn, nullptr);
  rtx slot = mem(SI, plus(SI, virtual_stack_vars_reg, cint(-4)));
  decl_rtl(parm) = slot;
  decl_rtl(var) = slot;
  rtx insn = emit_insn(set(slot, cint(1)));
  unshare_all_rtl(fn, insn);
  EXPECT_EQ(decl_rtl(parm), slot);
  EXPECT_NE(decl_rtl(var), slot);
  EXPECT_NE(set_dest(insn_pattern(insn)), slot);
  EXPECT_TRUE(rtx_equal_p(set_dest(insn_pattern(insn)), slot));
}
