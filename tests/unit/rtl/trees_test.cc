// Alias sets of types and references, memory attributes taken from trees,
// memory expressions in dumps and the unsharing of a function's RTL.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/flags.h"
#include "core/langhooks.h"
#include "core/toplev.h"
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

namespace {

// A function whose RTL has every kind of sharing the unsharing treats its
// own way: a node shared between insns and within one, a shared vector,
// declarations sharing a slot, label references and scratches whose used
// flag is already set, and sums of a symbol and a constant reached both
// directly and from inside constants returned whole, before and after.
struct shared_function {
  tree fn;
  rtx first;
};

shared_function build_shared_function() {
  tree fn = build_decl_node(FUNCTION_DECL, identifier_from_string("f"), make_node(FUNCTION_TYPE));
  tree parm = build_decl_node(PARM_DECL, identifier_from_string("a"), std_int_type);
  decl_arguments(fn) = parm;
  tree var = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
  decl_initial(fn) = make_block(var, nullptr, nullptr, fn, nullptr);
  rtx slot = mem(SI, plus(SI, virtual_stack_vars_reg, cint(-4)));
  decl_rtl(parm) = slot;
  decl_rtl(var) = slot;
  set_used_flag(rtx_op(slot, 0));

  push_insn_sequence();
  rtx shared = plus(SI, reg(SI, 60), cint(4));
  set_used_flag(shared);
  emit_insn(set(slot, shared));
  rtx twice = emit_insn(set(reg(SI, 61), gen_rtx_fmt_ee(MULT, SI, shared, shared)));
  insn_reg_notes(twice) = cached_expr_list_node(REG_EQUAL, shared, nullptr);
  rtx vector = parallel({set(reg(SI, 62), cint(1)), gen_rtx_fmt_e(CLOBBER, VOID, reg(CC, 17))});
  emit_insn(vector);
  emit_insn(vector);
  rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, new_code_label());
  set_used_flag(ref);
  emit_jump_insn(set(gen_rtx_fmt_(PC, VOID), ref));
  emit_insn(set(reg(SI, 63), ref));
  rtx scratch = gen_rtx_fmt_0(SCRATCH, SI);
  set_used_flag(scratch);
  emit_insn(parallel({gen_rtx_fmt_e(CLOBBER, VOID, scratch), gen_rtx_fmt_e(CLOBBER, VOID, scratch)}));
  rtx early = plus(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "g"), cint(8));
  emit_insn(set(reg(SI, 64), early));
  emit_insn(set(reg(SI, 65), gen_rtx_fmt_e(CONST, SI, early)));
  rtx late = plus(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "h"), cint(12));
  set_used_flag(late);
  rtx whole = gen_rtx_fmt_e(CONST, SI, late);
  set_used_flag(whole);
  rtx global = mem(SI, whole);
  set_used_flag(global);
  emit_insn(set(global, reg(SI, 66)));
  emit_insn(set(reg(SI, 67), late));
  emit_insn(set(reg(SI, 68), global));
  rtx first = chain_first_insn();
  pop_insn_sequence();
  return {fn, first};
}

// The reset of every root followed by the copying walk.
void unshare_in_two_walks(const shared_function &f) {
  for (rtx insn = f.first; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    reset_used_flags(insn_pattern(insn));
    reset_used_flags(insn_reg_notes(insn));
    reset_used_flags(insn_log_links(insn));
  }
  reset_block_decls_used(decl_initial(f.fn));
  for (tree parm = decl_arguments(f.fn); parm; parm = parm->chain) reset_used_flags(decl_rtl(parm));
  unshare_all_rtl(f.fn, f.first);
}

void unshare_in_one_walk(const shared_function &f) {
  tree saved = current_function_tree;
  current_function_tree = f.fn;
  unshare_all_rtl_again(f.first);
  current_function_tree = saved;
}

// Numbers the nodes reachable from the roots in walk order.
void number_nodes(rtx x, std::map<rtx, int> &numbers) {
  if (!x || numbers.count(x) || insn_p(x)) return;
  numbers.emplace(x, int(numbers.size()));
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') number_nodes(rtx_op(x, i), numbers);
    if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++) number_nodes(rtx_vec_elt(x, i, j), numbers);
  }
}

template <typename Visit>
void for_each_root(const shared_function &f, Visit visit) {
  visit(decl_rtl(decl_arguments(f.fn)));
  visit(decl_rtl(as_block(decl_initial(f.fn))->vars));
  for (rtx insn = f.first; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    visit(insn_pattern(insn));
    visit(insn_reg_notes(insn));
  }
}

// The shape of the graph: each node with its used flag and its number
// before the unsharing ("new" for a copy), a node met again as "^n"; then
// the flags of every node there was before.
std::string sharing_shape(const shared_function &f, const std::map<rtx, int> &before) {
  std::map<rtx, int> met;
  std::string text;
  std::function<void(rtx)> walk = [&](rtx x) {
    if (!x) {
      text += "- ";
      return;
    }
    if (insn_p(x)) return;
    if (met.count(x)) {
      text += "^" + std::to_string(met[x]) + " ";
      return;
    }
    met.emplace(x, int(met.size()));
    auto known = before.find(x);
    text += std::string("(") + rtx_name(code_of(x)) + (used_flag(x) ? "/u" : "") + " " +
            (known == before.end() ? std::string("new") : std::to_string(known->second)) + " ";
    const char *format = rtx_format(code_of(x));
    for (int i = 0; format[i]; i++) {
      if (format[i] == 'e') walk(rtx_op(x, i));
      if (format[i] == 'E' && rtx_vec(x, i)) {
        text += "[";
        for (int j = 0; j < rtx_vec_len(x, i); j++) walk(rtx_vec_elt(x, i, j));
        text += "] ";
      }
    }
    text += ") ";
  };
  for_each_root(f, walk);
  std::vector<bool> flags(before.size());
  for (const auto &[node, number] : before) flags[size_t(number)] = used_flag(node);
  for (bool flag : flags) text += flag ? '1' : '0';
  return text;
}

std::map<rtx, int> numbered(const shared_function &f) {
  std::map<rtx, int> numbers;
  for_each_root(f, [&](rtx x) { number_nodes(x, numbers); });
  return numbers;
}

}  // namespace

TEST_F(RtlTrees, UnsharingAgainInOneWalkMatchesResetAndCopy) {
  shared_function two = build_shared_function(), one = build_shared_function();
  std::map<rtx, int> two_nodes = numbered(two), one_nodes = numbered(one);
  for (int round = 0; round < 3; round++) {
    unshare_in_two_walks(two);
    unshare_in_one_walk(one);
    std::string expected = sharing_shape(two, two_nodes);
    EXPECT_EQ(sharing_shape(one, one_nodes), expected) << "round " << round;
    if (round == 0) {
      EXPECT_NE(expected.find("new"), std::string::npos) << "the first unsharing copies";
      EXPECT_NE(expected.find("(label_ref/u new"), std::string::npos) << "a marked label reference is copied";
    }
    // Share a node again between two insns, the same way in both.
    for (const shared_function *f : {&two, &one}) {
      rtx a = f->first, b = insn_next(a);
      set_src(insn_pattern(b)) = set_src(insn_pattern(a));
    }
  }
}
